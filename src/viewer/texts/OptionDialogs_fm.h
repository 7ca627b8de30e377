// The viewer's small option dialogs. Each is created once by the main window
// and reused: the opener hands it the values through its setters (and, for
// the dialogs that keep them, the given values), shows it modally and reads
// the values back on OK. Their captions come from the interface tables.
#pragma once

#include <string>

#include <QColor>

#include "platform/Image32View.h"
#include "shared/help/HelpExport_fm.h"
#include "viewer/help/HelpDisplayOptions_fm.h"
#include "viewer/help/Help_fm.h"
#include "viewer/texts/ValueDialogs_fm.h"
#include "viewer/texts/ViewerDialog.h"

class QCheckBox;
class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QSpinBox;
class QToolButton;

namespace lmv {

// A whole number of seconds in a range; a text that is no number cancels.
class TSingleValueDialog : public TValueDialog {
public:
    TSingleValueDialog(QWidget* owner, const char* objectName, const char* labelName, const char* editName,
                       int maxLength, bool decimals, int low, int high);
    void SetValue(int value);
    int Value = 0;

private:
    void sbtOkClick() override;
    int low_, high_;
};

class TfrmStillImageDisplayOptions final : public TSingleValueDialog {
public:
    explicit TfrmStillImageDisplayOptions(QWidget* owner);
    void SetStillImageDisplayDuration(int seconds) { SetValue(seconds); }
};

class TfrmDisableScreenSaverDebugOptions final : public TSingleValueDialog {
public:
    explicit TfrmDisableScreenSaverDebugOptions(QWidget* owner);
    void SetDebugDisableInterval(int seconds) { SetValue(seconds); }
};

// A show option that is either global with its value or left to each
// picture: OK reports OK only when the switch or the value changed.
class TGlobalValueDialog : public TValueDialog {
public:
    TGlobalValueDialog(QWidget* owner, const char* objectName, const char* checkName, const char* labelName,
                       const char* editName, int maxLength, double scale, int low, int high);
    void SetEnabledValue(bool on);
    void SetValue(int value);
    bool Enabled = false;
    int Value = 0;
    bool GivenEnabled = false;
    int GivenValue = 0;
    QCheckBox* CheckBox() const { return check_; }

protected:
    void reject() override;

private:
    void sbtOkClick() override;
    void CheckBoxClick();
    // An edit that holds no number shows the given value again.
    void ValidateValue();
    QString Shown(int value) const;
    QCheckBox* check_;
    QLabel* label_;
    QLabel* unit_;
    double scale_;
    int low_, high_;
};

class TfrmGlobalTimerOptions final : public TGlobalValueDialog {
public:
    explicit TfrmGlobalTimerOptions(QWidget* owner);
    void SetGlobalTimerEnabled(bool on) { SetEnabledValue(on); }
    void SetGlobalTimerValue(int milliseconds) { SetValue(milliseconds); }
};

class TfrmGlobalIncrementOptions final : public TGlobalValueDialog {
public:
    explicit TfrmGlobalIncrementOptions(QWidget* owner);
    void SetGlobalIncrementEnabled(bool on) { SetEnabledValue(on); }
    void SetGlobalIncrementValue(int increment) { SetValue(increment); }
};

// A dialog that keeps the values it was given: closed in any other way than
// by OK with values changed, it asks whether to lose them.
class TKeptValuesDialog : public TViewerDialog {
public:
    TKeptValuesDialog(QWidget* owner, const char* objectName, int clientWidth, int clientHeight);
    // Asked before changed values are lost; set with the interface language.
    QString ExitQuestion;

protected:
    virtual bool ValuesChanged() const = 0;
    virtual void RestoreGivenValues() = 0;
    // OK: the opener reads the values.
    virtual void sbtOkClick() = 0;
    void reject() override;
    void keyPressEvent(QKeyEvent* event) override;
    QToolButton* sbtOk;
    QToolButton* sbtCancel;
};

class TfrmExifParameters final : public TKeptValuesDialog {
public:
    explicit TfrmExifParameters(QWidget* owner);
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

    bool GivenUseExifCoordinates = false;
    bool GivenNoExifInfoIfCoordinatesZero = false;
    int GivenExifMapType = 0;
    int GivenExifZoomLevel = 1;
    bool GivenExifMarker = false;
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

