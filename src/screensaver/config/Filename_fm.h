// The one-line pop-up of the list editor that shows a picture's whole file
// name over the list, fading in and out.
#pragma once

#include <functional>

#include <QColor>
#include <QWidget>

class QLabel;
class QTimer;

namespace lmv {

class TfrmFilename : public QWidget {
    Q_OBJECT
public:
    explicit TfrmFilename(QWidget* owner = nullptr);

    void ShowFullFilename(const QString& text);
    void SetPopupVisible(bool on);
    void SetSelectedLook(bool on);
    void SetColourScheme(bool colored);
    void SetAlphaPercent(int percent);
    void SetFadeStep(int percent);

    bool PopupVisibleWanted() const { return visibleWanted_; }
    bool SelectedLook() const { return selected_; }
    int AlphaPercent() const { return alpha_; }
    int FadeStep() const { return fadeStep_; }
    QColor BackgroundColour() const;
    QColor TextColour() const;

    // Bound by the list editor.
    std::function<void(Qt::KeyboardModifiers)> OnClick;
    std::function<void()> OnDoubleClick;
    std::function<void(const QString&)> OnKeyPress;
    std::function<void(int key, Qt::KeyboardModifiers)> OnKeyDown;

    // Where the pointer may be for the pop-up to stay: its rectangle widened
    // by 7 pixels to the left, edges included.
    static bool KeepsPopup(const QRect& window, const QPoint& pointer);

    QLabel* lblFilename;
    QTimer* tmrBlend;
    QTimer* tmrExit;

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

public:
    void tmrBlendTimer();
    void tmrExitTimer();

private:
    void ApplyLook();

    QString text_;
    bool visibleWanted_ = false;
    bool selected_ = false;
    bool coloured_ = false;
    QColor normalBackground_, normalText_, selectedBackground_, selectedText_;
    int alpha_ = 0;
    int fadeStep_ = 20;
    Qt::KeyboardModifiers pressModifiers_;
    bool releaseEndsDoubleClick_ = false;
};

}  // namespace lmv
