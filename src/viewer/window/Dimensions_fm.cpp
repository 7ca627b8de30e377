/*
 * Edits the picture's width and height and the four flags that take a size from the screen or from
 * the image. The values live in three states: the current fields, the Saved copies that a change
 * is measured against, and stored_, which mirrors the registry. The setters write a field and its
 * control together, then refresh what depends on it. OK pulls the texts into the fields, compares
 * them with the Saved copies, asks in slide mode, then writes the registry and renews the copies.
 * Cancelling leaves the edited fields as they are, so the caller has to reload them.
 */
#include "viewer/window/Dimensions_fm.h"

#include <QCheckBox>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QToolButton>

#include "platform/Registry.h"
#include "platform/SpecialFolders.h"
#include "shared/DialogKeys.h"
#include "shared/MessageDialog_fm.h"
#include "shared/VirtualScreen_fm.h"
#include "viewer/display/DirectionGlyphs.h"

namespace lmv {
namespace {

// Client width without the format columns; the divider stands at this x, so the buttons beyond it
// fall outside the narrow window.
constexpr int kNarrowWidth = 240;
// Two format columns wide enough for captions such as "SVCD NTSC".
constexpr int kWideWidth = 412;
constexpr int kClientHeight = 204;

// Both language tables are filled by position, so a field added or moved here needs the same
// change in each of them.
struct TDimensionsTexts {
    const char* width;
    const char* height;
    const char* autoWidth;
    const char* autoHeight;
    const char* originalWidth;
    const char* originalHeight;
    const char* movieFormats;
    const char* ok;
    const char* cancel;
    const char* exitQuestion;
    const char* slideQuestion;
};

const TDimensionsTexts kEnglish{"Image width",
                                "Image height",
                                "Get width from screen",
                                "Get height from screen",
                                "Get width from image",
                                "Get height from image",
                                "Movie formats",
                                "OK",
                                "Cancel",
                                "Are you sure you want to exit\rand lose the new parameters?",
                                "If the aspect ratio is changed,\rthe slide show will not work properly.\r"
                                "Are you sure you want to proceed?"};

const TDimensionsTexts kFrench{"Largeur de l'image",
                               "Hauteur de l'image",
                               "Largeur selon l'écran",
                               "Hauteur selon l'écran",
                               "Largeur selon l'image",
                               "Hauteur selon l'image",
                               "Formats vidéo",
                               "OK",
                               "Annuler",
                               "Etes-vous sûr que vous voulez quitter\ret perdre les nouveaux paramètres?",
                               "Si les proportions de l'image sont modifiées,\rle diaporama ne fonctionnera plus "
                               "correctement.\rEtes-vous sûr que vous voulez continuer?"};

// The picture of the display look: a small landscape in a frame.
QPixmap SamplePicture() {
    return DrawnPicture(QSize(40, 40), [](QPainter& p) {
        p.setPen(QPen(QColor(32, 32, 32), 1.5));
        p.setBrush(QColor(150, 200, 250));
        p.drawRect(QRectF(2, 10, 36, 20));
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(70, 130, 60));
        p.drawPolygon(QPolygonF({QPointF(3, 29), QPointF(14, 17), QPointF(22, 24), QPointF(29, 15), QPointF(37, 29)}));
    });
}

// While no virtual-screen window exists, the primary screen's size stands in, so the limits work
// in either case.
int VirtualWidth() { return frmVirtualScreen() ? frmVirtualScreen()->GetVirtualWidth() : PrimaryScreenSize().width(); }
int VirtualHeight() {
    return frmVirtualScreen() ? frmVirtualScreen()->GetVirtualHeight() : PrimaryScreenSize().height();
}

}  // namespace

// The order matters: the texts and values are written into controls that BuildControls makes,
// SaveCopies needs the loaded values, and SetDimensionsMode reads the visible flags of the formats
// loaded just before it.
TfrmDimensions::TfrmDimensions(QWidget* owner, const std::string& programName)
    : QDialog(owner), key_(ProductKey(programName)) {
    setObjectName("frmDimensions");
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    BuildControls();
    ApplyLanguage(0);
    LoadDimensions();
    SaveCopies();
    Formats = ReadMovieFormats(ProductFolder() / "MovieFormats.ini");
    for (std::size_t n = 0; n < sbtFormat.size(); ++n) sbtFormat[n]->setText(Formats[n].Caption());
    SetDimensionsMode(0);
}

