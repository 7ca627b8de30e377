/*
 * Finds and changes which program opens a type of file, working on the text files that freedesktop
 * desktops share: desktop entries, mimeapps.list, mimeinfo.cache and globs2. A lookup turns
 * XdgFolders into a list of candidate files in order of precedence, reads values with
 * DesktopFileValue, and accepts an entry id only if FindDesktopEntry finds its file. A change
 * reads the user's list whole, edits it as text and writes it back atomically. The functions that
 * take an Exec line apart undo the entry's escapes first and the quoting second, the reverse of
 * DesktopExecQuote. Nothing is kept between calls, so lookups read the disk again.
 */
#include "platform/FileAssociations.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <set>
#include <sstream>

#include <QProcess>
#include <QStandardPaths>
#include <QString>
#include <QUrl>

#include "platform/TextFiles.h"

namespace lmv {
namespace {

namespace fs = std::filesystem;

std::string Environment(const char* name) {
    const char* value = std::getenv(name);
    return value ? std::string(value) : std::string();
}

// Unset and empty variables both give the fallback. Empty and relative items are dropped:
// "/a::b:/c" gives /a and /c.
std::vector<fs::path> PathList(const std::string& text, const char* fallback) {
    std::vector<fs::path> paths;
    std::stringstream stream(text.empty() ? std::string(fallback) : text);
    for (std::string item; std::getline(stream, item, ':');)
        if (!item.empty() && fs::path(item).is_absolute()) paths.emplace_back(item);
    return paths;
}

// A final line break makes no extra line: "a\nb\n" gives two lines, and WithDesktopFileValue puts
// one break after each when it joins them again.
std::vector<std::string> SplitLines(const std::string& text) {
    std::vector<std::string> lines;
    std::stringstream stream(text);
    for (std::string line; std::getline(stream, line);) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        lines.push_back(line);
    }
    return lines;
}

std::string Trimmed(const std::string& text) {
    const auto first = text.find_first_not_of(" \t");
    if (first == std::string::npos) return {};
    const auto last = text.find_last_not_of(" \t");
    return text.substr(first, last - first + 1);
}

bool IsGroupLine(const std::string& line) {
    const std::string t = Trimmed(line);
    // The size is tested first because front() and back() need a non-empty text. "[]" passes, as a
    // group with an empty name.
    return t.size() >= 2 && t.front() == '[' && t.back() == ']';
}

// Only for lines that IsGroupLine accepts: substr(1) throws on an empty text.
std::string GroupName(const std::string& line) {
    const std::string t = Trimmed(line);
    return t.substr(1, t.size() - 2);
}

// The key of a "key=value" line, or nothing for comments and other lines.
std::optional<std::string> LineKey(const std::string& line) {
    const std::string t = Trimmed(line);
    if (t.empty() || t.front() == '#') return std::nullopt;
    // The first '=' ends the key, so later ones belong to the value. A translated key such as
    // "Name[de]" stays whole and differs from "Name".
    const auto equals = t.find('=');
    if (equals == std::string::npos) return std::nullopt;
    return Trimmed(t.substr(0, equals));
}

// The value escapes of a desktop entry's strings (\s \n \t \r \\).
std::string UnescapeValue(const std::string& value) {
    std::string out;
    for (std::size_t i = 0; i < value.size(); ++i) {
        // A backslash at the very end has nothing to escape and is kept.
        if (value[i] != '\\' || i + 1 == value.size()) {
            out += value[i];
            continue;
        }
        const char next = value[++i];
        // Both characters are consumed in one pass, so two backslashes followed by "s" give a
        // backslash and an "s", not a blank. An unknown escape gives its second character.
        out += next == 's' ? ' ' : next == 'n' ? '\n' : next == 't' ? '\t' : next == 'r' ? '\r' : next;
    }
    return out;
}

// A missing file counts as empty text, not as a failure. SetUserDefaultApplication depends on the
// difference: it starts a new list from empty text, but stops when it gets nothing.
std::optional<std::string> ReadIfPresent(const fs::path& path) {
    std::error_code error;
    if (!fs::exists(path, error)) return std::string();
    return ReadWholeFile(path, 4u << 20);
}

// The order is the precedence, since FirstListedEntry stops at its first hit. With
// XDG_CURRENT_DESKTOP "ubuntu:GNOME" each folder is asked for ubuntu-mimeapps.list,
// gnome-mimeapps.list and then mimeapps.list, before the next folder has its turn.
std::vector<fs::path> MimeAppsFiles(const XdgFolders& folders) {
    std::vector<std::string> desktops;
    std::stringstream stream(ToLowerAscii(Environment("XDG_CURRENT_DESKTOP")));
    for (std::string name; std::getline(stream, name, ':');)
        if (!name.empty()) desktops.push_back(name);
    std::vector<fs::path> files;
    const auto add = [&](const fs::path& folder) {
        for (const std::string& desktop : desktops) files.push_back(folder / (desktop + "-mimeapps.list"));
        files.push_back(folder / "mimeapps.list");
    };
    add(folders.configHome);
    for (const fs::path& dir : folders.configDirs) add(dir);
    add(folders.dataHome / "applications");
    for (const fs::path& dir : folders.dataDirs) add(dir / "applications");
    return files;
}

// The first desktop entry that exists of those that the group of the files lists for the type.
std::optional<std::string> FirstListedEntry(const XdgFolders& folders, const std::vector<fs::path>& files,
                                            const std::string& group, const std::string& mimeType) {
    // A file that lists only entries that no longer exist does not end the search: the next file
    // is asked.
    for (const fs::path& file : files) {
        const auto text = ReadIfPresent(file);
        if (!text) continue;
        const auto value = DesktopFileValue(*text, group, mimeType);
        if (!value) continue;
        std::stringstream stream(*value);
        for (std::string id; std::getline(stream, id, ';');)
            if (FindDesktopEntry(folders, Trimmed(id))) return Trimmed(id);
    }
    return std::nullopt;
}

std::string ErrorText(const fs::path& path, const std::string& reason) {
    return "Cannot write " + path.string() + ": " + reason;
}

}  // namespace

