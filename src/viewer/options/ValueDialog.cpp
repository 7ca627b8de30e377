/*
 * Gives the value dialogs their field, their OK and Cancel buttons and their keyboard rules. A
 * derived class supplies sbtOkClick, which reads the text and closes the dialog; the button and
 * the OK key both end there. Keys typed in the field pass through eventFilter first, and keys that
 * reach the dialog itself go to keyPressEvent.
 */
#include "viewer/options/ValueDialog.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QTimer>
#include <QToolButton>

#include "shared/DialogKeys.h"
#include "viewer/texts/DialogControls.h"

namespace lmv {
namespace {

// A strip sits over the control panel without a frame; a dialog has one.
bool IsStrip(int clientHeight) { return clientHeight <= 24; }

}  // namespace

// Only "." and "," are looked for in acceptedCharacters; an empty string leaves whole numbers.
TValueDialog::TValueDialog(QWidget* owner, const char* objectName, int clientWidth, int clientHeight,
                           const char* editName, QString acceptedCharacters)
    : TViewerDialog(owner, objectName, clientWidth, clientHeight),
      edit_(new QLineEdit(this)),
      sbtOk_(nullptr),
      sbtCancel_(nullptr),
      accepted_(std::move(acceptedCharacters)) {
    edit_->setObjectName(QString::fromLatin1(editName));
    // A strip fills its height: at width 109 the field takes 61, and the two 23-wide buttons start
    // at 62 and 86.
    if (IsStrip(clientHeight)) {
        setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
        edit_->setGeometry(0, 0, clientWidth - 48, clientHeight);
        sbtOk_ = MakeSpeedButton(this, "sbtOk", QStringLiteral("\u2713"), QRect(clientWidth - 47, 0, 23, clientHeight));
        sbtCancel_ = MakeSpeedButton(this, "sbtCancel", QStringLiteral("\u2717"), QRect(clientWidth - 23, 0, 23, clientHeight));
    } else {
        edit_->setGeometry(120, 14, 60, 22);
        sbtOk_ = MakeSpeedButton(this, "sbtOk", QStringLiteral("\u2713"), QRect(clientWidth / 2 - 40, 52, 36, 26));
        sbtCancel_ = MakeSpeedButton(this, "sbtCancel", QStringLiteral("\u2717"), QRect(clientWidth / 2 + 4, 52, 36, 26));
    }
    edit_->installEventFilter(this);
    // The lambda calls the virtual method at click time, so the derived class's version runs.
    connect(sbtOk_, &QToolButton::clicked, this, [this] { sbtOkClick(); });
    connect(sbtCancel_, &QToolButton::clicked, this, &QDialog::reject);
}

// The whole value is selected, ready to be typed over.
void TValueDialog::showEvent(QShowEvent* event) {
    TViewerDialog::showEvent(event);
    edit_->setFocus();
    edit_->selectAll();
}

void TValueDialog::keyPressEvent(QKeyEvent* event) {
    if (!RunDialogKey(*event, [this] { sbtOkClick(); }, [this] { reject(); })) TViewerDialog::keyPressEvent(event);
}

bool TValueDialog::eventFilter(QObject* watched, QEvent* event) {
    // A click into the value selects all of it, ready to be typed over.
    if (watched == edit_ && event->type() == QEvent::MouseButtonRelease) {
        // The zero timer selects after the field has handled this release itself, which returning
        // false lets through.
        QTimer::singleShot(0, edit_, &QLineEdit::selectAll);
        return false;
    }
    if (watched != edit_ || event->type() != QEvent::KeyPress) return TViewerDialog::eventFilter(watched, event);
    auto* key = static_cast<QKeyEvent*>(event);
    // A key that ran OK or Cancel stops here, so the field does not act on it as well.
    if (RunDialogKey(*key, [this] { sbtOkClick(); }, [this] { reject(); })) return true;
    // A typed comma goes in as a point, the only separator the parser reads; insert also replaces
    // the selected text.
    if (key->text() == QStringLiteral(",") && accepted_.contains(QLatin1Char(','))) {
        edit_->insert(QStringLiteral("."));
        return true;
    }
    // Navigation keys type nothing and pass; every other character is dropped.
    return RefusesCharacter(*key, accepted_.contains(QLatin1Char('.')) ? QStringView(u".") : QStringView());
}

}  // namespace lmv
