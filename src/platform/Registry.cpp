#include "platform/Registry.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstdlib>
#include <functional>
#include <limits>
#include <mutex>
#include <set>
#include <system_error>
#include <tuple>
#include <utility>
#include <unordered_map>
#include <unordered_set>

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include "platform/PrivateFiles.h"
#include "platform/SqliteConnection.h"
#include "platform/TextFiles.h"

namespace lmv {
namespace {

constexpr int kBusyTimeoutMs = 10000;
// The write-ahead log keeps at most 4 MiB on disk once it was folded back.
// Deleted and replaced content is overwritten with zeros, so that a value
// replaced (a password an older version stored in the clear) does not stay
// in the pages' free space.
constexpr const char* kWritePragmas =
    "PRAGMA foreign_keys = ON; PRAGMA synchronous = NORMAL; PRAGMA journal_size_limit = 4194304; "
    "PRAGMA secure_delete = ON";
constexpr std::int64_t kRootKeyId = 1;

// Key ids form a tree below the root (id 1, path ""); a key's path is its
// parent's path, "\" and its name, in the case it was created with.
constexpr const char* kSchema = R"sql(
CREATE TABLE IF NOT EXISTS keys(
    id INTEGER PRIMARY KEY,
    parent INTEGER REFERENCES keys(id) ON DELETE CASCADE,
    name TEXT NOT NULL COLLATE NOCASE,
    path TEXT NOT NULL UNIQUE COLLATE NOCASE,
    UNIQUE(parent, name));
CREATE TABLE IF NOT EXISTS key_values(
    key INTEGER NOT NULL REFERENCES keys(id) ON DELETE CASCADE,
    name TEXT NOT NULL COLLATE NOCASE,
    type INTEGER NOT NULL CHECK(type IN (1, 2, 3)),
    integer INTEGER,
    text TEXT,
    blob BLOB,
    PRIMARY KEY(key, name)) WITHOUT ROWID;
INSERT OR IGNORE INTO keys(id, parent, name, path) VALUES(1, NULL, '', '');
PRAGMA user_version = 1;
)sql";

constexpr const char* kSelectValue =
    "SELECT v.name, v.type, v.integer, v.text, v.blob FROM key_values v JOIN keys k ON v.key = k.id "
    "WHERE k.path = ?1 AND v.name = ?2";
constexpr const char* kSelectKey = "SELECT id FROM keys WHERE path = ?1";
constexpr const char* kSelectChild = "SELECT id, path FROM keys WHERE parent = ?1 AND name = ?2";
constexpr const char* kInsertChild = "INSERT INTO keys(parent, name, path) VALUES(?1, ?2, ?3) RETURNING id";
constexpr const char* kDeleteValueOfKey = "DELETE FROM key_values WHERE key = ?1 AND name = ?2";
constexpr const char* kDeleteValue =
    "DELETE FROM key_values WHERE name = ?2 AND key = (SELECT id FROM keys WHERE path = ?1)";
constexpr const char* kDeleteTree =
    "WITH RECURSIVE tree(id) AS (SELECT id FROM keys WHERE path = ?1 AND id <> 1 "
    "UNION ALL SELECT k.id FROM keys k JOIN tree t ON k.parent = t.id) "
    "DELETE FROM keys WHERE id IN tree";
// The sub-keys come in the order of the index on (parent, name), so a sub-key's rows follow one another.
constexpr const char* kSubKeyValues =
    "SELECT c.id, c.name, v.name, v.type, v.integer, v.text, v.blob FROM keys p JOIN keys c ON c.parent = p.id "
    "LEFT JOIN key_values v ON v.key = c.id WHERE p.path = ?1 ORDER BY c.name COLLATE NOCASE, c.id";
constexpr const char* kSubKeys = "SELECT c.id, c.name FROM keys c JOIN keys p ON c.parent = p.id WHERE p.path = ?1";
constexpr const char* kKeyValues =
    "SELECT v.name, v.type, v.integer, v.text, v.blob FROM key_values v JOIN keys k ON v.key = k.id WHERE k.path = ?1";
constexpr const char* kSubKeyNames =
    "SELECT c.name FROM keys c JOIN keys p ON c.parent = p.id WHERE p.path = ?1 ORDER BY c.name COLLATE NOCASE";
constexpr const char* kValueNames =
    "SELECT v.name FROM key_values v JOIN keys k ON v.key = k.id WHERE k.path = ?1 ORDER BY v.name COLLATE NOCASE";

enum : int { kInteger = 1, kString = 2, kBinary = 3 };

// A group remembers up to this many keys (the parents of a long list's keys among them).
constexpr std::size_t kRememberedKeys = 4096;
// Up to this many keys are named by one statement.
constexpr std::size_t kKeysPerStatement = 64;

// "(?,?,...)" with count parameters, numbered from first.
std::string Parameters(std::size_t count, int first) {
    std::string list = "(";
    for (std::size_t i = 0; i < count; ++i) list += (i == 0 ? "?" : ",?") + std::to_string(first + int(i));
    return list + ")";
}

// What the keys hold goes with them (ON DELETE CASCADE).
std::string DeleteKeysSql(std::size_t count) { return "DELETE FROM keys WHERE id IN " + Parameters(count, 1); }
std::string ChildrenOfKeysSql(std::size_t count) { return "DELETE FROM keys WHERE parent IN " + Parameters(count, 1); }
std::string NamedChildrenSql(std::size_t count) {
    return "SELECT id, name FROM keys WHERE parent = ?1 AND name IN " + Parameters(count, 2);
}
std::string ValueNamesOfKeysSql(std::size_t count) {
    return "SELECT key, name FROM key_values WHERE key IN " + Parameters(count, 1);
}

// Up to this many values are written by one statement.
constexpr std::size_t kValuesPerUpsert = 64;

std::string UpsertSql(std::size_t rows) {
    std::string sql = "INSERT INTO key_values(key, name, type, integer, text, blob) VALUES ";
    for (std::size_t row = 0; row < rows; ++row) sql += row == 0 ? "(?,?,?,?,?,?)" : ",(?,?,?,?,?,?)";
    // A value stored as it is stays untouched: rewriting a list that changed little writes little.
    return sql +
           " ON CONFLICT(key, name) DO UPDATE SET type = excluded.type, integer = excluded.integer, "
           "text = excluded.text, blob = excluded.blob WHERE type IS NOT excluded.type OR "
           "integer IS NOT excluded.integer OR text IS NOT excluded.text OR blob IS NOT excluded.blob";
}

int StoredType(RegistryValueType type) {
    switch (type) {
        case RegistryValueType::Integer: return kInteger;
        case RegistryValueType::String: return kString;
        case RegistryValueType::Binary: return kBinary;
    }
    return kInteger;
}

// The value whose name, type, integer, text and blob are the row's columns from `first` on.
std::optional<RegistryValue> ValueOfRow(const SqliteStatement& row, int first) {
    RegistryValue value;
    value.name = row.Text(first);
    switch (row.Integer(first + 1)) {
        case kInteger:
            value.type = RegistryValueType::Integer;
            value.integer = row.Integer(first + 2);
            break;
        case kString:
            value.type = RegistryValueType::String;
            value.text = row.Text(first + 3);
            break;
        case kBinary:
            value.type = RegistryValueType::Binary;
            value.binary = row.Blob(first + 4);
            break;
        default: return std::nullopt;
    }
    return value;
}

// Parameters from `first` on: key id, name, type and the one content column of the type (the others stay NULL).
void BindValue(SqliteStatement& statement, int first, std::int64_t keyId, const RegistryValue& value) {
    statement.Bind(first, keyId).Bind(first + 1, value.name).Bind(first + 2, std::int64_t{StoredType(value.type)});
    switch (value.type) {
        case RegistryValueType::Integer: statement.Bind(first + 3, value.integer); break;
        case RegistryValueType::String: statement.Bind(first + 4, value.text); break;
        case RegistryValueType::Binary: statement.Bind(first + 5, value.binary); break;
    }
}

// Of values that share a name, the last one.
std::vector<const RegistryValue*> LastOfEachName(const std::vector<RegistryValue>& values) {
    std::vector<const RegistryValue*> kept;
    for (std::size_t i = 0; i < values.size(); ++i) {
        const auto later = std::find_if(values.begin() + std::ptrdiff_t(i) + 1, values.end(), [&](const auto& other) {
            return SameTextIgnoringCase(other.name, values[i].name);
        });
        if (later == values.end()) kept.push_back(&values[i]);
    }
    return kept;
}

// "\Software\Corvane\" and "Software\\Corvane" both name Software\Corvane.
std::vector<std::string> KeyComponents(const std::string& key) {
    std::vector<std::string> components;
    std::size_t start = 0;
    while (start <= key.size()) {
        const std::size_t end = std::min(key.find('\\', start), key.size());
        if (end > start) components.push_back(key.substr(start, end - start));
        start = end + 1;
    }
    return components;
}

std::string NormalizedKey(const std::string& key) {
    std::string path;
    for (const auto& component : KeyComponents(key)) {
        if (!path.empty()) path += '\\';
        path += component;
    }
    return path;
}

bool FileExists(const std::string& path) { return ::access(path.c_str(), F_OK) == 0; }

bool OnReadOnlyFileSystem(const std::string& path) {
    struct statvfs fileSystem {};
    return ::statvfs(path.c_str(), &fileSystem) == 0 && (fileSystem.f_flag & ST_RDONLY) != 0;
}

// A write-ahead log that still holds commits not yet copied into the store.
bool HoldsLoggedCommits(const std::string& storePath) {
    struct stat log {};
    return ::stat((storePath + "-wal").c_str(), &log) == 0 && log.st_size > 0;
}

// The stores this process must not write (see Registry::WithholdWrites).
struct WithheldStores {
    std::mutex mutex;
    std::set<std::string> paths;
};

WithheldStores& Withheld() {
    static WithheldStores stores;
    return stores;
}

bool WritesWithheldAt(const std::string& path) {
    WithheldStores& stores = Withheld();
    std::lock_guard lock(stores.mutex);
    return stores.paths.count(path) > 0;
}

// Made before SQLite opens it, so that the file never exists with wider permissions.
bool CreatePrivateFile(const std::string& path) {
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (fd >= 0) return ::close(fd) == 0;
    return errno == EEXIST;
}

}  // namespace

