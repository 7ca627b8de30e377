/*
 * Edits five map settings for picture coordinates. The controls hold the working values and the
 * Given fields the baseline: OK copies the first to the second, and RestoreGivenValues goes the
 * other way. The first check box governs whether the other controls are enabled, and
 * ShowMapTypeChoice switches between a tall and a short layout.
 */
#include "viewer/options/ExifParameters_fm.h"

#include <QCheckBox>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QSpinBox>
#include <QToolButton>

#include "viewer/texts/DialogControls.h"

namespace lmv {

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
    connect(chbExifCoordinatesEnabled, &QCheckBox::toggled, this, &TfrmExifParameters::SetExifCoordinatesEnabled);
    ShowMapTypeChoice(1);
}

// Serves as both setter and slot of the check box. The nested call through toggled ends at once,
// because setChecked with an unchanged state emits nothing. The loop also runs when the box
// already had this state, and disabled controls keep their values.
void TfrmExifParameters::SetExifCoordinatesEnabled(bool on) {
    chbExifCoordinatesEnabled->setChecked(on);
    for (QWidget* w : {static_cast<QWidget*>(chbNoInfoIfCoordinatesZero), static_cast<QWidget*>(rgMapType),
                       static_cast<QWidget*>(lblZoomLevel), static_cast<QWidget*>(seZoomLevel),
                       static_cast<QWidget*>(chbShowMarker)})
        w->setEnabled(on);
}

void TfrmExifParameters::SetNoInfoIfCoordinatesZero(bool on) { chbNoInfoIfCoordinatesZero->setChecked(on); }
void TfrmExifParameters::SetExifMapType(int type) { SetRadioIndex(*rgMapType, type); }
void TfrmExifParameters::SetExifZoomLevel(int level) { seZoomLevel->setValue(level); }
void TfrmExifParameters::SetExifMarker(bool on) { chbShowMarker->setChecked(on); }

void TfrmExifParameters::ShowMapTypeChoice(int internetMode) {
    const bool map = internetMode == 1 || internetMode == 2;
    // The separator at 114 would still show within the short height of 121, so it is hidden below
    // and not merely cut off.
    setFixedSize(width(), map ? 356 : 121);
    bvlSeparator->setVisible(map);
    rgMapType->setVisible(map);
    // The buttons stand right of the marker box.
    sbtOk->move(212, map ? 311 : 76);
    // Both layouts leave the buttons 45 above the bottom edge: 356 - 311 and 121 - 76.
    sbtCancel->move(252, map ? 311 : 76);
}

bool TfrmExifParameters::UseExifCoordinates() const { return chbExifCoordinatesEnabled->isChecked(); }
bool TfrmExifParameters::NoExifInfoIfCoordinatesZero() const { return chbNoInfoIfCoordinatesZero->isChecked(); }
int TfrmExifParameters::ExifMapType() const { return RadioIndex(*rgMapType); }
int TfrmExifParameters::ExifZoomLevel() const { return seZoomLevel->value(); }
bool TfrmExifParameters::ExifMarker() const { return chbShowMarker->isChecked(); }

// Compares values even when their controls are disabled or hidden.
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
    // Has to come before the copies below; once the Given fields equal the controls, the
    // comparison would always be false.
    Changed = ValuesChanged();
    GivenUseExifCoordinates = UseExifCoordinates();
    GivenNoExifInfoIfCoordinatesZero = NoExifInfoIfCoordinatesZero();
    GivenExifMapType = ExifMapType();
    GivenExifZoomLevel = ExifZoomLevel();
    GivenExifMarker = ExifMarker();
    accept();
}

}  // namespace lmv
