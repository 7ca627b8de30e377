// The viewer's file associations: made to agree with the four refusal
// settings at every start, and changed by the file-associations dialog.
#include <QAction>
#include <QMessageBox>
#include <QPushButton>

#include "platform/ModalResponder.h"
#include "platform/SpecialFolders.h"
#include "viewer/shell/FileAssociations_fm.h"
#include "viewer/shell/Lumivista_fm.h"
#include "viewer/shell/ViewerAssociations.h"

namespace lmv {
namespace {

// Keeps the viewer's file associations in line with one refusal flag per extension.
// CheckFileAssociations creates or removes each association by its flag, and the dialog handler
// first rewrites the flags from the user's choice and then does the same. Both collect write
// errors in AssociationErrors_ and note changes in AssociationsChanged_, so the desktop databases
// are refreshed once after the loop. Success is judged by looking at the associations again, not
// by the results of the single calls.
TAssociationPlace ThisViewersPlace() { return {XdgFolders::FromEnvironment(), ExecutablePath().string()}; }

}  // namespace

// Returns a reference, so callers both read and set the refusal through it. An extension that is
// none of the first three falls through to the lmv flag.
bool& TfrmLumivista::AssociationRefused(const std::string& ext) {
    if (ext == "lmq") return NoLmqAssociation;
    if (ext == "lmx") return NoLmxAssociation;
    if (ext == "lmz") return NoLmzAssociation;
    return NoLmvAssociation;
}

bool TfrmLumivista::AssociationExists(const std::string& ext) const {
    // The namespace is needed: without it the name would find this member and not the free
    // function.
    return lmv::AssociationExists(ThisViewersPlace(), ext);
}

void TfrmLumivista::CreateAssociation(const std::string& ext) {
    const TAssociationPlace place = ThisViewersPlace();
    // An association already in place is left alone, so an ordinary start writes nothing, asks
    // nothing and triggers no refresh.
    if (lmv::AssociationExists(place, ext)) return;
    const TAssociationOwner owner = CurrentAssociationOwner(place, ext);
    // Another program opens these files: the user decides.
    if (!owner.owner.empty() && !IsViewerClassName(owner.owner)) {
        const TViewerTexts& t = Texts();
        const QString command = owner.command.empty() ? t.txtAnotherSoftware : QString::fromStdString(owner.command);
        const QString question = QStringLiteral("\".") + QString::fromStdString(ext) + QStringLiteral("\" ") +
                                 t.txtAlreadyAssociatedWith + QLatin1Char(' ') + command + QStringLiteral(".\r") +
                                 t.txtAssociateQuestion;
        if (ShowMessageDialog(question.toStdString(), kMessageWarning, kMessageButtonOk | kMessageButtonCancel,
                              true) != kMessageResultOk) {
            // Declining is remembered as a refusal. The state then counts as right, with no
            // association and a refusal, and the next check does not ask again.
            AssociationRefused(ext) = true;
            return;
        }
    }
    for (std::string& error : WriteAssociation(place, ext)) AssociationErrors_.push_back(std::move(error));
    // Set even when some writes reported errors, since others may have succeeded and the databases
    // must follow.
    AssociationsChanged_ = true;
}

void TfrmLumivista::RemoveAssociation(const std::string& ext) {
    if (lmv::RemoveAssociation(ThisViewersPlace(), ext)) AssociationsChanged_ = true;
}

void TfrmLumivista::RefreshAssociationsIfChanged() {
    // Four changed extensions cost one refresh; a call with no change since the last one costs
    // none.
    if (AssociationsChanged_) RefreshDesktopDatabases(XdgFolders::FromEnvironment());
    AssociationsChanged_ = false;
}

bool TfrmLumivista::AssociationStateRight() {
    for (const char* ext : kAssociatedExtensions)
        if (AssociationExists(ext) == AssociationRefused(ext)) return false;
    return true;
}

void TfrmLumivista::UpdateFileAssociationsMenuCheck() {
    bool anyExists = false;
    for (const char* ext : kAssociatedExtensions) anyExists = anyExists || AssociationExists(ext);
    SetMenuChecked("mnuFileAssociations", anyExists);
}

QString TfrmLumivista::AssociationFailureDetails() {
    QString details;
    // Only the first error is shown, but the whole list is emptied, so a second call returns an
    // empty text.
    if (!AssociationErrors_.empty()) details = QStringLiteral("\r") + QString::fromStdString(AssociationErrors_.front());
    AssociationErrors_.clear();
    return details;
}

void TfrmLumivista::CheckFileAssociations() {
    AssociationErrors_.clear();
    for (const char* ext : kAssociatedExtensions) {
        if (AssociationRefused(ext))
            RemoveAssociation(ext);
        else
            CreateAssociation(ext);
    }
    RefreshAssociationsIfChanged();
    ListScreenSaverOnDesktop();
    UpdateFileAssociationsMenuCheck();
    if (AssociationStateRight()) {
        AssociationErrors_.clear();
        return;
    }
    // The message needs a visible cursor; it is hidden again at the end only if it was hidden
    // here.
    const bool wasHidden = !FullScreenMode_.IsCursorVisible();
    if (wasHidden) FullScreenMode_.ShowCursorAgain();
    if (ViewerDebug) {
        QString list;
        for (const char* ext : kAssociatedExtensions) {
            const QString e = QString::fromLatin1(ext);
            // Builds the flag's spelling from the extension: "lmq" becomes "Lmq", giving
            // FNoLmqAssociation in the list.
            const QString name = e.left(1).toUpper() + e.mid(1);
            list += QStringLiteral("AssociationExists('%1'): %2    FNo%3Association: %4\n")
                        .arg(e, AssociationExists(ext) ? "True" : "False", name,
                             AssociationRefused(ext) ? "True" : "False");
        }
        QMessageBox box(QMessageBox::NoIcon, QString::fromStdString(ProgramName_), list.trimmed(), QMessageBox::Ok);
        ExecModal(box, {"plain-message", ProgramName_, list.trimmed().toStdString(), {"OK"}, &box});
    }
    Message(Texts().txtAssociationsFailed + AssociationFailureDetails(), kMessageError, kMessageButtonOk);
    if (wasHidden) FullScreenMode_.HideCursor();
}

void TfrmLumivista::mnuFileAssociationsClick() {
    if (CheckContextHelp("lblHelp683")) return;
    frmFileAssociations->setWindowTitle(DialogCaptionFromMenu(Action("mnuFileAssociations")->text()));
    QPoint point;
    PlaceDialogOverImage(*frmFileAssociations, frmFileAssociations->sbtOk, point, true);
    std::array<bool, 4> associated{};
    // The boxes start from what exists now and not from the flags. Index i means the same
    // extension here, in the dialog and in kAssociatedExtensions.
    for (std::size_t i = 0; i < 4; ++i) associated[i] = AssociationExists(kAssociatedExtensions[i]);
    frmFileAssociations->SetAssociated(associated);
    // Paired with EnableCommands(true) on the last line; a return added in between would leave the
    // commands locked.
    EnableCommands(false);
    const int result = ExecModal(*frmFileAssociations, {"file-associations", frmFileAssociations->windowTitle().toStdString(),
                                                        {}, {}, frmFileAssociations});
    AssociationErrors_.clear();
    if (result == kMessageResultOk) {
        const std::array<bool, 4> wanted = frmFileAssociations->Associated();
        // All flags are set before any association is created, because CreateAssociation may set
        // one back to true. If lmx is wanted but the user declines to take it over, its flag must
        // end as refused.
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
    // Checked after a cancelled dialog as well, so a mismatch that was there before is reported
    // then too.
    if (!AssociationStateRight())
        Message(Texts().txtAdminForAssociations + AssociationFailureDetails(), kMessageError, kMessageButtonOk);
    AssociationErrors_.clear();
    EnableCommands(true);
}

}  // namespace lmv
