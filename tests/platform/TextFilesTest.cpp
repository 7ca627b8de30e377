/*
 * Checks the reading, decoding and replacing of small files, mostly by making awkward things in
 * the test folder and looking at what is left afterwards. Reading must take regular files only and
 * never wait on a FIFO. Writing prepares a temporary and renames it over the target, singly or as
 * a batch with one commit, so tests of failure compare both the old content and the folder's
 * listing. Links, other owners, full disks and a lack of file handles each get a case, and
 * leftover temporaries are cleaned up by name.
 */
#include "platform/TextFiles.h"

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <optional>

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include "FifoReleaser.h"
#include "Fixtures.h"
#include "TestEnvironment.h"
#include "platform/RegularFiles.h"

namespace lmv {
namespace {

namespace fs = std::filesystem;

// The stream is a temporary that closes at the end of the statement, so the bytes are in the file
// when this returns.
void PutFile(const fs::path& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary) << bytes;
}

// Lists hidden names too, so a forgotten temporary shows up in a comparison. Sorted, because a
// folder is listed in no fixed order.
std::vector<std::string> FolderEntries(const fs::path& folder) {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder)) names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

TEST(TextFiles, Utf8Validation) {
    // The refused texts each break a different rule, and the limit is tested from both sides: F4
    // 8F BF BF is the last character there is, F4 90 80 80 would be the one after it.
    const std::vector<std::pair<std::string, bool>> cases = {
        {"", true},
        {"plain ASCII", true},
        {"\xC3\xA9t\xC3\xA9 \xE2\x82\xAC \xF0\x9F\x98\x80", true},  // é, €, an emoji
        {"\xF4\x8F\xBF\xBF", true},                                 // U+10FFFF
        {"caf\xE9", false},                                         // Windows-1252 é
        {"\x80", false},                                            // lone continuation byte
        {"\xC0\x80", false},                                        // overlong NUL
        {"\xE0\x80\xAF", false},                                    // overlong "/"
        {"\xED\xA0\x80", false},                                    // surrogate
        {"\xF4\x90\x80\x80", false},                                // past U+10FFFF
        {"\xE2\x82", false},                                        // cut short
        {"\xFF", false},
    };
    for (const auto& [bytes, valid] : cases) EXPECT_EQ(IsValidUtf8(bytes), valid) << testing::PrintToString(bytes);
}

TEST(TextFiles, Windows1252DecodesTheWholeTable) {
    // In the mixed case each byte is decoded by itself: C3 becomes C3 83, A9 becomes C2 A9 and E9
    // becomes C3 A9.
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"caf\xE9", "caf\xC3\xA9"},
        {"\x80", "\xE2\x82\xAC"},           // euro sign
        {"\x92", "\xE2\x80\x99"},           // right single quote
        {"\x9F", "\xC5\xB8"},               // Y with diaeresis
        {"\x81", "\xC2\x81"},               // undefined: the control character of the same number
        {"\xA0\xFF", "\xC2\xA0\xC3\xBF"},
        // One invalid byte makes the whole text Windows-1252, valid-looking pairs included.
        {"\xC3\xA9\xE9", "\xC3\x83\xC2\xA9\xC3\xA9"},
        {"d\xC3\xA9j\xC3\xA0", "d\xC3\xA9j\xC3\xA0"},  // valid UTF-8 stays as it is
    };
    for (const auto& [bytes, text] : cases) EXPECT_EQ(DecodeLegacyText(bytes), text) << testing::PrintToString(bytes);
}

TEST(TextFiles, EveryWindows1252ByteEncodesBackToItself) {
    // The counter is an int because a byte could not reach 256 to end the loop. Bytes below 0x80
    // are valid UTF-8 already; a higher one alone is not, and so goes through the Windows-1252
    // table.
    for (int byte = 0; byte < 256; ++byte) {
        const std::string one(1, static_cast<char>(byte));
        EXPECT_EQ(EncodeWindows1252(DecodeLegacyText(one)), one) << "byte " << byte;
    }
    // A character without a place in the table gives one question mark, not one for each of its
    // three bytes.
    EXPECT_EQ(EncodeWindows1252("\xE2\x80\x9C" "quoted\xE2\x80\x9D \xE4\xB8\xAD"), "\x93quoted\x94 ?");
    EXPECT_EQ(EncodeWindows1252("broken \xC3"), "broken ?");
}

