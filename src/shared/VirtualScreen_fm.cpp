/*
 * Holds the settings of a screen spanning several monitors, works out the rectangle each use gets,
 * and runs the dialog that edits them. The form keeps two copies: controls and grid change
 * current_, while the geometry getters read saved_, which takes over current_ on saving.
 * SetRegistryKeyName has to run before a save, because it sets the key and loads from it. A typed
 * number reaches current_ when its edit loses the focus, so the code commits or restores an edit
 * by moving the focus to the monitor panel. UpdateMonitorGrid then redraws the cells and
 * recomputes the layout code that is saved.
 */
#include "shared/VirtualScreen_fm.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QScreen>
#include <QToolButton>

#include "platform/Registry.h"
#include "platform/Shape.h"
#include "shared/ControlTools.h"
#include "shared/DialogKeys.h"
#include "shared/MessageDialog_fm.h"
#include "shared/RegistryFields.h"

namespace lmv {
namespace {

// Set by the constructor and cleared when the form is destroyed, so frmVirtualScreen() returns
// null while no form exists.
TfrmVirtualScreen* g_instance = nullptr;

constexpr int kClientWidth = 420;
// The pitch is the cell plus its gap: 3 pixels between columns, 2 between rows.
constexpr int kCellWidth = 25, kCellHeight = 19, kCellPitchX = 28, kCellPitchY = 21;
constexpr int kCellLeft = 8, kCellTop = 11;
const QColor kPrimaryCellColour(0, 224, 255);
const QColor kOtherCellColour(80, 144, 255);

// Where the rows of the two layouts stand: the enable box, the information
// text, the advanced box, the buttons, and the client height.
struct TDialogRows {
    int enable, info, advanced, buttons, height;
};
constexpr TDialogRows kSimpleRows{52, 127, 210, 206, 251};
// From the information text down, everything lies 162 pixels lower than in the simple layout (127
// to 289, 251 to 413), which makes room for the advanced controls. Move these rows together.
constexpr TDialogRows kAdvancedRows{9, 289, 372, 368, 413};

// Both language tables fill this struct by position, so a new text must be inserted at the same
// place here, in kEnglish and in kFrench.
struct TVirtualScreenTexts {
    const char* enable;
    const char* windowed;
    const char* fullScreen;
    const char* show;
    const char* saver;
    const char* width;
    const char* height;
    const char* primaryMonitor;
    const char* virtualScreen;
    const char* left;
    const char* top;
    const char* openPopups;
    const char* ignoreTaskbar;
    const char* advanced;
    const char* clickPrimary;
    const char* info;
    const char* ok;
    const char* cancel;
    const char* exitQuestion;
    const char* writeError;
};

const TVirtualScreenTexts kEnglish{
    "Enable virtual screen", "Viewer windowed", "Viewer full screen", "Panorama show", "Screen saver", "Width",
    "Height", "Primary monitor", "Virtual screen", "Left", "Top", "Open popups on primary monitor", "Ignore taskbar",
    "Advanced settings", "Click primary monitor",
    "Wrong values, or a virtual screen used with a single monitor, can move the window off the screen. "
    "The Backspace key brings it back.",
    "OK", "Cancel", "Are you sure you want to exit\rand lose the new parameters?",
    "Impossible to write parameters to registry"};

const TVirtualScreenTexts kFrench{
    "Activer l'écran virtuel", "Visionneuse en fenêtre", "Visionneuse plein écran", "Diaporama panoramique",
    "Ecran de veille", "Largeur", "Hauteur", "Moniteur principal", "Ecran virtuel", "Gauche", "Haut",
    "Dialogues sur moniteur principal", "Ignorer la barre des tâches", "Réglages avancés",
    "Cliquer le moniteur principal",
    "Des valeurs erronées, ou un écran virtuel utilisé avec un seul moniteur, peuvent placer la fenêtre hors de "
    "l'écran. La touche Retour arrière la ramène.",
    "OK", "Annuler", "Etes-vous sûr que vous voulez quitter\ret perdre les nouveaux paramètres?",
    "Impossible d'écrire les paramètres dans la base de registres"};

constexpr TVirtualScreenField kFields[] = {TVirtualScreenField::Width, TVirtualScreenField::Height,
                                           TVirtualScreenField::Left, TVirtualScreenField::Top};

// Returns a reference into the caller's numbers, so it serves for reading and assigning alike. Top
// leaves the switch to reach the final return, which gives every path a valid reference.
int& FieldOf(TVirtualScreenNumbers& numbers, TVirtualScreenField field) {
    switch (field) {
        case TVirtualScreenField::Width: return numbers.width;
        case TVirtualScreenField::Height: return numbers.height;
        case TVirtualScreenField::Left: return numbers.left;
        case TVirtualScreenField::Top: break;
    }
    return numbers.top;
}

}  // namespace

QSize PrimaryScreenSize() { return PrimaryScreenGeometry().size(); }

QRect PrimaryScreenGeometry() {
    const QScreen* screen = QGuiApplication::primaryScreen();
    // Without a screen a nominal size stands in, so the grid arithmetic never divides by or
    // multiplies with zero.
    return screen ? screen->geometry() : QRect(0, 0, 1024, 768);
}

QRect DesktopGeometry() {
    const QScreen* screen = QGuiApplication::primaryScreen();
    return screen ? screen->virtualGeometry() : PrimaryScreenGeometry();
}

void TakeDesktopAsDefault(TVirtualScreenSettings& settings) {
    // Two 1920 x 1080 monitors side by side with the primary on the right give 3840 x 1080, left
    // 1920, top 0 and layout 2110. Monitors of unequal sizes may give layout 0; the numbers are
    // then kept as they are.
    const std::optional<TVirtualScreenNumbers> desktop = DesktopVirtualScreen(DesktopGeometry(), PrimaryScreenGeometry());
    if (!desktop) return;
    settings.SetNumbers(*desktop);
    settings.VirtualScreenLayout = MonitorGridOf(*desktop, PrimaryScreenSize()).layoutCode;
}

// Reading and writing share this table, so a setting is stored under the same name it is loaded
// from. A new setting persists only once it has a line here, and renaming a string cuts off the
// values already stored under it.
const std::vector<TFieldDef<TVirtualScreenSettings>>& VirtualScreenFields() {
    using S = TVirtualScreenSettings;
    constexpr TStoredAs kBool = TStoredAs::Boolean;
    constexpr TStoredAs kInt = TStoredAs::Integer;
    constexpr TWriteMode kAll = TWriteMode::Full;
    static const std::vector<TFieldDef<S>> table = {
        Field<&S::VirtualScreenAdvancedSettings>("VirtualScreenAdvancedSettings", kBool, kAll),
        Field<&S::VirtualDisplayEnabled>("VirtualDisplayEnabled", kBool, kAll),
        Field<&S::VDViewerWindowed>("VDViewerWindowed", kBool, kAll),
        Field<&S::VDViewerFullScreen>("VDViewerFullScreen", kBool, kAll),
        Field<&S::VDPanoramaShow>("VDPanoramaShow", kBool, kAll),
        Field<&S::VDScreensaver>("VDScreensaver", kBool, kAll),
        Field<&S::VirtualScreenWidth>("VirtualScreenWidth", kInt, kAll),
        Field<&S::VirtualScreenHeight>("VirtualScreenHeight", kInt, kAll),
        Field<&S::PrimaryMonitorLeft>("PrimaryMonitorLeft", kInt, kAll),
        Field<&S::PrimaryMonitorTop>("PrimaryMonitorTop", kInt, kAll),
        Field<&S::VirtualScreenLayout>("VirtualScreenLayout", kInt, kAll),
        Field<&S::OpenPopupsInFirstScreen>("OpenPopupsInFirstScreen", kBool, kAll),
        Field<&S::IgnoreTaskbarForVirtualDisplay>("IgnoreTaskbarForVirtualDisplay", kBool, kAll),
    };
    return table;
}

// The layout code is left as read; ApplyVirtualScreenLayout brings it into range and may then
// replace the four numbers clamped here.
void ReadVirtualScreenValues(Registry& registry, const std::string& key, TVirtualScreenSettings& settings) {
    // Reading only: nothing under the key is changed.
    RegistryFields(registry, key, RegistryFields::TAccess::ReadOnly).ReadAll(VirtualScreenFields(), settings);
    // Stored numbers keep the limits the dialog gives them.
    settings.VirtualScreenWidth = ClampVirtualScreenField(TVirtualScreenField::Width, settings.VirtualScreenWidth);
    settings.VirtualScreenHeight = ClampVirtualScreenField(TVirtualScreenField::Height, settings.VirtualScreenHeight);
    settings.PrimaryMonitorLeft = ClampVirtualScreenField(TVirtualScreenField::Left, settings.PrimaryMonitorLeft);
    settings.PrimaryMonitorTop = ClampVirtualScreenField(TVirtualScreenField::Top, settings.PrimaryMonitorTop);
}

bool IsVirtualScreenActiveFor(const TVirtualScreenSettings& settings, TDisplayContext context) {
    // The enable box overrules the four uses, which keep their own ticks while it is off.
    if (!settings.VirtualDisplayEnabled) return false;
    switch (context) {
        case TDisplayContext::WindowedViewer: return settings.VDViewerWindowed;
        case TDisplayContext::FullScreenViewer: return settings.VDViewerFullScreen;
        case TDisplayContext::PanoramaShow: return settings.VDPanoramaShow;
        case TDisplayContext::ScreenSaver: return settings.VDScreensaver;
    }
    // A context without a case of its own depends on the enable box alone.
    return true;
}

QRect VirtualScreenRectFor(const TVirtualScreenSettings& settings, TDisplayContext context) {
    const QRect primary = PrimaryScreenGeometry();
    if (!IsVirtualScreenActiveFor(settings, context)) return primary;
    // The stored offsets say where the primary monitor lies inside the virtual screen, so
    // subtracting them gives the screen's corner: with the primary at 0 and an offset of 1920 it
    // starts at -1920. The result is then cut to the real desktop.
    return WithinDesktop({primary.left() - settings.PrimaryMonitorLeft, primary.top() - settings.PrimaryMonitorTop,
                          settings.VirtualScreenWidth, settings.VirtualScreenHeight},
                         DesktopGeometry());
}

void ApplyVirtualScreenLayout(TVirtualScreenSettings& settings, const QSize& primaryScreen) {
    // A stored code outside the grid would give no height or a primary monitor outside.
    const int layout = settings.VirtualScreenLayout = ClampedLayoutCode(settings.VirtualScreenLayout);
    // Layout 0 means free numbers, which stay untouched. Any other code overrides them, so a
    // layout follows a change of resolution: 2110 gives a width of 3840 on a 1920-wide monitor and
    // 5120 on one 2560 wide.
    if (layout <= 0) return;
    settings.VirtualScreenWidth = primaryScreen.width() * (layout / 1000);
    settings.VirtualScreenHeight = primaryScreen.height() * ((layout / 100) % 10);
    settings.PrimaryMonitorLeft = primaryScreen.width() * ((layout / 10) % 10);
    settings.PrimaryMonitorTop = primaryScreen.height() * (layout % 10);
}

TVirtualScreenChange VirtualScreenChange(const TVirtualScreenSettings& before, const TVirtualScreenSettings& after) {
    if (before == after) return TVirtualScreenChange::None;
    // These are the settings that count for the windowed viewer. A change in anything else, such
    // as ticking just the screen saver, is reported as ForOtherUses.
    const bool windowed = before.VirtualDisplayEnabled != after.VirtualDisplayEnabled ||
                          before.VDViewerWindowed != after.VDViewerWindowed || !(before.Numbers() == after.Numbers()) ||
                          before.IgnoreTaskbarForVirtualDisplay != after.IgnoreTaskbarForVirtualDisplay;
    return windowed ? TVirtualScreenChange::ForWindowedViewer : TVirtualScreenChange::ForOtherUses;
}

TfrmVirtualScreen* frmVirtualScreen() { return g_instance; }

TfrmVirtualScreen::TfrmVirtualScreen(QWidget* owner) : QDialog(owner) {
    setObjectName("frmVirtualScreen");
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    g_instance = this;
    connect(this, &QObject::destroyed, [] { g_instance = nullptr; });
    // The order matters: the cells are looked up among the controls just built, and the language
    // step already redraws the grid through the hint. The form shows default values until
    // SetRegistryKeyName loads the stored ones.
    BuildControls();
    FindScreenCells();
    ApplyLanguage(0);
    ShowCurrentValues();
}

void TfrmVirtualScreen::BuildControls() {
    const auto check = [this](QWidget* parent, const char* name, QRect at, auto handler) {
        auto* box = new QCheckBox(parent);
        box->setObjectName(QString::fromLatin1(name));
        box->setGeometry(at);
        // The clicked signal comes from the user's action and not from setChecked. With toggled,
        // ShowCurrentValues would set off TakeChecks halfway and copy boxes not yet filled back
        // into current_.
        connect(box, &QCheckBox::clicked, this, handler);
        return box;
    };
    const auto label = [](QWidget* parent, const char* name, QRect at) {
        auto* l = new QLabel(parent);
        l->setObjectName(QString::fromLatin1(name));
        l->setGeometry(at);
        l->setTextFormat(Qt::PlainText);
        return l;
    };
    const auto edit = [this](QWidget* parent, const char* name, QRect at) {
        auto* e = new QLineEdit(parent);
        e->setObjectName(QString::fromLatin1(name));
        e->setGeometry(at);
        // Five characters are enough for the whole range the fields allow, -9999 to 99999.
        e->setMaxLength(5);
        // The filter is what calls EditEnter and EditExit; an edit without it would never commit
        // its number.
        e->installEventFilter(this);
        return e;
    };
    const auto button = [this](const char* name, QRect at, auto handler) {
        auto* b = new QPushButton(this);
        b->setObjectName(QString::fromLatin1(name));
        b->setGeometry(at);
        b->setAutoDefault(false);
        // A button that takes no focus leaves the edit being typed in active while it is clicked,
        // so the handler decides whether the text is committed or restored.
        b->setFocusPolicy(Qt::NoFocus);
        connect(b, &QPushButton::clicked, this, handler);
        return b;
    };
    const auto enabledOrUses = [this] {
        // The checks go first, because the two calls after it read current_ and not the boxes.
        TakeChecks();
        EnableControls();
        UpdateMonitorGrid();
    };
    chbEnableVirtualScreen = check(this, "chbEnableVirtualScreen", {12, 9, 396, 20}, enabledOrUses);
    chbVSViewerWindowed = check(this, "chbVSViewerWindowed", {30, 33, 180, 20}, enabledOrUses);
    chbVSViewerFullScreen = check(this, "chbVSViewerFullScreen", {30, 53, 180, 20}, enabledOrUses);
    chbVSPanoramaShow = check(this, "chbVSPanoramaShow", {214, 33, 190, 20}, enabledOrUses);
    chbVSScreenSaver = check(this, "chbVSScreenSaver", {214, 53, 190, 20}, enabledOrUses);

    gbxVirtualScreen = new QGroupBox(this);
    gbxVirtualScreen->setObjectName("gbxVirtualScreen");
    gbxVirtualScreen->setGeometry(12, 80, 152, 78);
    lblVirtualScreenWidth = label(gbxVirtualScreen, "lblVirtualScreenWidth", {10, 22, 70, 22});
    edtVirtualScreenWidth = edit(gbxVirtualScreen, "edtVirtualScreenWidth", {84, 22, 56, 22});
    lblVirtualScreenHeight = label(gbxVirtualScreen, "lblVirtualScreenHeight", {10, 48, 70, 22});
    edtVirtualScreenHeight = edit(gbxVirtualScreen, "edtVirtualScreenHeight", {84, 48, 56, 22});
    gbxPrimaryMonitor = new QGroupBox(this);
    gbxPrimaryMonitor->setObjectName("gbxPrimaryMonitor");
    gbxPrimaryMonitor->setGeometry(176, 80, 152, 78);
    lblPrimaryMonitorLeft = label(gbxPrimaryMonitor, "lblPrimaryMonitorLeft", {10, 22, 70, 22});
    edtPrimaryMonitorLeft = edit(gbxPrimaryMonitor, "edtPrimaryMonitorLeft", {84, 22, 56, 22});
    lblPrimaryMonitorTop = label(gbxPrimaryMonitor, "lblPrimaryMonitorTop", {10, 48, 70, 22});
    edtPrimaryMonitorTop = edit(gbxPrimaryMonitor, "edtPrimaryMonitorTop", {84, 48, 56, 22});
    for (QLineEdit* e : {edtVirtualScreenWidth, edtVirtualScreenHeight, edtPrimaryMonitorLeft, edtPrimaryMonitorTop})
        e->setAlignment(Qt::AlignRight);

    // The monitor grid takes the focus when an edit is committed.
    pnlMonitors = new QWidget(this);
    pnlMonitors->setObjectName("pnlMonitors");
    pnlMonitors->setGeometry(12, 166, kCellLeft * 2 + 3 * kCellPitchX + kCellWidth,
                             kCellTop + 3 * kCellPitchY + kCellHeight + 4);
    // The panel must be able to take the focus, or moving it here would not make the active edit
    // commit.
    pnlMonitors->setFocusPolicy(Qt::StrongFocus);
    pnlMonitors->installEventFilter(this);
    for (int n = 1; n <= 16; ++n) {
        auto* cell = new TShape(pnlMonitors, QStringLiteral("shpScreen%1").arg(n).toLatin1().constData());
        // Cells run row by row: number 6 is column 1, row 1, at x = 8 + 28 = 36 and y = 11 + 21 =
        // 32. The names shpScreen1 to shpScreen16 are how FindScreenCells gets them back.
        cell->setGeometry(kCellLeft + (n - 1) % 4 * kCellPitchX, kCellTop + (n - 1) / 4 * kCellPitchY, kCellWidth,
                          kCellHeight);
        cell->SetPenWidth(3);
    }
    lblPrimary = label(pnlMonitors, "lblPrimary", {0, 0, 12, 13});
    lblPrimary->setText(QStringLiteral("P"));
    QFont bold = lblPrimary->font();
    bold.setBold(true);
    bold.setPixelSize(11);
    lblPrimary->setFont(bold);
    // The mouse sees through the letter, so a click on it counts for the cell beneath.
    lblPrimary->setAttribute(Qt::WA_TransparentForMouseEvents);

    const auto arrow = [this](const char* name, Qt::ArrowType type, QPoint at, TGridArrow which) {
        auto* b = new QToolButton(this);
        b->setObjectName(QString::fromLatin1(name));
        b->setArrowType(type);
        b->setGeometry(at.x(), at.y(), 20, 20);
        b->setFocusPolicy(Qt::NoFocus);
        connect(b, &QToolButton::clicked, this, [this, which] { GridArrowClick(which); });
        return b;
    };
    sbtArrowUp = arrow("sbtArrowUp", Qt::UpArrow, {166, 172}, TGridArrow::Up);
    sbtArrowLeft = arrow("sbtArrowLeft", Qt::LeftArrow, {146, 194}, TGridArrow::Left);
    sbtArrowRight = arrow("sbtArrowRight", Qt::RightArrow, {186, 194}, TGridArrow::Right);
    sbtArrowDown = arrow("sbtArrowDown", Qt::DownArrow, {166, 216}, TGridArrow::Down);
    // Esc and Enter act on the edit being typed in.
    sbtEsc = button("sbtEsc", {236, 172, 60, 22}, [this] {
        // Set before the focus moves: the move runs EditExit at once, and that reads the flag.
        restoreOnLeave_ = true;
        pnlMonitors->setFocus();
    });
    // Moving the focus is all that is needed, as EditExit commits the text while restoreOnLeave_
    // is false.
    sbtEnter = button("sbtEnter", {236, 200, 60, 22}, [this] { pnlMonitors->setFocus(); });
    sbtEsc->setText(QStringLiteral("Esc"));
    sbtEnter->setText(QStringLiteral("Enter"));
    lblClickPrimaryMonitor = label(this, "lblClickPrimaryMonitor", {12, 266, 174, 18});
    // This box and the next change neither what is enabled nor the grid, so taking the checks is
    // enough.
    chbOpenPopupsInFirstScreen = check(this, "chbOpenPopupsInFirstScreen", {196, 242, 222, 20}, [this] { TakeChecks(); });
    chbIgnoreTaskbar = check(this, "chbIgnoreTaskbar", {196, 264, 222, 20}, [this] { TakeChecks(); });

    lblInfo = label(this, "lblInfo", {12, 289, 396, 72});
    lblInfo->setWordWrap(true);
    lblInfo->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    chbAdvancedSettings = check(this, "chbAdvancedSettings", {12, 372, 150, 20}, [this] {
        // TakeChecks leaves this box out, so its value is stored here.
        current_.VirtualScreenAdvancedSettings = chbAdvancedSettings->isChecked();
        SetAdvancedLayout(current_.VirtualScreenAdvancedSettings);
        // The dialog has just changed its height, so a visible one is placed again, provided a
        // placing function was set.
        if (isVisible() && PlaceOverPicture) PlaceOverPicture(*this);
    });
    sbtOk = button("sbtOk", {250, 368, 75, 27}, [this] { sbtOkClick(); });
    sbtCancel = button("sbtCancel", {333, 368, 75, 27}, [this] { sbtCancelClick(); });
}

void TfrmVirtualScreen::FindScreenCells() {
    std::vector<TShape*> cells;
    const bool found = FindEnumComponents(*pnlMonitors, QStringLiteral("shpScreen"), NumberSuffixes(1, 16), cells);
    Q_ASSERT_X(found, "VirtualScreen_fm", "a cell shpScreen1..16 of the monitor grid is missing");
    // The double bound matters where asserts are compiled out: with fewer cells found, the
    // remaining pointers keep their value instead of being read past the end.
    for (std::size_t n = 0; n < shpScreen.size() && n < cells.size(); ++n) shpScreen[n] = cells[n];
}

void TfrmVirtualScreen::ApplyLanguage(int language) {
    // Language 1 is French; any other number falls back to English.
    const TVirtualScreenTexts& t = language == 1 ? kFrench : kEnglish;
    const auto text = [](const char* s) { return QString::fromUtf8(s); };
    chbEnableVirtualScreen->setText(text(t.enable));
    chbVSViewerWindowed->setText(text(t.windowed));
    chbVSViewerFullScreen->setText(text(t.fullScreen));
    chbVSPanoramaShow->setText(text(t.show));
    chbVSScreenSaver->setText(text(t.saver));
    lblVirtualScreenWidth->setText(text(t.width));
    lblVirtualScreenHeight->setText(text(t.height));
    gbxPrimaryMonitor->setTitle(text(t.primaryMonitor));
    gbxVirtualScreen->setTitle(text(t.virtualScreen));
    lblPrimaryMonitorLeft->setText(text(t.left));
    lblPrimaryMonitorTop->setText(text(t.top));
    chbOpenPopupsInFirstScreen->setText(text(t.openPopups));
    chbIgnoreTaskbar->setText(text(t.ignoreTaskbar));
    chbAdvancedSettings->setText(text(t.advanced));
    lblClickPrimaryMonitor->setText(text(t.clickPrimary));
    lblInfo->setText(text(t.info));
    sbtOk->setText(text(t.ok));
    sbtCancel->setText(text(t.cancel));
    exitQuestion_ = text(t.exitQuestion);
    writeError_ = text(t.writeError);
    // Comes last because it also redraws the grid, which puts the translated hint on the primary
    // cell.
    SetPrimaryMonitorHint(text(t.primaryMonitor));
}

void TfrmVirtualScreen::SetPrimaryMonitorHint(const QString& hint) {
    primaryHint_ = hint;
    lblPrimary->setToolTip(hint);
    UpdateMonitorGrid();
}

void TfrmVirtualScreen::SetRegistryKeyName(const std::string& programName) {
    // The key must be set before loading, which reads from it.
    keyName_ = ProductKey(programName);
    LoadVirtualScreenSettings();
}

void TfrmVirtualScreen::LoadVirtualScreenSettings() {
    current_ = TVirtualScreenSettings{};
    // Each step overrides the one before: plain defaults, the desktop as it is now, the stored
    // values, and at last the numbers that a stored layout code implies.
    TakeDesktopAsDefault(current_);
    Registry registry;
    // This one value tells whether settings were ever stored under the key. Without it the
    // desktop's numbers stand, as on a first run.
    if (registry.ValueExists(keyName_, "VirtualScreenAdvancedSettings"))
        ReadVirtualScreenValues(registry, keyName_, current_);
    ApplyVirtualScreenLayout(current_, PrimaryScreenSize());
    // Both copies start equal, so closing the dialog straight after loading asks nothing and
    // saving writes nothing.
    saved_ = current_;
    atEntry_ = current_.Numbers();
    ShowCurrentValues();
}

TVirtualScreenChange TfrmVirtualScreen::SaveVirtualScreenSettings() {
    // The edits as they stand; what is not a number keeps the stored value.
    TVirtualScreenNumbers typed = current_.Numbers();
    TVirtualScreenNumbers stored = saved_.Numbers();
    for (const TVirtualScreenField field : kFields) {
        const std::optional<int> value = VirtualScreenFieldValue(field, EditOf(field)->text());
        // An accepted number is already within its field's limits: 100 typed as the width is saved
        // as 640.
        FieldOf(typed, field) = value ? *value : FieldOf(stored, field);
    }
    current_.SetNumbers(typed);
    TakeChecks();
    // layoutCode_ dates from the last UpdateMonitorGrid. The active edit therefore has to be
    // committed before this method runs, as sbtOkClick does, or code and numbers could disagree.
    current_.VirtualScreenLayout = layoutCode_;
    ShowNumbers();
    const TVirtualScreenChange change = VirtualScreenChange(saved_, current_);
    // With nothing changed the registry is not opened at all.
    if (change == TVirtualScreenChange::None) return change;
    Registry registry;
    // All fields are written inside one transaction. The commit is tried even when a field failed,
    // and either failure leads to the same single message.
    Registry::Transaction transaction(registry);
    RegistryFields fields(registry, keyName_);
    fields.WriteAll(VirtualScreenFields(), current_, TWriteMode::Full);
    // The values hold for this run even when the store refuses them.
    if (!transaction.Commit() || fields.Failed())
        ShowMessageDialog(writeError_.toStdString(), kMessageError, kMessageButtonOk);
    // From here on the geometry getters use the new values. It has to follow the comparison above,
    // which needs the old ones.
    saved_ = current_;
    return change;
}

// Answers from the saved settings, those in force; IsCurrentlyUsed asks the same of the values
// being edited and steers the dialog's controls.
bool TfrmVirtualScreen::IsVirtualScreenUsed() const {
    return saved_.VirtualDisplayEnabled &&
           (saved_.VDViewerWindowed || saved_.VDViewerFullScreen || saved_.VDPanoramaShow || saved_.VDScreensaver);
}

bool TfrmVirtualScreen::IsCurrentlyUsed() const {
    return current_.VirtualDisplayEnabled && (current_.VDViewerWindowed || current_.VDViewerFullScreen ||
                                              current_.VDPanoramaShow || current_.VDScreensaver);
}

bool TfrmVirtualScreen::IsVirtualScreenActive() const { return IsVirtualScreenActiveFor(saved_, displayContext_); }

// The four getters compute the rectangle anew on each call, so they follow the display context and
// the monitors of the moment. They give the primary monitor when the virtual screen is off for
// that context, and otherwise the part on the desktop, which can be smaller than the numbers
// entered.
int TfrmVirtualScreen::GetVirtualWidth() const { return VirtualScreenRectFor(saved_, displayContext_).width(); }
int TfrmVirtualScreen::GetVirtualHeight() const { return VirtualScreenRectFor(saved_, displayContext_).height(); }
int TfrmVirtualScreen::GetVirtualLeft() const { return VirtualScreenRectFor(saved_, displayContext_).left(); }
int TfrmVirtualScreen::GetVirtualTop() const { return VirtualScreenRectFor(saved_, displayContext_).top(); }

void TfrmVirtualScreen::SetIgnoreTaskbar(bool ignore) {
    // A placement's own switch: the dialog's value goes with it, so it counts as no change.
    saved_.IgnoreTaskbarForVirtualDisplay = current_.IgnoreTaskbarForVirtualDisplay = ignore;
    // The box has to follow, since the next TakeChecks would otherwise copy its old state back
    // into current_ and make it count as a change.
    chbIgnoreTaskbar->setChecked(ignore);
}

// ---- the dialog

void TfrmVirtualScreen::ShowCurrentValues() {
    chbEnableVirtualScreen->setChecked(current_.VirtualDisplayEnabled);
    chbVSViewerWindowed->setChecked(current_.VDViewerWindowed);
    chbVSViewerFullScreen->setChecked(current_.VDViewerFullScreen);
    chbVSPanoramaShow->setChecked(current_.VDPanoramaShow);
    chbVSScreenSaver->setChecked(current_.VDScreensaver);
    chbOpenPopupsInFirstScreen->setChecked(current_.OpenPopupsInFirstScreen);
    chbIgnoreTaskbar->setChecked(current_.IgnoreTaskbarForVirtualDisplay);
    chbAdvancedSettings->setChecked(current_.VirtualScreenAdvancedSettings);
    // Layout, numbers, enabling and grid all derive from current_, so calling this method after
    // replacing current_ brings the whole dialog up to date.
    SetAdvancedLayout(current_.VirtualScreenAdvancedSettings);
    ShowNumbers();
    EnableControls();
    UpdateMonitorGrid();
}

// Writes back what was accepted rather than what was typed, so a clamped number becomes visible to
// the user.
void TfrmVirtualScreen::ShowNumbers() {
    const TVirtualScreenNumbers n = current_.Numbers();
    edtVirtualScreenWidth->setText(QString::number(n.width));
    edtVirtualScreenHeight->setText(QString::number(n.height));
    edtPrimaryMonitorLeft->setText(QString::number(n.left));
    edtPrimaryMonitorTop->setText(QString::number(n.top));
}

// The advanced box is missing here because its own click handler stores it.
void TfrmVirtualScreen::TakeChecks() {
    current_.VirtualDisplayEnabled = chbEnableVirtualScreen->isChecked();
    current_.VDViewerWindowed = chbVSViewerWindowed->isChecked();
    current_.VDViewerFullScreen = chbVSViewerFullScreen->isChecked();
    current_.VDPanoramaShow = chbVSPanoramaShow->isChecked();
    current_.VDScreensaver = chbVSScreenSaver->isChecked();
    current_.OpenPopupsInFirstScreen = chbOpenPopupsInFirstScreen->isChecked();
    current_.IgnoreTaskbarForVirtualDisplay = chbIgnoreTaskbar->isChecked();
}

void TfrmVirtualScreen::EnableControls() {
    const bool enabled = current_.VirtualDisplayEnabled;
    const bool used = IsCurrentlyUsed();
    // The four uses depend on the enable box alone. If they went grey with the rest when no use is
    // ticked, none could be ticked again.
    for (QWidget* w : {chbVSViewerWindowed, chbVSViewerFullScreen, chbVSPanoramaShow, chbVSScreenSaver})
        w->setEnabled(enabled);
    // A disabled group greys its caption and its edits.
    for (QWidget* w : std::initializer_list<QWidget*>{gbxVirtualScreen, gbxPrimaryMonitor, sbtArrowLeft, sbtArrowRight,
                                                      sbtArrowUp, sbtArrowDown, chbOpenPopupsInFirstScreen,
                                                      chbIgnoreTaskbar})
        w->setEnabled(used);
}

void TfrmVirtualScreen::SetAdvancedLayout(bool advanced) {
    const TDialogRows& rows = advanced ? kAdvancedRows : kSimpleRows;
    // Hiding does not change any value: the uses and numbers set in the advanced layout remain in
    // force in the simple one.
    for (QWidget* w : std::initializer_list<QWidget*>{
             chbVSViewerWindowed, chbVSViewerFullScreen, chbVSPanoramaShow, chbVSScreenSaver, gbxVirtualScreen,
             gbxPrimaryMonitor, pnlMonitors, sbtArrowLeft, sbtArrowRight, sbtArrowUp, sbtArrowDown, sbtEsc, sbtEnter,
             lblClickPrimaryMonitor, chbOpenPopupsInFirstScreen, chbIgnoreTaskbar})
        w->setVisible(advanced);
    chbEnableVirtualScreen->move(chbEnableVirtualScreen->x(), rows.enable);
    lblInfo->move(lblInfo->x(), rows.info);
    chbAdvancedSettings->move(chbAdvancedSettings->x(), rows.advanced);
    sbtOk->move(sbtOk->x(), rows.buttons);
    sbtCancel->move(sbtCancel->x(), rows.buttons);
    // The size is fixed, so each switch of layout has to set it again.
    setFixedSize(kClientWidth, rows.height);
}

void TfrmVirtualScreen::UpdateMonitorGrid() {
    // Before FindScreenCells has run there are no cells to paint.
    if (!shpScreen[0]) return;
    const QColor shadow = palette().color(QPalette::Dark);
    const QColor face = palette().color(QPalette::Button);
    // All sixteen cells are reset first, so that a grid that shrank or lost its primary cell
    // leaves no old colours or hints behind.
    for (TShape* cell : shpScreen) {
        cell->SetPenColor(shadow);
        cell->SetBrushColor(shadow);
        cell->setToolTip(QString());
    }
    lblPrimary->hide();
    const bool used = IsCurrentlyUsed();
    // These two buttons make sense only while an edit is active, which is why entering and leaving
    // an edit both redraw the grid.
    sbtEsc->setEnabled(used && activeEdit_);
    sbtEnter->setEnabled(used && activeEdit_);
    // Taken from the numbers and not from the stored code, so the picture follows typing and
    // arrows. Numbers that are not whole screens give no columns or rows, and the cells all stay
    // dark.
    const TMonitorGrid grid = MonitorGridOf(current_.Numbers(), PrimaryScreenSize());
    for (int n = 0; n < 16; ++n) {
        const int column = n % 4, row = n / 4;
        if (!grid.Inside(column, row)) continue;
        TShape* cell = shpScreen[std::size_t(n)];
        cell->SetPenColor(Qt::black);
        const bool primary = column == grid.primaryColumn && row == grid.primaryRow;
        if (primary) {
            cell->SetBrushColor(used ? kPrimaryCellColour : face);
            cell->setToolTip(primaryHint_);
            // 16 and 14 are the first cell's corner (8, 11) moved 8 right and 3 down; column 1,
            // row 0 puts the letter at 44, 14.
            lblPrimary->move(16 + column * kCellPitchX, 14 + row * kCellPitchY);
            QPalette text = lblPrimary->palette();
            text.setColor(QPalette::WindowText, used ? QColor(Qt::black) : shadow);
            lblPrimary->setPalette(text);
            lblPrimary->show();
            lblPrimary->raise();
        } else {
            cell->SetBrushColor(used ? kOtherCellColour : shadow);
        }
    }
    // Kept for SaveVirtualScreenSettings, which stores it; 0 means the numbers form no grid.
    layoutCode_ = grid.layoutCode;
    lblClickPrimaryMonitor->setEnabled(used && layoutCode_ != 0);
}

void TfrmVirtualScreen::GridArrowClick(TGridArrow arrow) {
    // Works from the committed numbers. Text still being typed is replaced when the numbers are
    // shown again, and the edit keeps the focus.
    current_.SetNumbers(AfterGridArrow(current_.Numbers(), arrow, PrimaryScreenSize()));
    ShowNumbers();
    UpdateMonitorGrid();
}

void TfrmVirtualScreen::ScreenCellClick(int cell) {
    // Comes before the grid is computed: leaving an active edit commits its number, which can
    // change the cells that exist.
    pnlMonitors->setFocus();
    const TMonitorGrid grid = MonitorGridOf(current_.Numbers(), PrimaryScreenSize());
    // Cell 0, a click between the cells, ends here, as does a cell outside the grid.
    // WithPrimaryCell relies on this test.
    const bool inside = cell >= 1 && cell <= 16 && grid.Inside((cell - 1) % 4, (cell - 1) / 4);
    if (!inside || !IsCurrentlyUsed()) return;
    current_.SetNumbers(WithPrimaryCell(current_.Numbers(), cell, PrimaryScreenSize()));
    ShowNumbers();
    UpdateMonitorGrid();
}

QLineEdit* TfrmVirtualScreen::EditOf(TVirtualScreenField field) const {
    switch (field) {
        case TVirtualScreenField::Width: return edtVirtualScreenWidth;
        case TVirtualScreenField::Height: return edtVirtualScreenHeight;
        case TVirtualScreenField::Left: return edtPrimaryMonitorLeft;
        case TVirtualScreenField::Top: return edtPrimaryMonitorTop;
    }
    return nullptr;
}

void TfrmVirtualScreen::EditEnter(TVirtualScreenField field) {
    activeEdit_ = EditOf(field);
    restoreOnLeave_ = false;
    // Remembers the numbers to go back to if this edit is left with Esc or with text that is no
    // number.
    atEntry_ = current_.Numbers();
    UpdateMonitorGrid();
}

void TfrmVirtualScreen::EditExit(TVirtualScreenField field) {
    const std::optional<int> value = VirtualScreenFieldValue(field, EditOf(field)->text());
    TVirtualScreenNumbers numbers = current_.Numbers();
    // Only this field is replaced. An empty text or a lone "-" is no number and gives the entry
    // value back; 200 typed as the height becomes 480.
    FieldOf(numbers, field) = value && !restoreOnLeave_ ? *value : FieldOf(atEntry_, field);
    current_.SetNumbers(numbers);
    atEntry_ = numbers;
    restoreOnLeave_ = false;
    // Cleared before the redraw, so that the Esc and Enter buttons go grey.
    activeEdit_ = nullptr;
    ShowNumbers();
    UpdateMonitorGrid();
}

void TfrmVirtualScreen::sbtOkClick() {
    // The buttons take no focus, so a number still being typed is committed here first, which also
    // refreshes the layout code about to be saved.
    if (activeEdit_) pnlMonitors->setFocus();
    const TVirtualScreenChange change = SaveVirtualScreenSettings();
    // Accepted tells the caller that the windowed viewer is affected. Rejected does not mean that
    // nothing was saved: it also covers changes for the other uses. Calling done directly avoids
    // the question that reject asks.
    done(change == TVirtualScreenChange::ForWindowedViewer ? QDialog::Accepted : QDialog::Rejected);
}

void TfrmVirtualScreen::sbtCancelClick() { reject(); }

bool TfrmVirtualScreen::ConfirmLosingChanges() {
    // The boxes are read first so that the comparison sees their present state.
    TakeChecks();
    if (current_ == saved_) return true;
    if (ShowMessageDialog(exitQuestion_.toStdString(), kMessageWarning, kMessageButtonOk | kMessageButtonCancel) !=
        kMessageResultOk)
        return false;
    // The form can be shown again, so the discarded values are replaced in current_ and in the
    // controls.
    current_ = saved_;
    ShowCurrentValues();
    return true;
}

// Esc, Cancel and the window's close button all come here (the dialog's close
// event goes through reject), so the question is asked once.
void TfrmVirtualScreen::reject() {
    if (activeEdit_) {
        // The unfinished edit is undone first, so a half-typed number alone does not raise the
        // question; numbers committed earlier still do.
        restoreOnLeave_ = true;
        pnlMonitors->setFocus();
    }
    if (ConfirmLosingChanges()) QDialog::reject();
}

void TfrmVirtualScreen::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // Starting on a check box means that no edit is active when the dialog opens.
    chbEnableVirtualScreen->setFocus();
}

