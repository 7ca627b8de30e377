/*
 * Checks how the display settings and information kept beside a picture are found, read, saved and
 * merged with its Exif position. Most tests follow one path: derive the parameter file's name from
 * the picture's, put chosen bytes there or save to it, then read it back and compare fields or raw
 * bytes. NonDefaultDisplay supplies the values to save, Defaults the fallbacks for reading. The
 * last tests go one level higher, to ReadImageParameters, which fills the caller's information and
 * Exif objects. The tests share the test folder and mostly the same picture name, so each sets up
 * the files it depends on.
 */
#include "viewer/picture/ParameterFile.h"

#include <csignal>
#include <filesystem>

#include <gtest/gtest.h>
#include <sys/resource.h>

#include "../settings/SettingsTestSupport.h"
#include "ExifFixtures.h"
#include "FifoReleaser.h"
#include "Fixtures.h"
#include "FrenchNumbers.h"
#include "shared/ExifData.h"
#include "viewer/settings/ViewerSettingsStore.h"

namespace lmv {
namespace {

ViewerSettings Defaults() {
    ViewerSettings settings;
    SetDefaultParameters(settings, test::TestDefaultContext());
    return settings;
}

// Only builds a path; no picture is created. The parameter file tests need none, as the name alone
// decides the file: Alps.jpg goes with Alps_jpg.lmv.
std::string PictureFile(const char* name = "Alps.jpg") { return (test::TestFolder() / name).string(); }

// Every value here must lie within the range the reader accepts, or the round trips would compare
// against clamped numbers: an ImageWidth below 25, for example, would come back as 25.
// LockedPosition is not set because a save drops its key.
TImageParameters NonDefaultDisplay() {
    TImageParameters p;
    p.AddMirror = p.AutoWidth = p.OriginalHeight = p.HideToolbar = p.FullScreenLoading = true;
    p.AutoScroll = false;
    p.XPosition = -40;
    p.YPosition = 1300;
    p.ImageWidth = 1024;
    p.ImageHeight = 333;
    p.PositionInImage = 4711;
    p.ScrollIncrement = 3;
    p.AutoReverse = arOn;
    p.FullScreenDisplayHeight = 768;
    p.FullScreenDisplayDepth = 32;
    p.ScrollTimer = 25;
    p.ReverseDelay = 2500;
    p.ScrollDirection = 0;
    p.Orientation = omVertical;
    p.SynchronizeOnFrame = true;
    p.PosInImageDisplay = pdPixels;
    p.StretchFilter = 5;  // Lanczos
    p.BgColor = 0x00336699;
    p.SoundFilename = (test::DocumentsDir() / "Sounds" / "wind.wav").string();
    p.SoundEnabled = true;
    return p;
}

TEST(ParameterFileName, AFileFromWindowsWithAnUpperCaseExtensionIsThePicturesOwn) {
    const auto upper = test::TestFolder() / "Alps_jpg.LMV";
    test::WriteBytes(upper, "[Misc]\nScrollIncrement=7\n");
    EXPECT_EQ(GetParameterFileName(PictureFile()), upper.string());
    // A save then rewrites that file rather than making a second one beside it.
    ASSERT_EQ(WriteImageParameters(GetParameterFileName(PictureFile()), NonDefaultDisplay()), TParameterSave::Saved);
    // This needs a file system that tells upper from lower case; elsewhere both names would be the
    // same file.
    EXPECT_FALSE(std::filesystem::exists(test::TestFolder() / "Alps_jpg.lmv"));
    EXPECT_EQ(ReadParameterFile(upper.string(), Defaults())->display, NonDefaultDisplay());
    // The name in the picture's own case wins when both exist.
    test::WriteBytes(test::TestFolder() / "Alps_jpg.lmv", "");
    // The lower-case file is empty and still wins, so its presence decides and not its content.
    EXPECT_EQ(GetParameterFileName(PictureFile()), (test::TestFolder() / "Alps_jpg.lmv").string());
}

TEST(ParameterFile, ReadsBackWhatWasWritten) {
    const std::string file = GetParameterFileName(PictureFile());
    // Kept in a variable so that the comparison is with the very object that was saved.
    const TImageParameters written = NonDefaultDisplay();
    ASSERT_EQ(WriteImageParameters(file, written), TParameterSave::Saved);
    const auto content = ReadParameterFile(file, Defaults());
    ASSERT_TRUE(content);
    EXPECT_EQ(content->display, written);
    // Empty information sections were added.
    EXPECT_EQ(content->info.AuthorName, "");
    EXPECT_FALSE(content->info.ShowMap);
    EXPECT_EQ(content->info.ZoomLevel, 13);
    EXPECT_TRUE(content->info.Marker);

    // The raw text is searched as well, because a round trip would also succeed if writer and
    // reader shared a wrong key name or code. It shows the documents folder stored as a
    // placeholder and the key spelled HideToolBar, unlike the field HideToolbar.
    const std::string text = test::ReadBytes(file);
    EXPECT_NE(text.find("SoundFilename=<PersonalFolder>/Sounds/wind.wav"), std::string::npos) << text;
    EXPECT_NE(text.find("StretchFilter=6"), std::string::npos) << text;  // the stored code of Lanczos
    EXPECT_NE(text.find("HideToolBar=1"), std::string::npos) << text;
}

TEST(ParameterFile, ASaveKeepsWhatOthersWroteAndDropsTheLockedPosition) {
    const std::string file = GetParameterFileName(PictureFile());
    // Each section meets the save differently. In [Misc] LockedPosition goes and ScrollTimer
    // changes from 30 to 25, while [Author], [Map] and [Updater] hold nothing the display settings
    // cover and must survive. The byte E9 in the name is not valid UTF-8 here, which makes this a
    // Windows-1252 file.
    test::WriteBytes(file,
                     "[Misc]\r\nLockedPosition=120\r\nScrollTimer=30\r\n"
                     "[Author]\r\nPictureDescriptionE=Eiger north face\r\nName=R\xe9my\r\nWebSite=https://r.test\r\n"
                     "[Map]\r\nShow=1\r\nLatitude=46.577\r\nLongitude=8.005\r\nType=2\r\nZoomLevel=15\r\nMarker=0\r\n"
                     "[Updater]\r\nStamp=2024-05-01\r\n");
    ASSERT_EQ(WriteImageParameters(file, NonDefaultDisplay()), TParameterSave::Saved);

    const auto content = ReadParameterFile(file, Defaults());
    ASSERT_TRUE(content);
    EXPECT_EQ(content->display.LockedPosition, -1);
    EXPECT_EQ(content->display.ScrollTimer, 25);
    EXPECT_EQ(content->info.PictureDescriptionE, "Eiger north face");
    EXPECT_EQ(content->info.AuthorName, "R\xc3\xa9my");  // a Windows-1252 file reads as UTF-8 text
    EXPECT_EQ(content->info.AuthorWebSite, "https://r.test");
    EXPECT_TRUE(content->info.ShowMap);
    EXPECT_DOUBLE_EQ(content->info.Latitude, 46.577);
    EXPECT_DOUBLE_EQ(content->info.Longitude, 8.005);
    EXPECT_EQ(content->info.MapType, 2);
    EXPECT_EQ(content->info.ZoomLevel, 15);
    EXPECT_FALSE(content->info.Marker);
    const std::string text = test::ReadBytes(file);
    // The -1 read above does not prove that the key is gone, since a stored negative position also
    // reads as -1. Only the raw text does.
    EXPECT_EQ(text.find("LockedPosition"), std::string::npos);
    EXPECT_NE(text.find("Stamp=2024-05-01"), std::string::npos);
}

// Writes beyond this many bytes fail as on a full disk.
class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t bytes) {
        // By default SIGXFSZ ends the process when a write passes the limit. Ignored, it lets the
        // write return an error that the save can report, so this has to come before the limit is
        // set.
        std::signal(SIGXFSZ, SIG_IGN);
        getrlimit(RLIMIT_FSIZE, &saved_);
        rlimit limit = saved_;
        // Only the soft limit is lowered. The hard limit keeps its saved value, because an
        // unprivileged process could not raise it again and the destructor's restore would fail.
        limit.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &limit);
    }
    ~FileSizeLimit() {
        // The limit is lifted before the signal gets its default action back, so no write can meet
        // the low limit while the signal would end the test program.
        setrlimit(RLIMIT_FSIZE, &saved_);
        std::signal(SIGXFSZ, SIG_DFL);
    }

