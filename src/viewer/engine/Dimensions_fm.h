// The six values that say how large the viewer shows a picture, kept in the
// viewer's settings key by this window itself. The editing dialog comes with
// the display-dimension options; here are the values and their storage.
#pragma once

#include <string>

#include <QDialog>

namespace lmv {

class TfrmDimensions : public QDialog {
    Q_OBJECT
public:
    TfrmDimensions(QWidget* owner, const std::string& programName);

    int ImageWidth = 600;
    int ImageHeight = 300;
    bool AutoWidth = false;
    bool AutoHeight = false;
    bool OriginalWidth = false;
    bool OriginalHeight = false;

    // 0 picture display, 1 bitmap capture, 2 video capture.
    int DimensionsMode = 0;
    bool InCaptureMode() const { return DimensionsMode != 0; }

    // The defaults, then the stored values that exist.
    void LoadDimensions();
    // Writes all six when one differs from what was last loaded or saved.
    void SaveDimensions();

private:
    struct Values {
        int width, height;
        bool autoWidth, autoHeight, originalWidth, originalHeight;
        bool operator==(const Values&) const = default;
    };
    Values Current() const;

    std::string key_;
    Values saved_{};
};

}  // namespace lmv