struct Registry::Impl {
    enum class Outcome { Done, Nothing, Failed };
    enum class Opened { Yes, Missing, Failed };

    std::string path;
    SqliteConnection db;
    bool writeReady = false;
    // A read of this Registry failed: what it read may be incomplete.
    bool readFailed = false;
    int groupDepth = 0;
    bool groupFailed = false;
    // FoldLogIntoStore was asked inside a group: done when it commits.
    bool foldLogAfterGroup = false;
    // Ids and paths of the keys a group has looked up or made, by their
    // lower-case path. A group holds the store's write lock, so nobody else
    // changes them meanwhile; a deletion or a rollback forgets them all.
    std::unordered_map<std::string, std::pair<std::int64_t, std::string>> groupKeys;
    std::array<std::string, kValuesPerUpsert + 1> upsertSql;
    std::array<std::string, kKeysPerStatement + 1> deleteSql, childrenOfSql, childrenSql, keyValueNamesSql;

    Opened OpenForRead() {
        if (db.IsOpen()) return Opened::Yes;
        if (!FileExists(path)) return Opened::Missing;
        if (!OpenReadable()) {
            readFailed = true;
            return Opened::Failed;
        }
        db.Execute("PRAGMA foreign_keys = ON; PRAGMA synchronous = NORMAL");
        return Opened::Yes;
    }

