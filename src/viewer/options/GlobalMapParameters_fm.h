// The map values that hold for every picture.
#pragma once

#include "viewer/options/KeptValuesDialog.h"

class QCheckBox;
class QGroupBox;
class QLabel;
class QSpinBox;

namespace lmv {

class TfrmGlobalMapParameters final : public TKeptValuesDialog {
public:
    explicit TfrmGlobalMapParameters(QWidget* owner);
    void SetGlobalMapTypeEnabled(bool on);
    void SetGlobalZoomLevelEnabled(bool on);
    void SetGlobalShowMarkerEnabled(bool on);
    void SetGlobalMapTypeValue(int type);
    void SetGlobalZoomLevelValue(int level);
    void SetGlobalShowMarkerValue(bool on);
    bool GlobalMapTypeEnabled() const;
    bool GlobalZoomLevelEnabled() const;
    bool GlobalShowMarkerEnabled() const;
    int GlobalMapTypeValue() const;
    int GlobalZoomLevelValue() const;
    bool GlobalShowMarkerValue() const;

    // The state to compare with and to return to. OK overwrites it with the controls' state; the
    // setters above leave it alone, so the opener fills it separately.
    bool GivenGlobalMapTypeEnabled = false;
    bool GivenGlobalZoomLevelEnabled = false;
    bool GivenGlobalShowMarkerEnabled = false;
    int GivenGlobalMapTypeValue = 0;
    int GivenGlobalZoomLevelValue = 1;
    bool GivenGlobalShowMarkerValue = false;
    // Whether the last OK took over anything that differed from the Given values. Cancel does not
    // touch it, so it says something only after an accepted close.
    bool Changed = false;

private:
    bool ValuesChanged() const override;
    void RestoreGivenValues() override;
    void sbtOkClick() override;
    // Frees or greys each value by its check box; run by the boxes' signals and once at the start.
    void EnableValueControls();
    QCheckBox* chbGlobalMapType;
    QGroupBox* rgMapType;
    QCheckBox* chbGlobalZoomLevel;
    QLabel* lblZoomLevel;
    QSpinBox* seZoomLevel;
    QCheckBox* chbGlobalShowMarker;
    QCheckBox* chbShowMarker;
};

}  // namespace lmv
