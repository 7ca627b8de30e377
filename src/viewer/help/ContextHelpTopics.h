// Which help paragraph each control of the viewer's control panel has.
#pragma once

#include <QString>
#include <optional>

namespace lmv {

// The paragraph of the named control, or nothing for a widget without one of
// its own; the position display has its paragraph only while it shows something.
std::optional<QString> ControlPanelTopic(const QString& control, bool positionDisplayOn);

}  // namespace lmv
