#include "platform/IniFile.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>
#include <string_view>

#include "platform/TextFiles.h"

namespace lmv {
namespace {

constexpr std::size_t kMaxFileBytes = 64u << 20;

std::string_view Trimmed(std::string_view text) {
    const auto first = text.find_first_not_of(" \t");
    if (first == std::string_view::npos) return {};
    const auto last = text.find_last_not_of(" \t");
    return text.substr(first, last - first + 1);
}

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
        return negative ? static_cast<int>(0u - static_cast<std::uint32_t>(value)) : value;
    }
    const auto digits = ParseDigits(text, 10);
    if (!digits) return std::nullopt;
    const auto value = negative ? -static_cast<std::int64_t>(*digits) : static_cast<std::int64_t>(*digits);
    if (value < std::numeric_limits<int>::min() || value > std::numeric_limits<int>::max()) return std::nullopt;
    return static_cast<int>(value);
}

std::optional<double> ParseFloat(std::string_view text) {
    std::string number(text.starts_with('+') ? text.substr(1) : text);
    for (char& c : number)
        if (c == ',') c = '.';
    double value = 0;
    const auto [end, error] = std::from_chars(number.data(), number.data() + number.size(), value);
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
    if (!std::filesystem::exists(path_, error) && !error) return;
    const auto bytes = ReadWholeFile(path_, kMaxFileBytes);
    loadedOk_ = bytes.has_value();
    if (bytes) SetText(*bytes);
}

void IniFile::SetText(const std::string& text) {
    Clear();
    const std::string decoded = TextFromFileBytes(text);
    Section* current = nullptr;
    std::size_t start = 0;
    while (start < decoded.size()) {
        const auto end = std::min(decoded.find('\n', start), decoded.size());
        const auto line = Trimmed(std::string_view(decoded).substr(start, end - start));
        start = end + 1;
        if (line.size() >= 2 && line.front() == '[' && line.back() == ']') {
            current = &SectionForWrite(std::string(Trimmed(line.substr(1, line.size() - 2))));
            continue;
        }
        const auto equals = line.find('=');
        if (current == nullptr || line.starts_with(';') || equals == std::string_view::npos) continue;
        const std::string key(Trimmed(line.substr(0, equals)));
        if (key.empty()) continue;
        const bool known = std::any_of(current->entries.begin(), current->entries.end(),
                                       [&](const Entry& entry) { return SameTextIgnoringCase(entry.key, key); });
        if (!known) current->entries.push_back({key, std::string(Trimmed(line.substr(equals + 1)))});
    }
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

const IniFile::Section* IniFile::FindSection(const std::string& name) const {
    const auto found = sectionIndex_.find(ToLowerAscii(name));
    return found == sectionIndex_.end() ? nullptr : &sections_[found->second];
}

IniFile::Section& IniFile::SectionForWrite(const std::string& name) {
    const auto [place, added] = sectionIndex_.try_emplace(ToLowerAscii(name), sections_.size());
    if (added) sections_.push_back({name, {}});
    return sections_[place->second];
}

void IniFile::IndexSections() {
    sectionIndex_.clear();
    for (std::size_t i = 0; i < sections_.size(); ++i) sectionIndex_.emplace(ToLowerAscii(sections_[i].name), i);
}

const std::string* IniFile::FindValue(const std::string& section, const std::string& key) const {
    const Section* found = FindSection(section);
    if (found == nullptr) return nullptr;
    for (const auto& entry : found->entries)
        if (SameTextIgnoringCase(entry.key, key)) return &entry.value;
    return nullptr;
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
    auto& entries = SectionForWrite(section).entries;
    for (auto& entry : entries) {
        if (SameTextIgnoringCase(entry.key, key)) {
            entry.value = OnOneLine(value);
            return;
        }
    }
    entries.push_back({key, OnOneLine(value)});
}

void IniFile::WriteInteger(const std::string& section, const std::string& key, int value) {
    WriteString(section, key, std::to_string(value));
}

void IniFile::WriteFloat(const std::string& section, const std::string& key, double value) {
    char buffer[32];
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
    const auto found = sectionIndex_.find(ToLowerAscii(section));
    if (found == sectionIndex_.end()) return;
    sections_.erase(sections_.begin() + static_cast<std::ptrdiff_t>(found->second));
    IndexSections();
}

void IniFile::DeleteKey(const std::string& section, const std::string& key) {
    const auto found = sectionIndex_.find(ToLowerAscii(section));
    if (found == sectionIndex_.end()) return;
    std::erase_if(sections_[found->second].entries,
                  [&](const Entry& entry) { return SameTextIgnoringCase(entry.key, key); });
}

void IniFile::Clear() {
    sections_.clear();
    sectionIndex_.clear();
}

bool IniFile::UpdateFile() const { return loadedOk_ && UpdateFile(path_); }

bool IniFile::UpdateFile(const std::filesystem::path& path) const {
    return !path.empty() && WriteFileAtomically(path, Text());
}

}  // namespace lmv