XdgFolders XdgFolders::FromEnvironment() {
    XdgFolders folders;
    const fs::path home = Environment("HOME");
    const std::string dataHome = Environment("XDG_DATA_HOME");
    const std::string configHome = Environment("XDG_CONFIG_HOME");
    // A relative path is treated like an unset variable, as the XDG rules demand; the same goes
    // for configHome.
    folders.dataHome = !dataHome.empty() && fs::path(dataHome).is_absolute() ? fs::path(dataHome)
                                                                            : home / ".local" / "share";
    folders.configHome = !configHome.empty() && fs::path(configHome).is_absolute() ? fs::path(configHome)
                                                                                  : home / ".config";
    folders.dataDirs = PathList(Environment("XDG_DATA_DIRS"), "/usr/local/share:/usr/share");
    folders.configDirs = PathList(Environment("XDG_CONFIG_DIRS"), "/etc/xdg");
    return folders;
}

// Size 48, context "apps" and name "foo" give 48x48/apps/foo.png below the theme folder, so the
// name comes without its extension.
fs::path XdgFolders::UserThemeIcon(int size, const std::string& context, const std::string& name) const {
    const std::string folder = std::to_string(size) + "x" + std::to_string(size);
    return UserIconTheme() / folder / context / (name + ".png");
}

// Two layers, in this order: the quoting of the Exec line, then the escapes of the entry's value.
// The path /opt/a$b becomes "/opt/a\$b" and then "/opt/a\\$b", quotes included.
std::string DesktopExecQuote(const std::string& program) {
    std::string quoted = "\"";
    for (const char c : program) {
        if (c == '"' || c == '`' || c == '$' || c == '\\') quoted += '\\';
        quoted += c;
    }
    quoted += '"';
    std::string value;
    for (const char c : quoted) {
        // A percent sign would otherwise start a field code, so "100%" is written as "100%%".
        if (c == '%') value += '%';
        if (c == '\\') value += '\\';
        value += c;
    }
    return value;
}

// The quotes and a "%%" stay as written, because the result is for display: "/usr/bin/foo" --open
// %f gives "/usr/bin/foo" --open.
std::string DesktopExecCommand(const std::string& exec) {
    const std::string line = UnescapeValue(exec);
    // Without a file code the cut stays at the end and the whole line is kept.
    std::size_t cut = line.size();
    // "%%" is a percent sign, never the start of a field code.
    for (std::size_t i = 0; i + 1 < line.size(); ++i) {
        if (line[i] != '%') continue;
        const char code = line[i + 1];
        if (code == 'f' || code == 'F' || code == 'u' || code == 'U') {
            cut = i;
            break;
        }
        // Skips the character after the percent sign; otherwise the second one of "%%f" would be
        // taken for the start of %f.
        ++i;
    }
    std::string command = line.substr(0, cut);
    while (!command.empty() && (command.back() == ' ' || command.back() == '\t')) command.pop_back();
    return command;
}