void TfrmVirtualScreen::CentreOnPrimaryMonitor() {
    const QRect primary = PrimaryScreenGeometry();
    // The frame's size includes the title bar, so the window is centred as it appears. With a
    // primary 1920 wide at 0 and a frame of 430, x is 745.
    const QSize outer = frameGeometry().size();
    move(primary.left() + (primary.width() - outer.width()) / 2, primary.top() + (primary.height() - outer.height()) / 2);
}

void TfrmVirtualScreen::keyPressEvent(QKeyEvent* event) {
    if (RunDialogKey(*event, [this] { sbtOkClick(); }, [this] { sbtCancelClick(); })) return;
    if (event->key() != Qt::Key_Backspace) {
        QDialog::keyPressEvent(event);
        return;
    }
    // The window is fetched back only while the virtual screen is enabled and popups are not
    // already kept on the primary monitor. Otherwise the key is accepted without effect.
    if (current_.VirtualDisplayEnabled && !current_.OpenPopupsInFirstScreen) CentreOnPrimaryMonitor();
    event->accept();
}

bool TfrmVirtualScreen::eventFilter(QObject* watched, QEvent* event) {
    if (watched == pnlMonitors && event->type() == QEvent::MouseButtonPress) {
        const QPoint at = static_cast<QMouseEvent*>(event)->position().toPoint();
        // Stays 0 for a click in the gaps; ScreenCellClick then does no more than take the focus.
        int cell = 0;
        for (int n = 0; n < 16; ++n)
            if (shpScreen[std::size_t(n)]->geometry().contains(at)) cell = n + 1;
        ScreenCellClick(cell);
        return true;
    }
    for (const TVirtualScreenField field : kFields) {
        if (watched != EditOf(field)) continue;
        if (event->type() == QEvent::FocusIn) EditEnter(field);
        // Losing the focus to another window commits the number as well, and coming back starts a
        // new entry with that number as the one to restore.
        if (event->type() == QEvent::FocusOut) EditExit(field);
        // Focus events go on to the base class and so still reach the edit itself.
        if (event->type() != QEvent::KeyPress) break;
        auto* key = static_cast<QKeyEvent*>(event);
        // These keys end the edit and go no further. If they reached the dialog, the first Enter
        // could already save and close it; now a second one does that.
        if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter || key->key() == Qt::Key_Escape) {
            // Assigned before the focus moves, since EditExit runs during the move: Esc restores
            // the entry value, Enter commits.
            restoreOnLeave_ = key->key() == Qt::Key_Escape;
            pnlMonitors->setFocus();
            return true;
        }
        // Digits, "-" and Backspace pass; other characters are swallowed.
        if (RefusesCharacter(*key, u"-")) return true;
        break;
    }
    return QDialog::eventFilter(watched, event);
}

}  // namespace lmv
