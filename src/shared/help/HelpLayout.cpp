/*
 * Computes the position of the widgets on a help panel in one pass over the structure.
 * StackHelpPanel places each visible element relative to the one before it, then has
 * PlaceAttachments set its bullet and picture from the finished geometry. Captions, fonts and
 * picture sizes must be final before the call, because heights are measured from them. The
 * returned bottom edge tells the caller how tall the stacked content is.
 */
#include "shared/help/HelpLayout.h"

#include <QLabel>

#include "shared/VexoUtils.h"

namespace lmv {

// Null counts as 0, so the first visible element stands its gap below the panel's top.
int Bottom(const QWidget* widget) { return widget ? widget->y() + widget->height() : 0; }

QString HelpDebugNumber(int value) {
    return QString::fromStdString(FormatThousands(value)) + (value >= 32768 ? QStringLiteral(" !") : QString());
}

namespace {

int LabelHeight(QWidget* widget, int width) {
    auto* label = qobject_cast<QLabel*>(widget);
    // The height of a wrapping label depends on its width, so the width must be decided first;
    // other widgets use their size hint.
    if (label && label->wordWrap()) return label->heightForWidth(width);
    return widget->sizeHint().height();
}

void PlaceAttachments(const THelpElement& element, const THelpWidgets& widgets, const THelpLevels& levels,
                      QWidget* paragraph, bool visible) {
    if (QWidget* bullet = widgets.bullets.value(element.name)) {
        bullet->setVisible(visible);
        const THelpLevel level = levels.value(element.level);
        const int dy = element.bulletDy >= 0 ? element.bulletDy : level.bulletDy;
        bullet->setGeometry(level.bulletLeft, paragraph->y() + dy, level.bulletSize, level.bulletSize);
    }
    if (QWidget* picture = widgets.attachments.value(element.name)) {
        picture->setVisible(visible);
        const THelpAttachment& at = element.attachment;
        // A paragraph at 100 with height 41 and a picture 20 high give 100 + (41 - 20 + 1) / 2 =
        // 111; adding 1 rounds an odd rest up.
        const int top = at.centred ? paragraph->y() + (paragraph->height() - picture->height() + 1) / 2
                                   : paragraph->y() + at.dy;
        picture->move(at.left, top);
    }
}

}  // namespace

int StackHelpPanel(const THelpStructure& structure, int panel, const THelpWidgets& widgets, const THelpLevels& levels,
                   int panelWidth, const THelpCondition& condition) {
    QWidget* previous = nullptr;
    THelpStyle previousStyle = THelpStyle::Paragraph;
    for (const THelpElement& element : structure.elements) {
        if (element.panel != panel) continue;
        QWidget* widget = widgets.elements.value(element.name);
        if (!widget) continue;
        const bool visible = element.condition.isEmpty() || condition(element.condition);
        widget->setVisible(visible);
        if (!visible) {
            PlaceAttachments(element, widgets, levels, widget, false);
            // Skipping here leaves previous untouched, so a hidden element takes neither height
            // nor gap.
            continue;
        }
        // A question stands closer to a heading than to the answer before it.
        const int gap = element.style == THelpStyle::Mark && previousStyle == THelpStyle::Heading ? 8 : element.gap;
        const int top = element.sameTop ? (previous ? previous->y() : 0) : Bottom(previous) + gap;
        if (element.style == THelpStyle::Picture) {
            widget->move((panelWidth - widget->width() + 1) / 2, top);
        } else {
            const THelpLevel level = levels.value(element.level);
            // A panel 780 wide with both margins at 10 leaves 760 for the label; a fixed width
            // ignores the panel.
            const int width = level.fixedWidth > 0 ? level.fixedWidth : panelWidth - level.left - level.rightMargin;
            widget->setGeometry(level.left, top, width, LabelHeight(widget, width));
        }
        // Must follow the geometry above, since bullet and picture are placed from the paragraph's
        // y and height.
        PlaceAttachments(element, widgets, levels, widget, true);
        previous = widget;
        previousStyle = element.style;
    }
    return Bottom(previous);
}

}  // namespace lmv
