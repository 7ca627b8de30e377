// The windows the start leaves until the first frame: none of them exists
// before it, one used earlier is made then with what the start gave it, and
// after the first frame every one exists as it would have from the start.
#include <QAction>
#include <QDialog>
#include <QLabel>

#include "EventPump.h"
#include "ViewerWindowFixture.h"
#include "viewer/engine/Movie_fm.h"
#include "viewer/texts/DefaultValues_fm.h"

namespace lmv::test {
namespace {

using DeferredWindows = ViewerWindowTest;

constexpr const char* kLaterWindows[] = {"frmHelp", "frmDefaultValues", "frmMovie", "frmFrequency",
                                         "frmPanoramaSearch", "frmSlideShow", "frmHistory"};

TEST_F(DeferredWindows, WindowsWaitForTheFirstFrameAndOneUsedEarlierSpeaksTheInterfaceLanguage) {
    StoreInteger("Language", 1);
    StoreString("CaptureBmpFilename", "Prise");
    TfrmLumivista& viewer = Create();
    for (const char* name : kLaterWindows) EXPECT_EQ(viewer.findChild<QWidget*>(name), nullptr) << name;
    EXPECT_FALSE(viewer.StartFinished());

    // The default-values dialog, opened before the first frame, is made for it in French.
    TfrmDefaultValues* shown = nullptr;
    whileOpen = [&](const ModalRequest& request) { shown = dynamic_cast<TfrmDefaultValues*>(request.window); };
    answer = 2;
    viewer.Action("mnuDefaultValues")->trigger();
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(shown->findChild<QLabel*>("lblTitle")->text(), QStringLiteral("Valeurs par défaut des paramètres image"));

    viewer.show();
    ASSERT_TRUE(WaitFor([&] { return viewer.StartFinished(); }));
    for (const char* name : kLaterWindows) EXPECT_NE(viewer.findChild<QWidget*>(name), nullptr) << name;
    EXPECT_EQ(viewer.findChildren<QWidget*>("frmDefaultValues").size(), 1u);
    // Made later, with the values the start read.
    EXPECT_EQ(viewer.findChild<TfrmMovie*>("frmMovie")->BmpBaseName, "Prise");
    // The questions of the Help menu carry the help's texts.
    EXPECT_FALSE(viewer.Action("mnuQuestion1")->text().isEmpty());
}

}  // namespace
}  // namespace lmv::test
