// A spin box that takes a typed number beyond its range and clamps it, as
// the configuration's value boxes do: typing 75 in a box of 0..60 gives 60.
#pragma once

#include <QSpinBox>

namespace lmv {

class TSpinEdit : public QSpinBox {
    Q_OBJECT
public:
    using QSpinBox::QSpinBox;

protected:
    QValidator::State validate(QString& input, int& position) const override;
    int valueFromText(const QString& text) const override;
};

}  // namespace lmv
