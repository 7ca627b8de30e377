/*
 * Shows the scroll timer in seconds but keeps it in milliseconds, so 1500 reads "1.5".
 */
#include "viewer/options/Timer_fm.h"

#include <QLineEdit>

#include "viewer/options/OptionValues.h"

namespace lmv {

TfrmTimer::TfrmTimer(QWidget* owner) : TValueDialog(owner, "frmTimer", 109, 24, "edtTimer", QStringLiteral(".,")) {}

void TfrmTimer::SetScrollTimer(int milliseconds) {
    ScrollTimer = milliseconds;
    Edit()->setText(SecondsText(milliseconds));
}

void TfrmTimer::sbtOkClick() {
    // Text that is no number leaves ScrollTimer unchanged, and the strip still closes as accepted.
    if (const auto value = TimerFromText(Edit()->text(), Minimum)) ScrollTimer = *value;
    accept();
}

}  // namespace lmv
