// Second viewers' command lines reaching the running window while it
// starts or prepares a picture: they wait for the end of it and then run
// in the order they came.
#include <functional>
#include <string>
#include <vector>

#include <QTimer>

#include "../ViewerWindowFixture.h"
#include "EventPump.h"
#include "Fixtures.h"
#include "TestEnvironment.h"
#include "platform/Image32View.h"
#include "shared/OtherInstance.h"

namespace lmv::test {
namespace {

class HandOverWhileBusy : public ViewerWindowTest {
protected:
    std::vector<std::string> HistoryNames() const {
        std::vector<std::string> names;
        for (const TOldFileParameters& entry : window->Settings().OldFiles)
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
    bool handedOver = false;
    std::function<void()> handOverWhileBusy = [&] {
        if (!viewer.Preparation().Busy()) {
            QTimer::singleShot(0, &viewer, handOverWhileBusy);
            return;
        }
        viewer.FileOpening().TakeHandOver(HandOver({c}));
        viewer.FileOpening().TakeHandOver(HandOver({d}));
        handedOver = true;
    };
    QTimer::singleShot(0, &viewer, handOverWhileBusy);
    viewer.FileOpening().OpenFile(b);

    EXPECT_TRUE(handedOver);
    EXPECT_EQ(viewer.Settings().ImageFileName, b) << "the preparation under way ends with its own picture";
    EXPECT_TRUE(viewer.windowTitle().contains(QStringLiteral("B.jpg")));
    ASSERT_TRUE(WaitFor([&] { return viewer.Settings().ImageFileName == d && !viewer.Preparation().Busy(); }));
    EXPECT_EQ(HistoryNames(), (std::vector<std::string>{c, b, a})) << "each in its turn";
    EXPECT_TRUE(viewer.windowTitle().contains(QStringLiteral("D.jpg")));
    EXPECT_EQ(viewer.DisplayGeometry().ScaledWidth * 125, 1000 * viewer.PictureControl()->height())
        << "D's pixels under D's name";

    // Nothing kept any more: the next one runs as soon as the window gets to it.
    viewer.FileOpening().TakeHandOver(HandOver({a}));
    EXPECT_TRUE(WaitFor([&] { return viewer.Settings().ImageFileName == a; }));
}

// The start may wait for the user (here: the settings could not be read);
// a hand-over taken meanwhile runs once the start is over, never inside it.
TEST_F(HandOverWhileBusy, AHandOverDuringTheStartRunsWhenItIsOver) {
    WriteBytes(RegistryFile(), "not a settings store");
    bool taken = false;
    whileOpen = [&](const ModalRequest&) {
        if (taken) return;
        taken = true;
        window->FileOpening().TakeHandOver(HandOver({"SHUTDOWN"}));
        PumpFor(200);  // what a person's reading lets through
        EXPECT_NE(InstanceParamStr(1), "SHUTDOWN") << "it ran inside the start";
    };
    TfrmLumivista& viewer = Create();
    ASSERT_TRUE(taken);
    viewer.ShowOnceStarted();
    EXPECT_TRUE(WaitFor([&] { return InstanceParamStr(1) == "SHUTDOWN" && !viewer.isVisible(); }))
        << "closed once the start was over";
}

}  // namespace
}  // namespace lmv::test
