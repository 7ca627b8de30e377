// The application message strip, shown over the picture while work blocks the window.
#pragma once

#include <QWidget>

class QLabel;

namespace lmv {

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

}  // namespace lmv
