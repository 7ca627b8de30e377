// The about window, which is also the start-up splash.
#pragma once

#include <QDialog>
#include <QTimer>
#include <QUrl>

#include "platform/Processes.h"

class QLabel;
class QPushButton;

namespace lmv {

class TStripPicture;

// The mail address of the contact with the subject of the interface language
// (none for a language without a subject of its own).
QUrl AboutMailAddress(const QString& contact, int languageCode);

class TfrmAbout : public QDialog {
    Q_OBJECT
public:
    // The mail and graphics links open with openInBrowser.
    TfrmAbout(QWidget* owner, PageOpener openInBrowser);

    // Borderless and on top, cut just above its OK button.
    void PrepareAsSplash();
    // Its size as the splash, and as the about dialog it becomes.
    static QSize SplashSize();
    static QSize AboutDialogSize();
    // After the start: a normal dialog with its OK button, the mail link and
    // the clickable picture.
    void BecomeAboutDialog();

    // The picture scrolls only when asked and the scroll flag is set; it
    // always starts again from its first position.
    void SetPictureScrolling(bool on);
    // The main window's choice whether the picture scrolls; the modal use
    // gives it back changed by clicks on the picture.
    void SetScrollFlag(bool scroll) { scrollFlag_ = scroll; }
    bool ScrollFlag() const { return scrollFlag_; }
    void SetLanguage(int languageCode);
    int StripCounter() const { return counter_; }
    QPushButton* OkButton() const { return sbtOk; }

    void tmrSplashTimer();
    void imgSmallSchilthornClick();
    void LblEMailClick();
    void lblGraphicsClick();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QLabel* lblTitre;
    QLabel* lblVersion;
    QLabel* lblPar;
    QLabel* lblMakers;
    QLabel* LblEMail;
    QLabel* lblGraphics;
    TStripPicture* imgSmallSchilthorn;
    QPushButton* sbtOk;
    QTimer tmrSplash;
    PageOpener openInBrowser_;
    int counter_ = 0;
    bool scrollFlag_ = true;
    int language_ = 0;
    bool started_ = false;
};

}  // namespace lmv
