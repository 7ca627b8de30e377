/*
 * Turns a picture into the bytes of a BMP file in the layout asked for. The pixel rows are encoded
 * first, because the headers hold their length and, for indexed encodings, the number of palette
 * colours. Rows pass through a palette lookup and bit packing or run-length coding, or are written
 * directly as colour values. EncodeBmp then writes the information header, masks and palette, and
 * puts the file header in front.
 */
#include "BmpVariants.h"

#include <map>
#include <stdexcept>
#include <vector>

namespace lmv::test {
namespace {

// Appends the lowest bytes of value, least significant first, as BMP stores numbers: 0x1234 in two
// bytes becomes 34 12. Higher bytes are dropped, so a negative number cast to unsigned comes out
// in two's complement of the width asked for.
void Put(std::string& out, std::uint32_t value, int bytes) {
    for (int i = 0; i < bytes; ++i) out.push_back(char((value >> (8 * i)) & 0xFF));
}

// True for the run-length encodings as well, as they have 4 or 8 bits. EncodeBmp therefore has to
// ask IsRunLength first.
bool IsIndexed(BmpEncoding e) { return BmpBitsPerPixel(e) <= 8; }
bool IsRunLength(BmpEncoding e) { return e == BmpEncoding::Rle4 || e == BmpEncoding::Rle8; }
bool HasMasks(BmpEncoding e) { return e == BmpEncoding::Rgb565 || e == BmpEncoding::Bitfields32; }

// The two members mirror each other: index[c] is the position of c in colours.
struct Palette {
    std::vector<Color32> colours;
    std::map<Color32, std::uint8_t> index;
};

// Colours are numbered in order of first appearance, row by row from the top. Alpha is forced to
// 255, so pixels that differ only in alpha share an entry.
Palette MakePalette(const Bitmap32& picture, int bits) {
    Palette palette;
    for (int y = 0; y < picture.Height(); ++y)
        for (int x = 0; x < picture.Width(); ++x) {
            const Color32 c = picture.Pixel(x, y) | 0xFF000000u;
            if (palette.index.count(c)) continue;
            // Tested before adding, so with 1 bit two colours fit and the third distinct one
            // throws.
            if (palette.colours.size() >= (1u << bits)) throw std::invalid_argument("too many colours for the palette");
            palette.index[c] = std::uint8_t(palette.colours.size());
            palette.colours.push_back(c);
        }
    return palette;
}

// Alpha has to be forced as in MakePalette, or at() would throw for a colour that is in the
// palette under its opaque value.
std::vector<std::uint8_t> RowIndices(const Bitmap32& picture, int y, const Palette& palette) {
    std::vector<std::uint8_t> row(std::size_t(picture.Width()));
    for (int x = 0; x < picture.Width(); ++x) row[std::size_t(x)] = palette.index.at(picture.Pixel(x, y) | 0xFF000000u);
    return row;
}

// The first pixel takes the highest bits of a byte, and the size is rounded up: three 4-bit
// indices need (12 + 7) / 8 = 2 bytes. The bits are combined by OR, which relies on the zeroed
// string and on indices below 2^bits.
std::string PackIndices(const std::vector<std::uint8_t>& row, int bits) {
    std::string out((row.size() * std::size_t(bits) + 7) / 8, '\0');
    for (std::size_t x = 0; x < row.size(); ++x) {
        const std::size_t bit = x * std::size_t(bits);
        out[bit / 8] = char(std::uint8_t(out[bit / 8]) | (row[x] << (8 - bits - int(bit % 8))));
    }
    return out;
}

// Runs of two or more equal indices are encoded runs; stretches of three or
// more others go out as literals, shorter ones as runs of one.
void EncodeRunLengthRow(std::string& out, const std::vector<std::uint8_t>& row, bool fourBits) {
    const std::size_t n = row.size();
    std::size_t x = 0;
    // A run's length is stored in one byte, so it ends at 255 and a longer one continues as a new
    // run.
    auto runAt = [&](std::size_t at) {
        std::size_t len = 1;
        while (at + len < n && row[at + len] == row[at] && len < 255) ++len;
        return len;
    };
    while (x < n) {
        const std::size_t run = runAt(x);
        if (run >= 2) {
            out.push_back(char(run));
            // With four bits the byte holds two alternating indices, so a run of index 3 needs 3
            // in both halves, 0x33.
            out.push_back(char(fourBits ? (row[x] << 4) | row[x] : row[x]));
            x += run;
            continue;
        }
        std::size_t literal = 0;
        while (x + literal < n && literal < 255 && runAt(x + literal) < 2) ++literal;
        // After a zero byte the values 0, 1 and 2 mean end of line, end of picture and a move, so
        // a literal stretch can only be announced with a count of 3 or more.
        if (literal < 3) {
            out.push_back(char(1));
            out.push_back(char(fourBits ? row[x] << 4 : row[x]));
            ++x;
            continue;
        }
        out.push_back(char(0));
        out.push_back(char(literal));
        const std::vector<std::uint8_t> part(row.begin() + std::ptrdiff_t(x), row.begin() + std::ptrdiff_t(x + literal));
        std::string bytes = fourBits ? PackIndices(part, 4) : std::string(part.begin(), part.end());
        // Literal data must fill an even number of bytes. Five 4-bit indices take 3 bytes and get
        // one of padding. The count written above stays 5.
        if (bytes.size() % 2) bytes.push_back('\0');
        out += bytes;
        x += literal;
    }
    out.push_back(char(0));
    out.push_back(char(0));  // end of line
}

std::string DirectRow(const Bitmap32& picture, int y, BmpEncoding e) {
    std::string out;
    for (int x = 0; x < picture.Width(); ++x) {
        const Color32 c = picture.Pixel(x, y);
        const std::uint32_t r = std::uint32_t(RedOf(c)), g = std::uint32_t(GreenOf(c)), b = std::uint32_t(BlueOf(c));
        switch (e) {
            // Each channel loses its low bits before it is shifted into place: 255, 128, 0 gives
            // 31, 16, 0 and thus 0x7E00.
            case BmpEncoding::Rgb555: Put(out, ((r >> 3) << 10) | ((g >> 3) << 5) | (b >> 3), 2); break;
            case BmpEncoding::Rgb565: Put(out, ((r >> 3) << 11) | ((g >> 2) << 5) | (b >> 3), 2); break;
            case BmpEncoding::Rgb24: Put(out, (r << 16) | (g << 8) | b, 3); break;
            case BmpEncoding::Rgb32: Put(out, (r << 16) | (g << 8) | b, 4); break;
            default: Put(out, 0x80000000u | (r << 16) | (g << 8) | b, 4); break;
        }
    }
    return out;
}

std::string PadRow(std::string row) {
    // Rows are filled up to a multiple of four bytes: 5 bytes get 3 more. The outer remainder
    // keeps a row that already fits from getting 4.
    row.append((4 - row.size() % 4) % 4, '\0');
    return row;
}

}  // namespace

int BmpBitsPerPixel(BmpEncoding e) {
    switch (e) {
        case BmpEncoding::Indexed1: return 1;
        case BmpEncoding::Indexed4:
        case BmpEncoding::Rle4: return 4;
        case BmpEncoding::Indexed8:
        case BmpEncoding::Rle8: return 8;
        case BmpEncoding::Rgb555:
        case BmpEncoding::Rgb565: return 16;
        case BmpEncoding::Rgb24: return 24;
        // Takes in both 32-bit encodings, with and without masks.
        default: return 32;
    }
}

std::string EncodeBmp(const Bitmap32& picture, const BmpLayout& layout) {
    const BmpEncoding e = layout.encoding;
    const int bits = BmpBitsPerPixel(e);
    const int w = picture.Width(), h = picture.Height();
    // The 12-byte header has 16-bit width and height, no compression field and palette entries of
    // three bytes.
    const bool core = layout.infoHeaderSize == 12;
    const Palette palette = IsIndexed(e) ? MakePalette(picture, bits) : Palette{};

    std::string pixels;
    for (int i = 0; i < h; ++i) {
        // BMP rows run from the bottom up unless the height is negative, so by default the last
        // picture row is written first.
        const int y = layout.topDown ? i : h - 1 - i;
        if (IsRunLength(e))
            EncodeRunLengthRow(pixels, RowIndices(picture, y, palette), e == BmpEncoding::Rle4);
        else if (IsIndexed(e))
            pixels += PadRow(PackIndices(RowIndices(picture, y, palette), bits));
        else
            pixels += PadRow(DirectRow(picture, y, e));
    }
    if (IsRunLength(e)) {
        pixels.push_back(char(0));
        pixels.push_back(char(1));  // end of picture
    }

    // Red, green, blue and alpha. The alpha mask is written only with the larger headers.
    const std::uint32_t masks[4] = {e == BmpEncoding::Rgb565 ? 0xF800u : 0x00FF0000u,
                                    e == BmpEncoding::Rgb565 ? 0x07E0u : 0x0000FF00u,
                                    e == BmpEncoding::Rgb565 ? 0x001Fu : 0x000000FFu,
                                    e == BmpEncoding::Rgb565 ? 0u : 0xFF000000u};
    std::string info;
    Put(info, std::uint32_t(layout.infoHeaderSize), 4);
    if (core) {
        Put(info, std::uint32_t(w), 2);
        Put(info, std::uint32_t(layout.topDown ? -h : h), 2);
        Put(info, 1, 2);
        Put(info, std::uint32_t(bits), 2);
    } else {
        // The format's own codes: 1 for 8-bit runs, 2 for 4-bit runs, 3 for bit-field masks and 0
        // for plain rows.
        const std::uint32_t compression = e == BmpEncoding::Rle8 ? 1 : e == BmpEncoding::Rle4 ? 2 : HasMasks(e) ? 3 : 0;
        Put(info, std::uint32_t(w), 4);
        // A negative height is the sign for rows stored from the top down.
        Put(info, std::uint32_t(layout.topDown ? -h : h), 4);
        Put(info, 1, 2);
        Put(info, std::uint32_t(bits), 2);
        Put(info, compression, 4);
        Put(info, std::uint32_t(pixels.size()), 4);
        Put(info, 2835, 4);
        Put(info, 2835, 4);
        Put(info, std::uint32_t(palette.colours.size()), 4);
        Put(info, 0, 4);
        // These headers have room for the four masks right after the first 40 bytes, and zeros
        // fill the rest up to the stated size. With the 40-byte header, three masks follow it as
        // separate data.
        if (layout.infoHeaderSize >= 108) {
            for (std::uint32_t mask : masks) Put(info, HasMasks(e) ? mask : 0, 4);
            info.resize(std::size_t(layout.infoHeaderSize), '\0');
        } else if (HasMasks(e)) {
            for (int i = 0; i < 3; ++i) Put(info, masks[i], 4);
        }
    }
    // The old header has no colour count: its palette always has 2^bits entries.
    const std::size_t entries = core && IsIndexed(e) ? (1u << bits) : palette.colours.size();
    // Entries beyond the colours in use are written as zeros. Without them a reader of the old
    // header would take the first pixel bytes for palette.
    for (std::size_t i = 0; i < entries; ++i)
        Put(info, i < palette.colours.size() ? palette.colours[i] & 0xFFFFFFu : 0, core ? 3 : 4);

    std::string file = "BM";
    // 14 is the size of the file header itself: "BM" and three 4-byte numbers.
    Put(file, std::uint32_t(14 + info.size() + pixels.size()), 4);
    Put(file, 0, 4);
    // Where the pixels start. info already includes masks and palette, so they are counted in.
    Put(file, std::uint32_t(14 + info.size()), 4);
    return file + info + pixels;
}

}  // namespace lmv::test
