/*
 * Makes, recognizes and undoes the association of one extension through files in the user's own
 * data folders: a MIME package, icons, a desktop entry and the default application for the type.
 * All names derive from the extension, so each function finds again what another wrote. The
 * desktop entry also serves as memory: it holds the program path that tells whose association it
 * is, and the earlier default that RemoveAssociation gives back. WriteAssociation and
 * RemoveAssociation depend on their order of steps, since that entry must be read before it is
 * replaced or deleted.
 */
#include "viewer/desktop/ViewerAssociations.h"

#include <filesystem>

#include "platform/TextFiles.h"
#include "viewer/desktop/ThemeIcons.h"

namespace lmv {
namespace {

namespace fs = std::filesystem;

constexpr const char* kEntryGroup = "Desktop Entry";
constexpr const char* kDefaultsGroup = "Default Applications";
// The default the type had before the viewer took it, given back on removal.
constexpr const char* kPreviousDefaultKey = "X-Lumivista-Previous-Default";

// For "lmq" this is "lumivista_lmq_auto_file.desktop", both the entry's file name and the value
// written as the default application.
std::string DesktopId(const std::string& ext) { return AssociationClassName(ext) + ".desktop"; }

fs::path DesktopEntryPath(const TAssociationPlace& place, const std::string& ext) {
    return place.folders.UserApplications() / DesktopId(ext);
}

fs::path MimePackagePath(const TAssociationPlace& place, const std::string& ext) {
    return place.folders.dataHome / "mime" / "packages" / (AssociationClassName(ext) + ".xml");
}

// A file that cannot be read gives empty text, which callers treat like an entry without keys.
std::string EntryText(const fs::path& path) { return ReadWholeFile(path, 1u << 20).value_or(std::string()); }

bool IsViewerDesktopId(const std::string& id) {
    // 8 is the length of ".desktop". The id "lumivista_lmv_auto_file.desktop" has 31 characters,
    // and the first 23 are compared with the class names.
    return id.size() > 8 && id.ends_with(".desktop") && IsViewerClassName(id.substr(0, id.size() - 8));
}

// Empty when the entry is not found or has no Exec line; the question to the user then names no
// command.
std::string CommandOf(const TAssociationPlace& place, const std::string& desktopId) {
    const auto entry = FindDesktopEntry(place.folders, desktopId);
    if (!entry) return {};
    return DesktopExecCommand(DesktopFileValue(EntryText(*entry), kEntryGroup, "Exec").value_or(std::string()));
}

// Goes through the text once, so the ampersands it puts in are not escaped again. Quotes are left
// alone, so the result suits element text but not a quoted attribute.
std::string XmlEscaped(const std::string& text) {
    std::string out;
    for (const char c : text) {
        if (c == '&') out += "&amp;";
        else if (c == '<') out += "&lt;";
        else if (c == '>') out += "&gt;";
        else out += c;
    }
    return out;
}

// Appends one "key=value" line.
void AddLine(std::string& text, const std::string& key, const std::string& value) {
    text.append(key).append("=").append(value).append("\n");
}

std::string DesktopEntryText(const TAssociationPlace& place, const std::string& ext,
                             const std::optional<std::string>& previousDefault) {
    std::string text = "[Desktop Entry]\n";
    AddLine(text, "Type", "Application");
    AddLine(text, "Name", "Lumivista");
    AddLine(text, "Comment", AssociationDescription(ext));
    // The path is quoted because it may contain spaces; %f stays outside the quotes, where the
    // desktop replaces it with the file to open.
    AddLine(text, "Exec", DesktopExecQuote(place.program) + " %f");
    AddLine(text, "Icon", kViewerIconName);
    AddLine(text, "Terminal", "false");
    AddLine(text, "NoDisplay", "true");
    AddLine(text, "MimeType", AssociationMimeType(ext) + ";");
    // Without an earlier default the line is left out, and its absence later tells
    // RemoveAssociation that there is none to give back.
    if (previousDefault) AddLine(text, kPreviousDefaultKey, *previousDefault);
    return text;
}

// The programs whose icons come with the associations (the screen saver's comes with its own entry).
constexpr std::pair<const char*, TSuiteIcon> kProgramIcons[] = {{kViewerIconName, TSuiteIcon::Viewer},
                                                                {kUpdaterIconName, TSuiteIcon::Updater}};

// An entry without an Exec line, or one that starts a viewer installed at another path, does not
// count as running this program.
bool EntryRunsProgram(const std::string& entryText, const std::string& program) {
    const auto exec = DesktopFileValue(entryText, kEntryGroup, "Exec");
    return exec && DesktopExecProgram(*exec) == program;
}

// The user's own default for the type names the desktop entry of ours first.
bool UserDefaultIsOurs(const TAssociationPlace& place, const std::string& ext) {
    const auto list = ReadWholeFile(place.folders.UserMimeApps(), 4u << 20);
    const auto value = list ? DesktopFileValue(*list, kDefaultsGroup, AssociationMimeType(ext)) : std::nullopt;
    // The value may be a list separated by semicolons; only its first id counts. Without a
    // semicolon the whole value is compared.
    return value && value->substr(0, value->find(';')) == DesktopId(ext);
}

}  // namespace

// Names the desktop entry and the MIME package on disk. With another pattern, files written
// earlier would no longer be recognized or removed.
std::string AssociationClassName(const std::string& ext) { return "lumivista_" + ext + "_auto_file"; }

std::string AssociationMimeType(const std::string& ext) { return "application/x-lumivista-" + ext; }

std::string AssociationDescription(const std::string& ext) {
    if (ext == "lmv") return "Lumivista image configuration file";
    if (ext == "lmq") return "Lumivista image list file";
    if (ext == "lmx") return "Lumivista screensaver export file";
    if (ext == "lmz") return "Lumivista panorama show file";
    return "Lumivista unknown file type";
}

// The lmv type has no line of its own: it shares the parameter file icon with any unknown
// extension.
TSuiteIcon AssociationIcon(const std::string& ext) {
    if (ext == "lmq") return TSuiteIcon::ListFile;
    if (ext == "lmx") return TSuiteIcon::ExportFile;
    if (ext == "lmz") return TSuiteIcon::SimplifiedListFile;
    return TSuiteIcon::ParameterFile;
}

std::string AssociationIconName(const std::string& ext) { return "application-x-lumivista-" + ext; }

std::string AssociationMimePackageText(const std::string& ext) {
    std::string text = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                       "<mime-info xmlns=\"http://www.freedesktop.org/standards/shared-mime-info\">\n";
    text.append("  <mime-type type=\"").append(AssociationMimeType(ext)).append("\">\n");
    text.append("    <comment>").append(XmlEscaped(AssociationDescription(ext))).append("</comment>\n");
    // Must be the name under which WriteAssociation stores the type's icon, or desktops would not
    // find it.
    text.append("    <icon name=\"").append(AssociationIconName(ext)).append("\"/>\n");
    // The weight is above the default of 50 in the shared MIME database, so this pattern wins over
    // another package's ordinary one for the same extension.
    text.append("    <glob pattern=\"*.").append(ext).append("\" weight=\"60\"/>\n");
    text.append("  </mime-type>\n</mime-info>\n");
    return text;
}

bool IsViewerClassName(const std::string& name) {
    for (const char* ext : kAssociatedExtensions)
        if (name == AssociationClassName(ext)) return true;
    return false;
}

bool AssociationExists(const TAssociationPlace& place, const std::string& ext) {
    // With no default application at all the comparison is unequal too, so the answer is false.
    if (DefaultApplicationFor(place.folders, AssociationMimeType(ext)) != DesktopId(ext)) return false;
    std::error_code error;
    if (!fs::is_regular_file(MimePackagePath(place, ext), error)) return false;
    const fs::path entry = DesktopEntryPath(place, ext);
    // The program is compared as well, so an entry left by a viewer at another path does not count
    // as this one's association.
    return fs::is_regular_file(entry, error) && EntryRunsProgram(EntryText(entry), place.program);
}

// Stricter than AssociationExists: the type's icon and the programs' icons must be there at every
// size. Callers use this one to decide whether to write again, the other to tell whether files
// open with the viewer.
bool AssociationComplete(const TAssociationPlace& place, const std::string& ext) {
    if (!AssociationExists(place, ext) ||
        !ThemeIconComplete(place.folders, kMimeTypesContext, AssociationIconName(ext)))
        return false;
    for (const auto& [name, icon] : kProgramIcons)
        if (!ThemeIconComplete(place.folders, kAppsContext, name)) return false;
    return true;
}

TAssociationOwner CurrentAssociationOwner(const TAssociationPlace& place, const std::string& ext) {
    const std::string type = AssociationMimeType(ext);
    if (const auto current = DefaultApplicationFor(place.folders, type)) {
        // The viewer's own entry is reported by its class name, without ".desktop", which is the
        // form IsViewerClassName accepts. That holds whatever program path the entry contains.
        if (IsViewerDesktopId(*current)) return {current->substr(0, current->size() - 8), {}};
        return {*current, CommandOf(place, *current)};
    }
    // Another package's type for the same extension, and whoever opens it.
    const auto other = OtherMimeTypeForExtension(place.folders, ext, type);
    if (!other) return {};
    if (const auto opener = DefaultApplicationFor(place.folders, *other)) return {*opener, CommandOf(place, *opener)};
    // The extension belongs to another type that no program opens; the type's name stands as the
    // owner, with an empty command.
    return {*other, {}};
}

std::vector<std::string> WriteAssociation(const TAssociationPlace& place, const std::string& ext) {
    std::vector<std::string> errors;
    const std::string type = AssociationMimeType(ext);
    // The user's own default before ours, kept from an earlier entry of ours.
    const auto userList = ReadWholeFile(place.folders.UserMimeApps(), 4u << 20);
    std::optional<std::string> previous =
        userList ? DesktopFileValue(*userList, kDefaultsGroup, type) : std::nullopt;
    // On a rewrite the default is already the viewer's own, and keeping that would lose the real
    // one. If "other.desktop" was the default at first, the entry stored it, and it is taken from
    // there again. This has to be read before the entry is overwritten below.
    if (previous && IsViewerDesktopId(*previous))
        previous = DesktopFileValue(EntryText(DesktopEntryPath(place, ext)), kEntryGroup, kPreviousDefaultKey);
    // A failure here or with the icons is only noted, and the remaining steps still run.
    if (auto error = WriteUserFile(MimePackagePath(place, ext), AssociationMimePackageText(ext)))
        errors.push_back(*error);
    WriteThemeIcon(place.folders, kMimeTypesContext, AssociationIconName(ext), AssociationIcon(ext), errors);
    for (const auto& [name, icon] : kProgramIcons) WriteThemeIcon(place.folders, kAppsContext, name, icon, errors);
    // Without its entry the default would name nothing: it is left as it was.
    if (auto error = WriteUserFile(DesktopEntryPath(place, ext), DesktopEntryText(place, ext, previous))) {
        errors.push_back(*error);
        return errors;
    }
    // Comes last, when the entry that the default names is in place.
    if (auto error = SetUserDefaultApplication(place.folders, type, DesktopId(ext))) errors.push_back(*error);
    return errors;
}

bool RemoveAssociation(const TAssociationPlace& place, const std::string& ext) {
    std::error_code error;
    const fs::path entry = DesktopEntryPath(place, ext);
    const bool entryThere = fs::is_regular_file(entry, error);
    const std::string entryText = entryThere ? EntryText(entry) : std::string();
    // The entry starts another copy of the program: its association is left whole and nothing is
    // reported as removed. A missing entry does not stop the removal, so leftovers still go.
    if (entryThere && !EntryRunsProgram(entryText, place.program)) return false;
    bool removed = false;
    if (UserDefaultIsOurs(place, ext)) {
        // The earlier default comes from the entry's text, read above before the file is deleted.
        // If the entry or the key is missing, no earlier default is passed.
        SetUserDefaultApplication(place.folders, AssociationMimeType(ext),
                                  DesktopFileValue(entryText, kEntryGroup, kPreviousDefaultKey));
        removed = true;
    }
    // Each removal stands before "removed", so it runs even when something has gone already.
    removed = fs::remove(entry, error) || removed;
    removed = fs::remove(MimePackagePath(place, ext), error) || removed;
    removed = RemoveThemeIcon(place.folders, kMimeTypesContext, AssociationIconName(ext)) || removed;
    bool entryLeft = false;
    // The programs' icons are shared by all the associations, so they go only with the last entry.
    // With lmv and lmq associated, removing lmv leaves them there and removing lmq then takes them
    // away. Entries of another copy of the viewer count as well.
    for (const char* other : kAssociatedExtensions)
        entryLeft = entryLeft || fs::exists(DesktopEntryPath(place, other), error);
    if (!entryLeft)
        for (const auto& [name, icon] : kProgramIcons)
            removed = RemoveThemeIcon(place.folders, kAppsContext, name) || removed;
    return removed;
}

}  // namespace lmv