void TfrmDimensions::BuildControls() {
    pnlDimensions = new QWidget(this);
    pnlDimensions->setObjectName("pnlDimensions");
    pnlDimensions->setGeometry(0, 0, kNarrowWidth, kClientHeight);
    pnlDimensions->setFocusPolicy(Qt::StrongFocus);
    const auto label = [this](const char* name, QRect at) {
        auto* l = new QLabel(pnlDimensions);
        l->setObjectName(QString::fromLatin1(name));
        l->setGeometry(at);
        return l;
    };
    // The event filter on the edits lets the dialog refuse characters and take over the text when
    // focus leaves.
    const auto edit = [this](const char* name, QRect at) {
        auto* e = new QLineEdit(pnlDimensions);
        e->setObjectName(QString::fromLatin1(name));
        e->setGeometry(at);
        e->setMaxLength(5);
        e->setAlignment(Qt::AlignRight);
        e->installEventFilter(this);
        return e;
    };
    // Connected to clicked, which setChecked does not emit, so a setter that updates its box does
    // not call the handler again.
    const auto check = [this](const char* name, QRect at, void (TfrmDimensions::*handler)()) {
        auto* box = new QCheckBox(pnlDimensions);
        box->setObjectName(QString::fromLatin1(name));
        box->setGeometry(at);
        connect(box, &QCheckBox::clicked, this, handler);
        return box;
    };
    lblImageWidth = label("lblImageWidth", {12, 12, 118, 22});
    edtImageWidth = edit("edtImageWidth", {132, 12, 54, 22});
    chbAutoWidth = check("chbAutoWidth", {24, 38, 210, 20}, &TfrmDimensions::chbAutoWidthClick);
    chbOriginalWidth = check("chbOriginalWidth", {24, 58, 210, 20}, &TfrmDimensions::chbOriginalWidthClick);
    lblImageHeight = label("lblImageHeight", {12, 88, 118, 22});
    edtImageHeight = edit("edtImageHeight", {132, 88, 54, 22});
    chbAutoHeight = check("chbAutoHeight", {24, 114, 210, 20}, &TfrmDimensions::chbAutoHeightClick);
    chbOriginalHeight = check("chbOriginalHeight", {24, 134, 210, 20}, &TfrmDimensions::chbOriginalHeightClick);
    imgMode = label("imgMode", {190, 6, 40, 40});

    bvlDimensions = new QFrame(this);
    bvlDimensions->setObjectName("bvlDimensions");
    bvlDimensions->setFrameShape(QFrame::VLine);
    bvlDimensions->setFrameShadow(QFrame::Sunken);
    bvlDimensions->setGeometry(kNarrowWidth, 6, 2, kClientHeight - 12);
    lblMovieFormats = new QLabel(this);
    lblMovieFormats->setObjectName("lblMovieFormats");
    lblMovieFormats->setGeometry(250, 8, 152, 18);
    lblMovieFormats->setAlignment(Qt::AlignCenter);
    // Two columns and three rows, with tags counted from 1. For n = 3 the button stands at x = 250
    // + 1 * 78 = 328 and y = 30 + 1 * 44 = 74, and its click passes 4.
    for (int n = 0; n < 6; ++n) {
        auto* button = new QToolButton(this);
        button->setObjectName(QStringLiteral("sbtFormat%1").arg(n + 1));
        button->setProperty("Tag", n + 1);
        button->setGeometry(250 + n % 2 * 78, 30 + n / 2 * 44, 74, 40);
        button->setFocusPolicy(Qt::NoFocus);
        connect(button, &QToolButton::clicked, this, [this, n] { sbtVideoFormatClick(n + 1); });
        sbtFormat[std::size_t(n)] = button;
    }

    // With NoFocus a click leaves the focus in the edit being typed in, which is why the OK and
    // close paths move it to the panel themselves. With autoDefault off, Enter is left to
    // keyPressEvent.
    const auto button = [this](const char* name, QRect at, void (TfrmDimensions::*handler)()) {
        auto* b = new QPushButton(pnlDimensions);
        b->setObjectName(QString::fromLatin1(name));
        b->setGeometry(at);
        b->setAutoDefault(false);
        b->setFocusPolicy(Qt::NoFocus);
        connect(b, &QPushButton::clicked, this, handler);
        return b;
    };
    sbtOk = button("sbtOk", {36, 166, 80, 27}, &TfrmDimensions::sbtOkClick);
    sbtCancel = button("sbtCancel", {124, 166, 80, 27}, &TfrmDimensions::sbtCancelClick);
}

