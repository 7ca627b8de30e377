// Small pictures made on the fly for the tests.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Bitmap32.h"

namespace lmv::test {

// A picture whose every pixel is distinct enough to find it again:
// red = x, green = y, blue = (x * 7 + y * 13) (each modulo 256).
Bitmap32 MakePatternBitmap(int width, int height);
// A uniform picture.
Bitmap32 MakeUniformBitmap(int width, int height, Color32 colour);

// Uncompressed bottom-up bitmap file of 24 bits per pixel.
void WriteBmp24(const std::filesystem::path& path, const Bitmap32& bitmap);
void WriteJpegFile(const std::filesystem::path& path, const Bitmap32& bitmap, int quality = 95);
// A few pixels in the format the extension names (JPEG unless ".bmp").
void WriteSmallPicture(const std::filesystem::path& path);
void WriteBytes(const std::filesystem::path& path, const std::string& bytes);
std::string ReadBytes(const std::filesystem::path& path);

// A text of Latin-1 characters (none of 0x80..0x9F) as the bytes of each form
// the Windows programs save it in, made without the suite's own codec: UTF-8,
// UTF-8 with its mark, Windows-1252, UTF-16 little and big endian with their mark.
struct EncodedText {
    std::string form;
    std::string bytes;
};
std::vector<EncodedText> InEachEncoding(std::u16string_view text);

// A symbolic link at link to target that belongs to another user, as one
// planted in a shared folder; false when this process may not give it away
// (only root may).
bool MakeLinkOfAnotherUser(const std::filesystem::path& target, const std::filesystem::path& link);

// Overwrites a settings store after its first page, as a failing disk
// would: the file still opens as a store and its schema reads, but reading
// its keys fails. Every connection to it must be closed (its log folded
// back into it).
void DamageStoreAfterItsSchema(const std::filesystem::path& store);
// Overwrites the page that holds the values of the keys made last, as a
// failing disk would: the keys made first still read and take writes, but a
// read of every key fails. Every connection to it must be closed.
void DamageStoreLastValues(const std::filesystem::path& store);

}  // namespace lmv::test
