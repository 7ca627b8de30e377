// The base of the one-value dialogs of the scroll controls: the reverse
// delay, and the increment and timer strips that open over their read-outs.
// Each shows the value it was given, filters the keys of its edit (Enter is
// OK, Esc Cancel) and leaves the result in its value field.
#pragma once

#include <QString>

#include "viewer/texts/ViewerDialog.h"

class QLineEdit;
class QToolButton;

namespace lmv {

class TValueDialog : public TViewerDialog {
public:
    TValueDialog(QWidget* owner, const char* objectName, int clientWidth, int clientHeight, const char* editName,
                 QString acceptedCharacters);

    QLineEdit* Edit() const { return edit_; }
    QToolButton* OkButton() const { return sbtOk_; }
    QToolButton* CancelButton() const { return sbtCancel_; }

protected:
    // OK: reads the edit and ends the dialog with its result.
    virtual void sbtOkClick() = 0;
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    // Enter and Esc also reach OK and Cancel while the edit is off.
    void keyPressEvent(QKeyEvent* event) override;

private:
    QLineEdit* edit_;
    QToolButton* sbtOk_;
    QToolButton* sbtCancel_;
    QString accepted_;
};

}  // namespace lmv
