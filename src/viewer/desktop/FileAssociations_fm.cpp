/*
 * Builds the dialog's four rows of picture and check box and carries their states in and out as an
 * array. The rows, boxes_, pictures_ and kAssociatedExtensions share one order, and the index
 * alone ties them together. Nothing is written to the desktop here: the caller sets the boxes,
 * runs the dialog and reads them back when it was accepted.
 */
#include "viewer/desktop/FileAssociations_fm.h"

#include <QCheckBox>
#include <QEvent>
#include <QLabel>
#include <QPushButton>

#include "viewer/desktop/ViewerAssociations.h"

namespace lmv {
namespace {

constexpr int kPictureSize = 32;
constexpr int kRowTop = 12;
constexpr int kRowStep = 38;

}  // namespace

TfrmFileAssociations::TfrmFileAssociations(QWidget* owner)
    : TViewerDialog(owner, "frmFileAssociations", 420, 210) {
    struct Row {
        const char* box;
        const char* picture;
        const char* caption;
    };
    // The order must follow kAssociatedExtensions, because the loop takes each row's icon from
    // there by index.
    const Row rows[] = {{"chbAssociateLmv", "imgLmv", "Configuration files (.lmv)"},
                        {"chbAssociateLmq", "imgLmq", "List files (.lmq)"},
                        {"chbAssociateLmx", "imgLmx", "Screen saver export files (.lmx)"},
                        {"chbAssociateLmz", "imgLmz", "Simplified list files (.lmz)"}};
    for (std::size_t i = 0; i < 4; ++i) {
        // Tops are 12, 50, 88 and 126; the last picture ends at 158, above the buttons at 172.
        const int top = kRowTop + int(i) * kRowStep;
        auto* picture = new QLabel(this);
        picture->setObjectName(QString::fromLatin1(rows[i].picture));
        picture->setGeometry(20, top, kPictureSize, kPictureSize);
        picture->setPixmap(SuiteIcon(AssociationIcon(kAssociatedExtensions[i])).pixmap(kPictureSize, kPictureSize));
        // A label has no click signal, so its mouse events are routed through eventFilter.
        picture->installEventFilter(this);
        pictures_[i] = picture;
        auto* box = new QCheckBox(QString::fromUtf8(rows[i].caption), this);
        box->setObjectName(QString::fromLatin1(rows[i].box));
        // Centres the 22 pixel box on the 32 pixel picture by moving it down 5.
        box->setGeometry(64, top + (kPictureSize - 22) / 2, 344, 22);
        boxes_[i] = box;
    }
    // The named members point to the same boxes as the array.
    chbAssociateLmv = boxes_[0];
    chbAssociateLmq = boxes_[1];
    chbAssociateLmx = boxes_[2];
    chbAssociateLmz = boxes_[3];
    sbtOk = new QPushButton(QStringLiteral("OK"), this);
    sbtOk->setObjectName("sbtOk");
    sbtOk->setGeometry(122, 172, 80, 26);
    sbtOk->setDefault(true);
    sbtCancel = new QPushButton(QStringLiteral("Cancel"), this);
    sbtCancel->setObjectName("sbtCancel");
    sbtCancel->setGeometry(218, 172, 80, 26);
    connect(sbtOk, &QPushButton::clicked, this, [this] { done(1); });
    connect(sbtCancel, &QPushButton::clicked, this, [this] { done(2); });
}

// A click on a picture is a click on the box beside it.
bool TfrmFileAssociations::eventFilter(QObject* watched, QEvent* event) {
    // Any mouse button counts. The event is still passed on to the base class, so its own
    // filtering keeps working.
    if (event->type() == QEvent::MouseButtonRelease)
        for (std::size_t i = 0; i < 4; ++i)
            if (watched == pictures_[i]) boxes_[i]->click();
    return TViewerDialog::eventFilter(watched, event);
}

void TfrmFileAssociations::SetAssociated(const std::array<bool, 4>& associated) {
    for (std::size_t i = 0; i < 4; ++i) boxes_[i]->setChecked(associated[i]);
}

std::array<bool, 4> TfrmFileAssociations::Associated() const {
    std::array<bool, 4> associated{};
    for (std::size_t i = 0; i < 4; ++i) associated[i] = boxes_[i]->isChecked();
    return associated;
}

}  // namespace lmv
