// An INI file held whole in memory, in place of TMemIniFile. Section and key
// names compare without regard to case; the order of sections and keys is
// kept. Reading takes the forms of DecodeFileText (UTF-8, UTF-16 with its
// mark, Windows-1252; CRLF or LF). UpdateFile writes the file back in the
// form it was read in (a new file in the suite's own: UTF-8, LF), to a
// temporary file in the same folder that is then renamed over the old one.
//
// A line "[name]" starts a section; "key=value" splits at the first "=", key
// and value trimmed of blanks. Other lines (comments, text before the first
// section, lines without "=") are left out. A section that appears twice is
// one section; of a key that appears twice in it, the first is kept. Sections
// and the keys of each section are indexed, so reading a text takes time
// linear in its size and each lookup constant time.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/NameIndex.h"
#include "platform/TextCodec.h"

namespace lmv {

class IniFile {
public:
    IniFile() = default;
    // Loads the file when it exists; a missing file gives an empty INI. A file
    // larger than 64 MB or that cannot be read gives an empty INI and LoadedOk() false.
    explicit IniFile(std::filesystem::path path);

    const std::filesystem::path& FileName() const { return path_; }
    // False when the file existed but could not be read.
    bool LoadedOk() const { return loadedOk_; }

    // Replaces the content with the text of an INI (for replies read in memory);
    // takes the bytes as a file's (DecodeFileText), and their form with them.
    void SetText(const std::string& text);
    // UTF-8 with LF.
    std::string Text() const;
    // The text as the file's bytes, in the form they were read in (or were given).
    std::string FileBytes() const;
    // The form in which the file is written back.
    void SetForm(const TextForm& form) { form_ = form; }

    std::string ReadString(const std::string& section, const std::string& key, const std::string& fallback) const;
    // Decimal integers (with an optional sign, or 0x / $ hexadecimal); anything else gives the fallback.
    int ReadInteger(const std::string& section, const std::string& key, int fallback) const;
    // "." is the decimal separator whatever the locale; "," is accepted too
    // (files written under a locale that uses it). Not finite gives the fallback.
    double ReadFloat(const std::string& section, const std::string& key, double fallback) const;
    // Any integer other than 0 is true; a text that is no integer gives the fallback.
    bool ReadBool(const std::string& section, const std::string& key, bool fallback) const;

    // Line breaks in a value are written as blanks: a value stays on its line.

    void WriteString(const std::string& section, const std::string& key, const std::string& value);
    void WriteInteger(const std::string& section, const std::string& key, int value);
    // The shortest text that reads back as the same number, with ".".
    void WriteFloat(const std::string& section, const std::string& key, double value);
    // "1" or "0".
    void WriteBool(const std::string& section, const std::string& key, bool value);

    bool SectionExists(const std::string& section) const;
    bool ValueExists(const std::string& section, const std::string& key) const;
    std::vector<std::string> Sections() const;
    std::vector<std::string> Keys(const std::string& section) const;
    void EraseSection(const std::string& section);
    void DeleteKey(const std::string& section, const std::string& key);
    void Clear();

    // Writes the whole file atomically; false (and the old file untouched) on
    // failure. UpdateFile() refuses when the file existed but could not be
    // loaded, so that a file it never read is not replaced.
    bool UpdateFile() const;
    bool UpdateFile(const std::filesystem::path& path) const;

private:
    struct Entry {
        std::string key;
        std::string value;
    };
    struct Section {
        std::string name;
        std::vector<Entry> entries;
        NameIndex keyIndex;

        const Entry* Find(std::string_view key) const;
        Entry* Find(std::string_view key);
        // Adds the key at the end unless the section holds it already.
        void Insert(std::string key, std::string value);
        void Erase(std::string_view key);
    };
    std::optional<std::size_t> SectionPlace(std::string_view name) const;
    const Section* FindSection(std::string_view name) const;
    Section& SectionForWrite(const std::string& name);
    const std::string* FindValue(const std::string& section, const std::string& key) const;

    void IndexSections();

    std::filesystem::path path_;
    bool loadedOk_ = true;
    TextForm form_;
    std::vector<Section> sections_;
    NameIndex sectionIndex_;
};

}  // namespace lmv
