// The two map dialogs: the picture coordinates read from EXIF and the map
// values that hold for every picture.
#include <QCheckBox>
#include <QFrame>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QSpinBox>
#include <QToolButton>

#include "shared/DialogKeys.h"
#include "shared/MessageDialog_fm.h"
#include "viewer/texts/DialogControls.h"
#include "viewer/texts/OptionDialogs_fm.h"

namespace lmv {
namespace {

constexpr int kMapTypes = 4;

QCheckBox* MakeCheckBox(QWidget* parent, const char* name, QRect geometry) {
    auto* box = new QCheckBox(parent);
    box->setObjectName(QString::fromLatin1(name));
    box->setGeometry(geometry);
    return box;
}

QSpinBox* MakeZoomEdit(QWidget* parent, QRect geometry) {
    auto* edit = new QSpinBox(parent);
    edit->setObjectName("seZoomLevel");
    edit->setGeometry(geometry);
    edit->setRange(1, 18);
    return edit;
}

}  // namespace

// Base of the two map dialogs. Each keeps a set of Given values beside its controls: ValuesChanged
// compares the two, OK copies the controls into the Given values, and leaving by reject puts the
// Given values back. The buttons are made at the top edge, centred as a pair: with a width of 300
// they start at 110 and 154. The derived constructors move them down to their place.
TKeptValuesDialog::TKeptValuesDialog(QWidget* owner, const char* objectName, int clientWidth, int clientHeight)
    : TViewerDialog(owner, objectName, clientWidth, clientHeight),
      sbtOk(MakeSpeedButton(this, "sbtOk", QStringLiteral("\u2713"), QRect(clientWidth / 2 - 40, 0, 36, 26))),
      sbtCancel(MakeSpeedButton(this, "sbtCancel", QStringLiteral("\u2717"), QRect(clientWidth / 2 + 4, 0, 36, 26))) {
    connect(sbtOk, &QToolButton::clicked, this, [this] { sbtOkClick(); });
    // reject is virtual, so this reaches the override below with its question, although QDialog is
    // named.
    connect(sbtCancel, &QToolButton::clicked, this, &QDialog::reject);
}

void TKeptValuesDialog::keyPressEvent(QKeyEvent* event) {
    // The keys run the same two ways out as the buttons, so the question in reject holds for them
    // too. A key that is not used here goes on to the base class.
    if (!RunDialogKey(*event, [this] { sbtOkClick(); }, [this] { reject(); })) TViewerDialog::keyPressEvent(event);
}

// Unchanged values close the dialog without a question. With changes, any answer but OK returns
// early, which leaves the dialog open with the edits in place.
void TKeptValuesDialog::reject() {
    if (ValuesChanged()) {
        if (ShowMessageDialog(ExitQuestion.toStdString(), kMessageWarning, kMessageButtonOk | kMessageButtonCancel) !=
            kMessageResultOk)
            return;
        // The controls outlive the closing, so without this a dialog shown again would still hold
        // the discarded edits.
        RestoreGivenValues();
    }
    TViewerDialog::reject();
}

// ---- EXIF coordinates

TfrmExifParameters::TfrmExifParameters(QWidget* owner)
    : TKeptValuesDialog(owner, "frmExifParameters", 300, 356),
      chbExifCoordinatesEnabled(MakeCheckBox(this, "chbExifCoordinatesEnabled", QRect(12, 6, 276, 20))),
      chbNoInfoIfCoordinatesZero(MakeCheckBox(this, "chbNoInfoIfCoordinatesZero", QRect(30, 28, 258, 20))),
      rgMapType(MakeRadioGroup(this, "rgMapType", kMapTypes, QRect(12, 124, 276, 176))),
      lblZoomLevel(MakeLabel(this, "lblZoomLevel", QString(), QRect(30, 50, 160, 22))),
      seZoomLevel(MakeZoomEdit(this, QRect(192, 50, 48, 22))),
      chbShowMarker(MakeCheckBox(this, "chbShowMarker", QRect(30, 76, 160, 22))),
      bvlSeparator(new QFrame(this)) {
    bvlSeparator->setObjectName("bvlSeparator");
    bvlSeparator->setFrameShape(QFrame::HLine);
    bvlSeparator->setFrameShadow(QFrame::Sunken);
    bvlSeparator->setGeometry(6, 114, 288, 4);
    // A click and a call from code meet in the same setter, so the dependent controls follow the
    // box either way.
    connect(chbExifCoordinatesEnabled, &QCheckBox::toggled, this, &TfrmExifParameters::SetExifCoordinatesEnabled);
    // Starts with the full layout, which also brings the buttons down from the top edge where the
    // base class made them.
    ShowMapTypeChoice(1);
}

void TfrmExifParameters::SetExifCoordinatesEnabled(bool on) {
    // setChecked signals only a real change, so the setter is entered once more at most and the
    // recursion ends there. When the box already has the wanted state no signal comes, and the
    // loop below still has to set the controls: a first call with false disables them all.
    chbExifCoordinatesEnabled->setChecked(on);
    for (QWidget* w : {static_cast<QWidget*>(chbNoInfoIfCoordinatesZero), static_cast<QWidget*>(rgMapType),
                       static_cast<QWidget*>(lblZoomLevel), static_cast<QWidget*>(seZoomLevel),
                       static_cast<QWidget*>(chbShowMarker)})
        w->setEnabled(on);
}

void TfrmExifParameters::SetNoInfoIfCoordinatesZero(bool on) { chbNoInfoIfCoordinatesZero->setChecked(on); }
// A type outside 0 to 3 leaves the choice as it was.
void TfrmExifParameters::SetExifMapType(int type) { SetRadioIndex(*rgMapType, type); }
void TfrmExifParameters::SetExifZoomLevel(int level) { seZoomLevel->setValue(level); }
void TfrmExifParameters::SetExifMarker(bool on) { chbShowMarker->setChecked(on); }

// Modes 1 and 2 show the map types in a window 356 high; every other mode hides them and shortens
// it to 121. The hidden group keeps its checked button, so ExifMapType still returns it and it
// still counts in ValuesChanged.
void TfrmExifParameters::ShowMapTypeChoice(int internetMode) {
    const bool map = internetMode == 1 || internetMode == 2;
    setFixedSize(width(), map ? 356 : 121);
    bvlSeparator->setVisible(map);
    rgMapType->setVisible(map);
    // The buttons stand right of the marker box.
    sbtOk->move(212, map ? 311 : 76);
    sbtCancel->move(252, map ? 311 : 76);
}

bool TfrmExifParameters::UseExifCoordinates() const { return chbExifCoordinatesEnabled->isChecked(); }
bool TfrmExifParameters::NoExifInfoIfCoordinatesZero() const { return chbNoInfoIfCoordinatesZero->isChecked(); }
int TfrmExifParameters::ExifMapType() const { return RadioIndex(*rgMapType); }
int TfrmExifParameters::ExifZoomLevel() const { return seZoomLevel->value(); }
bool TfrmExifParameters::ExifMarker() const { return chbShowMarker->isChecked(); }

// The Given values should be ones the controls can show. A given zoom level of 0 would be
// displayed as 1 and so count as a change before the user has touched anything.
bool TfrmExifParameters::ValuesChanged() const {
    return UseExifCoordinates() != GivenUseExifCoordinates ||
           NoExifInfoIfCoordinatesZero() != GivenNoExifInfoIfCoordinatesZero || ExifMapType() != GivenExifMapType ||
           ExifZoomLevel() != GivenExifZoomLevel || ExifMarker() != GivenExifMarker;
}

void TfrmExifParameters::RestoreGivenValues() {
    SetExifCoordinatesEnabled(GivenUseExifCoordinates);
    SetNoInfoIfCoordinatesZero(GivenNoExifInfoIfCoordinatesZero);
    SetExifMapType(GivenExifMapType);
    SetExifZoomLevel(GivenExifZoomLevel);
    SetExifMarker(GivenExifMarker);
}

void TfrmExifParameters::sbtOkClick() {
    // Must be worked out before the Given values are overwritten, since afterwards both sides are
    // equal. With 12 given and 14 in the zoom edit, Changed becomes true and 14 is the new given
    // level.
    Changed = ValuesChanged();
    GivenUseExifCoordinates = UseExifCoordinates();
    GivenNoExifInfoIfCoordinatesZero = NoExifInfoIfCoordinatesZero();
    GivenExifMapType = ExifMapType();
    GivenExifZoomLevel = ExifZoomLevel();
    GivenExifMarker = ExifMarker();
    accept();
}

// ---- global map values

TfrmGlobalMapParameters::TfrmGlobalMapParameters(QWidget* owner)
    : TKeptValuesDialog(owner, "frmGlobalMapParameters", 300, 296),
      chbGlobalMapType(MakeCheckBox(this, "chbGlobalMapType", QRect(12, 6, 276, 20))),
      rgMapType(MakeRadioGroup(this, "rgMapType", kMapTypes, QRect(30, 28, 258, 140))),
      chbGlobalZoomLevel(MakeCheckBox(this, "chbGlobalZoomLevel", QRect(12, 176, 276, 20))),
      lblZoomLevel(MakeLabel(this, "lblZoomLevel", QString(), QRect(30, 198, 120, 22))),
      seZoomLevel(MakeZoomEdit(this, QRect(152, 198, 48, 22))),
      chbGlobalShowMarker(MakeCheckBox(this, "chbGlobalShowMarker", QRect(12, 228, 276, 20))),
      chbShowMarker(MakeCheckBox(this, "chbShowMarker", QRect(30, 248, 258, 20))) {
    // The buttons keep the horizontal places from the base class. They are 26 high, so from 270
    // they end at 296, inside the height of 300 set below.
    sbtOk->move(sbtOk->x(), 270);
    sbtCancel->move(sbtCancel->x(), 270);
    setFixedSize(300, 300);
    for (QCheckBox* box : {chbGlobalMapType, chbGlobalZoomLevel, chbGlobalShowMarker})
        connect(box, &QCheckBox::toggled, this, &TfrmGlobalMapParameters::EnableValueControls);
    // The boxes start unchecked and have signalled nothing yet, so the value controls are disabled
    // here by hand for the first time.
    EnableValueControls();
}

// Each box governs only the value beneath it. A disabled control keeps its value, which can still
// be read, set and compared.
void TfrmGlobalMapParameters::EnableValueControls() {
    rgMapType->setEnabled(chbGlobalMapType->isChecked());
    lblZoomLevel->setEnabled(chbGlobalZoomLevel->isChecked());
    seZoomLevel->setEnabled(chbGlobalZoomLevel->isChecked());
    chbShowMarker->setEnabled(chbGlobalShowMarker->isChecked());
}

// The three switch setters need not enable anything themselves: a changed box signals
// EnableValueControls, and an unchanged one already matches its controls.
void TfrmGlobalMapParameters::SetGlobalMapTypeEnabled(bool on) { chbGlobalMapType->setChecked(on); }
void TfrmGlobalMapParameters::SetGlobalZoomLevelEnabled(bool on) { chbGlobalZoomLevel->setChecked(on); }
void TfrmGlobalMapParameters::SetGlobalShowMarkerEnabled(bool on) { chbGlobalShowMarker->setChecked(on); }
void TfrmGlobalMapParameters::SetGlobalMapTypeValue(int type) { SetRadioIndex(*rgMapType, type); }
void TfrmGlobalMapParameters::SetGlobalZoomLevelValue(int level) { seZoomLevel->setValue(level); }
void TfrmGlobalMapParameters::SetGlobalShowMarkerValue(bool on) { chbShowMarker->setChecked(on); }
bool TfrmGlobalMapParameters::GlobalMapTypeEnabled() const { return chbGlobalMapType->isChecked(); }
bool TfrmGlobalMapParameters::GlobalZoomLevelEnabled() const { return chbGlobalZoomLevel->isChecked(); }
bool TfrmGlobalMapParameters::GlobalShowMarkerEnabled() const { return chbGlobalShowMarker->isChecked(); }
// Gives -1 while no map type has been chosen.
int TfrmGlobalMapParameters::GlobalMapTypeValue() const { return RadioIndex(*rgMapType); }
int TfrmGlobalMapParameters::GlobalZoomLevelValue() const { return seZoomLevel->value(); }
bool TfrmGlobalMapParameters::GlobalShowMarkerValue() const { return chbShowMarker->isChecked(); }

// Values count even while their switch is off: a zoom level moved from 10 to 12 under an unchecked
// box is still a change, and reject will ask about it.
bool TfrmGlobalMapParameters::ValuesChanged() const {
    return GlobalMapTypeEnabled() != GivenGlobalMapTypeEnabled ||
           GlobalZoomLevelEnabled() != GivenGlobalZoomLevelEnabled ||
           GlobalShowMarkerEnabled() != GivenGlobalShowMarkerEnabled ||
           GlobalMapTypeValue() != GivenGlobalMapTypeValue || GlobalZoomLevelValue() != GivenGlobalZoomLevelValue ||
           GlobalShowMarkerValue() != GivenGlobalShowMarkerValue;
}

void TfrmGlobalMapParameters::RestoreGivenValues() {
    // Restoring the switches also enables or disables their value controls through the toggled
    // signal. The values below are taken by disabled controls as well.
    SetGlobalMapTypeEnabled(GivenGlobalMapTypeEnabled);
    SetGlobalZoomLevelEnabled(GivenGlobalZoomLevelEnabled);
    SetGlobalShowMarkerEnabled(GivenGlobalShowMarkerEnabled);
    SetGlobalMapTypeValue(GivenGlobalMapTypeValue);
    SetGlobalZoomLevelValue(GivenGlobalZoomLevelValue);
    SetGlobalShowMarkerValue(GivenGlobalShowMarkerValue);
}

void TfrmGlobalMapParameters::sbtOkClick() {
    // Compared first, because the lines below make the Given values equal to the controls. Values
    // under a switched-off box are stored too, so they are there again when it is switched on
    // later.
    Changed = ValuesChanged();
    GivenGlobalMapTypeEnabled = GlobalMapTypeEnabled();
    GivenGlobalZoomLevelEnabled = GlobalZoomLevelEnabled();
    GivenGlobalShowMarkerEnabled = GlobalShowMarkerEnabled();
    GivenGlobalMapTypeValue = GlobalMapTypeValue();
    GivenGlobalZoomLevelValue = GlobalZoomLevelValue();
    GivenGlobalShowMarkerValue = GlobalShowMarkerValue();
    accept();
}

}  // namespace lmv
