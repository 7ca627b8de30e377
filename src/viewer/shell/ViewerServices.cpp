// The services the main window provides to its concerns, where they are not
// its own methods of the same names.

#include <QAction>
#include <QLabel>
#include <QToolButton>

#include "platform/Image32View.h"
#include "shared/MessageDialog_fm.h"
#include "shared/VirtualScreen_fm.h"
#include "viewer/engine/CompleteImage_fm.h"
#include "viewer/engine/Dimensions_fm.h"
#include "viewer/engine/FullScreen_fm.h"
#include "viewer/engine/Movie_fm.h"
#include "viewer/engine/SlideShow_fm.h"
#include "viewer/shell/FileAssociations_fm.h"
#include "viewer/shell/Lumivista_fm.h"
#include "viewer/shell/ScreensaverExport_fm.h"
#include "viewer/shell/ToolBarPanel.h"
#include "viewer/texts/DefaultValues_fm.h"
#include "viewer/texts/InfoWindows_fm.h"
#include "viewer/texts/OptionDialogs_fm.h"

namespace lmv {

// The action must exist, as the pointer is used untested. QAction's text may contain the ampersand
// that marks the mnemonic.
QString TfrmLumivista::MenuCaption(const char* item) const { return Action(QString::fromLatin1(item))->text(); }

// Like MenuCaption, this requires a known name: a button that is not found would be dereferenced
// as null.
QString TfrmLumivista::ToolButtonHint(const char* button) const {
    return ToolBar->Button(QString::fromLatin1(button))->toolTip();
}

QToolButton* TfrmLumivista::ToolButton(const QString& name) const { return ToolBar->Button(name); }



// A name in WindowsMadeOnUse_ runs its maker, so merely asking for such a window can create it.
// Other names are searched among the child objects of the main window, and the result is null when
// none of them fits; callers have to test for that.
QWidget* TfrmLumivista::OwnedWindow(const std::string& name) {
    const auto made = WindowsMadeOnUse_.find(name);
    return made != WindowsMadeOnUse_.end() ? made->second() : findChild<QWidget*>(QString::fromStdString(name));
}

// Runs each maker for its effect and ignores the returned window. Makers are also run by
// OwnedWindow, so they must tolerate repeated calls.
void TfrmLumivista::MakeEveryOwnedWindow() {
    for (const auto& [name, make] : WindowsMadeOnUse_) make();
}





// One of the four states is enough to refuse: a running capture, the visible full screen window,
// an application message or the import window.
bool TfrmLumivista::RefusesHandOver() const {
    return Capture_.Running() || FullScreenWindow()->isVisible() || frmApplicationMessage.IsVisible() ||
           ScreenSaverLink_.ImportWindowVisible();
}

// Pairs each window with a flag telling whether it counts as modal. The list is built anew on each
// call, so the overview's flag follows the current setting: with dragging allowed it is false,
// otherwise true.
std::vector<std::pair<QWidget*, bool>> TfrmLumivista::SecondaryWindows() {
    // The overview is modal unless the picture may be dragged while it shows.
    const bool completeImageModal = !Settings_.ImageDraggingWhileCompleteImageVisible;
    // Windows made on use are taken through accessors that do not force their creation, so a
    // pointer may be null and has to be tested before use. A new secondary window must be added
    // here to be seen by the callers.
    return {{Preparation_.WaitingWindowIfMade(), true},
            {frmAbout.IfMade(), true},
            {Web_.ImageInfoWindow(), true},
            {Web_.MapWindow(), true},
            {Overview_.WindowIfMade(), completeImageModal},
            {SlideShow_.SlideShowWindow(), true},
            {Options_.TitleOptionsWindow().IfMade(), true},
            {frmVirtualScreen, true},
            {Dimensions(), true},
            {Options_.AutoReverseOptionsWindow().IfMade(), true},
            {Help_.HelpDisplayOptionsIfMade(), true},
            {frmHistory.IfMade(), true},
            {Options_.ExifParametersWindow().IfMade(), true},
            {Options_.GlobalMapParametersWindow().IfMade(), true},
            {Help_.HelpExportIfMade(), true},
            {DisplayModes_.FrequencyWindow(), true},
            {DisplayModes_.TestWindow(), true},
            {Capture_.MovieWindow(), true},
            {Options_.IncrementWindow().IfMade(), true},
            {Options_.TimerWindow().IfMade(), true},
            {Options_.LogoRatioOptionsWindow().IfMade(), true},
            {Options_.GlobalTimerOptionsWindow().IfMade(), true},
            {Options_.GlobalIncrementOptionsWindow().IfMade(), true},
            {Options_.StillImageDisplayOptionsWindow().IfMade(), true},
            {Options_.DisableScreenSaverDebugOptionsWindow().IfMade(), true},
            {Options_.DefaultValuesWindow().IfMade(), true},
            {FileAssociations_.DialogWindow(), true},
            {Dialogs_.MessageDialog(), true}};
}

}  // namespace lmv