    // The journal mode needs side files beside the store, which a file system
    // mounted read-only cannot hold: there the store is read as unchanging
    // (nobody can write it), unless its log still holds commits, which that
    // way would go unread.
    bool OpenReadable() {
        if ((db.Open(path, SqliteConnection::Mode::ReadWrite, kBusyTimeoutMs) ||
             db.Open(path, SqliteConnection::Mode::ReadOnly, kBusyTimeoutMs)) &&
            ReadsSchema())
            return true;
        db.Close();
        if (!OnReadOnlyFileSystem(path) || HoldsLoggedCommits(path)) return false;
        if (db.Open(path, SqliteConnection::Mode::Unchanging, kBusyTimeoutMs) && ReadsSchema()) return true;
        db.Close();
        return false;
    }

    // Opening reads nothing yet: the first statement finds out whether the file is a store that can be read.
    bool ReadsSchema() { return db.Prepare("SELECT count(*) FROM sqlite_master").Next() == SqliteStatement::Step::Row; }

    // A step of a read; a failed one marks what this Registry read as incomplete.
    SqliteStatement::Step Step(SqliteStatement& statement) {
        const SqliteStatement::Step step = statement.Next();
        if (step == SqliteStatement::Step::Error) readFailed = true;
        return step;
    }

    bool OpenForWrite() {
        if (WritesWithheldAt(path)) return false;
        if (writeReady) return true;
        if (db.IsOpen() && db.IsReadOnly()) db.Close();
        if (!db.IsOpen()) {
            const auto folder = std::filesystem::path(path).parent_path();
            if (!CreatePrivateFolders(folder) || !CreatePrivateFile(path) ||
                !db.Open(path, SqliteConnection::Mode::ReadWrite, kBusyTimeoutMs))
                return false;
        }
        // The journal mode lives in the file; switching needs no transaction of ours, but it waits
        // while another process that creates the store at the same time holds it.
        // The log a long list's write leaves goes back to a few pages with the next write.
        writeReady = db.ExecuteWaitingForLocks("PRAGMA journal_mode = WAL", kBusyTimeoutMs) &&
                     db.Execute(kWritePragmas) &&
                     !db.IsReadOnly() &&
                     CreateSchema();
        // A connection that cannot write may not read either (a read-only file system): the next read opens its own.
        if (!writeReady) db.Close();
        return writeReady;
    }

