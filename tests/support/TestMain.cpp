// Test entry: one application object of the programs for the process (offscreen unless a display is
// asked for) and the per-test isolation.
#include <cstdlib>

#include <unistd.h>

#include <QApplication>
#include <gtest/gtest.h>

#include "TestEnvironment.h"
#include "platform/Application.h"

int main(int argc, char** argv) {
    if (std::getenv("QT_QPA_PLATFORM") == nullptr) ::setenv("QT_QPA_PLATFORM", "offscreen", 1);
    ::setenv("SDL_AUDIODRIVER", "dummy", 0);
    // The web engine of the map window refuses to run as root inside its sandbox.
    if (::geteuid() == 0) ::setenv("QTWEBENGINE_DISABLE_SANDBOX", "1", 0);
    lmv::PrepareApplicationEnvironment();
    lmv::TApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    lmv::test::InstallTestEnvironment();
    return RUN_ALL_TESTS();
}