// Gives back the path that DesktopExecQuote was given, by undoing its steps from the last to the
// first.
std::string DesktopExecProgram(const std::string& exec) {
    const std::string line = UnescapeValue(exec);
    std::string word;
    std::size_t i = line.find_first_not_of(' ');
    if (i == std::string::npos) return {};
    if (line[i] == '"') {
        for (++i; i < line.size() && line[i] != '"'; ++i) {
            // The escaped character is taken as it is, so \" does not close the quote.
            if (line[i] == '\\' && i + 1 < line.size()) ++i;
            word += line[i];
        }
        if (i >= line.size()) return {};  // no closing quote
    } else {
        for (; i < line.size() && line[i] != ' '; ++i) word += line[i];
    }
    std::string program;
    // Percent pairs are joined only after the word is cut out: "/opt/100%%/run" gives
    // /opt/100%/run. A single percent sign is kept.
    for (std::size_t k = 0; k < word.size(); ++k) {
        program += word[k];
        if (word[k] == '%' && k + 1 < word.size() && word[k + 1] == '%') ++k;
    }
    return program;
}

// The line is split into words before the field codes are replaced, so a path with blanks stays
// one argument: "/usr/bin/foo %f" with /tmp/a b.png gives two words.
std::vector<std::string> DesktopExecArguments(const std::string& exec, const std::filesystem::path& file) {
    const std::string line = UnescapeValue(exec);
    const std::string url = QUrl::fromLocalFile(QString::fromStdString(file.string())).toString(QUrl::FullyEncoded).toStdString();
    std::vector<std::string> words;
    bool fileGiven = false;
    for (std::size_t i = 0; i < line.size();) {
        if (line[i] == ' ' || line[i] == '\t') {
            ++i;
            continue;
        }
        // One word: quoted ones keep their blanks and take \" \` \$ \\ as escapes.
        std::string word;
        // Remembered because a quoted empty word is a real argument and must survive the test
        // below.
        bool quoted = false;
        if (line[i] == '"') {
            quoted = true;
            for (++i; i < line.size() && line[i] != '"'; ++i) {
                if (line[i] == '\\' && i + 1 < line.size()) ++i;
                word += line[i];
            }
            if (i >= line.size()) return {};  // no closing quote
            ++i;
        } else {
            for (; i < line.size() && line[i] != ' ' && line[i] != '\t'; ++i) word += line[i];
        }
        std::string expanded;
        bool dropped = false;
        for (std::size_t k = 0; k < word.size(); ++k) {
            // A percent sign that ends the word starts no code and is kept.
            if (word[k] != '%' || k + 1 == word.size()) {
                expanded += word[k];
                continue;
            }
            const char code = word[++k];
            if (code == '%') {
                expanded += '%';
            } else if (code == 'f' || code == 'F' || code == 'u' || code == 'U') {
                expanded += (code == 'f' || code == 'F') ? file.string() : url;
                fileGiven = true;
            } else {
                dropped = true;  // %i, %c, %k and the deprecated codes give nothing here
            }
        }
        // An unquoted word made only of dropped codes, such as %i, disappears instead of becoming
        // an empty argument; "--icon=%i" leaves "--icon=".
        if (!expanded.empty() || quoted || !dropped) words.push_back(expanded);
    }
    // Tested before the file is appended: an Exec line without words must not end up with the file
    // as its program.
    if (words.empty()) return {};
    if (!fileGiven) words.push_back(file.string());
    return words;
}

// The first match wins. The value comes back still escaped, which is the form the Exec functions
// expect.
std::optional<std::string> DesktopFileValue(const std::string& text, const std::string& group,
                                            const std::string& key) {
    bool inGroup = false;
    for (const std::string& line : SplitLines(text)) {
        // A group line switches the state on or off, so keys of the same name in other groups are
        // passed over.
        if (IsGroupLine(line)) {
            inGroup = GroupName(line) == group;
        } else if (inGroup && LineKey(line) == key) {
            const std::string t = Trimmed(line);
            // Cut at the first '=' only: "Exec=env A=1 foo" gives "env A=1 foo".
            return Trimmed(t.substr(t.find('=') + 1));
        }
    }
    return std::nullopt;
}

