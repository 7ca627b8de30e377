#include <cstring>
#include <filesystem>
#include <functional>
#include <string>

#include <gtest/gtest.h>
#include <sys/stat.h>

#include "BuildFolders.h"
#include "Fixtures.h"
#include "TestEnvironment.h"
#include "platform/ExecutableVersion.h"

namespace lmv {
namespace {

namespace fs = std::filesystem;

// A minimal ELF file: header, section-name table, version record, then the
// section table (null section, names, record). Fields can be overwritten
// afterwards at the offsets it reports.
class ElfImage {
public:
    ElfImage(bool is64, bool bigEndian) : is64_(is64), bigEndian_(bigEndian) {
        const std::size_t headerSize = is64 ? 64 : 52;
        const std::string names = std::string("\0.shstrtab\0.lmv_version\0", 24);
        namesOffset = headerSize;
        recordOffset = namesOffset + names.size();
        tableOffset = recordOffset + 20;
        entrySize = is64 ? 64 : 40;
        bytes.assign(tableOffset + 3 * entrySize, '\0');

        std::memcpy(bytes.data(), "\x7F" "ELF", 4);
        bytes[4] = is64 ? 2 : 1;
        bytes[5] = bigEndian ? 2 : 1;
        bytes[6] = 1;
        Put(16, 2, 2);  // executable
        Put(is64 ? 0x28 : 0x20, tableOffset, Word());
        Put(ShentsizeAt(), entrySize, 2);
        Put(ShnumAt(), 3, 2);
        Put(ShstrndxAt(), 1, 2);

        std::memcpy(bytes.data() + namesOffset, names.data(), names.size());
        SetSection(1, 1, 3 /* strings */, namesOffset, names.size());
        SetSection(2, 11, 1 /* program bits */, recordOffset, 20);

        std::memcpy(bytes.data() + recordOffset, "LMVVER1\0", 8);
        Put(recordOffset + 8, 3, 2);
        Put(recordOffset + 10, 14, 2);
        Put(recordOffset + 12, 159, 2);
        Put(recordOffset + 14, 2653, 2);
        Put(recordOffset + 16, 1, 4);  // prerelease
    }

    void Put(std::size_t offset, std::uint64_t value, int size) {
        for (int i = 0; i < size; ++i)
            bytes[offset + std::size_t(i)] = char((value >> (8 * (bigEndian_ ? size - 1 - i : i))) & 0xFF);
    }
    int Word() const { return is64_ ? 8 : 4; }
    std::size_t ShentsizeAt() const { return is64_ ? 0x3A : 0x2E; }
    std::size_t ShnumAt() const { return is64_ ? 0x3C : 0x30; }
    std::size_t ShstrndxAt() const { return is64_ ? 0x3E : 0x32; }
    std::size_t EntryAt(int index) const { return tableOffset + std::size_t(index) * entrySize; }
    std::size_t SectionTypeAt(int index) const { return EntryAt(index) + 4; }
    std::size_t SectionOffsetAt(int index) const { return EntryAt(index) + (is64_ ? 24 : 16); }
    std::size_t SectionSizeAt(int index) const { return EntryAt(index) + (is64_ ? 32 : 20); }
    std::size_t SectionLinkAt(int index) const { return EntryAt(index) + (is64_ ? 40 : 24); }

    void SetSection(int index, std::uint32_t name, std::uint32_t type, std::uint64_t offset, std::uint64_t size) {
        Put(EntryAt(index), name, 4);
        Put(SectionTypeAt(index), type, 4);
        Put(SectionOffsetAt(index), offset, Word());
        Put(SectionSizeAt(index), size, Word());
    }

    fs::path Write(const std::string& name) const {
        const fs::path path = test::TestFolder() / name;
        test::WriteBytes(path, bytes);
        return path;
    }