    bool GivenGlobalMapTypeEnabled = false;
    bool GivenGlobalZoomLevelEnabled = false;
    bool GivenGlobalShowMarkerEnabled = false;
    int GivenGlobalMapTypeValue = 0;
    int GivenGlobalZoomLevelValue = 1;
    bool GivenGlobalShowMarkerValue = false;
    bool Changed = false;

private:
    bool ValuesChanged() const override;
    void RestoreGivenValues() override;
    void sbtOkClick() override;
    void EnableValueControls();
    QCheckBox* chbGlobalMapType;
    QGroupBox* rgMapType;
    QCheckBox* chbGlobalZoomLevel;
    QLabel* lblZoomLevel;
    QSpinBox* seZoomLevel;
    QCheckBox* chbGlobalShowMarker;
    QCheckBox* chbShowMarker;
};

// Black on a light title colour, white on a dark one (colour as $00BBGGRR).
int TitleShadowColor(int colour);

// The title dialog's sample shows the moving picture behind it; the display
// buffer keeps room for it.
class TfrmTitleOptions final : public TKeptValuesDialog {
public:
    explicit TfrmTitleOptions(QWidget* owner);
    static constexpr int kSampleWidth = 150;
    static constexpr int kSampleHeight = 50;
    void SetTitleFontSize(int size);
    void SetTitleColor(int colour);
    void SetTitleShadow(bool on);
    int TitleFontSize() const;
    int TitleColor() const { return colour_; }
    bool TitleShadow() const;
    int GivenTitleFontSize = 0;
    int GivenTitleColor = 0;
    bool GivenTitleShadow = false;
    Image32View* imgSampleBackground;

protected:
    void showEvent(QShowEvent* event) override;

private:
    bool ValuesChanged() const override;
    void RestoreGivenValues() override;
    void sbtOkClick() override;
    void ShowSample();
    QGroupBox* rgTitleFontSize;
    QToolButton* sbtColor;
    QCheckBox* chbShadow;
    QLabel* lblTitleSampleShadow;
    QLabel* lblTitleSample;
    int colour_ = 0;
};

// The logo of the panorama show: its file, its size as a ratio of the
// screen or its own, and its margins in percent (kept in tenths).
class TfrmLogoRatioOptions final : public TKeptValuesDialog {
public:
    explicit TfrmLogoRatioOptions(QWidget* owner);
    void SetLogoFilename(const std::string& name);
    void SetLogoAutoSizeChecked(bool on);
    void SetLogoRatioValue(int percent);
    void SetLogoXMarginValue(int tenths);
    void SetLogoYMarginValue(int tenths);
    // Each edit that holds no number shows its previous value again.
    void ValidateLogoValues();
    bool IsLogoFactorySetting() const;
    std::string LogoFilename;
    std::string LastLogoPath;
    bool LogoAutoSize = true;
    int LogoRatio = 10;
    int LogoXMargin = 3;
    int LogoYMargin = 4;
    std::string GivenLogoFilename;
    bool GivenLogoAutoSize = true;
    int GivenLogoRatio = 10;
    int GivenLogoXMargin = 3;
    int GivenLogoYMargin = 4;
    // Captions of the remove button, set with the interface language.
    QString RemoveCaption;
    QString RestoreCaption;
    // Where a new logo is looked for when there is none and no last folder.
    std::string DefaultLogoFolder;

protected:
    void showEvent(QShowEvent* event) override;
    // A click into a number edit or the file name validates the three numbers.
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool ValuesChanged() const override;
    void RestoreGivenValues() override;
    void sbtOkClick() override;
    void reject() override;
    void UpdateRemoveLogoButton();
    void UpdateFactoryButton();
    void sbtRemoveLogoFilenameClick();
    void sbtChangeLogoFilenameClick();
    void sbtDefaultClick();
    void chbLogoAutoSizeClick();
    QLineEdit* edtLogoFilename;
    QToolButton* sbtChangeLogoFilename;
    QToolButton* sbtRemoveLogoFilename;
    QCheckBox* chbLogoAutoSize;
    QLabel* lblLogoRatioValue;
    QLineEdit* edtLogoRatioValue;
    QLabel* lblPercent;
    QLineEdit* edtLogoXMargin;
    QLineEdit* edtLogoYMargin;
    QToolButton* sbtDefault;
    std::string removedLogo_;
};

}  // namespace lmv