    bool CreateSchema() {
        if (!db.Execute("BEGIN IMMEDIATE")) return false;
        if (db.Execute(kSchema) && db.Execute("COMMIT")) return true;
        db.Execute("ROLLBACK");
        return false;
    }

    // One write call: its own transaction, or a part of the open group. A
    // failed part fails the whole group, which rolls back, so a part needs no
    // savepoint of its own.
    Outcome Write(const std::function<Outcome()>& body) {
        if (groupDepth > 0) {
            if (groupFailed) return Outcome::Failed;
            const Outcome outcome = body();
            groupFailed = outcome == Outcome::Failed;
            return outcome;
        }
        if (!OpenForWrite() || !db.Execute("BEGIN IMMEDIATE")) return Outcome::Failed;
        const Outcome outcome = body();
        if (outcome != Outcome::Failed && db.Execute("COMMIT")) return outcome;
        db.Execute("ROLLBACK");
        return Outcome::Failed;
    }

    // The log copied into the store and emptied; false when a reader of
    // another connection kept part of it.
    bool FoldLog() {
        if (!OpenForWrite()) return false;
        SqliteStatement checkpoint = db.Prepare("PRAGMA wal_checkpoint(TRUNCATE)");
        return checkpoint.Next() == SqliteStatement::Step::Row && checkpoint.Integer(0) == 0;
    }

    bool ReportWrite(const std::function<Outcome()>& body) { return Write(body) == Outcome::Done; }

    // A write that only removes: a missing store file is not created for it.
    bool ReportRemoval(const std::function<Outcome()>& body) {
        if (!writeReady && !FileExists(path)) return false;
        return ReportWrite(body);
    }

    std::optional<std::int64_t> KeyId(const std::string& normalized) {
        if (OpenForRead() != Opened::Yes) return std::nullopt;
        auto statement = db.Prepare(kSelectKey);
        statement.Bind(1, normalized);
        if (Step(statement) != SqliteStatement::Step::Row) return std::nullopt;
        return statement.Integer(0);
    }

    // The id and path of the key, made with its missing parents.
    std::optional<std::pair<std::int64_t, std::string>> KeyChain(const std::string& key) {
        const bool remembered = groupDepth > 0;
        std::int64_t id = kRootKeyId;
        std::string path, folded;
        for (const auto& name : KeyComponents(key)) {
            folded += folded.empty() ? ToLowerAscii(name) : '\\' + ToLowerAscii(name);
            if (remembered)
                if (const auto found = groupKeys.find(folded); found != groupKeys.end()) {
                    std::tie(id, path) = found->second;
                    continue;
                }
            auto child = db.Prepare(kSelectChild);
            child.Bind(1, id).Bind(2, name);
            const auto step = child.Next();
            if (step == SqliteStatement::Step::Error) return std::nullopt;
            if (step == SqliteStatement::Step::Row) {
                id = child.Integer(0);
                path = child.Text(1);
            } else {
                path = path.empty() ? name : path + '\\' + name;
                auto insert = db.Prepare(kInsertChild);
                insert.Bind(1, id).Bind(2, name).Bind(3, path);
                if (insert.Next() != SqliteStatement::Step::Row) return std::nullopt;
                id = insert.Integer(0);
            }
            if (remembered) Remember(folded, id, path);
        }
        return std::pair(id, path);
    }

    std::optional<std::int64_t> CreateKeyChain(const std::string& key) {
        const auto chain = KeyChain(key);
        return chain ? std::optional(chain->first) : std::nullopt;
    }

    void Remember(const std::string& folded, std::int64_t id, const std::string& path) {
        if (groupKeys.size() >= kRememberedKeys) groupKeys.clear();
        groupKeys.emplace(folded, std::pair(id, path));
    }

    // A statement whose text is made once into its slot (the statement cache
    // holds it by the address of that text).
    SqliteStatement Prepared(std::string& slot, const std::function<std::string()>& make) {
        if (slot.empty()) slot = make();
        return db.Prepare(slot.c_str());
    }

    // Values of one or more keys, by key id, in as few statements as the rows allow.
    using Rows = std::vector<std::pair<std::int64_t, const RegistryValue*>>;
    static void AddRows(Rows& rows, std::int64_t keyId, const std::vector<RegistryValue>& values) {
        for (const RegistryValue* value : LastOfEachName(values)) rows.emplace_back(keyId, value);
    }

