// The configuration panel's display-mode row: the sizes the screen offers,
// one for the current picture or, with "Global", one for all pictures.
#pragma once

class QCheckBox;
class QComboBox;
class QFrame;

namespace lmv {

class TSaverServices;

class TDisplayModeChoice {
public:
    // Builds the row on the panel.
    explicit TDisplayModeChoice(TSaverServices& services);
    TDisplayModeChoice(const TDisplayModeChoice&) = delete;
    TDisplayModeChoice& operator=(const TDisplayModeChoice&) = delete;

    // "Default", then the sizes of the display-mode table.
    void FillItems();
    void SelectDisplayModeItem(int height);
    // "Global" is forced on while the automatic change needs one mode for all.
    void ShowDisplayModeChoice(bool globalForced);
    void cbxGraphicModeChange();
    void chbGlobalDisplayModeClick();

    QFrame* pnlDisplayMode = nullptr;
    QComboBox* cbxGraphicMode = nullptr;
    QCheckBox* chbGlobalDisplayMode = nullptr;

private:
    TSaverServices& services_;
};

}  // namespace lmv
