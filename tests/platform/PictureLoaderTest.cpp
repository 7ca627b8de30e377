/*
 * Builds small BMP and JPEG files, whole or spoiled by overwriting bytes at known header offsets,
 * and checks that loading either yields the picture or throws PictureLoadError and leaves the
 * bitmap empty. The same inputs go through the entry points that load a file, decode bytes in
 * memory, read only the size, or tell whether a file is readable. The pixel limit is state shared
 * by these calls, so a test that needs another limit sets it for a scope and gets the former one
 * back at its end.
 */
#include <gtest/gtest.h>

#include "BuildFolders.h"
#include "BmpVariants.h"
#include "FifoReleaser.h"
#include "PictureFileReadings.h"
#include "PictureTestHelpers.h"
#include "platform/JpegEncoder.h"

namespace lmv::test {
namespace {

std::string SmallBmp() { return EncodeBmp(MakePatternBitmap(6, 4), {BmpEncoding::Rgb24}); }
std::string SmallJpeg() { return EncodeJpeg(MakePatternBitmap(16, 8), 95); }

// Overwrites four bytes in place, lowest byte first, as BMP headers store their numbers. The
// string must already reach past at + 3. For example 100000, which is 0x000186A0, becomes A0 86 01
// 00.
void PutLittle32(std::string& bytes, std::size_t at, std::uint32_t value) {
    for (int i = 0; i < 4; ++i) bytes[at + std::size_t(i)] = char((value >> (8 * i)) & 0xFF);
}

// Only the header's claim changes: the pixel data stays that of the 6 by 4 picture. The file
// header takes 14 bytes, which puts the width at 18 and the height at 22. The casts keep the bit
// pattern of a negative number, and a negative height means rows stored from the top down.
std::string BmpWithSize(std::int32_t width, std::int32_t height) {
    std::string bytes = SmallBmp();
    PutLittle32(bytes, 18, std::uint32_t(width));
    PutLittle32(bytes, 22, std::uint32_t(height));
    return bytes;
}

// The frame header of a JPEG made by our encoder, with its size replaced.
std::string JpegWithSize(int width, int height) {
    std::string bytes = SmallJpeg();
    // FF C0 opens a baseline frame header. Two length bytes and one precision byte follow the
    // marker, so the height starts at +5 and the width at +7, each with its high byte first: 60000
    // is written as EA 60.
    const std::size_t frame = bytes.find("\xFF\xC0");
    bytes[frame + 5] = char(height >> 8);
    bytes[frame + 6] = char(height & 0xFF);
    bytes[frame + 7] = char(width >> 8);
    bytes[frame + 8] = char(width & 0xFF);
    return bytes;
}

TEST(PictureLoader, DecoderIsChosenByTheExtensionInAnyCase) {
    const std::string bmp = SmallBmp(), jpeg = SmallJpeg();
    for (const char* name : {"a.bmp", "b.BMP", "c.Bmp"}) {
        Bitmap32 loaded;
        LoadPicture(WritePictureFile(name, bmp), loaded);
        // The BMP is 6 pixels wide and the JPEG below 16, so the width shows that this very
        // picture was decoded.
        EXPECT_EQ(loaded.Width(), 6) << name;
    }
    for (const char* name : {"a.jpg", "b.JPG", "c.jpeg", "d.JPEG", "e.jpe", "f.Jpe"}) {
        Bitmap32 loaded;
        LoadPicture(WritePictureFile(name, jpeg), loaded);
        EXPECT_EQ(loaded.Width(), 16) << name;
    }
}

TEST(PictureLoader, KnowsOnlyItsExtensions) {
    for (const char* name : {"a.bmp", "a.JPG", "a.jpeg", "dir.x/a.Jpe"}) EXPECT_TRUE(IsLoadablePictureExtension(name));
    // Only the part after the last dot counts, so "a.jpg.txt" is a text file, and the dot that
    // begins ".bmp" starts a file name, not an extension.
    for (const char* name : {"a.png", "a.gif", "a", "a.jpg.txt", "bmp", ".bmp", "a.jp", "a.jpegs"})
        EXPECT_FALSE(IsLoadablePictureExtension(name)) << name;
    EXPECT_EQ(PictureFormatOf("x.JPE"), PictureFormat::Jpeg);
    EXPECT_EQ(PictureFormatOf("x.bMp"), PictureFormat::Bmp);

    Bitmap32 loaded;
    // The bytes are a good BMP: the name alone has it refused, as the format is not guessed from
    // the content.
    EXPECT_THROW(LoadPicture(WritePictureFile("picture.png", SmallBmp()), loaded), PictureLoadError);
}

// One damaged file. The bytes come from a plain function pointer, so an entry can name a helper or
// use a lambda without captures, and the content is built only when its test runs.
struct BadFile {
    const char* name;
    const char* fileName;
    std::string (*bytes)();
};

const BadFile kBadFiles[] = {
    {"EmptyBmp", "empty.bmp", [] { return std::string(); }},
    {"EmptyJpeg", "empty.jpg", [] { return std::string(); }},
    {"GarbageBmp", "garbage.bmp", [] { return std::string(300, 'x'); }},
    {"GarbageJpeg", "garbage.jpeg", [] { return std::string(300, 'x'); }},
    {"JpegNamedBmp", "mislabelled.bmp", SmallJpeg},
    {"BmpNamedJpeg", "mislabelled.jpg", SmallBmp},
    {"BmpHeaderOnly", "header.bmp", [] { return SmallBmp().substr(0, 54); }},
    {"TruncatedBmp", "cut.bmp", [] { return SmallBmp().substr(0, SmallBmp().size() - 5); }},
    {"TruncatedRunLength",
     "cut-rle.bmp",
     [] {
         // The length of run-length data does not follow from the width and height, so a cut here
         // cannot be found by comparing the file's size with the dimensions, as it can for plain
         // rows.
         const std::string rle = EncodeBmp(MakeUniformBitmap(40, 30, MakeColor32(1, 2, 3)), {BmpEncoding::Rle8});
         return rle.substr(0, rle.size() - 20);
     }},
    {"ZeroWidthBmp", "zero-width.bmp", [] { return BmpWithSize(0, 4); }},
    {"ZeroHeightBmp", "zero-height.bmp", [] { return BmpWithSize(6, 0); }},
    {"NegativeWidthBmp", "negative.bmp", [] { return BmpWithSize(-6, 4); }},
    {"UnknownBmpCompression",
     "compression.bmp",
     [] {
         std::string bytes = SmallBmp();
         // Offset 30 holds the compression method, and 9 is none that the format defines.
         PutLittle32(bytes, 30, 9);
         return bytes;
     }},
    {"HugeBmpPalette",
     "palette.bmp",
     [] {
         std::string bytes = EncodeBmp(MakePatternBitmap(4, 4), {BmpEncoding::Indexed8});
         // Offset 46 holds the number of palette colours. Eight-bit indexes reach 256 at most, and
         // a table of 100000 would run far past the end of this file.
         PutLittle32(bytes, 46, 100000);
         return bytes;
     }},
    {"UnknownBmpHeaderSize",
     "header-size.bmp",
     [] {
         std::string bytes = SmallBmp();
         // Offset 14 holds the size of the information header itself, which is 40 for the common
         // kind.
         PutLittle32(bytes, 14, 41);
         return bytes;
     }},
    {"TruncatedJpeg", "cut.jpg", [] { return SmallJpeg().substr(0, SmallJpeg().size() / 2); }},
    {"JpegWithoutEndMarker", "no-end.jpg", [] { return SmallJpeg().substr(0, SmallJpeg().size() - 2); }},
    {"JpegHeadersOnly",
     "headers.jpg",
     [] {
         const std::string jpeg = SmallJpeg();
         // FF DA opens the scan, so what is kept has the size and the tables but no pixel data at
         // all.
         return jpeg.substr(0, jpeg.find("\xFF\xDA"));
     }},
    // The decoder's first warning would be the harmless one about the junk.
    {"TruncatedJpegWithJunkBeforeItsScan",
     "junk-cut.jpg",
     [] {
         std::string jpeg = SmallJpeg();
         const std::size_t scan = jpeg.find("\xFF\xDA");
         jpeg.insert(scan, "junk");
         // The cut falls halfway between the start of the junk and the end of the file, so the
         // junk and the scan's beginning both survive. With the junk at 600 and 800 bytes in all,
         // 700 are kept.
         return jpeg.substr(0, (scan + jpeg.size()) / 2);
     }},
    {"JpegEndingInsideItsScan",
     "end-in-scan.jpg",
     [] {
         std::string jpeg = SmallJpeg();
         // A scan header takes at most 16 bytes with its marker, so 40 bytes on lies among the
         // coded pixels. Two of them become the end marker; the file keeps its length, but the
         // picture ends too early.
         jpeg.replace(jpeg.find("\xFF\xDA") + 40, 2, "\xFF\xD9");
         return jpeg;
     }},
    {"ZeroHeightJpeg", "zero.jpg", [] { return JpegWithSize(16, 0); }},
    // A harmless first warning (an unknown JFIF version) must not hide the damage after it.
    {"DamagedJpegAfterAHarmlessWarning",
     "odd-version.jpg",
     [] {
         std::string jpeg = SmallJpeg();
         // The identifier is the four letters and a zero byte, which puts the major version number
         // at +5.
         jpeg[jpeg.find("JFIF") + 5] = 0;
         jpeg.replace(jpeg.find("\xFF\xDA") + 40, 2, "\xFF\xD9");
         return jpeg;
     }},
};

class BadPictureTest : public ::testing::TestWithParam<BadFile> {};

TEST_P(BadPictureTest, FailsWithTheLoadersErrorAndLeavesNoPicture) {
    const auto path = WritePictureFile(GetParam().fileName, GetParam().bytes());
    // The bitmap starts with a picture in it, so that the last check proves a failed load clears
    // the old one instead of leaving it to be shown as the new.
    Bitmap32 loaded = MakePatternBitmap(3, 3);
    // The exception is caught by hand because its message must be looked at too: it has to name
    // the file that failed.
    try {
        LoadPicture(path, loaded);
        ADD_FAILURE() << "loaded " << loaded.Width() << " x " << loaded.Height();
    } catch (const PictureLoadError& error) {
        EXPECT_NE(std::string(error.what()).find(GetParam().fileName), std::string::npos) << error.what();
    }
    EXPECT_TRUE(loaded.Empty());
}

INSTANTIATE_TEST_SUITE_P(Files, BadPictureTest, ::testing::ValuesIn(kBadFiles),
                         NameOfCase);

// Inputs the fuzzers found, each of which once loaded, crashed or hung: from
// memory, and from a file read every way the programs read one.
TEST(PictureLoader, FuzzFindingsFailCleanly) {
    const auto folder = TestsFolder() / "platform" / "fuzz-findings";
    int files = 0;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        ++files;
        const std::string bytes = ReadBytes(entry.path());
        // A finding has to be refused by both decoders, whichever of them it once upset.
        for (PictureFormat format : {PictureFormat::Bmp, PictureFormat::Jpeg}) {
            Bitmap32 loaded;
            EXPECT_THROW(DecodePicture(bytes, format, loaded), PictureLoadError) << entry.path();
        }
        for (const char* name : {"finding.bmp", "finding.jpg"})
            EXPECT_FALSE(ReadPictureFileEveryWay(WritePictureFile(name, bytes)).decodedWhole) << entry.path() << name;
    }
    // Without this an empty folder would pass with nothing tested.
    EXPECT_GT(files, 0);
}

TEST(PictureLoader, MissingFileAndFolderFail) {
    Bitmap32 loaded;
    EXPECT_THROW(LoadPicture(TestFolder() / "missing.jpg", loaded), PictureLoadError);
    EXPECT_THROW(LoadPicture(TestFolder() / "missing.bmp", loaded), PictureLoadError);
    EXPECT_THROW(ReadPictureSize(TestFolder() / "missing.jpg"), PictureLoadError);
    // The name has a good extension, so the refusal must come from its being a folder.
    std::filesystem::create_directories(TestFolder() / "folder.bmp");
    EXPECT_THROW(LoadPicture(TestFolder() / "folder.bmp", loaded), PictureLoadError);
}

TEST(PictureLoader, AFifoOrADeviceIsRefusedWithoutWaiting) {
    Bitmap32 loaded;
    for (const char* name : {"fifo.jpg", "fifo.bmp"}) {
        // Opening a FIFO for reading normally waits until something opens it for writing. The
        // releaser reports whether an open had to be freed from such a wait, and none may be.
        test::FifoReleaser fifo(TestFolder() / name);
        EXPECT_THROW(LoadPicture(TestFolder() / name, loaded), PictureLoadError) << name;
        EXPECT_THROW(ReadPictureSize(TestFolder() / name), PictureLoadError) << name;
        EXPECT_FALSE(fifo.ReleasedABlockedOpen()) << name;
    }
    // The link has a good extension but leads to a device that never ends, so reading it whole
    // would not finish.
    std::filesystem::create_symlink("/dev/zero", TestFolder() / "zero.jpg");
    EXPECT_THROW(LoadPicture(TestFolder() / "zero.jpg", loaded), PictureLoadError);
}

// A header that declares far more pixels than memory holds, in a file of a
// few bytes, is refused from the header.
TEST(PictureLoader, HugeDeclaredSizeIsRefusedByTheLimit) {
    Bitmap32 loaded;
    // Both declare 10,000,000,000 pixels, a product that does not fit in 32 bits. The negative
    // height must count by its magnitude, or the second file would slip under the limit. The word
    // looked for in the message tells this refusal from that of a file cut short.
    for (const auto& path : {WritePictureFile("huge.bmp", BmpWithSize(100000, 100000)),
                             WritePictureFile("huge-topdown.bmp", BmpWithSize(100000, -100000))}) {
        try {
            LoadPicture(path, loaded);
            ADD_FAILURE() << "loaded " << path;
        } catch (const PictureLoadError& error) {
            EXPECT_NE(std::string(error.what()).find("limit"), std::string::npos) << error.what();
        }
    }
    // The limit is set to 268,435,456 pixels, and the JPEG declares 3,600,000,000.
    const PixelLimitScope limit(1u << 28);
    try {
        LoadPicture(WritePictureFile("huge.jpg", JpegWithSize(60000, 60000)), loaded);
        ADD_FAILURE() << "loaded the JPEG";
    } catch (const PictureLoadError& error) {
        EXPECT_NE(std::string(error.what()).find("limit"), std::string::npos) << error.what();
    }
    EXPECT_TRUE(loaded.Empty());
}

// Above the largest size the BMP reader supports, though within the limit.
TEST(PictureLoader, BmpBeyondTheReadersMaximumIsRefusedFromItsHeader) {
    // The limit of 2^40 is far above the 400,000,000 pixels declared, so it cannot be what refuses
    // the file.
    const PixelLimitScope limit(1ull << 40);
    Bitmap32 loaded;
    EXPECT_THROW(LoadPicture(WritePictureFile("wide.bmp", BmpWithSize(20000, 20000)), loaded), PictureLoadError);
}

TEST(PictureLoader, SetLimitAppliesToBothFormatsAndZeroRestoresTheDefault) {
    const std::uint64_t standard = PicturePixelLimit();
    {
        // The limit itself is still allowed: 20 by 15 is exactly 300 and loads, while one more row
        // makes 320 and fails.
        const PixelLimitScope limit(300);
        EXPECT_EQ(PicturePixelLimit(), 300u);
        Bitmap32 loaded;
        LoadPicture(WritePictureFile("fits.bmp", EncodeBmp(MakePatternBitmap(20, 15), {})), loaded);
        EXPECT_EQ(loaded.Width(), 20);
        EXPECT_THROW(LoadPicture(WritePictureFile("over.bmp", EncodeBmp(MakePatternBitmap(20, 16), {})), loaded),
                     PictureLoadError);
        LoadPicture(WritePictureFile("fits.jpg", EncodeJpeg(MakePatternBitmap(20, 15))), loaded);
        EXPECT_EQ(loaded.Width(), 20);
        EXPECT_THROW(LoadPicture(WritePictureFile("over.jpg", EncodeJpeg(MakePatternBitmap(20, 16))), loaded),
                     PictureLoadError);
    }
    // The scope has ended, so the limit read at the start must be back.
    EXPECT_EQ(PicturePixelLimit(), standard);
    EXPECT_GT(standard, 1000000u);
}

// The index map beside the bitmap counts against the limit.
TEST(PictureLoader, PalettePicturesCountTheirIndexMap) {
    // The picture's 200 pixels fit under 220 when stored directly. The same picture with a palette
    // is refused because its index map adds more than the 20 that are left.
    const PixelLimitScope limit(220);
    Bitmap32 loaded;
    const Bitmap32 picture = MakeUniformBitmap(20, 10, MakeColor32(9, 8, 7));
    LoadPicture(WritePictureFile("direct.bmp", EncodeBmp(picture, {BmpEncoding::Rgb24})), loaded);
    EXPECT_EQ(loaded.Width(), 20);
    EXPECT_THROW(LoadPicture(WritePictureFile("palette.bmp", EncodeBmp(picture, {BmpEncoding::Indexed8})), loaded),
                 PictureLoadError);
}

TEST(PictureLoader, ReadsTheSizeFromTheHeadersAlone) {
    // The minus sign only gives the order of the rows, so the height is reported as 4.
    EXPECT_EQ(ReadPictureSize(WritePictureFile("s.bmp", BmpWithSize(6, -4))).height, 4);
    // The size of a JPEG whose pixel data is missing is still in its header.
    const PictureSize jpeg = ReadPictureSize(WritePictureFile("s.jpg", SmallJpeg().substr(0, 700)));
    EXPECT_EQ(jpeg.width, 16);
    EXPECT_EQ(jpeg.height, 8);
    // Reading a size reserves no pixels, so the limit does not apply: 60000 by 3000 is reported
    // although only 10 are allowed.
    const PixelLimitScope limit(10);
    EXPECT_EQ(ReadPictureSize(WritePictureFile("big.jpg", JpegWithSize(60000, 3000))).width, 60000);
}

// Readable: a picture that passes every check made before its pixels are
// decoded, so that a list can leave out what would fail only when shown.
TEST(PictureLoader, APictureIsReadableWhenEveryCheckBeforeDecodingPasses) {
    const std::string jpeg = SmallJpeg();
    const std::string bmp = SmallBmp();
    std::string offsetBeyond = bmp;
    // Offset 10 says where the pixel data begins. Pointing it 100 bytes past the end leaves the
    // size and format fields in order, so only a check of the offset against the file's length
    // finds the fault.
    PutLittle32(offsetBeyond, 10, std::uint32_t(bmp.size() + 100));
    std::filesystem::create_directories(TestFolder() / "folder.jpg");
    WritePictureFile("cut", jpeg);  // what a name cut at a NUL byte would open
    // The limit is 128, just enough for the 16 by 8 JPEG; the files of 16 by 9 need 144.
    const PixelLimitScope limit(16 * 8);
    const struct {
        std::filesystem::path path;
        bool readable;
    } cases[] = {
        {WritePictureFile("whole.jpg", jpeg), true},
        {WritePictureFile("whole.bmp", bmp), true},
        {WritePictureFile("shortened.jpg", jpeg.substr(0, jpeg.size() - 10)), false},  // cut in its pixel data
        {WritePictureFile("short.bmp", bmp.substr(0, bmp.size() - 5)), false},
        {WritePictureFile("offset.bmp", offsetBeyond), false},
        {WritePictureFile("large.jpg", JpegWithSize(16, 9)), false},
        {WritePictureFile("large.bmp", EncodeBmp(MakePatternBitmap(16, 9), {BmpEncoding::Rgb24})), false},
        {WritePictureFile("text.jpg", "not a picture"), false},
        {WritePictureFile("jpeg.txt", jpeg), false},
        {WritePictureFile("empty.bmp", ""), false},
        {TestFolder() / "missing.jpg", false},
        {TestFolder() / "folder.jpg", false},
        {TestFolder() / std::string("cut\0.jpg", 8), false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(IsReadablePicture(c.path), c.readable) << c.path;
        // Readable files are done here. The others must fail to load as well, or a list would
        // leave out a picture that could have been shown.
        if (c.readable) continue;
        Bitmap32 loaded;
        EXPECT_THROW(LoadPicture(c.path, loaded), PictureLoadError) << "unreadable and loads: " << c.path;
    }
}

TEST(PictureLoader, DecodesBytesInMemory) {
    Bitmap32 loaded;
    DecodePicture(SmallBmp(), PictureFormat::Bmp, loaded);
    EXPECT_TRUE(SamePixels(loaded, MakePatternBitmap(6, 4)));
    // JPEG loses detail, so its pixels are not compared with the pattern as those of the BMP are.
    DecodePicture(SmallJpeg(), PictureFormat::Jpeg, loaded);
    EXPECT_EQ(loaded.Width(), 16);
    // The format passed in is obeyed even when the bytes are of the other kind, and the JPEG
    // decoded just before must not remain in the bitmap.
    EXPECT_THROW(DecodePicture(SmallJpeg(), PictureFormat::Bmp, loaded), PictureLoadError);
    EXPECT_TRUE(loaded.Empty());
}

}  // namespace
}  // namespace lmv::test
