// The about window, which is also the start-up splash.
#include "viewer/options/About_fm.h"

#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QUrlQuery>

#include "platform/Registry.h"
#include "platform/SpecialFolders.h"
#include "shared/FileVersionInfo.h"
#include "shared/PixelFontLabels.h"
#include "shared/ProductSiteSettings.h"
#include "viewer/options/StripPicture.h"
#include "viewer/texts/ViewerTexts.h"

namespace lmv {
namespace {

constexpr int kAboutWidth = 323;
constexpr int kSplashClientHeight = 237;
constexpr int kAboutExtraHeight = 69;
constexpr const char* kGraphicsSite = "https://www.qt.io";

}  // namespace

// The subject is added for language codes 0 and 1; with another code the address carries the
// contact alone.
QUrl AboutMailAddress(const QString& contact, int languageCode) {
    QUrl address(QStringLiteral("mailto:") + contact);
    if (languageCode == 0 || languageCode == 1) {
        QUrlQuery query;
        query.addQueryItem(QStringLiteral("subject"), ViewerTextsFor(languageCode).txtAboutMailSubject);
        address.setQuery(query);
    }
    return address;
}

// Builds the widgets at a provisional size; PrepareAsSplash and BecomeAboutDialog set the final
// sizes. The texts come last, through SetLanguage, because it writes to labels that must exist by
// then.
TfrmAbout::TfrmAbout(QWidget* owner, PageOpener openInBrowser) : QDialog(owner), openInBrowser_(std::move(openInBrowser)) {
    setObjectName("frmAbout");
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    resize(323, 386);
    auto* pnlAPropos = new QFrame(this);
    pnlAPropos->setObjectName("pnlAPropos");
    pnlAPropos->setFrameShape(QFrame::Panel);
    pnlAPropos->setFrameShadow(QFrame::Raised);
    pnlAPropos->setGeometry(0, 0, 323, 386);
    auto* pnlImage = new QFrame(pnlAPropos);
    pnlImage->setObjectName("pnlImage");
    pnlImage->setFrameShape(QFrame::Panel);
    pnlImage->setFrameShadow(QFrame::Sunken);
    pnlImage->setGeometry(10, 10, 303, 32);
    imgSmallSchilthorn = new TStripPicture(pnlImage);
    imgSmallSchilthorn->setObjectName("imgSmallSchilthorn");
    imgSmallSchilthorn->setGeometry(1, 1, kStripWidth, kStripHeight);
    connect(imgSmallSchilthorn, &TStripPicture::clicked, this, &TfrmAbout::imgSmallSchilthornClick);

    lblTitre = MakeCentredPlainLabel(pnlAPropos, "lblTitre", ArialPixels(24, true), QRect(0, 50, 323, 34));
    lblVersion = MakeCentredPlainLabel(pnlAPropos, "lblVersion", ArialPixels(19), QRect(0, 88, 323, 26));
    FileVersionNumbers version;
    const QString versionText = QString::fromStdString(GetFileVersionString(ExecutablePath(), 0, true, version));
    lblVersion->setText(QStringLiteral("Lumivista version ") + versionText + (version.prerelease ? " 0" : ""));
    // The build number waits in a property and becomes a tool tip in BecomeAboutDialog, so the
    // splash does not show it.
    lblVersion->setProperty("buildHint", QStringLiteral("Build ") + QString::number(version.build));
    lblPar = MakeCentredPlainLabel(pnlAPropos, "lblPar", ArialPixels(12), QRect(0, 122, 323, 16));
    lblMakers = MakeCentredPlainLabel(pnlAPropos, "lblMakers", ArialPixels(17, true), QRect(0, 140, 323, 24));
    LblEMail = MakeCentredPlainLabel(pnlAPropos, "LblEMail", ArialPixels(13), QRect(0, 172, 323, 20));
    LblEMail->setText(QString::fromStdString(ReadProductSiteSettings(Registry()).ContactMailAddress));
    // A plain label has no clicked signal, so eventFilter picks the mouse clicks out of the
    // label's events.
    LblEMail->installEventFilter(this);
    lblGraphics = MakeCentredPlainLabel(pnlAPropos, "lblGraphics", ArialPixels(12), QRect(0, 200, 323, 20));
    lblGraphics->installEventFilter(this);

    sbtOk = new QPushButton(QStringLiteral("OK"), pnlAPropos);
    sbtOk->setObjectName("sbtOk");
    sbtOk->setGeometry(124, 346, 75, 25);
    sbtOk->setDefault(true);
    connect(sbtOk, &QPushButton::clicked, this, &QDialog::accept);

    // This only sets the pace, one step every 30 ms; the timer runs once SetPictureScrolling
    // starts it.
    tmrSplash.setInterval(30);
    connect(&tmrSplash, &QTimer::timeout, this, &TfrmAbout::tmrSplashTimer);
    SetLanguage(0);
}

void TfrmAbout::SetLanguage(int languageCode) {
    // The code is kept because the subject of the mail is chosen at the click, in LblEMailClick.
    language_ = languageCode;
    const TViewerTexts& texts = ViewerTextsFor(languageCode);
    lblTitre->setText(texts.txtAboutTitle);
    lblPar->setText(texts.txtAboutBy);
    lblMakers->setText(texts.txtAboutMakers);
    lblGraphics->setText(texts.txtAboutGraphicsCredit);
}

QSize TfrmAbout::SplashSize() { return QSize(kAboutWidth, kSplashClientHeight); }

// The dialog is the splash with a strip for the button below it: 237 + 69 = 306.
QSize TfrmAbout::AboutDialogSize() { return QSize(kAboutWidth, kSplashClientHeight + kAboutExtraHeight); }

// This has to come before BecomeAboutDialog, which does not move the button itself. Changing the
// window flags hides a window, so the caller shows it afterwards.
void TfrmAbout::PrepareAsSplash() {
    setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint);
    setFixedSize(SplashSize());
    // At y = 241 the button lies just below the splash's lower edge of 237 and is out of sight. In
    // the dialog, 306 high, it appears without being moved again.
    sbtOk->move(sbtOk->x(), kSplashClientHeight + 4);
}

