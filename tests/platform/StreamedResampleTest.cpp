/*
 * Checks that a picture resampled from bands of rows comes out pixel for pixel like the same
 * picture drawn in one go. Whole builds the full source and stretches it at once; Streamed sends
 * the same rows through a small ring and spoils those the resampler has given up. The
 * parameterized test compares the two for each listed filter, over several sizes, plain and
 * mirrored. Plans that need the whole source are left out there, and the last test settles which
 * plans those are.
 */
#include "platform/StreamedResample.h"

#include <algorithm>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "Fixtures.h"
#include "PictureTestHelpers.h"
#include "platform/Resamplers.h"

namespace lmv::test {
namespace {

// The marker fills the result before drawing, so a pixel never written shows up; the other colour
// goes over rows that must not be read again.
constexpr Color32 kMarker = 0xFF123456u;
constexpr Color32 kSpoilt = 0xFF00FF00u;

// The picture's rows fed a band at a time through a ring as small as the
// resampler says it may be; rows it no longer needs are spoilt at once, so
// that a later read of one shows in the result.
Bitmap32 Streamed(const Bitmap32& picture, bool mirroredBelow, QSize output, StretchFilterKind filter, int band) {
    const int rows = picture.Height();
    // The mirrored part repeats neither the first nor the last row: 29 rows become 56, where rows
    // 29 to 55 show rows 27 down to 1.
    const QSize source(picture.Width(), mirroredBelow ? 2 * rows - 2 : rows);
    const ResamplePlan plan(filter, source, output, QRect(QPoint(0, 0), output));
    Bitmap32 result(output.width(), output.height());
    result.Clear(kMarker);
    StreamedResample stream(plan, rows, mirroredBelow, TargetRows{result.Bits(), result.Width()});
    // Room for the rows the resampler may still want plus one whole new band, which is copied in
    // before Advance can release older ones.
    const int capacity = stream.Span() + band;
    Bitmap32 ring(picture.Width(), capacity);
    // One entry for each source row, pointing into the ring. Entries are null until their row
    // arrives, and old ones stay although their slot has since gone to a later row.
    std::vector<const Color32*> table(std::size_t(source.height()));
    for (int arrived = 0; arrived < rows;) {
        const int count = std::min(band, rows - arrived);
        // Tested before copying: the rows from the first one needed to the end of this band must
        // all have a slot of their own.
        EXPECT_LE(arrived + count - stream.FirstRowNeeded(), capacity) << "the ring would overwrite a needed row";
        for (int a = arrived; a < arrived + count; ++a) {
            Color32* slot = ring.ScanLine(a % capacity);
            std::copy_n(picture.ScanLine(a), picture.Width(), slot);
            table[std::size_t(a)] = slot;
            // A row also serves as its mirror image: of 29 rows, row 1 is source row 55 and row 27
            // is source row 29. Rows 0 and 28 have no image.
            if (mirroredBelow && a > 0 && a < rows - 1) table[std::size_t(2 * rows - 2 - a)] = slot;
        }
        arrived += count;
        // Advance takes the number of rows arrived so far, not the size of the band, and finds
        // them through the table instead of one block of memory.
        stream.Advance(arrived, SourceRows{nullptr, 0, table.data()});
        // Starts no earlier than the oldest row still in the ring. The slot of a row before that
        // holds a newer row by now, and spoiling it would destroy one that is needed.
        for (int a = std::max(0, arrived - capacity); a < std::min(arrived, stream.FirstRowNeeded()); ++a)
            std::fill_n(ring.ScanLine(a % capacity), picture.Width(), kSpoilt);
    }
    EXPECT_TRUE(stream.Done());
    return result;
}

Bitmap32 Whole(const Bitmap32& picture, bool mirroredBelow, QSize output, StretchFilterKind filter) {
    Bitmap32 source = picture;
    if (mirroredBelow) {
        source.SetSize(picture.Width(), 2 * picture.Height() - 2);
        for (int y = 0; y < source.Height(); ++y) {
            // For a height of 29, row 29 is copied from row 27 and row 55 from row 1, the same
            // mirroring as in Streamed.
            const int from = y < picture.Height() ? y : 2 * picture.Height() - 2 - y;
            std::copy_n(picture.ScanLine(from), picture.Width(), source.ScanLine(y));
        }
    }
    Bitmap32 result(output.width(), output.height());
    const QRect whole(QPoint(0, 0), output);
    StretchDraw(result, whole, whole, source, QRect(0, 0, source.Width(), source.Height()), filter);
    return result;
}

struct StreamCase {
    const char* name;
    QSize picture;
    QSize output;
};

// The last pair enlarges one axis and reduces the other, which a plan can treat differently from
// two axes going the same way.
const StreamCase kCases[] = {
    {"Enlarged", {37, 29}, {90, 70}},         {"Reduced", {37, 29}, {13, 11}},
    {"ReducedTenTimes", {200, 96}, {20, 10}}, {"SameSize", {37, 29}, {37, 29}},
    {"WiderAndLower", {37, 29}, {60, 9}},
};

class StreamedResampleTest : public testing::TestWithParam<StretchFilterKind> {};
INSTANTIATE_TEST_SUITE_P(
    Filters, StreamedResampleTest,
    testing::Values(StretchFilterKind::Nearest, StretchFilterKind::Draft, StretchFilterKind::Linear,
                    StretchFilterKind::Cosine, StretchFilterKind::Spline, StretchFilterKind::Lanczos,
                    StretchFilterKind::Mitchell),
    [](const testing::TestParamInfo<StretchFilterKind>& filter) { return std::to_string(int(filter.param)); });

TEST_P(StreamedResampleTest, RowsInBandsGiveTheWholeDraw) {
    for (const StreamCase& c : kCases)
        for (const bool mirrored : {false, true}) {
            const QSize source(c.picture.width(), mirrored ? 2 * c.picture.height() - 2 : c.picture.height());
            // The plan is asked with the mirrored height, since twice the rows can turn an
            // enlargement into a reduction.
            if (ResamplePlan(GetParam(), source, c.output, QRect(QPoint(0, 0), c.output)).NeedsWholeSource())
                continue;  // Draft reducing one axis and enlarging the other
            const Bitmap32 picture = MakePatternBitmap(c.picture.width(), c.picture.height());
            const Bitmap32 expected = Whole(picture, mirrored, c.output, GetParam());
            // Bands of one row, bands that leave a rest (29 is five times 5 and 4), and a band
            // larger than most of the pictures, which then arrive at once.
            for (const int band : {1, 5, 64})
                EXPECT_TRUE(SamePixels(Streamed(picture, mirrored, c.output, GetParam(), band), expected))
                    << c.name << (mirrored ? " mirrored" : "") << ", bands of " << band;
        }
}

TEST(ResamplePlan, OnlyAPlaneStageNeedsTheWholeSource) {
    const QRect part(0, 0, 10, 10);
    // Draft needs the whole source when the axes go opposite ways, here 40 to 10 across and 5 to
    // 10 down. In the last line both shrink, and it does not.
    EXPECT_TRUE(ResamplePlan(StretchFilterKind::Draft, {40, 5}, {10, 10}, part).NeedsWholeSource());
    // The height is the same in this and the next line, so the width decides: 650 to 1 needs the
    // whole source, 64 to 1 does not.
    EXPECT_TRUE(ResamplePlan(StretchFilterKind::Lanczos, {6500, 100}, {10, 10}, part).NeedsWholeSource());
    EXPECT_FALSE(ResamplePlan(StretchFilterKind::Lanczos, {640, 100}, {10, 10}, part).NeedsWholeSource());
    EXPECT_FALSE(ResamplePlan(StretchFilterKind::Draft, {40, 50}, {10, 10}, part).NeedsWholeSource());
}

}  // namespace
}  // namespace lmv::test
