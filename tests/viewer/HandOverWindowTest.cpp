// Second viewers' command lines reaching the running window while it
// prepares a picture: they wait for the end of the preparation and then run
// in the order they came.
#include <functional>
#include <string>
#include <vector>

#include <QTimer>

#include "Fixtures.h"
#include "ViewerWindowFixture.h"
#include "platform/Image32View.h"

namespace lmv::test {
namespace {

class HandOverWhileBusy : public ViewerWindowTest {
protected:
    std::vector<std::string> HistoryNames() const {
        std::vector<std::string> names;
        for (const TOldFileParameters& entry : window->OldFiles)
            if (!entry.Name.empty()) names.push_back(entry.Name);
        return names;
    }
};

TEST_F(HandOverWhileBusy, AHandOverDuringAPreparationRunsWhenItHasEnded) {
    const std::string a = WritePicture("A.jpg", 900, 200).string();
    const std::string b = WritePicture("B.jpg", 1200, 300).string();
    const std::string c = WritePicture("C.bmp", 700, 150).string();
    const std::string d = WritePicture("D.jpg", 1000, 125).string();
    StoreString("ImageFileName", a);
    TfrmLumivista& viewer = Start();

    // Two second viewers hand their pictures over while B is being prepared.
    std::vector<HandOverAnswer> answers;
    std::function<void()> handOverWhileBusy = [&] {
        if (!viewer.Busy) {
            QTimer::singleShot(0, &viewer, handOverWhileBusy);
            return;
        }
        answers.push_back(viewer.TakeHandOver(HandOver({c})));
        answers.push_back(viewer.TakeHandOver(HandOver({d})));
    };
    QTimer::singleShot(0, &viewer, handOverWhileBusy);
    viewer.OpenFile(b);

    EXPECT_EQ(answers, (std::vector<HandOverAnswer>{HandOverAnswer::Queued, HandOverAnswer::Queued}));
    EXPECT_EQ(viewer.ImageFileName, b) << "the preparation under way ends with its own picture";
    EXPECT_TRUE(viewer.windowTitle().contains(QStringLiteral("B.jpg")));
    ASSERT_TRUE(WaitFor([&] { return viewer.ImageFileName == d && !viewer.Busy; }));
    EXPECT_EQ(HistoryNames(), (std::vector<std::string>{c, b, a})) << "each in its turn";
    EXPECT_TRUE(viewer.windowTitle().contains(QStringLiteral("D.jpg")));
    EXPECT_EQ(viewer.DisplayGeometry().ScaledWidth * 125, 1000 * viewer.PictureControl()->height())
        << "D's pixels under D's name";

    // Nothing kept any more: the next one runs at once.
    EXPECT_EQ(viewer.TakeHandOver(HandOver({a})), HandOverAnswer::Handled);
    EXPECT_EQ(viewer.ImageFileName, a);
}

TEST_F(HandOverWhileBusy, AHandOverForAnotherWindowIsRefused) {
    TfrmLumivista& viewer = Start();
    HandOverMessage message = HandOver({"SHUTDOWN"});
    message.className = "TfrmLmvInfo";
    EXPECT_EQ(viewer.TakeHandOver(message), HandOverAnswer::Refused);
    EXPECT_TRUE(viewer.isVisible());
}

}  // namespace
}  // namespace lmv::test