TEST(TextFiles, FileBytesLoseTheirMarkAndLineEnds) {
    // CRLF counts as one line end and a lone CR or LF as one each, so "\n\r\n" after B=2 leaves
    // two line feeds.
    EXPECT_EQ(TextFromFileBytes("\xEF\xBB\xBF[Misc]\r\nA=1\rB=2\n\r\n"), "[Misc]\nA=1\nB=2\n\n");
    // A mark before Windows-1252 bytes is dropped, not decoded as three characters.
    EXPECT_EQ(TextFromFileBytes("\xEF\xBB\xBFZ\xFCrich"), "Z\xC3\xBCrich");
}

TEST(TextFiles, ReadWholeFileHonoursItsSizeCap) {
    const auto path = test::TestFolder() / "hundred.bin";
    PutFile(path, std::string(100, 'x'));
    EXPECT_EQ(ReadWholeFile(path, 100), std::string(100, 'x'));
    // The cap includes its own value, and a larger file is refused as a whole instead of being cut
    // to fit.
    EXPECT_FALSE(ReadWholeFile(path, 99));
    EXPECT_FALSE(ReadWholeFile(test::TestFolder() / "missing"));
    EXPECT_FALSE(ReadWholeFile(test::TestFolder()));
    PutFile(path, "caf\xE9\r\n");
    EXPECT_EQ(ReadTextFile(path), "caf\xC3\xA9\n");
}

