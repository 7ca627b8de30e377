/*
 * Parses INI text into a list of sections, each with its list of entries, and answers reads and
 * writes from memory. Beside each list stands an index from name to position, so whatever moves
 * elements in a list must rebuild its index. Reads go through FindValue and then parse the stored
 * text; writes go through WriteString, which creates the section or key it needs. The disk is
 * touched only by the constructor and UpdateFile.
 */
#include "platform/IniFile.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>
#include <string_view>
#include <utility>

#include "platform/TextFiles.h"

namespace lmv {
namespace {

constexpr std::size_t kMaxFileBytes = 64u << 20;

// The result is a view into the caller's text, so it must not outlive it. Text of blanks and tabs
// alone gives an empty view.
std::string_view Trimmed(std::string_view text) {
    const auto first = text.find_first_not_of(" \t");
    if (first == std::string_view::npos) return {};
    const auto last = text.find_last_not_of(" \t");
    return text.substr(first, last - first + 1);
}

// The digits must fill the whole text: "12px" fails, and so does a value beyond 32 bits. A sign
// fails too, since from_chars takes none for an unsigned type, so "+-5" is no integer.
std::optional<std::uint32_t> ParseDigits(std::string_view digits, int base) {
    std::uint32_t value = 0;
    if (digits.empty()) return std::nullopt;
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value, base);
    if (error != std::errc() || end != digits.data() + digits.size()) return std::nullopt;
    return value;
}

// Decimal with an optional sign, or "$" / "0x" hexadecimal of at most 32 bits
// taken as their bit pattern, as the Windows programs wrote colours.
std::optional<int> ParseInteger(std::string_view text) {
    const bool negative = !text.empty() && text.front() == '-';
    if (!text.empty() && (text.front() == '-' || text.front() == '+')) text.remove_prefix(1);
    if (text.starts_with('$') || text.starts_with("0x") || text.starts_with("0X")) {
        const auto bits = ParseDigits(text.substr(text.front() == '$' ? 1 : 2), 16);
        if (!bits) return std::nullopt;
        const auto value = static_cast<std::int32_t>(*bits);
        // Negating as unsigned avoids signed overflow for $80000000, which has no positive int.
        // "$FFFFFFFF" gives -1 and "-$10" gives -16.
        return negative ? static_cast<int>(0u - static_cast<std::uint32_t>(value)) : value;
    }
    const auto digits = ParseDigits(text, 10);
    if (!digits) return std::nullopt;
    // 64 bits hold every signed 32-bit digit value, so the range check sees the true number:
    // "-2147483648" passes, while "4294967295" fails although "$FFFFFFFF" is accepted.
    const auto value = negative ? -static_cast<std::int64_t>(*digits) : static_cast<std::int64_t>(*digits);
    if (value < std::numeric_limits<int>::min() || value > std::numeric_limits<int>::max()) return std::nullopt;
    return static_cast<int>(value);
}

std::optional<double> ParseFloat(std::string_view text) {
    // from_chars refuses a leading plus, so it is dropped first.
    std::string number(text.starts_with('+') ? text.substr(1) : text);
    for (char& c : number)
        if (c == ',') c = '.';
    double value = 0;
    const auto [end, error] = std::from_chars(number.data(), number.data() + number.size(), value);
    // "1,5" reads as 1.5, but "1,234.5" becomes "1.234.5", where parsing stops at the second point
    // and the text is refused. from_chars also accepts "inf" and "nan", hence the test for finite.
    if (number.empty() || error != std::errc() || end != number.data() + number.size() || !std::isfinite(value))
        return std::nullopt;
    return value;
}

std::string OnOneLine(const std::string& value) {
    std::string line = value;
    for (char& c : line)
        if (c == '\n' || c == '\r') c = ' ';
    return line;
}

}  // namespace

