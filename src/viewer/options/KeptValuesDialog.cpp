/*
 * Leads the buttons and the dialog keys to two exits, the subclass's sbtOkClick and reject. Reject
 * asks the subclass whether values changed, puts the question if so, and has the given values
 * restored before it closes.
 */
#include "viewer/options/KeptValuesDialog.h"

#include <QKeyEvent>
#include <QToolButton>

#include "shared/DialogKeys.h"
#include "shared/MessageDialog_fm.h"
#include "viewer/texts/DialogControls.h"

namespace lmv {

TKeptValuesDialog::TKeptValuesDialog(QWidget* owner, const char* objectName, int clientWidth, int clientHeight)
    : TViewerDialog(owner, objectName, clientWidth, clientHeight),
      sbtOk(MakeSpeedButton(this, "sbtOk", QStringLiteral("\u2713"), QRect(clientWidth / 2 - 40, 0, 36, 26))),
      sbtCancel(MakeSpeedButton(this, "sbtCancel", QStringLiteral("\u2717"), QRect(clientWidth / 2 + 4, 0, 36, 26))) {
    connect(sbtOk, &QToolButton::clicked, this, [this] { sbtOkClick(); });
    // The slot is virtual, so this reaches the override of the most derived dialog.
    connect(sbtCancel, &QToolButton::clicked, this, &QDialog::reject);
}

void TKeptValuesDialog::keyPressEvent(QKeyEvent* event) {
    if (!RunDialogKey(*event, [this] { sbtOkClick(); }, [this] { reject(); })) TViewerDialog::keyPressEvent(event);
}

void TKeptValuesDialog::reject() {
    if (ValuesChanged()) {
        // Any answer but OK leaves the dialog open with its edits intact.
        if (ShowMessageDialog(ExitQuestion.toStdString(), kMessageWarning, kMessageButtonOk | kMessageButtonCancel) !=
            kMessageResultOk)
            return;
        RestoreGivenValues();
    }
    TViewerDialog::reject();
}

}  // namespace lmv
