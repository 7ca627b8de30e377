// The viewer's small option dialogs. Each is created once by the main window
// and reused: the opener hands it the values through its setters (and, for
// the dialogs that keep them, the given values), shows it modally and reads
// the values back on OK. Their captions come from the interface tables.
#pragma once

#include <QColor>

#include "shared/help/HelpExport_fm.h"
#include "viewer/help/HelpDisplayOptions_fm.h"
#include "viewer/help/Help_fm.h"
#include "viewer/texts/ValueDialog.h"

class QCheckBox;
class QLabel;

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

}  // namespace lmv