IniFile::IniFile(std::filesystem::path path) : path_(std::move(path)) {
    std::error_code error;
    // A missing file leaves loadedOk_ true, so UpdateFile may create it. When existence itself
    // can't be determined, the read is tried and decides.
    if (!std::filesystem::exists(path_, error) && !error) return;
    const auto bytes = ReadWholeFile(path_, kMaxFileBytes);
    loadedOk_ = bytes.has_value();
    if (bytes) SetText(*bytes);
}

// Leaves loadedOk_ as it is: after a failed load, UpdateFile() still refuses even when new text
// was set.
void IniFile::SetText(const std::string& text) {
    Clear();
    DecodedText file = DecodeFileText(text);
    form_ = file.form;
    const std::string& decoded = file.text;
    Section* current = nullptr;
    std::size_t start = 0;
    while (start < decoded.size()) {
        // A last line without a line break ends at the text's size; start then passes the size and
        // the loop stops.
        const auto end = std::min(decoded.find('\n', start), decoded.size());
        const auto line = Trimmed(std::string_view(decoded).substr(start, end - start));
        start = end + 1;
        if (line.size() >= 2 && line.front() == '[' && line.back() == ']') {
            // Adding a section can move the others in memory, so current is taken anew at each
            // header and no older pointer is used afterwards.
            current = &SectionForWrite(std::string(Trimmed(line.substr(1, line.size() - 2))));
            continue;
        }
        const auto equals = line.find('=');
        if (current == nullptr || line.starts_with(';') || equals == std::string_view::npos) continue;
        const std::string_view key = Trimmed(line.substr(0, equals));
        if (key.empty()) continue;
        current->Insert(std::string(key), std::string(Trimmed(line.substr(equals + 1))));
    }
}

const IniFile::Entry* IniFile::Section::Find(std::string_view key) const {
    const auto place = keyIndex.Find(key, [this](std::size_t i) -> std::string_view { return entries[i].key; });
    return place ? &entries[*place] : nullptr;
}

IniFile::Entry* IniFile::Section::Find(std::string_view key) {
    return const_cast<Entry*>(std::as_const(*this).Find(key));
}

void IniFile::Section::Insert(std::string key, std::string value) {
    if (Find(key) != nullptr) return;
    // The index takes the key before it is moved from, and the size before the push is the new
    // entry's position.
    keyIndex.Add(key, entries.size());
    entries.push_back({std::move(key), std::move(value)});
}

void IniFile::Section::Erase(std::string_view key) {
    const auto place = keyIndex.Find(key, [this](std::size_t i) -> std::string_view { return entries[i].key; });
    if (!place) return;
    entries.erase(entries.begin() + static_cast<std::ptrdiff_t>(*place));
    // Entries behind the erased one move down by one: without a in a, b, c, key b goes from 1 to
    // 0. The whole index is therefore rebuilt, in time linear in the section's keys.
    keyIndex.Clear();
    for (std::size_t i = 0; i < entries.size(); ++i) keyIndex.Add(entries[i].key, i);
}

std::string IniFile::Text() const {
    std::string text;
    for (const auto& section : sections_) {
        if (!text.empty()) text += '\n';
        text += '[' + section.name + "]\n";
        for (const auto& entry : section.entries) text += entry.key + '=' + entry.value + '\n';
    }
    return text;
}

std::string IniFile::FileBytes() const { return EncodeFileText(Text(), form_); }

std::optional<std::size_t> IniFile::SectionPlace(std::string_view name) const {
    return sectionIndex_.Find(name, [this](std::size_t i) -> std::string_view { return sections_[i].name; });
}

const IniFile::Section* IniFile::FindSection(std::string_view name) const {
    const auto place = SectionPlace(name);
    return place ? &sections_[*place] : nullptr;
}

// The reference holds only until a section is added or erased. A name found in another case keeps
// its first spelling.
IniFile::Section& IniFile::SectionForWrite(const std::string& name) {
    if (const auto place = SectionPlace(name)) return sections_[*place];
    sectionIndex_.Add(name, sections_.size());
    return sections_.emplace_back(Section{name, {}, {}});
}

