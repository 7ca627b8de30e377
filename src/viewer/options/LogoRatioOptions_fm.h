// The logo of the panorama show.
#pragma once

#include <string>

#include <QString>

#include "viewer/options/KeptValuesDialog.h"

class QCheckBox;
class QLabel;
class QLineEdit;
class QToolButton;

namespace lmv {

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
