// BMP files through Qt's reader. The header is read here first so that the
// size guard, the truncation check and the choice of the target buffer come
// before Qt allocates anything; Qt then decodes straight into the bitmap's
// memory (16, 24 and 32 bits) or into a one-byte-per-pixel index map that is
// expanded through the palette (1, 4 and 8 bits).
#include <QBuffer>
#include <QImage>
#include <QImageReader>

#include <algorithm>
#include <array>
#include <bit>
#include <climits>

#include "platform/BmpDecoder.h"

namespace lmv::detail {
namespace {

constexpr std::size_t kFileHeaderBytes = 14;
constexpr std::size_t kLargestInfoHeader = 124;
// The reader refuses anything larger.
constexpr std::uint64_t kReaderPixelMaximum = 16384ull * 16384ull;

enum Compression : std::uint32_t { kUncompressed = 0, kRle8 = 1, kRle4 = 2, kBitFields = 3 };

struct BmpHeader {
    int width = 0;
    int height = 0;
    int bitCount = 0;
    std::uint32_t compression = kUncompressed;
    std::uint32_t infoSize = 0;
    std::uint32_t alphaMask = 0;
    std::array<int, 3> channelBits{8, 8, 8};  // red, green, blue as stored
    std::uint64_t dataOffset = 0;  // where the reader starts on the pixel data
    std::uint64_t rowBytes = 0;    // stored bytes per row, padding included