    bool UpsertRows(const Rows& rows) {
        for (std::size_t start = 0; start < rows.size(); start += kValuesPerUpsert) {
            const std::size_t count = std::min(kValuesPerUpsert, rows.size() - start);
            auto upsert = Prepared(upsertSql[count], [count] { return UpsertSql(count); });
            for (std::size_t row = 0; row < count; ++row)
                BindValue(upsert, int(row) * 6 + 1, rows[start + row].first, *rows[start + row].second);
            if (!upsert.Run()) return false;
        }
        return true;
    }

    bool WriteValues(const std::string& key, const std::vector<RegistryValue>& values) {
        return ReportWrite([&] {
            const auto id = CreateKeyChain(key);
            if (!id) return Outcome::Failed;
            Rows rows;
            AddRows(rows, *id, values);
            return UpsertRows(rows) ? Outcome::Done : Outcome::Failed;
        });
    }

    // Keys that existed keep their ids and rows: rewriting rows in place costs
    // far less than deleting a long list's keys and making them again. The
    // sub-keys are found, written and tidied a batch at a time, in a few
    // statements for the batch rather than several for each.
    bool ReplaceSubKeys(const std::string& parentKey, const std::vector<RegistryKeyValues>& subKeys) {
        return ReportWrite([&] {
            // Of sub-keys named twice the last counts.
            std::vector<const RegistryKeyValues*> kept;
            std::unordered_set<std::string> seen;
            for (auto subKey = subKeys.rbegin(); subKey != subKeys.rend(); ++subKey) {
                if (subKey->name.empty() || subKey->name.find('\\') != std::string::npos) return Outcome::Failed;
                if (seen.insert(ToLowerAscii(subKey->name)).second) kept.push_back(&*subKey);
            }
            std::reverse(kept.begin(), kept.end());
            const auto parent = KeyChain(parentKey);
            if (!parent) return Outcome::Failed;
            for (std::size_t start = 0; start < kept.size(); start += kKeysPerStatement) {
                const std::vector<const RegistryKeyValues*> batch(
                    kept.begin() + std::ptrdiff_t(start),
                    kept.begin() + std::ptrdiff_t(std::min(kept.size(), start + kKeysPerStatement)));
                if (!ReplaceBatch(parent->first, parent->second, batch)) return Outcome::Failed;
            }
            return Outcome::Done;
        });
    }

    bool ReplaceBatch(std::int64_t parent, const std::string& parentPath,
                      const std::vector<const RegistryKeyValues*>& batch) {
        std::unordered_map<std::string, std::int64_t> existing;  // by lower-case name
        {
            auto children = Prepared(childrenSql[batch.size()], [&] { return NamedChildrenSql(batch.size()); });
            children.Bind(1, parent);
            for (std::size_t i = 0; i < batch.size(); ++i) children.Bind(int(i) + 2, batch[i]->name);
            for (auto step = children.Next(); step != SqliteStatement::Step::Done; step = children.Next()) {
                if (step == SqliteStatement::Step::Error) return false;
                existing.emplace(ToLowerAscii(children.Text(1)), children.Integer(0));
            }
        }
        Rows rows;
        std::vector<std::int64_t> reused;
        std::unordered_map<std::int64_t, const RegistryKeyValues*> subKeyOf;
        for (const RegistryKeyValues* subKey : batch) {
            std::int64_t id = 0;
            if (const auto found = existing.find(ToLowerAscii(subKey->name)); found != existing.end()) {
                id = found->second;
                reused.push_back(id);
                subKeyOf.emplace(id, subKey);
            } else {
                auto insert = db.Prepare(kInsertChild);
                insert.Bind(1, parent).Bind(2, subKey->name).Bind(3, parentPath.empty() ? subKey->name
                                                                                       : parentPath + '\\' + subKey->name);
                if (insert.Next() != SqliteStatement::Step::Row) return false;
                id = insert.Integer(0);
            }
            AddRows(rows, id, subKey->values);
        }
        if (!UpsertRows(rows)) return false;
        return reused.empty() || TidyReusedKeys(reused, subKeyOf);
    }