    std::string bytes;
    std::size_t namesOffset, recordOffset, tableOffset, entrySize;

private:
    bool is64_, bigEndian_;
};

void ExpectTheRecord(const std::optional<ExecutableVersion>& version) {
    ASSERT_TRUE(version.has_value());
    EXPECT_EQ(version->major, 3);
    EXPECT_EQ(version->minor, 14);
    EXPECT_EQ(version->release, 159);
    EXPECT_EQ(version->build, 2653);
    EXPECT_TRUE(version->prerelease);
}

TEST(ExecutableVersionTest, ReadsBothClassesAndByteOrders) {
    for (bool is64 : {true, false})
        for (bool bigEndian : {false, true}) {
            SCOPED_TRACE(testing::Message() << (is64 ? "64" : "32") << (bigEndian ? " big" : " little"));
            ExpectTheRecord(ReadExecutableVersion(ElfImage(is64, bigEndian).Write("file")));
        }
}

TEST(ExecutableVersionTest, ReadsTheEscapedSectionCountAndNameIndex) {
    ElfImage elf(true, false);
    elf.Put(elf.ShnumAt(), 0, 2);
    elf.Put(elf.ShstrndxAt(), 0xFFFF, 2);
    elf.Put(elf.SectionSizeAt(0), 3, 8);
    elf.Put(elf.SectionLinkAt(0), 1, 4);
    ExpectTheRecord(ReadExecutableVersion(elf.Write("escaped")));
}

TEST(ExecutableVersionTest, EveryTruncationIsRefused) {
    const ElfImage elf(false, true);
    for (std::size_t length = 0; length < elf.bytes.size(); ++length) {
        const fs::path path = test::TestFolder() / "cut";
        test::WriteBytes(path, elf.bytes.substr(0, length));
        EXPECT_FALSE(ReadExecutableVersion(path).has_value()) << length;
    }
}

TEST(ExecutableVersionTest, DamagedFieldsAreRefused) {
    using Damage = std::function<void(ElfImage&)>;
    const std::pair<const char*, Damage> damages[] = {
        {"not ELF", [](ElfImage& e) { e.bytes[1] = 'X'; }},
        {"unknown class", [](ElfImage& e) { e.bytes[4] = 3; }},
        {"unknown byte order", [](ElfImage& e) { e.bytes[5] = 0; }},
        {"no section table", [](ElfImage& e) { e.Put(0x28, 0, 8); }},
        {"table past the end", [](ElfImage& e) { e.Put(0x28, e.bytes.size() - 8, 8); }},
        {"table offset that wraps", [](ElfImage& e) { e.Put(0x28, ~std::uint64_t(0) - 16, 8); }},
        {"entries too small", [](ElfImage& e) { e.Put(e.ShentsizeAt(), 16, 2); }},
        {"more sections than the file holds", [](ElfImage& e) { e.Put(e.ShnumAt(), 0xFFF0, 2); }},
        {"escaped count too large",
         [](ElfImage& e) {
             e.Put(e.ShnumAt(), 0, 2);
             e.Put(e.SectionSizeAt(0), std::uint64_t(1) << 60, 8);
         }},
        {"escaped count zero", [](ElfImage& e) { e.Put(e.ShnumAt(), 0, 2); }},
        {"name table index out of range", [](ElfImage& e) { e.Put(e.ShstrndxAt(), 7, 2); }},
        {"escaped name index out of range",
         [](ElfImage& e) {
             e.Put(e.ShstrndxAt(), 0xFFFF, 2);
             e.Put(e.SectionLinkAt(0), 0xFFFFFFFF, 4);
         }},
        {"name table past the end", [](ElfImage& e) { e.Put(e.SectionOffsetAt(1), 1u << 30, 8); }},
        {"name table larger than the file", [](ElfImage& e) { e.Put(e.SectionSizeAt(1), ~std::uint64_t(0), 8); }},
        {"name table without bytes", [](ElfImage& e) { e.Put(e.SectionTypeAt(1), 8, 4); }},
        {"name outside the name table", [](ElfImage& e) { e.Put(e.EntryAt(2), 0x7FFFFFFF, 4); }},
        {"name cut by the end of the name table", [](ElfImage& e) { e.Put(e.SectionSizeAt(1), 20, 8); }},
        {"other section name", [](ElfImage& e) { e.bytes[e.namesOffset + 12] = 'L'; }},
        {"record past the end", [](ElfImage& e) { e.Put(e.SectionOffsetAt(2), e.bytes.size() - 4, 8); }},
        {"record offset that wraps", [](ElfImage& e) { e.Put(e.SectionOffsetAt(2), ~std::uint64_t(0) - 4, 8); }},
        {"record section too small", [](ElfImage& e) { e.Put(e.SectionSizeAt(2), 19, 8); }},
        {"record section without bytes", [](ElfImage& e) { e.Put(e.SectionTypeAt(2), 8, 4); }},
        {"wrong record magic", [](ElfImage& e) { e.bytes[e.recordOffset + 6] = '2'; }},
    };
    for (const auto& [what, damage] : damages) {
        ElfImage elf(true, false);
        damage(elf);
        EXPECT_FALSE(ReadExecutableVersion(elf.Write("damaged")).has_value()) << what;
    }
}

TEST(ExecutableVersionTest, FilesThatAreNotRegularAreRefused) {
    const fs::path fifo = test::TestFolder() / "fifo";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    EXPECT_FALSE(ReadExecutableVersion(fifo).has_value());  // returns at once, no writer needed
    EXPECT_FALSE(ReadExecutableVersion(test::TestFolder()).has_value());
    EXPECT_FALSE(ReadExecutableVersion(test::TestFolder() / "missing").has_value());
    EXPECT_FALSE(ReadExecutableVersion("/dev/zero").has_value());
}

TEST(ExecutableVersionTest, ABuiltProgramCarriesItsRecord) {
    EXPECT_TRUE(ReadExecutableVersion(test::BuildFolder() / "bin" / "Lumivista").has_value());
    EXPECT_FALSE(ReadExecutableVersion("/proc/self/exe").has_value());  // test programs carry none
}

}  // namespace
}  // namespace lmv
