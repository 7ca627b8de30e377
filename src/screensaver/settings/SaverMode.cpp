/*
 * Decides which mode this copy runs in. The first argument is read twice: letters at its third and
 * fourth places give the switches, and letters anywhere in it give the candidate modes. The
 * candidates are then tried in order until one gets its running flag, and that hold travels to the
 * caller inside the result.
 */
#include "screensaver/settings/SaverMode.h"

#include <thread>

#include "platform/TextFiles.h"

namespace lmv {

const char* SaverModeWord(int mode) {
    switch (mode) {
        case smNone: return "none";
        case smPreview: return "preview";
        case smExecute: return "execute";
        case smPassword: return "password";
        case smParameters: return "parameters";
        default: return "???";
    }
}

TCommandLineFlags CommandLineFlags(const std::string& firstArgument) {
    const std::string upper = ToUpperAscii(firstArgument);
    // A shorter argument gives '\0', which matches no letter below, so the switch stays false.
    // With /slm the third is L and the fourth M: panorama show, loop and sound.
    const char third = upper.size() >= 3 ? upper[2] : '\0';
    const char fourth = upper.size() >= 4 ? upper[3] : '\0';
    TCommandLineFlags flags;
    flags.KeepForegroundEnabled = third == 'X';
    flags.PanoramaShowMode = third == 'V' || third == 'L' || third == 'R' || third == 'Q';
    flags.ShowLoop = third == 'L' || third == 'R' || third == 'Q';
    flags.ShowRandom = third == 'R';
    flags.ShowSequentialRandom = third == 'Q';
    flags.ShowSound = fourth == 'M';
    return flags;
}

std::vector<TModeCandidate> ModeCandidates(const std::string& firstArgument) {
    const std::string upper = ToUpperAscii(firstArgument);
    static const std::vector<std::pair<char, TModeCandidate>> letters = {
        {'P', {smPreview, TRunningFlag::PreviewMode, {}}},
        // A run never starts over an open configuration.
        {'S', {smExecute, TRunningFlag::ExecutionMode, {TRunningFlag::ParametersMode}}},
        {'C', {smParameters, TRunningFlag::ParametersMode, {}}},
        {'A', {smPassword, TRunningFlag::PasswordMode, {}}},
    };
    // The order is that of the table, not of the argument: /SP gives preview first, and execute is
    // tried only when the preview gets no hold.
    std::vector<TModeCandidate> candidates;
    for (const auto& [letter, candidate] : letters)
        if (upper.find(letter) != std::string::npos) candidates.push_back(candidate);
    return candidates;
}

TSaverStart ChooseSaverMode(const std::string& programName, const std::string& firstArgument,
                            std::chrono::milliseconds patience) {
    TSaverStart start;
    start.flags = CommandLineFlags(firstArgument);
    const std::vector<TModeCandidate> candidates = ModeCandidates(firstArgument);
    const auto deadline = std::chrono::steady_clock::now() + patience;
    for (;;) {
        for (const TModeCandidate& candidate : candidates) {
            // Its value waits until the mode has read the store.
            auto hold = TrySetRunningFlag(programName, candidate.flag, candidate.blockers, TFlagValue::OnPublish);
            if (!hold) continue;
            start.mode = candidate.mode;
            start.runningFlag = std::move(hold);
            return start;
        }
        // The time is checked after a full pass, so a patience of 0 still gives one try; with 120
        // ms the passes start near 0, 50, 100 and 150. Without candidates waiting cannot help, so
        // smNone returns at once.
        if (candidates.empty() || std::chrono::steady_clock::now() >= deadline) return start;
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
}

}  // namespace lmv