void TfrmDimensions::ApplyLanguage(int language) {
    const TDimensionsTexts& t = language == 1 ? kFrench : kEnglish;
    lblImageWidth->setText(QString::fromUtf8(t.width));
    lblImageHeight->setText(QString::fromUtf8(t.height));
    chbAutoWidth->setText(QString::fromUtf8(t.autoWidth));
    chbAutoHeight->setText(QString::fromUtf8(t.autoHeight));
    chbOriginalWidth->setText(QString::fromUtf8(t.originalWidth));
    chbOriginalHeight->setText(QString::fromUtf8(t.originalHeight));
    lblMovieFormats->setText(QString::fromUtf8(t.movieFormats));
    sbtOk->setText(QString::fromUtf8(t.ok));
    sbtCancel->setText(QString::fromUtf8(t.cancel));
    exitQuestion_ = QString::fromUtf8(t.exitQuestion);
    slideQuestion_ = QString::fromUtf8(t.slideQuestion);
}

// ---- values

TfrmDimensions::Values TfrmDimensions::Current() const {
    return {ImageWidth, ImageHeight, AutoWidth, AutoHeight, OriginalWidth, OriginalHeight};
}

// Writes the field and the text without any limit; callers bring a width that is already checked.
void TfrmDimensions::SetImageWidth(int width) {
    ImageWidth = width;
    edtImageWidth->setText(QString::number(width));
}

void TfrmDimensions::SetImageHeight(int height) {
    ImageHeight = height;
    edtImageHeight->setText(QString::number(height));
}

// Besides its own box, this flag decides the "Fit to desktop" button and which controls accept
// input, so both are refreshed.
void TfrmDimensions::SetAutoWidth(bool on) {
    AutoWidth = on;
    chbAutoWidth->setChecked(on);
    ShowFitToDesktopState();
    EnableEdits();
}

void TfrmDimensions::SetAutoHeight(bool on) {
    AutoHeight = on;
    chbAutoHeight->setChecked(on);
    ShowFitToDesktopState();
    EnableEdits();
}

void TfrmDimensions::SetOriginalWidth(bool on) {
    OriginalWidth = on;
    chbOriginalWidth->setChecked(on);
    EnableEdits();
}

void TfrmDimensions::SetOriginalHeight(bool on) {
    OriginalHeight = on;
    chbOriginalHeight->setChecked(on);
    EnableEdits();
}

// The last valid size moves with the saved one, so a text edited after the copies were taken falls
// back on that same size.
void TfrmDimensions::SetSavedImageWidth(int width) { SavedImageWidth = LastValidWidth = width; }
void TfrmDimensions::SetSavedImageHeight(int height) { SavedImageHeight = LastValidHeight = height; }

// Passes through intermediate states: going from both auto flags off to both on, ShowFitToDesktop
// hears false after the width and true after the height. The last setter calls EnableEdits with
// all four flags final, so the enabled states end up right.
void TfrmDimensions::SetValues(const Values& v) {
    SetImageWidth(v.width);
    SetImageHeight(v.height);
    SetAutoWidth(v.autoWidth);
    SetAutoHeight(v.autoHeight);
    SetOriginalWidth(v.originalWidth);
    SetOriginalHeight(v.originalHeight);
}

// Looks idle but is not: fields may have been assigned directly, and sending them through their
// setters brings the controls into step. Current returns a copy, so the setters do not disturb
// what they are given.
void TfrmDimensions::ShowValues() { SetValues(Current()); }

void TfrmDimensions::SaveCopies() {
    SetSavedImageWidth(ImageWidth);
    SetSavedImageHeight(ImageHeight);
    SavedAutoWidth = AutoWidth;
    SavedAutoHeight = AutoHeight;
    SavedOriginalWidth = OriginalWidth;
    SavedOriginalHeight = OriginalHeight;
}

