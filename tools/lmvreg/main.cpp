// lmvreg: reads, sets, deletes and lists values of the suite's settings store
// for people and scripts. The store is the file named by LMV_REGISTRY, else
// the user's default store.
#include <algorithm>
#include <charconv>
#include <cstdint>
#include <cstdio>
#include <iostream>
#include <optional>
#include <string>
#include <vector>

#include "platform/Registry.h"

namespace {

using lmv::Registry;
using lmv::RegistryValueType;

// Scripts see these numbers and kUsageText spells them out, so the two must change together.
enum ExitCode { kOk = 0, kMissing = 1, kUsage = 2, kStoreFailure = 3 };

constexpr const char* kUsageText =
    "usage: lmvreg get KEY NAME            print the value alone\n"
    "       lmvreg set [--string] [--] KEY NAME VALUE\n"
    "                                      an integer (decimal or 0x hex) unless --string\n"
    "       lmvreg delete KEY [NAME]       a value, or the key with all its sub-keys\n"
    "       lmvreg dump [KEY]              the key (default: all) with its values and sub-keys\n"
    "Keys are paths such as Software\\Corvane\\Lumivista; names ignore case.\n"
    "The store is $LMV_REGISTRY, else $XDG_CONFIG_HOME/Corvane/registry.sqlite3.\n"
    "Exit status: 0 done, 1 no such key or value, 2 bad command line, 3 store not readable or not written.\n";

int Usage() {
    std::cerr << kUsageText;
    return kUsage;
}

// Hands the code back so that a caller can report and return in one statement.
int Fail(const std::string& message, int code) {
    std::cerr << "lmvreg: " << message << '\n';
    return code;
}

// A DWORD as written by people: signed decimal, or hexadecimal up to 0xFFFFFFFF
// (kept as its 32 bits).
std::optional<std::int32_t> ParseInteger(const std::string& text) {
    // A bare "0x" is too short to count as hex; it is then read as decimal, stops at the x and is
    // refused.
    const bool hex = text.size() > 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X');
    const char* first = text.data() + (hex ? 2 : 0);
    const char* last = text.data() + text.size();
    if (first == last) return std::nullopt;
    if (hex) {
        // Read as unsigned so that all 32 bits fit: 0xFFFFFFFF is accepted and returned as -1. A
        // minus sign after the 0x is refused.
        std::uint32_t value = 0;
        const auto [end, error] = std::from_chars(first, last, value, 16);
        if (error != std::errc() || end != last) return std::nullopt;
        return static_cast<std::int32_t>(value);
    }
    std::int32_t value = 0;
    const auto [end, error] = std::from_chars(first, last, value, 10);
    // The whole text must be used up, and from_chars skips no blanks and takes no plus sign, so "
    // 5", "+5" and "5a" all fail. So does 2147483648, which is out of range as decimal although
    // 0x80000000 is accepted.
    if (error != std::errc() || end != last) return std::nullopt;
    return value;
}

std::string Hex(const std::vector<std::uint8_t>& bytes) {
    static constexpr char kDigits[] = "0123456789abcdef";
    std::string text;
    for (const auto byte : bytes) {
        text += kDigits[byte >> 4];
        text += kDigits[byte & 0x0F];
    }
    return text;
}

// Line breaks and tabs shown as escapes so that one value stays on one line.
std::string OnOneLine(const std::string& text) {
    // A backslash in the text is left as it is, so the result is for reading and cannot be turned
    // back into the value with certainty.
    std::string line;
    for (const char c : text) {
        switch (c) {
            case '\n': line += "\\n"; break;
            case '\r': line += "\\r"; break;
            case '\t': line += "\\t"; break;
            default: line += c;
        }
    }
    return line;
}

struct ShownValue {
    std::string text;
    // Points to a string literal, so nothing has to free it.
    const char* type;
};

// Asks for the stored type first and then uses the matching reader. The result is empty both when
// the value is missing and when reading it fails; callers that must tell these apart ask the store
// afterwards, as Get does.
std::optional<ShownValue> ShowValue(const Registry& registry, const std::string& key, const std::string& name) {
    const auto type = registry.ValueType(key, name);
    if (!type) return std::nullopt;
    switch (*type) {
        case RegistryValueType::Integer:
            if (const auto value = registry.ReadInteger(key, name)) return ShownValue{std::to_string(*value), "integer"};
            break;
        case RegistryValueType::String:
            if (const auto value = registry.ReadString(key, name)) return ShownValue{*value, "string"};
            break;
        case RegistryValueType::Binary:
            if (const auto value = registry.ReadBinary(key, name)) return ShownValue{Hex(*value), "binary"};
            break;
    }
    return std::nullopt;
}

// Prints the message itself, so callers only return kStoreFailure.
bool StoreReadable(const Registry& registry) {
    if (registry.IsReadable()) return true;
    Fail("the settings store " + registry.StorePath() + " cannot be read", kStoreFailure);
    return false;
}

int Get(const Registry& registry, const std::string& key, const std::string& name) {
    if (!StoreReadable(registry)) return kStoreFailure;
    const auto value = ShowValue(registry, key, name);
    // A damaged part of the store reads as missing: the store says it failed.
    if (!StoreReadable(registry)) return kStoreFailure;
    // Reached only with a store that still reads well, so an empty result now means that the value
    // is missing.
    if (!value) return Fail("no value " + name + " in " + key, kMissing);
    std::cout << value->text << '\n';
    return kOk;
}

int Set(Registry& registry, const std::string& key, const std::string& name, const std::string& value, bool asString) {
    // Checked before the value is parsed, so an unreadable store gives status 3 even when the
    // number is malformed too.
    if (!StoreReadable(registry)) return kStoreFailure;
    bool written = false;
    if (asString) {
        written = registry.WriteString(key, name, value);
    } else {
        const auto integer = ParseInteger(value);
        // A malformed number ends here, before anything is written.
        if (!integer) return Fail("not a 32-bit integer: " + value + " (use --string for a text)", kUsage);
        written = registry.WriteInteger(key, name, *integer);
    }
    return written ? kOk : Fail("could not write to " + registry.StorePath(), kStoreFailure);
}

int Delete(Registry& registry, const std::string& key, const std::optional<std::string>& name) {
    if (!StoreReadable(registry)) return kStoreFailure;
    // Deletes first and looks for the reason only on failure. If the value or key is still there,
    // or the store no longer reads, it is a store failure; otherwise there was nothing to delete
    // and the status is kMissing.
    if (name ? registry.DeleteValue(key, *name) : registry.DeleteKey(key)) return kOk;
    const bool present = name ? registry.ValueExists(key, *name) : registry.KeyExists(key);
    if (present || !registry.IsReadable()) return Fail("could not delete from " + registry.StorePath(), kStoreFailure);
    return Fail(name ? "no value " + *name + " in " + key : "no key " + key, kMissing);
}

// Prints a key before its sub-keys and calls itself for each of them. The root is the empty
// string: it is shown as a single backslash, and only when it holds values of its own.
void DumpKey(const Registry& registry, const std::string& key) {
    const auto names = registry.ValueNames(key);
    if (!key.empty() || !names.empty()) {
        std::cout << '[' << (key.empty() ? "\\" : key) << "]\n";
        for (const auto& name : names)
            if (const auto value = ShowValue(registry, key, name))
                std::cout << name << " = " << OnOneLine(value->text) << " (" << value->type << ")\n";
        std::cout << '\n';
    }
    // A child of the root gets no leading backslash, which gives "Software" and then
    // "Software\Corvane".
    for (const auto& sub : registry.SubKeyNames(key)) DumpKey(registry, key.empty() ? sub : key + '\\' + sub);
}

// Takes its own copy of the key to strip the outer backslashes: "\Software\" becomes "Software",
// and "\" alone becomes the empty key, which is the root.
int Dump(const Registry& registry, std::string key) {
    if (!StoreReadable(registry)) return kStoreFailure;
    while (!key.empty() && key.front() == '\\') key.erase(0, 1);
    while (!key.empty() && key.back() == '\\') key.pop_back();
    const bool exists = registry.KeyExists(key);
    if (exists) DumpKey(registry, key);
    // What was printed may lack what a damaged part of the store holds.
    if (!StoreReadable(registry)) return kStoreFailure;
    // The answer found before printing is used, after the store check has ruled out a read failure
    // as the reason for a missing key.
    return exists ? kOk : Fail("no key " + key, kMissing);
}

// Strips the options, takes the first remaining word as the command and picks the handler by that
// word and the number of arguments left.
int Run(std::vector<std::string> args) {
    // "--string" may stand anywhere before "--", which ends the options.
    const auto optionsEnd = std::find(args.begin(), args.end(), "--");
    const bool asString = std::find(args.begin(), optionsEnd, "--string") != optionsEnd;
    // Only words before the marker are removed, so "set --string -- K N --string" stores the text
    // "--string".
    args.erase(std::remove(args.begin(), optionsEnd, "--string"), optionsEnd);
    // The erase above made optionsEnd invalid, so the marker is searched for again. Just the first
    // one goes; a later "--" stays as an ordinary argument.
    if (const auto marker = std::find(args.begin(), args.end(), "--"); marker != args.end()) args.erase(marker);
    if (args.empty()) return Usage();
    const std::string command = args.front();
    args.erase(args.begin());
    if (command == "--help" || command == "-h") {
        std::cout << kUsageText;
        return kOk;
    }
    // Comes after the help check, so --help together with --string still prints the help.
    if (asString && command != "set") return Usage();

    // Created only now, so the help and the early usage errors do not need a store.
    Registry registry;
    if (command == "get" && args.size() == 2) return Get(registry, args[0], args[1]);
    if (command == "set" && args.size() == 3) return Set(registry, args[0], args[1], args[2], asString);
    if (command == "delete" && args.size() == 1) return Delete(registry, args[0], std::nullopt);
    if (command == "delete" && args.size() == 2) return Delete(registry, args[0], args[1]);
    if (command == "dump" && args.size() <= 1) return Dump(registry, args.empty() ? "" : args[0]);
    // Unknown commands and known ones with a wrong number of arguments both end here.
    return Usage();
}

}  // namespace

int main(int argc, char** argv) { return Run(std::vector<std::string>(argv + 1, argv + argc)); }
