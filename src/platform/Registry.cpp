#include "platform/Registry.h"

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <functional>
#include <limits>
#include <system_error>
#include <unordered_map>

#include <fcntl.h>
#include <unistd.h>

#include "platform/PrivateFiles.h"
#include "platform/SqliteConnection.h"

namespace lmv {
namespace {

constexpr int kBusyTimeoutMs = 10000;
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
    "SELECT v.type, v.integer, v.text, v.blob FROM key_values v JOIN keys k ON v.key = k.id "
    "WHERE k.path = ?1 AND v.name = ?2";
constexpr const char* kSelectKey = "SELECT id FROM keys WHERE path = ?1";
constexpr const char* kSelectChild = "SELECT id, path FROM keys WHERE parent = ?1 AND name = ?2";
constexpr const char* kInsertChild = "INSERT INTO keys(parent, name, path) VALUES(?1, ?2, ?3) RETURNING id";
constexpr const char* kUpsertValue =
    "INSERT INTO key_values(key, name, type, integer, text, blob) VALUES(?1, ?2, ?3, ?4, ?5, ?6) "
    "ON CONFLICT(key, name) DO UPDATE SET type = excluded.type, integer = excluded.integer, "
    "text = excluded.text, blob = excluded.blob";
constexpr const char* kDeleteValue =
    "DELETE FROM key_values WHERE name = ?2 AND key = (SELECT id FROM keys WHERE path = ?1)";
constexpr const char* kDeleteTree =
    "WITH RECURSIVE tree(id) AS (SELECT id FROM keys WHERE path = ?1 AND id <> 1 "
    "UNION ALL SELECT k.id FROM keys k JOIN tree t ON k.parent = t.id) "
    "DELETE FROM keys WHERE id IN tree";
constexpr const char* kSubKeyNames =
    "SELECT c.name FROM keys c JOIN keys p ON c.parent = p.id WHERE p.path = ?1 ORDER BY c.name COLLATE NOCASE";
constexpr const char* kKeyValues =
    "SELECT v.name, v.type, v.integer, v.text, v.blob FROM key_values v JOIN keys k ON v.key = k.id WHERE k.path = ?1";
constexpr const char* kValueNames =
    "SELECT v.name FROM key_values v JOIN keys k ON v.key = k.id WHERE k.path = ?1 ORDER BY v.name COLLATE NOCASE";

enum : int { kAnyType = 0, kInteger = 1, kString = 2, kBinary = 3 };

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

// Paths compare as SQLite's NOCASE does: ASCII letters only.
std::string FoldedPath(const std::string& normalized) {
    std::string folded = normalized;
    for (char& c : folded)
        if (c >= 'A' && c <= 'Z') c = char(c - 'A' + 'a');
    return folded;
}

bool FileExists(const std::string& path) { return ::access(path.c_str(), F_OK) == 0; }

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
    int groupDepth = 0;
    bool groupFailed = false;
    // Ids of the keys a group has found or made, by folded path: the group's
    // transaction keeps every other writer out, so they stay true until it ends.
    std::unordered_map<std::string, std::int64_t> groupKeyIds;

    Opened OpenForRead() {
        if (db.IsOpen()) return Opened::Yes;
        if (!FileExists(path)) return Opened::Missing;
        if (!db.Open(path, SqliteConnection::Mode::ReadWrite, kBusyTimeoutMs) &&
            !db.Open(path, SqliteConnection::Mode::ReadOnly, kBusyTimeoutMs))
            return Opened::Failed;
        db.Execute("PRAGMA foreign_keys = ON; PRAGMA synchronous = NORMAL");
        return Opened::Yes;
    }

    bool OpenForWrite() {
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
        writeReady = db.ExecuteWaitingForLocks("PRAGMA journal_mode = WAL", kBusyTimeoutMs) &&
                     db.Execute("PRAGMA foreign_keys = ON; PRAGMA synchronous = NORMAL") && !db.IsReadOnly() &&
                     CreateSchema();
        return writeReady;
    }

    bool CreateSchema() {
        if (!db.Execute("BEGIN IMMEDIATE")) return false;
        if (db.Execute(kSchema) && db.Execute("COMMIT")) return true;
        db.Execute("ROLLBACK");
        return false;
    }

    // One write call: its own transaction, or a part of an open group. A
    // failed part needs no savepoint of its own: it fails the whole group,
    // which rolls back.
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
        if (statement.Next() != SqliteStatement::Step::Row) return std::nullopt;
        return statement.Integer(0);
    }

