// Small windows that show information: the wait strip shown while a picture
// loads, the application message strip and the version history.
#pragma once

#include <QDialog>

class QLabel;
class QPlainTextEdit;

namespace lmv {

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
