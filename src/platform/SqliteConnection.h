// A thin owner of one SQLite connection and its prepared statements, used by
// the settings store. No call throws: failures come back as false or nothing.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace lmv {

class SqliteStatement;

class SqliteConnection {
public:
    // Unchanging: read-only, and the file is taken to change under nobody, so
    // that no side file is needed (a file system mounted read-only has none).
    enum class Mode { ReadOnly, ReadWrite, ReadWriteCreate, Unchanging };

    SqliteConnection() = default;
    ~SqliteConnection();
    SqliteConnection(const SqliteConnection&) = delete;
    SqliteConnection& operator=(const SqliteConnection&) = delete;

    bool Open(const std::string& path, Mode mode, int busyTimeoutMs);
    void Close();
    bool IsOpen() const { return db_ != nullptr; }
    bool IsReadOnly() const { return readOnly_; }

    // Runs statements without results (pragmas, schema, transaction control).
    bool Execute(const char* sql);
    // Runs sql as Execute does, and again every few milliseconds for up to
    // timeoutMs while another connection holds a lock that it needs: where
    // waiting could deadlock (switching the journal mode of a store that
    // another process is creating), SQLite answers "busy" at once instead of
    // waiting for the lock itself.
    bool ExecuteWaitingForLocks(const char* sql, int timeoutMs);
    // A cached statement for sql (which must outlive the connection, as a
    // literal does), reset and unbound; an empty statement when it fails to prepare.
    SqliteStatement Prepare(const char* sql);

private:
    sqlite3* db_ = nullptr;
    bool readOnly_ = false;
    std::map<const char*, sqlite3_stmt*> statements_;
};

// One use of a prepared statement; resets it when done.
class SqliteStatement {
public:
    explicit SqliteStatement(sqlite3_stmt* statement) : statement_(statement) {}
    ~SqliteStatement();
    SqliteStatement(SqliteStatement&& other) noexcept : statement_(other.statement_) { other.statement_ = nullptr; }
    SqliteStatement(const SqliteStatement&) = delete;
    SqliteStatement& operator=(const SqliteStatement&) = delete;
    SqliteStatement& operator=(SqliteStatement&&) = delete;

    bool IsValid() const { return statement_ != nullptr; }
    // Parameters are numbered from 1.
    SqliteStatement& Bind(int index, std::int64_t value);
    SqliteStatement& Bind(int index, const std::string& text);
    SqliteStatement& Bind(int index, const std::vector<std::uint8_t>& blob);

    enum class Step { Row, Done, Error };
    Step Next();
    // Runs a statement without result rows; false on an error.
    bool Run();
    // Rows changed by the last Run().
    int Changes() const;

    // Columns of the current row, numbered from 0.
    bool IsNull(int column) const;
    std::int64_t Integer(int column) const;
    std::string Text(int column) const;
    std::vector<std::uint8_t> Blob(int column) const;

private:
    sqlite3_stmt* statement_;
    bool bound_ = true;
};

}  // namespace lmv
