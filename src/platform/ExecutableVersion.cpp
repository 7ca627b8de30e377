/*
 * Finds the version record that an ELF executable carries in a section of its own, without running
 * the file. The first 16 bytes settle word size and byte order, which select an ElfLayout and set
 * up Fields for all later numbers. From there the path leads through the file header, the section
 * table and the section names to the record, which ParseRecord decodes. File contents come through
 * FileReader::Read, which checks each range, and any step that fails ends the search with no
 * version.
 */
#include "platform/ExecutableVersion.h"

#include <cstring>
#include <string_view>
#include <vector>

#include <sys/stat.h>
#include <unistd.h>

#include "platform/RegularFiles.h"
#include "platform/VersionRecord.h"

namespace lmv {
namespace {

constexpr std::uint16_t kSectionIndexEscape = 0xFFFF;  // SHN_XINDEX: the real index is in section 0
constexpr std::uint32_t kSectionTypeNoBits = 8;        // SHT_NOBITS: no bytes in the file
// No real executable has tables this large; refusing them bounds the memory a hostile file can ask for.
constexpr std::uint64_t kMaxTableBytes = 64u << 20;

// The size is taken once, at opening. It stays 0 when the file cannot be opened or queried, so the
// first real Read then fails and callers need no separate test.
class FileReader {
public:
    explicit FileReader(const std::filesystem::path& path) : file_(OpenRegularFile(path)) {
        struct stat info {};
        if (file_ && ::fstat(file_.get(), &info) == 0) size_ = std::uint64_t(info.st_size);
    }

