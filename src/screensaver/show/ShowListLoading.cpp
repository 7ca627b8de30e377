/*
 * Reads a show's list into the working list behind a loading screen that stays responsive.
 * ReadShowList calls KeepsReading as it goes, which handles events and reports whether to go on;
 * after that come a summary of missing pictures, a minimum display time and the shuffle.
 * ShowScreen must come before the reading and waiting methods, which use screen_ unchecked.
 */
#include "screensaver/show/ShowListLoading.h"

#include <filesystem>
#include <random>

#include <QCoreApplication>
#include <QEventLoop>
#include <QGuiApplication>
#include <QScreen>
#include <QTimer>
#include <QWindow>

#include "screensaver/lists/ShowList.h"
#include "screensaver/settings/SaverServices.h"
#include "screensaver/settings/ScreenSaverSettings.h"
#include "screensaver/settings/VirtualDisplay.h"
#include "screensaver/show/LoadingList_fm.h"
#include "screensaver/show/PictureChanges.h"
#include "screensaver/texts/PlainMessage.h"
#include "screensaver/texts/ScreenSaverTexts.h"

namespace lmv {
namespace {

namespace fs = std::filesystem;

constexpr int kShowSummaryMs = 2500;
constexpr int kTitleShowLoadingMs = 2000;
// How long the screen may wait for the window manager to map it.
constexpr int kExposeWaitMs = 1000;
// The longest the screen goes without handling its input while a list is read.
constexpr int kPulseMs = 40;

// Lets the windows paint and take their input until done() or ms have passed.
template <typename Done>
void WaitUntil(int ms, Done done) {
    QElapsedTimer waited;
    waited.start();
    QEventLoop loop;
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, &loop, [&] {
        if (done() || waited.hasExpired(ms)) loop.quit();
    });
    poll.start(10);
    // A condition already met, or a time of zero or less, returns at once without running the
    // loop.
    if (!done() && ms > 0) loop.exec();
}

}  // namespace

TShowListLoading::TShowListLoading(TSaverServices& services) : services_(services) {}

TShowListLoading::~TShowListLoading() = default;

void TShowListLoading::ShowScreen() {
    const TVirtualDisplay& display = services_.Windows().VirtualDisplay();
    screen_ = std::make_unique<TfrmLoadingList>();
    const QScreen* primary = QGuiApplication::primaryScreen();
    screen_->ShowOver(display.DisplayRect(), display.OpenPopupsInFirstScreen(), primary ? primary->geometry() : QRect(),
                      QString::fromStdString(fs::path(services_.Settings().CurrentImageListFilename).stem().string()));
    // On the screen before a long list takes the thread.
    WaitUntil(kExposeWaitMs, [this] { return screen_->windowHandle() && screen_->windowHandle()->isExposed(); });
    screen_->repaint();
}

bool TShowListLoading::KeepsReading() {
    if (sincePulse_.hasExpired(kPulseMs)) {
        QCoreApplication::processEvents();
        // Restarted after the events are handled, so their own duration does not use up the next
        // interval.
        sincePulse_.start();
    }
    return !screen_->StopAsked() && !services_.Run().Hidden();
}

// Returns true when there is a list to show. On false the exit has already been requested, so the
// caller must not start the show.
bool TShowListLoading::ReadShowListIntoWorkingList(TShowOrder& order) {
    TScreenSaverSettings& s = services_.Settings();
    QElapsedTimer begun;
    begun.start();
    ShowScreen();
    sincePulse_.start();
    TShowListRead read = ReadShowList(s.CurrentImageListFilename, s, order, [this] { return KeepsReading(); });
    // A stopped read leaves the working list and the intervals as they were.
    if (read.stopped) {
        services_.Windows().RequestExit();
        return false;
    }
    if (read.failed) ShowPlainMessage(" Impossible to load list file");
    // A still picture of the show stays its display duration.
    s.ImageChangeInterval = s.StillImageDisplayDuration;
    s.IntervalInSeconds = true;
    TImageList& list = services_.Changes().WorkingList();
    list = std::move(read.list);

    const int kept = int(list.size());
    const TScreenSaverTexts& texts = services_.Texts();
    // With 12 pictures named, 11 kept gives the singular text with 1, and 9 kept the plural with
    // 3.
    if (kept < read.namedCount || kept == 0) {
        const int missing = read.namedCount - kept;
        ShowSummary(kept == 0       ? texts.txtNoPanoramasFound
                    : missing == 1 ? QString::number(missing) + texts.txtMissingPanorama
                                   : QString::number(missing) + texts.txtMissingPanoramas);
    }
    // Only the rest of the two seconds is waited: after 1200 ms of loading 800 remain, while a
    // full summary of 2500 ms gives -500 and no wait.
    if (s.TitleDisplay != 0 && kept > 0) WaitShowing(kTitleShowLoadingMs - int(begun.elapsed()));
    if (kept == 0 || screen_->StopAsked()) {
        services_.Windows().RequestExit();
        return false;
    }
    // The mark of the current picture moves with its entry in the shuffle, so it is cleared
    // everywhere and set on the new first one. The list cannot be empty here, as that case has
    // returned above.
    if (order.random || order.sequentialRandom) {
        std::mt19937 random{std::random_device{}()};
        ShuffleImageList(list, random);
        for (TImageListEntry& entry : list) entry.Current = false;
        list.front().Current = true;
    }
    return true;
}

void TShowListLoading::EndWithNothingToShow() {
    ShowScreen();
    ShowSummary(services_.Texts().txtNoPanoramasFound);
    services_.Windows().RequestExit();
}

// Destroys the screen; ShowScreen must make a new one before any further summary or wait.
void TShowListLoading::Close() { screen_.reset(); }

void TShowListLoading::ShowSummary(const QString& summary) {
    screen_->AppendText(QStringLiteral("\r\r") + summary);
    WaitShowing(kShowSummaryMs);
}

// Also ends early when the user asks to stop or the run is hidden.
void TShowListLoading::WaitShowing(int ms) {
    WaitUntil(ms, [this] { return screen_->StopAsked() || services_.Run().Hidden(); });
}

}  // namespace lmv
