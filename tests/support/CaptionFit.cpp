/*
 * Measures whether one-line captions fit their widgets and whether sibling widgets stay inside
 * their parent and apart. CutCaptions walks the descendants of a window, skips what one line of
 * text cannot judge, and compares NeededWidth with the room of the contents rectangle.
 * MisplacedControls works on geometry alone, for direct children. Both return their findings as
 * text, which Joined turns into one message, so an empty result means nothing was found.
 */
#include "CaptionFit.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QStyle>

namespace lmv::test {
namespace {

// Drops the mnemonic marks that take no room on screen. A "&" goes unless another follows it, so
// "Save && E&xit" becomes "Save & Exit": the doubled mark leaves the one that is drawn.
QString Plain(QString text) {
    text.remove(QRegularExpression(QStringLiteral("&(?!&)")));
    return text;
}

}  // namespace

int NeededWidth(const QWidget* control, const QString& text) {
    const int advance = control->fontMetrics().horizontalAdvance(Plain(text));
    const QStyle* style = control->style();
    if (qobject_cast<const QCheckBox*>(control))
        return style->pixelMetric(QStyle::PM_IndicatorWidth, nullptr, control) +
               style->pixelMetric(QStyle::PM_CheckBoxLabelSpacing, nullptr, control) + advance;
    if (qobject_cast<const QRadioButton*>(control))
        return style->pixelMetric(QStyle::PM_ExclusiveIndicatorWidth, nullptr, control) +
               style->pixelMetric(QStyle::PM_RadioButtonLabelSpacing, nullptr, control) + advance;
    if (qobject_cast<const QPushButton*>(control)) return advance + 4;  // inside the button's frame
    return advance;
}

std::vector<std::string> CutCaptions(const QWidget* top) {
    std::vector<std::string> cut;
    int measured = 0;
    const auto check = [&](const QWidget* control, const QString& text) {
        // Returns before the count, so empty and hidden captions do not make a window look
        // measured. Visibility is asked relative to top, which lets a window that was never shown
        // be checked.
        if (text.isEmpty() || !control->isVisibleTo(top)) return;
        ++measured;
        // A framed label has its frame less for the text.
        const int room = control->contentsRect().width();
        const int needed = NeededWidth(control, text);
        if (needed > room)
            cut.push_back(control->objectName().toStdString() + " \"" + text.toStdString() + "\": needs " +
                          std::to_string(needed) + ", has " + std::to_string(room));
    };
    for (const QAbstractButton* button : top->findChildren<QAbstractButton*>()) {
        if (button->icon().isNull()) check(button, button->text());
    }
    for (const QLabel* label : top->findChildren<QLabel*>()) {
        // A wrapped or multi-line text is wider as a single line than it is drawn, so measuring it
        // would report false cuts.
        if (!label->wordWrap() && !label->text().contains('\n')) check(label, label->text());
    }
    // A window whose captions all went unmeasured says so rather than passing.
    if (measured == 0) cut.push_back(top->objectName().toStdString() + ": no caption measured");
    return cut;
}

std::vector<std::string> MisplacedControls(const QWidget* container,
                                           const std::vector<std::pair<std::string, std::string>>& allowed) {
    std::vector<std::string> faults;
    std::vector<const QWidget*> shown;
    for (const QWidget* child : container->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        if (child->isVisibleTo(container)) shown.push_back(child);
    const auto name = [](const QWidget* w) { return w->objectName().toStdString(); };
    const auto isAllowed = [&](const std::string& a, const std::string& b) {
        for (const auto& [first, second] : allowed)
            if ((first == a && second == b) || (first == b && second == a)) return true;
        return false;
    };
    for (std::size_t i = 0; i < shown.size(); ++i) {
        // The geometry of a direct child is in the container's own coordinates, as is rect(), so
        // the two compare without mapping. Deeper descendants would need it.
        if (!container->rect().contains(shown[i]->geometry())) faults.push_back(name(shown[i]) + ": outside");
        // Starting at i + 1 names a pair once and never sets a widget against itself. Neighbours
        // may touch: one spanning x 0 to 99 does not intersect one that starts at 100.
        for (std::size_t j = i + 1; j < shown.size(); ++j)
            if (shown[i]->geometry().intersects(shown[j]->geometry()) && !isAllowed(name(shown[i]), name(shown[j])))
                faults.push_back(name(shown[i]) + " covers " + name(shown[j]));
    }
    return faults;
}

std::string Joined(const std::vector<std::string>& lines) {
    std::string all;
    for (const std::string& line : lines) all += line + "\n";
    return all;
}

}  // namespace lmv::test
