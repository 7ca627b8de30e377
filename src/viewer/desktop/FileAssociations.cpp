/*
 * Brings the desktop's file associations into line with the refusal settings and leaves the actual
 * files to the functions of ViewerAssociations. The start check and the dialog work alike: the
 * settings say what is wanted, CreateAssociation or RemoveAssociation acts for each extension, and
 * AssociationStateRight compares the outcome with the settings. Two members carry results between
 * these steps: AssociationErrors_ gathers error texts for the closing message, and
 * AssociationsChanged_ lets one refresh of the desktop databases serve the whole batch.
 */
#include "viewer/desktop/FileAssociations.h"

#include <QAction>
#include <QMessageBox>
#include <QPushButton>

#include "platform/ModalResponder.h"
#include "platform/SpecialFolders.h"
#include "shared/MessageDialog_fm.h"
#include "viewer/desktop/FileAssociations_fm.h"
#include "viewer/desktop/ViewerAssociations.h"
#include "viewer/menus/ViewerMenus.h"
#include "viewer/settings/ViewerServices.h"
#include "viewer/settings/ViewerSettings.h"
#include "viewer/texts/ViewerTexts.h"

namespace lmv {
namespace {

// Built afresh on each call, from the environment and the path of the running program, so an entry
// counts as this viewer's only when it starts this very executable.
TAssociationPlace ThisViewersPlace() { return {XdgFolders::FromEnvironment(), ExecutablePath().string()}; }

}  // namespace

TFileAssociations::TFileAssociations(TViewerServices& services, TViewerMenus& menus)
    : services_(services), menus_(menus) {}

// Defined here because the class header only forward-declares the dialog, while its full type is
// known in this file.
TFileAssociations::~TFileAssociations() = default;

void TFileAssociations::MakeWindowsOnUse() {
    TWindowServices& windows = services_.Windows();
    // The maker may run long after this method has returned: it refers to the window services
    // themselves, which must therefore outlive it.
    MakeOnUse(windows, frmFileAssociations, [&windows] { return new TfrmFileAssociations(&windows.MainWindow()); },
              {});
}

TfrmFileAssociations* TFileAssociations::DialogWindow() const { return frmFileAssociations.IfMade(); }

// Returns a reference into the settings, so callers both read and store the refusal through it. An
// extension other than lmq, lmx and lmz falls through to the lmv setting.
bool& TFileAssociations::AssociationRefused(const std::string& ext) {
    ViewerSettings& s = services_.Settings();
    if (ext == "lmq") return s.NoLmqAssociation;
    if (ext == "lmx") return s.NoLmxAssociation;
    if (ext == "lmz") return s.NoLmzAssociation;
    return s.NoLmvAssociation;
}

bool TFileAssociations::AssociationExists(const std::string& ext) const {
    // The qualification is needed: inside the class the plain name would find the member with its
    // single parameter.
    return lmv::AssociationExists(ThisViewersPlace(), ext);
}

bool TFileAssociations::AnyAssociationExists() const {
    for (const char* ext : kAssociatedExtensions)
        if (AssociationExists(ext)) return true;
    return false;
}

void TFileAssociations::CreateAssociation(const std::string& ext) {
    // Leaving here keeps AssociationsChanged_ as it was, so an association already in order causes
    // no refresh.
    const TAssociationPlace place = ThisViewersPlace();
    // One whose icons have gone is written again.
    if (AssociationComplete(place, ext)) return;
    // An empty owner means nobody opens these files; a class name of the viewer means an
    // association of its own that needs repair. Neither calls for a question.
    const TAssociationOwner owner = CurrentAssociationOwner(place, ext);
    // Another program opens these files: the user decides.
    if (!owner.owner.empty() && !IsViewerClassName(owner.owner)) {
        const TViewerTexts& t = services_.Texts();
        const QString command = owner.command.empty() ? t.txtAnotherSoftware : QString::fromStdString(owner.command);
        const QString question = QStringLiteral("\".") + QString::fromStdString(ext) + QStringLiteral("\" ") +
                                 t.txtAlreadyAssociatedWith + QLatin1Char(' ') + command + QStringLiteral(".\r") +
                                 t.txtAssociateQuestion;
        if (ShowMessageDialog(question.toStdString(), kMessageWarning, kMessageButtonOk | kMessageButtonCancel,
                              true) != kMessageResultOk) {
            // The answer is kept as a refusal, so the next start does not ask again and
            // AssociationStateRight accepts the missing association.
            AssociationRefused(ext) = true;
            return;
        }
    }
    // The flag is set even when errors came back, because a part of the files may have been
    // written.
    for (std::string& error : WriteAssociation(place, ext)) AssociationErrors_.push_back(std::move(error));
    AssociationsChanged_ = true;
}

void TFileAssociations::RemoveAssociation(const std::string& ext) {
    if (lmv::RemoveAssociation(ThisViewersPlace(), ext)) AssociationsChanged_ = true;
}

// Leaves the refusal settings as they are; while they still allow an extension, a later
// CheckFileAssociations would associate it again.
void TFileAssociations::RemoveAllAssociations() {
    for (const char* ext : kAssociatedExtensions) RemoveAssociation(ext);
    RefreshAssociationsIfChanged();
}

void TFileAssociations::RefreshAssociationsIfChanged() {
    if (AssociationsChanged_) RefreshDesktopDatabases(XdgFolders::FromEnvironment());
    AssociationsChanged_ = false;
}

// Right means that each extension is either associated or refused. Equal values are the failures:
// both true is an association that could not be removed, both false one that could not be made.
bool TFileAssociations::AssociationStateRight() {
    for (const char* ext : kAssociatedExtensions)
        if (AssociationExists(ext) == AssociationRefused(ext)) return false;
    return true;
}

void TFileAssociations::UpdateFileAssociationsMenuCheck() {
    menus_.SetMenuChecked("mnuFileAssociations", AnyAssociationExists());
}

// Gives only the first error, on a line of its own, and empties the list; without errors the text
// is empty and the caller's message stands alone.
QString TFileAssociations::AssociationFailureDetails() {
    QString details;
    if (!AssociationErrors_.empty()) details = QStringLiteral("\r") + QString::fromStdString(AssociationErrors_.front());
    AssociationErrors_.clear();
    return details;
}

void TFileAssociations::ShowAssociationStateForDebug() {
    QString list;
    for (const char* ext : kAssociatedExtensions) {
        const QString e = QString::fromLatin1(ext);
        // Capitalizes the first letter for the setting's name: "lmq" becomes "Lmq" and is listed
        // as FNoLmqAssociation.
        const QString name = e.left(1).toUpper() + e.mid(1);
        list += QStringLiteral("AssociationExists('%1'): %2    FNo%3Association: %4\n")
                    .arg(e, AssociationExists(ext) ? "True" : "False", name,
                         AssociationRefused(ext) ? "True" : "False");
    }
    const std::string& title = services_.Program().ProgramName();
    QMessageBox box(QMessageBox::NoIcon, QString::fromStdString(title), list.trimmed(), QMessageBox::Ok);
    ExecModal(box, {"plain-message", title, list.trimmed().toStdString(), {"OK"}, &box});
}

void TFileAssociations::CheckFileAssociations() {
    AssociationErrors_.clear();
    for (const char* ext : kAssociatedExtensions) {
        if (AssociationRefused(ext))
            RemoveAssociation(ext);
        else
            CreateAssociation(ext);
    }
    RefreshAssociationsIfChanged();
    services_.ScreenSaver().ListScreenSaverOnDesktop();
    UpdateFileAssociationsMenuCheck();
    if (AssociationStateRight()) {
        // Errors can remain although the state is right, for instance an icon that could not be
        // written, since AssociationExists does not look at icons. They are dropped without a
        // message.
        AssociationErrors_.clear();
        return;
    }
    TFullScreenServices& fullScreen = services_.FullScreenMode();
    // In full screen mode the cursor may be hidden; it is shown while the messages wait for an
    // answer and hidden again only if it was hidden before.
    const bool wasHidden = !fullScreen.IsCursorVisible();
    if (wasHidden) fullScreen.ShowCursorAgain();
    if (services_.Program().IsViewerDebug()) ShowAssociationStateForDebug();
    services_.Dialogs().Message(services_.Texts().txtAssociationsFailed + AssociationFailureDetails(), kMessageError,
                                kMessageButtonOk);
    if (wasHidden) fullScreen.HideCursor();
}

void TFileAssociations::mnuFileAssociationsClick() {
    TMenuServices& menus = services_.Menus();
    if (menus.CheckContextHelp("lblHelp683")) return;
    TfrmFileAssociations& dialog = *frmFileAssociations;
    dialog.setWindowTitle(DialogCaptionFromMenu(menus_.Action("mnuFileAssociations")->text()));
    services_.Dialogs().PlaceDialogOverImage(dialog, dialog.sbtOk);
    // The boxes start from what the desktop really has, not from the refusal settings, which may
    // disagree with it.
    std::array<bool, 4> associated{};
    for (std::size_t i = 0; i < 4; ++i) associated[i] = AssociationExists(kAssociatedExtensions[i]);
    dialog.SetAssociated(associated);
    // Commands stay disabled while the dialog and any question or message after it are open; the
    // last line of this method enables them again.
    services_.Commands().EnableCommands(false, false);
    const int result =
        ExecModal(dialog, {"file-associations", dialog.windowTitle().toStdString(), {}, {}, &dialog});
    AssociationErrors_.clear();
    if (result == kMessageResultOk) {
        const std::array<bool, 4> wanted = dialog.Associated();
        // All refusals are stored before the first association is made. CreateAssociation may set
        // one again when the user declines to take over a type, and storing them afterwards would
        // wipe out that answer.
        for (std::size_t i = 0; i < 4; ++i) AssociationRefused(kAssociatedExtensions[i]) = !wanted[i];
        for (std::size_t i = 0; i < 4; ++i) {
            if (wanted[i])
                CreateAssociation(kAssociatedExtensions[i]);
            else
                RemoveAssociation(kAssociatedExtensions[i]);
        }
        RefreshAssociationsIfChanged();
    }
    UpdateFileAssociationsMenuCheck();
    // Checked after Cancel too, so a disagreement that was there before is reported, then without
    // details because the error list is empty.
    if (!AssociationStateRight())
        services_.Dialogs().Message(services_.Texts().txtAdminForAssociations + AssociationFailureDetails(),
                                    kMessageError, kMessageButtonOk);
    AssociationErrors_.clear();
    services_.Commands().EnableCommands(true, false);
}

}  // namespace lmv