void IniFile::IndexSections() {
    sectionIndex_.Clear();
    for (std::size_t i = 0; i < sections_.size(); ++i) sectionIndex_.Add(sections_[i].name, i);
}

// Null means the section or key is absent; a key with nothing after "=" gives an empty string, so
// ReadString returns that and not the fallback.
const std::string* IniFile::FindValue(const std::string& section, const std::string& key) const {
    const Section* found = FindSection(section);
    if (found == nullptr) return nullptr;
    const Entry* entry = found->Find(key);
    return entry == nullptr ? nullptr : &entry->value;
}

std::string IniFile::ReadString(const std::string& section, const std::string& key, const std::string& fallback) const {
    const std::string* value = FindValue(section, key);
    return value == nullptr ? fallback : *value;
}

int IniFile::ReadInteger(const std::string& section, const std::string& key, int fallback) const {
    const std::string* value = FindValue(section, key);
    return value == nullptr ? fallback : ParseInteger(*value).value_or(fallback);
}

double IniFile::ReadFloat(const std::string& section, const std::string& key, double fallback) const {
    const std::string* value = FindValue(section, key);
    return value == nullptr ? fallback : ParseFloat(*value).value_or(fallback);
}

bool IniFile::ReadBool(const std::string& section, const std::string& key, bool fallback) const {
    return ReadInteger(section, key, fallback ? 1 : 0) != 0;
}

void IniFile::WriteString(const std::string& section, const std::string& key, const std::string& value) {
    Section& target = SectionForWrite(section);
    // Overwriting in place keeps the key's position and spelling, so the index stays valid.
    if (Entry* entry = target.Find(key))
        entry->value = OnOneLine(value);
    else
        target.Insert(key, OnOneLine(value));
}

void IniFile::WriteInteger(const std::string& section, const std::string& key, int value) {
    WriteString(section, key, std::to_string(value));
}

void IniFile::WriteFloat(const std::string& section, const std::string& key, double value) {
    char buffer[32];
    // The shortest form of a double takes at most 24 characters, so 32 always suffice and the
    // error code needs no check.
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    WriteString(section, key, std::string(buffer, result.ptr));
}

void IniFile::WriteBool(const std::string& section, const std::string& key, bool value) {
    WriteString(section, key, value ? "1" : "0");
}

bool IniFile::SectionExists(const std::string& section) const { return FindSection(section) != nullptr; }

bool IniFile::ValueExists(const std::string& section, const std::string& key) const {
    return FindValue(section, key) != nullptr;
}

std::vector<std::string> IniFile::Sections() const {
    std::vector<std::string> names;
    for (const auto& section : sections_) names.push_back(section.name);
    return names;
}

std::vector<std::string> IniFile::Keys(const std::string& section) const {
    std::vector<std::string> keys;
    if (const Section* found = FindSection(section))
        for (const auto& entry : found->entries) keys.push_back(entry.key);
    return keys;
}

void IniFile::EraseSection(const std::string& section) {
    const auto place = SectionPlace(section);
    if (!place) return;
    sections_.erase(sections_.begin() + static_cast<std::ptrdiff_t>(*place));
    IndexSections();
}

// A section that loses its last key still exists and is still written.
void IniFile::DeleteKey(const std::string& section, const std::string& key) {
    if (const auto place = SectionPlace(section)) sections_[*place].Erase(key);
}

// List and index must be emptied together, or old positions would point past the list. The path,
// form and load state stay.
void IniFile::Clear() {
    sections_.clear();
    sectionIndex_.Clear();
}

bool IniFile::UpdateFile() const { return loadedOk_ && UpdateFile(path_); }

// Does not look at loadedOk_, so content can be written to a path named by the caller even after a
// failed load. An empty path, as in a default-constructed object, gives false.
bool IniFile::UpdateFile(const std::filesystem::path& path) const {
    return !path.empty() && WriteFileAtomically(path, FileBytes());
}

}  // namespace lmv
