// The dialog that sets the help window's width, or the whole desktop width.
#pragma once

#include "viewer/texts/ViewerDialog.h"

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace lmv {

class TfrmHelpDisplayOptions final : public TViewerDialog {
    Q_OBJECT
public:
    explicit TfrmHelpDisplayOptions(QWidget* owner);

    QLabel* lblHelpDisplayWidth;
    QLineEdit* edtHelpDisplayWidth;
    QCheckBox* chbDesktopWidth;
    QPushButton* sbtOk;
    QPushButton* sbtCancel;

    int HelpWidth = 800;
    bool DesktopWidth = false;
    bool DebugMode = false;
    int WorkAreaWidth = 1920;

    void SetHelpDisplayWidth(int value);
    void SetHelpDisplayDesktopWidth(bool value);
    void sbtOkClick();
    void ApplyTexts(int language);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    // Enter and Esc also while the width edit is off and has no focus.
    void keyPressEvent(QKeyEvent* event) override;
};

}  // namespace lmv