private:
    rlimit saved_{};
};

TEST(ParameterFile, AFailedSaveLeavesTheOldFileWhole) {
    const std::string file = GetParameterFileName(PictureFile());
    const std::string old = "[Author]\nName=Someone\n[Map]\nShow=1\nLatitude=1\nLongitude=2\n";
    test::WriteBytes(file, old);
    {
        // The old content is 58 bytes, so the limit is 68. The old sections alone would fit but
        // not with a [Misc] section added, so the save fails partway; one that truncated the file
        // in place would show as changed bytes below.
        FileSizeLimit full(old.size() + 10);
        EXPECT_EQ(WriteImageParameters(file, NonDefaultDisplay()), TParameterSave::Failed);
    }
    EXPECT_EQ(test::ReadBytes(file), old);
    // Looks for a partly written temporary file: besides directories, only the parameter file
    // itself may remain in the folder.
    for (const auto& entry : std::filesystem::directory_iterator(test::TestFolder()))
        EXPECT_TRUE(entry.path() == file || entry.is_directory()) << "left behind: " << entry.path();
}

// Strips the byte order mark of UTF-8, UTF-16 little-endian or UTF-16 big-endian. Bytes without a
// mark come back unchanged.
std::string WithoutMark(const std::string& bytes) {
    for (const std::string_view mark : {"\xEF\xBB\xBF", "\xFF\xFE", "\xFE\xFF"})
        if (bytes.starts_with(mark)) return bytes.substr(mark.size());
    return bytes;
}

