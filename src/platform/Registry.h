// The settings store of the suite, in place of the Windows registry of the
// current user. Keys are paths such as "Software\Corvane\Lumivista" (a leading
// "\" is optional, names compare without regard to case); each key holds typed
// values. The store is one SQLite file shared by the three programs: the file
// named by LMV_REGISTRY, else $XDG_CONFIG_HOME/Corvane/registry.sqlite3.
//
// Reading never creates anything (neither the file nor a key). Every write
// call is one transaction unless a Transaction is open on the same Registry,
// which then groups the writes. The file is in WAL mode with a busy time-out,
// so several processes may read and write it at once, and synchronous=NORMAL:
// a committed write is in the WAL file before the call returns, so a killed
// process loses nothing; a power loss may undo the last commits but never
// leaves a damaged store (FULL would add an fsync to every write call). A file
// that is not a readable store is never overwritten: reads miss and writes fail.
// A store on a file system mounted read-only is read as it lies there.
// A Registry belongs to one thread and must not be used across fork().
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace lmv {

enum class RegistryValueType { Integer, String, Binary };

// One stored value: its name (in the case it was written with), its type and
// the member of that type. The readings give what Registry's reads give.
struct RegistryValue {
    std::string name;
    RegistryValueType type = RegistryValueType::Integer;
    std::int64_t integer = 0;
    std::string text;
    std::vector<std::uint8_t> binary;

    static RegistryValue Integer(std::string name, std::int32_t value);
    static RegistryValue Bool(std::string name, bool value);  // 0 or 1
    static RegistryValue String(std::string name, std::string value);
    static RegistryValue Binary(std::string name, std::vector<std::uint8_t> value);

    // Nothing for a value of another type (or, for an integer, outside 32 bits).
    std::optional<std::int32_t> AsInteger() const;
    std::optional<bool> AsBool() const;  // integer != 0
    std::optional<std::string> AsString() const;
    std::optional<std::vector<std::uint8_t>> AsBinary() const;
};

// A key's values, read together at one moment.
struct RegistryKeyValues {
    std::string name;  // the key's own name, in the case it was created with
    std::vector<RegistryValue> values;

    // The value of that name (without regard to case), or nullptr.
    const RegistryValue* Find(std::string_view valueName) const;
};

class Registry {
public:
    // Opens the store file when first needed; the first write creates it
    // (mode 0600, its missing folders 0700).
    explicit Registry(std::string storePath = DefaultStorePath());
    ~Registry();
    Registry(const Registry&) = delete;
    Registry& operator=(const Registry&) = delete;

    static std::string DefaultStorePath();
    const std::string& StorePath() const;
    // False when the store file exists but cannot be opened or read (then every
    // read misses), or once a read of this Registry has failed (a damaged part
    // of the store: what was read may lack values that are there); a missing
    // file is an empty, readable store.
    bool IsReadable() const;

    // For the rest of this process nothing is written to this store file: every
    // write fails and leaves it as it is. A program whose settings could not be
    // read holds defaults, which must not replace what the store holds should
    // it become readable again.
    void WithholdWrites();
    bool WritesWithheld() const;

    bool KeyExists(const std::string& key) const;
    bool ValueExists(const std::string& key, const std::string& name) const;
    std::optional<RegistryValueType> ValueType(const std::string& key, const std::string& name) const;

    // Each returns nothing when the value is missing or holds another type.
    std::optional<std::int32_t> ReadInteger(const std::string& key, const std::string& name) const;
    std::optional<bool> ReadBool(const std::string& key, const std::string& name) const;  // integer != 0
    std::optional<std::string> ReadString(const std::string& key, const std::string& name) const;
    std::optional<std::vector<std::uint8_t>> ReadBinary(const std::string& key, const std::string& name) const;
    // The value of any type; nothing when it is missing.
    std::optional<RegistryValue> ReadValue(const std::string& key, const std::string& name) const;
    // Every value of a key at once, in no particular order; nothing when the key is missing.
    std::vector<RegistryValue> ReadValues(const std::string& key) const;
    // Visits each direct sub-key of key with all its values, read in one go
    // (far faster than reading them value by value), sorted by name without
    // regard to case; a sub-key without values is visited too.
    void ForEachSubKey(const std::string& key, const std::function<void(const RegistryKeyValues&)>& visit) const;

    // Each creates the key (and its parents) when missing; false on failure.
    bool CreateKey(const std::string& key);
    bool WriteInteger(const std::string& key, const std::string& name, std::int32_t value);
    bool WriteBool(const std::string& key, const std::string& name, bool value);
    bool WriteString(const std::string& key, const std::string& name, const std::string& value);
    bool WriteBinary(const std::string& key, const std::string& name, const std::vector<std::uint8_t>& value);
    bool WriteValue(const std::string& key, const RegistryValue& value);
    // Several values of one key in one write, far faster than one call each;
    // of a name given twice the last value counts.
    bool WriteValues(const std::string& key, const std::vector<RegistryValue>& values);
    // Each of these sub-keys of key (made when missing) holds exactly its
    // values afterwards, and no sub-keys: what it held besides is deleted.
    // Far faster than deleting the sub-keys and writing them again, or than
    // one call for each; of a sub-key named twice the last counts. Fails,
    // writing nothing, when a name is empty or holds a backslash.
    bool ReplaceSubKeys(const std::string& key, const std::vector<RegistryKeyValues>& subKeys);

    // False when nothing was there to delete or the write failed.
    bool DeleteValue(const std::string& key, const std::string& name);
    // Deletes the key with all its sub-keys and values; the root cannot be deleted.
    bool DeleteKey(const std::string& key);
    // Deletes the direct sub-keys of key whose names `which` picks, each with
    // everything below it, in one write; false only when the write failed.
    bool DeleteSubKeys(const std::string& key, const std::function<bool(const std::string& name)>& which);

    // Names of the direct sub-keys and of the values of a key, in the case
    // they were created with, sorted without regard to case.
    std::vector<std::string> SubKeyNames(const std::string& key) const;
    std::vector<std::string> ValueNames(const std::string& key) const;

    // Copies the write-ahead log into the store file and empties it, so that
    // content replaced or deleted so far, which the store overwrites with
    // zeros, lies in neither file any more. Inside a Transaction it happens
    // when the outermost one commits. False when the log could not be folded
    // back whole (another connection was reading it): the next fold does it.
    bool FoldLogIntoStore();

    // Whether a Transaction is open on this Registry.
    bool InTransaction() const;

    // Groups writes into one transaction; rolled back unless Commit() is called.
    // A Transaction opened while another is open on the same Registry nests:
    // it commits into the outer one, or rolls back only its own writes. Once a
    // grouped write fails, the later ones fail too and the group rolls back.
    class Transaction {
    public:
        explicit Transaction(Registry& registry);
        ~Transaction();
        Transaction(const Transaction&) = delete;
        Transaction& operator=(const Transaction&) = delete;
        // False when one of the grouped writes or the commit failed.
        bool Commit();

    private:
        Registry& registry_;
        bool outermost_ = false;
        bool done_ = false;
    };

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

// Keeps a connection to the store open until the program ends. The store's
// last connection to close copies the write-ahead log back into the file and
// flushes both to the disk; held open, the program's many short-lived
// Registry objects close without that, and it is done once at the end. Does
// nothing while the store file is missing or unreadable.
void HoldStoreOpen(const std::string& storePath = Registry::DefaultStorePath());

// The key path of a program's settings: "Software\Corvane\" + name.
std::string ProductKey(const std::string& programName);
// Its screen saver's key: ProductKey(name) + "ScreenSaver".
std::string ScreenSaverKey(const std::string& programName);

}  // namespace lmv
