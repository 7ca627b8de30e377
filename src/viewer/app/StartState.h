// Where the viewer's start stands: the steps of the start read and set these,
// the close and the hand-overs ask them.
#pragma once

namespace lmv {

struct TStartState {
    // The settings are being read and applied; hand-overs wait.
    bool SettingsLoading = true;
    // The settings are read at the start (not by a command).
    bool Initialising = false;
    bool AfterCreateDone = false;
    bool SplashOver = false;
    bool StartPending = false;
    // The splash is over (or never showed): the about window is the about dialog.
    bool StartedAfterSplash = false;
    // A list on the command line: the start runs its show instead of the viewer.
    bool ListShowPending = false;
    // An export file on the command line: the window is never shown.
    bool ImportMode = false;
    bool ClosedBeforeRun = false;
    // The start has put its first frame on the screen (or had none to show).
    bool FirstFramePainted = false;
    // The start's first picture is stored once that frame is on the screen.
    bool StartWriteWaitsForFrame = false;
    // A failure asked the program to end once its start is over.
    bool EndProgramRequested = false;
};

}  // namespace lmv
