// The ten-picture history and its menu: the picture left behind goes to the
// top with its whole display state, and reopening an entry restores that
// state. The history itself is kept in the settings.
#pragma once

#include <string>

namespace lmv {

class TPicturePreparation;
class TViewerMenus;
class TViewerServices;

struct TOldFileParameters;

class TPictureHistory {
public:
    TPictureHistory(TViewerServices& services, TViewerMenus& menus, TPicturePreparation& preparation);
    TPictureHistory(const TPictureHistory&) = delete;
    TPictureHistory& operator=(const TPictureHistory&) = delete;

    // The picture left, `previous`, with the display state it had.
    void AddToHistory(const std::string& previous);
    void OpenHistoryEntry(int n);
    void UpdateHistoryMenu();
    void mnuFileClick(int n);
    void MnuClearHistoryClick();

private:
    TOldFileParameters CurrentPictureState(const std::string& name) const;
    void RemoveHistoryEntry(int n);
    void ApplyHistoryParameters(const TOldFileParameters& entry);

    TViewerServices& services_;
    TViewerMenus& menus_;
    TPicturePreparation& preparation_;
};

}  // namespace lmv
