// The texts of a run over its black window: the wait message and the
// no-picture text.
#pragma once

class QLabel;
class QWidget;

namespace lmv {

// A white text in the run's large face, centred, hidden until shown.
QLabel* MakeRunLabel(QWidget& parent, const char* name);

}  // namespace lmv
