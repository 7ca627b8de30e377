// The wait strip shown while a picture loads.
#pragma once

#include <QWidget>

class QLabel;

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

}  // namespace lmv
