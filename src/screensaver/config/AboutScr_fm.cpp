/*
 * Builds the about box in code and runs its scrolling strip and its links. The constructor makes
 * the controls once; each showing then sets the texts again and puts the strip back to its start,
 * and hiding stops the timer. The strip and the two links are plain labels, so their clicks arrive
 * through the dialog's event filter. The caller sets Language and ScrollInAboutPanel before
 * showing the box, and a click on the strip changes the flag that the caller reads back.
 */
#include "screensaver/config/AboutScr_fm.h"

#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QTimer>
#include <QUrl>

#include "platform/Processes.h"
#include "platform/Registry.h"
#include "platform/SpecialFolders.h"
#include "screensaver/show/PreviewStrip.h"
#include "screensaver/texts/ScreenSaverTexts.h"
#include "shared/FileVersionInfo.h"
#include "shared/PixelFontLabels.h"
#include "shared/ProductSiteSettings.h"

namespace lmv {
namespace {

constexpr int kWidth = 449;
constexpr int kHeight = 399;
constexpr int kStripWidth = 379;
constexpr int kStripHeight = 38;
// The strip's picture is 379 + 392 = 771 pixels wide, so the view at the last offset, 391, takes
// columns 391 to 769 and still lies inside it.
constexpr int kStripCycle = 392;  // positions 0 to -391
constexpr const char* kGraphicsLibrarySite = "https://www.qt.io";



QLabel* MakeLink(QWidget* parent, const char* name, QRect geometry) {
    QLabel* label = MakeCentredPlainLabel(parent, name, ArialPixels(12), geometry);
    label->setCursor(Qt::PointingHandCursor);
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, QColor(0, 0, 128));
    label->setPalette(palette);
    return label;
}

QFrame* MakeShadowBar(QWidget* parent, QRect geometry) {
    auto* bar = new QFrame(parent);
    bar->setGeometry(geometry);
    // A QFrame without a shape paints nothing by itself; the fill is what makes the bar visible.
    bar->setAutoFillBackground(true);
    QPalette palette = bar->palette();
    palette.setColor(QPalette::Window, palette.color(QPalette::Shadow));
    bar->setPalette(palette);
    return bar;
}

// The encoding turns the text into UTF-8 bytes written as plain ASCII, so reading it back as
// Latin-1 loses nothing. Without it, a space, an ampersand or an accented letter in the subject
// could break the mailto address.
QString PercentEncoded(const QString& text) { return QString::fromLatin1(QUrl::toPercentEncoding(text)); }

}  // namespace

std::string AboutMailAddress(const std::string& contact, int language) {
    QString address = QStringLiteral("mailto:") + QString::fromStdString(contact);
    if (language == 0 || language == 1)
        address += QStringLiteral("?subject=") + PercentEncoded(ScreenSaverTextsFor(language).txtMailSubject);
    return address.toStdString();
}

TfrmAboutScr::TfrmAboutScr(QWidget* owner)
    : QDialog(owner, Qt::Dialog | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint) {
    setObjectName("frmAboutScr");
    setFixedSize(kWidth, kHeight);
    auto* pnlAbout = new QFrame(this);
    pnlAbout->setObjectName("pnlAbout");
    pnlAbout->setFrameShape(QFrame::Panel);
    pnlAbout->setFrameShadow(QFrame::Raised);
    pnlAbout->setLineWidth(2);
    pnlAbout->setGeometry(0, 0, kWidth, kHeight);
    MakeShadowBar(pnlAbout, QRect(8, 8, 6, kHeight - 16));
    // Starts at 449 - 14 = 435 and is 6 wide, so it ends 8 pixels from the right edge, as the left
    // bar begins 8 from the left.
    MakeShadowBar(pnlAbout, QRect(kWidth - 14, 8, 6, kHeight - 16));

    imgStrip = new QLabel(pnlAbout);
    imgStrip->setObjectName("imgStrip");
    // The label is 2 pixels larger than the view each way, and starts one pixel further left, to
    // leave room for the one-pixel box around the picture.
    imgStrip->setGeometry((kWidth - kStripWidth) / 2 - 1, 20, kStripWidth + 2, kStripHeight + 2);
    imgStrip->setFrameShape(QFrame::Box);
    imgStrip->setCursor(Qt::PointingHandCursor);
    // A QLabel has no clicked signal, so the dialog watches the label's events instead.
    imgStrip->installEventFilter(this);
    strip_ = QPixmap::fromImage(MakeMountainStrip(kStripWidth + kStripCycle, kStripHeight, kStripCycle));
    ShowStripAt(0);

    lblTitle = MakeCentredPlainLabel(pnlAbout, "lblTitle", ArialPixels(28, true), QRect(20, 72, kWidth - 40, 40));
    FileVersionNumbers version;
    // The call also fills in version, so it has to come before the prerelease mark and the build
    // number are read below.
    const QString versionText = QString::fromStdString(GetFileVersionString(ExecutablePath(), 0, true, version));
    lblVersion = MakeCentredPlainLabel(pnlAbout, "lblVersion", ArialPixels(19), QRect(20, 118, kWidth - 40, 28));
    lblVersion->setText(QStringLiteral("Lumivista version ") + versionText + (version.prerelease ? " 0" : ""));
    lblVersion->setToolTip(QStringLiteral("Build ") + QString::number(version.build));
    lblBy = MakeCentredPlainLabel(pnlAbout, "lblBy", ArialPixels(13), QRect(20, 162, kWidth - 40, 20));
    lblMakers = MakeCentredPlainLabel(pnlAbout, "lblMakers", ArialPixels(16, true), QRect(20, 184, kWidth - 40, 24));
    LblEMail = MakeLink(pnlAbout, "LblEMail", QRect(20, 216, kWidth - 40, 20));
    LblEMail->setText(QString::fromStdString(ReadProductSiteSettings(Registry()).ContactMailAddress));
    lblGraphics = MakeLink(pnlAbout, "lblGraphics", QRect(20, 256, kWidth - 40, 20));
    LblEMail->installEventFilter(this);
    lblGraphics->installEventFilter(this);

    sbtOK = new QPushButton(QStringLiteral("OK"), pnlAbout);
    sbtOK->setObjectName("sbtOK");
    sbtOK->setGeometry((kWidth - 75) / 2, kHeight - 48, 75, 25);
    connect(sbtOK, &QPushButton::clicked, this, &QDialog::accept);

    tmrScroll = new QTimer(this);
    tmrScroll->setObjectName("tmrScroll");
    tmrScroll->setInterval(30);
    connect(tmrScroll, &QTimer::timeout, this, &TfrmAboutScr::tmrScrollTimer);
    ApplyTexts();
}

