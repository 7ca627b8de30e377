// What the program entry knows before the viewer's window exists: the
// program's name and what the start takes from the command line, which the
// entry splits once. A hand-over later reads the line it brings instead.
#pragma once

#include <string>

namespace lmv {

struct TViewerStartup {
    std::string programName;  // ProgramName
    // The command line's first argument as given, empty without one.
    std::string argument;
    // The first argument is the word "restart" (any case): this copy replaces the running one.
    bool restart = false;
    // Largest buffer length along the scroll axis; tests make it small.
    int maxBufferLength = 200000;

    // The current command line's first argument, with the program's name.
    static TViewerStartup FromCommandLine(std::string programName);
    // The first argument in capitals, as the command words are compared.
    std::string FirstWord() const;
};

}  // namespace lmv