    // What the reused keys held besides their new values goes: other values and sub-keys.
    bool TidyReusedKeys(const std::vector<std::int64_t>& ids,
                        const std::unordered_map<std::int64_t, const RegistryKeyValues*>& subKeyOf) {
        std::vector<std::pair<std::int64_t, std::string>> others;
        {
            auto values = Prepared(keyValueNamesSql[ids.size()], [&] { return ValueNamesOfKeysSql(ids.size()); });
            for (std::size_t i = 0; i < ids.size(); ++i) values.Bind(int(i) + 1, ids[i]);
            for (auto step = values.Next(); step != SqliteStatement::Step::Done; step = values.Next()) {
                if (step == SqliteStatement::Step::Error) return false;
                const std::int64_t key = values.Integer(0);
                std::string name = values.Text(1);
                if (subKeyOf.at(key)->Find(name) == nullptr) others.emplace_back(key, std::move(name));
            }
        }
        for (const auto& [key, name] : others) {
            auto statement = db.Prepare(kDeleteValueOfKey);
            statement.Bind(1, key).Bind(2, name);
            if (!statement.Run()) return false;
        }
        auto children = Prepared(childrenOfSql[ids.size()], [&] { return ChildrenOfKeysSql(ids.size()); });
        for (std::size_t i = 0; i < ids.size(); ++i) children.Bind(int(i) + 1, ids[i]);
        if (!children.Run()) return false;
        if (children.Changes() > 0) groupKeys.clear();  // it may remember some of them
        return true;
    }

    std::optional<RegistryValue> ReadValue(const std::string& key, const std::string& name) {
        if (OpenForRead() != Opened::Yes) return std::nullopt;
        auto statement = db.Prepare(kSelectValue);
        statement.Bind(1, NormalizedKey(key)).Bind(2, name);
        if (Step(statement) != SqliteStatement::Step::Row) return std::nullopt;
        return ValueOfRow(statement, 0);
    }

    void ForEachSubKey(const std::string& key, const std::function<void(const RegistryKeyValues&)>& visit) {
        if (OpenForRead() != Opened::Yes) return;
        auto statement = db.Prepare(kSubKeyValues);
        statement.Bind(1, NormalizedKey(key));
        RegistryKeyValues subKey;  // one at a time: a long list's keys never are in memory together
        std::int64_t current = 0;  // no key has id 0
        while (Step(statement) == SqliteStatement::Step::Row) {
            if (const std::int64_t id = statement.Integer(0); id != current) {
                if (current != 0) visit(subKey);
                subKey.name = statement.Text(1);
                subKey.values.clear();
                current = id;
            }
            if (statement.IsNull(2)) continue;  // a sub-key without values
            if (auto value = ValueOfRow(statement, 2)) subKey.values.push_back(std::move(*value));
        }
        if (current != 0) visit(subKey);
    }

    Outcome DeleteSubKeys(const std::string& key, const std::function<bool(const std::string&)>& which) {
        groupKeys.clear();
        std::vector<std::int64_t> doomed;
        {
            auto children = db.Prepare(kSubKeys);
            children.Bind(1, NormalizedKey(key));
            for (auto step = children.Next(); step != SqliteStatement::Step::Done; step = children.Next()) {
                if (step == SqliteStatement::Step::Error) return Outcome::Failed;
                if (which(children.Text(1))) doomed.push_back(children.Integer(0));
            }
        }
        for (std::size_t start = 0; start < doomed.size(); start += kKeysPerStatement) {
            const std::size_t count = std::min(kKeysPerStatement, doomed.size() - start);
            auto statement = Prepared(deleteSql[count], [count] { return DeleteKeysSql(count); });
            for (std::size_t i = 0; i < count; ++i) statement.Bind(int(i) + 1, doomed[start + i]);
            if (!statement.Run()) return Outcome::Failed;
        }
        return Outcome::Done;
    }

    std::vector<RegistryValue> ReadValues(const std::string& key) {
        std::vector<RegistryValue> values;
        if (OpenForRead() != Opened::Yes) return values;
        auto statement = db.Prepare(kKeyValues);
        statement.Bind(1, NormalizedKey(key));
        while (Step(statement) == SqliteStatement::Step::Row)
            if (auto value = ValueOfRow(statement, 0)) values.push_back(std::move(*value));
        return values;
    }

    std::vector<std::string> Names(const char* sql, const std::string& key) {
        std::vector<std::string> names;
        if (OpenForRead() != Opened::Yes) return names;
        auto statement = db.Prepare(sql);
        statement.Bind(1, NormalizedKey(key));
        while (Step(statement) == SqliteStatement::Step::Row) names.push_back(statement.Text(0));
        return names;
    }
};

Registry::Registry(std::string storePath) : impl_(std::make_unique<Impl>()) { impl_->path = std::move(storePath); }

Registry::~Registry() = default;

std::string Registry::DefaultStorePath() {
    if (const char* path = std::getenv("LMV_REGISTRY"); path != nullptr && *path != '\0') return path;
    return (UserConfigFolder() / "registry.sqlite3").string();
}

