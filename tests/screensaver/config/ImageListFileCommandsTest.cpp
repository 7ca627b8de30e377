// The list editor's file commands through their dialogs: a list saved and
// loaded back, the overwrite question, and pictures added with the count.
#include <filesystem>

#include <QFrame>
#include <QLabel>
#include <QListWidget>

#include <gtest/gtest.h>

#include "EventPump.h"
#include "Fixtures.h"
#include "ListEditorFixture.h"
#include "TestEnvironment.h"
#include "platform/ModalResponder.h"
#include "screensaver/config/Filename_fm.h"
#include "screensaver/config/ImageList_fm.h"
#include "screensaver/texts/MessageDialogScr_fm.h"
#include "shared/MessageDialog_fm.h"

namespace lmv::test {
namespace {

namespace fs = std::filesystem;

// Runs the add, save and load commands against real files in the test folder, with the dialogs
// answered by a responder instead of a person. Each file dialog takes the next prepared answer, so
// answers must be set before the command that opens it. The steps build on each other: the list
// that is added is saved, overwritten, loaded back and finally extended.
class ImageListFileCommands : public ListEditorFixture {
protected:
    std::string Picture(const std::string& name) {
        const fs::path path = TestFolder() / name;
        WriteBytes(path, "picture");
        return path.string();
    }
};

TEST_F(ImageListFileCommands, AListSavedUnderAnotherExtensionLoadsBackInItsOrder) {
    // The names are deliberately out of alphabetical order, so that a command that sorted them
    // would show.
    const std::vector<std::string> pictures = {Picture("c.jpg"), Picture("a.jpg"), Picture("b.bmp")};
    std::vector<ModalRequest> asked;
    std::vector<std::string> answers = {pictures[0] + "\n" + pictures[1] + "\n" + pictures[2]};
    const ScopedModalResponder responder([&](const ModalRequest& request) {
        asked.push_back(request);
        // Message boxes are agreed to without using up an answer; only file dialogs take one from
        // the front.
        if (request.kind == modal_kind::kMessage) return ModalAnswer{kMessageResultOk, {}};
        ModalAnswer answer{QDialog::Accepted, {}};
        const std::string text = answers.front();
        answers.erase(answers.begin());
        // Splits the answer at line breaks. For "x\ny", start goes 0, 2, 4 and ends past the size
        // 3; without std::min the last name's npos would wrap start back to 0.
        for (std::size_t start = 0; start <= text.size();) {
            const std::size_t end = std::min(text.find('\n', start), text.size());
            answer.files.push_back(text.substr(start, end - start));
            start = end + 1;
        }
        return answer;
    });
    editor.Open(true, false);
    editor.sbtAddImagesClick();
    ASSERT_TRUE(PumpUntil([&] { return editor.pnlMessage->isHidden(); })) << "the message stays its time at least";
    EXPECT_EQ(Names(), pictures);
    EXPECT_TRUE(list.front().Current) << "the first picture added to an empty list";
    EXPECT_EQ(editor.lblMessage->text(), "3 images\nadded to the list") << "the line break shows";
    EXPECT_EQ(editor.lbImages->count(), 3);

    answers = {(TestFolder() / "shows.txt").string()};
    editor.sbtSaveListClick();
    // The chosen ending .txt is dropped, and two files are written in its place.
    EXPECT_TRUE(fs::is_regular_file(TestFolder() / "shows.lmq"));
    EXPECT_TRUE(fs::is_regular_file(TestFolder() / "shows.lmx"));
    EXPECT_EQ(editor.lblMessage->text(), "Saving image list file\nshows.lmq");
    EXPECT_EQ(editor.lblListFile->text(), "File:  shows.lmq");
    EXPECT_EQ(editor.LastListFolder, TestFolder().string());

    answers = {(TestFolder() / "shows.lmq").string()};
    asked.clear();
    editor.sbtSaveListClick();
    // The file dialog comes first, then the question about overwriting.
    ASSERT_EQ(asked.size(), 2u);
    EXPECT_EQ(asked[1].text, "Are you sure you want to overwrite\rthe file \"" + (TestFolder() / "shows.lmq").string() +
                                 "\" ?");

    list.clear();
    // Clearing the data leaves the list box as it was, so it is refilled to match before loading.
    editor.FillImageListBox(true);
    answers = {(TestFolder() / "shows.lmq").string()};
    editor.sbtLoadListClick();
    ASSERT_TRUE(PumpUntil([&] { return editor.pnlMessage->isHidden(); }));
    EXPECT_EQ(Names(), pictures);
    EXPECT_TRUE(list.front().Current);
    EXPECT_EQ(editor.lbImages->count(), 3);

    // Adding one new and one listed picture counts the new one only.
    answers = {Picture("d.jpg") + "\n" + pictures[1]};
    editor.sbtAddImagesClick();
    EXPECT_EQ(list.size(), 4u);
    EXPECT_EQ(editor.lblMessage->text(), "1 image\nadded to the list");
    EXPECT_EQ(editor.LastImageFolder, TestFolder().string());
}

}  // namespace
}  // namespace lmv::test
