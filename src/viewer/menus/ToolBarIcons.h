// Icons of the tool bar, drawn by the program.
#pragma once

#include <QIcon>

namespace lmv {

enum class ToolIcon {
    Open, CompleteImage, Center, TopLeft, TopRight, BottomLeft, BottomRight, FitToScreen, FullScreen,
    Dimensions, Mirror, Sound, GlobalSound, Show, ImageInfo, Help, ContextHelp
};

QIcon MakeToolIcon(ToolIcon icon);

}  // namespace lmv
