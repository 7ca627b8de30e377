#include "viewer/texts/DialogControls.h"

#include <algorithm>

#include <QColorDialog>
#include <QGroupBox>
#include <QLabel>
#include <QRadioButton>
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

QColor ChooseColour(QWidget* parent, const QColor& current) {
    QColorDialog dialog(current, parent);
    if (const auto answer = AnswerModal({"colour", "", current.name().toStdString(), {}, &dialog}))
        return answer->result == QDialog::Accepted ? QColor(QString::fromStdString(answer->text)) : QColor();
    return dialog.exec() == QDialog::Accepted ? dialog.currentColor() : QColor();
}

QColor ColourFromStored(int stored) { return QColor(stored & 0xFF, (stored >> 8) & 0xFF, (stored >> 16) & 0xFF); }

int StoredFromColour(const QColor& colour) { return colour.red() | (colour.green() << 8) | (colour.blue() << 16); }

QGroupBox* MakeRadioGroup(QWidget* parent, const char* name, int items, QRect geometry) {
    auto* group = new QGroupBox(parent);
    group->setObjectName(QString::fromLatin1(name));
    group->setGeometry(geometry);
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
    if (index >= 0 && index < buttons.size()) buttons[index]->setChecked(true);
}

}  // namespace lmv