void TfrmAboutScr::ApplyTexts() {
    const TScreenSaverTexts& texts = ScreenSaverTextsFor(Language);
    lblTitle->setText(texts.txtAboutTitle);
    lblBy->setText(texts.txtBy);
    lblMakers->setText(texts.txtMakers);
    // The placeholder takes the version of the Qt library loaded at run time, not the one compiled
    // against.
    lblGraphics->setText(texts.txtGraphicsCredit.arg(QString::fromLatin1(qVersion())));
}

void TfrmAboutScr::ShowStripAt(int offset) { imgStrip->setPixmap(strip_.copy(offset, 0, kStripWidth, kStripHeight)); }

void TfrmAboutScr::showEvent(QShowEvent* event) {
    // Language is set after the constructor has run, so the texts are chosen again at each
    // showing.
    ApplyTexts();
    ScrollCounter = 0;
    ShowStripAt(0);
    if (ScrollInAboutPanel) tmrScroll->start();
    QDialog::showEvent(event);
}

void TfrmAboutScr::hideEvent(QHideEvent* event) {
    tmrScroll->stop();
    ScrollCounter = 0;
    ShowStripAt(0);
    QDialog::hideEvent(event);
}

void TfrmAboutScr::tmrScrollTimer() {
    ShowStripAt(ScrollCounter);
    // Counts 0 to 391 and starts over: 390 still goes on to 391, but 391 is above 390 and gives 0.
    // At 30 ms a tick, one round takes 392 ticks, close to 12 seconds.
    ScrollCounter = ScrollCounter > kStripCycle - 2 ? 0 : ScrollCounter + 1;
}

void TfrmAboutScr::imgStripClick() {
    ScrollInAboutPanel = !ScrollInAboutPanel;
    if (ScrollInAboutPanel) tmrScroll->start();
    else tmrScroll->stop();
    // Either way the strip goes back to its start, so stopping does not freeze it halfway and
    // starting again begins at offset 0.
    ScrollCounter = 0;
    ShowStripAt(0);
}

// The address is taken from the label, so the mail goes to the one the user sees.
void TfrmAboutScr::LblEMailClick() { OpenWithDesktop(AboutMailAddress(LblEMail->text().toStdString(), Language)); }

void TfrmAboutScr::lblGraphicsClick() { OpenWithDesktop(kGraphicsLibrarySite); }

bool TfrmAboutScr::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::MouseButtonRelease) {
        if (watched == imgStrip) imgStripClick();
        else if (watched == LblEMail) LblEMailClick();
        else if (watched == lblGraphics) lblGraphicsClick();
    }
    // The release is passed on after the click has been handled, not swallowed.
    return QDialog::eventFilter(watched, event);
}

void TfrmAboutScr::keyPressEvent(QKeyEvent* event) {
    const int key = event->key();
    // Escape would make a QDialog reject; here it accepts like Return, so these keys end the box
    // with the same result as the OK button.
    if (key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Escape) {
        accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

}  // namespace lmv
