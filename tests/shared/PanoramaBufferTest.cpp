/*
 * Checks LoadPanoramaBuffer by preparing the same picture a second, simpler way and comparing the
 * two results. PanoramaPicture draws a synthetic picture, WriteJpeg puts it in the test folder,
 * LayoutFor works out the sizes, and then WholePictureWay and Load each fill a buffer from that
 * file and note its seam ratio. Without reduction in the decoder the pixels have to be the same;
 * with it, Psnr bounds the difference. Further tests cover the mirrored source, threads and
 * progress calls, the overview picture and damaged data.
 */
#include "shared/PanoramaBuffer.h"

#include <cmath>
#include <filesystem>
#include <string>
#include <thread>

#include <gtest/gtest.h>

#include "Fixtures.h"
#include "PictureTestHelpers.h"
#include "TestEnvironment.h"
#include "platform/JpegEncoder.h"
#include "platform/Resamplers.h"
#include "shared/Is360.h"

namespace lmv::test {
namespace {

// Smooth bands with some detail, so that a JPEG of it looks like a photograph;
// with seamless set its last column runs on into its first and its last row
// into its first, otherwise a ramp across and down breaks both seams.
Bitmap32 PanoramaPicture(int width, int height, bool seamless) {
    Bitmap32 picture(width, height);
    const double pi = 3.14159265358979;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            // u and v make one full turn over the width and the height, and the waves multiply
            // them by whole numbers only (3 and 17, 2 and 5). Each wave is therefore back at its
            // starting value when x reaches width or y reaches height, which closes the seam; a
            // fractional factor would open it.
            const double u = 2 * pi * x / width, v = 2 * pi * y / height;
            auto channel = [&](double phase) {
                const double wave = std::sin(3 * u + phase) * std::cos(2 * v) + 0.4 * std::sin(17 * u + 5 * v + phase);
                // The ramp grows from 0 at the first column or row to nearly 40 at the last, and
                // that difference is the step at a broken seam.
                return int(std::lround(128 + 70 * wave + (seamless ? 0 : 40.0 * x / width + 40.0 * y / height)));
            };
            picture.SetPixel(x, y, MakeColor32(channel(0), channel(2), channel(4)));
        }
    return picture;
}

// JPEG loses detail, so the tests take their expected pixels from the written file and not from
// the picture passed in here. A name used again overwrites the earlier file.
std::filesystem::path WriteJpeg(const std::string& name, const Bitmap32& picture) {
    const auto path = TestFolder() / name;
    WriteJpegFile(path, picture, 92);
    return path;
}

// A buffer as the display engines lay it out: one copy scaled to `thickness`
// across the axis, then as many more as fill a length of scaled + extra.
struct Layout {
    QSize scaled;
    QSize buffer;
};

Layout LayoutFor(QSize source, bool vertical, bool mirror, int thickness, int extra) {
    const int length = vertical ? source.height() : source.width();
    const int across = vertical ? source.width() : source.height();
    const int mirroredLength = mirror ? MirroredLength(length) : length;
    // The product is formed in 64 bits and the division rounds down. A 301 x 47 picture mirrored
    // across has a length of 600; at thickness 94 that gives 600 * 94 / 47 = 1200, and an extra of
    // 70 makes the buffer 1270 x 94.
    const int scaledLength = int(std::int64_t(mirroredLength) * thickness / across);
    if (vertical) return {{thickness, scaledLength}, {thickness, scaledLength + extra}};
    return {{scaledLength, thickness}, {scaledLength + extra, thickness}};
}

// What the preparation did before it streamed: the whole picture, its test,
// its mirror, one stretched draw and the copies.
struct Reference {
    Bitmap32 buffer;
    bool is360 = false;
    long double seamRatio = 0;
};

// Decodes the file completely and does each step on whole bitmaps, so its result depends on no
// bands, threads or decoder factor. The filter and layout have to be the ones given to Load, or
// the comparison means nothing.
Reference WholePictureWay(const std::filesystem::path& file, bool vertical, bool mirror, StretchFilterKind filter,
                          const Layout& layout) {
    Reference r;
    Bitmap32 picture;
    LoadPicture(file, picture);
    r.is360 = IsPanorama360(picture, vertical);
    // Read straight after the seam test that it belongs to, before another test can run.
    r.seamRatio = LastSeamRatio();
    Bitmap32 source;
    if (mirror)
        BuildMirroredSource(picture, vertical, source);
    else
        source = picture;
    // Draw takes no filter argument: the filter travels with the source bitmap and has to be set
    // before the draw.
    source.StretchFilter = filter;
    r.buffer.SetSize(layout.buffer.width(), layout.buffer.height());
    const QRect first(QPoint(0, 0), layout.scaled);
    r.buffer.Draw(first, QRect(0, 0, source.Width(), source.Height()), source);
    const int step = vertical ? layout.scaled.height() : layout.scaled.width();
    // Each round copies the whole first block, so the last copy may reach past the buffer's end
    // and only its beginning lands. With a step of 25 and a length of 95 the copies start at 25,
    // 50 and 75, and the last one fills 20 lines. The step has to be at least 1, or the loop would
    // not end.
    for (int at = step; at < (vertical ? layout.buffer.height() : layout.buffer.width()); at += step)
        r.buffer.CopyBlock(vertical ? 0 : at, vertical ? at : 0, r.buffer, first);
    return r;
}

// What one call of LoadPanoramaBuffer left behind, kept together so that it can be set beside a
// Reference.
struct Loaded {
    Bitmap32 buffer;
    PanoramaResult result;
    long double seamRatio = 0;
};

// Turns the plain arguments into a PanoramaRequest and runs the code under test once. One filter
// serves both the buffer and the overview.
Loaded Load(const std::filesystem::path& file, bool vertical, bool mirror, StretchFilterKind filter,
            const Layout& layout, bool reduceInDecoder, QSize overview = {}) {
    Loaded l;
    // The buffer gets its full size before the call, since the request passes only a pointer to it
    // and the scaled size of one copy.
    l.buffer.SetSize(layout.buffer.width(), layout.buffer.height());
    PanoramaRequest request;
    request.vertical = vertical;
    request.mirror = mirror;
    request.filter = filter;
    request.scaled = layout.scaled;
    request.buffer = &l.buffer;
    request.overview = overview;
    request.overviewFilter = filter;
    request.reduceInDecoder = reduceInDecoder;
    l.result = LoadPanoramaBuffer(PictureFile(file), request);
    l.seamRatio = LastSeamRatio();
    return l;
}

// Peak signal-to-noise ratio in decibels over the three low bytes of each pixel; the top byte is
// left out. Both bitmaps need the same size, as only the first one's is read. A result of 40
// stands for a mean squared error of 255 * 255 / 10000 = 6.5, or about 2.5 levels per channel.
double Psnr(const Bitmap32& a, const Bitmap32& b) {
    double squares = 0;
    for (int y = 0; y < a.Height(); ++y)
        for (int x = 0; x < a.Width(); ++x)
            for (int c = 0; c < 3; ++c) {
                const double d = double((a.Pixel(x, y) >> (8 * c)) & 0xFF) - double((b.Pixel(x, y) >> (8 * c)) & 0xFF);
                squares += d * d;
            }
    // The lower bound of 1e-9 keeps equal pictures from dividing by zero; they get a very high,
    // finite value instead.
    return 10 * std::log10(255.0 * 255.0 * 3 * a.Width() * a.Height() / std::max(squares, 1e-9));
}

TEST(MirroredSource, MirrorRepeatsNeitherEnd) {
    // Along the axis: line 49 (the last) stays, line 50 is line 48, the last line is line 1.
    for (const bool vertical : {false, true}) {
        const Bitmap32 picture = vertical ? MakePatternBitmap(30, 50) : MakePatternBitmap(50, 30);
        Bitmap32 mirrored;
        BuildMirroredSource(picture, vertical, mirrored);
        EXPECT_EQ(QSize(mirrored.Width(), mirrored.Height()), vertical ? QSize(30, 98) : QSize(98, 30));
        auto line = [vertical](const Bitmap32& b, int k, int at) { return vertical ? b.Pixel(at, k) : b.Pixel(k, at); };
        for (const int at : {0, 17, 29}) {
            EXPECT_EQ(line(mirrored, 49, at), line(picture, 49, at)) << vertical;
            EXPECT_EQ(line(mirrored, 50, at), line(picture, 48, at)) << vertical;
            EXPECT_EQ(line(mirrored, 97, at), line(picture, 1, at)) << vertical;
        }
    }
}

TEST(MirroredSource, OneColumnPictureStaysWhole) {
    const Bitmap32 picture = MakePatternBitmap(1, 4);
    Bitmap32 mirrored;
    // The rule of twice the length less 2 would give 0 columns here, so a length of 1 has to be an
    // exception.
    BuildMirroredSource(picture, false, mirrored);
    EXPECT_EQ(mirrored.Width(), 1);
}

TEST(PanoramaBuffer, DecodedInBandsIsWhatTheWholePictureGave) {
    // The tall picture spans several bands of the decoder.
    const Bitmap32 wide = PanoramaPicture(301, 47, true), tall = PanoramaPicture(47, 301, false);
    for (const auto& [file, size] : {std::pair{WriteJpeg("wide.jpg", wide), QSize(301, 47)},
                                     std::pair{WriteJpeg("tall.jpg", tall), QSize(47, 301)}})
        for (const bool vertical : {false, true})
            for (const bool mirror : {false, true})
                for (const StretchFilterKind filter : {StretchFilterKind::Nearest, StretchFilterKind::Draft,
                                                       StretchFilterKind::Lanczos, StretchFilterKind::Mitchell})
                    // Enlarged, reduced a little, reduced far, and the picture's own size.
                    for (const int percent : {200, 40, 10, 100}) {
                        // Integer division rounds down: 40 percent of 47 is 18, and 10 percent is
                        // 4.
                        const int thickness = (vertical ? size.width() : size.height()) * percent / 100;
                        const Layout layout = LayoutFor(size, vertical, mirror, thickness, 70);
                        const Reference expected = WholePictureWay(file, vertical, mirror, filter, layout);
                        // Reduction in the decoder is switched off, since it changes the pixels
                        // and this comparison allows no difference.
                        const Loaded loaded = Load(file, vertical, mirror, filter, layout, false);
                        const std::string what = file.filename().string() + (vertical ? " down" : " across") +
                                                 (mirror ? " mirrored" : "") + " filter " +
                                                 std::to_string(int(filter)) + " to " + std::to_string(thickness);
                        EXPECT_TRUE(SamePixels(loaded.buffer, expected.buffer)) << what;
                        EXPECT_EQ(loaded.result.is360, expected.is360) << what;
                        // Compared without a tolerance: the same decoded lines have to go through
                        // the same arithmetic, whichever way they arrived.
                        EXPECT_EQ(loaded.seamRatio, expected.seamRatio) << what;
                        EXPECT_EQ(loaded.result.decoderReduction, 1) << what;
                    }
}

// The threads of this process, as the system lists them.
int ThreadCount() {
    int count = 0;
    // Linux keeps one directory entry per live thread there, so the entries need only be counted,
    // not read.
    for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator("/proc/self/task")) ++count;
    return count;
}

