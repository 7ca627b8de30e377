#include <QApplication>

#include "platform/Application.h"
#include "updater/LmvInfo_fm.h"

int main(int argc, char** argv) {
    lmv::PrepareApplicationEnvironment();
    QApplication app(argc, argv);
    lmv::TfrmLmvInfo window;
    window.show();
    return app.exec();
}
