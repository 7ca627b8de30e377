// The preview inside its host's window, and the host's window itself: a
// window of another program that the preview or a run draws into (the
// preview's parent, or the window the system's screen saver covers the
// screen with), watched until that program closes it.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>

#include <QRect>
#include <QSize>

class QLabel;
class QPainter;
class QTimer;
class QWidget;
class QWindow;

namespace lmv {

class TSaverRun;

class TPreviewHost {
public:
    struct TNotifications {
        // The host closed its window: what showed in it ends with it.
        std::function<void()> hostWindowClosed;
    };

    // window: the saver's window, which a host's window takes as its child.
    TPreviewHost(QWidget& window, TSaverRun& run, TNotifications notifications);
    TPreviewHost(const TPreviewHost&) = delete;
    TPreviewHost& operator=(const TPreviewHost&) = delete;

    // The strip moving inside the host's window, from the stored position;
    // false when the host does not exist.
    bool StartPreview(std::uint32_t host);
    // Makes the window a child of the host's window, of that size (the
    // host's own when none is given); false when the host does not exist.
    bool AttachToHostWindow(std::uint32_t host, std::optional<QSize> size);
    // A window of the run drawn into the host's window too, over the main one.
    void EmbedInHostWindow(QWidget& widget, QRect geometry);
    // Drawn into a window of another program: its size is the host's.
    bool Hosted() const { return HostWindow_ != nullptr; }

    void ReadPreviewPosition();
    void WritePreviewPosition();
    // The strip's column at the window's left edge.
    std::int32_t PreviewPosition() const { return PreviewPosition_; }
    void PaintPreview(QPainter& painter) const;
    void StopPreview();

private:
    void tmrPreviewTimer();
    void tmrHostWindowTimer();

    QWidget& Window_;
    TSaverRun& Run_;
    TNotifications Notify_;
    QLabel* imgPreview = nullptr;
    QTimer* tmrPreview = nullptr;
    QTimer* tmrHostWindow = nullptr;
    std::uint32_t HostWindowId_ = 0;
    QWindow* HostWindow_ = nullptr;
    std::int32_t PreviewPosition_ = 0;
};

}  // namespace lmv
