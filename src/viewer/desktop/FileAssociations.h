// The viewer's file associations: made to agree with the four refusal
// settings at every start, changed by the file-associations dialog it owns,
// and removed with the settings. It reaches the rest of the viewer only
// through its services.
#pragma once

#include <string>
#include <vector>

#include <QString>

#include "platform/MadeOnUse.h"

namespace lmv {

class TViewerMenus;

class TfrmFileAssociations;
class TViewerServices;

class TFileAssociations {
public:
    TFileAssociations(TViewerServices& services, TViewerMenus& menus);
    ~TFileAssociations();
    TFileAssociations(const TFileAssociations&) = delete;
    TFileAssociations& operator=(const TFileAssociations&) = delete;

    // The dialog, a child of the main window made on use.
    void MakeWindowsOnUse();
    // At start: each extension associated with this viewer unless refused; the
    // user is told when the associations cannot be made to agree.
    void CheckFileAssociations();
    void mnuFileAssociationsClick();
    // With the settings: every association of this viewer goes.
    void RemoveAllAssociations();
    bool AnyAssociationExists() const;
    // Closed before a second viewer's command runs; none before it is made.
    TfrmFileAssociations* DialogWindow() const;

private:
    bool AssociationExists(const std::string& ext) const;
    void CreateAssociation(const std::string& ext);
    void RemoveAssociation(const std::string& ext);
    bool& AssociationRefused(const std::string& ext);
    bool AssociationStateRight();
    void UpdateFileAssociationsMenuCheck();
    QString AssociationFailureDetails();
    void RefreshAssociationsIfChanged();
    void ShowAssociationStateForDebug();

    TViewerServices& services_;
    TViewerMenus& menus_;
    TMadeOnUse<TfrmFileAssociations> frmFileAssociations{"frmFileAssociations"};
    // What the last association writes could not do, and whether they changed anything.
    std::vector<std::string> AssociationErrors_;
    bool AssociationsChanged_ = false;
};

}  // namespace lmv
