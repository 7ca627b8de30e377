/*
 * Builds named child controls at fixed places and lets a radio group be read and set by index.
 * Each control is created with its parent, which then owns and deletes it. MakeRadioGroup creates
 * the buttons in index order as direct children of the box, and RadioIndex and SetRadioIndex rely
 * on that order.
 */
#include "viewer/texts/DialogControls.h"

#include <algorithm>

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QRadioButton>
#include <QSpinBox>
#include <QToolButton>

#include "platform/ModalResponder.h"

namespace lmv {

QToolButton* MakeSpeedButton(QWidget* parent, const char* name, const QString& text, QRect geometry) {
    auto* button = new QToolButton(parent);
    button->setObjectName(QString::fromLatin1(name));
    button->setText(text);
    button->setGeometry(geometry);
    button->setFocusPolicy(Qt::NoFocus);
    return button;
}

QLabel* MakeLabel(QWidget* parent, const char* name, const QString& text, QRect geometry, Qt::Alignment alignment) {
    auto* label = new QLabel(text, parent);
    label->setObjectName(QString::fromLatin1(name));
    label->setGeometry(geometry);
    label->setAlignment(alignment);
    label->setTextFormat(Qt::PlainText);
    return label;
}

QCheckBox* MakeCheckBox(QWidget* parent, const char* name, QRect geometry) {
    auto* box = new QCheckBox(parent);
    box->setObjectName(QString::fromLatin1(name));
    box->setGeometry(geometry);
    return box;
}

QSpinBox* MakeZoomEdit(QWidget* parent, QRect geometry) {
    auto* edit = new QSpinBox(parent);
    edit->setObjectName("seZoomLevel");
    edit->setGeometry(geometry);
    // The spin box pulls values set later into this range, so 25 becomes 18.
    edit->setRange(1, 18);
    return edit;
}

QGroupBox* MakeRadioGroup(QWidget* parent, const char* name, int items, QRect geometry) {
    auto* group = new QGroupBox(parent);
    group->setObjectName(QString::fromLatin1(name));
    group->setGeometry(geometry);
    // The title and the lower edge take 24 pixels, and max keeps an empty group from dividing by
    // zero. A box 176 high with 4 items gives a step of 38, so the buttons stand at 20, 58, 96 and
    // 134, each 22 high.
    const int step = (geometry.height() - 24) / std::max(items, 1);
    for (int i = 0; i < items; ++i) {
        auto* button = new QRadioButton(group);
        button->setObjectName(QStringLiteral("%1_%2").arg(QString::fromLatin1(name)).arg(i));
        button->setGeometry(10, 20 + i * step, geometry.width() - 20, std::min(step, 22));
    }
    return group;
}

int RadioIndex(const QGroupBox& group) {
    const QList<QRadioButton*> buttons = group.findChildren<QRadioButton*>(Qt::FindDirectChildrenOnly);
    for (int i = 0; i < buttons.size(); ++i)
        if (buttons[i]->isChecked()) return i;
    return -1;
}

void SetRadioIndex(QGroupBox& group, int index) {
    const QList<QRadioButton*> buttons = group.findChildren<QRadioButton*>(Qt::FindDirectChildrenOnly);
    // An index outside the group is ignored and the present choice stays, so -1 does not clear it.
    if (index >= 0 && index < buttons.size()) buttons[index]->setChecked(true);
}

}  // namespace lmv
