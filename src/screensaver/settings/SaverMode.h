// The screen saver's modes and the switches of its first argument, decided
// once at the start; everything after uses that decision.
#pragma once

#include <chrono>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "shared/RunningFlags.h"

namespace lmv {

enum TSaverMode : std::uint8_t { smNone = 0, smPreview = 1, smExecute = 2, smPassword = 3, smParameters = 4 };

// The mode as the debug log writes it: "none", "preview", "execute",
// "password", "parameters", "???" for any other value.
const char* SaverModeWord(int mode);

// Letters of the upper-cased first argument at fixed places (1-based).
struct TCommandLineFlags {
    bool KeepForegroundEnabled = false;  // "X" at 3: /CX
    bool PanoramaShowMode = false;       // "V", "L", "R" or "Q" at 3
    bool ShowLoop = false;               // "L", "R" or "Q" at 3
    bool ShowRandom = false;             // "R" at 3
    bool ShowSequentialRandom = false;   // "Q" at 3
    bool ShowSound = false;              // "M" at 4

    bool operator==(const TCommandLineFlags&) const = default;
};

TCommandLineFlags CommandLineFlags(const std::string& firstArgument);

// One mode the first argument asks for, with the running flag it sets and
// the flags that keep it from starting besides its own.
struct TModeCandidate {
    TSaverMode mode = smNone;
    TRunningFlag flag = TRunningFlag::PreviewMode;
    std::vector<TRunningFlag> blockers;

    bool operator==(const TModeCandidate&) const = default;
};

// The modes whose letters "P", "S", "C", "A" stand anywhere in the first
// argument (any case), in that order.
std::vector<TModeCandidate> ModeCandidates(const std::string& firstArgument);

struct TSaverStart {
    TSaverMode mode = smNone;
    TCommandLineFlags flags;
    std::unique_ptr<RunningFlagHold> runningFlag;  // set for the chosen mode
};

// The first candidate whose flags are free, with its flag set; smNone (and no
// flag) when none passes: the program then ends at once. With patience, the
// candidates are tried again until it has passed: an X11 screen saver starts
// the next copy while the one it was ending still holds its flag.
TSaverStart ChooseSaverMode(const std::string& programName, const std::string& firstArgument,
                            std::chrono::milliseconds patience = std::chrono::milliseconds(0));

}  // namespace lmv
