/*
 * Keeps the menu of full-screen display modes in step with what the screen offers, and switches
 * the display when full screen starts or ends. The items are built once and found again by name;
 * enumeration records the offered modes and shows their items, and the check methods turn the
 * stored height and depth into DisplayHeight and DisplayDepth, which the switch uses. The order is
 * therefore build, enumerate, check, because checking asks whether an item is visible.
 * DefaultModeActive tells whether the display is switched, so a repeated entry does not switch
 * twice. The frequency dialog changes the rate rules, after which enumeration and checks run
 * again.
 */
#include "viewer/fullscreen/FullScreenDisplayModes.h"
#include "viewer/picture/PicturePreparation.h"

#include <QAction>
#include <QMenu>
#include <QPushButton>

#include "platform/DisplayModes.h"
#include "shared/VirtualScreen_fm.h"
#include "viewer/fullscreen/Frequency_fm.h"
#include "viewer/fullscreen/FullScreenTest_fm.h"
#include "viewer/menus/ViewerMenus.h"
#include "viewer/settings/ViewerServices.h"
#include "viewer/settings/ViewerSettings.h"
#include "viewer/settings/ViewerSettingsStore.h"
#include "viewer/texts/ViewerTexts.h"

namespace lmv {
namespace {

// The name is the key by which later methods look the item up, so building and lookup must both go
// through here. A width of 800 and a height of 600 give "mnu800x600".
QString ResolutionItem(int r) {
    return QStringLiteral("mnu%1x%2").arg(kModeWidths[std::size_t(r)]).arg(kModeHeights[std::size_t(r)]);
}

QString ResolutionCaption(int r) {
    return QStringLiteral("%1 x %2").arg(kModeWidths[std::size_t(r)]).arg(kModeHeights[std::size_t(r)]);
}

// The depth items of a resolution: "_d" (the default depth) and "_8" .. "_32".
QString DepthItem(int r, int depthIndex) {
    // Index 0 stands for the default depth and has no entry in kModeDepths, hence the shift by
    // one: indexes 1 to 4 read entries 0 to 3. Depth 16 at 800 by 600 gives "mnu800x600_16".
    return ResolutionItem(r) + (depthIndex == 0 ? QStringLiteral("_d")
                                                : QStringLiteral("_%1").arg(kModeDepths[std::size_t(depthIndex - 1)]));
}

}  // namespace

TFullScreenDisplayModes::TFullScreenDisplayModes(TViewerServices& services, TViewerMenus& menus,
                                                 TPicturePreparation& preparation)
    : services_(services), menus_(menus), preparation_(preparation) {}

// Defined here because the header only forward-declares the two window classes held by the
// made-on-use members; in this file both are complete types.
TFullScreenDisplayModes::~TFullScreenDisplayModes() = default;

// Creates every item the menu can ever show and registers it under its name. Later calls only
// show, hide, check or caption these items, so this has to run before any of them.
void TFullScreenDisplayModes::BuildDisplayModeMenu() {
    QWidget& mainWindow = services_.Windows().MainWindow();
    QMenu* menu = menus_.Action("mnuDisplayModeForFullScreen")->menu();
    QAction* defaultItem = menus_.Action("mnuDefault");
    defaultItem->setData(0);
    // Tag 0 unpacks to height 0 and depth 0, which the settings and the check methods take as the
    // default mode.
    QObject::connect(defaultItem, &QAction::triggered, &mainWindow, [this] { mnuFullScreenModeClick(0); });
    // Says why the menu offers nothing to switch to, when it does not.
    QAction* none = menu->addAction(QString());
    none->setObjectName("mnuNoDisplayMode");
    none->setEnabled(false);
    // Hidden until an enumeration finds no resolution to show.
    none->setVisible(false);
    menus_.AddMenuItem(*none);
    for (int r = 0; r < kResolutionCount; ++r) {
        const int height = kModeHeights[std::size_t(r)];
        QMenu* resolution = menu->addMenu(ResolutionCaption(r));
        resolution->setObjectName(ResolutionItem(r));
        resolution->menuAction()->setObjectName(ResolutionItem(r));
        resolution->menuAction()->setData(height);
        // Which resolutions the screen offers is not known yet; EnumerateDisplayModes shows the
        // right ones.
        resolution->menuAction()->setVisible(false);
        menus_.AddMenuItem(*resolution->menuAction());
        for (int k = 0; k <= 4; ++k) {
            const int depth = k == 0 ? 0 : kModeDepths[std::size_t(k - 1)];
            // For k = 0 this gives "0 bits", a placeholder that CaptionDisplayModeItems replaces
            // at the end of the build.
            QAction* item = resolution->addAction(QStringLiteral("%1 bits").arg(depth));
            item->setObjectName(DepthItem(r, k));
            // Packs both numbers into one int: the height in the low 16 bits, the depth above
            // them. Height 600 with depth 32 gives 600 + 32 * 65536 = 2097752, which
            // mnuFullScreenModeClick takes apart again. Heights must stay below 65536.
            const int tag = height + depth * 65536;
            item->setData(tag);
            item->setCheckable(true);
            // The default-depth item stays visible within its submenu from here on; enumeration
            // shows or hides just the four explicit depths.
            item->setVisible(k == 0);
            menus_.AddMenuItem(*item);
            // The item and its tag are captured by value because both are locals of the loop. The
            // main window is the context object, so the connection ends with it.
            QObject::connect(item, &QAction::triggered, &mainWindow, [this, item, tag] {
                menus_.MenuTriggered(item);
                mnuFullScreenModeClick(tag);
            });
        }
    }
    CaptionDisplayModeItems();
    // A record left by a viewer that is gone names a mode nobody holds.
    DisplayModeRecord::ClearStale();
}

void TFullScreenDisplayModes::MakeWindowsOnUse() {
    TWindowServices& windows = services_.Windows();
    MakeOnUse(windows, frmFullScreenTest, [&windows] { return new TfrmFullScreenTest(&windows.MainWindow()); }, {});
    // The dialog is constructed with the test window, so using the dialog brings the test window
    // into being too.
    MakeOnUse(
        windows, frmFrequency, [this, &windows] { return new TfrmFrequency(&windows.MainWindow(), *frmFullScreenTest); },
        [this](TfrmFrequency& made) {
            const ViewerSettings& settings = services_.Settings();
            ConnectFrequencyDialog(made);
            made.FillRefreshRates();
            made.WorkTable = settings.RefreshRateTable;
            made.SetFrequencyType(settings.DisplayFrequencyType);
        });
}

// Asks without making the dialog, unlike SomeModeHasTwoRates below, whose arrow operator makes it.
bool TFullScreenDisplayModes::DialogVisible() const { return frmFrequency.IsVisible(); }

bool TFullScreenDisplayModes::SomeModeHasTwoRates() const { return frmFrequency->SomeModeHasTwoRates(); }

QWidget* TFullScreenDisplayModes::FrequencyWindow() const { return frmFrequency.IfMade(); }

QWidget* TFullScreenDisplayModes::TestWindow() const { return frmFullScreenTest.IfMade(); }

// Each resolution's default-depth item repeats "Default" in the interface
// language; the line without a mode says whether the screen has none.
void TFullScreenDisplayModes::CaptionDisplayModeItems() {
    const TViewerTexts& texts = services_.Texts();
    const QString caption = menus_.Action("mnuDefault")->text();
    for (int r = 0; r < kResolutionCount; ++r) menus_.Action(DepthItem(r, 0))->setText(caption);
    menus_.Action("mnuNoDisplayMode")
        ->setText(ScreenOffersDisplayModes_ ? texts.txtAllDisplayModesOffMenu : texts.txtNoDisplayModeMenu);
}

// Lists the screen's modes once and uses that one list for both the menu and the rates, so the two
// cannot disagree. The menu must be enumerated before UpdateDisplayModeMenus, which accepts a
// stored mode only if its item is visible.
void TFullScreenDisplayModes::ApplyDisplayModeSettings() {
    ViewerSettings& settings = services_.Settings();
    const std::vector<DisplayMode> modes = SystemDisplayModes().ListModes();
    EnumerateDisplayModes(modes);
    menus_.SetMenuChecked("mnuGlobal", settings.GlobalFullScreenDisplay);
    UpdateDisplayModeMenus(false);
    // As the frequency dialog offers the rates: without a mode of two rates, per mode.
    const auto rates = RateLists(modes);
    // The lmv:: is needed: inside the class the plain name finds the member function of the same
    // name, which takes no arguments.
    SelectRates(lmv::SomeModeHasTwoRates(rates) ? settings.DisplayFrequencyType : kFrequencyCustom, rates,
                settings.RefreshRateTable);
}

void TFullScreenDisplayModes::EnumerateDisplayModes() { EnumerateDisplayModes(SystemDisplayModes().ListModes()); }

// Fills DisplayModeOffered_ and the highest and lowest rates, which the menu and later the mode
// switch both read. The result depends on the frequency type and the rate table, so a change to
// either calls for a new enumeration.
void TFullScreenDisplayModes::EnumerateDisplayModes(const std::vector<DisplayMode>& modes) {
    const ViewerSettings& settings = services_.Settings();
    GatherDisplayModes(modes, settings.DisplayFrequencyType, settings.RefreshRateTable, DisplayModeOffered_,
                       MaxRefreshRates, MinRefreshRates);
    // Judged on the screen's modes alone, without the rate rules. The screen may thus offer modes
    // while the menu shows none, and the two cases get different texts.
    ScreenOffersDisplayModes_ = ScreenOffersAnyMode(modes);
    bool anyResolution = false;
    for (int r = 0; r < kResolutionCount; ++r) {
        for (int k = 1; k <= 4; ++k)
            menus_.Action(DepthItem(r, k))->setVisible(DisplayModeOffered_[std::size_t(ModeIndex(r, k))]);
        const bool shown = ResolutionVisible(DisplayModeOffered_, r);
        menus_.Action(ResolutionItem(r))->setVisible(shown);
        anyResolution = anyResolution || shown;
    }
    // Without a mode to offer the menu stays, to say so, rather than vanish.
    menus_.Action("mnuNoDisplayMode")->setVisible(!anyResolution);
    // Has to follow the update of ScreenOffersDisplayModes_, which chooses the text of the line
    // without a mode.
    CaptionDisplayModeItems();
}

// Starts from the default mode and replaces it only when the height belongs to a known resolution
// whose item is visible. A stored height the screen does not offer therefore leaves DisplayHeight
// at 0, while the setting itself is kept.
void TFullScreenDisplayModes::CheckDisplayResolutionMenu(int height) {
    menus_.SetMenuChecked("mnuDefault", true);
    for (int r = 0; r < kResolutionCount; ++r) menus_.SetMenuChecked(ResolutionItem(r), false);
    DisplayHeight = 0;
    const int r = ResolutionOfHeight(height);
    if (r >= 0 && menus_.Action(ResolutionItem(r))->isVisible()) {
        menus_.SetMenuChecked("mnuDefault", false);
        menus_.SetMenuChecked(ResolutionItem(r), true);
        DisplayHeight = height;
    }
}

// Works on the resolution that CheckDisplayResolutionMenu accepted, so it must run after it. All
// depth checks and captions are reset first, since the previous choice may have been under another
// resolution.
void TFullScreenDisplayModes::CheckDisplayDepthMenu(int depth) {
    DisplayDepth = depth;
    for (int r = 0; r < kResolutionCount; ++r) {
        for (int k = 0; k <= 4; ++k) menus_.SetMenuChecked(DepthItem(r, k), false);
        menus_.Action(ResolutionItem(r))->setText(ResolutionCaption(r));
    }
    const int r = ResolutionOfHeight(DisplayHeight);
    // With no accepted resolution there is no depth to check, and "Default" stays checked.
    if (r < 0) return;
    const int k = DepthIndexOf(depth);
    if (k == 0) {
        menus_.SetMenuChecked(DepthItem(r, 0), true);
        DisplayDepth = 0;
    } else if (menus_.Action(DepthItem(r, k))->isVisible()) {
        menus_.SetMenuChecked(DepthItem(r, k), true);
        // The chosen depth is shown beside the resolution, so it can be read without opening the
        // submenu: "800 x 600  16 bits".
        menus_.Action(ResolutionItem(r))->setText(ResolutionCaption(r) + QStringLiteral("  %1 bits").arg(depth));
    } else {
        // The resolution is offered, but not at this depth: the whole choice falls back to the
        // default mode rather than to another depth. DisplayHeight becomes 0, and the switch then
        // ignores the depth.
        CheckDisplayResolutionMenu(0);
    }
}

// Takes the mode from the global pair of settings or from the other pair, as
// GlobalFullScreenDisplay says. With reorient set, an automatic orientation is worked out again
// for the accepted mode.
void TFullScreenDisplayModes::UpdateDisplayModeMenus(bool reorient) {
    const ViewerSettings& settings = services_.Settings();
    if (settings.GlobalFullScreenDisplay) {
        CheckDisplayResolutionMenu(settings.GlobalFullScreenDisplayHeight);
        CheckDisplayDepthMenu(settings.GlobalFullScreenDisplayDepth);
    } else {
        CheckDisplayResolutionMenu(settings.FullScreenDisplayHeight);
        CheckDisplayDepthMenu(settings.FullScreenDisplayDepth);
    }
    if (reorient && settings.Orientation == omAuto) preparation_.ReevaluateOrientation();
}

void TFullScreenDisplayModes::mnuFullScreenModeClick(int tag) {
    if (services_.Menus().CheckContextHelp("lblHelp658")) return;
    ViewerSettings& settings = services_.Settings();
    // Undoes the packing from BuildDisplayModeMenu: 2097752 gives height 600 and depth 32.
    const int height = tag & 65535, depth = tag / 65536;
    if (settings.GlobalFullScreenDisplay) {
        settings.GlobalFullScreenDisplayHeight = height;
        settings.GlobalFullScreenDisplayDepth = depth;
    } else {
        settings.FullScreenDisplayHeight = height;
        settings.FullScreenDisplayDepth = depth;
    }
    UpdateDisplayModeMenus(true);
    services_.SettingsStore().WriteSettings(TSettingsWrite::ShowSubset);
}

// Swaps which pair of settings is in force; neither pair is overwritten, so toggling back brings
// the earlier mode back.
void TFullScreenDisplayModes::mnuGlobalClick() {
    if (services_.Menus().CheckContextHelp("lblHelp658")) return;
    ViewerSettings& settings = services_.Settings();
    settings.GlobalFullScreenDisplay = !settings.GlobalFullScreenDisplay;
    menus_.SetMenuChecked("mnuGlobal", settings.GlobalFullScreenDisplay);
    UpdateDisplayModeMenus(true);
    services_.SettingsStore().WriteSettings(TSettingsWrite::ShowSubset);
}

// Leaving puts the display back whenever it was switched, whatever the menus
// say meanwhile; a switch the display refuses is reported and full screen
// keeps the desktop's mode.
void TFullScreenDisplayModes::SwitchFullScreenDisplayMode(bool enter) {
    const TViewerTexts& texts = services_.Texts();
    TDialogServices& dialogs = services_.Dialogs();
    std::string error;
    if (!enter) {
        if (!DefaultModeActive) {
            // Set before the attempt, so a display that cannot be restored is reported once and
            // not tried again at the next call.
            DefaultModeActive = true;
            if (!SystemDisplayModes().RestoreMode(error)) {
                qWarning("display mode not restored: %s", error.c_str());
                dialogs.Message(texts.txtDisplayModeNotRestored, kMessageWarning, kMessageButtonOk);
            }
        }
        // Runs even when nothing was switched, so no record outlasts the end of full screen.
        RecordDisplayMode(false, 0, 0, 0, 0);
        return;
    }
    // The full-screen command can run again while full screen is already showing; a display that
    // is switched stays as it is.
    if (!DefaultModeActive) return;
    // The virtual screen spans its monitors at the desktop's mode, whatever it is used for.
    if (DisplayHeight == 0 || services_.Windows().VirtualScreen().IsVirtualScreenUsed()) return;
    const ViewerSettings& settings = services_.Settings();
    TModeChoice choice{DisplayHeight, DisplayDepth, SystemDisplayModes().DesktopBitsPerPixel(),
                       settings.DisplayFrequencyType};
    const auto request =
        FullScreenModeRequest(choice, DisplayModeOffered_, MaxRefreshRates, MinRefreshRates, settings.RefreshRateTable);
    // No request means the accepted mode has no usable entry under the present rate rules; full
    // screen then keeps the desktop's mode without a message.
    if (!request) return;
    if (!SystemDisplayModes().SwitchMode({request->width, request->height, request->depth, request->RefreshRate()},
                                         error)) {
        qWarning("display mode refused: %s", error.c_str());
        QString mode = QStringLiteral("%1 x %2").arg(request->width).arg(request->height);
        // Depth 0 and rate 0 mean that no particular value was asked for, so the message leaves
        // them out.
        if (request->depth != 0) mode += QStringLiteral("  %1 bits").arg(request->depth);
        if (request->RefreshRate() != 0) mode += QStringLiteral("  %1 Hz").arg(request->RefreshRate());
        dialogs.Message(texts.txtDisplayModeNotSwitched.arg(mode), kMessageWarning, kMessageButtonOk);
        return;
    }
    // Reached only after the display accepted the mode, so neither the record nor the flag claims
    // a switch that failed.
    RecordDisplayMode(true, request->width, request->frequency, request->depth, request->height);
    DefaultModeActive = false;
}

// The parameters come in another order than ModeRecord_.Write takes them: width, frequency, depth,
// height here, but width, height, depth, frequency there. As all are ints, the compiler would not
// notice a swap.
void TFullScreenDisplayModes::RecordDisplayMode(bool on, int width, int frequency, int depth, int height) {
    if (on)
        ModeRecord_.Write(width, height, depth, frequency);
    else
        ModeRecord_.Erase();
}

void TFullScreenDisplayModes::ConnectFrequencyDialog(TfrmFrequency& dialog) {
    // Only an explicit OK lets the changes go; any other answer keeps the dialog's work.
    dialog.ConfirmDiscard = [this] {
        return services_.Dialogs().Message(services_.Texts().txtExitLoseParameters, kMessageWarning,
                                           kMessageButtonOk | kMessageButtonCancel) == kMessageResultOk;
    };
    dialog.ReportSwitchFailure = [this](const QString& mode) {
        services_.Dialogs().Message(services_.Texts().txtDisplayModeNotSwitched.arg(mode), kMessageWarning,
                                    kMessageButtonOk);
    };
}

void TFullScreenDisplayModes::mnuDisplayFrequencySettingsClick() {
    if (services_.Menus().CheckContextHelp("lblHelp671")) return;
    TDialogServices& dialogs = services_.Dialogs();
    const TViewerTexts& texts = services_.Texts();
    // An empty dialog would not say why.
    if (!ScreenOffersDisplayModes_) {
        dialogs.Message(texts.txtNoDisplayModeOffered, kMessageInformation, kMessageButtonOk);
        return;
    }
    ViewerSettings& settings = services_.Settings();
    TfrmFrequency& dialog = *frmFrequency;
    dialogs.PlaceDialogOverImage(dialog, dialog.OkButton());
    dialog.txtRateSettingProcedure = texts.txtRateSettingProcedure;
    dialog.txtModeCheckProcedure = texts.txtModeCheckProcedure;
    // The dialog works on its own WorkTable, and the settings receive it only after the dialog is
    // accepted, so cancelling leaves them untouched.
    dialog.WorkTable = settings.RefreshRateTable;
    dialog.SetFrequencyType(settings.DisplayFrequencyType);
    // What the dialog shows at opening counts as unchanged.
    dialog.TableAtOpen = dialog.WorkTable;
    // Read back from the dialog rather than from the settings, so the later comparison starts from
    // the type the dialog really holds.
    dialog.TypeAtOpen = dialog.FrequencyType();
    if (dialogs.ShowDialogModal(dialog, "frequency") != QDialog::Accepted) return;
    settings.DisplayFrequencyType = dialog.FrequencyType();
    settings.RefreshRateTable = dialog.WorkTable;
    // The new type and table can change which modes are offered, so the items are refreshed before
    // the stored choice is checked against them.
    EnumerateDisplayModes();
    UpdateDisplayModeMenus(true);
    services_.SettingsStore().WriteSettings(TSettingsWrite::FullSet);
}

}  // namespace lmv
