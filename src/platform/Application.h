// Process-wide set-up shared by the three programs.
#pragma once

#include <QApplication>
#include <QByteArray>
#include <QProcessEnvironment>

class QLocale;

namespace lmv {

// The programs' application object. A command that cannot go on because a
// window it needs could not be made (TWindowUnavailable, already reported to
// the user) ends where the event that started it is dispatched; the program runs on.
class TApplication : public QApplication {
public:
    TApplication(int& argc, char** argv) : QApplication(argc, argv) {}
    bool notify(QObject* receiver, QEvent* event) override;
};

// Call before the QApplication exists: windows keep their 96-dpi pixel sizes
// (no automatic high-density scaling), and a Wayland session runs the
// program on its X server (below). Both hold for this process only: the
// programs it starts get the user's own choices (ProgramEnvironment.h).
void PrepareApplicationEnvironment();

// The toolkit platform a program asks for in that environment. The programs
// place their windows, keep some on top, show the screen saver's preview
// inside a foreign window and switch display modes, which Wayland gives no
// client: in a Wayland session ("WAYLAND_DISPLAY", or "XDG_SESSION_TYPE"
// wayland) they run through the session's X server (XWayland) and on Wayland
// itself only when there is none. Empty where the user chose one
// ("QT_QPA_PLATFORM") or no Wayland session runs: the toolkit decides.
QByteArray PlatformForSession(const QProcessEnvironment& environment);

// Call once the application exists: the toolkit's own dialogs and buttons
// (file dialogs, standard buttons) speak the language of `locale`, as the
// system's own dialogs would. False when the toolkit has no texts for it.
bool UseToolkitTexts(const QLocale& locale);

}  // namespace lmv