TEST(TextFiles, AtomicWriteMakesAndReplacesFilesKeepingTheirMode) {
    const auto folder = test::TestFolder() / "work";
    fs::create_directory(folder);
    const auto path = folder / "out.txt";
    ASSERT_TRUE(WriteFileAtomically(path, "first"));
    EXPECT_EQ(ReadWholeFile(path), "first");
    // The umask can be read only by setting it, so it is set to 0 for a moment and put back at
    // once. With a mask of 022 a new file is expected to have mode 0644.
    const mode_t mask = ::umask(0);
    ::umask(mask);
    EXPECT_EQ(static_cast<mode_t>(fs::status(path).permissions()), 0666 & ~mask);

    // Mode 0640 is set by hand so that the second write has something to keep other than the mode
    // of a new file.
    fs::permissions(path, fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
    ASSERT_TRUE(WriteFileAtomically(path, "second"));
    EXPECT_EQ(ReadWholeFile(path), "second");
    EXPECT_EQ(fs::status(path).permissions(), fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
    EXPECT_EQ(FolderEntries(folder), std::vector<std::string>{"out.txt"});
}

TEST(TextFiles, AtomicWriteThroughALinkReplacesTheFileItNames) {
    const auto target = test::TestFolder() / "real.ini";
    const auto link = test::TestFolder() / "link.ini";
    PutFile(target, "old");
    fs::create_symlink(target, link);
    ASSERT_TRUE(WriteFileAtomically(link, "new"));
    // The rename has to land on the file behind the link; done on the link's own name it would
    // turn the link into a plain file and leave the target old.
    EXPECT_TRUE(fs::is_symlink(link));
    EXPECT_EQ(ReadWholeFile(target), "new");
}

// A link another user planted in a shared folder, alone or behind a link of
// the user's own, must not turn a save into a write of the user's file.
TEST(TextFiles, NoWriteGoesThroughALinkOfAnotherUser) {
    const auto shared = test::TestFolder() / "shared";
    fs::create_directory(shared);
    // Open to everyone with the sticky bit, the way a shared temporary folder is set up.
    fs::permissions(shared, fs::perms::all | fs::perms::sticky_bit);
    const auto mine = test::TestFolder() / "mine_jpg.lmv";
    PutFile(mine, "[Misc]\n");
    const auto planted = shared / "X_jpg.lmv";
    if (!test::MakeLinkOfAnotherUser(mine, planted)) GTEST_SKIP() << "needs root to give a link away";
    const auto own = shared / "Y_jpg.lmv";
    // The user's own link leads to the planted one, so looking at the owner of the first link is
    // not enough; the whole chain must be followed.
    fs::create_symlink(planted, own);
    for (const fs::path& link : {planted, own}) {
        EXPECT_TRUE(IsLinkOfAnotherUser(link)) << link;
        EXPECT_FALSE(FileToReplace(link)) << link;
        EXPECT_FALSE(WriteFileAtomically(link, "overwritten")) << link;
        // Starts at -1 so that the 0 below is known to come from the call. Zero stands for a
        // refusal, as opposed to an error number from the system.
        int failure = -1;
        EXPECT_FALSE(WriteReplacement(link, "overwritten", &failure)) << link;
        EXPECT_EQ(failure, 0) << link;
    }
    EXPECT_EQ(ReadWholeFile(mine), "[Misc]\n");
    EXPECT_EQ(FolderEntries(shared), (std::vector<std::string>{"X_jpg.lmv", "Y_jpg.lmv"}));
    // A plain file of the user's and a name that does not exist both count as no such link.
    EXPECT_FALSE(IsLinkOfAnotherUser(mine));
    EXPECT_FALSE(IsLinkOfAnotherUser(shared / "missing_jpg.lmv"));
}

TEST(TextFiles, OnlyRegularFilesAreReadAndNothingWaitsOnAFifo) {
    const auto fifoPath = test::TestFolder() / "x_jpg.lmv";
    // Opening a FIFO to read normally waits for a writer. The helper reports whether it had to
    // release such an open, which makes a waiting reader a failed test and not a hanging one.
    test::FifoReleaser fifo(fifoPath);
    EXPECT_FALSE(ReadWholeFile(fifoPath));
    EXPECT_FALSE(fifo.ReleasedABlockedOpen()) << "the reader waited on the FIFO";
    // Reading this device until its end would never finish, so its kind has to be checked, not its
    // contents.
    EXPECT_FALSE(ReadWholeFile("/dev/zero")) << "a device is no file";
    const auto link = test::TestFolder() / "zero.lmv";
    fs::create_symlink("/dev/zero", link);
    // The check must look at what the link leads to, since the link's name seems like an ordinary
    // file.
    EXPECT_FALSE(ReadWholeFile(link));
}

TEST(TextFiles, ARegularFilesSizeComesFromOneLookAndNothingElseHasOne) {
    const auto folder = test::TestFolder();
    PutFile(folder / "five.jpg", "12345");
    PutFile(folder / "empty.jpg", "");
    fs::create_symlink(folder / "five.jpg", folder / "link.jpg");
    fs::create_symlink(folder / "missing.jpg", folder / "dangling.jpg");
    fs::create_directory(folder / "folder.jpg");
    test::FifoReleaser fifo(folder / "fifo.jpg");
    // No size and a size of 0 are different answers: the empty file has a size, a folder or a
    // device has none. The last path gives its length so that the NUL stays in it; system calls
    // stop at the NUL and would find five.jpg.
    const struct {
        fs::path path;
        std::optional<std::uintmax_t> size;
    } cases[] = {
        {folder / "five.jpg", 5},      {folder / "empty.jpg", 0},    {folder / "link.jpg", 5},
        {folder / "dangling.jpg", {}}, {folder / "folder.jpg", {}}, {folder / "fifo.jpg", {}},
        {"/dev/null", {}},             {folder / "missing.jpg", {}}, {(folder / "five.jpg").string() + std::string("\0x", 2), {}},
    };
    // A name holding a NUL names no file, though the name before it does.
    for (const auto& c : cases) EXPECT_EQ(RegularFileSize(c.path), c.size) << c.path;
    EXPECT_FALSE(fifo.ReleasedABlockedOpen());
}

TEST(TextFiles, AnAtomicWriteReplacesOnlyARegularFileOrALinkToOneOfTheSameKind) {
    const auto folder = test::TestFolder();
    PutFile(folder / "private.key", "secret");
    PutFile(folder / "other.ini", "other");
    fs::create_directory(folder / "dir.ini");
    fs::create_symlink(folder / "private.key", folder / "planted.ini");
    fs::create_symlink(folder / "dir.ini", folder / "folder.ini");
    fs::create_symlink(folder / "missing.ini", folder / "dangling.ini");
    fs::create_symlink("/dev/null", folder / "device.ini");
    test::FifoReleaser fifo(folder / "fifo.ini");
    // Each is refused for its own reason: a target with another extension, a folder, a target that
    // is not there, a device, and a FIFO that is no regular file.
    for (const char* name : {"planted.ini", "folder.ini", "dangling.ini", "device.ini", "fifo.ini"}) {
        EXPECT_FALSE(WriteFileAtomically(folder / name, "new")) << name;
        EXPECT_FALSE(FileToReplace(folder / name)) << name;
    }
    EXPECT_FALSE(fifo.ReleasedABlockedOpen());
    EXPECT_TRUE(fs::is_fifo(folder / "fifo.ini"));
    EXPECT_TRUE(fs::is_symlink(folder / "planted.ini"));
    EXPECT_EQ(ReadWholeFile(folder / "private.key"), "secret");
    // Writing through a dangling link must not create the file it points to.
    EXPECT_FALSE(fs::exists(folder / "missing.ini"));

    fs::create_symlink(folder / "other.ini", folder / "same-kind.INI");
    // The kind is the extension without regard to case, so .INI may lead to .ini while .ini may
    // not lead to .key. The answer is the real file behind the link.
    EXPECT_EQ(FileToReplace(folder / "same-kind.INI"), fs::canonical(folder / "other.ini"));
    // A name that is still free comes back unchanged, which is how a new file can be made.
    EXPECT_EQ(FileToReplace(folder / "new.ini"), folder / "new.ini");
    ASSERT_TRUE(WriteFileAtomically(folder / "same-kind.INI", "new"));
    EXPECT_EQ(ReadWholeFile(folder / "other.ini"), "new");
}

TEST(TextFiles, FailedAtomicWriteLeavesEverythingAsItWas) {
    const auto folder = test::TestFolder() / "work";
    // The folder in the way is not empty, so that neither a rename over it nor a simple removal
    // could clear it.
    fs::create_directories(folder / "taken" / "inside");
    PutFile(folder / "old.txt", "old content");

    EXPECT_FALSE(WriteFileAtomically(folder / "taken", "x"));  // a folder is in the way
    // A missing parent folder makes the write fail; it is not created on the way.
    EXPECT_FALSE(WriteFileAtomically(folder / "nofolder" / "f.txt", "x"));
    EXPECT_FALSE(WriteFileAtomically(folder, "x"));

    // A write that fails half-way (the file size limit stands in for a full disk).
    rlimit old {};
    ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &old), 0);
    // By default this signal ends the process when a write passes the size limit. Ignored, it lets
    // the write fail with an error that the code under test can handle.
    const auto previous = std::signal(SIGXFSZ, SIG_IGN);
    rlimit small = old;
    // Only the soft limit is lowered, so the old one can be restored without special rights. The
    // 100000 bytes below cannot fit in 4096.
    small.rlim_cur = 4096;
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
    // The result is only kept here and checked once the limit is back, because a test report
    // written to a file would be under the same limit.
    const bool written = WriteFileAtomically(folder / "old.txt", std::string(100000, 'n'));
    ::setrlimit(RLIMIT_FSIZE, &old);
    std::signal(SIGXFSZ, previous);
    EXPECT_FALSE(written);

    EXPECT_EQ(ReadWholeFile(folder / "old.txt"), "old content");
    EXPECT_TRUE(fs::is_directory(folder / "taken" / "inside"));
    EXPECT_EQ(FolderEntries(folder), (std::vector<std::string>{"old.txt", "taken"}));
}