// Edits the lines between the group's heading and the next one, groupStart to groupEnd, and leaves
// the other groups alone.
std::string WithDesktopFileValue(const std::string& text, const std::string& group, const std::string& key,
                                 const std::optional<std::string>& value) {
    std::vector<std::string> lines = SplitLines(text);
    std::optional<std::size_t> groupStart;
    // Holds when the group is the last one and no further heading ends it.
    std::size_t groupEnd = lines.size();
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (!IsGroupLine(lines[i])) continue;
        if (groupStart) {
            groupEnd = i;
            break;
        }
        if (GroupName(lines[i]) == group) groupStart = i;
    }
    const std::string newLine = value ? key + "=" + *value : std::string();
    if (!groupStart) {
        // Nothing to remove: the text goes back unchanged, which SetUserDefaultApplication takes
        // as no need to write.
        if (!value) return text;
        if (!lines.empty() && !Trimmed(lines.back()).empty()) lines.push_back("");
        lines.push_back("[" + group + "]");
        lines.push_back(newLine);
    } else {
        bool found = false;
        // Does not stop at the first match, so repeated lines of the key are all set or all
        // removed.
        for (std::size_t i = *groupStart + 1; i < groupEnd; ++i) {
            if (LineKey(lines[i]) != key) continue;
            if (value) {
                lines[i] = newLine;
            } else {
                lines.erase(lines.begin() + std::ptrdiff_t(i));
                // The erased line moves the rest up by one. With i at 3 and groupEnd at 6, they
                // become 2 and 5, and the loop's ++i looks at slot 3 again, where the next line
                // now lies. i is at least 1 here, so it cannot wrap.
                --groupEnd;
                --i;
            }
            found = true;
        }
        if (!found && value) {
            // After the group's last entry, before the blank lines that end it.
            std::size_t at = groupEnd;
            while (at > *groupStart + 1 && Trimmed(lines[at - 1]).empty()) --at;
            // With the heading at 0, entries at 1 and 2, a blank line at 3 and the next heading at
            // 4, the new line goes in at 3.
            lines.insert(lines.begin() + std::ptrdiff_t(at), newLine);
        }
    }
    // A last line that had no line break gains one here.
    std::string out;
    for (const std::string& line : lines) out += line + "\n";
    return out;
}

std::optional<fs::path> FindDesktopEntry(const XdgFolders& folders, const std::string& desktopId) {
    // With a slash the id could lead out of the applications folders, and an absolute path would
    // replace the folder when joined.
    if (desktopId.empty() || desktopId.find('/') != std::string::npos) return std::nullopt;
    // The user's folder comes first, so an entry there hides a system entry of the same id.
    std::vector<fs::path> folderList{folders.UserApplications()};
    for (const fs::path& dir : folders.dataDirs) folderList.push_back(dir / "applications");
    for (const fs::path& folder : folderList) {
        std::error_code error;
        if (fs::is_regular_file(folder / desktopId, error)) return folder / desktopId;
    }
    return std::nullopt;
}

std::optional<std::string> DefaultApplicationFor(const XdgFolders& folders, const std::string& mimeType) {
    return FirstListedEntry(folders, MimeAppsFiles(folders), "Default Applications", mimeType);
}

// The caches have the same form as mimeapps.list, a group with lines such as
// "image/png=a.desktop;b.desktop;", so FirstListedEntry reads both. They are asked only when no
// usable default is set.
std::optional<std::string> ApplicationForType(const XdgFolders& folders, const std::string& mimeType) {
    if (auto chosen = DefaultApplicationFor(folders, mimeType)) return chosen;
    std::vector<fs::path> caches{folders.UserApplications() / "mimeinfo.cache"};
    for (const fs::path& dir : folders.dataDirs) caches.push_back(dir / "applications" / "mimeinfo.cache");
    return FirstListedEntry(folders, caches, "MIME Cache", mimeType);
}

