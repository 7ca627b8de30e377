// The floor of a desktop program that shows a picture with this toolkit:
// the picture read the toolkit's way (QImageReader at a scaled size) and
// painted by a bare window, which bench/startup.sh watches on the screen as
// it watches the programs.
//   lmv_bare_window PICTURE ROWS WIDTH   a main window with a two-item menu
//       bar, the picture fitted to ROWS rows in a client area WIDTH wide;
//   lmv_bare_window --full-screen PICTURE   a frameless black window over
//       the screen, the picture fitted to the screen's height.
// It links the toolkit's widgets only.
#include <cstdio>
#include <cstring>

#include <QApplication>
#include <QImageReader>
#include <QMainWindow>
#include <QMenuBar>
#include <QPainter>
#include <QScreen>

namespace {

class PictureView : public QWidget {
public:
    explicit PictureView(QImage picture) : picture_(std::move(picture)) {
        setAttribute(Qt::WA_OpaquePaintEvent);
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.fillRect(rect(), Qt::black);
        painter.drawImage(0, 0, picture_);
    }

private:
    QImage picture_;
};

QImage ReadFitted(const QString& file, int rows) {
    QImageReader reader(file);
    const QSize size = reader.size();
    if (size.isEmpty()) return {};
    reader.setScaledSize(QSize(int(qint64(size.width()) * rows / size.height()), rows));
    return reader.read();
}

}  // namespace

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    const bool fullScreen = argc == 3 && std::strcmp(argv[1], "--full-screen") == 0;
    if (!fullScreen && argc != 4) {
        std::fprintf(stderr, "usage: lmv_bare_window PICTURE ROWS WIDTH | --full-screen PICTURE\n");
        return 2;
    }
    const QString file = QString::fromLocal8Bit(argv[fullScreen ? 2 : 1]);
    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    const int rows = fullScreen ? screen.height() : std::atoi(argv[2]);
    const QImage picture = ReadFitted(file, rows);
    if (picture.isNull()) {
        std::fprintf(stderr, "cannot read %s\n", argv[fullScreen ? 2 : 1]);
        return 1;
    }
    QMainWindow window;
    window.setCentralWidget(new PictureView(picture));
    if (fullScreen) {
        window.setWindowFlags(Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint);
        window.setGeometry(screen);
    } else {
        window.menuBar()->addMenu(QStringLiteral("&File"));
        window.menuBar()->addMenu(QStringLiteral("&Help"));
        window.resize(std::atoi(argv[3]), rows + window.menuBar()->sizeHint().height());
    }
    window.show();
    return application.exec();
}
