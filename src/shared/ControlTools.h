// Finding a form's numbered controls (prefix + number, letter or name) in
// order, so that a dialog can treat a row of them as an array.
#pragma once

#include <vector>

#include <QString>
#include <QStringList>
#include <QWidget>

namespace lmv {

// For each suffix in turn, the child named prefix + suffix when it is a T
// (nothing in its slot otherwise); false when any was not found.
template <class T>
bool FindEnumComponents(const QWidget& form, const QString& prefix, const QStringList& suffixes,
                        std::vector<T*>& found) {
    found.clear();
    bool all = true;
    for (const QString& suffix : suffixes) {
        T* control = form.findChild<T*>(prefix + suffix);
        all = all && control;
        found.push_back(control);
    }
    return all;
}

// The suffixes of an integer range, low to high, as decimal text.
QStringList NumberSuffixes(int low, int high);
// The suffixes of a character range, low to high.
QStringList LetterSuffixes(QChar low, QChar high);

}  // namespace lmv
