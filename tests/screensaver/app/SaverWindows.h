// The screen saver's window made as the program's entry makes it.
#pragma once

#include <memory>
#include <string>

#include <QTest>

#include "screensaver/app/Panorama_fm.h"
#include "screensaver/settings/SaverMode.h"

namespace lmv::test {

// For that first argument ("/s", "/SL", "/c" ...), made but not shown.
inline std::unique_ptr<TfrmScreenSaver> MakeSaverWindow(const std::string& argument) {
    TScreenSaverStartup startup;
    startup.programName = "Lumivista";
    startup.start = ChooseSaverMode(startup.programName, argument);
    startup.arguments = {argument};
    return std::make_unique<TfrmScreenSaver>(std::move(startup));
}

// The same, shown for its mode.
inline std::unique_ptr<TfrmScreenSaver> StartSaverWindow(const std::string& argument) {
    auto window = MakeSaverWindow(argument);
    window->ShowForMode();
    return window;
}

}  // namespace lmv::test
