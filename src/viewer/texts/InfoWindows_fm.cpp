#include "viewer/texts/InfoWindows_fm.h"

#include <QLabel>
#include <QLinearGradient>
#include <QPainter>
#include <QPushButton>

#include "platform/SpecialFolders.h"
#include "shared/FileVersionInfo.h"

namespace lmv {
namespace {

QLabel* MakeLabel(QWidget* parent, const char* name, const QString& text, const QFont& font, QRect geometry) {
    auto* label = new QLabel(text, parent);
    label->setObjectName(QString::fromLatin1(name));
    label->setFont(font);
    label->setGeometry(geometry);
    label->setAlignment(Qt::AlignCenter);
    label->setTextFormat(Qt::PlainText);
    return label;
}

QFont Arial(int pointSize, bool bold = false) {
    QFont font(QStringLiteral("Liberation Sans"), pointSize);
    font.setBold(bold);
    return font;
}

// The small mountain strip at the top of the about window.
QPixmap MountainStrip(int width, int height) {
    QPixmap strip(width, height);
    QPainter painter(&strip);
    QLinearGradient sky(0, 0, 0, height);
    sky.setColorAt(0, QColor(70, 120, 200));
    sky.setColorAt(1, QColor(190, 215, 245));
    painter.fillRect(strip.rect(), sky);
    QPolygon ridge;
    ridge << QPoint(0, height);
    for (int x = 0; x <= width; x += 6) {
        const int peak = (x * 37 % 23) + ((x / 30) % 3) * 4;
        ridge << QPoint(x, height / 3 + peak / 2);
    }
    ridge << QPoint(width, height);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(90, 110, 130));
    painter.drawPolygon(ridge);
    return strip;
}

}  // namespace

TfrmAbout::TfrmAbout(QWidget* owner) : QDialog(owner) {
    setObjectName("frmAbout");
    setWindowTitle(tr("About Lumivista"));
    resize(323, 386);
    auto* pnlImage = new QLabel(this);
    pnlImage->setObjectName("pnlImage");
    pnlImage->setGeometry(10, 10, 303, 32);
    pnlImage->setFrameShape(QFrame::Panel);
    pnlImage->setFrameShadow(QFrame::Sunken);
    pnlImage->setPixmap(MountainStrip(301, 30));
    lblTitre = MakeLabel(this, "lblTitre", tr("Panorama viewer"), Arial(24, true), QRect(0, 52, 323, 44));
    FileVersionNumbers version;
    const QString versionText = QString::fromStdString(GetFileVersionString(ExecutablePath(), 0, true, version));
    lblVersion = MakeLabel(this, "lblVersion",
                           QStringLiteral("Lumivista version ") + versionText + (version.prerelease ? " 0" : ""),
                           Arial(19), QRect(0, 100, 323, 34));
    lblVersion->setToolTip(QStringLiteral("Build ") + QString::number(version.build));
    lblPar = MakeLabel(this, "lblPar", tr("by"), Arial(10), QRect(0, 142, 323, 20));
    MakeLabel(this, "lblAuthors", tr("the Lumivista developers"), Arial(12, true), QRect(0, 164, 323, 24));
    MakeLabel(this, "lblLicence", tr("Panoramas scroll, wrap and turn at their ends."), Arial(9),
              QRect(0, 196, 323, 20));
    lblGerman = MakeLabel(this, "lblGerman", QString(), Arial(9), QRect(0, 218, 323, 18));
    sbtOk = new QPushButton(tr("OK"), this);
    sbtOk->setObjectName("sbtOk");
    sbtOk->setGeometry(124, 346, 75, 28);
    sbtOk->setDefault(true);
    connect(sbtOk, &QPushButton::clicked, this, &QDialog::accept);
}

void TfrmAbout::PrepareAsSplash() {
    setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint);
    lblGerman->hide();
    resize(width(), 237);
    sbtOk->move(sbtOk->x(), height() + 4);
}

void TfrmAbout::BecomeAboutDialog() {
    hide();
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint);
    resize(323, height() + 69);
    sbtOk->move(sbtOk->x(), height() - sbtOk->height() - 10);
}

TfrmWaiting::TfrmWaiting(QWidget* owner)
    : QWidget(owner, Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint), lblWait(new QLabel(this)) {
    setObjectName("frmWaiting");
    resize(380, 20);
    QPalette black = palette();
    black.setColor(QPalette::Window, Qt::black);
    setPalette(black);
    setAutoFillBackground(true);
    lblWait->setObjectName("lblWait");
    lblWait->setGeometry(rect());
    lblWait->setAlignment(Qt::AlignHCenter | Qt::AlignBottom);
    lblWait->setTextFormat(Qt::PlainText);
    lblWait->setStyleSheet(QStringLiteral("QLabel { color: white; }"));
    lblWait->setFont(Arial(12));
}

void TfrmWaiting::SetWaitText(const QString& text) { lblWait->setText(text); }
QString TfrmWaiting::WaitText() const { return lblWait->text(); }

TfrmApplicationMessage::TfrmApplicationMessage(QWidget* owner)
    : QWidget(owner, Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint), pnlMessage(new QLabel(this)) {
    setObjectName("frmApplicationMessage");
    resize(325, 41);
    pnlMessage->setObjectName("pnlMessage");
    pnlMessage->setGeometry(rect());
    pnlMessage->setFrameShape(QFrame::Panel);
    pnlMessage->setFrameShadow(QFrame::Raised);
    pnlMessage->setAlignment(Qt::AlignCenter);
    pnlMessage->setTextFormat(Qt::PlainText);
    pnlMessage->setFont(Arial(14));
    pnlMessage->setAutoFillBackground(true);
}

void TfrmApplicationMessage::SetMessage(const QString& text) { pnlMessage->setText(text); }

TfrmHistory::TfrmHistory(QWidget* owner) : QDialog(owner) {
    setObjectName("frmHistory");
    resize(632, 416);
}

}  // namespace lmv