    // The id of the key, made with its missing parents.
    std::optional<std::int64_t> CreateKeyChain(const std::string& key) {
        const std::string normalized = NormalizedKey(key);
        const std::string folded = FoldedPath(normalized);
        if (groupDepth > 0)
            if (const auto known = groupKeyIds.find(folded); known != groupKeyIds.end()) return known->second;
        std::optional<std::int64_t> id = ExistingKeyId(normalized);
        if (!id) id = MakeKeyChain(key);
        if (id && groupDepth > 0) groupKeyIds.emplace(folded, *id);
        return id;
    }

    std::optional<std::int64_t> ExistingKeyId(const std::string& normalized) {
        if (normalized.empty()) return kRootKeyId;
        auto statement = db.Prepare(kSelectKey);
        statement.Bind(1, normalized);
        if (statement.Next() != SqliteStatement::Step::Row) return std::nullopt;
        return statement.Integer(0);
    }

    std::optional<std::int64_t> MakeKeyChain(const std::string& key) {
        std::int64_t id = kRootKeyId;
        std::string path;
        for (const auto& name : KeyComponents(key)) {
            auto child = db.Prepare(kSelectChild);
            child.Bind(1, id).Bind(2, name);
            const auto step = child.Next();
            if (step == SqliteStatement::Step::Error) return std::nullopt;
            if (step == SqliteStatement::Step::Row) {
                id = child.Integer(0);
                path = child.Text(1);
                continue;
            }
            path = path.empty() ? name : path + '\\' + name;
            auto insert = db.Prepare(kInsertChild);
            insert.Bind(1, id).Bind(2, name).Bind(3, path);
            if (insert.Next() != SqliteStatement::Step::Row) return std::nullopt;
            id = insert.Integer(0);
        }
        return id;
    }

    // Binds the value's own column; the other two stay NULL.
    using ValueBinder = std::function<void(SqliteStatement&)>;
    bool WriteValue(const std::string& key, const std::string& name, int type, const ValueBinder& bindValue) {
        return ReportWrite([&] {
            const auto id = CreateKeyChain(key);
            if (!id) return Outcome::Failed;
            auto upsert = db.Prepare(kUpsertValue);
            upsert.Bind(1, *id).Bind(2, name).Bind(3, std::int64_t{type});
            bindValue(upsert);
            return upsert.Run() ? Outcome::Done : Outcome::Failed;
        });
    }

    // Calls take(row) on the value's row when it exists with that type (any type for kAnyType).
    template <typename T>
    std::optional<T> ReadValue(const std::string& key, const std::string& name, int type,
                               const std::function<std::optional<T>(const SqliteStatement&)>& take) {
        if (OpenForRead() != Opened::Yes) return std::nullopt;
        auto statement = db.Prepare(kSelectValue);
        statement.Bind(1, NormalizedKey(key)).Bind(2, name);
        if (statement.Next() != SqliteStatement::Step::Row) return std::nullopt;
        if (type != kAnyType && statement.Integer(0) != type) return std::nullopt;
        return take(statement);
    }

