// The floor of a desktop window with this toolkit: a main window of
// 1920 x 1080 with a two-item menu bar and nothing else, which prints the
// time of its first frame on the screen as the programs' start-up hook does
// ("first frame <microseconds since the epoch>") and ends. It links the
// toolkit's widgets only.
#include <chrono>
#include <cstdio>
#include <cstdlib>

#include <QApplication>
#include <QMainWindow>
#include <QMenuBar>
#include <QPainter>
#include <QWindow>

namespace {

class BareWindow : public QMainWindow {
protected:
    void paintEvent(QPaintEvent* event) override {
        QMainWindow::paintEvent(event);
        QPainter(this).fillRect(rect(), Qt::darkGray);
        // The frame counts once painted while shown, after the toolkit handed it to the screen.
        if (timed_ || !windowHandle() || !windowHandle()->isExposed()) return;
        timed_ = true;
        QMetaObject::invokeMethod(
            this,
            [] {
                const auto now = std::chrono::duration_cast<std::chrono::microseconds>(
                    std::chrono::system_clock::now().time_since_epoch());
                std::fprintf(stderr, "first frame %lld\n", static_cast<long long>(now.count()));
                std::fflush(stderr);
                std::_Exit(0);
            },
            Qt::QueuedConnection);
    }

private:
    bool timed_ = false;
};

}  // namespace

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    BareWindow window;
    window.menuBar()->addMenu(QStringLiteral("&File"));
    window.menuBar()->addMenu(QStringLiteral("&Help"));
    window.resize(1920, 1080);
    window.show();
    return application.exec();
}