TEST(PanoramaBuffer, APictureOfOverAMegapixelIsResampledWhileItIsDecoded) {
    // Over the size that is decoded whole first: the decoder's thread delivers it in bands.
    const Bitmap32 picture = PanoramaPicture(1500, 760, false);
    const auto file = WriteJpeg("large.jpg", picture);
    for (const bool mirror : {false, true}) {
        // 1500 x 760 is 1.14 million pixels. At thickness 300 one copy is 592 columns long, or
        // 1183 when the 2998 mirrored columns are scaled.
        const Layout layout = LayoutFor({1500, 760}, false, mirror, 300, 70);
        const Reference expected = WholePictureWay(file, false, mirror, StretchFilterKind::Lanczos, layout);
        const Loaded loaded = Load(file, false, mirror, StretchFilterKind::Lanczos, layout, false);
        EXPECT_TRUE(SamePixels(loaded.buffer, expected.buffer)) << mirror;
        EXPECT_EQ(loaded.result.is360, expected.is360) << mirror;
    }
}

TEST(PanoramaBuffer, ASmallPictureIsPreparedOnTheCallingThreadAlone) {
    // A program that opens a small picture starts no thread for it.
    const auto file = WriteJpeg("small.jpg", PanoramaPicture(160, 40, false));
    const Layout layout = LayoutFor({160, 40}, false, false, 60, 70);
    // Threads that were already running are in both counts, so only one added by the load and
    // still alive afterwards would make a difference.
    const int before = ThreadCount();
    const Loaded loaded = Load(file, false, false, StretchFilterKind::Linear, layout, false);
    EXPECT_EQ(ThreadCount(), before);
    const Reference expected = WholePictureWay(file, false, false, StretchFilterKind::Linear, layout);
    EXPECT_TRUE(SamePixels(loaded.buffer, expected.buffer));
}

