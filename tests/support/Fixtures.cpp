/*
 * Builds test pictures and writes them as BMP or JPEG, spoils SQLite stores on purpose, and
 * encodes one text in several ways. File contents are mostly put together in a string and handed
 * to WriteBytes, which creates missing parent folders. The two Damage functions first make sure
 * that no write-ahead log is pending, then read the whole store, overwrite pages with a filler
 * letter and write it back. Failures to write throw, so a test does not go on with a missing
 * fixture.
 */
#include "Fixtures.h"

#include <algorithm>
#include <cctype>
#include <fstream>
#include <iterator>
#include <stdexcept>

#include <unistd.h>

#include "platform/JpegEncoder.h"
#include "platform/SqliteConnection.h"

namespace lmv::test {

Bitmap32 MakePatternBitmap(int width, int height) {
    Bitmap32 bitmap(width, height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) bitmap.SetPixel(x, y, MakeColor32(x, y, x * 7 + y * 13));
    return bitmap;
}

Bitmap32 MakeUniformBitmap(int width, int height, Color32 colour) {
    Bitmap32 bitmap(width, height);
    bitmap.Clear(colour);
    return bitmap;
}

namespace {
// Appends the low byte first, as BMP fields need: 54 in four bytes becomes 36 00 00 00 in
// hexadecimal.
void PutLE(std::string& out, std::uint32_t value, int bytes) {
    for (int i = 0; i < bytes; ++i) out.push_back(char((value >> (8 * i)) & 0xFF));
}
}  // namespace

void WriteBmp24(const std::filesystem::path& path, const Bitmap32& bitmap) {
    const int w = bitmap.Width(), h = bitmap.Height();
    // BMP rows are padded to a multiple of four bytes. A width of 5 gives 15 bytes of colour, (15
    // + 3) & ~3 = 16, and so one byte of padding.
    const int stride = (w * 3 + 3) & ~3;
    std::string out;
    out += "BM";
    // The pixel data follows the 14-byte file header and the 40-byte info header, which makes the
    // 54 used here and as the data offset.
    PutLE(out, 54 + stride * h, 4);
    PutLE(out, 0, 4);
    PutLE(out, 54, 4);
    PutLE(out, 40, 4);
    PutLE(out, std::uint32_t(w), 4);
    PutLE(out, std::uint32_t(h), 4);
    PutLE(out, 1, 2);
    PutLE(out, 24, 2);
    PutLE(out, 0, 4);
    PutLE(out, stride * h, 4);
    PutLE(out, 2835, 4);
    PutLE(out, 2835, 4);
    PutLE(out, 0, 4);
    PutLE(out, 0, 4);
    // A positive height in the header means the bottom row comes first, and the colours of a pixel
    // go blue, green, red.
    for (int y = h - 1; y >= 0; --y) {
        for (int x = 0; x < w; ++x) {
            const Color32 c = bitmap.Pixel(x, y);
            out.push_back(char(BlueOf(c)));
            out.push_back(char(GreenOf(c)));
            out.push_back(char(RedOf(c)));
        }
        out.append(std::size_t(stride - w * 3), '\0');
    }
    WriteBytes(path, out);
}

void WriteJpegFile(const std::filesystem::path& path, const Bitmap32& bitmap, int quality) {
    if (!SaveJpeg(bitmap, path, quality)) throw std::runtime_error("cannot write " + path.string());
}

void WriteSmallPicture(const std::filesystem::path& path) {
    std::filesystem::create_directories(path.parent_path());
    std::string extension = path.extension().string();
    std::transform(extension.begin(), extension.end(), extension.begin(),
                   [](unsigned char c) { return char(std::tolower(c)); });
    if (extension == ".bmp") WriteBmp24(path, MakePatternBitmap(8, 4));
    else WriteJpegFile(path, MakePatternBitmap(8, 4));
}

namespace {

// Page offsets are worked out with this size, so the stores under test must use it.
constexpr std::size_t kStorePageSize = 4096;

void ThrowWhileOpen(const std::filesystem::path& store) {
    std::error_code error;
    // A pending log could hide the damage, since SQLite reads newer pages from it. A missing log
    // sets error and counts as closed; file_size has to run before error is looked at.
    if (std::filesystem::file_size(store.string() + "-wal", error) > 0 && !error)
        throw std::runtime_error(store.string() + " is still open");
}

}  // namespace

void DamageStoreLastValues(const std::filesystem::path& store) {
    ThrowWhileOpen(store);
    std::int64_t page = 0;
    {
        // The inner scope closes this connection before the file is rewritten below.
        SqliteConnection db;
        if (!db.Open(store.string(), SqliteConnection::Mode::ReadOnly, 1000))
            throw std::runtime_error("cannot open " + store.string());
        // The last leaf in the tree's order holds the values of the highest key ids.
        SqliteStatement last = db.Prepare(
            "SELECT pageno FROM dbstat WHERE name = 'key_values' AND pagetype = 'leaf' ORDER BY path DESC LIMIT 1");
        if (last.Next() != SqliteStatement::Step::Row) throw std::runtime_error("no pages of values");
        page = last.Integer(0);
    }
    std::string bytes = ReadBytes(store);
    // SQLite numbers pages from 1, so page 3 starts at byte 8192. Page 1 is refused because it
    // holds the file header and the root of the schema.
    const std::size_t start = std::size_t(page - 1) * kStorePageSize;
    if (page <= 1 || start + kStorePageSize > bytes.size()) throw std::runtime_error("no such page");
    std::fill(bytes.begin() + std::ptrdiff_t(start), bytes.begin() + std::ptrdiff_t(start + kStorePageSize), 'x');
    WriteBytes(store, bytes);
}

void DamageStoreAfterItsSchema(const std::filesystem::path& store) {
    ThrowWhileOpen(store);
    std::string bytes = ReadBytes(store);
    if (bytes.size() <= kStorePageSize) throw std::runtime_error(store.string() + " holds nothing past its schema");
    std::fill(bytes.begin() + kStorePageSize, bytes.end(), 'x');
    WriteBytes(store, bytes);
}

void WriteBytes(const std::filesystem::path& path, const std::string& bytes) {
    std::filesystem::create_directories(path.parent_path());
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), std::streamsize(bytes.size()));
    if (!out) throw std::runtime_error("cannot write " + path.string());
}

