#include "PictureFileReadings.h"

#include <algorithm>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/Bitmap32.h"
#include "platform/PictureLoader.h"

namespace lmv::test {
namespace {

// The panorama buffer's bands and the seam lines' reads are both this tall.
constexpr int kBandRows = 64;

void Require(bool promise, const std::string& what) {
    if (!promise) throw BrokenDecoding(what);
}

int Reduced(int length, int reduction) { return (length + reduction - 1) / reduction; }

// count rows from where the decoder stands, a band at a time.
void ReadRows(PictureRowDecoder& decoder, int count) {
    const int width = decoder.Size().width();
    std::vector<Color32> pixels(std::size_t(width) * kBandRows);
    std::vector<Color32*> rows(kBandRows);
    for (std::size_t i = 0; i < rows.size(); ++i) rows[i] = pixels.data() + i * std::size_t(width);
    while (count > 0) {
        const int band = std::min(kBandRows, count);
        Require(band <= decoder.RowsLeft(), "row decoder ends before its last row");
        decoder.Read(rows.data(), band);
        count -= band;
    }
}

// The rows of the picture reduced by `reduction`, columns [first, first + columns) of
// them (0 columns: all), from row `skipped` on; the decoder keeps its promises.
void DecodeRows(const PictureFile& file, int reduction, int first, int columns, int skipped) {
    const auto decoder = file.DecodeRows(reduction, first, columns);
    const QSize reduced(Reduced(file.Size().width, reduction), Reduced(file.Size().height, reduction));
    Require(decoder->Size().height() == reduced.height() && decoder->RowsLeft() == reduced.height(),
            "row decoder of the wrong height");
    const int begin = decoder->FirstColumn(), end = begin + decoder->Size().width();
    if (columns > 0)
        Require(begin <= first && end >= first + columns && end <= reduced.width(), "cut misses its columns");
    else
        Require(begin == 0 && end == reduced.width(), "row decoder of the wrong width");
    if (skipped > 0) decoder->Skip(skipped);
    Require(decoder->RowsLeft() == reduced.height() - skipped, "skip misses its rows");
    ReadRows(*decoder, decoder->RowsLeft());
    Require(decoder->RowsLeft() == 0, "rows left after the last one");
}

// Runs one way; false when it ended in PictureLoadError. A broken promise goes on up.
template <typename Action>
bool Try(Action action) {
    try {
        action();
        return true;
    } catch (const PictureLoadError&) {
        return false;
    }
}

// The panorama buffer's decoders (whole rows, reduced when the file allows it),
// the seam lines' (three columns at each side, three rows at each end), and
// one cut chosen by the file's bytes.
void ReadJpegRowsEveryWay(const PictureFile& file, std::size_t seed) {
    const int width = file.Size().width, height = file.Size().height;
    std::vector<int> reductions{1};
    if (file.ReducesInDecoder()) reductions.insert(reductions.end(), {2, 4, 8});
    for (const int reduction : reductions) Try([&] { DecodeRows(file, reduction, 0, 0, 0); });

    Try([&] { DecodeRows(file, 1, 0, std::min(3, width), 0); });
    const int right = std::max(3, width - 3);
    if (right < width) Try([&] { DecodeRows(file, 1, right, width - right, 0); });
    const int top = std::min(3, height);
    Try([&] {
        const auto decoder = file.DecodeRows(1);
        ReadRows(*decoder, top);
    });
    const int bottom = std::max(top, height - 3);
    if (bottom < height) Try([&] { DecodeRows(file, 1, 0, 0, bottom); });

    const int reduction = reductions[seed % reductions.size()];
    const int reducedWidth = Reduced(width, reduction), reducedHeight = Reduced(height, reduction);
    const int first = int((seed >> 4) % std::size_t(reducedWidth));
    const int columns = 1 + int((seed >> 20) % std::size_t(reducedWidth - first));
    Try([&] { DecodeRows(file, reduction, first, columns, int((seed >> 36) % std::size_t(reducedHeight))); });
}

std::size_t SeedOf(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::hash<std::string>{}(std::string(std::istreambuf_iterator<char>(in), {}));
}

}  // namespace

PictureFileReadings ReadPictureFileEveryWay(const std::filesystem::path& path, std::uint64_t decodedPixels) {
    PictureFileReadings readings;
    std::optional<PictureSize> header;
    std::unique_ptr<PictureFile> file;
    Try([&] { header = ReadPictureSize(path); });
    Try([&] { file = std::make_unique<PictureFile>(path); });
    if (!file) return readings;
    readings.opened = true;
    Require(file->Size().width > 0 && file->Size().height > 0, "opened a picture without pixels");
    Require(!header || (header->width == file->Size().width && header->height == file->Size().height),
            "the header and the opened file tell different sizes");
    if (std::uint64_t(file->Size().width) * std::uint64_t(file->Size().height) > decodedPixels) {
        if (file->DecodesInRows())
            Try([&] {
                const auto decoder = file->DecodeRows();
                ReadRows(*decoder, std::min(kBandRows, decoder->RowsLeft()));
            });
        return readings;
    }
    readings.decodedWhole = Try([&] {
        Bitmap32 picture;
        file->DecodeWhole(picture);
        Require(picture.Width() == file->Size().width && picture.Height() == file->Size().height,
                "decoded picture of the wrong size");
    });
    if (file->DecodesInRows()) ReadJpegRowsEveryWay(*file, SeedOf(path));
    return readings;
}

}  // namespace lmv::test
