// Stacks the labels of a help document from top to bottom: each visible
// element gets the width of its indentation level and stands its gap below
// the element before it; bullets and pictures follow their paragraphs, and
// elements whose condition fails are hidden and take no space.
#pragma once

#include <QHash>
#include <QWidget>
#include <functional>

#include "shared/help/HelpDocument.h"

namespace lmv {

struct THelpLevel {
    int left = 10;
    int rightMargin = 10;  // the label ends this far before the panel's right edge
    int fixedWidth = 0;    // marks: a width of their own
    int bulletLeft = 0;
    int bulletSize = 0;
    int bulletDy = 0;
};
using THelpLevels = QHash<char, THelpLevel>;

// The widgets made for a document, by element name.
struct THelpWidgets {
    QHash<QString, QWidget*> elements;
    QHash<QString, QWidget*> bullets;      // by paragraph name
    QHash<QString, QWidget*> attachments;  // by paragraph name
};

using THelpCondition = std::function<bool(const QString& condition)>;

// Lays out the elements of one panel; returns the bottom of its last visible element.
int StackHelpPanel(const THelpStructure& structure, int panel, const THelpWidgets& widgets, const THelpLevels& levels,
                   int panelWidth, const THelpCondition& condition);

int Bottom(const QWidget* widget);

// A height in the debug reports of the layouts: thousands separated, " !"
// from the old toolkit's limit of 32768 on.
QString HelpDebugNumber(int value);

}  // namespace lmv
