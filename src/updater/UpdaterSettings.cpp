/*
 * Reads and writes the updater's settings through tables that tie a value's name to a record
 * field, its stored type and whether it may be written. ReadUpdaterSettings picks the tables by
 * mode and fills working copies, which reach the caller only when the store is still readable at
 * the end. The writers fill a fresh record and store only the named entries of the own table.
 */
#include "updater/UpdaterSettings.h"

#include <vector>

#include "platform/Registry.h"
#include "shared/RegistryFields.h"

namespace lmv {
namespace {

constexpr TWriteMode kWritten = TWriteMode::Full;
constexpr TWriteMode kReadOnly = TWriteMode::Never;

using O = TUpdaterOwnSettings;
using V = TUpdaterViewerValues;
using C = WebConnection;

// Built on the first call and shared afterwards; the other tables work the same way.
const std::vector<TFieldDef<O>>& OwnTable() {
    static const std::vector<TFieldDef<O>> table = {
        Field<&O::LastImageFolder>("LastImageFolder", TStoredAs::String, kWritten),
        Field<&O::XPosition>("XPosition", TStoredAs::Integer, kWritten),
        Field<&O::YPosition>("YPosition", TStoredAs::Integer, kWritten),
        Field<&O::DataFromWeb>("DataFromWeb", TStoredAs::Boolean, kWritten),
    };
    return table;
}

// Read in every mode.
const std::vector<TFieldDef<V>>& ViewerModeTable() {
    static const std::vector<TFieldDef<V>> table = {
        Field<&V::Debug>("Debug", TStoredAs::Integer, kReadOnly),
    };
    return table;
}

const std::vector<TFieldDef<C>>& InternetModeTable() {
    static const std::vector<TFieldDef<C>> table = {
        Field<&C::InternetConnection>("InternetConnection", TStoredAs::Integer, kReadOnly, OneOf(0, 2)),
    };
    return table;
}

// Read for a request while the internet mode is full.
const std::vector<TFieldDef<C>>& RequestTable() {
    static const std::vector<TFieldDef<C>> table = {
        Field<&C::UseProxy>("UseProxy", TStoredAs::Boolean, kReadOnly),
        Field<&C::ProxyPort>("ProxyPort", TStoredAs::Integer, kReadOnly, OneOf(0, 65535)),
        Field<&C::ProxyServer>("ProxyServer", TStoredAs::String, kReadOnly),
        Field<&C::ProxyUsername>("ProxyUsername", TStoredAs::String, kReadOnly),
        Field<&C::ProxyPassword>("ProxyPassword", TStoredAs::Protected, kReadOnly),
        Field<&C::ProxyAuthenticate>("ProxyAuthenticate", TStoredAs::String, kReadOnly),
        Field<&C::UserCode>("UserCode", TStoredAs::String, kReadOnly),
    };
    return table;
}

// name must equal a table entry exactly, letter case included: without a match nothing is written,
// and that alone does not make the result false.
template <class Record>
bool WriteOne(Registry& registry, const Record& record, const std::vector<TFieldDef<Record>>& table,
              const char* name) {
    RegistryFields fields(registry, kUpdaterKey);
    for (const auto& field : table)
        if (std::string_view(field.name) == name) fields.Write(field, record);
    return !fields.Failed();
}

}  // namespace

bool ReadUpdaterSettings(Registry& registry, TUpdaterRead mode, TUpdaterOwnSettings& own,
                         TUpdaterViewerValues& viewer) {
    if (!registry.IsReadable()) return false;
    // Starts from the caller's values, so a window position put in beforehand survives when the
    // key has none. viewerRead starts from defaults instead, so proxy values of an earlier request
    // do not linger.
    TUpdaterOwnSettings ownRead = own;
    TUpdaterViewerValues viewerRead;
    if (mode == TUpdaterRead::Start) RegistryFields(registry, kUpdaterKey).ReadAll(OwnTable(), ownRead);
    RegistryFields viewerFields(registry, kUpdaterViewerKey, RegistryFields::TAccess::ReadOnly);
    viewerFields.ReadAll(ViewerModeTable(), viewerRead);
    viewerFields.ReadAll(InternetModeTable(), viewerRead.connection);
    // Needs the internet mode read just above. With any mode but 1, the proxy values and the user
    // code stay at their defaults.
    if (mode == TUpdaterRead::Request && viewerRead.connection.InternetConnection == 1)
        viewerFields.ReadAll(RequestTable(), viewerRead.connection);
    // A store that went bad while it was read gave defaults, not values.
    if (!registry.IsReadable()) return false;
    // Both results are handed over only after the second check, so a failed read changes neither
    // of them.
    own = std::move(ownRead);
    viewer = std::move(viewerRead);
    return true;
}

bool WriteLastImageFolder(Registry& registry, const std::string& folder) {
    // The other fields hold defaults here, but they never reach the store because WriteOne writes
    // the named entry alone.
    TUpdaterOwnSettings own;
    own.LastImageFolder = folder;
    return WriteOne(registry, own, OwnTable(), "LastImageFolder");
}

bool WriteDataFromWeb(Registry& registry, bool dataFromWeb) {
    TUpdaterOwnSettings own;
    own.DataFromWeb = dataFromWeb;
    return WriteOne(registry, own, OwnTable(), "DataFromWeb");
}

bool WriteWindowPosition(Registry& registry, std::int32_t x, std::int32_t y) {
    TUpdaterOwnSettings own;
    own.XPosition = x;
    own.YPosition = y;
    // Groups the two coordinates, so that x and y are committed together.
    Registry::Transaction transaction(registry);
    const bool written = WriteOne(registry, own, OwnTable(), "XPosition") &&
                         WriteOne(registry, own, OwnTable(), "YPosition");
    // Commit stands left of && so that it is called even when a write failed; the result is true
    // only if both writes and the commit succeeded.
    return transaction.Commit() && written;
}

}  // namespace lmv