void TfrmDimensions::RestoreCopies() {
    SetValues({SavedImageWidth, SavedImageHeight, SavedAutoWidth, SavedAutoHeight, SavedOriginalWidth,
               SavedOriginalHeight});
}

bool TfrmDimensions::DiffersFromCopies() const {
    return Current() != Values{SavedImageWidth, SavedImageHeight,   SavedAutoWidth,
                               SavedAutoHeight, SavedOriginalWidth, SavedOriginalHeight};
}

// The screen takes precedence over the image. With AutoWidth on, both the edit and the image box
// are disabled; with OriginalWidth alone, the edit is disabled and the box stays usable so that it
// can be cleared.
void TfrmDimensions::EnableEdits() {
    edtImageWidth->setEnabled(!OriginalWidth && !AutoWidth);
    edtImageHeight->setEnabled(!OriginalHeight && !AutoHeight);
    chbOriginalWidth->setEnabled(!AutoWidth);
    chbOriginalHeight->setEnabled(!AutoHeight);
}

void TfrmDimensions::ShowFitToDesktopState() {
    if (ShowFitToDesktop) ShowFitToDesktop(AutoWidth && AutoHeight);
}

// A value missing from the registry keeps its default. On a screen 1920 wide, a stored width of
// 5000 becomes 1920 and one of 10 becomes 25; the inner max keeps the upper limit from falling
// below the lower one, which std::clamp requires. The Saved copies are not touched. stored_ takes
// the limited values, so limiting alone causes no write later.
void TfrmDimensions::LoadDimensions() {
    Values read{600, 300, false, false, false, false};
    const Registry registry;
    // Stored sizes keep the limits the dialog gives them.
    if (auto v = registry.ReadInteger(key_, "ImageWidth")) read.width = std::clamp(*v, 25, std::max(VirtualWidth(), 25));
    if (auto v = registry.ReadInteger(key_, "ImageHeight"))
        read.height = std::clamp(*v, 25, std::max(VirtualHeight(), 25));
    if (auto v = registry.ReadBool(key_, "AutoWidth")) read.autoWidth = *v;
    if (auto v = registry.ReadBool(key_, "AutoHeight")) read.autoHeight = *v;
    if (auto v = registry.ReadBool(key_, "OriginalWidth")) read.originalWidth = *v;
    if (auto v = registry.ReadBool(key_, "OriginalHeight")) read.originalHeight = *v;
    SetValues(read);
    stored_ = read;
}

// The six values go out in one transaction. stored_ follows only after a successful commit, so
// after a failed one the next call still sees a difference and tries again.
void TfrmDimensions::SaveDimensions() {
    const Values now = Current();
    if (now == stored_) return;
    Registry registry;
    Registry::Transaction transaction(registry);
    registry.WriteInteger(key_, "ImageWidth", ImageWidth);
    registry.WriteInteger(key_, "ImageHeight", ImageHeight);
    registry.WriteBool(key_, "AutoWidth", AutoWidth);
    registry.WriteBool(key_, "AutoHeight", AutoHeight);
    registry.WriteBool(key_, "OriginalWidth", OriginalWidth);
    registry.WriteBool(key_, "OriginalHeight", OriginalHeight);
    if (transaction.Commit()) stored_ = now;
}

// Formats show in mode 2 alone, and only those marked visible. If none is, the divider and heading
// go too and the window stays narrow.
void TfrmDimensions::SetDimensionsMode(int mode) {
    DimensionsMode = mode;
    imgMode->setPixmap(mode == 0 ? SamplePicture() : CaptureTitlePicture(mode == 2));
    bool anyFormat = false;
    for (std::size_t n = 0; n < sbtFormat.size(); ++n) {
        sbtFormat[n]->setVisible(mode == 2 && Formats[n].visible);
        anyFormat = anyFormat || (mode == 2 && Formats[n].visible);
    }
    bvlDimensions->setVisible(anyFormat);
    lblMovieFormats->setVisible(anyFormat);
    setFixedSize(anyFormat ? kWideWidth : kNarrowWidth, kClientHeight);
}

// ---- handlers

