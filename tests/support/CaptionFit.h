// Whether the captions of a window fit their controls (the width each
// caption needs beside its indicator, or in a plain label, against the width
// its control has), and whether its controls stand whole and apart.
#pragma once

#include <string>
#include <utility>
#include <vector>

class QString;
class QWidget;

namespace lmv::test {

// The pixels a caption needs beside its indicator, or in a plain label.
int NeededWidth(const QWidget* control, const QString& text);

// "name "caption": needs N, has W" for each caption cut in the window, its
// hidden controls left out; "name: no caption measured" when it shows none.
std::vector<std::string> CutCaptions(const QWidget* top);

// "name: outside" for each shown child of the container that sticks out of
// it, and "a covers b" for each two shown children that overlap, leaving
// out the pairs named (either way round) in `allowed`.
std::vector<std::string> MisplacedControls(const QWidget* container,
                                           const std::vector<std::pair<std::string, std::string>>& allowed = {});

// The lines one under the other, for a readable failure.
std::string Joined(const std::vector<std::string>& lines);

}  // namespace lmv::test
