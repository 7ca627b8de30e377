/*
 * Keeps the state of one run: the startup decision is moved in here, and later calls change the
 * show order, the running flag and the hidden state.
 */
#include "screensaver/settings/SaverRun.h"

#include "screensaver/lists/ShowList.h"

namespace lmv {

// Only ChosenMode_ takes the decision; SaverMode_ stays smNone until SetSaverMode is called.
TSaverRun::TSaverRun(TScreenSaverStartup startup)
    : ProgramName_(std::move(startup.programName)),
      ChosenMode_(startup.start.mode),
      Flags_(startup.start.flags),
      Arguments_(std::move(startup.arguments)),
      RunningFlag_(std::move(startup.start.runningFlag)) {}

void TSaverRun::SetShowOrder(const TShowOrder& order) {
    Flags_.ShowLoop = order.loop;
    Flags_.ShowRandom = order.random;
    Flags_.ShowSequentialRandom = order.sequentialRandom;
}

// RunningFlag_ is null when the start got no flag; publishing and clearing then do nothing.
void TSaverRun::PublishRunningFlag() {
    if (RunningFlag_) RunningFlag_->Publish();
}

void TSaverRun::ClearRunningFlag() {
    if (RunningFlag_) RunningFlag_->Clear();
}

bool TSaverRun::Hide() {
    if (Hidden_) return false;
    Hidden_ = true;
    return true;
}

}  // namespace lmv