// Gives an empty string for a file that cannot be opened, without throwing.
std::string ReadBytes(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

bool MakeLinkOfAnotherUser(const std::filesystem::path& target, const std::filesystem::path& link) {
    constexpr uid_t kAnotherUser = 4242;
    std::filesystem::create_symlink(target, link);
    // lchown changes the owner of the link itself and leaves the target's alone. The link stays in
    // place when this fails.
    return ::lchown(link.c_str(), kAnotherUser, kAnotherUser) == 0;
}

std::vector<EncodedText> InEachEncoding(std::u16string_view text) {
    std::string utf8, latin1, little = "\xFF\xFE", big = "\xFE\xFF";
    for (const char16_t c : text) {
        // Windows-1252 differs from Latin-1 in 0x80 to 0x9F, so one byte value would not mean the
        // same character in each form.
        if (c > 0xFF || (c >= 0x80 && c <= 0x9F)) throw std::invalid_argument("not a Latin-1 letter");
        if (c < 0x80) {
            utf8 += char(c);
        } else {
            // For é, 0xE9, the shift gives 3 and the mask 0x29, so UTF-8 gets C3 A9. Windows-1252
            // gets E9, and UTF-16 gets E9 00 or 00 E9.
            utf8 += char(0xC0 | (c >> 6));
            utf8 += char(0x80 | (c & 0x3F));
        }
        latin1 += char(c);
        little += {char(c), '\0'};
        big += {'\0', char(c)};
    }
    return {{"UTF-8", utf8},
            {"UTF-8 with its mark", "\xEF\xBB\xBF" + utf8},
            {"Windows-1252", latin1},
            {"UTF-16 LE", little},
            {"UTF-16 BE", big}};
}

}  // namespace lmv::test