TEST(PanoramaBuffer, BitmapFileIsDecodedWhole) {
    const Bitmap32 picture = PanoramaPicture(301, 47, true);
    const auto file = TestFolder() / "wide.bmp";
    WriteBmp24(file, picture);
    const Layout layout = LayoutFor({301, 47}, false, true, 30, 70);
    const Reference expected = WholePictureWay(file, false, true, StretchFilterKind::Lanczos, layout);
    // Reduction is allowed here, yet the pixels have to equal those of the whole picture, so no
    // reduction may take place for this file.
    const Loaded loaded = Load(file, false, true, StretchFilterKind::Lanczos, layout, true);
    EXPECT_TRUE(SamePixels(loaded.buffer, expected.buffer));
    EXPECT_EQ(loaded.result.is360, expected.is360);
}

TEST(PanoramaBuffer, ProgressReachesTheCallingThreadWhateverTheWayOfDecoding) {
    // Decoded whole by the calling thread, in bands by a thread of its own, a
    // bitmap file on a thread of its own: the pixels stay what they were.
    const Bitmap32 small = PanoramaPicture(301, 47, true), large = PanoramaPicture(1500, 760, false);
    const auto bitmap = TestFolder() / "progress.bmp";
    WriteBmp24(bitmap, large);
    for (const auto& [file, size] : {std::pair{WriteJpeg("progress-small.jpg", small), QSize(301, 47)},
                                     std::pair{WriteJpeg("progress-large.jpg", large), QSize(1500, 760)},
                                     std::pair{bitmap, QSize(1500, 760)}}) {
        const Layout layout = LayoutFor(size, false, false, 40, 70);
        const Loaded expected = Load(file, false, false, StretchFilterKind::Lanczos, layout, false);
        Bitmap32 buffer(layout.buffer.width(), layout.buffer.height());
        // Load has no parameter for progress, so the request is filled in by hand. vertical and
        // mirror stay at their defaults, which have to agree with the false, false of the expected
        // load.
        PanoramaRequest request;
        request.filter = StretchFilterKind::Lanczos;
        request.reduceInDecoder = false;
        request.scaled = layout.scaled;
        request.buffer = &buffer;
        const std::thread::id caller = std::this_thread::get_id();
        int calls = 0, elsewhere = 0;
        // The counters are plain integers, which is enough while the callback runs on the calling
        // thread; `elsewhere` counts the calls that break this rule.
        request.progress = [&] {
            ++calls;
            if (std::this_thread::get_id() != caller) ++elsewhere;
        };
        const PanoramaResult result = LoadPanoramaBuffer(PictureFile(file), request);
        EXPECT_TRUE(SamePixels(buffer, expected.buffer)) << file;
        EXPECT_EQ(result.is360, expected.result.is360) << file;
        // The bitmap's thread may end before the first period: no call is owed then.
        if (file != bitmap) EXPECT_GT(calls, 0) << file;
        EXPECT_EQ(elsewhere, 0) << file;
    }
}

