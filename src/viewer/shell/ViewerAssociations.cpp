/*
 * Creates, recognises and removes the viewer's file associations as plain files in the user's XDG
 * folders. Every file name, MIME type and icon name is derived from the extension, so writing,
 * testing and removing find the same files without a stored list. WriteAssociation puts the
 * package, icons and desktop entry in place before it changes the default application. The entry
 * also carries the default that was replaced, which RemoveAssociation reads back before it deletes
 * the entry. Nothing is cached between calls: each one reads the files afresh.
 */
#include "viewer/shell/ViewerAssociations.h"

#include <filesystem>

#include "platform/TextFiles.h"

namespace lmv {
namespace {

namespace fs = std::filesystem;

constexpr const char* kEntryGroup = "Desktop Entry";
constexpr const char* kDefaultsGroup = "Default Applications";
// The default the type had before the viewer took it, given back on removal.
constexpr const char* kPreviousDefaultKey = "X-Lumivista-Previous-Default";

// "lmv" gives "lumivista_lmv_auto_file.desktop"; IsViewerDesktopId undoes exactly this form, so
// the two must change together.
std::string DesktopId(const std::string& ext) { return AssociationClassName(ext) + ".desktop"; }

fs::path DesktopEntryPath(const TAssociationPlace& place, const std::string& ext) {
    return place.folders.UserApplications() / DesktopId(ext);
}

fs::path MimePackagePath(const TAssociationPlace& place, const std::string& ext) {
    return place.folders.dataHome / "mime" / "packages" / (AssociationClassName(ext) + ".xml");
}

// Reads at most 1 MiB. A file that cannot be read gives empty text, in which the callers simply
// find no key.
std::string EntryText(const fs::path& path) { return ReadWholeFile(path, 1u << 20).value_or(std::string()); }

// 8 is the length of ".desktop", and the size test demands a name in front of it.
// "lumivista_lmq_auto_file.desktop" passes; the same pattern with an extension outside
// kAssociatedExtensions does not.
bool IsViewerDesktopId(const std::string& id) {
    return id.size() > 8 && id.ends_with(".desktop") && IsViewerClassName(id.substr(0, id.size() - 8));
}

// Empty when no desktop entry is found for the id, so an owner can be known by name while its
// command is not.
std::string CommandOf(const TAssociationPlace& place, const std::string& desktopId) {
    const auto entry = FindDesktopEntry(place.folders, desktopId);
    if (!entry) return {};
    return DesktopExecCommand(DesktopFileValue(EntryText(*entry), kEntryGroup, "Exec").value_or(std::string()));
}

// Goes through the source text once, so the ampersands of the inserted entities are not escaped
// again. Quotes stay as they are: the result suits element text, as in the comment element, but
// not an attribute value.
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

std::string MimePackageText(const std::string& ext) {
    std::string text = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                       "<mime-info xmlns=\"http://www.freedesktop.org/standards/shared-mime-info\">\n";
    text.append("  <mime-type type=\"").append(AssociationMimeType(ext)).append("\">\n");
    text.append("    <comment>").append(XmlEscaped(AssociationDescription(ext))).append("</comment>\n");
    text.append("    <icon name=\"").append(AssociationIconName(ext)).append("\"/>\n");
    // Shared MIME info gives a glob the weight 50 by default; 60 lets this type win over another
    // package's equal pattern.
    text.append("    <glob pattern=\"*.").append(ext).append("\" weight=\"60\"/>\n");
    text.append("  </mime-type>\n</mime-info>\n");
    return text;
}

// The text for one extension; the key for the previous default is written only when there is one,
// so its absence later means that nothing has to be given back.
std::string DesktopEntryText(const TAssociationPlace& place, const std::string& ext,
                             const std::optional<std::string>& previousDefault) {
    std::string text = "[Desktop Entry]\n";
    AddLine(text, "Type", "Application");
    AddLine(text, "Name", "Lumivista");
    AddLine(text, "Comment", AssociationDescription(ext));
    // AssociationExists takes the program out of this line again and compares it with
    // place.program, so the quoting has to survive that round trip unchanged. "%f" hands over a
    // single file.
    AddLine(text, "Exec", DesktopExecQuote(place.program) + " %f");
    AddLine(text, "Icon", kViewerIconName);
    AddLine(text, "Terminal", "false");
    // Keeps the entry, of which there is one per file type, out of the application menus.
    AddLine(text, "NoDisplay", "true");
    AddLine(text, "MimeType", AssociationMimeType(ext) + ";");
    if (previousDefault) AddLine(text, kPreviousDefaultKey, *previousDefault);
    return text;
}

constexpr const char* kAppsContext = "apps";
constexpr const char* kMimeTypesContext = "mimetypes";

// The icon at every size of the theme; the failures, as error texts.
void WriteThemeIcon(const XdgFolders& folders, const char* context, const std::string& name, TSuiteIcon icon,
                    std::vector<std::string>& errors) {
    // A size that fails is recorded and the next one is still tried, so one call can add several
    // errors.
    for (const int size : kThemeIconSizes)
        if (auto error = WriteUserFile(folders.UserThemeIcon(size, context, name), SuiteIconPng(icon, size)))
            errors.push_back(*error);
}

// One missing size is enough for false, which makes AssociationExists report the whole association
// as absent.
bool ThemeIconComplete(const XdgFolders& folders, const char* context, const std::string& name) {
    std::error_code error;
    for (const int size : kThemeIconSizes)
        if (!fs::is_regular_file(folders.UserThemeIcon(size, context, name), error)) return false;
    return true;
}

void RemoveThemeIcon(const XdgFolders& folders, const char* context, const std::string& name) {
    std::error_code ignored;
    for (const int size : kThemeIconSizes) fs::remove(folders.UserThemeIcon(size, context, name), ignored);
}

}  // namespace

std::string AssociationClassName(const std::string& ext) { return "lumivista_" + ext + "_auto_file"; }

std::string AssociationMimeType(const std::string& ext) { return "application/x-lumivista-" + ext; }

std::string AssociationDescription(const std::string& ext) {
    if (ext == "lmv") return "Lumivista image configuration file";
    if (ext == "lmq") return "Lumivista image list file";
    if (ext == "lmx") return "Lumivista screensaver export file";
    if (ext == "lmz") return "Lumivista panorama show file";
    return "Lumivista unknown file type";
}

TSuiteIcon AssociationIcon(const std::string& ext) {
    if (ext == "lmq") return TSuiteIcon::ListFile;
    if (ext == "lmx") return TSuiteIcon::ExportFile;
    if (ext == "lmz") return TSuiteIcon::SimplifiedListFile;
    // Stands for "lmv" and also for any extension not named above.
    return TSuiteIcon::ParameterFile;
}

std::string AssociationIconName(const std::string& ext) { return "application-x-lumivista-" + ext; }

bool IsViewerClassName(const std::string& name) {
    for (const char* ext : kAssociatedExtensions)
        if (name == AssociationClassName(ext)) return true;
    return false;
}

// All parts must be present: the default, the package, the entry with this program's path and
// every size of the type's icon. After the executable has moved, the path no longer matches and
// the answer is false, so RemoveAssociation leaves the files alone.
bool AssociationExists(const TAssociationPlace& place, const std::string& ext) {
    if (DefaultApplicationFor(place.folders, AssociationMimeType(ext)) != DesktopId(ext)) return false;
    std::error_code error;
    if (!fs::is_regular_file(MimePackagePath(place, ext), error)) return false;
    const fs::path entry = DesktopEntryPath(place, ext);
    if (!fs::is_regular_file(entry, error)) return false;
    const auto exec = DesktopFileValue(EntryText(entry), kEntryGroup, "Exec");
    // The type's icon belongs to it, as the icon key does to a registered class.
    return exec && DesktopExecProgram(*exec) == place.program &&
           ThemeIconComplete(place.folders, kMimeTypesContext, AssociationIconName(ext));
}

// Looks first at the default for the viewer's own MIME type, then at a foreign type claiming the
// extension.
TAssociationOwner CurrentAssociationOwner(const TAssociationPlace& place, const std::string& ext) {
    const std::string type = AssociationMimeType(ext);
    if (const auto current = DefaultApplicationFor(place.folders, type)) {
        // One of the viewer's entries is returned by class name, with ".desktop" cut off and
        // without a command.
        if (IsViewerDesktopId(*current)) return {current->substr(0, current->size() - 8), {}};
        return {*current, CommandOf(place, *current)};
    }
    // Another package's type for the same extension, and whoever opens it.
    const auto other = OtherMimeTypeForExtension(place.folders, ext, type);
    if (!other) return {};
    if (const auto opener = DefaultApplicationFor(place.folders, *other)) return {*opener, CommandOf(place, *opener)};
    // The foreign type has no opener, so the type itself is named as the owner and the command
    // stays empty.
    return {*other, {}};
}

std::vector<std::string> WriteAssociation(const TAssociationPlace& place, const std::string& ext) {
    std::vector<std::string> errors;
    const std::string type = AssociationMimeType(ext);
    // The user's own default before ours, kept from an earlier entry of ours.
    const auto userList = ReadWholeFile(place.folders.UserMimeApps(), 4u << 20);
    // Suppose the default was "other.desktop". The first write stores that name in the entry. On a
    // second write the list already names the viewer, so the name is taken from the existing entry
    // instead; otherwise the viewer would be remembered as its own predecessor.
    std::optional<std::string> previous =
        userList ? DesktopFileValue(*userList, kDefaultsGroup, type) : std::nullopt;
    if (previous && IsViewerDesktopId(*previous))
        previous = DesktopFileValue(EntryText(DesktopEntryPath(place, ext)), kEntryGroup, kPreviousDefaultKey);
    // The previous default has to be known by now, because the entry it may come from is
    // overwritten below.
    if (auto error = WriteUserFile(MimePackagePath(place, ext), MimePackageText(ext))) errors.push_back(*error);
    WriteThemeIcon(place.folders, kMimeTypesContext, AssociationIconName(ext), AssociationIcon(ext), errors);
    WriteThemeIcon(place.folders, kAppsContext, kViewerIconName, TSuiteIcon::Viewer, errors);
    // Without its entry the default would name nothing: it is left as it was.
    if (auto error = WriteUserFile(DesktopEntryPath(place, ext), DesktopEntryText(place, ext, previous))) {
        errors.push_back(*error);
        return errors;
    }
    // Last step, so that the default never points to an entry that has not been written.
    if (auto error = SetUserDefaultApplication(place.folders, type, DesktopId(ext))) errors.push_back(*error);
    return errors;
}

// Acts only on an association that AssociationExists accepts in full; an incomplete one, or one of
// another executable, is left untouched and gives false.
bool RemoveAssociation(const TAssociationPlace& place, const std::string& ext) {
    if (!AssociationExists(place, ext)) return false;
    const fs::path entry = DesktopEntryPath(place, ext);
    // Read before the entry is deleted, since the entry is the only place that holds it. Without
    // the key this is nullopt, and the call below gets no default to set.
    const auto previous = DesktopFileValue(EntryText(entry), kEntryGroup, kPreviousDefaultKey);
    SetUserDefaultApplication(place.folders, AssociationMimeType(ext), previous);
    std::error_code ignored;
    fs::remove(entry, ignored);
    fs::remove(MimePackagePath(place, ext), ignored);
    RemoveThemeIcon(place.folders, kMimeTypesContext, AssociationIconName(ext));
    bool entryLeft = false;
    // The entry of ext has just been removed, so normally only the other extensions count here.
    // The viewer's icon is shared by all their entries and must stay as long as one exists.
    for (const char* other : kAssociatedExtensions)
        entryLeft = entryLeft || fs::exists(DesktopEntryPath(place, other), ignored);
    if (!entryLeft) RemoveThemeIcon(place.folders, kAppsContext, kViewerIconName);
    return true;
}

}  // namespace lmv