// The change from splash to dialog happens once; later calls return at once. started_ also opens
// the two labels to clicks in eventFilter. The window is left hidden, so showing it is up to the
// caller.
void TfrmAbout::BecomeAboutDialog() {
    if (started_) return;
    started_ = true;
    hide();
    // This replaces the whole set of flags, which drops the splash's frameless and stay-on-top
    // ones.
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint);
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    setFixedSize(AboutDialogSize());
    QPalette navy = LblEMail->palette();
    navy.setColor(QPalette::WindowText, QColor(0, 0, 128));
    LblEMail->setPalette(navy);
    LblEMail->setCursor(Qt::PointingHandCursor);
    lblGraphics->setCursor(Qt::PointingHandCursor);
    imgSmallSchilthorn->SetClickable(true);
    lblVersion->setToolTip(lblVersion->property("buildHint").toString());
}

// Scrolling starts only if the user has not switched it off by clicking the picture, which
// scrollFlag_ remembers. Either way the strip goes back to its beginning.
void TfrmAbout::SetPictureScrolling(bool on) {
    if (on && scrollFlag_)
        tmrSplash.start();
    else
        tmrSplash.stop();
    counter_ = 0;
    imgSmallSchilthorn->SetShift(0);
}

void TfrmAbout::tmrSplashTimer() {
    // The shift is applied before the counter advances, so the first tick after a reset shows
    // position 0.
    imgSmallSchilthorn->SetShift(counter_);
    counter_ = NextStripCounter(counter_);
}

// The flag is flipped first because SetPictureScrolling tests it: after a flip to true both of its
// conditions hold, and after a flip to false the timer stops and the strip rewinds.
void TfrmAbout::imgSmallSchilthornClick() {
    scrollFlag_ = !scrollFlag_;
    SetPictureScrolling(scrollFlag_);
}

void TfrmAbout::LblEMailClick() {
    // Full encoding turns characters such as the spaces of the subject into percent codes, so the
    // address stays valid when handed over as plain text.
    openInBrowser_(AboutMailAddress(LblEMail->text(), language_).toString(QUrl::FullyEncoded).toStdString());
}

void TfrmAbout::lblGraphicsClick() { openInBrowser_(kGraphicsSite); }

// Escape is handled here because QDialog would reject the dialog, whereas these keys all close it
// as accepted, like the OK button.
void TfrmAbout::keyPressEvent(QKeyEvent* event) {
    switch (event->key()) {
        case Qt::Key_Return:
        case Qt::Key_Enter:
        case Qt::Key_Escape:
        case Qt::Key_A:
            accept();
            return;
        default:
            QDialog::keyPressEvent(event);
    }
}

bool TfrmAbout::eventFilter(QObject* watched, QEvent* event) {
    // The event type is tested before the cast, which is valid for mouse events only. Until
    // started_ is set, clicks on the splash's labels do nothing here.
    if (started_ && event->type() == QEvent::MouseButtonRelease &&
        static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
        if (watched == LblEMail) LblEMailClick();
        if (watched == lblGraphics) lblGraphicsClick();
    }
    // The click is not consumed: the label still receives the event after the page or mail address
    // has been opened.
    return QDialog::eventFilter(watched, event);
}

}  // namespace lmv