TEST(PanoramaBuffer, DecoderTakesAWholeFactorOfSmoothReductionsOnly) {
    const auto file = WriteJpeg("reduce.jpg", PanoramaPicture(640, 160, true));
    // The expected factor is the largest of 1, 2, 4 and 8 that leaves the filter a reduction of
    // 1.25 or more. From 160 to 60 a factor of 2 leaves 1.33; from 160 to 20 a factor of 8 would
    // leave 1, so 4 is taken and leaves 2.
    const struct {
        StretchFilterKind filter;
        int thickness;
        bool mirror;
        int expected;
    } cases[] = {
        // The filter keeps at least a reduction of 1.25.
        {StretchFilterKind::Lanczos, 60, false, 2},   // by 2.7
        {StretchFilterKind::Linear, 80, false, 1},    // by exactly 2
        {StretchFilterKind::Mitchell, 30, false, 4},  // by 5.3
        {StretchFilterKind::Spline, 20, false, 4},    // by exactly 8
        {StretchFilterKind::Cosine, 12, false, 8},    // by 13.3
        {StretchFilterKind::Nearest, 20, false, 1},   // keeps its exact look
        {StretchFilterKind::Draft, 20, false, 1},
        {StretchFilterKind::Lanczos, 20, true, 1},    // the mirror's grid needs every column
    };
    for (const auto& c : cases) {
        const Layout layout = LayoutFor({640, 160}, false, c.mirror, c.thickness, 50);
        const Loaded reduced = Load(file, false, c.mirror, c.filter, layout, true);
        EXPECT_EQ(reduced.result.decoderReduction, c.expected) << int(c.filter) << " to " << c.thickness;
        const Loaded full = Load(file, false, c.mirror, c.filter, layout, false);
        // A reduced decode gives slightly different pixels, so a bound on the error takes the
        // place of SamePixels.
        EXPECT_GE(Psnr(reduced.buffer, full.buffer), 40.0) << int(c.filter) << " to " << c.thickness;
    }
}