    // The bytes [offset, offset + count), or nothing when they are not all in the file.
    std::optional<std::vector<unsigned char>> Read(std::uint64_t offset, std::uint64_t count) const {
        // Subtracting avoids a sum that could wrap around: in a file of 100 bytes, offset 60 with
        // count 50 fails because 50 exceeds the 40 left.
        if (offset > size_ || count > size_ - offset || count > kMaxTableBytes) return std::nullopt;
        std::vector<unsigned char> bytes(count);
        std::size_t done = 0;
        while (done < count) {
            const ssize_t got = ::pread(file_.get(), bytes.data() + done, count - done, off_t(offset + done));
            // Fewer bytes than asked for are normal and the loop goes on; zero means the file has
            // become shorter since its size was taken.
            if (got <= 0) return std::nullopt;
            done += std::size_t(got);
        }
        return bytes;
    }

private:
    FileHandle file_;
    std::uint64_t size_ = 0;  // 0 unless a readable regular file
};

// Integer fields of a buffer in the file's byte order; every access is range-checked by the caller.
class Fields {
public:
    Fields(const unsigned char* data, bool bigEndian) : data_(data), bigEndian_(bigEndian) {}
    std::uint64_t Get(std::size_t offset, int bytes) const {
        std::uint64_t value = 0;
        for (int i = 0; i < bytes; ++i) {
            // The bytes 01 02 give 0x0102 in big-endian order, with shifts 8 and 0, and 0x0201 in
            // little-endian order.
            const int shift = bigEndian_ ? 8 * (bytes - 1 - i) : 8 * i;
            value |= std::uint64_t(data_[offset + std::size_t(i)]) << shift;
        }
        return value;
    }

private:
    const unsigned char* data_;
    bool bigEndian_;
};

// Where the two classes of ELF keep the fields we need.
struct ElfLayout {
    std::size_t headerSize, shoff, shentsize, shnum, shstrndx, addressBytes;
    std::size_t entryBytes, nameAt, typeAt, offsetAt, sizeAt, linkAt;  // of one section header
};
// The values are positional and must follow the field order of ElfLayout.
constexpr ElfLayout kElf32 = {52, 0x20, 0x2E, 0x30, 0x32, 4, 40, 0, 4, 16, 20, 24};
constexpr ElfLayout kElf64 = {64, 0x28, 0x3A, 0x3C, 0x3E, 8, 64, 0, 4, 24, 32, 40};

struct Section {
    std::uint32_t name, type, link;
    std::uint64_t offset, size;
};

// Needs at least sizeof(VersionRecord) bytes, which the caller reads. The magic is compared byte
// by byte, so it must read the same in either byte order.
std::optional<ExecutableVersion> ParseRecord(const std::vector<unsigned char>& bytes, bool bigEndian) {
    if (std::memcmp(bytes.data(), kVersionMagic, sizeof kVersionMagic) != 0) return std::nullopt;
    const Fields f(bytes.data(), bigEndian);
    // The four numbers are read as consecutive 16-bit fields from major on, so VersionRecord has
    // to keep that order without gaps.
    const std::size_t base = offsetof(VersionRecord, major);
    ExecutableVersion version;
    version.major = std::uint16_t(f.Get(base, 2));
    version.minor = std::uint16_t(f.Get(base + 2, 2));
    version.release = std::uint16_t(f.Get(base + 4, 2));
    version.build = std::uint16_t(f.Get(base + 6, 2));
    version.prerelease = (f.Get(offsetof(VersionRecord, flags), 4) & kVersionFlagPrerelease) != 0;
    return version;
}

}  // namespace

std::optional<ExecutableVersion> ReadExecutableVersion(const std::filesystem::path& file) {
    const FileReader reader(file);
    const auto ident = reader.Read(0, 16);
    // The literal is split because E is a hex digit and would otherwise be taken into the escape.
    if (!ident || std::memcmp(ident->data(), "\x7F" "ELF", 4) != 0) return std::nullopt;
    const unsigned char elfClass = (*ident)[4], encoding = (*ident)[5];
    if ((elfClass != 1 && elfClass != 2) || (encoding != 1 && encoding != 2)) return std::nullopt;
    const ElfLayout& layout = elfClass == 1 ? kElf32 : kElf64;
    const bool bigEndian = encoding == 2;

    const auto header = reader.Read(0, layout.headerSize);
    if (!header) return std::nullopt;
    const Fields h(header->data(), bigEndian);
    const std::uint64_t tableOffset = h.Get(layout.shoff, int(layout.addressBytes));
    const std::uint64_t entrySize = h.Get(layout.shentsize, 2);
    std::uint64_t count = h.Get(layout.shnum, 2);
    std::uint64_t namesIndex = h.Get(layout.shstrndx, 2);
    // Offset 0 means that there is no section table. Larger entries are accepted, as entryAt steps
    // by entrySize; smaller ones would put fields outside their entry.
    if (tableOffset == 0 || entrySize < layout.entryBytes) return std::nullopt;

    // The index must lie inside the table passed in, as nothing is checked here.
    const auto entryAt = [&](const std::vector<unsigned char>& table, std::uint64_t index) {
        const Fields e(table.data() + index * entrySize, bigEndian);
        return Section{std::uint32_t(e.Get(layout.nameAt, 4)), std::uint32_t(e.Get(layout.typeAt, 4)),
                       std::uint32_t(e.Get(layout.linkAt, 4)), e.Get(layout.offsetAt, int(layout.addressBytes)),
                       e.Get(layout.sizeAt, int(layout.addressBytes))};
    };
    // Files with very many sections keep the real count and name-table index in section 0.
    if (count == 0 || namesIndex == kSectionIndexEscape) {
        const auto first = reader.Read(tableOffset, entrySize);
        if (!first) return std::nullopt;
        const Section zero = entryAt(*first, 0);
        if (count == 0) count = zero.size;
        if (namesIndex == kSectionIndexEscape) namesIndex = zero.link;
    }
    // The division keeps count * entrySize from wrapping to a small size that Read would accept
    // while the loop below still ran to the full count. entrySize cannot be zero after the check
    // above.
    if (count == 0 || namesIndex >= count || count > UINT64_MAX / entrySize) return std::nullopt;
    const auto table = reader.Read(tableOffset, count * entrySize);
    if (!table) return std::nullopt;
    const Section namesSection = entryAt(*table, namesIndex);
    if (namesSection.type == kSectionTypeNoBits) return std::nullopt;
    const auto names = reader.Read(namesSection.offset, namesSection.size);
    if (!names) return std::nullopt;

    // Comparing the NUL as well keeps a longer name that merely begins like this one from
    // matching.
    const std::string_view wanted(kVersionSectionName, std::strlen(kVersionSectionName) + 1);  // with its NUL
    for (std::uint64_t index = 0; index < count; ++index) {
        const Section section = entryAt(*table, index);
        // The first test keeps the subtraction from wrapping. With 100 bytes of names, a name at
        // 95 and 10 bytes wanted, only 5 remain and the section is passed over.
        if (section.name >= names->size() || names->size() - section.name < wanted.size()) continue;
        if (std::memcmp(names->data() + section.name, wanted.data(), wanted.size()) != 0) continue;
        // The first section with the name decides; a later one is not tried when this one is
        // unusable.
        if (section.type == kSectionTypeNoBits || section.size < sizeof(VersionRecord)) return std::nullopt;
        const auto record = reader.Read(section.offset, sizeof(VersionRecord));
        return record ? ParseRecord(*record, bigEndian) : std::nullopt;
    }
    return std::nullopt;
}

}  // namespace lmv
