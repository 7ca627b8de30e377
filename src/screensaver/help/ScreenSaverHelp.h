// The configuration's help: builds the help window in a language, lays it
// out for the running settings, shows it at a paragraph, exports it, and
// finds the paragraph of a configuration control for context help.
#pragma once

#include <QPoint>
#include <QRect>
#include <QString>
#include <functional>
#include <string>
#include <vector>

#include "screensaver/help/HelpScr_fm.h"
#include "screensaver/help/ScreenSaverHelpContent.h"
#include "shared/help/HelpExport_fm.h"

namespace lmv {

// The settings the layout follows.
struct TScreenSaverHelpLayout {
    int helpDisplayWidth = 800;
    bool helpDisplayDesktopWidth = false;
    bool debug = false;  // screen-saver debug mode allows the narrow widths
    bool bubblesEnabled = false;
};

class TScreenSaverHelp {
public:
    // configurationWindow: the window the help centres on; its children own both windows.
    TScreenSaverHelp(QWidget* configurationWindow, std::string programName);

    TfrmHelpScr* frmHelpScr;
    TfrmHelpExport* frmHelpExport;
    int HelpLanguage = 0;
    TScreenSaverHelpFacts Facts;
    TScreenSaverHelpLayout Layout;
    // The program's message dialog, for the search and the export (the shared one until set).
    void SetMessageDialog(const std::function<int(const std::string& text, int kind, int buttons)>& show);

    void ApplyHelpLanguage(int code);
    // The strip's and the export dialog's texts follow the interface language.
    void ApplyInterfaceLanguage(int language);
    void LayoutHelpLabels();
    // No label: nothing. Shows the window when hidden and scrolls it to the label.
    void ShowHelpAtLabel(const QString& label);
    // The help button: shows or hides the window; true when it is visible.
    bool ToggleHelp();
    // The export dialog, centred over `over`, for the interface language.
    void ExportHelp(int interfaceLanguage, const QWidget& over);

private:
    QWidget* Owner_;
};

// The narrowest help the configuration's texts read well in.
inline constexpr int kNarrowestHelpWidth = 640;
// Where the help window goes when it opens, frame included: the work
// area's whole height, beside the configuration window when the work area
// has room for `width` there, so that the panel stays in view and usable;
// when it has not, narrowed to the larger room beside as long as that room
// is not narrower than kNarrowestHelpWidth; else (and always at the
// desktop's width) centred on the configuration window and kept inside the
// work area.
QRect HelpWindowFrame(const QRect& area, const QRect& configuration, int width, bool desktopWidth);

// A configuration control as context help sees it.
struct TControlArea {
    QString name;
    QRect rect;
    bool visible = true;
};
// The paragraph for a click at a point of the configuration's controls (the
// first control of the help's order that holds the point); empty: none.
QString ConfigurationHelpLabel(const std::vector<TControlArea>& controls, QPoint at, bool bubblesEnabled);
// The controls of that order, each with the panel's widgets that stand for
// it (a row of the help's order may be several widgets of the panel).
struct TConfigurationHelpControl {
    const char* name;
    std::vector<const char*> widgets;
};
const std::vector<TConfigurationHelpControl>& ConfigurationHelpControls();

}  // namespace lmv