    bool Indexed() const { return bitCount <= 8; }
    bool RunLength() const { return compression == kRle8 || compression == kRle4; }
};

PictureLoadError Fail(const std::string& what) { return PictureLoadError(what); }

std::uint32_t Little(std::string_view bytes, std::size_t at, int count) {
    std::uint32_t value = 0;
    for (int i = count - 1; i >= 0; --i) value = (value << 8) | std::uint8_t(bytes[at + std::size_t(i)]);
    return value;
}

bool ValidCompression(int bits, std::uint32_t compression) {
    switch (compression) {
        case kUncompressed: return true;
        case kRle8: return bits == 8;
        case kRle4: return bits == 4;
        case kBitFields: return bits == 16 || bits == 32;
        default: return false;
    }
}

// Mirrors what the reader accepts, so that every refusal gets a clear message here.
BmpHeader ParseBmpHeader(std::string_view head) {
    if (head.size() < kFileHeaderBytes + 4 || head.substr(0, 2) != "BM") throw Fail("not a BMP file");
    BmpHeader h;
    h.infoSize = Little(head, 14, 4);
    if (h.infoSize != 12 && h.infoSize != 40 && h.infoSize != 64 && h.infoSize != 108 && h.infoSize != 124)
        throw Fail("unsupported BMP header of " + std::to_string(h.infoSize) + " bytes");
    if (head.size() < kFileHeaderBytes + h.infoSize) throw Fail("truncated BMP header");

    std::int64_t width = 0, height = 0;
    std::uint32_t planes = 0, coloursUsed = 0;
    if (h.infoSize == 12) {
        width = std::int16_t(Little(head, 18, 2));
        height = std::int16_t(Little(head, 20, 2));
        planes = Little(head, 22, 2);
        h.bitCount = int(Little(head, 24, 2));
    } else {
        width = std::int32_t(Little(head, 18, 4));
        height = std::int32_t(Little(head, 22, 4));
        planes = Little(head, 26, 2);
        h.bitCount = int(Little(head, 28, 2));
        h.compression = Little(head, 30, 4);
        coloursUsed = Little(head, 46, 4);
        if (h.infoSize >= 108) h.alphaMask = Little(head, 66, 4);
    }
    const int bits = h.bitCount;
    if (planes != 1 || (bits != 1 && bits != 4 && bits != 8 && bits != 16 && bits != 24 && bits != 32))
        throw Fail("unsupported BMP pixel format of " + std::to_string(bits) + " bits");
    if (!ValidCompression(bits, h.compression))
        throw Fail("unsupported BMP compression " + std::to_string(h.compression) + " for " + std::to_string(bits) +
                   " bits");
    if (width <= 0 || height == 0 || height == INT32_MIN)
        throw Fail("BMP picture without pixels (" + std::to_string(width) + " x " + std::to_string(height) + ")");
    h.width = int(width);
    h.height = int(height < 0 ? -height : height);

    std::uint64_t colours = 0;
    if (h.Indexed()) {
        colours = coloursUsed ? coloursUsed : (1u << bits);
        if (colours > 256) throw Fail("BMP palette of " + std::to_string(colours) + " colours");
    }
    const bool masksFollow = h.compression == kBitFields && h.infoSize < 108;
    const std::size_t masksAt = h.infoSize < 108 ? kFileHeaderBytes + h.infoSize : 54;
    if (h.compression == kBitFields) {
        if (head.size() < masksAt + 12) throw Fail("truncated BMP header");
        for (std::size_t i = 0; i < 3; ++i)
            h.channelBits[i] = std::popcount(Little(head, masksAt + 4 * i, 4));
    } else if (bits == 16) {
        h.channelBits = {5, 5, 5};
    }
    const std::uint64_t headerEnd =
        kFileHeaderBytes + h.infoSize + (masksFollow ? 12 : 0) + colours * (h.infoSize == 12 ? 3 : 4);
    h.dataOffset = std::max<std::uint64_t>(Little(head, 10, 4), headerEnd);
    h.rowBytes = (std::uint64_t(h.width) * std::uint64_t(bits) + 31) / 32 * 4;
    return h;
}

// Run-length data may be far smaller than the picture; it is checked when read.
void CheckFileLength(const BmpHeader& h, std::uint64_t fileSize) {
    const std::uint64_t needed = h.RunLength() ? 2 : h.rowBytes * std::uint64_t(h.height);
    if (h.dataOffset > fileSize || fileSize - h.dataOffset < needed) throw Fail("truncated BMP file");
}

BmpHeader ReadHeader(QIODevice& device) {
    const QByteArray head = device.peek(qint64(kFileHeaderBytes + kLargestInfoHeader));
    return ParseBmpHeader(std::string_view(head.constData(), std::size_t(head.size())));
}

// The reader stops silently where run-length data ends; a stream that ends
// before its end-of-picture code or its last row is truncated.
void CheckRunLengthData(std::string_view data, const BmpHeader& header) {
    std::size_t pos = 0;
    auto take = [&](std::size_t count) {
        if (data.size() - pos < count) throw Fail("truncated BMP run-length data");
        pos += count;
        return std::uint8_t(data[pos - count]);
    };
    int row = 0;
    while (row < header.height) {
        const std::uint8_t count = take(1);
        const std::uint8_t code = take(1);
        if (count != 0) continue;  // a run of one index
        if (code == 0) {
            ++row;
        } else if (code == 1) {
            return;
        } else if (code == 2) {
            take(1);
            row = std::min(row + take(1), header.height - 1);  // the reader clamps a jump to the last row
        } else {
            std::size_t bytes = header.compression == kRle8 ? code : (code + 1u) / 2u;
            take(bytes + (bytes & 1));  // literal indices, padded to 16 bits
        }
    }
}

// The header with the checks that need no pixel: the memory the picture
// takes, the reader's own limit and a file long enough for its pixels.
BmpHeader CheckedHeader(QIODevice& device) {
    const BmpHeader header = ReadHeader(device);
    CheckPictureBudget(std::uint64_t(header.width), std::uint64_t(header.height), header.Indexed() ? 5 : 4);
    if (std::uint64_t(header.width) * std::uint64_t(header.height) > kReaderPixelMaximum)
        throw Fail("BMP pictures are read up to " + std::to_string(kReaderPixelMaximum) + " pixels");
    CheckFileLength(header, std::uint64_t(device.size()));
    return header;
}

void ReadInto(QImageReader& reader, QImage& target) {
    if (!reader.read(&target)) throw Fail("corrupt BMP data (" + reader.errorString().toStdString() + ")");
}

void ExpandIndexed(const QImage& indexed, Bitmap32& into) {
    std::array<Color32, 256> colours;
    colours.fill(0xFF000000u);  // indices beyond the palette are black
    const QList<QRgb> table = indexed.colorTable();
    for (qsizetype i = 0; i < std::min<qsizetype>(table.size(), 256); ++i) colours[std::size_t(i)] = 0xFF000000u | table[i];
    const bool mono = indexed.format() == QImage::Format_Mono;
    for (int y = 0; y < indexed.height(); ++y) {
        const uchar* in = indexed.constScanLine(y);
        Color32* out = into.ScanLine(y);
        for (int x = 0; x < indexed.width(); ++x)
            out[x] = colours[mono ? (in[x >> 3] >> (7 - (x & 7))) & 1 : in[x]];
    }
}

// Channels of fewer than 8 bits are scaled to the full range by repeating
// their bits (31 of 5 bits is 255); the reader leaves the low bits empty or
// already filled, depending on its version, and the top bits are the same.
void ExpandNarrowChannels(Bitmap32& bitmap, const std::array<int, 3>& channelBits) {
    if (std::all_of(channelBits.begin(), channelBits.end(), [](int n) { return n <= 0 || n >= 8; })) return;
    std::array<std::array<std::uint8_t, 256>, 3> tables;
    for (std::size_t channel = 0; channel < 3; ++channel) {
        const int n = channelBits[channel];
        for (int c = 0; c < 256; ++c) {
            if (n <= 0 || n >= 8) {
                tables[channel][std::size_t(c)] = std::uint8_t(c);
                continue;
            }
            const int top = c >> (8 - n);
            int expanded = 0;
            for (int shift = 8 - n; shift > -n; shift -= n) expanded |= shift >= 0 ? top << shift : top >> -shift;
            tables[channel][std::size_t(c)] = std::uint8_t(expanded);
        }
    }
    Color32* p = bitmap.Bits();
    std::for_each(p, p + std::size_t(bitmap.Width()) * std::size_t(bitmap.Height()), [&](Color32& c) {
        c = MakeColor32(tables[0][std::size_t(RedOf(c))], tables[1][std::size_t(GreenOf(c))],
                        tables[2][std::size_t(BlueOf(c))]);
    });
}

void ReadPixels(QIODevice& device, const BmpHeader& header, Bitmap32& into) {
    QImageReader reader(&device, "bmp");
    reader.setAutoDetectImageFormat(false);
    const int w = header.width, h = header.height;
    if (header.Indexed()) {
        // Cleared so that pixels a run-length jump skips get the first colour.
        QImage indexed(w, h, header.bitCount == 1 ? QImage::Format_Mono : QImage::Format_Indexed8);
        if (indexed.isNull()) throw Fail("not enough memory for the BMP picture");
        indexed.fill(0);
        ReadInto(reader, indexed);
        AllocatePicture(into, w, h);
        ExpandIndexed(indexed, into);
        return;
    }
    // The reader fills an image of the size and format it would choose in
    // place; the bitmap's memory has the layout of both candidates.
    const bool alpha = header.alphaMask != 0 &&
                       (header.compression == kBitFields || (header.bitCount == 32 && header.alphaMask == 0xFF000000u));
    AllocatePicture(into, w, h);
    QImage target(reinterpret_cast<uchar*>(into.Bits()), w, h, qsizetype(w) * 4,
                  alpha ? QImage::Format_ARGB32 : QImage::Format_RGB32);
    ReadInto(reader, target);
    if (target.constBits() != reinterpret_cast<const uchar*>(into.Bits())) {
        const QImage rgb = target.convertToFormat(QImage::Format_RGB32);
        for (int y = 0; y < h; ++y)
            std::copy_n(reinterpret_cast<const Color32*>(rgb.constScanLine(y)), w, into.ScanLine(y));
    }
    if (alpha) {
        Color32* p = into.Bits();
        std::for_each(p, p + std::size_t(w) * std::size_t(h), [](Color32& c) { c |= 0xFF000000u; });
    }
    ExpandNarrowChannels(into, header.channelBits);
}

}  // namespace

PictureSize ReadBmpSize(QIODevice& device) {
    const BmpHeader header = ReadHeader(device);
    return {header.width, header.height};
}

PictureSize CheckBmp(QIODevice& device) {
    const BmpHeader header = CheckedHeader(device);
    return {header.width, header.height};
}

void DecodeBmp(QIODevice& device, Bitmap32& into) {
    const BmpHeader header = CheckedHeader(device);
    const std::uint64_t limitMiB = (PicturePixelLimit() * 4 + (1u << 20) - 1) >> 20;
    QImageReader::setAllocationLimit(int(std::min<std::uint64_t>(limitMiB, INT_MAX)));
    if (!header.RunLength()) {
        ReadPixels(device, header, into);
        return;
    }
    QByteArray file = device.readAll();
    const std::string_view bytes(file.constData(), std::size_t(file.size()));
    if (bytes.size() < header.dataOffset) throw Fail("truncated BMP file");
    CheckRunLengthData(bytes.substr(header.dataOffset), header);
    QBuffer buffer(&file);
    buffer.open(QIODevice::ReadOnly);
    ReadPixels(buffer, header, into);
}

}  // namespace lmv::detail