// A parameter file saved on Windows, in each of its forms: its picture's
// information is read, and a save keeps its form and the bytes of what it
// leaves untouched.
TEST(ParameterFile, AFileFromWindowsIsReadInEachFormAndSavedBackInIt) {
    const std::string file = GetParameterFileName(PictureFile());
    // The percent sign followed by "de" would be altered if the text passed through a format
    // string or percent-decoding on its way.
    const std::u16string untouched = u"[Author]\r\nPictureDescriptionE=Ch\u00e2teau%de Chillon\r\nName=Ren\u00e9\r\n\r\n"
                                     u"[Map]\r\nShow=1\r\nLatitude=46.5\r\nLongitude=7.9\r\n\r\n"
                                     u"[Extra]\r\nTitre=\u00c9t\u00e9\r\n";
    const auto fromWindows = test::InEachEncoding(u"[Misc]\r\nScrollTimer=80\r\n\r\n" + untouched);
    // The leading line break stands for the blank line that ends [Misc], so the separator is
    // checked too. Both lists are used with the same index and must therefore hold the encodings
    // in the same order.
    const auto untouchedBytes = test::InEachEncoding(u"\r\n" + untouched);
    for (std::size_t i = 0; i < fromWindows.size(); ++i) {
        const std::string& form = fromWindows[i].form;
        test::WriteBytes(file, fromWindows[i].bytes);
        const auto content = ReadParameterFile(file, Defaults());
        ASSERT_TRUE(content) << form;
        EXPECT_EQ(content->display.ScrollTimer, 80) << form;
        EXPECT_EQ(content->info.PictureDescriptionE, "Ch\xC3\xA2teau%de Chillon") << form;
        EXPECT_EQ(content->info.AuthorName, "Ren\xC3\xA9") << form;
        EXPECT_TRUE(content->info.ShowMap) << form;
        EXPECT_EQ(content->info.Latitude, 46.5) << form;

        ASSERT_EQ(WriteImageParameters(file, NonDefaultDisplay()), TParameterSave::Saved) << form;
        const std::string saved = test::ReadBytes(file);
        // Three bytes cover the longest mark, that of UTF-8. In UTF-16 they are the two-byte mark
        // and the first byte of the opening bracket; without a mark they are simply "[Mi".
        EXPECT_EQ(saved.substr(0, 3), fromWindows[i].bytes.substr(0, 3)) << form << ": its mark";
        // The expected bytes lose their mark first, because in the saved file this text stands
        // after [Misc], where no mark belongs.
        EXPECT_TRUE(saved.ends_with(WithoutMark(untouchedBytes[i].bytes))) << form;
        EXPECT_EQ(ReadParameterFile(file, Defaults())->display, NonDefaultDisplay()) << form;
    }
}

