/*
 * Creates the window's input lock and destroys it here, where its type is complete; the header
 * only declares that type.
 */
#include "viewer/engine/PicturePreparation.h"

#include "platform/WindowInputLock.h"

namespace lmv {

TPicturePreparation::TPicturePreparation(QWidget& window, int maxBufferLength)
    : MaxBufferLength_{0, maxBufferLength, maxBufferLength},
      InputLock_(std::make_unique<WindowInputLock>(window)) {}

TPicturePreparation::~TPicturePreparation() = default;

void TPicturePreparation::LockInput(bool locked) { InputLock_->SetLocked(locked); }

}  // namespace lmv
