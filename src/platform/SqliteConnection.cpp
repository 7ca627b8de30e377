/*
 * Opens one SQLite database, runs SQL on it and keeps each statement that Prepare compiles for
 * later use. A SqliteStatement borrows its sqlite3_stmt from the connection's map: Bind and Next
 * work on it, and its destructor readies it for the next borrower. Close finalizes what the map
 * holds, so a SqliteStatement must be gone before Close, Open or the connection's destructor runs.
 * A failed Prepare or Bind shows up at the latest in Next, which then answers Error.
 */
#include "platform/SqliteConnection.h"

#include <chrono>
#include <thread>

#include <sqlite3.h>

namespace lmv {
namespace {

// The file as a URI: characters that a URI would read as its own marks are
// escaped, and an absolute path gets an empty authority ("//" would start one).
std::string FileUri(const std::string& path) {
    static constexpr char kDigits[] = "0123456789ABCDEF";
    std::string uri = !path.empty() && path.front() == '/' ? "file://" : "file:";
    for (const char c : path) {
        if (c == '%' || c == '?' || c == '#') {
            uri += '%';
            uri += kDigits[static_cast<unsigned char>(c) >> 4];
            uri += kDigits[static_cast<unsigned char>(c) & 0x0F];
        } else {
            uri += c;
        }
    }
    return uri;
}

}  // namespace

SqliteConnection::~SqliteConnection() { Close(); }

bool SqliteConnection::Open(const std::string& path, Mode mode, int busyTimeoutMs) {
    // Drops the earlier database and its statements first, so a failed Open leaves the connection
    // closed.
    Close();
    int flags = SQLITE_OPEN_NOMUTEX;
    switch (mode) {
        case Mode::ReadOnly: flags |= SQLITE_OPEN_READONLY; break;
        case Mode::ReadWrite: flags |= SQLITE_OPEN_READWRITE; break;
        case Mode::ReadWriteCreate: flags |= SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE; break;
        case Mode::Unchanging: flags |= SQLITE_OPEN_READONLY | SQLITE_OPEN_URI; break;
    }
    const std::string name = mode == Mode::Unchanging ? FileUri(path) + "?immutable=1" : path;
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(name.c_str(), &db, flags, nullptr) != SQLITE_OK) {
        // SQLite can hand back a handle even when opening fails, and it has to be released.
        sqlite3_close_v2(db);
        return false;
    }
    sqlite3_busy_timeout(db, busyTimeoutMs);
    sqlite3_extended_result_codes(db, 1);
    db_ = db;
    // Asked of SQLite, not taken from mode: a write-protected file asked for with ReadWrite can
    // open read-only.
    readOnly_ = sqlite3_db_readonly(db, "main") == 1;
    return true;
}

void SqliteConnection::Close() {
    // Statements go before the database, since sqlite3_close_v2 keeps a connection alive while any
    // remain.
    for (auto& [sql, statement] : statements_) sqlite3_finalize(statement);
    statements_.clear();
    if (db_ != nullptr) sqlite3_close_v2(db_);
    db_ = nullptr;
    readOnly_ = false;
}

bool SqliteConnection::Execute(const char* sql) {
    return db_ != nullptr && sqlite3_exec(db_, sql, nullptr, nullptr, nullptr) == SQLITE_OK;
}

bool SqliteConnection::ExecuteWaitingForLocks(const char* sql, int timeoutMs) {
    if (db_ == nullptr) return false;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    for (;;) {
        const int result = sqlite3_exec(db_, sql, nullptr, nullptr, nullptr);
        if (result == SQLITE_OK) return true;
        // Extended codes keep the primary code in the low byte: 517 & 0xFF is 5, SQLITE_BUSY. The
        // deadline is checked after a try, so sql runs once even with a timeout of 0.
        if ((result & 0xFF) != SQLITE_BUSY || std::chrono::steady_clock::now() >= deadline) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
}

SqliteStatement SqliteConnection::Prepare(const char* sql) {
    if (db_ == nullptr) return SqliteStatement(nullptr);
    // Found by pointer, not by characters: equal text at another address is compiled again. Two
    // live uses of one sql share a statement, and the end of one resets the other.
    if (const auto found = statements_.find(sql); found != statements_.end()) return SqliteStatement(found->second);
    sqlite3_stmt* statement = nullptr;
    if (sqlite3_prepare_v3(db_, sql, -1, SQLITE_PREPARE_PERSISTENT, &statement, nullptr) != SQLITE_OK) {
        sqlite3_finalize(statement);
        return SqliteStatement(nullptr);
    }
    statements_.emplace(sql, statement);
    return SqliteStatement(statement);
}

SqliteStatement::~SqliteStatement() {
    if (statement_ == nullptr) return;
    sqlite3_reset(statement_);
    // A reset alone would leave the old values bound for the next use.
    sqlite3_clear_bindings(statement_);
}

SqliteStatement& SqliteStatement::Bind(int index, std::int64_t value) {
    // One failed bind sticks: later binds are skipped and Next refuses to step with a parameter
    // missing.
    if (statement_ != nullptr) bound_ = bound_ && sqlite3_bind_int64(statement_, index, value) == SQLITE_OK;
    return *this;
}

SqliteStatement& SqliteStatement::Bind(int index, const std::string& text) {
    if (statement_ != nullptr)
        bound_ = bound_ && sqlite3_bind_text64(statement_, index, text.data(), text.size(), SQLITE_TRANSIENT,
                                               SQLITE_UTF8) == SQLITE_OK;
    return *this;
}

SqliteStatement& SqliteStatement::Bind(int index, const std::vector<std::uint8_t>& blob) {
    // A zero-length blob stays a blob (never NULL), so an empty value keeps its type.
    if (statement_ != nullptr)
        bound_ = bound_ && (blob.empty() ? sqlite3_bind_zeroblob(statement_, index, 0)
                                         : sqlite3_bind_blob64(statement_, index, blob.data(), blob.size(),
                                                               SQLITE_TRANSIENT)) == SQLITE_OK;
    return *this;
}

SqliteStatement::Step SqliteStatement::Next() {
    if (statement_ == nullptr || !bound_) return Step::Error;
    switch (sqlite3_step(statement_)) {
        case SQLITE_ROW: return Step::Row;
        case SQLITE_DONE: return Step::Done;
        default: return Step::Error;
    }
}

bool SqliteStatement::Run() { return Next() == Step::Done; }

int SqliteStatement::Changes() const {
    // SQLite counts per connection, so read this before another statement changes rows.
    return statement_ == nullptr ? 0 : sqlite3_changes(sqlite3_db_handle(statement_));
}

bool SqliteStatement::IsNull(int column) const { return sqlite3_column_type(statement_, column) == SQLITE_NULL; }

std::int64_t SqliteStatement::Integer(int column) const { return sqlite3_column_int64(statement_, column); }

std::string SqliteStatement::Text(int column) const {
    // The text is fetched before its size, because the fetch may convert the value and change its
    // length. NULL reads as an empty string; IsNull tells them apart.
    const auto* text = sqlite3_column_text(statement_, column);
    const int size = sqlite3_column_bytes(statement_, column);
    return text == nullptr ? std::string() : std::string(reinterpret_cast<const char*>(text), size);
}

std::vector<std::uint8_t> SqliteStatement::Blob(int column) const {
    const auto* data = static_cast<const std::uint8_t*>(sqlite3_column_blob(statement_, column));
    const int size = sqlite3_column_bytes(statement_, column);
    return data == nullptr ? std::vector<std::uint8_t>() : std::vector<std::uint8_t>(data, data + size);
}

}  // namespace lmv
