/*
 * Reads and edits the text of xscreensaver's settings, and tells whether xscreensaver is in use.
 * The text is split into physical lines, these are grouped into resources by their trailing
 * backslashes, and the list's value is cut into entries. Choosing a program changes the lines in
 * place, so each character of the value keeps a record of where it stands in the file. Insertions
 * and erasures make line indexes stale, which is why resources are looked up again after an edit.
 * The text functions open no file: callers pass the contents in and get the new text back.
 */
#include "platform/XScreenSaverSettings.h"

#include <cstdlib>

#include <pwd.h>
#include <unistd.h>

#include <X11/Xatom.h>
#include <X11/Xlib.h>

namespace lmv {
namespace {

namespace fs = std::filesystem;

// The separator of the list's entries inside the resource's value.
constexpr std::string_view kEntrySeparator = "\\n";
// Compared with keys whose prefix ResourceKey has cut off, so it finds "*programs" as well.
constexpr const char* kListKey = "programs";
// Set by a running xscreensaver daemon on a window of its own, a child of the
// root window, or on the root window itself.
constexpr const char* kDaemonProperty = "_SCREENSAVER_VERSION";

bool IsBlank(std::string_view text) { return text.find_first_not_of(" \t") == std::string_view::npos; }

std::string_view TrimmedView(std::string_view text) {
    const auto first = text.find_first_not_of(" \t");
    if (first == std::string_view::npos) return {};
    return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

// A final line break adds no empty line: "a\nb\n" and "a\nb" both give two lines, and JoinLines
// ends either with a line break.
std::vector<std::string> SplitLines(const std::string& text) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    while (start < text.size()) {
        const auto end = text.find('\n', start);
        lines.push_back(text.substr(start, end == std::string::npos ? std::string::npos : end - start));
        if (end == std::string::npos) break;
        start = end + 1;
    }
    return lines;
}

std::string JoinLines(const std::vector<std::string>& lines) {
    std::string text;
    for (const std::string& line : lines) text.append(line).append("\n");
    return text;
}

// The backslash must be the very last character; a blank after it ends the resource.
bool Continues(std::string_view line) { return !line.empty() && line.back() == '\\'; }

// One resource: its physical lines [first, last], joined by their continuations.
struct Resource {
    // Both are indexes into the lines the resource was found in, and hold only until lines are
    // inserted or erased.
    std::size_t first = 0;
    std::size_t last = 0;
    std::string key;
};

// "programs", "*programs", "XScreenSaver.programs" all name the same resource.
std::string ResourceKey(std::string_view line) {
    const std::string_view trimmed = TrimmedView(line);
    // Comments, blank lines and lines without a colon get the empty key, which Resources leaves
    // out.
    if (trimmed.empty() || trimmed.front() == '#' || trimmed.front() == '!') return {};
    const auto colon = trimmed.find(':');
    if (colon == std::string_view::npos) return {};
    std::string_view key = TrimmedView(trimmed.substr(0, colon));
    const auto separator = key.find_last_of("*.");
    if (separator != std::string_view::npos) key.remove_prefix(separator + 1);
    return std::string(key);
}

// Continuation lines are skipped along with the line they continue, even when that one is no
// resource. A continuation that holds a colon is therefore not taken for a key of its own.
std::vector<Resource> Resources(const std::vector<std::string>& lines) {
    std::vector<Resource> resources;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        Resource resource{i, i, ResourceKey(lines[i])};
        while (resource.last + 1 < lines.size() && Continues(lines[resource.last])) ++resource.last;
        i = resource.last;
        if (!resource.key.empty()) resources.push_back(resource);
    }
    return resources;
}

// The first of several equal keys wins. The pointer leads into the given vector, so a caller that
// passes a temporary must use or copy the result within the same expression.
const Resource* FindResource(const std::vector<Resource>& resources, const std::string& key) {
    for (const Resource& resource : resources)
        if (resource.key == key) return &resource;
    return nullptr;
}

// A character of a resource's value and where it stands in the file.
struct Place {
    std::size_t line;
    std::size_t column;
};

// The value (after the first colon), continuations removed, with the place of each character.
std::string ResourceValue(const std::vector<std::string>& lines, const Resource& resource,
                          std::vector<Place>* places = nullptr) {
    std::string value;
    for (std::size_t line = resource.first; line <= resource.last; ++line) {
        const std::string& text = lines[line];
        std::size_t from = line == resource.first ? text.find(':') + 1 : 0;
        // The continuing backslash is dropped and no line break is put in its place, so an entry
        // split over two physical lines reads as one run of text.
        const std::size_t to = line < resource.last && Continues(text) ? text.size() - 1 : text.size();
        for (; from < to; ++from) {
            value += text[from];
            // One place per character of the value, so an offset in the value is also an index
            // into places.
            if (places) places->push_back({line, from});
        }
    }
    return value;
}

// An entry and the place in the value where its text begins.
struct ListEntry {
    TXScreenSaverProgram program;
    // Counted from just after the separator, so leading blanks and the "-" still lie ahead of it.
    std::size_t start = 0;
};

// Takes the optional parts off the front in their fixed order: - GL: "Maze" maze -root gives a
// disabled entry named Maze with the command maze -root.
TXScreenSaverProgram ParseEntry(std::string_view item) {
    TXScreenSaverProgram program;
    item = TrimmedView(item);
    if (!item.empty() && item.front() == '-') {
        program.enabled = false;
        item = TrimmedView(item.substr(1));
    }
    // A visual ("GL:", "default:") before the rest.
    const auto wordEnd = item.find_first_of(" \t");
    const std::string_view word = item.substr(0, wordEnd);
    // A word with a slash is left in the command, since a path may end in a colon too.
    if (word.size() > 1 && word.back() == ':' && word.find('/') == std::string_view::npos)
        item = TrimmedView(wordEnd == std::string_view::npos ? std::string_view() : item.substr(wordEnd));
    if (!item.empty() && item.front() == '"') {
        const auto close = item.find('"', 1);
        // Without a closing quote there is no name, and the text stays whole in the command.
        if (close != std::string_view::npos) {
            program.name = std::string(item.substr(1, close - 1));
            item = TrimmedView(item.substr(close + 1));
        }
    }
    program.command = std::string(item);
    return program;
}

// Blank items are left out, so the separator after the last entry adds none. The order and count
// matter: an index into this result is what gets written as "selected".
std::vector<ListEntry> ListEntries(const std::string& value) {
    std::vector<ListEntry> entries;
    std::size_t start = 0;
    // After a separator at the very end, start equals the size; substr accepts that and gives an
    // empty item.
    while (start <= value.size()) {
        const auto end = value.find(kEntrySeparator, start);
        const std::string_view item =
            std::string_view(value).substr(start, end == std::string::npos ? std::string::npos : end - start);
        if (!IsBlank(item)) entries.push_back({ParseEntry(item), start});
        if (end == std::string::npos) break;
        start = end + kEntrySeparator.size();
    }
    return entries;
}

// The path as a word the shell reads back unchanged; nothing when the
// resource syntax or the shell would change it.
std::optional<std::string> ShellWord(const std::string& path) {
    if (path.empty() || path.find_first_of("'\\\n\r\"") != std::string::npos) return std::nullopt;
    // A path of these characters alone needs no quoting. Others go between single quotes, where
    // the shell expands nothing: /opt/my saver becomes '/opt/my saver'. The single quote itself
    // was refused above, so it cannot end the word early.
    if (path.find_first_not_of("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789/._-+,:@%=") ==
        std::string::npos)
        return path;
    return "'" + path + "'";
}

// Sets a one-line resource, replacing its lines or, when absent, inserting it before the line.
void SetResource(std::vector<std::string>& lines, const std::string& key, const std::string& value,
                 std::size_t insertBefore) {
    const std::vector<Resource> resources = Resources(lines);
    if (const Resource* resource = FindResource(resources, key)) {
        const std::string& first = lines[resource->first];
        const std::size_t colon = first.find(':');
        std::size_t valueStart = first.find_first_not_of(" \t", colon + 1);
        // The key's own spacing before the value, or a tab.
        if (valueStart == std::string::npos) valueStart = first.size();
        std::string spacing = first.substr(colon + 1, valueStart - colon - 1);
        if (spacing.empty()) spacing = "\t";
        // Erasing begins after the resource's first line, so the reference to that line stays
        // valid for the next statement.
        lines.erase(lines.begin() + std::ptrdiff_t(resource->first + 1), lines.begin() + std::ptrdiff_t(resource->last + 1));
        lines[resource->first] = first.substr(0, colon + 1) + spacing + value;
        return;
    }
    // This moves the line at insertBefore and those after it down by one; an index the caller
    // holds must be found again.
    lines.insert(lines.begin() + std::ptrdiff_t(insertBefore), key + ":\t\t" + value);
}

// The list resource's lines of the system's defaults, as the user's file writes them.
std::vector<std::string> DefaultListLines(const std::string& systemDefaults) {
    const std::vector<std::string> lines = SplitLines(systemDefaults);
    const std::vector<Resource> resources = Resources(lines);
    std::vector<std::string> list;
    if (const Resource* resource = FindResource(resources, kListKey)) {
        list.assign(lines.begin() + std::ptrdiff_t(resource->first), lines.begin() + std::ptrdiff_t(resource->last + 1));
        // Only the key is rewritten: "*programs:" becomes "programs:", and the rest of the line
        // stays.
        list.front() = std::string(kListKey) + list.front().substr(list.front().find(':'));
    } else {
        // An empty list: a key line that continues into a blank one, the form AppendEntry can put
        // an entry into.
        list = {std::string(kListKey) + ":\t\t\t\t\t\t\t\t      \\", ""};
    }
    return list;
}

// Adds the entry after the list's last one; the list is the resource's lines.
void AppendEntry(std::vector<std::string>& lines, const Resource& list, const std::string& entry) {
    std::size_t last = list.last;
    // The blank line that closes a list stays last; the new entry goes in before it.
    const bool endsWithBlankLine = list.last > list.first && IsBlank(lines[list.last]);
    if (endsWithBlankLine) --last;
    const std::string value = ResourceValue(lines, list);
    const auto lastSeparator = value.rfind(kEntrySeparator);
    // Text after the last separator means the last entry lacks its own, and the new one would run
    // into its command.
    const bool lastEntryOpen =
        !IsBlank(lastSeparator == std::string::npos ? std::string_view(value)
                                                    : std::string_view(value).substr(lastSeparator + 2));
    // The line before it ends its entry and continues into the new one.
    std::string& before = lines[last];
    // The old backslash comes off first so that the separator can go before it: a last line "maze
    // -root" becomes "maze -root \n \".
    if (lastEntryOpen || !Continues(before)) {
        while (!before.empty() && (before.back() == ' ' || before.back() == '\t')) before.pop_back();
        if (Continues(before)) before.pop_back();
        if (lastEntryOpen) before += " \\n";
        before += " \\";
    }
    // The new entry ends the list, or continues into the blank line that did.
    lines.insert(lines.begin() + std::ptrdiff_t(last + 1),
                 "\t\t\t\t" + entry + "\t\t\t    \\n" + (endsWithBlankLine ? "\\" : ""));
}

// A window that goes while it is looked at is an error to pass over, not one that ends the program.
int IgnoreXError(Display*, XErrorEvent*) { return 0; }

// The type reported decides, not the data: it is None when the window lacks the property. A failed
// request, as for a window already gone, counts as not having it.
bool HasStringProperty(Display* display, Window window, Atom property) {
    Atom type = None;
    int format = 0;
    unsigned long items = 0, after = 0;
    unsigned char* data = nullptr;
    const bool has = XGetWindowProperty(display, window, property, 0, 64, False, XA_STRING, &type, &format, &items,
                                        &after, &data) == Success &&
                     type != None;
    if (data != nullptr) XFree(data);
    return has;
}

}  // namespace

