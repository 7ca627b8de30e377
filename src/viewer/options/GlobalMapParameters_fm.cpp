/*
 * Lets the user choose a map type, a zoom level and a marker setting, each behind a check box that
 * says whether the value holds globally. The controls themselves store the current state: the
 * setters write to them and the getters read them back. The Given fields are a second set of the
 * same six values. They need to match the controls when the dialog opens, or an untouched dialog
 * counts as changed. OK copies the controls into them; the base class's cancel path copies them
 * back.
 */
#include "viewer/options/GlobalMapParameters_fm.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QSpinBox>
#include <QToolButton>

#include "viewer/texts/DialogControls.h"

namespace lmv {

TfrmGlobalMapParameters::TfrmGlobalMapParameters(QWidget* owner)
    : TKeptValuesDialog(owner, "frmGlobalMapParameters", 300, 296),
      chbGlobalMapType(MakeCheckBox(this, "chbGlobalMapType", QRect(12, 6, 276, 20))),
      rgMapType(MakeRadioGroup(this, "rgMapType", kMapTypes, QRect(30, 28, 258, 140))),
      chbGlobalZoomLevel(MakeCheckBox(this, "chbGlobalZoomLevel", QRect(12, 176, 276, 20))),
      lblZoomLevel(MakeLabel(this, "lblZoomLevel", QString(), QRect(30, 198, 120, 22))),
      seZoomLevel(MakeZoomEdit(this, QRect(152, 198, 48, 22))),
      chbGlobalShowMarker(MakeCheckBox(this, "chbGlobalShowMarker", QRect(12, 228, 276, 20))),
      chbShowMarker(MakeCheckBox(this, "chbShowMarker", QRect(30, 248, 258, 20))) {
    // The base puts both buttons at the top edge, at x 110 and 154 for a width of 300, so only y
    // changes here. At 26 pixels high they end at 296, four above the bottom.
    sbtOk->move(sbtOk->x(), 270);
    sbtCancel->move(sbtCancel->x(), 270);
    setFixedSize(300, 300);
    // The toggled signal also comes when a setter calls setChecked, so values set by the program
    // grey or free their controls just as a click does.
    for (QCheckBox* box : {chbGlobalMapType, chbGlobalZoomLevel, chbGlobalShowMarker})
        connect(box, &QCheckBox::toggled, this, &TfrmGlobalMapParameters::EnableValueControls);
    // No signal comes for the state the boxes start in, so it is applied once by hand.
    EnableValueControls();
}

// Only the enabled state changes: a greyed control keeps its value, and the getters still report
// it.
void TfrmGlobalMapParameters::EnableValueControls() {
    rgMapType->setEnabled(chbGlobalMapType->isChecked());
    lblZoomLevel->setEnabled(chbGlobalZoomLevel->isChecked());
    seZoomLevel->setEnabled(chbGlobalZoomLevel->isChecked());
    chbShowMarker->setEnabled(chbGlobalShowMarker->isChecked());
}

void TfrmGlobalMapParameters::SetGlobalMapTypeEnabled(bool on) { chbGlobalMapType->setChecked(on); }
void TfrmGlobalMapParameters::SetGlobalZoomLevelEnabled(bool on) { chbGlobalZoomLevel->setChecked(on); }
void TfrmGlobalMapParameters::SetGlobalShowMarkerEnabled(bool on) { chbGlobalShowMarker->setChecked(on); }
void TfrmGlobalMapParameters::SetGlobalMapTypeValue(int type) { SetRadioIndex(*rgMapType, type); }
// A spin box clamps to its range, so the getter can give back the nearest bound instead of the
// level passed in.
void TfrmGlobalMapParameters::SetGlobalZoomLevelValue(int level) { seZoomLevel->setValue(level); }
void TfrmGlobalMapParameters::SetGlobalShowMarkerValue(bool on) { chbShowMarker->setChecked(on); }
bool TfrmGlobalMapParameters::GlobalMapTypeEnabled() const { return chbGlobalMapType->isChecked(); }
bool TfrmGlobalMapParameters::GlobalZoomLevelEnabled() const { return chbGlobalZoomLevel->isChecked(); }
bool TfrmGlobalMapParameters::GlobalShowMarkerEnabled() const { return chbGlobalShowMarker->isChecked(); }
int TfrmGlobalMapParameters::GlobalMapTypeValue() const { return RadioIndex(*rgMapType); }
int TfrmGlobalMapParameters::GlobalZoomLevelValue() const { return seZoomLevel->value(); }
bool TfrmGlobalMapParameters::GlobalShowMarkerValue() const { return chbShowMarker->isChecked(); }

// A value counts even while its check box is off. With zoom 3 given, switching the box on,
// choosing 5 and switching it off again is still a change, as 5 differs from 3.
bool TfrmGlobalMapParameters::ValuesChanged() const {
    return GlobalMapTypeEnabled() != GivenGlobalMapTypeEnabled ||
           GlobalZoomLevelEnabled() != GivenGlobalZoomLevelEnabled ||
           GlobalShowMarkerEnabled() != GivenGlobalShowMarkerEnabled ||
           GlobalMapTypeValue() != GivenGlobalMapTypeValue || GlobalZoomLevelValue() != GivenGlobalZoomLevelValue ||
           GlobalShowMarkerValue() != GivenGlobalShowMarkerValue;
}

void TfrmGlobalMapParameters::RestoreGivenValues() {
    SetGlobalMapTypeEnabled(GivenGlobalMapTypeEnabled);
    SetGlobalZoomLevelEnabled(GivenGlobalZoomLevelEnabled);
    SetGlobalShowMarkerEnabled(GivenGlobalShowMarkerEnabled);
    SetGlobalMapTypeValue(GivenGlobalMapTypeValue);
    SetGlobalZoomLevelValue(GivenGlobalZoomLevelValue);
    SetGlobalShowMarkerValue(GivenGlobalShowMarkerValue);
}

void TfrmGlobalMapParameters::sbtOkClick() {
    // Has to come before the Given fields are overwritten: after that the comparison would find no
    // difference.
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
