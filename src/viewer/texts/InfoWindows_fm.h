// Small windows that show information: the about window (also the start-up
// splash), the wait strip shown while a picture loads, the application
// message strip and the version history.
#pragma once

#include <QDialog>
#include <QTimer>
#include <QUrl>

#include "platform/Processes.h"

class QLabel;
class QPlainTextEdit;
class QPushButton;

namespace lmv {

// The strip picture's next counter: 0, 1, ..., 309, then 0 again.
int NextStripCounter(int counter);
// The mail address of the contact with the subject of the interface language
// (none for a language without a subject of its own).
QUrl AboutMailAddress(const QString& contact, int languageCode);

// The picture of the about window's strip, drawn shifted left by its shift.
class TStripPicture : public QWidget {
    Q_OBJECT
public:
    explicit TStripPicture(QWidget* parent);
    void SetShift(int pixels);
    int Shift() const { return shift_; }
    void SetClickable(bool clickable) { clickable_ = clickable; }

signals:
    void clicked();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    QPixmap picture_;
    int shift_ = 0;
    bool clickable_ = false;
};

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

class TfrmWaiting : public QWidget {
    Q_OBJECT
public:
    explicit TfrmWaiting(QWidget* owner);
    // Shown and painted before the caller's long work starts.
    void ShowNow();
    void SetWaitText(const QString& text);
    QString WaitText() const;

private:
    QLabel* lblWait;
};

class TfrmApplicationMessage : public QWidget {
    Q_OBJECT
public:
    explicit TfrmApplicationMessage(QWidget* owner);
    void SetMessage(const QString& text);
    QString Message() const;
    // Shows the message centred over the picture and paints it at once, for
    // work that blocks the window until HideMessage.
    void ShowOver(const QWidget& picture, const QString& text);
    void HideMessage() { hide(); }

private:
    QLabel* pnlMessage;
};

class TfrmHistory : public QDialog {
    Q_OBJECT
public:
    explicit TfrmHistory(QWidget* owner);

    // While not allowed, the window keeps its size against every attempt.
    void SetResizingAllowed(bool allowed);
    bool ResizingAllowed() const { return resizingAllowed_; }
    void LoadHistoryText(int languageCode);
    QString HistoryText() const;

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    QPlainTextEdit* memHistory;
    bool resizingAllowed_ = false;
};

// The version history of the language: French for 1, English otherwise.
QString VersionHistoryText(int languageCode);

}  // namespace lmv