// A save goes only over a parameter file: a FIFO of that name, a device or a
// link planted beside the picture to some other file are left as they are.
TEST(ParameterFile, ASaveGoesOnlyOverAParameterFileOfTheUser) {
    namespace fs = std::filesystem;
    const fs::path folder = test::TestFolder();
    const std::string file = GetParameterFileName(PictureFile());
    const fs::path secret = folder / "secret.txt";
    test::WriteBytes(secret, "private");
    // The user may still write this file, so a refusal to save over it cannot come from its
    // permissions.
    fs::permissions(secret, fs::perms::owner_read | fs::perms::owner_write);
    const fs::path other = folder / "Other_jpg.lmv";
    test::WriteBytes(other, "[Author]\nName=Someone\n");

    test::FifoReleaser fifo(file);
    EXPECT_EQ(WriteImageParameters(file, NonDefaultDisplay()), TParameterSave::NotAParameterFile);
    // Opening a FIFO for writing blocks until a reader appears, so a save that simply opened the
    // name would hang the viewer.
    EXPECT_FALSE(fifo.ReleasedABlockedOpen()) << "the save waited in open()";
    EXPECT_TRUE(fs::is_fifo(file));
    // The name must be free again before the loop, as create_symlink fails on an existing path.
    fifo.Remove();

    // The targets are an ordinary file, a device and a path that does not exist. The last has a
    // fitting name, but saving through the link would create a file elsewhere.
    for (const fs::path& target : {secret, fs::path("/dev/null"), folder / "nowhere_jpg.lmv"}) {
        fs::create_symlink(target, file);
        EXPECT_EQ(WriteImageParameters(file, NonDefaultDisplay()), TParameterSave::NotAParameterFile) << target;
        EXPECT_TRUE(fs::is_symlink(file));
        fs::remove(file);
    }
    EXPECT_EQ(test::ReadBytes(secret.string()), "private");
    EXPECT_FALSE(fs::exists(folder / "nowhere_jpg.lmv"));

    fs::create_symlink(other, file);
    ASSERT_EQ(WriteImageParameters(file, NonDefaultDisplay()), TParameterSave::Saved);
    // Renaming a finished temporary file onto the link's own name would replace the link and leave
    // its target unchanged. The save has to reach the target instead.
    EXPECT_TRUE(fs::is_symlink(file));
    const std::string written = test::ReadBytes(other.string());
    EXPECT_NE(written.find("Name=Someone"), std::string::npos);
    EXPECT_NE(written.find("[Misc]"), std::string::npos) << "the linked parameter file takes the save";
}

TEST(ParameterFile, AMissingKeyOrANonNumberTakesTheDefaultForNewPictures) {
    ViewerSettings settings = Defaults();
    // The fallbacks are set in the settings handed to the reader, so the values expected below
    // have to come from there and not from fixed constants.
    settings.DefaultPosInImageDisplay = pdFrameNumber;
    settings.DefaultScrollIncrement = 7;
    settings.DefaultStretchFilter = 4;
    const std::string file = GetParameterFileName(PictureFile());
    // A word, an empty value and a "yes" are all no numbers. Each takes its default instead of
    // counting as 0, which would turn AutoScroll off.
    test::WriteBytes(file, "[misc]\nscrollincrement=fast\nScrollTimer=\nAutoScroll=yes\n");
    const auto content = ReadParameterFile(file, settings);
    ASSERT_TRUE(content);
    TImageParameters expected = DefaultImageParameters(settings);
    EXPECT_EQ(content->display, expected);
    EXPECT_EQ(content->display.PosInImageDisplay, pdFrameNumber);
    EXPECT_EQ(content->display.XPosition, kCentredPosition);
}

