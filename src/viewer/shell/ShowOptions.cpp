// The Show menu: the list a panorama show plays, the check that it holds
// pictures, and the show's options that the screen saver reads.
#include <algorithm>
#include <filesystem>

#include <QFileDialog>
#include <QToolButton>

#include "platform/IniFile.h"
#include "platform/ModalResponder.h"
#include "platform/SpecialFolders.h"
#include "viewer/shell/FileNames.h"
#include "viewer/shell/Lumivista_fm.h"
#include "viewer/shell/ToolBarPanel.h"

namespace lmv {
namespace fs = std::filesystem;
namespace {

constexpr const char* kListFilter = "Panorama show list files (*.lmq *.lmz)";
// The index is the value of TitleDisplay, so the order is fixed: 0 is no display, 1 is top left, 7
// is the four corners. Reordering would tick the wrong item for a stored setting.
constexpr const char* kTitleDisplayItems[] = {
    "mnuTitleDisplayNone",        "mnuTitleDisplayTopLeft",    "mnuTitleDisplayTopCenter",
    "mnuTitleDisplayTopRight",    "mnuTitleDisplayBottomLeft", "mnuTitleDisplayBottomCenter",
    "mnuTitleDisplayBottomRight", "mnuTitleDisplay4Corners"};

bool IsFolder(const std::string& path) {
    std::error_code error;
    return !path.empty() && fs::is_directory(path, error);
}

}  // namespace

// Refuses a list only when its count is present and zero or less: NumberOfImages=0 warns and
// returns false, while a list without that entry passes.
bool TfrmLumivista::ImageListHasImages() {
    const IniFile list(CurrentImageListFilename);
    if (list.ValueExists("General", "NumberOfImages") && list.ReadInteger("General", "NumberOfImages", 0) <= 0) {
        Dialogs_.Message(Texts().txtEmptyScreenSaverList, kMessageWarning, kMessageButtonOk);
        return false;
    }
    return true;
}

// Returns true only when the picked file exists. A cancelled dialog leaves the current list and
// the stored settings as they were; a picked file that is missing clears the current list and
// stores that too.
bool TfrmLumivista::SelectImageList() {
    repaint();
    std::string start;
    // The dialog starts at the current list if its folder is still there, else in the last list
    // folder, else in the product folder if that exists, and finally in the executable's folder.
    if (!CurrentImageListFilename.empty() && IsFolder(fs::path(CurrentImageListFilename).parent_path().string())) {
        start = CurrentImageListFilename;
    } else if (IsFolder(LastImageListPath)) {
        start = LastImageListPath;
    } else {
        LastImageListPath.clear();
        start = IsFolder(ProductFolder().string()) ? ProductFolder().string() : ExecutableFolder().string();
    }
    QFileDialog dialog(this, QString(), QString::fromStdString(start), QString::fromLatin1(kListFilter));
    dialog.setFileMode(QFileDialog::ExistingFile);
    if (!CurrentImageListFilename.empty()) dialog.selectFile(QString::fromStdString(CurrentImageListFilename));
    ModalRequest request{modal_kind::kOpenFile, "", start, {kListFilter}, &dialog};
    // Both FileDialogShown calls must stay paired around the dialog; a return between them would
    // leave FileOpening_ told that a dialog is still showing.
    FileOpening_.FileDialogShown(true);
    std::optional<std::string> chosen;
    // An answer from AnswerModal replaces the dialog altogether: when one is present but not
    // accepted, nothing is chosen and exec is not run.
    if (const auto answer = AnswerModal(request)) {
        if (answer->result == QDialog::Accepted) chosen = answer->text;
    } else if (dialog.exec() == QDialog::Accepted && !dialog.selectedFiles().isEmpty()) {
        chosen = dialog.selectedFiles().first().toStdString();
    }
    FileOpening_.FileDialogShown(false);
    if (!chosen) return false;
    std::error_code error;
    // weakly_canonical tolerates a path whose tail does not exist, so a missing file still gets as
    // far as the check below; on an error the name stays as chosen.
    const fs::path canonical = fs::weakly_canonical(*chosen, error);
    CurrentImageListFilename = error ? *chosen : canonical.string();
    const bool exists = FileExistsAt(CurrentImageListFilename);
    if (exists)
        LastImageListPath = fs::path(CurrentImageListFilename).parent_path().string();
    else
        CurrentImageListFilename.clear();
    WriteParametersToRegistry(TSettingsWrite::ShowSubset);
    return exists;
}

// With a base text of "&Show" and the list alps.lmq, the caption is "&Show (alps)" and the hint
// "Show (alps)". With no list, or with AskForListName on, they are "&Show..." and "Show".
void TfrmLumivista::UpdatePanoramaShowCaption() {
    Action("mnuSelectImageList")->setEnabled(!AskForListName);
    const QString base = Texts().txtPanoramaShowMenu;
    const bool asks = CurrentImageListFilename.empty() || AskForListName;
    const QString caption =
        asks ? base + QStringLiteral("...")
             : base + QStringLiteral(" (") + QString::fromStdString(fs::path(CurrentImageListFilename).stem().string()) +
                   QStringLiteral(")");
    Action("mnuPanoramaShow")->setText(caption);
    QString hint = caption;
    if (const int ampersand = hint.indexOf(QLatin1Char('&')); ampersand >= 0) hint.remove(ampersand, 1);
    if (hint.endsWith(QStringLiteral("..."))) hint.chop(3);
    ToolBar->Button("tlbShow")->setToolTip(hint);
}

// ---- the options

void TfrmLumivista::SetShowLogo(bool value) {
    LogoDisplay = value;
    SetMenuChecked("mnuLogo", value);
    SetMenuChecked("mnuTitle", !value);
    Action("mnuTitleDisplay")
        ->setText(value ? Texts().txtTitleOrLogoPositionWithLogo : Texts().txtTitleOrLogoPositionWithTitle);
}

// Values outside 0 to 7 are clamped, so exactly one of the eight items gets the tick; the parent
// item is ticked for every position but 0.
void TfrmLumivista::SetTitleDisplayPosition(int value) {
    TitleDisplay = std::clamp(value, 0, 7);
    SetMenuChecked("mnuTitleDisplay", TitleDisplay != 0);
    for (int item = 0; item < 8; ++item) SetMenuChecked(kTitleDisplayItems[item], item == TitleDisplay);
}

void TfrmLumivista::StoreTitleFontSize(int value) { TitleFontSize = std::clamp(value, 0, 4); }

// LoopShow is left untouched while a random order forces the loop's tick, so the user's choice
// comes back: with LoopShow false, value 1 shows a ticked, greyed loop item, and value 0 shows it
// enabled and unticked again.
void TfrmLumivista::SetRandomShow(int value) {
    RandomShow = std::clamp(value, 0, 2);
    // A random show always loops.
    Action("mnuRunInALoop")->setEnabled(RandomShow == 0);
    SetMenuChecked("mnuRunInALoop", RandomShow != 0 || LoopShow);
    SetMenuChecked("mnuRandom", RandomShow != 0);
    static const char* const kItems[] = {"mnuRandomNo", "mnuRandomYes", "mnuRandomSequential"};
    for (int item = 0; item < 3; ++item) SetMenuChecked(kItems[item], item == RandomShow);
}

void TfrmLumivista::mnuSelectImageListClick() {
    if (!CheckContextHelp("lblHelp571")) SelectImageList();
}

void TfrmLumivista::mnuTitleDisplayClick(int position) {
    // A click that CheckContextHelp takes must change nothing, hence the return before the setting
    // is touched.
    if (CheckContextHelp("lblHelp578")) return;
    SetTitleDisplayPosition(position);
    WriteParametersToRegistry(TSettingsWrite::ShowSubset);
}

void TfrmLumivista::mnuShow360Click() {
    if (CheckContextHelp("lblHelp585")) return;
    TitleShow360 = !TitleShow360;
    SetMenuChecked("mnuShow360", TitleShow360);
    WriteParametersToRegistry(TSettingsWrite::ShowSubset);
}

void TfrmLumivista::mnuBackAndForthForNon360Click() {
    if (CheckContextHelp("lblHelp587")) return;
    BackAndForthForNon360 = !BackAndForthForNon360;
    SetMenuChecked("mnuBackAndForthForNon360", BackAndForthForNon360);
    WriteParametersToRegistry(TSettingsWrite::ShowSubset);
}

void TfrmLumivista::mnuRandomClick(int value) {
    if (CheckContextHelp("lblHelp582")) return;
    SetRandomShow(value);
    WriteParametersToRegistry(TSettingsWrite::ShowSubset);
}

void TfrmLumivista::mnuRunInALoopClick() {
    if (CheckContextHelp("lblHelp579")) return;
    LoopShow = !LoopShow;
    // The tick repeats the rule of SetRandomShow, so it stays on under a random order even when
    // LoopShow has just become false.
    SetMenuChecked("mnuRunInALoop", LoopShow || RandomShow != 0);
    WriteParametersToRegistry(TSettingsWrite::ShowSubset);
}

void TfrmLumivista::mnuAskForListNameClick() {
    if (CheckContextHelp("lblHelp569")) return;
    AskForListName = !AskForListName;
    SetMenuChecked("mnuAskForListName", AskForListName);
    UpdatePanoramaShowCaption();
}

}  // namespace lmv