void TfrmDimensions::chbAutoWidthClick() { SetAutoWidth(chbAutoWidth->isChecked()); }
void TfrmDimensions::chbAutoHeightClick() { SetAutoHeight(chbAutoHeight->isChecked()); }
void TfrmDimensions::chbOriginalWidthClick() { SetOriginalWidth(chbOriginalWidth->isChecked()); }
void TfrmDimensions::chbOriginalHeightClick() { SetOriginalHeight(chbOriginalHeight->isChecked()); }

// Runs when the edit loses focus. The result becomes the next fallback and is written back, so the
// edit shows the number actually in use.
void TfrmDimensions::edtImageWidthExit() {
    LastValidWidth = DimensionFromText(edtImageWidth->text(), LastValidWidth, VirtualWidth());
    SetImageWidth(LastValidWidth);
}

void TfrmDimensions::edtImageHeightExit() {
    LastValidHeight = DimensionFromText(edtImageHeight->text(), LastValidHeight, VirtualHeight());
    SetImageHeight(LastValidHeight);
}

void TfrmDimensions::sbtOkClick() {
    // Taking the focus ends a pending edit through the event filter before the texts are read.
    pnlDimensions->setFocus();
    SetImageWidth(DimensionFromText(edtImageWidth->text(), SavedImageWidth, VirtualWidth()));
    SetImageHeight(DimensionFromText(edtImageHeight->text(), SavedImageHeight, VirtualHeight()));
    // Nothing changed counts as a rejection, so the caller does not refit the window. done is
    // called directly because reject would go through CloseQuery.
    if (!DiffersFromCopies()) {
        done(QDialog::Rejected);
        return;
    }
    if (SlideModeConfirm &&
        ShowMessageDialog(slideQuestion_.toStdString(), kMessageWarning, kMessageButtonOk | kMessageButtonCancel) !=
            kMessageResultOk) {
        // A refusal puts the six values back and leaves the dialog open.
        RestoreCopies();
        return;
    }
    SaveDimensions();
    SaveCopies();
    done(QDialog::Accepted);
}

void TfrmDimensions::sbtCancelClick() { reject(); }

// A format is a fixed size, so the four flags are cleared first; the sizes then pass through the
// OK path with its limits, comparison and question. A tag outside 1 to the number of formats is
// ignored.
void TfrmDimensions::sbtVideoFormatClick(int tag) {
    if (tag < 1 || tag > int(Formats.size())) return;
    SetAutoWidth(false);
    SetAutoHeight(false);
    SetOriginalWidth(false);
    SetOriginalHeight(false);
    SetImageWidth(Formats[std::size_t(tag - 1)].width);
    SetImageHeight(Formats[std::size_t(tag - 1)].height);
    sbtOkClick();
}

// The focus moves first so that a number still being typed counts as a change. True means the
// dialog may close, either because nothing differs or because the loss was accepted.
bool TfrmDimensions::CloseQuery() {
    pnlDimensions->setFocus();
    if (!DiffersFromCopies()) return true;
    return ShowMessageDialog(exitQuestion_.toStdString(), kMessageWarning, kMessageButtonOk | kMessageButtonCancel) ==
           kMessageResultOk;
}

// Esc, Cancel and the window's close button all come here (the dialog's close
// event goes through reject), so the question is asked once.
void TfrmDimensions::reject() {
    if (CloseQuery()) QDialog::reject();
}

void TfrmDimensions::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    pnlDimensions->setFocus();
}

void TfrmDimensions::keyPressEvent(QKeyEvent* event) {
    if (!RunDialogKey(*event, [this] { sbtOkClick(); }, [this] { sbtCancelClick(); })) QDialog::keyPressEvent(event);
}

// FocusOut is handled and then passed on, since the edit needs the event too; a refused key is
// swallowed by returning true.
bool TfrmDimensions::eventFilter(QObject* watched, QEvent* event) {
    if (watched == edtImageWidth || watched == edtImageHeight) {
        if (event->type() == QEvent::FocusOut) (watched == edtImageWidth ? edtImageWidthExit() : edtImageHeightExit());
        // Digits and backspace only.
        if (event->type() == QEvent::KeyPress && RefusesCharacter(*static_cast<QKeyEvent*>(event))) return true;
    }
    return QDialog::eventFilter(watched, event);
}

}  // namespace lmv