TEST(ParameterFile, NumbersAreClampedToWhatTheDialogsAccept) {
    const std::string file = GetParameterFileName(PictureFile());
    // Measures outside their range move to the nearest bound: ScrollIncrement -5 becomes 1 and
    // ImageHeight 100000 becomes 32767. AutoReverse=7 and Orientation=3 name no existing choice
    // and have no nearest one, so they take the default from the settings.
    test::WriteBytes(file,
                     "[Misc]\nScrollTimer=999999\nScrollIncrement=-5\nImageWidth=3\nImageHeight=100000\n"
                     "ReverseDelay=-1\nPositionInImage=-20\nAutoReverse=7\nOrientation=3\nStretchFilter=9\n"
                     "BgColor=-2147483633\nFullScreenDisplayDepth=64\nLockedPosition=-8\nAutoScroll=0x10\n"
                     "[Map]\nType=9\nZoomLevel=0\n");
    const ViewerSettings settings = Defaults();
    const auto content = ReadParameterFile(file, settings);
    ASSERT_TRUE(content);
    const TImageParameters& d = content->display;
    EXPECT_EQ(d.ScrollTimer, 60000);
    EXPECT_EQ(d.ScrollIncrement, 1);
    EXPECT_EQ(d.ImageWidth, 25);
    EXPECT_EQ(d.ImageHeight, 32767);
    EXPECT_EQ(d.ReverseDelay, 0);
    EXPECT_EQ(d.PositionInImage, 0);
    EXPECT_EQ(d.AutoReverse, settings.DefaultAutoReverse);
    EXPECT_EQ(d.Orientation, settings.DefaultOrientation);
    EXPECT_EQ(d.StretchFilter, 2);  // an unknown code reads as Linear
    // As 32 bits the stored number is 0x8000000F, with the top byte set, and it is replaced by the
    // default colour rather than clamped.
    EXPECT_EQ(d.BgColor, settings.DefaultBackgroundColor);
    EXPECT_EQ(d.FullScreenDisplayDepth, 32);
    EXPECT_EQ(d.LockedPosition, -1);
    // A decimal reading that stopped at the x would give 0 and turn this off; in hexadecimal the
    // value is 16, which counts as on.
    EXPECT_TRUE(d.AutoScroll);
    EXPECT_EQ(content->info.MapType, 1);
    EXPECT_EQ(content->info.ZoomLevel, 1);
}

TEST(ParameterFile, CoordinatesAreReadWithAPointUnderAFrenchLocale) {
    // With French number rules in force, a conversion that follows the locale would expect a comma
    // and stop at the point, reading 46.5 as 46.
    test::FrenchNumbers french;
    struct Case {
        const char* latitude;
        const char* longitude;
        double expectedLatitude;
        double expectedLongitude;
    };
    // The refused pairs give 0, not the nearest valid value: 91 and 181 lie just past the limits
    // of 90 and 180 degrees, and 1e400 is beyond the range of a double. "46,5" must not be cut to
    // 46 either.
    const Case cases[] = {
        {"46.5", "7.9", 46.5, 7.9},
        {" -33.85 ", "151.21", -33.85, 151.21},
        {"46,5", "7,9", 0, 0},     // ill-formed: 0
        {"91", "181", 0, 0},       // impossible positions are refused
        {"nan", "inf", 0, 0},
        {"1e400", "-1e400", 0, 0},
    };
    for (const auto& c : cases) {
        const std::string file = GetParameterFileName(PictureFile());
        test::WriteBytes(file, std::string("[Map]\nShow=1\nLatitude=") + c.latitude + "\nLongitude=" + c.longitude +
                                   "\n");
        const auto content = ReadParameterFile(file, Defaults());
        ASSERT_TRUE(content);
        EXPECT_DOUBLE_EQ(content->info.Latitude, c.expectedLatitude) << c.latitude;
        EXPECT_DOUBLE_EQ(content->info.Longitude, c.expectedLongitude) << c.longitude;
    }
}

