/*
 * Prepares the environment before QApplication exists, then shows the window and runs the event
 * loop.
 */
#include <QApplication>

#include "platform/Application.h"
#include "screensaver/Panorama_fm.h"

int main(int argc, char** argv) {
    lmv::PrepareApplicationEnvironment();
    QApplication app(argc, argv);
    lmv::TfrmScreenSaver window;
    window.show();
    return app.exec();
}
