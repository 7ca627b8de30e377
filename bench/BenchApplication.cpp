/*
 * Prepares the environment before it constructs the application object, which later calls share
 * and nothing deletes.
 */
#include "BenchApplication.h"

#include <QApplication>

#include "platform/Application.h"

namespace lmv::bench {

QApplication& BenchApplication() {
    // Static because QApplication keeps references to argc and argv.
    static int argc = 1;
    static char name[] = "lmv_bench";
    static char* argv[] = {name, nullptr};
    static QApplication* application = [] {
        PrepareApplicationEnvironment();
        return new QApplication(argc, argv);
    }();
    return *application;
}

}  // namespace lmv::bench
