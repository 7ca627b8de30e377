/*
 * Compares a record with the parameter file it names and works out the file's new content in
 * memory, apart from writing it. TFolderFiles is built once per folder and answers which file a
 * record means. PrepareParameterFileUpdate then loads that file, applies the differences and
 * returns the new bytes, touching nothing on disk. WriteChangedParameterFile takes that result and
 * writes a replacement, which the caller still has to complete.
 */
#include "updater/ParameterFileUpdate.h"

#include <system_error>
#include <vector>

#include <sys/stat.h>
#include <unistd.h>

#include "platform/IniFile.h"
#include "platform/TextFiles.h"

namespace lmv {
namespace {

constexpr const char* kAuthor = "Author";
constexpr const char* kMap = "Map";

// The values one record puts into a file, in the order they are written.
struct TWantedValue {
    enum class Kind { Text, Boolean, Integer };
    const char* section;
    const char* key;
    Kind kind;
    std::string text;    // Text
    int number = 0;      // Boolean (0 or 1) and Integer
    // A ZoomLevel that is no number reads as 13, so it differs from a wanted 12 but not from a
    // wanted 13.
    int readDefault = 0;  // what a stored value that is no number reads as
};

std::vector<TWantedValue> WantedValues(const TPanoramaInfoRecord& r) {
    using K = TWantedValue::Kind;
    return {
        {kAuthor, "PictureDescriptionE", K::Text, r.DescriptionE},
        {kAuthor, "PictureDescriptionF", K::Text, r.DescriptionF},
        {kAuthor, "Name", K::Text, r.AuthorName},
        {kAuthor, "E-mail", K::Text, r.EMail},
        {kAuthor, "WebSite", K::Text, r.WebSite},
        {kMap, "Show", K::Boolean, {}, r.ShowMap ? 1 : 0, 0},
        {kMap, "Latitude", K::Text, r.Latitude},
        {kMap, "Longitude", K::Text, r.Longitude},
        {kMap, "Type", K::Integer, {}, r.MapType, 1},
        {kMap, "ZoomLevel", K::Integer, {}, r.ZoomLevel, 13},
        {kMap, "Marker", K::Boolean, {}, r.Marker ? 1 : 0, 0},
    };
}

// Descriptions in languages the site no longer gives.
constexpr const char* kOtherDescriptions[] = {"PictureDescriptionG", "PictureDescriptionD", "PictureDescriptionSw",
                                              "PictureDescriptionI", "PictureDescriptionSp"};

// A missing key differs even when the wanted text is empty, so that every key ends up in the file.
bool Differs(const IniFile& ini, const TWantedValue& wanted) {
    if (!ini.ValueExists(wanted.section, wanted.key)) return true;
    switch (wanted.kind) {
        case TWantedValue::Kind::Text: return ini.ReadString(wanted.section, wanted.key, "") != wanted.text;
        case TWantedValue::Kind::Boolean:
            return (ini.ReadBool(wanted.section, wanted.key, wanted.readDefault != 0) ? 1 : 0) != wanted.number;
        case TWantedValue::Kind::Integer:
            return ini.ReadInteger(wanted.section, wanted.key, wanted.readDefault) != wanted.number;
    }
    return true;
}

void Write(IniFile& ini, const TWantedValue& wanted) {
    switch (wanted.kind) {
        case TWantedValue::Kind::Text: ini.WriteString(wanted.section, wanted.key, wanted.text); break;
        case TWantedValue::Kind::Boolean: ini.WriteBool(wanted.section, wanted.key, wanted.number != 0); break;
        case TWantedValue::Kind::Integer: ini.WriteInteger(wanted.section, wanted.key, wanted.number); break;
    }
}

// A file without any write permission is read-only, as the user marked it;
// one the process may not write to cannot be written either.
bool IsReadOnly(const std::filesystem::path& file) {
    // A file that cannot be examined counts as read-only, so nothing is written for it.
    struct stat info {};
    if (::stat(file.c_str(), &info) != 0) return true;
    // Mode 0444 has none of the write bits and is refused here even for root, for whom access
    // alone would succeed.
    return (info.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0 || ::access(file.c_str(), W_OK) != 0;
}

// The name with the letters after its last dot made small.
std::string WithExtensionInSmallLetters(const std::string& name) {
    // Only the extension is folded: "Alps.LMV" becomes "Alps.lmv", while "alps.lmv" remains
    // another name.
    const std::size_t dot = name.rfind('.');
    if (dot == std::string::npos) return name;
    return name.substr(0, dot) + ToLowerAscii(std::string_view(name).substr(dot));
}

}  // namespace

// The folder is read once, so files added later are not found. If it cannot be opened, both tables
// stay empty; an error midway keeps the names read so far.
TFolderFiles::TFolderFiles(std::filesystem::path folder) : folder_(std::move(folder)) {
    std::error_code error;
    for (std::filesystem::directory_iterator it(folder_, error), end; !error && it != end; it.increment(error)) {
        const std::string name = it->path().filename().string();
        if (name.empty() || name.front() == '.') continue;
        std::error_code typeError;
        if (!it->is_regular_file(typeError) || it->is_symlink(typeError)) continue;
        names_.insert(name);
        // When "Alps.LMV" and "Alps.Lmv" both exist, the second finds the key taken and the entry
        // is emptied. It stays as a mark that the folded name is ambiguous, and a third such file
        // changes nothing.
        const auto [place, added] = byExtensionInSmallLetters_.emplace(WithExtensionInSmallLetters(name), name);
        if (!added) place->second.clear();
    }
}

std::optional<std::filesystem::path> TFolderFiles::Find(const std::string& name) const {
    // The exact spelling wins, even where the folded name is ambiguous. Otherwise the folded name
    // must lead to one file alone, as a guess could update the wrong picture.
    if (names_.count(name) != 0) return folder_ / name;
    const auto other = byExtensionInSmallLetters_.find(WithExtensionInSmallLetters(name));
    if (other == byExtensionInSmallLetters_.end() || other->second.empty()) return std::nullopt;
    return folder_ / other->second;
}

TParameterFileChange PrepareParameterFileUpdate(const TFolderFiles& files, const TPanoramaInfoRecord& record) {
    TParameterFileChange change;
    const auto file = files.Find(record.FileName);
    if (!file) return change;
    IniFile ini(*file);
    // A file that did not load, or whose image width is absent or 0, is left alone. The path is
    // filled in only after this check.
    if (!ini.LoadedOk() || ini.ReadInteger("Misc", "ImageWidth", 0) == 0) return change;
    change.file = *file;

    const std::vector<TWantedValue> wanted = WantedValues(record);
    bool changed = false;
    // One missing key is enough to erase both sections. The next loop then finds all eleven values
    // missing and writes them in the table's order; with no key missing, it rewrites just those
    // that differ.
    for (const TWantedValue& value : wanted)
        if (!ini.ValueExists(value.section, value.key)) {
            // Whatever else stood in the two sections goes with them.
            ini.EraseSection(kAuthor);
            ini.EraseSection(kMap);
            break;
        }
    for (const TWantedValue& value : wanted)
        if (Differs(ini, value)) {
            Write(ini, value);
            changed = true;
        }
    for (const char* key : kOtherDescriptions)
        if (ini.ValueExists(kAuthor, key)) {
            ini.DeleteKey(kAuthor, key);
            changed = true;
        }
    change.kind = changed ? TParameterFileChange::Kind::Changed : TParameterFileChange::Kind::Unchanged;
    // The bytes are taken after the last edit, and an unchanged file carries no text.
    if (changed) change.text = ini.FileBytes();
    return change;
}

std::optional<PendingReplacement> WriteChangedParameterFile(const TParameterFileChange& change, int* failure) {
    if (failure != nullptr) *failure = 0;
    // The permissions are checked when writing, not when preparing, since they may change in
    // between. A refusal here leaves failure at 0.
    if (change.kind != TParameterFileChange::Kind::Changed || IsReadOnly(change.file)) return std::nullopt;
    return WriteReplacement(change.file, change.text, failure);
}

void RemoveLeftoverParameterFileTemporaries(const std::filesystem::path& folder) {
    constexpr std::string_view kExtension = ".lmv";
    RemoveLeftoverReplacements(folder, [kExtension](std::string_view name) {
        // The name must be longer than the extension: "a.LMV" passes with 5 characters against 4,
        // a bare ".lmv" does not. The length test also keeps the subtraction from wrapping round
        // on short names.
        return name.size() > kExtension.size() &&
               SameTextIgnoringCase(name.substr(name.size() - kExtension.size()), kExtension);
    });
}

}  // namespace lmv