std::vector<TXScreenSaverProgram> XScreenSaverPrograms(const std::string& text) {
    const std::vector<std::string> lines = SplitLines(text);
    const std::vector<Resource> resources = Resources(lines);
    std::vector<TXScreenSaverProgram> programs;
    if (const Resource* list = FindResource(resources, kListKey))
        for (ListEntry& entry : ListEntries(ResourceValue(lines, *list))) programs.push_back(std::move(entry.program));
    return programs;
}

// Quoted and bare pieces that touch form one word: a"b c"d gives ab cd. Variables and other
// expansions are left as written.
std::string ShellFirstWord(const std::string& command) {
    std::string word;
    std::size_t i = command.find_first_not_of(" \t");
    // For a blank command this is npos, the loop does not run and the word is empty.
    char quote = 0;
    for (; i < command.size(); ++i) {
        const char c = command[i];
        // Inside single quotes a backslash is an ordinary character; inside double quotes it takes
        // the next character literally.
        if (quote != 0) {
            if (c == quote) quote = 0;
            else if (quote == '"' && c == '\\' && i + 1 < command.size()) word += command[++i];
            else word += c;
        } else if (c == '\'' || c == '"') {
            quote = c;
        } else if (c == '\\' && i + 1 < command.size()) {
            word += command[++i];
        } else if (c == ' ' || c == '\t') {
            break;
        } else {
            word += c;
        }
    }
    return word;
}

