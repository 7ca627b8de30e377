// The windows the start does not show are made when first used: none of them
// exists after the start, and one used is made then with what the start gave it.
#include <QAction>
#include <QDialog>
#include <QLabel>

#include "../ViewerWindowFixture.h"
#include "EventPump.h"
#include "viewer/capture/Movie_fm.h"
#include "viewer/options/About_fm.h"
#include "viewer/options/DefaultValues_fm.h"

namespace lmv::test {
namespace {

using DeferredWindows = ViewerWindowTest;

// The about window too, when no splash showed.
constexpr const char* kLaterWindows[] = {"frmHelp",       "frmDefaultValues", "frmMovie",  "frmFrequency",
                                         "frmPanoramaSearch", "frmSlideShow", "frmHistory", "frmAbout"};

TEST_F(DeferredWindows, WindowsAreMadeAtTheirFirstUseAndOneUsedSpeaksTheInterfaceLanguage) {
    StoreInteger("Language", 1);
    StoreString("CaptureBmpFilename", "Prise");
    TfrmLumivista& viewer = Start();
    ASSERT_TRUE(viewer.StartFinished());
    for (const char* name : kLaterWindows) EXPECT_EQ(viewer.findChild<QWidget*>(name), nullptr) << name;

    // The default-values dialog, opened now, is made for it in French.
    TfrmDefaultValues* shown = nullptr;
    whileOpen = [&](const ModalRequest& request) { shown = dynamic_cast<TfrmDefaultValues*>(request.window); };
    answer = 2;
    viewer.Action("mnuDefaultValues")->trigger();
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(shown->findChild<QLabel*>("lblTitle")->text(), QStringLiteral("Valeurs par défaut des paramètres image"));
    viewer.Action("mnuDefaultValues")->trigger();
    EXPECT_EQ(viewer.findChildren<QWidget*>("frmDefaultValues").size(), 1u) << "made once";
    // Made later, with the values the start read.
    EXPECT_EQ(dynamic_cast<TfrmMovie*>(viewer.OwnedWindow("frmMovie"))->BmpBaseName, "Prise");
    // The about window made after the start is the about dialog, in French.
    auto* about = dynamic_cast<TfrmAbout*>(viewer.OwnedWindow("frmAbout"));
    EXPECT_EQ(about->findChild<QLabel*>("lblTitre")->text(), QStringLiteral("Visionneuse de panoramas"));
    EXPECT_EQ(about->size(), QSize(323, 306));
    // The questions of the Help menu carry the help's texts, the help window made or not.
    EXPECT_FALSE(viewer.Action("mnuQuestion1")->text().isEmpty());
}

}  // namespace
}  // namespace lmv::test
