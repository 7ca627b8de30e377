// The black screen shown while a panorama show reads its list: the list's
// name, then what the reading found missing; Esc or a double click on it
// ends the show.
#pragma once

#include <QRect>
#include <QWidget>

class QKeyEvent;
class QLabel;
class QMouseEvent;

namespace lmv {

class TfrmLoadingList : public QWidget {
    Q_OBJECT
public:
    TfrmLoadingList();

    // Covers the display rectangle; with popupsInFirstScreen the label is
    // centred on the part of the primary screen (primary, in the same
    // coordinates) that the window covers, else in the window.
    void ShowOver(const QRect& display, bool popupsInFirstScreen, const QRect& primary, const QString& listName);
    // Appends to the label (the texts carry "\r" as line breaks).
    void AppendText(const QString& text);
    QString Text() const;
    // Esc or a double click asked the show to end, as during the show.
    bool StopAsked() const { return stopAsked_; }

    QLabel* lblLoading;

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;

private:
    void AskStop();
    bool stopAsked_ = false;
};

// Where the 640 x 120 label goes inside a window at display.
QPoint LoadingLabelPosition(const QRect& display, bool popupsInFirstScreen, const QRect& primary,
                            const QSize& label);

}  // namespace lmv
