// The viewer's real main window inside the benchmark program, made as the
// program entry makes it, with a picture open in a 1920 x 1080 picture
// control. Only under bench/scroll.sh, which gives the process its own
// settings store, folders and display.
#pragma once

#include <memory>
#include <string>

#include "platform/ModalResponder.h"
#include "viewer/app/Lumivista_fm.h"

namespace lmv::bench {

class BenchViewer {
public:
    static constexpr int kVisibleWidth = 1920;
    static constexpr int kVisibleHeight = 1080;

    // Empty when the window can be used, else why not.
    static std::string Unavailable();

    // Opens a 9600 x 1080 picture; auto scroll off, direct display as given.
    explicit BenchViewer(bool directDisplay);
    ~BenchViewer();

    TfrmLumivista& Window() { return *window_; }
    // Empty when the picture is shown in a control of the visible size, else what went wrong.
    std::string Problem() const;

private:
    ScopedModalResponder responder_;
    std::unique_ptr<TfrmLumivista> window_;
};

}  // namespace lmv::bench
