// The glyphs of the configuration's picture buttons, one table for the
// buttons and for the help, which shows each beside its button's paragraph.
#pragma once

#include <QStyle>

namespace lmv::glyph {

inline constexpr QStyle::StandardPixmap kAbout = QStyle::SP_MessageBoxInformation;
inline constexpr QStyle::StandardPixmap kHelp = QStyle::SP_DialogHelpButton;
inline constexpr QStyle::StandardPixmap kExportHelp = QStyle::SP_DialogSaveButton;
inline constexpr QStyle::StandardPixmap kContextHelp = QStyle::SP_TitleBarContextHelpButton;
inline constexpr QStyle::StandardPixmap kOk = QStyle::SP_DialogApplyButton;
inline constexpr QStyle::StandardPixmap kCancel = QStyle::SP_DialogCancelButton;

}  // namespace lmv::glyph
