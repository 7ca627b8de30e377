#include "platform/FontDatabaseReading.h"

#include <QFontDatabase>
#include <QStringList>

namespace lmv {

// The toolkit's font database is safe to use from any thread.
TFontDatabaseReading::TFontDatabaseReading() : thread_([] { QFontDatabase::families(); }) {}

TFontDatabaseReading::~TFontDatabaseReading() { thread_.join(); }

}  // namespace lmv
