// The version history window.
#pragma once

#include <QDialog>

class QPlainTextEdit;

namespace lmv {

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
