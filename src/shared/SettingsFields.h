// Tables that bind stored values (settings store or INI keys) to the fields
// of a struct: one row per value with its name, how it is stored, when it is
// written and the range a value read back must respect. Readers and writers
// walk the rows instead of naming every value by hand.
#pragma once

#include <climits>
#include <cstdint>
#include <optional>
#include <string>
#include <type_traits>
#include <variant>

namespace lmv {

// Which write of a program's settings stores a value: the subset written at
// once after a change, the full set, or none (read only).
enum class TWriteMode : std::uint8_t { Show, Full, Never };

enum class TStoredAs : std::uint8_t {
    Integer,
    Boolean,            // an integer, any value other than 0 reads as true
    String,
    ExpandedPath,       // a string whose folder placeholder is expanded on reading
    FolderPath,         // a path stored with its folder placeholder (storage form)
    StretchFilterCode,  // field: the in-memory filter; stored: its code
    Millionths,         // field: degrees; stored: degrees x 1 000 000, rounded halves to even
    DecimalText,        // field: degrees; stored: decimal text with "." whatever the locale
    Protected,          // a string stored encrypted for the current user
    Percent,            // field: a fraction; stored: percent, rounded halves to even
};

// What happens to an integer read back outside its range.
enum class TOutOfRange : std::uint8_t { Clamp, KeepDefault, UseMinimum };

struct TValueRange {
    std::int32_t min = INT32_MIN;
    std::int32_t max = INT32_MAX;
    TOutOfRange rule = TOutOfRange::Clamp;

    // The value to keep, or nothing when the field keeps what it holds.
    std::optional<std::int32_t> Apply(std::int32_t value) const {
        if (value >= min && value <= max) return value;
        switch (rule) {
            case TOutOfRange::Clamp: return value < min ? min : max;
            case TOutOfRange::UseMinimum: return min;
            case TOutOfRange::KeepDefault: break;
        }
        return std::nullopt;
    }
};

constexpr TValueRange Clamped(std::int32_t min, std::int32_t max) { return {min, max, TOutOfRange::Clamp}; }
constexpr TValueRange OneOf(std::int32_t min, std::int32_t max) { return {min, max, TOutOfRange::KeepDefault}; }

// Ranges shared by the settings store, the history and the parameter file,
// as the option dialogs accept them.
inline constexpr TValueRange kIncrementRange = Clamped(1, 10000);
inline constexpr TValueRange kTimerRange = Clamped(0, 60000);  // 0 only in viewer debug, see ApplyDebugCode
inline constexpr TValueRange kMillisecondsRange = Clamped(1, 60000);  // timers that never run at 0
inline constexpr TValueRange kReverseDelayRange = Clamped(0, 60000);
inline constexpr TValueRange kDimensionRange = Clamped(25, 32767);
inline constexpr TValueRange kOffsetRange = Clamped(0, INT32_MAX);
inline constexpr TValueRange kScrollDirectionRange = OneOf(0, 1);
inline constexpr TValueRange kOrientationRange = OneOf(0, 2);
inline constexpr TValueRange kAutoReverseRange = OneOf(0, 2);
inline constexpr TValueRange kPositionDisplayRange = OneOf(0, 2);
inline constexpr TValueRange kColourRange = OneOf(0, 0x00FFFFFF);
inline constexpr TValueRange kDisplayHeightRange = Clamped(0, 65535);
inline constexpr TValueRange kDisplayDepthRange = Clamped(0, 32);
inline constexpr TValueRange kMapTypeRange = OneOf(0, 3);
inline constexpr TValueRange kZoomLevelRange = Clamped(1, 18);
inline constexpr TValueRange kCoordinatesSourceRange = OneOf(0, 3);
inline constexpr TValueRange kLatitudeMillionths = OneOf(-90000000, 90000000);
inline constexpr TValueRange kLongitudeMillionths = OneOf(-180000000, 180000000);

// A field's value on its way to or from storage.
using TSettingValue = std::variant<std::int32_t, bool, std::string, double>;

template <class Record>
struct TFieldAccess {
    TSettingValue (*get)(const Record&) = nullptr;
    void (*set)(Record&, const TSettingValue&) = nullptr;
};

template <class Record>
struct TFieldDef {
    const char* name = nullptr;
    TStoredAs storedAs = TStoredAs::Integer;
    TWriteMode write = TWriteMode::Never;
    TFieldAccess<Record> access;
    TValueRange range;
    // An older name of the value, read when the current name is absent.
    const char* oldName = nullptr;

    TFieldDef WithOldName(const char* old) const {
        TFieldDef copy = *this;
        copy.oldName = old;
        return copy;
    }
};

namespace fields_detail {

template <class T>
struct MemberTraits;
template <class C, class T>
struct MemberTraits<T C::*> {
    using Class = C;
    using Type = T;
};

template <class T>
TSettingValue ToValue(const T& field) {
    if constexpr (std::is_same_v<T, bool> || std::is_same_v<T, std::string> || std::is_same_v<T, double>)
        return field;
    else
        return static_cast<std::int32_t>(field);
}

template <class T>
T FromValue(const TSettingValue& value) {
    if constexpr (std::is_same_v<T, bool> || std::is_same_v<T, std::string> || std::is_same_v<T, double>)
        return std::get<T>(value);
    else
        return static_cast<T>(std::get<std::int32_t>(value));
}

template <auto Member>
using ClassOf = typename MemberTraits<decltype(Member)>::Class;
template <auto Member>
using TypeOf = typename MemberTraits<decltype(Member)>::Type;

}  // namespace fields_detail

// Access to a plain field.
template <auto Member>
TFieldAccess<fields_detail::ClassOf<Member>> FieldAccess() {
    using Record = fields_detail::ClassOf<Member>;
    using Type = fields_detail::TypeOf<Member>;
    return {[](const Record& record) { return fields_detail::ToValue(record.*Member); },
            [](Record& record, const TSettingValue& value) { record.*Member = fields_detail::FromValue<Type>(value); }};
}

// Access to one element of an array field.
template <auto ArrayMember, std::size_t Index>
TFieldAccess<fields_detail::ClassOf<ArrayMember>> ElementAccess() {
    using Record = fields_detail::ClassOf<ArrayMember>;
    using Element = typename fields_detail::TypeOf<ArrayMember>::value_type;
    return {[](const Record& record) { return fields_detail::ToValue((record.*ArrayMember)[Index]); },
            [](Record& record, const TSettingValue& value) {
                (record.*ArrayMember)[Index] = fields_detail::FromValue<Element>(value);
            }};
}

template <auto Member>
TFieldDef<fields_detail::ClassOf<Member>> Field(const char* name, TStoredAs storedAs, TWriteMode write,
                                                TValueRange range = {}) {
    return {name, storedAs, write, FieldAccess<Member>(), range};
}

}  // namespace lmv
