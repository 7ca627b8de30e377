// The main window's tool bar: a row of flat buttons with hints.
#pragma once

#include <QHash>
#include <QWidget>

class QToolButton;

namespace lmv {

class TToolBarPanel : public QWidget {
    Q_OBJECT
public:
    explicit TToolBarPanel(QWidget* parent);

    QToolButton* Button(const QString& name) const;
    static constexpr int kHeight = 28;

private:
    void AddButton(const char* name, const QString& hint, const QIcon& icon, bool checkable = false);
    void AddSeparator(const char* name);

    QHash<QString, QToolButton*> buttons_;
};

}  // namespace lmv