std::optional<std::string> WithXScreenSaverProgramChosen(const std::string& text, const std::string& systemDefaults,
                                                         const std::string& name, const std::string& program,
                                                         const std::string& arguments) {
    // Checked before anything else, so a path that cannot be written leaves no half-made edit.
    const std::optional<std::string> word = ShellWord(program);
    if (!word) return std::nullopt;
    std::vector<std::string> lines = SplitLines(text);
    if (!FindResource(Resources(lines), kListKey)) {
        // A blank line sets the new list apart from the text before it.
        if (!lines.empty() && !IsBlank(lines.back())) lines.emplace_back();
        for (std::string& line : DefaultListLines(systemDefaults)) lines.push_back(std::move(line));
    }
    // Copied, because the vector it is found in lasts only to the end of this statement.
    const Resource list = *FindResource(Resources(lines), kListKey);
    std::vector<Place> places;
    const std::string value = ResourceValue(lines, list, &places);
    const std::vector<ListEntry> entries = ListEntries(value);
    // Commands are compared after the shell's quotes are removed, so a quoted path matches as
    // well. With no match the index equals the number of entries, which is just the position the
    // appended one takes.
    std::size_t index = 0;
    while (index < entries.size() && ShellFirstWord(entries[index].program.command) != program) ++index;
    if (index == entries.size()) {
        std::string quotedName;
        // The parser ends a name at the next quote, so quotes inside it are dropped.
        for (const char c : name)
            if (c != '"') quotedName += c;
        AppendEntry(lines, list, "\"" + quotedName + "\"  " + *word + (arguments.empty() ? "" : " " + arguments));
    } else if (!entries[index].program.enabled) {
        // The "-" that disables it is the entry's first character.
        const Place dash = places[value.find('-', entries[index].start)];
        // The place leads from the value back to the physical line, and one character goes; the
        // entry's layout is otherwise kept.
        lines[dash.line].erase(dash.column, 1);
    }
    // Missing resources go in before the list's first line, where they cannot split a continued
    // resource.
    const std::size_t listLine = FindResource(Resources(lines), kListKey)->first;
    SetResource(lines, "mode", "one", listLine);
    // Looked up again, since "mode" may have been inserted before the list or have lost lines of
    // its own.
    SetResource(lines, "selected", std::to_string(index), FindResource(Resources(lines), kListKey)->first);
    return JoinLines(lines);
}

