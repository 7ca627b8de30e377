// Small windows that show information: the about window (also the start-up
// splash), the wait strip shown while a picture loads, the application
// message strip and the version history.
#pragma once

#include <QDialog>

class QLabel;
class QPushButton;

namespace lmv {

class TfrmAbout : public QDialog {
    Q_OBJECT
public:
    explicit TfrmAbout(QWidget* owner);

    // Borderless and on top, cut just above its OK button.
    void PrepareAsSplash();
    // After the start: a normal dialog with its OK button in view.
    void BecomeAboutDialog();

private:
    QLabel* lblTitre;
    QLabel* lblVersion;
    QLabel* lblPar;
    QLabel* lblGerman;
    QPushButton* sbtOk;
};

class TfrmWaiting : public QWidget {
    Q_OBJECT
public:
    explicit TfrmWaiting(QWidget* owner);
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

private:
    QLabel* pnlMessage;
};

class TfrmHistory : public QDialog {
    Q_OBJECT
public:
    explicit TfrmHistory(QWidget* owner);
};

}  // namespace lmv