std::optional<std::string> OtherMimeTypeForExtension(const XdgFolders& folders, const std::string& extension,
                                                     const std::string& ownType) {
    // The extension comes without its dot: "JPG" gives "*.jpg".
    const std::string pattern = "*." + ToLowerAscii(extension);
    std::vector<fs::path> databases{folders.dataHome / "mime"};
    for (const fs::path& dir : folders.dataDirs) databases.push_back(dir / "mime");
    std::optional<std::string> best;
    int bestWeight = -1;
    for (const fs::path& database : databases) {
        const auto text = ReadIfPresent(database / "globs2");
        if (!text) continue;
        for (const std::string& line : SplitLines(*text)) {
            if (line.empty() || line.front() == '#') continue;
            // weight:type:pattern[:flags]
            std::stringstream stream(line);
            std::string weight, type, glob;
            // Lines with fewer than three fields are skipped.
            if (!std::getline(stream, weight, ':') || !std::getline(stream, type, ':') ||
                !std::getline(stream, glob, ':'))
                continue;
            // The flags are optional; without them the read fails and the text stays empty.
            std::string flags;
            std::getline(stream, flags);
            const bool caseSensitive = flags.find("cs") != std::string::npos;
            // A glob flagged "cs" is compared as written, so "50:text/x-c++src:*.C:cs" does not
            // match "*.c"; the others are compared in lower case.
            if (type == ownType || (caseSensitive ? glob : ToLowerAscii(glob)) != pattern) continue;
            const int w = std::atoi(weight.c_str());
            // Strictly greater: among equal weights the first one read stays, which puts the
            // user's database before the system's. Starting at -1 lets a weight of 0 win when
            // nothing else matches.
            if (w > bestWeight) {
                bestWeight = w;
                best = type;
            }
        }
    }
    return best;
}

// The result is the error text, so nothing means success.
std::optional<std::string> WriteUserFile(const fs::path& path, const std::string& text) {
    std::error_code error;
    fs::create_directories(path.parent_path(), error);
    if (error) return ErrorText(path.parent_path(), error.message());
    // Cleared so that a failure that sets no errno is reported as "write failed" and not with the
    // text of some earlier error.
    errno = 0;
    if (!WriteFileAtomically(path, text)) return ErrorText(path, errno ? std::strerror(errno) : "write failed");
    return std::nullopt;
}

std::optional<std::string> SetUserDefaultApplication(const XdgFolders& folders, const std::string& mimeType,
                                                     const std::optional<std::string>& desktopId) {
    const fs::path file = folders.UserMimeApps();
    const auto text = ReadIfPresent(file);
    // A list that cannot be read is never replaced: its entries would be lost.
    if (!text) return "Cannot read " + file.string();
    const std::string updated = WithDesktopFileValue(*text, "Default Applications", mimeType, desktopId);
    // An unchanged list is not written again, which also spares programs that watch the file.
    if (updated == *text) return std::nullopt;
    return WriteUserFile(file, updated);
}

namespace {

// The database tools write each file as NAME.new beside it and rename it
// when done: these are the ones in the folder and its type folders.
std::set<fs::path> PendingDatabaseFiles(const fs::path& folder) {
    std::set<fs::path> files;
    std::error_code error;
    // A missing folder sets the error at once and gives an empty set.
    for (fs::recursive_directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
        // Entries of the folder itself have depth 0, so the walk goes one level down:
        // image/png.xml.new is found, anything deeper is not.
        if (it.depth() >= 1) it.disable_recursion_pending();
        if (it->path().extension() == ".new" && it->is_regular_file(error)) files.insert(it->path());
    }
    return files;
}

}  // namespace

void RefreshDesktopDatabases(const XdgFolders& folders) {
    const auto run = [](const char* tool, const fs::path& folder) {
        const QString program = QStandardPaths::findExecutable(QString::fromLatin1(tool));
        std::error_code error;
        if (program.isEmpty() || !fs::is_directory(folder, error)) return;
        // Taken before the tool starts, so that the cleanup removes only files that appeared
        // during this run and not those found beforehand.
        const std::set<fs::path> before = PendingDatabaseFiles(folder);
        QProcess process;
        process.setStandardErrorFile(QProcess::nullDevice());
        process.setStandardOutputFile(QProcess::nullDevice());
        process.start(program, {QString::fromStdString(folder.string())});
        // A tool that hangs is killed after 20 seconds; the second wait then collects its exit
        // status, which is a crash and so leads to the cleanup.
        if (!process.waitForFinished(20000)) process.kill();
        process.waitForFinished(1000);
        if (process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0) return;
        // A run that failed (a full disk) leaves its half-written files behind.
        for (const fs::path& file : PendingDatabaseFiles(folder))
            if (!before.count(file)) fs::remove(file, error);
    };
    // These runs rebuild globs2 and mimeinfo.cache, which OtherMimeTypeForExtension and
    // ApplicationForType read, so new packages and entries must be written before.
    run("update-mime-database", folders.dataHome / "mime");
    run("update-desktop-database", folders.UserApplications());
    // Icon themes look again at a folder newer than their cache.
    std::error_code ignored;
    if (fs::is_directory(folders.UserIconTheme(), ignored))
        fs::last_write_time(folders.UserIconTheme(), fs::file_time_type::clock::now(), ignored);
}

}  // namespace lmv
