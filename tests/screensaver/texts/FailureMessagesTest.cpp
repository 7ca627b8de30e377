// The plain messages in which the screen saver's windows report a settings
// store they cannot write and list files they cannot read or save.
#include <filesystem>

#include <QFrame>
#include <QPushButton>

#include <gtest/gtest.h>

#include "../app/SaverWindows.h"
#include "../config/ListEditorFixture.h"
#include "EventPump.h"
#include "Fixtures.h"
#include "RecordingScreenSaverControl.h"
#include "TestEnvironment.h"
#include "platform/ModalResponder.h"
#include "platform/Registry.h"
#include "screensaver/texts/PlainMessage.h"
#include "shared/MessageDialog_fm.h"

namespace lmv::test {
namespace {

namespace fs = std::filesystem;

// Every plain message shown while it lives; the file dialogs get files, the
// questions OK.
class PlainMessages {
public:
    // Texts in the order they appeared. Tests compare the whole vector, so an extra or repeated
    // message fails them too.
    std::vector<std::string> shown;
    // What the next file dialog returns, read when it opens, so a test can change it between
    // clicks.
    std::vector<std::string> files;

private:
    // The handler captures this, so the object must stay where it was built. Being declared last,
    // the responder is built after both vectors and destroyed before them, and can't reach a
    // vector that is already gone.
    ScopedModalResponder responder_{[this](const ModalRequest& request) {
        if (request.kind == kPlainMessageKind) shown.push_back(request.text);
        // A plain message passes both tests: it is recorded above and then answered here. Ordinary
        // questions get OK without being recorded.
        if (request.kind == modal_kind::kMessage || request.kind == kPlainMessageKind)
            return ModalAnswer{kMessageResultOk, {}};
        return ModalAnswer{QDialog::Accepted, files.empty() ? std::string() : files.front(), files};
    }};
};

// The order matters: the setting is written and the window started while the store still works,
// and only then is the file overwritten with junk. The one message expected thus belongs to the
// exit.
TEST(FailureMessages, ARunThatCannotStoreItsEndSaysSo) {
    ScopedRecordingScreenSaverControl control;
    ASSERT_TRUE(Registry().WriteInteger(ScreenSaverKey("Lumivista"), "ScrollTimer", 30));
    auto window = StartSaverWindow("/s");
    window->AskRemoveMissingImages();
    WriteBytes(RegistryFile(), std::string(4096, 'x'));  // the store went bad during the run
    PlainMessages messages;
    window->RequestExit();
    EXPECT_EQ(messages.shown, std::vector<std::string>{"Impossible to write registry"});
}

TEST(FailureMessages, AShowWhoseListCannotBeReadSaysSo) {
    ScopedRecordingScreenSaverControl control;
    const fs::path list = TestFolder() / "folder.lmq";
    // A folder carrying the list's name exists but can't be read as a file, which also holds for
    // root, where taking away read permission wouldn't help.
    fs::create_directories(list);
    ASSERT_TRUE(Registry().WriteString(ProductKey("Lumivista"), "CurrentImageListFilename", list.string()));
    // Must exist before the window is made, since the list is read and the message shown inside
    // MakeSaverWindow.
    PlainMessages messages;
    auto window = MakeSaverWindow("/SV");
    EXPECT_EQ(messages.shown, std::vector<std::string>{" Impossible to load list file"});
    EXPECT_TRUE(window->EndsAtOnce());
}

class EditorFailureMessages : public ListEditorFixture {};

// Goes through a failed save, a good save and a load of two files with one editor, to show that a
// failure doesn't block the next step.
TEST_F(EditorFailureMessages, AListThatCannotBeSavedOrLoadedIsReportedAndTheEditorGoesOn) {
    WriteBytes(TestFolder() / "plain", "a file, not a folder");
    const std::string picture = (TestFolder() / "a.jpg").string();
    WriteSmallPicture(picture);
    TImageListEntry entry;
    entry.Filename = picture;
    list.push_back(entry);
    PlainMessages messages;
    editor.Open(true, false);

    // The parent of this path is an ordinary file, so nothing can be created below it.
    messages.files = {(TestFolder() / "plain" / "shows.lmq").string()};
    editor.sbtSaveListClick();
    EXPECT_EQ(messages.shown, std::vector<std::string>{" Impossible to save list file"});
    // The editor's own panel goes away some time after the click, so events are pumped until it is
    // hidden before the next button is used.
    ASSERT_TRUE(PumpUntil([&] { return editor.pnlMessage->isHidden(); }));
    EXPECT_TRUE(editor.sbtSaveList->isEnabled());

    messages.shown.clear();
    messages.files = {(TestFolder() / "shows.lmq").string()};
    editor.sbtSaveListClick();
    EXPECT_TRUE(messages.shown.empty());
    ASSERT_TRUE(PumpUntil([&] { return editor.pnlMessage->isHidden(); }));
    fs::create_directories(TestFolder() / "folder.lmq");
    // The unreadable entry comes first, so the second is reached only if loading carries on after
    // a failure.
    messages.files = {(TestFolder() / "folder.lmq").string(), (TestFolder() / "shows.lmq").string()};
    editor.sbtLoadListClick();
    EXPECT_EQ(messages.shown, std::vector<std::string>{" Impossible to load list file"});
    ASSERT_TRUE(PumpUntil([&] { return editor.pnlMessage->isHidden(); }));
    EXPECT_EQ(Names(), std::vector<std::string>{picture}) << "the readable list is loaded";
}

TEST_F(EditorFailureMessages, AListOrExportFileThatIsALinkOfAnotherUserIsNamedAndNotWrittenThrough) {
    const std::string picture = (TestFolder() / "a.jpg").string();
    WriteSmallPicture(picture);
    TImageListEntry entry;
    entry.Filename = picture;
    list.push_back(entry);
    const fs::path shared = TestFolder() / "shared";
    editor.Open(true, false);
    // The dialog returns shows.lmq both times, yet the second pass expects shows.lmx to be named:
    // one save writes the list and an export file beside it.
    for (const char* planted : {"shows.lmq", "shows.lmx"}) {
        // Clears what the previous pass left, so only the link under test stands in the folder.
        // Removing a link leaves its target alone.
        fs::remove_all(shared);
        fs::create_directories(shared);
        // A file of the user of the same kind, which a link of the user's own may stand for.
        const fs::path mine = TestFolder() / ("mine" + fs::path(planted).extension().string());
        WriteBytes(mine, "mine");
        if (!MakeLinkOfAnotherUser(mine, shared / planted)) GTEST_SKIP() << "needs root to give a link away";
        PlainMessages messages;
        messages.files = {(shared / "shows.lmq").string()};
        editor.sbtSaveListClick();
        EXPECT_EQ(messages.shown, std::vector<std::string>{" Impossible to save list file\r" + (shared / planted).string() +
                                                           "\ris a link that another user made"});
        ASSERT_TRUE(PumpUntil([&] { return editor.pnlMessage->isHidden(); }));
        // The message alone wouldn't prove that nothing was written, so the target's content is
        // compared, and the link must still be there instead of being replaced by a new file.
        EXPECT_EQ(ReadBytes(mine), "mine") << planted;
        EXPECT_TRUE(fs::is_symlink(shared / planted));
    }
}

}  // namespace
}  // namespace lmv::test
