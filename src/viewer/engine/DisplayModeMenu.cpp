// The "Display mode for full screen" menu with its resolution sub-menus, the
// switch of the display when full screen starts and ends with its record
// for the screen saver, and the display-modes dialog command.
#include <QMenu>
#include <QPushButton>

#include "platform/DisplayModes.h"
#include "shared/DisplayModeRecord.h"
#include "shared/VirtualScreen_fm.h"
#include "viewer/engine/Frequency_fm.h"
#include "viewer/shell/Lumivista_fm.h"

namespace lmv {
namespace {

// The name doubles as the key in Actions_: a width of 800 and a height of 600 give "mnu800x600".
// Registration and every later lookup build it here, so the format can change in this one place.
QString ResolutionItem(int r) {
    return QStringLiteral("mnu%1x%2").arg(kModeWidths[std::size_t(r)]).arg(kModeHeights[std::size_t(r)]);
}

QString ResolutionCaption(int r) {
    return QStringLiteral("%1 x %2").arg(kModeWidths[std::size_t(r)]).arg(kModeHeights[std::size_t(r)]);
}

// The depth items of a resolution: "_d" (the default depth) and "_8" .. "_32".
QString DepthItem(int r, int depthIndex) {
    // Index 0 is the default depth and has no entry in kModeDepths, so indexes 1 to 4 read entries
    // 0 to 3.
    return ResolutionItem(r) + (depthIndex == 0 ? QStringLiteral("_d")
                                                : QStringLiteral("_%1").arg(kModeDepths[std::size_t(depthIndex - 1)]));
}

}  // namespace

void TfrmLumivista::BuildDisplayModeMenu() {
    QMenu* menu = Action("mnuDisplayModeForFullScreen")->menu();
    QAction* defaultItem = Action("mnuDefault");
    // A tag of 0 decodes to height 0 and depth 0, which leaves DisplayHeight at 0 and so means no
    // switch of the display.
    defaultItem->setData(0);
    connect(defaultItem, &QAction::triggered, this, [this] { mnuFullScreenModeClick(0); });
    // Says why the menu offers nothing to switch to, when it does not.
    QAction* none = menu->addAction(QString());
    none->setObjectName("mnuNoDisplayMode");
    none->setEnabled(false);
    none->setVisible(false);
    Actions_.insert(none->objectName(), none);
    for (int r = 0; r < kResolutionCount; ++r) {
        const int height = kModeHeights[std::size_t(r)];
        QMenu* resolution = menu->addMenu(ResolutionCaption(r));
        resolution->setObjectName(ResolutionItem(r));
        resolution->menuAction()->setObjectName(ResolutionItem(r));
        resolution->menuAction()->setData(height);
        // Hidden until EnumerateDisplayModes finds a mode of this resolution on the screen.
        resolution->menuAction()->setVisible(false);
        Actions_.insert(ResolutionItem(r), resolution->menuAction());
        for (int k = 0; k <= 4; ++k) {
            const int depth = k == 0 ? 0 : kModeDepths[std::size_t(k - 1)];
            QAction* item = resolution->addAction(QStringLiteral("%1 bits").arg(depth));
            item->setObjectName(DepthItem(r, k));
            // Height and depth share one number, with the height in the low 16 bits: 600 lines at
            // 16 bits give 600 + 16 * 65536 = 1049176. mnuFullScreenModeClick takes it apart
            // again, which works while heights stay below 65536.
            const int tag = height + depth * 65536;
            item->setData(tag);
            item->setCheckable(true);
            // The default-depth item shows whenever its sub-menu does; the four others wait for
            // EnumerateDisplayModes. Its text reads "0 bits" until CaptionDisplayModeItems
            // replaces it.
            item->setVisible(k == 0);
            Actions_.insert(item->objectName(), item);
            connect(item, &QAction::triggered, this, [this, item, tag] {
                MenuTriggered(item);
                mnuFullScreenModeClick(tag);
            });
        }
    }
    // Comes after the loop because it looks up the default-depth item of each resolution in
    // Actions_.
    CaptionDisplayModeItems();
    MenuHandlers_.insert(QStringLiteral("mnuGlobal"), &TfrmLumivista::mnuGlobalClick);
    MenuHandlers_.insert(QStringLiteral("mnuDisplayFrequencySettings"), &TfrmLumivista::mnuDisplayFrequencySettingsClick);
    ModeRecord = std::make_unique<DisplayModeRecord>();
    // A record left by a viewer that is gone names a mode nobody holds.
    DisplayModeRecord::ClearStale();
}

// Each resolution's default-depth item repeats "Default" in the interface
// language; the line without a mode says whether the screen has none.
void TfrmLumivista::CaptionDisplayModeItems() {
    const QString caption = Action("mnuDefault")->text();
    for (int r = 0; r < kResolutionCount; ++r) Action(DepthItem(r, 0))->setText(caption);
    Action("mnuNoDisplayMode")
        ->setText(ScreenOffersDisplayModes ? Texts().txtAllDisplayModesOffMenu : Texts().txtNoDisplayModeMenu);
}

// After the settings are read: the menu from the screen's modes, the
// "Global" check, and the rate table checked against the offered modes.
void TfrmLumivista::ApplyDisplayModeSettings() {
    const std::vector<DisplayMode> modes = SystemDisplayModes().ListModes();
    // The enumeration must precede UpdateDisplayModeMenus, which accepts a stored resolution or
    // depth only if its menu item is visible. The same list of modes also serves the rate check
    // below.
    EnumerateDisplayModes(modes);
    SetMenuChecked("mnuGlobal", GlobalFullScreenDisplay);
    UpdateDisplayModeMenus(false);
    // As the frequency dialog offers the rates: without a mode of two rates, per mode.
    const auto rates = RateLists(modes);
    SelectRates(SomeModeHasTwoRates(rates) ? DisplayFrequencyType : kFrequencyCustom, rates, RefreshRateTable);
}

void TfrmLumivista::EnumerateDisplayModes() { EnumerateDisplayModes(SystemDisplayModes().ListModes()); }

void TfrmLumivista::EnumerateDisplayModes(const std::vector<DisplayMode>& modes) {
    GatherDisplayModes(modes, DisplayFrequencyType, RefreshRateTable, DisplayModeOffered, MaxRefreshRates,
                       MinRefreshRates);
    ScreenOffersDisplayModes = ScreenOffersAnyMode(modes);
    bool anyResolution = false;
    for (int r = 0; r < kResolutionCount; ++r) {
        for (int k = 1; k <= 4; ++k)
            Action(DepthItem(r, k))->setVisible(DisplayModeOffered[std::size_t(ModeIndex(r, k))]);
        const bool shown = ResolutionVisible(DisplayModeOffered, r);
        Action(ResolutionItem(r))->setVisible(shown);
        anyResolution = anyResolution || shown;
    }
    // Without a mode to offer the menu stays, to say so, rather than vanish.
    Action("mnuNoDisplayMode")->setVisible(!anyResolution);
    CaptionDisplayModeItems();
}

// Starts from "Default" and DisplayHeight 0, then takes the height only if it belongs to a known
// resolution now on offer. A stored height the screen lacks thus acts as the default, while the
// setting itself is kept for a screen that has it.
void TfrmLumivista::CheckDisplayResolutionMenu(int height) {
    SetMenuChecked("mnuDefault", true);
    for (int r = 0; r < kResolutionCount; ++r) SetMenuChecked(ResolutionItem(r), false);
    DisplayHeight = 0;
    const int r = ResolutionOfHeight(height);
    if (r >= 0 && Action(ResolutionItem(r))->isVisible()) {
        SetMenuChecked("mnuDefault", false);
        SetMenuChecked(ResolutionItem(r), true);
        DisplayHeight = height;
    }
}

// Must follow CheckDisplayResolutionMenu, because DisplayHeight picks the resolution whose depth
// item is checked. Captions are first reset to the bare resolution, so a depth added by an earlier
// choice does not linger.
void TfrmLumivista::CheckDisplayDepthMenu(int depth) {
    DisplayDepth = depth;
    for (int r = 0; r < kResolutionCount; ++r) {
        for (int k = 0; k <= 4; ++k) SetMenuChecked(DepthItem(r, k), false);
        Action(ResolutionItem(r))->setText(ResolutionCaption(r));
    }
    const int r = ResolutionOfHeight(DisplayHeight);
    if (r < 0) return;
    const int k = DepthIndexOf(depth);
    if (k == 0) {
        SetMenuChecked(DepthItem(r, 0), true);
        DisplayDepth = 0;
    } else if (Action(DepthItem(r, k))->isVisible()) {
        SetMenuChecked(DepthItem(r, k), true);
        Action(ResolutionItem(r))->setText(ResolutionCaption(r) + QStringLiteral("  %1 bits").arg(depth));
    } else {
        // A depth that is not offered gives up the resolution too and returns to "Default".
        // DisplayDepth keeps its value, but with DisplayHeight at 0 no switch is made.
        CheckDisplayResolutionMenu(0);
    }
}

// Copies the global pair or the other stored pair into DisplayHeight and DisplayDepth, the values
// in force. Resolution goes first, since the depth check depends on it.
void TfrmLumivista::UpdateDisplayModeMenus(bool reorient) {
    if (GlobalFullScreenDisplay) {
        CheckDisplayResolutionMenu(GlobalFullScreenDisplayHeight);
        CheckDisplayDepthMenu(GlobalFullScreenDisplayDepth);
    } else {
        CheckDisplayResolutionMenu(FullScreenDisplayHeight);
        CheckDisplayDepthMenu(FullScreenDisplayDepth);
    }
    if (reorient && Orientation == omAuto) ReevaluateOrientation();
}

void TfrmLumivista::mnuFullScreenModeClick(int tag) {
    if (CheckContextHelp("lblHelp658")) return;
    const int height = tag & 65535, depth = tag / 65536;
    // Only the pair selected by "Global" is changed; the other is kept and comes back when
    // mnuGlobalClick flips the choice.
    if (GlobalFullScreenDisplay) {
        GlobalFullScreenDisplayHeight = height;
        GlobalFullScreenDisplayDepth = depth;
    } else {
        FullScreenDisplayHeight = height;
        FullScreenDisplayDepth = depth;
    }
    UpdateDisplayModeMenus(true);
    WriteParametersToRegistry(TSettingsWrite::ShowSubset);
}

void TfrmLumivista::mnuGlobalClick() {
    if (CheckContextHelp("lblHelp658")) return;
    GlobalFullScreenDisplay = !GlobalFullScreenDisplay;
    SetMenuChecked("mnuGlobal", GlobalFullScreenDisplay);
    UpdateDisplayModeMenus(true);
    WriteParametersToRegistry(TSettingsWrite::ShowSubset);
}

// Leaving puts the display back whenever it was switched, whatever the menus
// say meanwhile; a switch the display refuses is reported and full screen
// keeps the desktop's mode.
void TfrmLumivista::SwitchFullScreenDisplayMode(bool enter) {
    std::string error;
    if (!enter) {
        // DefaultModeActive is true while the desktop's own mode is in force, so the display is
        // restored only if a switch was made here.
        if (!DefaultModeActive) {
            // Set before the attempt, so a failed restore is reported once and not repeated at the
            // next leave.
            DefaultModeActive = true;
            if (!SystemDisplayModes().RestoreMode(error)) {
                qWarning("display mode not restored: %s", error.c_str());
                Message(Texts().txtDisplayModeNotRestored, kMessageWarning, kMessageButtonOk);
            }
        }
        // Erased on every leave, even when no switch was made or the restore failed.
        RecordDisplayMode(false, 0, 0, 0, 0);
        return;
    }
    // Already switched: entering again must not replace the mode that is in force.
    if (!DefaultModeActive) return;
    // Height 0 stands for "Default", and an active virtual screen also keeps the desktop's mode.
    if (DisplayHeight == 0 || frmVirtualScreen->IsVirtualScreenActive()) return;
    TModeChoice choice{DisplayHeight, DisplayDepth, SystemDisplayModes().DesktopBitsPerPixel(), DisplayFrequencyType};
    const auto request =
        FullScreenModeRequest(choice, DisplayModeOffered, MaxRefreshRates, MinRefreshRates, RefreshRateTable);
    if (!request) return;
    // After a refusal DefaultModeActive stays true and no record is written, so leaving full
    // screen will not try to restore anything.
    if (!SystemDisplayModes().SwitchMode({request->width, request->height, request->depth, request->RefreshRate()},
                                         error)) {
        qWarning("display mode refused: %s", error.c_str());
        QString mode = QStringLiteral("%1 x %2").arg(request->width).arg(request->height);
        // A depth or rate of 0 was not asked for specifically, so the message leaves it out.
        if (request->depth != 0) mode += QStringLiteral("  %1 bits").arg(request->depth);
        if (request->RefreshRate() != 0) mode += QStringLiteral("  %1 Hz").arg(request->RefreshRate());
        Message(Texts().txtDisplayModeNotSwitched.arg(mode), kMessageWarning, kMessageButtonOk);
        return;
    }
    RecordDisplayMode(true, request->width, request->frequency, request->depth, request->height);
    DefaultModeActive = false;
}

// The arguments come as width, frequency, depth, height, while Write takes width, height, depth,
// frequency. All are plain ints, so the compiler will not catch a mix-up.
void TfrmLumivista::RecordDisplayMode(bool on, int width, int frequency, int depth, int height) {
    if (on)
        ModeRecord->Write(width, height, depth, frequency);
    else
        ModeRecord->Erase();
}

// Hands the dialog the window's message boxes as callbacks. They capture this window, so it must
// outlive their use; ConfirmDiscard yields true only for OK, and a cancel keeps the dialog's
// changes.
void TfrmLumivista::ConnectFrequencyDialog() {
    frmFrequency->ConfirmDiscard = [this] {
        return Message(Texts().txtExitLoseParameters, kMessageWarning, kMessageButtonOk | kMessageButtonCancel) ==
               kMessageResultOk;
    };
    frmFrequency->ReportSwitchFailure = [this](const QString& mode) {
        Message(Texts().txtDisplayModeNotSwitched.arg(mode), kMessageWarning, kMessageButtonOk);
    };
}

void TfrmLumivista::mnuDisplayFrequencySettingsClick() {
    if (CheckContextHelp("lblHelp671")) return;
    // An empty dialog would not say why.
    if (!ScreenOffersDisplayModes) {
        Message(Texts().txtNoDisplayModeOffered, kMessageInformation, kMessageButtonOk);
        return;
    }
    QPoint point;
    PlaceDialogOverImage(*frmFrequency, frmFrequency->OkButton(), point, true);
    frmFrequency->txtRateSettingProcedure = Texts().txtRateSettingProcedure;
    frmFrequency->txtModeCheckProcedure = Texts().txtModeCheckProcedure;
    // The dialog edits WorkTable and its own frequency type. The viewer's table and type are
    // replaced only after Accepted, so cancelling changes neither.
    frmFrequency->WorkTable = RefreshRateTable;
    frmFrequency->SetFrequencyType(DisplayFrequencyType);
    // What the dialog shows at opening counts as unchanged.
    frmFrequency->TableAtOpen = frmFrequency->WorkTable;
    frmFrequency->TypeAtOpen = frmFrequency->FrequencyType();
    if (ShowDialogModal(*frmFrequency, "frequency") != QDialog::Accepted) return;
    DisplayFrequencyType = frmFrequency->FrequencyType();
    RefreshRateTable = frmFrequency->WorkTable;
    // The offered modes and rate limits are gathered with the frequency type and table, so they
    // are renewed after both are taken over. The menus follow, because an item in force may have
    // been hidden.
    EnumerateDisplayModes();
    UpdateDisplayModeMenus(true);
    WriteParametersToRegistry(TSettingsWrite::FullSet);
}

}  // namespace lmv
