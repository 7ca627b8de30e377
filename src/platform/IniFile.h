// An INI file held whole in memory, in place of TMemIniFile. Section and key
// names compare without regard to case; the order of sections and keys is
// kept. Reading takes UTF-8, or Windows-1252 when the bytes are not valid
// UTF-8, with CRLF or LF line ends. UpdateFile writes UTF-8 with LF, to a
// temporary file in the same folder that is then renamed over the old one.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace lmv {

class IniFile {
public:
    IniFile() = default;
    // Loads the file when it exists; a missing file gives an empty INI.
    explicit IniFile(std::filesystem::path path);

    const std::filesystem::path& FileName() const { return path_; }
    // False when the file existed but could not be read.
    bool LoadedOk() const { return loadedOk_; }

    // Replaces the content with the text of an INI (for replies read in memory).
    void SetText(const std::string& text);
    std::string Text() const;

    std::string ReadString(const std::string& section, const std::string& key, const std::string& fallback) const;
    // Decimal integers (with an optional sign, or 0x / $ hexadecimal); anything else gives the fallback.
    int ReadInteger(const std::string& section, const std::string& key, int fallback) const;
    // "." is the decimal separator whatever the locale.
    double ReadFloat(const std::string& section, const std::string& key, double fallback) const;
    bool ReadBool(const std::string& section, const std::string& key, bool fallback) const;

    void WriteString(const std::string& section, const std::string& key, const std::string& value);
    void WriteInteger(const std::string& section, const std::string& key, int value);
    void WriteFloat(const std::string& section, const std::string& key, double value);
    void WriteBool(const std::string& section, const std::string& key, bool value);

    bool SectionExists(const std::string& section) const;
    bool ValueExists(const std::string& section, const std::string& key) const;
    std::vector<std::string> Sections() const;
    std::vector<std::string> Keys(const std::string& section) const;
    void EraseSection(const std::string& section);
    void DeleteKey(const std::string& section, const std::string& key);
    void Clear();

    // Writes the whole file atomically; false (and the old file untouched) on failure.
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
    };
    const Section* FindSection(const std::string& name) const;
    Section& SectionForWrite(const std::string& name);
    const std::string* FindValue(const std::string& section, const std::string& key) const;

    std::filesystem::path path_;
    bool loadedOk_ = true;
    std::vector<Section> sections_;
};

}  // namespace lmv
