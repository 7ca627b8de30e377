// Reading and writing the fields of a record in one section of an INI text,
// driven by the record's table (SettingsFields.h): each key only when it
// exists, numbers without regard to the locale, ranges applied.
#pragma once

#include <charconv>
#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "platform/IniFile.h"
#include "shared/FolderNameConv.h"
#include "shared/SettingsFields.h"
#include "shared/VexoConv.h"

namespace lmv {

// Decimal numbers use "." whatever the locale; a text that is not wholly a
// finite number (blanks around it aside) is none, so "46,5" is no number.
inline std::optional<double> ParseDecimalText(const std::string& text) {
    const auto first = text.find_first_not_of(" \t");
    if (first == std::string::npos) return std::nullopt;
    const auto last = text.find_last_not_of(" \t");
    const char* begin = text.data() + first;
    const char* end = text.data() + last + 1;
    double value = 0;
    const auto [stop, error] = std::from_chars(begin, end, value, std::chars_format::general);
    if (error != std::errc() || stop != end || !std::isfinite(value)) return std::nullopt;
    return value;
}

inline bool DegreesInRange(double degrees, const TValueRange& millionths) {
    return degrees * 1e6 >= double(millionths.min) && degrees * 1e6 <= double(millionths.max);
}

class IniFields {
public:
    // folders, when given, serve every path of the section (a long list's
    // sections share one).
    IniFields(IniFile& ini, const char* section, const TKnownFolders* folders = nullptr)
        : ini_(ini), section_(section), folders_(folders) {}

    template <class Record>
    void ReadAll(const std::vector<TFieldDef<Record>>& table, Record& record) const {
        for (const auto& field : table)
            if (ini_.ValueExists(section_, field.name)) Read(field, record);
    }

    template <class Record>
    void WriteAll(const std::vector<TFieldDef<Record>>& table, const Record& record) {
        for (const auto& field : table)
            if (field.write == TWriteMode::Full) Write(field, record);
    }

    // True when the key held a value the field took (a number within its
    // range or clamped into it, any text).
    template <class Record>
    bool ReadIfPresent(const TFieldDef<Record>& field, Record& record) const {
        return ini_.ValueExists(section_, field.name) && Read(field, record);
    }

    // The field's value under its name, or under the name given.
    template <class Record>
    void Write(const TFieldDef<Record>& field, const Record& record, const char* name = nullptr) {
        const std::string key = name != nullptr ? name : field.name;
        const TSettingValue value = field.access.get(record);
        switch (field.storedAs) {
            case TStoredAs::Integer: ini_.WriteInteger(section_, key, std::get<std::int32_t>(value)); break;
            case TStoredAs::Boolean: ini_.WriteInteger(section_, key, std::get<bool>(value) ? 1 : 0); break;
            case TStoredAs::StretchFilterCode:
                ini_.WriteInteger(section_, key, StretchFilterToStored(std::get<std::int32_t>(value)));
                break;
            case TStoredAs::String:
            case TStoredAs::ExpandedPath:
                ini_.WriteString(section_, key, std::get<std::string>(value));
                break;
            case TStoredAs::FolderPath:
                ini_.WriteString(section_, key, folders_ != nullptr ? folders_->Compress(std::get<std::string>(value), false)
                                                                   : CompressFolderName(std::get<std::string>(value), false));
                break;
            default: break;  // never written by the viewer
        }
    }

private:
    // The file's integers (a boolean is an integer, 0 false); nothing when the text is no number.
    std::optional<std::int32_t> Integer(const char* key) const {
        const int asZero = ini_.ReadInteger(section_, key, 0);
        if (asZero != ini_.ReadInteger(section_, key, 1)) return std::nullopt;
        return asZero;
    }

    template <class Record>
    bool Read(const TFieldDef<Record>& field, Record& record) const {
        switch (field.storedAs) {
            case TStoredAs::Integer:
                if (const auto value = Integer(field.name))
                    if (const auto kept = field.range.Apply(*value)) {
                        field.access.set(record, *kept);
                        return true;
                    }
                return false;
            case TStoredAs::Boolean:
                if (const auto value = Integer(field.name)) {
                    field.access.set(record, *value != 0);
                    return true;
                }
                return false;
            case TStoredAs::StretchFilterCode:
                if (const auto value = Integer(field.name)) {
                    field.access.set(record, std::int32_t(StretchFilterFromStored(*value)));
                    return true;
                }
                return false;
            case TStoredAs::String: field.access.set(record, ini_.ReadString(section_, field.name, "")); return true;
            case TStoredAs::ExpandedPath:
            case TStoredAs::FolderPath:
                field.access.set(record, folders_ != nullptr ? folders_->Expand(ini_.ReadString(section_, field.name, ""))
                                                             : ExpandFolderName(ini_.ReadString(section_, field.name, "")));
                return true;
            case TStoredAs::DecimalText: {
                // An ill-formed or impossible coordinate reads as 0.
                const auto degrees = ParseDecimalText(ini_.ReadString(section_, field.name, ""));
                field.access.set(record, degrees && DegreesInRange(*degrees, field.range) ? *degrees : 0.0);
                return true;
            }
            default: return false;  // not used in parameter files
        }
    }

    IniFile& ini_;
    const char* section_;
    const TKnownFolders* folders_;
};

}  // namespace lmv
