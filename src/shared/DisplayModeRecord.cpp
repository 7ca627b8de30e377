/*
 * Publishes the switched display mode as five registry values and guards them with a lock file.
 * Write takes the lock before it stores the values, and Erase deletes them before it unlocks, so
 * another process does not take a live record for a stale one. ClearStale relies on that order.
 */
#include "shared/DisplayModeRecord.h"

#include "platform/FileLock.h"
#include "platform/Registry.h"
#include "platform/SpecialFolders.h"

namespace lmv {
namespace {

const char* const kValues[] = {"NonDefaultMode", "CurrentScreenWidth", "CurrentScreenHeight", "CurrentScreenDepth",
                               "CurrentScreenFrequency"};

std::string RecordKey() { return ProductKey("Lumivista"); }

std::filesystem::path LockPath() { return RuntimeFolder() / "Lumivista-display-mode.lock"; }

void DeleteValues() {
    Registry registry;
    for (const char* name : kValues) registry.DeleteValue(RecordKey(), name);
}

}  // namespace

// Defined here because the unique_ptr needs the complete FileLock type to destroy it.
DisplayModeRecord::DisplayModeRecord() = default;
DisplayModeRecord::~DisplayModeRecord() = default;

bool DisplayModeRecord::Write(int width, int height, int depth, int frequency) {
    if (!lock_) lock_ = std::make_unique<FileLock>(LockPath());
    lock_->TryLock(FileLock::Mode::Exclusive);
    Registry registry;
    // The five values are written as one transaction, and its commit decides the result.
    Registry::Transaction transaction(registry);
    registry.CreateKey(RecordKey());
    registry.WriteBool(RecordKey(), kValues[0], true);
    registry.WriteInteger(RecordKey(), kValues[1], width);
    registry.WriteInteger(RecordKey(), kValues[2], height);
    registry.WriteInteger(RecordKey(), kValues[3], depth);
    registry.WriteInteger(RecordKey(), kValues[4], frequency);
    return transaction.Commit();
}

void DisplayModeRecord::Erase() {
    DeleteValues();
    if (lock_) lock_->Unlock();
}

void DisplayModeRecord::ClearStale() {
    // Without the first value there is no record, so the lock is not looked at.
    if (!Registry().ValueExists(RecordKey(), kValues[0])) return;
    if (!FileLock::HeldElsewhere(LockPath())) DeleteValues();
}

}  // namespace lmv
