/*
 * Gathers the few edge lines that the 360-degree test needs into a small bitmap and runs the test
 * on that instead of the whole picture. Rows come in through Take(), either from a caller's own
 * decoding or from SeamLineDecoders, whose tasks fill the first and the last three lines
 * separately. Is360() has a meaningful answer once the rows or columns that hold those lines have
 * been taken.
 */
#include "shared/SeamLines.h"

#include <algorithm>
#include <cstring>

#include "shared/Is360.h"

namespace lmv {

namespace {

constexpr int kRowsAtATime = 64;

}  // namespace

SeamLines::SeamLines(bool vertical, PictureSize picture) : vertical_(vertical), picture_(picture) {
    const int across = vertical ? picture.height : picture.width;
    const int kept = std::min(across, kKept);
    // With 1000 lines across, kept is 6 and the list is 0, 1, 2, 997, 998, 999 (for i = 3: 1000 -
    // 6 + 3). With 5 lines it is simply 0 to 4.
    for (int i = 0; i < kept; ++i) lines_.push_back(i < 3 || across <= kKept ? i : across - kept + i);
    if (vertical)
        bitmap_.SetSize(picture.width, kept);
    else
        bitmap_.SetSize(kept, picture.height);
}

void SeamLines::Take(int y, const Color32* row, int first, int count, int from, int to) {
    for (int i = from; i < std::min(to, int(lines_.size())); ++i) {
        const int line = lines_[std::size_t(i)];
        if (vertical_) {
            // Copies a full picture width whatever first and count say, so for a vertical scroll
            // the row must be whole.
            if (line == y) std::memcpy(bitmap_.ScanLine(i), row, std::size_t(picture_.width) * sizeof(Color32));
        } else if (line >= first && line < first + count) {
            bitmap_.SetPixel(i, y, row[line - first]);
        }
    }
}

bool SeamLines::Is360() const { return IsPanorama360(bitmap_, vertical_); }

SeamLineDecoders::SeamLineDecoders(const PictureFile& file, SeamLines& lines, const std::atomic<bool>* cancelled) {
    const PictureSize size = lines.Picture();
    // Rows firstRow .. firstRow + rowCount - 1 of columns firstColumn .. (0 columns: all), giving lines from .. from + 2.
    auto decode = [&file, &lines, cancelled](int firstColumn, int columns, int firstRow, int rowCount, int from) {
        // The file, the lines and the cancel flag are used by reference, so they must outlive the
        // tasks.
        return [&file, &lines, cancelled, firstColumn, columns, firstRow, rowCount, from] {
            const auto decoder = file.DecodeRows(1, firstColumn, columns);
            if (firstRow > 0) decoder->Skip(firstRow);
            const int width = decoder->Size().width();
            std::vector<Color32> pixels(std::size_t(width) * kRowsAtATime);
            std::vector<Color32*> rows(kRowsAtATime);
            for (int i = 0; i < kRowsAtATime; ++i) rows[std::size_t(i)] = pixels.data() + std::size_t(i) * std::size_t(width);
            for (int y = firstRow; y < firstRow + rowCount; y += kRowsAtATime) {
                if (cancelled && cancelled->load(std::memory_order_relaxed)) return;
                const int count = std::min(kRowsAtATime, firstRow + rowCount - y);
                decoder->Read(rows.data(), count);
                for (int i = 0; i < count; ++i)
                    lines.Take(y + i, rows[std::size_t(i)], decoder->FirstColumn(), width, from, from + 3);
            }
        };
    };
    if (lines.Vertical()) {
        const int top = std::min(3, size.height);
        decoders_.push_back(std::make_unique<TaskThread>(decode(0, 0, 0, top, 0)));
        // Starting no earlier than top keeps the two groups apart: height 1000 gives rows 997 to
        // 999, height 4 gives row 3 alone, and height 3 or less needs no second task.
        const int bottom = std::max(top, size.height - 3);
        if (bottom < size.height)
            decoders_.push_back(std::make_unique<TaskThread>(decode(0, 0, bottom, size.height - bottom, 3)));
    } else {
        decoders_.push_back(std::make_unique<TaskThread>(decode(0, std::min(3, size.width), 0, size.height, 0)));
        const int right = std::max(3, size.width - 3);
        if (right < size.width)
            decoders_.push_back(std::make_unique<TaskThread>(decode(right, size.width - right, 0, size.height, 3)));
    }
}

// The tasks write into the lines until this returns. A cancelled task ends without an error, so a
// normal return does not prove that the lines are complete.
void SeamLineDecoders::Join() {
    for (const auto& decoder : decoders_) decoder->Join();
}

}  // namespace lmv