const std::string& Registry::StorePath() const { return impl_->path; }

bool Registry::IsReadable() const { return impl_->OpenForRead() != Impl::Opened::Failed && !impl_->readFailed; }

void Registry::WithholdWrites() {
    WithheldStores& stores = Withheld();
    std::lock_guard lock(stores.mutex);
    stores.paths.insert(impl_->path);
}

bool Registry::WritesWithheld() const { return WritesWithheldAt(impl_->path); }

bool Registry::KeyExists(const std::string& key) const {
    const auto normalized = NormalizedKey(key);
    return normalized.empty() || impl_->KeyId(normalized).has_value();
}

bool Registry::ValueExists(const std::string& key, const std::string& name) const {
    return ValueType(key, name).has_value();
}

std::optional<RegistryValueType> Registry::ValueType(const std::string& key, const std::string& name) const {
    const auto value = ReadValue(key, name);
    if (!value) return std::nullopt;
    return value->type;
}

std::optional<std::int32_t> Registry::ReadInteger(const std::string& key, const std::string& name) const {
    const auto value = ReadValue(key, name);
    return value ? value->AsInteger() : std::nullopt;
}

std::optional<bool> Registry::ReadBool(const std::string& key, const std::string& name) const {
    const auto value = ReadValue(key, name);
    return value ? value->AsBool() : std::nullopt;
}

std::optional<std::string> Registry::ReadString(const std::string& key, const std::string& name) const {
    auto value = ReadValue(key, name);
    if (!value || value->type != RegistryValueType::String) return std::nullopt;
    return std::move(value->text);
}

std::optional<std::vector<std::uint8_t>> Registry::ReadBinary(const std::string& key, const std::string& name) const {
    auto value = ReadValue(key, name);
    if (!value || value->type != RegistryValueType::Binary) return std::nullopt;
    return std::move(value->binary);
}

std::optional<RegistryValue> Registry::ReadValue(const std::string& key, const std::string& name) const {
    return impl_->ReadValue(key, name);
}

std::vector<RegistryValue> Registry::ReadValues(const std::string& key) const { return impl_->ReadValues(key); }

void Registry::ForEachSubKey(const std::string& key,
                             const std::function<void(const RegistryKeyValues&)>& visit) const {
    impl_->ForEachSubKey(key, visit);
}

bool Registry::CreateKey(const std::string& key) {
    return impl_->ReportWrite(
        [&] { return impl_->CreateKeyChain(key) ? Impl::Outcome::Done : Impl::Outcome::Failed; });
}

bool Registry::WriteInteger(const std::string& key, const std::string& name, std::int32_t value) {
    return WriteValue(key, RegistryValue::Integer(name, value));
}

bool Registry::WriteBool(const std::string& key, const std::string& name, bool value) {
    return WriteValue(key, RegistryValue::Bool(name, value));
}

bool Registry::WriteString(const std::string& key, const std::string& name, const std::string& value) {
    return WriteValue(key, RegistryValue::String(name, value));
}

bool Registry::WriteBinary(const std::string& key, const std::string& name, const std::vector<std::uint8_t>& value) {
    return WriteValue(key, RegistryValue::Binary(name, value));
}

bool Registry::WriteValue(const std::string& key, const RegistryValue& value) {
    return impl_->WriteValues(key, std::vector<RegistryValue>{value});
}

bool Registry::WriteValues(const std::string& key, const std::vector<RegistryValue>& values) {
    return impl_->WriteValues(key, values);
}

bool Registry::ReplaceSubKeys(const std::string& key, const std::vector<RegistryKeyValues>& subKeys) {
    return impl_->ReplaceSubKeys(key, subKeys);
}

bool Registry::DeleteValue(const std::string& key, const std::string& name) {
    return impl_->ReportRemoval([&] {
        auto statement = impl_->db.Prepare(kDeleteValue);
        statement.Bind(1, NormalizedKey(key)).Bind(2, name);
        if (!statement.Run()) return Impl::Outcome::Failed;
        return statement.Changes() > 0 ? Impl::Outcome::Done : Impl::Outcome::Nothing;
    });
}

bool Registry::DeleteKey(const std::string& key) {
    const auto normalized = NormalizedKey(key);
    if (normalized.empty()) return false;
    return impl_->ReportRemoval([&] {
        impl_->groupKeys.clear();
        auto statement = impl_->db.Prepare(kDeleteTree);
        statement.Bind(1, normalized);
        if (!statement.Run()) return Impl::Outcome::Failed;
        return statement.Changes() > 0 ? Impl::Outcome::Done : Impl::Outcome::Nothing;
    });
}

