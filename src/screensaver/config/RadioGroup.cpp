/*
 * Builds the radio buttons with their position as the button group's id, so that index and id are
 * the same number in every method. Captions are blank until SetItems is called.
 */
#include "screensaver/config/RadioGroup.h"

#include <QBoxLayout>
#include <QButtonGroup>
#include <QRadioButton>

namespace lmv {

TRadioGroup::TRadioGroup(QWidget* parent, const char* objectName, int count, bool horizontal)
    : QGroupBox(parent), group_(new QButtonGroup(this)) {
    setObjectName(objectName);
    auto* layout = horizontal ? static_cast<QBoxLayout*>(new QHBoxLayout(this)) : new QVBoxLayout(this);
    layout->setContentsMargins(6, 2, 4, 2);
    layout->setSpacing(2);
    for (int i = 0; i < count; ++i) {
        auto* button = new QRadioButton(this);
        button->setObjectName(QStringLiteral("%1Item%2").arg(QLatin1String(objectName)).arg(i));
        // The explicit id lets checkedId() serve as the item index; it is -1 while nothing is
        // checked.
        group_->addButton(button, i);
        layout->addWidget(button);
    }
    // idClicked is not emitted by setChecked, so SetItemIndex leaves OnClick alone.
    connect(group_, &QButtonGroup::idClicked, this, [this] {
        if (OnClick) OnClick();
    });
}

int TRadioGroup::ItemIndex() const { return group_->checkedId(); }

void TRadioGroup::SetItemIndex(int index) {
    // An index without a button is ignored and the present choice stays.
    if (QAbstractButton* button = group_->button(index)) button->setChecked(true);
}

void TRadioGroup::SetItems(const QStringList& captions) {
    // Surplus captions are dropped; buttons without a caption keep their text.
    for (int i = 0; i < captions.size(); ++i)
        if (QAbstractButton* button = group_->button(i)) button->setText(captions[i]);
}

QRadioButton* TRadioGroup::Button(int index) const { return static_cast<QRadioButton*>(group_->button(index)); }

}  // namespace lmv
