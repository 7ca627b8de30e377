// The map values of a picture's coordinates read from EXIF.
#pragma once

#include "viewer/options/KeptValuesDialog.h"

class QCheckBox;
class QFrame;
class QGroupBox;
class QLabel;
class QSpinBox;

namespace lmv {

class TfrmExifParameters final : public TKeptValuesDialog {
public:
    explicit TfrmExifParameters(QWidget* owner);
    // Enables or disables the dependent controls as well as ticking the box.
    void SetExifCoordinatesEnabled(bool on);
    void SetNoInfoIfCoordinatesZero(bool on);
    void SetExifMapType(int type);
    void SetExifZoomLevel(int level);
    void SetExifMarker(bool on);
    // The map types show only while a map can be opened.
    void ShowMapTypeChoice(int internetMode);
    bool UseExifCoordinates() const;
    bool NoExifInfoIfCoordinatesZero() const;
    int ExifMapType() const;
    int ExifZoomLevel() const;
    bool ExifMarker() const;

    // The baseline that the controls are compared with and restored from. The setters above change
    // the controls only, so a caller has to fill these too, or the dialog counts as changed from
    // the start.
    bool GivenUseExifCoordinates = false;
    bool GivenNoExifInfoIfCoordinatesZero = false;
    int GivenExifMapType = 0;
    int GivenExifZoomLevel = 1;
    bool GivenExifMarker = false;
    // Written by OK alone: whether the accepted values differ from the Given ones before they were
    // overwritten.
    bool Changed = false;

private:
    bool ValuesChanged() const override;
    void RestoreGivenValues() override;
    void sbtOkClick() override;
    QCheckBox* chbExifCoordinatesEnabled;
    QCheckBox* chbNoInfoIfCoordinatesZero;
    QGroupBox* rgMapType;
    QLabel* lblZoomLevel;
    QSpinBox* seZoomLevel;
    QCheckBox* chbShowMarker;
    QFrame* bvlSeparator;
};

}  // namespace lmv
