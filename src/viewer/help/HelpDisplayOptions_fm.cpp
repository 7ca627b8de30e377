/*
 * Edits a help width and a switch that replaces it by the desktop's width, and leaves the result
 * in HelpWidth and DesktopWidth for the caller to compare and store. The caller first sets
 * DebugMode and WorkAreaWidth, since the width setter bounds its value with them, then fills in
 * both values and runs the dialog. OK reads the edit, passes the number through the same setter
 * and accepts. The switch writes DesktopWidth at once, so after Cancel the caller must ignore the
 * members.
 */
#include "viewer/help/HelpDisplayOptions_fm.h"

#include <QCheckBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <algorithm>

#include "shared/DialogKeys.h"

namespace lmv {

TfrmHelpDisplayOptions::TfrmHelpDisplayOptions(QWidget* owner)
    : TViewerDialog(owner, "frmHelpDisplayOptions", 360, 160) {
    setFixedSize(360, 160);
    lblHelpDisplayWidth = new QLabel(this);
    lblHelpDisplayWidth->setObjectName("lblHelpDisplayWidth");
    lblHelpDisplayWidth->setGeometry(24, 28, 192, 20);
    edtHelpDisplayWidth = new QLineEdit(this);
    edtHelpDisplayWidth->setObjectName("edtHelpDisplayWidth");
    edtHelpDisplayWidth->setMaxLength(5);
    edtHelpDisplayWidth->setGeometry(224, 26, 80, 24);
    edtHelpDisplayWidth->installEventFilter(this);
    chbDesktopWidth = new QCheckBox(this);
    chbDesktopWidth->setObjectName("chbDesktopWidth");
    chbDesktopWidth->setGeometry(24, 66, 250, 22);
    // clicked comes only from the user, so the setChecked inside the setter does not lead back
    // here.
    connect(chbDesktopWidth, &QCheckBox::clicked, this, [this](bool on) { SetHelpDisplayDesktopWidth(on); });
    sbtOk = new QPushButton(QStringLiteral("OK"), this);
    sbtOk->setObjectName("sbtOk");
    sbtOk->setGeometry(90, 116, 80, 28);
    sbtCancel = new QPushButton(this);
    sbtCancel->setObjectName("sbtCancel");
    sbtCancel->setGeometry(190, 116, 80, 28);
    // A focused button with auto-default would take Enter for itself; without it Enter reaches
    // keyPressEvent.
    for (QPushButton* button : {sbtOk, sbtCancel}) button->setAutoDefault(false);
    connect(sbtOk, &QPushButton::clicked, this, &TfrmHelpDisplayOptions::sbtOkClick);
    connect(sbtCancel, &QPushButton::clicked, this, &QDialog::reject);
    ApplyTexts(0);
}

void TfrmHelpDisplayOptions::ApplyTexts(int language) {
    const bool french = language == 1;
    lblHelpDisplayWidth->setText(french ? QStringLiteral("Largeur d'affichage de l'aide")
                                        : QStringLiteral("Help display width"));
    chbDesktopWidth->setText(french ? QStringLiteral("Largeur du bureau") : QStringLiteral("Desktop width"));
    sbtCancel->setText(french ? QStringLiteral("Annuler") : QStringLiteral("Cancel"));
}

// On a work area narrower than the minimum the minimum wins: the width is
// kept for the screens the help's controls fit on.
void TfrmHelpDisplayOptions::SetHelpDisplayWidth(int value) {
    // The upper bound is applied first: on a work area of 600 outside debug mode, 800 becomes 600
    // and then 640.
    HelpWidth = std::max(std::min(value, WorkAreaWidth), DebugMode ? 130 : 640);
    edtHelpDisplayWidth->setText(QString::number(HelpWidth));
}

void TfrmHelpDisplayOptions::SetHelpDisplayDesktopWidth(bool value) {
    DesktopWidth = value;
    chbDesktopWidth->setChecked(value);
    lblHelpDisplayWidth->setEnabled(!value);
    edtHelpDisplayWidth->setEnabled(!value);
}

void TfrmHelpDisplayOptions::sbtOkClick() {
    bool ok = false;
    // The edit is read even while it is disabled, so a width is kept beside the desktop switch.
    // Empty text is no number and ends the dialog as Cancel does.
    const qlonglong typed = edtHelpDisplayWidth->text().toLongLong(&ok);
    if (!ok) {
        reject();
        return;
    }
    // On a work area of 1920, 99999 becomes 1920; 50 passes here and the setter raises it to 640.
    SetHelpDisplayWidth(int(std::clamp<qlonglong>(typed, 0, WorkAreaWidth)));
    accept();
}

void TfrmHelpDisplayOptions::keyPressEvent(QKeyEvent* event) {
    if (!RunDialogKey(*event, [this] { sbtOkClick(); }, [this] { reject(); })) TViewerDialog::keyPressEvent(event);
}

// The filter sees a key before the edit does, and returning true keeps it from the edit.
bool TfrmHelpDisplayOptions::eventFilter(QObject* watched, QEvent* event) {
    if (watched == edtHelpDisplayWidth && event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        // Only digits are typed; editing keys pass.
        if (RunDialogKey(*key, [this] { sbtOkClick(); }, [this] { reject(); }) || RefusesCharacter(*key)) return true;
    }
    // A click on the disabled edit moves the focus to the check box that disabled it; the event
    // itself still goes on to the base class.
    if (watched == edtHelpDisplayWidth && event->type() == QEvent::MouseButtonPress && !edtHelpDisplayWidth->isEnabled())
        chbDesktopWidth->setFocus();
    return TViewerDialog::eventFilter(watched, event);
}

}  // namespace lmv