TEST(ReadImageParameters, AMapOnlyFileGivesTheDefaultDisplayAndItsPosition) {
    const std::string picture = PictureFile();
    test::WriteBytes(GetParameterFileName(picture), "[Map]\nShow=1\nLatitude=46.5\nLongitude=7.9\n");
    ViewerSettings settings = Defaults();
    TPictureInfo info;
    TExifInfo exif;
    const TImageParametersRead read = ReadImageParameters(settings, picture, false, info, exif);
    EXPECT_TRUE(read.fromFile);
    EXPECT_EQ(read.display, DefaultImageParameters(settings));
    EXPECT_TRUE(info.ShowMap);
    EXPECT_DOUBLE_EQ(info.Latitude, 46.5);
    EXPECT_EQ(info.CoordinatesSource, csParameterFile);

    // The same picture with a position in its Exif data: both sources.
    test::WriteJpegWithGps(picture, {"N", "46/1 30/1 0/1", "E", "8/1 0/1 0/1"});
    // Called for what it does to the information object; the display result is not needed here.
    ReadImageParameters(settings, picture, false, info, exif);
    EXPECT_EQ(info.CoordinatesSource, csBoth);
    EXPECT_DOUBLE_EQ(info.Latitude, 46.5);
    // Degrees and minutes add up to 46 + 30/60 = 46.5, the same latitude as in the file. Only the
    // longitude, 8 against the file's 7.9, shows that the alternate fields hold the Exif position.
    EXPECT_DOUBLE_EQ(info.AlternateLatitude, 46.5);
    EXPECT_DOUBLE_EQ(info.AlternateLongitude, 8);
}

TEST(ReadImageParameters, WithoutAFileTheExifPositionIsTheLocation) {
    const std::string picture = PictureFile();
    test::WriteJpegWithGps(picture, {"S", "10/1 0/1 0/1", "W", "20/1 30/1 0/1"});
    ViewerSettings settings = Defaults();
    // With no parameter file, these settings supply the map's type, zoom and marker for a position
    // found in the Exif data.
    settings.ExifMapType = 0;
    settings.ExifZoomLevel = 9;
    settings.ExifMarker = false;
    TPictureInfo info;
    info.AuthorName = "left over from the previous picture";
    TExifInfo exif;
    const TImageParametersRead read = ReadImageParameters(settings, picture, false, info, exif);
    EXPECT_FALSE(read.fromFile);
    EXPECT_EQ(info.AuthorName, "");
    EXPECT_TRUE(info.ShowMap);
    // South and west become negative: 10 degrees S is -10, and 20 degrees 30 minutes W is -(20 +
    // 30/60) = -20.5.
    EXPECT_DOUBLE_EQ(info.Latitude, -10);
    EXPECT_DOUBLE_EQ(info.Longitude, -20.5);
    EXPECT_EQ(info.CoordinatesSource, csExif);
    EXPECT_EQ(info.MapType, 0);
    EXPECT_EQ(info.ZoomLevel, 9);
    EXPECT_FALSE(info.Marker);

    settings.UseExifCoordinates = false;
    // The same information object is passed again, so the position left by the first read must be
    // cleared, not merely left unfilled.
    ReadImageParameters(settings, picture, false, info, exif);
    EXPECT_FALSE(info.ShowMap);
    EXPECT_EQ(info.CoordinatesSource, csNone);
}

TEST(ReadImageParameters, ApplyingTheDefaultsKeepsTheInformation) {
    const std::string picture = PictureFile();
    test::WriteBytes(GetParameterFileName(picture), "[Misc]\nScrollTimer=77\n[Author]\nName=File author\n");
    const ViewerSettings settings = Defaults();
    TPictureInfo info;
    info.AuthorName = "Kept";
    info.ShowMap = true;
    info.Latitude = 12;
    TExifInfo exif;
    // With the third argument true, the existing file's ScrollTimer=77 and author are passed over,
    // and the information object keeps what the caller put in it. With false, as in the test
    // before, it is emptied first.
    const TImageParametersRead read = ReadImageParameters(settings, picture, true, info, exif);
    EXPECT_FALSE(read.fromFile);
    EXPECT_EQ(read.display.ScrollTimer, settings.DefaultScrollTimer);
    EXPECT_EQ(info.AuthorName, "Kept");
    EXPECT_DOUBLE_EQ(info.Latitude, 12);
    // No picture is written here, so there is no Exif position; the kept one counts as coming from
    // a parameter file although fromFile is false.
    EXPECT_EQ(info.CoordinatesSource, csParameterFile);
}

}  // namespace
}  // namespace lmv