bool Registry::DeleteSubKeys(const std::string& key, const std::function<bool(const std::string&)>& which) {
    if (!impl_->writeReady && !FileExists(impl_->path)) return true;  // nothing is stored
    return impl_->Write([&] { return impl_->DeleteSubKeys(key, which); }) != Impl::Outcome::Failed;
}

std::vector<std::string> Registry::SubKeyNames(const std::string& key) const {
    return impl_->Names(kSubKeyNames, key);
}

std::vector<std::string> Registry::ValueNames(const std::string& key) const { return impl_->Names(kValueNames, key); }

bool Registry::InTransaction() const { return impl_->groupDepth > 0; }

bool Registry::FoldLogIntoStore() {
    if (impl_->groupDepth == 0) return impl_->FoldLog();
    impl_->foldLogAfterGroup = true;
    return true;
}

Registry::Transaction::Transaction(Registry& registry) : registry_(registry) {
    auto& impl = *registry_.impl_;
    outermost_ = impl.groupDepth++ == 0;
    if (outermost_) impl.groupKeys.clear();
    if (outermost_)
        impl.groupFailed = !impl.OpenForWrite() || !impl.db.Execute("BEGIN IMMEDIATE");
    else if (!impl.groupFailed)
        impl.groupFailed = !impl.db.Execute("SAVEPOINT lmv_group");
}

Registry::Transaction::~Transaction() {
    if (done_) return;
    auto& impl = *registry_.impl_;
    --impl.groupDepth;
    impl.groupKeys.clear();
    if (outermost_) {
        impl.db.Execute("ROLLBACK");
        impl.groupFailed = false;
        impl.foldLogAfterGroup = false;
    } else if (!impl.groupFailed) {
        impl.db.Execute("ROLLBACK TO lmv_group; RELEASE lmv_group");
    }
}

bool Registry::Transaction::Commit() {
    if (done_) return false;
    auto& impl = *registry_.impl_;
    done_ = true;
    --impl.groupDepth;
    if (!outermost_) return !impl.groupFailed && impl.db.Execute("RELEASE lmv_group");
    const bool committed = !impl.groupFailed && impl.db.Execute("COMMIT");
    if (!committed) impl.db.Execute("ROLLBACK");
    impl.groupFailed = false;
    impl.groupKeys.clear();
    if (std::exchange(impl.foldLogAfterGroup, false) && committed) impl.FoldLog();
    return committed;
}

RegistryValue RegistryValue::Integer(std::string name, std::int32_t value) {
    RegistryValue stored{std::move(name)};
    stored.integer = value;
    return stored;
}

RegistryValue RegistryValue::Bool(std::string name, bool value) { return Integer(std::move(name), value ? 1 : 0); }

RegistryValue RegistryValue::String(std::string name, std::string value) {
    RegistryValue stored{std::move(name), RegistryValueType::String};
    stored.text = std::move(value);
    return stored;
}

RegistryValue RegistryValue::Binary(std::string name, std::vector<std::uint8_t> value) {
    RegistryValue stored{std::move(name), RegistryValueType::Binary};
    stored.binary = std::move(value);
    return stored;
}

std::optional<std::int32_t> RegistryValue::AsInteger() const {
    if (type != RegistryValueType::Integer || integer < std::numeric_limits<std::int32_t>::min() ||
        integer > std::numeric_limits<std::int32_t>::max())
        return std::nullopt;
    return static_cast<std::int32_t>(integer);
}

std::optional<bool> RegistryValue::AsBool() const {
    const auto value = AsInteger();
    if (!value) return std::nullopt;
    return *value != 0;
}

std::optional<std::string> RegistryValue::AsString() const {
    if (type != RegistryValueType::String) return std::nullopt;
    return text;
}

std::optional<std::vector<std::uint8_t>> RegistryValue::AsBinary() const {
    if (type != RegistryValueType::Binary) return std::nullopt;
    return binary;
}

const RegistryValue* RegistryKeyValues::Find(std::string_view valueName) const {
    for (const RegistryValue& value : values)
        if (SameTextIgnoringCase(value.name, valueName)) return &value;
    return nullptr;
}

void HoldStoreOpen(const std::string& storePath) {
    // A connection keeps its hold on the file once it has read from it.
    static Registry held(storePath);
    held.IsReadable();
}

std::string ProductKey(const std::string& programName) { return "Software\\Corvane\\" + programName; }
std::string ScreenSaverKey(const std::string& programName) { return ProductKey(programName) + "ScreenSaver"; }

}  // namespace lmv
