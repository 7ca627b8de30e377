// A captioned group of exclusive radio buttons with an item index, as the
// configuration windows use them: setting the index from code runs no
// handler, a click by the user does.
#pragma once

#include <functional>

#include <QGroupBox>
#include <QStringList>

class QButtonGroup;
class QRadioButton;

namespace lmv {

class TRadioGroup : public QGroupBox {
    Q_OBJECT
public:
    // The buttons stand side by side (horizontal) or one below the other.
    TRadioGroup(QWidget* parent, const char* objectName, int count, bool horizontal);

    int ItemIndex() const;
    void SetItemIndex(int index);
    void SetItems(const QStringList& captions);
    QRadioButton* Button(int index) const;

    std::function<void()> OnClick;

private:
    QButtonGroup* group_;
};

}  // namespace lmv
