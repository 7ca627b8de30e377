/*
 * Prepares the environment before QApplication exists, then shows the window and runs the loop.
 */
#include <QApplication>

#include "platform/Application.h"
#include "viewer/shell/Lumivista_fm.h"

int main(int argc, char** argv) {
    lmv::PrepareApplicationEnvironment();
    QApplication app(argc, argv);
    lmv::TfrmLumivista window;
    window.show();
    return app.exec();
}
