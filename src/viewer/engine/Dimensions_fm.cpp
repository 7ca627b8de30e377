/*
 * Keeps the six dimension values in public fields and moves them to and from the registry key
 * chosen at construction. Loading sets defaults first and then overlays what is stored, while a
 * snapshot of the last loaded or saved values lets saving skip needless writes.
 */
#include "viewer/engine/Dimensions_fm.h"

#include "platform/Registry.h"

namespace lmv {

TfrmDimensions::TfrmDimensions(QWidget* owner, const std::string& programName)
    : QDialog(owner), key_(ProductKey(programName)) {
    setObjectName("frmDimensions");
    LoadDimensions();
}

TfrmDimensions::Values TfrmDimensions::Current() const {
    return {ImageWidth, ImageHeight, AutoWidth, AutoHeight, OriginalWidth, OriginalHeight};
}

void TfrmDimensions::LoadDimensions() {
    ImageWidth = 600;
    ImageHeight = 300;
    AutoWidth = AutoHeight = OriginalWidth = OriginalHeight = false;
    const Registry registry;
    // A stored width of 10 becomes 25. The snapshot below takes the limited value, so the registry
    // keeps 10 until a later change is saved.
    if (auto v = registry.ReadInteger(key_, "ImageWidth")) ImageWidth = std::clamp(*v, 25, 100000);
    if (auto v = registry.ReadInteger(key_, "ImageHeight")) ImageHeight = std::clamp(*v, 25, 100000);
    if (auto v = registry.ReadBool(key_, "AutoWidth")) AutoWidth = *v;
    if (auto v = registry.ReadBool(key_, "AutoHeight")) AutoHeight = *v;
    if (auto v = registry.ReadBool(key_, "OriginalWidth")) OriginalWidth = *v;
    if (auto v = registry.ReadBool(key_, "OriginalHeight")) OriginalHeight = *v;
    saved_ = Current();
}

void TfrmDimensions::SaveDimensions() {
    const Values now = Current();
    if (now == saved_) return;
    Registry registry;
    Registry::Transaction transaction(registry);
    registry.WriteInteger(key_, "ImageWidth", ImageWidth);
    registry.WriteInteger(key_, "ImageHeight", ImageHeight);
    registry.WriteBool(key_, "AutoWidth", AutoWidth);
    registry.WriteBool(key_, "AutoHeight", AutoHeight);
    registry.WriteBool(key_, "OriginalWidth", OriginalWidth);
    registry.WriteBool(key_, "OriginalHeight", OriginalHeight);
    // The snapshot moves on only after a successful commit, so a failed save is tried again at the
    // next call.
    if (transaction.Commit()) saved_ = now;
}

}  // namespace lmv
