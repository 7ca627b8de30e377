// Exporting the viewer's help to a text file, and reading it back.
#include <QAction>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <sys/stat.h>

#include "Fixtures.h"
#include "TestEnvironment.h"
#include "../ViewerWindowFixture.h"
#include "platform/TextFiles.h"
#include "shared/help/HelpExport_fm.h"
#include "viewer/help/Help_fm.h"
#include "viewer/help/ViewerHelpContent.h"

namespace lmv::test {
namespace {

// Drives the export dialog against real files and compares what it wrote, or the message it
// raised, with what the help window shows. ExpectedText builds the wanted file from the content
// structure and a set of captions, and asks the laid-out window just which labels are hidden, so
// Start has to come first. Facts supplies the page addresses those captions are composed with.
// Dialogs are steered through the fixture: answer is the reply given, whileOpen acts while a
// dialog is up, and requests records what was asked.
class HelpExport : public ViewerWindowTest {
protected:
    // Needs a started window that owns a dialog of this name, because the cast's result is
    // dereferenced at once.
    TfrmHelpExport& Dialog() { return *dynamic_cast<TfrmHelpExport*>(window->OwnedWindow("frmHelpExport")); }
    std::filesystem::path DefaultTarget(int language) {
        return DocumentsDir() / "Lumivista" / (language == 1 ? "AideVisionneuseLumivista.txt" : "LumivistaViewerHelp.txt");
    }
    // The text the content tables give for the visible help, in display order.
    std::string ExpectedText(const QHash<QString, QString>& captions) {
        std::string text;
        const auto& elements = ViewerHelpStructure().elements;
        // Gathered in a first pass because the separator after an element depends on the next
        // visible element, which need not be the next one in the table.
        std::vector<const THelpElement*> shown;
        for (const THelpElement& element : elements) {
            if (!element.name.startsWith(u"lblHelp")) continue;
            // isHidden is true just for labels hidden themselves; isVisible would also be false
            // for the whole help while its window is not shown.
            if (window->ViewerHelp().HelpWindow()->Label(element.name)->isHidden()) continue;
            shown.push_back(&element);
        }
        for (std::size_t i = 0; i < shown.size(); ++i) {
            const THelpElement& element = *shown[i];
            const std::string caption = captions.value(element.name).toStdString();
            const bool centred = element.style == THelpStyle::Title || element.style == THelpStyle::Heading;
            const bool beforeLink = i + 1 < shown.size() && shown[i + 1]->style == THelpStyle::WebLink;
            // A mark "Q:" followed by "Why" gives "Q: Why", a heading "Files" gives "\nFiles\n\n",
            // and a paragraph before a web link ends in a space so that the address stays on its
            // line.
            text += (centred ? "\n" : "") + caption + (element.style == THelpStyle::Mark || beforeLink ? " " : "\n\n");
        }
        return text;
    }
    // The numbers in the label names do not follow the order of the fields: lblHelpUrl3 is the
    // submission page and lblHelpUrl2 the developer's.
    TViewerHelpFacts Facts() {
        TViewerHelpFacts facts;
        facts.panoramasPage = window->ViewerHelp().HelpWindow()->Label("lblHelpUrl")->text();
        facts.submissionPage = window->ViewerHelp().HelpWindow()->Label("lblHelpUrl3")->text();
        facts.developerPage = window->ViewerHelp().HelpWindow()->Label("lblHelpUrl2")->text();
        return facts;
    }
};

TEST_F(HelpExport, TheExportOfEachLanguageReadsBackAsTheHelpText) {
    TfrmLumivista& viewer = Start();
    viewer.Action("mnuScreenSaver")->setVisible(true);
    for (int language : {0, 1}) {
        // The program's language and the help's are separate settings; both are set so that file
        // name and text are expected in the same language.
        viewer.Settings().Language = TLanguageCode(language);
        viewer.ViewerHelp().SetHelpLanguage(language);
        requests.clear();
        answer = 1;
        // The dialog itself is answered by pressing its OK.
        whileOpen = [this](const ModalRequest& request) {
            if (request.kind == "help-export") {
                whileOpen = nullptr;
                Dialog().sbtOkClick();
            }
        };
        viewer.Action("mnuHlpExportHelp")->trigger();
        const auto text = ReadTextFile(DefaultTarget(language));
        ASSERT_TRUE(text) << "language " << language;
        EXPECT_EQ(*text, ExpectedText(ComposeViewerHelp(language, Facts()))) << "language " << language;
        // Fixed fragments, so a mistake shared by the export and ExpectedText would still show.
        EXPECT_NE(text->find(language ? "Q: Pourquoi" : "Q: Why"), std::string::npos);
        EXPECT_NE(text->find(language ? "\nR: " : "\nA: "), std::string::npos);
        EXPECT_EQ(text->find('\r'), std::string::npos);
        EXPECT_EQ(text->find("lblHlp"), std::string::npos);
    }
}

TEST_F(HelpExport, HiddenBlocksStayOutAndTheFolderIsMadeWhenMissing) {
    TfrmLumivista& viewer = Start();
    viewer.Action("mnuScreenSaver")->setVisible(false);
    viewer.ViewerHelp().DimensionHelp();
    std::filesystem::remove_all(DocumentsDir() / "Lumivista");
    TfrmHelpExport& dialog = Dialog();
    // The menu command is bypassed here, so the dialog has to be told which help window to export.
    dialog.HelpForm = viewer.ViewerHelp().HelpWindow();
    dialog.InitHelpExport("Out.txt");
    dialog.sbtOkClick();
    const auto text = ReadTextFile(DocumentsDir() / "Lumivista" / "Out.txt");
    ASSERT_TRUE(text);
    // A hidden label keeps its text. Were that text empty, find would return 0 and the check would
    // fail rather than pass unnoticed.
    EXPECT_EQ(text->find(viewer.ViewerHelp().HelpWindow()->Label("lblHelp572")->text().toStdString()), std::string::npos);
    EXPECT_EQ(text->find(viewer.ViewerHelp().HelpWindow()->Label("lblHelp938Q")->text().toStdString()), std::string::npos);
    // The notice names the folder itself, not its placeholder.
    EXPECT_EQ(requests.back().text, "The help has been exported to\r" + (DocumentsDir() / "Lumivista" / "Out.txt").string());
}

TEST_F(HelpExport, ExistingReadOnlyAndUnwritableTargetsGetTheirMessages) {
    TfrmLumivista& viewer = Start();
    TfrmHelpExport& dialog = Dialog();
    dialog.HelpForm = viewer.ViewerHelp().HelpWindow();
    dialog.InitHelpExport("Help.txt");
    const auto target = DocumentsDir() / "Lumivista" / "Help.txt";
    std::filesystem::create_directories(target.parent_path());
    WriteBytes(target, "old");
    // Overwrite refused: nothing written, the dialog stays.
    answer = 2;
    dialog.sbtOkClick();
    EXPECT_EQ(requests.back().text, "This file already exists.\rDo you want to overwrite it?");
    EXPECT_EQ(*ReadTextFile(target), "old");
    // Read only.
    answer = 1;
    // Replaces the whole mode, leaving the owner's read right, so the file's old content can still
    // be read back below.
    std::filesystem::permissions(target, std::filesystem::perms::owner_read);
    dialog.sbtOkClick();
    EXPECT_EQ(requests.back().text, "The file you specified already exists and is read only:\r" + target.string());
    EXPECT_EQ(*ReadTextFile(target), "old");
    // A folder that cannot be written.
    const auto locked = TestFolder() / "locked";
    std::filesystem::create_directories(locked);
    std::filesystem::permissions(locked, std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec);
    dialog.Folder = locked;
    dialog.FileName = "Help.txt";
    dialog.sbtOkClick();
    // Root is not held back by the folder's mode, so this message is expected for other users
    // alone.
    if (::geteuid() != 0) {
        EXPECT_EQ(requests.back().text, "The help couldn't be exported");
    }
    // A target below a file is never writable, whoever runs the test.
    dialog.Folder = target;
    dialog.sbtOkClick();
    EXPECT_EQ(requests.back().text, "The help couldn't be exported");
    EXPECT_TRUE(dialog.sbtOk->isEnabled());
    // Without the write right, entries in this folder could not be removed later.
    std::filesystem::permissions(locked, std::filesystem::perms::owner_all);
}

TEST_F(HelpExport, EveryOpeningStartsFromTheDefaultTarget) {
    TfrmLumivista& viewer = Start();
    // The path handed back when the dialog asks for another file; it must end up split into Folder
    // and FileName.
    answerText = (TestFolder() / "Elsewhere.txt").string();
    whileOpen = [this](const ModalRequest& request) {
        if (request.kind == "help-export") {
            whileOpen = nullptr;
            Dialog().sbChangeHelpFilenameClick();
        }
    };
    answer = 1;
    viewer.Action("mnuHlpExportHelp")->trigger();
    EXPECT_EQ(Dialog().FileName, "Elsewhere.txt");
    whileOpen = nullptr;
    viewer.Action("mnuHlpExportHelp")->trigger();
    // The name chosen in the first opening must not carry over into the second, although the same
    // dialog object may be reused.
    EXPECT_EQ(Dialog().FileName, "LumivistaViewerHelp.txt");
    EXPECT_EQ(Dialog().Folder, DocumentsDir() / "Lumivista");
}

}  // namespace
}  // namespace lmv::test