TEST(PanoramaBuffer, ProgressivePicturesAreDecodedAtFullSize) {
    // Each decoder of a progressive picture would hold all its coefficients.
    const Bitmap32 picture = PanoramaPicture(320, 80, true);
    const auto file = TestFolder() / "progressive.jpg";
    // Encoded through TurboJPEG directly, because the test needs its progressive flag.
    WriteBytes(file, TurboEncode(BgrxBytes(picture), 320, 80, TJPF_BGRX, TJSAMP_420, TJFLAG_PROGRESSIVE));
    const Layout layout = LayoutFor({320, 80}, false, false, 20, 30);
    const Loaded loaded = Load(file, false, false, StretchFilterKind::Lanczos, layout, true);
    // Going from 80 to 20 is a reduction by 4, where the rule for smooth filters would allow a
    // factor of 2; the 1 therefore comes from the progressive format.
    EXPECT_EQ(loaded.result.decoderReduction, 1);
    EXPECT_TRUE(SamePixels(loaded.buffer, WholePictureWay(file, false, false, StretchFilterKind::Lanczos, layout).buffer));
}

TEST(PanoramaBuffer, TheSeamTestIsTheFullPicturesWhenTheDecoderReduces) {
    // The test reads the first and last three lines at full size, whatever the decoder's factor.
    for (const bool seamless : {true, false})
        for (const bool vertical : {false, true}) {
            const Bitmap32 picture = vertical ? PanoramaPicture(160, 640, seamless) : PanoramaPicture(640, 160, seamless);
            const auto file = WriteJpeg("seam.jpg", picture);
            const Layout layout = LayoutFor({picture.Width(), picture.Height()}, vertical, false, 10, 10);
            const Reference expected = WholePictureWay(file, vertical, false, StretchFilterKind::Lanczos, layout);
            const Loaded loaded = Load(file, vertical, false, StretchFilterKind::Lanczos, layout, true);
            // Going from 160 to 10 is a reduction by 16, so the largest factor applies and still
            // leaves 2. Without this check the seam comparison could pass on a picture that was
            // never reduced.
            EXPECT_EQ(loaded.result.decoderReduction, 8);
            EXPECT_EQ(loaded.result.is360, expected.is360) << seamless << vertical;
            EXPECT_EQ(loaded.seamRatio, expected.seamRatio) << seamless << vertical;
            // Ties the reference to the known picture, so that two equal but wrong answers do not
            // pass and both outcomes occur.
            EXPECT_EQ(expected.is360, seamless);
        }
}

TEST(PanoramaBuffer, OverviewIsThePictureWithoutItsMirror) {
    const Bitmap32 picture = PanoramaPicture(400, 100, true);
    const auto file = WriteJpeg("overview.jpg", picture);
    Bitmap32 decoded;
    // The expected overview is drawn from the decoded file, so that JPEG losses are the same on
    // both sides.
    LoadPicture(file, decoded);
    Bitmap32 expected(200, 50);
    const QRect whole(0, 0, 200, 50);
    StretchDraw(expected, whole, whole, decoded, QRect(0, 0, 400, 100), StretchFilterKind::Mitchell);
    const Layout layout = LayoutFor({400, 100}, false, true, 80, 10);
    // The buffer is mirrored while the overview is not. The mirror also keeps the decoder at full
    // size, which is why exact pixels can be expected although reduction is allowed.
    const Loaded loaded = Load(file, false, true, StretchFilterKind::Mitchell, layout, true, QSize(200, 50));
    EXPECT_TRUE(SamePixels(loaded.result.overview, expected));
}

TEST(PanoramaBuffer, DamagedPictureDataFailsWithoutHanging) {
    const Bitmap32 picture = PanoramaPicture(640, 400, true);
    std::string bytes = EncodeJpeg(picture, 92);
    // Scan data overwritten in the middle: the headers and the end marker stay.
    for (std::size_t i = bytes.size() / 2; i < bytes.size() / 2 + 64; ++i) bytes[i] = char(0xFF);
    const auto file = TestFolder() / "damaged.jpg";
    WriteBytes(file, bytes);
    for (const bool reduce : {false, true}) {
        const Layout layout = LayoutFor({640, 400}, false, false, 40, 10);
        // Both settings have to end in the same exception on the calling thread, with or without
        // leave to reduce in the decoder.
        EXPECT_THROW(Load(file, false, false, StretchFilterKind::Lanczos, layout, reduce), PictureLoadError) << reduce;
    }
}

}  // namespace
}  // namespace lmv::test
