// The updater's list: lines of plain text at a fixed pitch, drawn only where
// they show, so that a run of thousands of files adds each line at no cost.
// It shows no caret and takes no focus.
#pragma once

#include <QString>
#include <QStringList>
#include <QWidget>

namespace lmv {

class TFileListMemo : public QWidget {
    Q_OBJECT
public:
    explicit TFileListMemo(QWidget* parent = nullptr);

    void SetLines(const QStringList& lines);
    void AddLine(const QString& line);
    void Clear();
    const QStringList& Lines() const { return lines_; }
    QString Text() const { return lines_.join('\n'); }
    void SetCentred(bool centred);

    // Pixels from one line to the next.
    static constexpr int kLinePitch = 17;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QStringList lines_;
    bool centred_ = false;
};

}  // namespace lmv