fs::path XScreenSaverSettingsFile() {
    const char* home = std::getenv("HOME");
    // An empty HOME counts as unset, and the user database is asked instead. If that has no entry
    // either, the path is empty.
    if (home != nullptr && *home != '\0') return fs::path(home) / ".xscreensaver";
    const passwd* user = getpwuid(getuid());
    return user != nullptr ? fs::path(user->pw_dir) / ".xscreensaver" : fs::path();
}

fs::path XScreenSaverSystemDefaultsFile() {
    for (const char* candidate : {"/etc/X11/app-defaults/XScreenSaver", "/usr/share/X11/app-defaults/XScreenSaver"}) {
        // With an error code, a path that cannot be examined is passed over and does not throw.
        std::error_code error;
        if (fs::is_regular_file(candidate, error)) return candidate;
    }
    return {};
}

bool XScreenSaverIsUsersScreenSaver() {
    std::error_code error;
    const fs::path settings = XScreenSaverSettingsFile();
    // The file is tested first, as it needs no connection to the X server.
    if (!settings.empty() && fs::exists(settings, error)) return true;
    if (std::getenv("DISPLAY") == nullptr) return false;
    Display* display = XOpenDisplay(nullptr);
    if (display == nullptr) return false;
    bool running = false;
    // True asks for an existing atom only, so the query does not create it.
    const Atom property = XInternAtom(display, kDaemonProperty, True);
    // Without the atom no window has the property.
    if (property != None) {
        // The handler is shared by the whole process, so it is replaced just for these queries.
        const auto previousHandler = XSetErrorHandler(IgnoreXError);
        const Window root = DefaultRootWindow(display);
        running = HasStringProperty(display, root, property);
        Window rootReturned = 0, parent = 0;
        Window* children = nullptr;
        unsigned int count = 0;
        if (!running && XQueryTree(display, root, &rootReturned, &parent, &children, &count) != 0)
            for (unsigned int i = 0; i < count && !running; ++i) running = HasStringProperty(display, children[i], property);
        if (children != nullptr) XFree(children);
        // Brings in errors still on their way while IgnoreXError is set; otherwise they could
        // reach the previous handler.
        XSync(display, False);
        XSetErrorHandler(previousHandler);
    }
    XCloseDisplay(display);
    return running;
}

}  // namespace lmv