// What the updater does for each changed file: write its replacement, queue it; false when refused.
bool AddReplacement(AtomicFileBatch& batch, const fs::path& path, std::string_view bytes) {
    // The new bytes go to a temporary right away, so a refusal is known here; the target is not
    // touched until the batch, which takes the replacement over, commits.
    auto replacement = WriteReplacement(path, bytes);
    if (!replacement) return false;
    batch.Add(std::move(*replacement));
    return true;
}

TEST(TextFiles, ABatchReplacesItsFilesWholeAtTheCommitAndLeavesNoTemporaries) {
    const auto folder = test::TestFolder() / "batch";
    fs::create_directories(folder / "sub");
    PutFile(folder / "a.txt", "old a");
    fs::permissions(folder / "a.txt", fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
    PutFile(folder / "b.txt", "old b");
    PutFile(folder / "sub" / "c.txt", "old c");
    PutFile(folder / "private.key", "secret");
    fs::create_symlink(folder / "private.key", folder / "planted.txt");

    AtomicFileBatch batch;
    EXPECT_TRUE(AddReplacement(batch, folder / "a.txt", "new a"));
    EXPECT_TRUE(AddReplacement(batch, folder / "b.txt", "new b"));
    EXPECT_TRUE(AddReplacement(batch, folder / "sub" / "c.txt", "new c"));
    // What a single atomic write refuses is refused at once and not queued.
    EXPECT_FALSE(AddReplacement(batch, folder / "planted.txt", "x"));
    EXPECT_FALSE(AddReplacement(batch, folder / "nofolder" / "f.txt", "x"));
    // The two refused files are not counted, so the results of the commit match the three that
    // were accepted.
    EXPECT_EQ(batch.Size(), 3u);
    EXPECT_EQ(ReadWholeFile(folder / "a.txt"), "old a");  // nothing replaced before the commit

    // A folder put in b's place meanwhile: b fails alone, its temporary goes.
    fs::remove(folder / "b.txt");
    fs::create_directories(folder / "b.txt" / "inside");
    // The results stand in the order of adding: a, b, c. The failure in the middle does not keep c
    // from being replaced.
    EXPECT_EQ(batch.Commit(), (std::vector<bool>{true, false, true}));
    // The commit leaves the batch empty, and the same object is filled again below.
    EXPECT_EQ(batch.Size(), 0u);
    EXPECT_EQ(ReadWholeFile(folder / "a.txt"), "new a");
    EXPECT_EQ(fs::status(folder / "a.txt").permissions(),
              fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
    EXPECT_EQ(ReadWholeFile(folder / "sub" / "c.txt"), "new c");
    EXPECT_EQ(ReadWholeFile(folder / "private.key"), "secret");
    EXPECT_TRUE(fs::is_directory(folder / "b.txt" / "inside"));
    EXPECT_EQ(FolderEntries(folder), (std::vector<std::string>{"a.txt", "b.txt", "planted.txt", "private.key", "sub"}));
    EXPECT_EQ(FolderEntries(folder / "sub"), std::vector<std::string>{"c.txt"});

    // A file added twice takes its last content.
    ASSERT_TRUE(AddReplacement(batch, folder / "a.txt", "first"));
    ASSERT_TRUE(AddReplacement(batch, folder / "sub" / "c.txt", "other"));
    ASSERT_TRUE(AddReplacement(batch, folder / "a.txt", "last"));
    // There is one result for each addition, not for each file: three for two files. The renames
    // run in order, so "last" goes over "first".
    EXPECT_EQ(batch.Commit(), (std::vector<bool>{true, true, true}));
    EXPECT_EQ(ReadWholeFile(folder / "a.txt"), "last");
    ASSERT_TRUE(AddReplacement(batch, folder / "a.txt", "new a"));
    batch.Commit();

    // A batch given up before its commit changes nothing.
    {
        // The batch is destroyed without a commit and has to remove its temporary itself; the
        // listing below would show it.
        AtomicFileBatch dropped;
        ASSERT_TRUE(AddReplacement(dropped, folder / "a.txt", "lost"));
    }
    EXPECT_EQ(ReadWholeFile(folder / "a.txt"), "new a");
    EXPECT_EQ(FolderEntries(folder), (std::vector<std::string>{"a.txt", "b.txt", "planted.txt", "private.key", "sub"}));
}

TEST(TextFiles, ABatchStoppedBeforeItsRenamesReplacesNothingAndLeavesNoTemporaries) {
    const auto folder = test::TestFolder() / "stopped";
    fs::create_directories(folder);
    PutFile(folder / "a.txt", "old a");
    PutFile(folder / "b.txt", "old b");
    AtomicFileBatch batch;
    ASSERT_TRUE(AddReplacement(batch, folder / "a.txt", "new a"));
    ASSERT_TRUE(AddReplacement(batch, folder / "b.txt", "new b"));
    // The flag is set before the commit starts, so both files must be reported as stopped, with
    // their old content kept and their temporaries removed.
    const std::atomic<bool> stop{true};
    EXPECT_EQ(batch.CommitUnlessStopped(stop), (std::vector<ReplaceOutcome>{ReplaceOutcome::Stopped, ReplaceOutcome::Stopped}));
    EXPECT_EQ(ReadWholeFile(folder / "a.txt"), "old a");
    EXPECT_EQ(FolderEntries(folder), (std::vector<std::string>{"a.txt", "b.txt"}));
}

TEST(TextFiles, AReplacementWithoutAFileHandleToSpareSaysWhy) {
    const auto folder = test::TestFolder() / "handles";
    fs::create_directories(folder);
    PutFile(folder / "a.txt", "old");
    int failure = -1;
    // The folder is missing, so the system's own error is passed on. It is not one that freeing
    // some room would cure.
    EXPECT_FALSE(WriteReplacement(folder / "missing" / "a.txt", "new", &failure));
    EXPECT_EQ(failure, ENOENT);
    EXPECT_FALSE(IsLackOfRoom(failure));
    // failure still holds ENOENT from the call above, so the 0 expected after this shows that a
    // refusal sets it anew.
    ASSERT_EQ(::mkfifo((folder / "pipe.txt").c_str(), 0600), 0);
    EXPECT_FALSE(WriteReplacement(folder / "pipe.txt", "new", &failure));
    EXPECT_EQ(failure, 0);  // not a file to replace

    struct rlimit old {};
    ASSERT_EQ(::getrlimit(RLIMIT_NOFILE, &old), 0);
    // dup returns the lowest free number. The limit is one above the highest number allowed, so
    // with 0, 1 and 2 open the number is 3, and a limit of 3 leaves no handle to open.
    const int lowestFree = ::dup(0);
    ::close(lowestFree);
    struct rlimit none = old;
    none.rlim_cur = rlim_t(lowestFree);  // every handle the process may have is in use
    ASSERT_EQ(::setrlimit(RLIMIT_NOFILE, &none), 0);
    // The old limit comes back before anything is checked, since reporting a failure may need a
    // handle too.
    const bool written = WriteReplacement(folder / "a.txt", "new", &failure).has_value();
    ::setrlimit(RLIMIT_NOFILE, &old);
    EXPECT_FALSE(written);
    EXPECT_EQ(failure, EMFILE);
    EXPECT_TRUE(IsLackOfRoom(failure));
    EXPECT_EQ(FolderEntries(folder), (std::vector<std::string>{"a.txt", "pipe.txt"}));
}

TEST(TextFiles, TheTemporariesThatAKilledProcessLeftAreRemovedAndNothingElse) {
    const auto folder = test::TestFolder() / "leftovers";
    // The name fits the pattern of a temporary to the last character, but it is a folder and must
    // stay.
    fs::create_directories(folder / ".c.lmv.lumivista-tmp-Folder");
    PutFile(folder / "a.lmv", "a");
    PutFile(folder / "target.lmv", "t");
    // What a process killed between the write and the rename leaves.
    ASSERT_TRUE(WriteReplacement(folder / "a.lmv", "new a"));
    // A name is removed only if it is a dot, a file name the caller accepts, ".lumivista-tmp-" and
    // exactly six letters or digits. Near misses on each part must survive.
    const struct {
        const char* name;
        bool removed;
    } cases[] = {
        {".gone.lmv.lumivista-tmp-x7Qz09", true},  // its file need not be there any more
        {".b.lmv.lumivista-tmp-AbCdEf", true},
        {".b.txt.lumivista-tmp-AbCdEf", false},  // a temporary of a file that is not ours
        {".b.lmv.lumivista-tmp-abc12", false},   // five characters
        {".b.lmv.lumivista-tmp-abc1234", false}, // seven
        {".b.lmv.lumivista-tmp-abc-12", false},
        {"b.lmv.lumivista-tmp-abc123", false},   // not hidden
        {"..lmv.lumivista-tmp-abc123", false},   // no name before the extension
        // A user's copies and another program's temporary, named as ours once were.
        {".p00001_jpg.lmv.backup", false},
        {".p00002_jpg.lmv.before", false},
        {".p00003_jpg.LMV.orig01", false},
        {".b.lmv.AbCdEf", false},
        {".b.lmv.tmp-AbCdEf", false},
        {".b.lmv", false},
    };
    for (const auto& c : cases) PutFile(folder / c.name, "x");
    // A link with a fitting name must stay as well, and so must the file it points to.
    fs::create_symlink(folder / "target.lmv", folder / ".d.lmv.lumivista-tmp-Link01");
    // The caller decides which file names are its own. "..lmv.lumivista-tmp-abc123" holds the file
    // name ".lmv", whose four characters are not more than 4, so it is kept.
    RemoveLeftoverReplacements(folder, [](std::string_view name) { return name.size() > 4 && name.ends_with(".lmv"); });
    for (const auto& c : cases) EXPECT_EQ(fs::exists(folder / c.name), !c.removed) << c.name;
    EXPECT_TRUE(fs::is_directory(folder / ".c.lmv.lumivista-tmp-Folder"));
    EXPECT_TRUE(fs::is_symlink(folder / ".d.lmv.lumivista-tmp-Link01"));
    EXPECT_EQ(ReadWholeFile(folder / "target.lmv"), "t");
    EXPECT_EQ(ReadWholeFile(folder / "a.lmv"), "a");
    // The ending of the temporary for a.lmv is not known here, so names with its beginning are
    // counted; each comparison adds 0 or 1.
    std::size_t hidden = 0;
    for (const auto& entry : fs::directory_iterator(folder))
        hidden += entry.path().filename().string().rfind(".a.lmv.", 0) == 0;
    EXPECT_EQ(hidden, 0u);
}

TEST(TextFiles, CaseHelpersTouchOnlyAsciiLetters) {
    EXPECT_TRUE(SameTextIgnoringCase("ImageFileName", "IMAGEFILENAME"));
    EXPECT_TRUE(SameTextIgnoringCase("", ""));
    EXPECT_FALSE(SameTextIgnoringCase("Misc", "Misc2"));
    EXPECT_FALSE(SameTextIgnoringCase("[", "{"));  // 0x5B and 0x7B differ by the case bit, but are no letters
    // The two bytes of é pass through unchanged, so UTF-8 text stays valid whatever letters it
    // holds.
    EXPECT_EQ(ToUpperAscii("Caf\xC3\xA9 a-z"), "CAF\xC3\xA9 A-Z");
    EXPECT_EQ(ToLowerAscii("%PROGRAMFILES%\\X"), "%programfiles%\\x");
}

}  // namespace
}  // namespace lmv
