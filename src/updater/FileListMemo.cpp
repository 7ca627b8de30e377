/*
 * Draws a list of text lines itself, each in a row of fixed height, so a row's place follows from
 * its index alone. Adding a line marks one row for repaint, and painting visits the rows the
 * exposed area touches. The widget keeps its size as the list grows: its owner must resize it to
 * fit.
 */
#include "updater/FileListMemo.h"

#include <algorithm>

#include <QPaintEvent>
#include <QPainter>

namespace lmv {
namespace {

constexpr int kMargin = 4;

}  // namespace

TFileListMemo::TFileListMemo(QWidget* parent) : QWidget(parent) {
    setAutoFillBackground(true);
    setBackgroundRole(QPalette::Base);
    setFocusPolicy(Qt::NoFocus);
}

void TFileListMemo::SetLines(const QStringList& lines) {
    lines_ = lines;
    update();
}

void TFileListMemo::AddLine(const QString& line) {
    lines_.append(line);
    // With three lines held before, the new row starts at 4 + 3 * 17 = 55.
    update(0, kMargin + int(lines_.size() - 1) * kLinePitch, width(), kLinePitch);
}

void TFileListMemo::Clear() { SetLines({}); }

void TFileListMemo::SetCentred(bool centred) {
    centred_ = centred;
    update();
}

void TFileListMemo::paintEvent(QPaintEvent* event) {
    QPainter painter(this);
    painter.setPen(palette().color(QPalette::Text));
    const QRect exposed = event->rect();
    // An exposed top of 174 gives (174 - 4) / 17 = 10, so ten rows are skipped.
    const int first = std::max(0, (exposed.top() - kMargin) / kLinePitch);
    const int last = std::min(int(lines_.size()) - 1, (exposed.bottom() - kMargin) / kLinePitch);
    const int flags = (centred_ ? Qt::AlignHCenter : Qt::AlignLeft) | Qt::AlignVCenter | Qt::TextSingleLine;
    for (int i = first; i <= last; ++i)
        painter.drawText(QRect(kMargin, kMargin + i * kLinePitch, width() - 2 * kMargin, kLinePitch), flags,
                         lines_[i]);
}

}  // namespace lmv
