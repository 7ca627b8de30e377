// The screen saver's about box, shown from the configuration: its version,
// its makers, a picture strip that can scroll, and links to write to the
// makers and to the graphics library.
#pragma once

#include <QDialog>

class QLabel;
class QPushButton;
class QTimer;

namespace lmv {

class TfrmAboutScr : public QDialog {
    Q_OBJECT
public:
    explicit TfrmAboutScr(QWidget* owner);

    // Set by the configuration before showing, read back after.
    bool ScrollInAboutPanel = true;
    int Language = 0;
    int ScrollCounter = 0;

    QLabel* imgStrip;
    QLabel* lblTitle;
    QLabel* lblVersion;
    QLabel* lblBy;
    QLabel* lblMakers;
    QLabel* LblEMail;
    QLabel* lblGraphics;
    QPushButton* sbtOK;
    QTimer* tmrScroll;

    void ApplyTexts();
    void tmrScrollTimer();
    void imgStripClick();
    void LblEMailClick();
    void lblGraphicsClick();

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void ShowStripAt(int offset);
    QPixmap strip_;
};

// The mailto address with the subject of the language (none for languages other than English and French).
std::string AboutMailAddress(const std::string& contact, int language);

}  // namespace lmv
