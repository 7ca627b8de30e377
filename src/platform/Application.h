// Process-wide set-up shared by the three programs.
#pragma once

#include <QApplication>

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
// (no automatic high-density scaling).
void PrepareApplicationEnvironment();

// Call once the application exists: the toolkit's own dialogs and buttons
// (file dialogs, standard buttons) speak the language of `locale`, as the
// system's own dialogs would. False when the toolkit has no texts for it.
bool UseToolkitTexts(const QLocale& locale);

}  // namespace lmv
