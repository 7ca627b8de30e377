// The overview of the whole picture with the visible part framed. The
// window itself comes with the overview feature; the preparation and the
// drawing already keep it informed of the picture and the frame position.
#pragma once

#include <string>

#include <QDialog>

#include "platform/Bitmap32.h"

namespace lmv {

class TfrmCompleteImage : public QDialog {
    Q_OBJECT
public:
    explicit TfrmCompleteImage(QWidget* owner);

    // Remembers the picture to show, fitted into maxWidth x maxHeight.
    void ShowCompleteImage(const std::string& fileName, int stretchFilter, const Bitmap32& picture, int maxHeight,
                           int maxWidth);
    void SetMarkerOrientation(int orientation) { MarkerOrientation = orientation; }
    void UpdateCompleteImageMarker(bool rebuild);
    void SetVisiblePartPosition(int position) { FramePosition = position; }

    int ShownWidth = 0;
    int ShownHeight = 0;
    int FramePosition = 0;
    int MarkerOrientation = 1;

private:
    std::string lastFile_;
    int lastFilter_ = -1;
};

}  // namespace lmv
