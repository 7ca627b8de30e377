/*
 * Picks the window to draw in from the mode, the arguments and a variable's value. A preview tries
 * its second argument before the option and the variable, and gets a result in every case; a run
 * that is no show can get nothing.
 */
#include "screensaver/settings/HostWindowArgument.h"

#include <algorithm>

#include "platform/ForeignWindow.h"

namespace lmv {
namespace {

bool IsWindowIdOption(const std::string& argument) {
    return argument == "-window-id" || argument == "--window-id";
}

// The window of "-window-id <id>", else of the variable.
std::optional<THostWindowArgument> SystemScreenSaverWindow(const std::vector<std::string>& arguments,
                                                           const char* variable) {
    const auto option = std::find_if(arguments.begin(), arguments.end(), IsWindowIdOption);
    if (option != arguments.end()) {
        // An option that comes last, or whose value does not parse, gives id 0; the variable is
        // not consulted then.
        const auto value = std::next(option);
        return THostWindowArgument{value == arguments.end() ? 0 : ParseWindowId(*value).value_or(0), true};
    }
    if (variable == nullptr || *variable == '\0') return std::nullopt;
    return THostWindowArgument{ParseWindowId(variable).value_or(0), true};
}

}  // namespace

std::optional<THostWindowArgument> HostWindowArgument(TSaverMode mode, bool panoramaShow,
                                                      const std::vector<std::string>& arguments,
                                                      const char* screenSaverWindowVariable) {
    if (mode == smPreview) {
        // The option itself can stand second, so it must not be parsed as a number here; the
        // search below takes it.
        if (arguments.size() >= 2 && !IsWindowIdOption(arguments[1]))
            return THostWindowArgument{ParseWindowId(arguments[1]).value_or(0), false};
        return SystemScreenSaverWindow(arguments, screenSaverWindowVariable).value_or(THostWindowArgument{});
    }
    if (mode == smExecute && !panoramaShow) return SystemScreenSaverWindow(arguments, screenSaverWindowVariable);
    return std::nullopt;
}

}  // namespace lmv