    std::vector<std::string> Names(const char* sql, const std::string& key) {
        std::vector<std::string> names;
        if (OpenForRead() != Opened::Yes) return names;
        auto statement = db.Prepare(sql);
        statement.Bind(1, NormalizedKey(key));
        while (statement.Next() == SqliteStatement::Step::Row) names.push_back(statement.Text(0));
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

bool Registry::IsReadable() const {
    switch (impl_->OpenForRead()) {
        case Impl::Opened::Missing: return true;
        case Impl::Opened::Failed: return false;
        case Impl::Opened::Yes: break;
    }
    return impl_->db.Prepare("SELECT count(*) FROM sqlite_master").Next() == SqliteStatement::Step::Row;
}

bool Registry::KeyExists(const std::string& key) const {
    const auto normalized = NormalizedKey(key);
    return normalized.empty() || impl_->KeyId(normalized).has_value();
}

bool Registry::ValueExists(const std::string& key, const std::string& name) const {
    return ValueType(key, name).has_value();
}

std::optional<RegistryValueType> Registry::ValueType(const std::string& key, const std::string& name) const {
    return impl_->ReadValue<RegistryValueType>(
        key, name, kAnyType, [](const SqliteStatement& row) -> std::optional<RegistryValueType> {
            switch (row.Integer(0)) {
                case kInteger: return RegistryValueType::Integer;
                case kString: return RegistryValueType::String;
                case kBinary: return RegistryValueType::Binary;
                default: return std::nullopt;
            }
        });
}

std::optional<std::int32_t> Registry::ReadInteger(const std::string& key, const std::string& name) const {
    return impl_->ReadValue<std::int32_t>(
        key, name, kInteger, [](const SqliteStatement& row) -> std::optional<std::int32_t> {
            const std::int64_t value = row.Integer(1);
            if (value < std::numeric_limits<std::int32_t>::min() || value > std::numeric_limits<std::int32_t>::max())
                return std::nullopt;
            return static_cast<std::int32_t>(value);
        });
}

std::optional<bool> Registry::ReadBool(const std::string& key, const std::string& name) const {
    const auto value = ReadInteger(key, name);
    if (!value) return std::nullopt;
    return *value != 0;
}

std::optional<std::string> Registry::ReadString(const std::string& key, const std::string& name) const {
    return impl_->ReadValue<std::string>(key, name, kString,
                                         [](const SqliteStatement& row) { return std::optional(row.Text(2)); });
}

std::optional<std::vector<std::uint8_t>> Registry::ReadBinary(const std::string& key, const std::string& name) const {
    return impl_->ReadValue<std::vector<std::uint8_t>>(
        key, name, kBinary, [](const SqliteStatement& row) { return std::optional(row.Blob(3)); });
}

bool Registry::CreateKey(const std::string& key) {
    return impl_->ReportWrite(
        [&] { return impl_->CreateKeyChain(key) ? Impl::Outcome::Done : Impl::Outcome::Failed; });
}

bool Registry::WriteInteger(const std::string& key, const std::string& name, std::int32_t value) {
    return impl_->WriteValue(key, name, kInteger, [value](SqliteStatement& s) { s.Bind(4, std::int64_t{value}); });
}

bool Registry::WriteBool(const std::string& key, const std::string& name, bool value) {
    return WriteInteger(key, name, value ? 1 : 0);
}

bool Registry::WriteString(const std::string& key, const std::string& name, const std::string& value) {
    return impl_->WriteValue(key, name, kString, [&value](SqliteStatement& s) { s.Bind(5, value); });
}

bool Registry::WriteBinary(const std::string& key, const std::string& name, const std::vector<std::uint8_t>& value) {
    return impl_->WriteValue(key, name, kBinary, [&value](SqliteStatement& s) { s.Bind(6, value); });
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
        impl_->groupKeyIds.clear();
        auto statement = impl_->db.Prepare(kDeleteTree);
        statement.Bind(1, normalized);
        if (!statement.Run()) return Impl::Outcome::Failed;
        return statement.Changes() > 0 ? Impl::Outcome::Done : Impl::Outcome::Nothing;
    });
}

std::vector<RegistryValue> Registry::ReadValues(const std::string& key) const {
    std::vector<RegistryValue> values;
    if (impl_->OpenForRead() != Impl::Opened::Yes) return values;
    auto statement = impl_->db.Prepare(kKeyValues);
    statement.Bind(1, NormalizedKey(key));
    while (statement.Next() == SqliteStatement::Step::Row) {
        RegistryValue value;
        value.name = statement.Text(0);
        switch (statement.Integer(1)) {
            case kInteger:
                value.type = RegistryValueType::Integer;
                value.integer = statement.Integer(2);
                break;
            case kString:
                value.type = RegistryValueType::String;
                value.text = statement.Text(3);
                break;
            case kBinary:
                value.type = RegistryValueType::Binary;
                value.binary = statement.Blob(4);
                break;
            default: continue;
        }
        values.push_back(std::move(value));
    }
    return values;
}

std::vector<std::string> Registry::SubKeyNames(const std::string& key) const {
    return impl_->Names(kSubKeyNames, key);
}

std::vector<std::string> Registry::ValueNames(const std::string& key) const { return impl_->Names(kValueNames, key); }

bool Registry::InTransaction() const { return impl_->groupDepth > 0; }

Registry::Transaction::Transaction(Registry& registry) : registry_(registry) {
    auto& impl = *registry_.impl_;
    outermost_ = impl.groupDepth++ == 0;
    if (outermost_)
        impl.groupFailed = !impl.OpenForWrite() || !impl.db.Execute("BEGIN IMMEDIATE");
    else if (!impl.groupFailed)
        impl.groupFailed = !impl.db.Execute("SAVEPOINT lmv_group");
}

Registry::Transaction::~Transaction() {
    if (done_) return;
    auto& impl = *registry_.impl_;
    --impl.groupDepth;
    // Keys the rolled-back writes made are gone again.
    impl.groupKeyIds.clear();
    if (outermost_) {
        impl.db.Execute("ROLLBACK");
        impl.groupFailed = false;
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
    impl.groupKeyIds.clear();
    return committed;
}

std::string ProductKey(const std::string& programName) { return "Software\\Corvane\\" + programName; }
std::string ScreenSaverKey(const std::string& programName) { return ProductKey(programName) + "ScreenSaver"; }

}  // namespace lmv
