// The base of the viewer's option dialogs that keep the values they were
// given, with their OK and Cancel buttons.
#pragma once

#include <QString>

#include "viewer/texts/ViewerDialog.h"

class QToolButton;

namespace lmv {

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

}  // namespace lmv
