// The full-screen window: black, borderless, on top, covering the (virtual)
// screen. It shows the picture control and its panels; the full-screen
// command and its panels' behaviour come with the full-screen feature, the
// picture preparation uses what is here.
#pragma once

#include <QWidget>

class QLabel;
class QToolButton;

namespace lmv {

class TfrmFullScreen : public QWidget {
    Q_OBJECT
public:
    explicit TfrmFullScreen(QWidget* owner);

    // The preparation sets it false when it starts and true when it ends.
    bool PanelHidden = false;

    void ClearDimensionLabels();
    void ShowLoadingLabel(bool visible);
    void SetFileLabel(const QString& text);
    void SetBufferSize(int width, int height);
    void EnableButtons(bool enabled);
    QSize BufferSize() const { return bufferSize_; }

private:
    QLabel* lblLoadingFullScreen;
    QLabel* lblDimensions;
    QLabel* lblDepth;
    QLabel* lblFullScreenFilename;
    QWidget* pnlButtons;
    QSize bufferSize_;
};

}  // namespace lmv
