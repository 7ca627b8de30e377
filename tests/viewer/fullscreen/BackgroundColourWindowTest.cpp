// The picture's surround: the texts drawn on the background colour take its
// contrasting colour, a border drag in direct display shows it where the
// picture was, and the gradient behind it all stands in while there is no
// picture.
#include <QLabel>

#include "../ViewerWindowFixture.h"
#include "EventPump.h"
#include "platform/Image32View.h"
#include "shared/Gradient.h"
#include "viewer/fullscreen/FullScreen_fm.h"
#include "viewer/picture/Waiting_fm.h"

namespace lmv::test {
namespace {

// The drawn pixel farthest from the background: a fully covered pixel of the text.
QColor TextColourOn(QWidget& widget, QColor background) {
    // grab() renders the widget into an image of its own, so the check does not depend on what
    // covers it on the screen.
    const QImage image = widget.grab().toImage();
    QColor farthest = background;
    // Starting below zero lets the first pixel win even when it equals the background; an image
    // without text therefore returns the background colour.
    int distance = -1;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const QColor c = image.pixelColor(x, y);
            // Smoothed glyph edges mix text and background, so their channel differences add up to
            // less than those of a fully covered pixel.
            const int d = std::abs(c.red() - background.red()) + std::abs(c.green() - background.green()) +
                          std::abs(c.blue() - background.blue());
            if (d > distance) {
                distance = d;
                farthest = c;
            }
        }
    return farthest;
}

class BackgroundColour : public ViewerWindowTest {
protected:
    // The answer and the colour are set first because trigger() runs the connected handlers before
    // it returns.
    void ChooseColour(const char* colour) {
        answer = QDialog::Accepted;
        answerText = colour;
        window->Action("mnuBackgroundcolor")->trigger();
    }
};

TEST_F(BackgroundColour, TheTextsOnItTakeItsContrastingColour) {
    TfrmLumivista& viewer = StartStill(WritePicture("Wide.bmp", 1800, 300), 600, 300);
    auto* wait = &viewer.Preparation().WaitingWindow();
    wait->SetWaitText(QStringLiteral("Loading image, please wait..."));
    TfrmFullScreen* fullScreen = viewer.FullScreenWindow();
    fullScreen->SetLoadingText(QStringLiteral("Loading image, please wait..."));
    auto* loading = fullScreen->findChild<QLabel*>("lblLoadingFullScreen");
    auto* size = viewer.findChild<QLabel*>("lblResizeDimensions");
    size->setText(QStringLiteral("700 x 300"));
    // Fits the label to its new text, so that the glyphs are not cut off in the grabbed image.
    size->adjustSize();
    auto* noPicture = viewer.findChild<QLabel*>("lblNoPicture");
    struct Case {
        const char* background;
        QColor text;
    };
    // Black on a light colour (red above 190, green above 170 or a sum above 381), else white.
    for (const Case& c : {Case{"#ffffff", Qt::black}, Case{"#000000", Qt::white}, Case{"#c80000", Qt::black},
                          Case{"#00b400", Qt::black}, Case{"#8080c0", Qt::black}, Case{"#000080", Qt::white}}) {
        // Each row isolates one part of the rule: #c80000 passes on red alone (200 > 190), #00b400
        // on green alone (180 > 170) and #8080c0 on its sum (128 + 128 + 192 = 448 > 381). #000080
        // meets none of them with a sum of 128, so its text is white.
        ChooseColour(c.background);
        const QColor background(QString::fromLatin1(c.background));
        for (QWidget* text : {static_cast<QWidget*>(wait), static_cast<QWidget*>(loading),
                              static_cast<QWidget*>(size), static_cast<QWidget*>(noPicture)})
            EXPECT_EQ(TextColourOn(*text, background), c.text) << text->objectName().toStdString() << " on "
                                                                << c.background;
    }
}

TEST_F(BackgroundColour, ABorderDragInDirectDisplayShowsItWhereThePictureWas) {
    TfrmLumivista& viewer = StartStill(WritePicture("Wide.bmp", 1800, 300), 600, 300);
    ChooseColour("#ff00ff");
    viewer.Action("mnuDirectDisplayOn")->trigger();
    ASSERT_TRUE(viewer.Settings().DirectDisplay);
    QWidget* client = viewer.findChild<QWidget*>("ClientArea");
    // Taken before the resize, because the test looks at the place the picture had, wherever the
    // control lies during the drag.
    const QRect picture = viewer.PictureControl()->geometry();
    // The picture itself is drawn there before the drag.
    EXPECT_NE(client->grab(picture).toImage().pixelColor(picture.width() / 2, picture.height() / 2),
              QColor(255, 0, 255));
    viewer.resize(viewer.width() + 100, viewer.height());
    ASSERT_TRUE(viewer.BorderDrag().BorderDragRunning());
    const QImage during = client->grab(picture).toImage();
    // The grabbed image has its origin at the picture's top left corner, so the label's rectangle
    // is shifted by the same amount. Its pixels are skipped below, since the text drawn there is
    // not the plain background colour.
    const QRect readOut = viewer.findChild<QLabel*>("lblResizeDimensions")->geometry().translated(-picture.topLeft());
    for (int y = 0; y < during.height(); y += 10) {
        for (int x = 0; x < during.width(); x += 10) {
            if (readOut.contains(x, y)) continue;
            ASSERT_EQ(during.pixelColor(x, y), QColor(255, 0, 255)) << x << " " << y;
        }
    }
    // Lets the drag end and the preparation it leads to finish before the test is torn down.
    ASSERT_TRUE(WaitFor([&] { return !viewer.BorderDrag().BorderDragRunning() && !viewer.Preparation().Busy(); }));
}

TEST_F(BackgroundColour, TheGradientFillsTheClientAreaBehindEverythingWhileThereIsNoPicture) {
    TfrmLumivista& viewer = StartStill(WritePicture("Wide.bmp", 1800, 300), 600, 300);
    auto* gradient = viewer.findChild<TGradient*>("grdBackground");
    QWidget* client = viewer.findChild<QWidget*>("ClientArea");
    ASSERT_NE(gradient, nullptr);
    EXPECT_EQ(gradient->parentWidget(), client);
    EXPECT_FALSE(gradient->isVisible());
    viewer.Action("MnuDiscardimage")->trigger();
    ASSERT_TRUE(gradient->isVisible());
    // Gives pending layout and resize events time to run before the sizes are compared.
    PumpFor(20);
    EXPECT_EQ(gradient->geometry(), client->rect());
    // Qt keeps child widgets in stacking order with the lowest first, so being first in this list
    // means lying behind all its siblings.
    EXPECT_EQ(client->findChildren<QWidget*>(Qt::FindDirectChildrenOnly).first(), gradient);
    viewer.FileOpening().OpenFile(WritePicture("Other.bmp", 1800, 300).string());
    EXPECT_TRUE(viewer.DisplayReady());
    EXPECT_FALSE(gradient->isVisible());
}

}  // namespace
}  // namespace lmv::test
