// The settings store as the main window uses it: reading at creation, the
// working list, the writes after a run or from the configuration, and a
// picture's parameter file.
#include <filesystem>

#include <QCoreApplication>
#include <QFrame>
#include <QLabel>
#include <QProgressBar>

#include "platform/Registry.h"
#include "platform/SpecialFolders.h"
#include "screensaver/config/DisplayModeChoice.h"
#include "screensaver/lists/ShowList.h"
#include "screensaver/shell/Panorama_fm.h"
#include "screensaver/shell/PictureParameters.h"
#include "screensaver/shell/PlainMessage.h"
#include "screensaver/shell/RatioToFraction.h"
#include "screensaver/shell/ScreenSaverSettingsStore.h"
#include "screensaver/texts/ScreenSaverTexts.h"
#include "shared/Debug.h"
#include "shared/FolderNameConv.h"
#include "shared/IniFields.h"
#include "shared/ParameterFileSections.h"
#include "shared/VersionSubKey.h"

namespace lmv {
namespace {

namespace fs = std::filesystem;

// A list of 250 entries is written without the panel, one of 251 with it.
constexpr int kSavingPanelAbove = 250;

// The error_code overload makes a path that cannot be examined count as absent instead of
// throwing; an empty path and a folder also give false.
bool FileExists(const std::string& path) {
    std::error_code error;
    return !path.empty() && fs::is_regular_file(path, error);
}

}  // namespace

// Built anew from Run_ for each call, so reading, the corrections after it and the later write all
// work with the same three facts of the run.
TSettingsScope TfrmScreenSaver::SettingsScope() const {
    return {Run_.ProgramName(), Run_.PanoramaShowMode(), Run_.SaverMode() == smParameters};
}

// The order matters: the values come first, since the debug switch, the language and the list's
// count are among them; then the stored list, then the corrections, and in a panorama show the
// show's own list. The logo and the snapshot come last, once the working list is final.
void TfrmScreenSaver::ReadScreenSaverSettings() {
    const fs::path productFolder = DocumentsFolder() / "Lumivista";
    std::error_code error;
    // A failure to create the folder is left in error and does not stop the reading.
    fs::create_directories(productFolder, error);
    DebugLog.SetPath(productFolder / "LumivistaScr.log");

    Registry registry;
    // Set here so that the list is not read after values that could not be; it is set again once
    // the list has been read.
    StoreUnreadable_ = !ReadSettingsValues(*this, registry, SettingsScope(), SystemSaverDefaultContext());
    PlaceReadIntoSettings();
    ScreenSaverDebug = (DecodeDebugCode(Debug) & kDebugScreenSaver) != 0;
    DebugLog.SetEnabled(ScreenSaverDebug);
    ApplyLanguage(Language);  // the show list's loading screen speaks it already
    FillDisplayModeTables();

    // A panorama show leaves this list empty here and fills it further down from its show list,
    // never from the store.
    Changes_.WorkingList().clear();
    MissingImagesFound = false;
    MissingImagesCount = 0;
    if (!Run_.PanoramaShowMode() && !StoreUnreadable_) ReadWorkingListFromStore(registry);
    // The count as the key gives it, not the size of the list read: with 5 in the key and 4
    // pictures kept, the difference tells a later write to rewrite the list.
    StoredListCount_ = NumberOfImagesInList;
    // Defaults, or a list short of what the store holds, must not replace
    // what is there should it become readable: nothing more is written to it.
    StoreUnreadable_ = !registry.IsReadable();
    if (StoreUnreadable_) {
        // This covers the registry object at hand; later writes open their own and are stopped by
        // StoreUnreadable_.
        registry.WithholdWrites();
        MissingImagesFound = false;  // no answer could be stored
    } else {
        WriteReadCorrections(*this, registry, SettingsScope());
    }
    Run_.PublishRunningFlag();

    if (Run_.PanoramaShowMode()) {
        TShowOrder order{Run_.Flags().ShowLoop, Run_.Flags().ShowRandom, Run_.Flags().ShowSequentialRandom};
        ShowListEmpty = !ShowListLoading_.ReadShowListIntoWorkingList(order);
        Run_.SetShowOrder(order);
    }
    if (StoreUnreadable_) ShowPlainMessage("Impossible to read registry");
    // EndsAtOnce() is true from here on, so the logo and the snapshot are not needed.
    if (ShowListEmpty) return;

    LogoFilename = AbsoluteLogoFilename();
    // The state that WriteScreenSaverSettings compares with to see whether the user changed the
    // list.
    if (Run_.SaverMode() == smParameters) SnapshotList = Changes_.WorkingList();
}

void TfrmScreenSaver::ReadWorkingListFromStore(Registry& registry) {
    DebugLog.ReadList(SaverModeWord(Run_.SaverMode()), NumberOfImagesInList);
    // Only a run asks for Readable; the other modes are content with Exists.
    const TPictureCheck check = Run_.SaverMode() == smExecute ? TPictureCheck::Readable : TPictureCheck::Exists;
    TStoredListRead read = ReadStoredImageList(registry, Run_.ProgramName(), *this, check);
    Changes_.WorkingList() = std::move(read.list);
    for (const std::string& missing : read.missing) DebugLog.ImageNotFound(missing);
    MissingImagesCount = int(read.missing.size());
    MissingImagesFound = MissingImagesCount > 0;
    // A run writes nothing unless the question about them is answered Yes.
    if (MissingImagesFound && Run_.SaverMode() == smExecute) SkipSettingsSave = true;
    FirstCurrentImageIndex(Changes_.WorkingList());
}

void TfrmScreenSaver::FillDisplayModeTables() {
    DisplayModes_.FillDisplayModeTables();
    // The panel belongs to the configuration, so in the other modes there is no row to fill.
    if (Panel_) Panel_->DisplayModeChoice().FillItems();
}

// Gives an existing file or an empty string. For example "/a/pics/../logo.png" becomes
// "/a/logo.png"; if that is absent, a panorama show whose list is "/show/trip" tries
// "/show/logo.png".
std::string TfrmScreenSaver::AbsoluteLogoFilename() const {
    if (LogoFilename.empty()) return LogoFilename;
    const std::string absolute = fs::absolute(ExpandFolderName(LogoFilename)).lexically_normal().string();
    if (FileExists(absolute)) return absolute;
    if (Run_.PanoramaShowMode()) {
        const fs::path beside = fs::path(CurrentImageListFilename).parent_path() / fs::path(absolute).filename();
        if (FileExists(beside.string())) return beside.string();
    }
    return std::string();
}

// ListOnly writes the list even when it is unchanged and leaves the settings alone; otherwise the
// list goes only when it differs, followed by the settings. Both ways end with the version sub-key
// and the commit.
void TfrmScreenSaver::WriteScreenSaverSettings(TSaverSettingsWrite which) {
    if (Run_.PanoramaShowMode() || SkipSettingsSave || StoreUnreadable_) return;
    Registry registry;
    // The list's sub-keys, its count and its current number agree in the store as it is at the end.
    Registry::Transaction transaction(registry);
    bool written = true;
    if (which == TSaverSettingsWrite::ListOnly) {
        written = WriteImageListToRegistry(registry);
    } else {
        // The count and current number below are of the working list: a list
        // that lost missing pictures at reading is rewritten with them, and so
        // is one that the store no longer holds as it was read (the store was
        // deleted, or another program wrote a list meanwhile).
        const bool listChanged =
            !ListNumberedAsStored() || !StoreHoldsListOf(registry, Run_.ProgramName(), StoredListCount_) ||
            (Run_.SaverMode() == smParameters && !ImageListsEqual(Changes_.WorkingList(), SnapshotList));
        if (listChanged) written = WriteImageListToRegistry(registry);
        // These four fields are part of the settings, so they must be brought up to date before
        // WriteSettingsValues takes them from this object.
        NumberOfImagesInList = std::int32_t(Changes_.WorkingList().size());
        CurrentImageInList = FirstCurrentImageIndex(Changes_.WorkingList());
        PositionInImage = PositionToStore();
        ScrollDirection = DirectionToStore();
        if (Panel_) Panel_->EnableConfigurationControls(false);
        // The call stands left of the && so that it runs even when the list could not be written;
        // the next two steps do the same, and one message reports any failure.
        written = WriteSettingsValues(*this, registry, SettingsScope()) && written;
        if (Panel_) Panel_->EnableConfigurationControls(true);
    }
    // The lmv:: is needed: inside the class the member of the same name hides the free function.
    written = lmv::WriteVersionSubKey(registry, ScreenSaverKey(Run_.ProgramName()), RunningProgramVersion()) && written;
    written = transaction.Commit() && written;
    if (!written) ShowPlainMessage("Impossible to write registry");
}

// Pictures dropped at reading (a sub-key missing or out of order) leave
// gaps that only a rewrite of the list closes.
bool TfrmScreenSaver::ListNumberedAsStored() const {
    if (int(Changes_.WorkingList().size()) != StoredListCount_) return false;
    // Entry i must carry number i + 1. Numbers 1 and 3 with a count of 2 pass the size test but
    // fail here at the second entry, as 3 is not 2.
    for (std::size_t i = 0; i < Changes_.WorkingList().size(); ++i)
        if (Changes_.WorkingList()[i].StoredNumber != int(i) + 1) return false;
    return true;
}

bool TfrmScreenSaver::WriteImageListToRegistry(Registry& registry) {
    const int count = int(Changes_.WorkingList().size());
    const bool showProgress = count > kSavingPanelAbove;
    if (showProgress) ShowSavingPanel(count);
    // The callback tests showProgress because a short list may be written before the panel was
    // ever built, when its pointers are still null.
    const bool written = WriteStoredImageList(Changes_.WorkingList(), registry, Run_.ProgramName(), [&](int done) {
        if (showProgress) AdvanceSavingPanel(done);
    });
    if (showProgress) pnlSavingData->hide();
    NumberOfImagesInList = count;
    StoredListCount_ = count;
    // Numbers the entries 1 to count, as ListNumberedAsStored expects them, so that an unchanged
    // list is not taken for one with gaps at the next write.
    for (std::size_t i = 0; i < Changes_.WorkingList().size(); ++i) Changes_.WorkingList()[i].StoredNumber = int(i) + 1;
    DebugLog.WriteList(SaverModeWord(Run_.SaverMode()), count);
    return written;
}

// The panel is built at its first use and kept as a child of the window; later calls only reset
// and show it.
void TfrmScreenSaver::ShowSavingPanel(int count) {
    if (pnlSavingData == nullptr) {
        pnlSavingData = new QFrame(this);
        pnlSavingData->setObjectName("pnlSavingData");
        pnlSavingData->setFrameShape(QFrame::Panel);
        pnlSavingData->setAutoFillBackground(true);
        pnlSavingData->resize(260, 56);
        auto* label = new QLabel(pnlSavingData);
        label->setObjectName("lblSavingData");
        label->setGeometry(10, 6, 240, 18);
        label->setAlignment(Qt::AlignCenter);
        prbSavingData = new QProgressBar(pnlSavingData);
        prbSavingData->setObjectName("prbSavingData");
        prbSavingData->setGeometry(10, 28, 240, 18);
        prbSavingData->setTextVisible(false);
    }
    // Set at each showing and not when building, so that a language applied in between is used.
    pnlSavingData->findChild<QLabel*>("lblSavingData")->setText(Texts().txtSavingData);
    prbSavingData->setRange(0, count);
    prbSavingData->setValue(0);
    pnlSavingData->move((width() - pnlSavingData->width()) / 2, (height() - pnlSavingData->height()) / 2);
    pnlSavingData->show();
    pnlSavingData->raise();
    // Lets the panel be painted before the write keeps this thread busy.
    QCoreApplication::processEvents();
}

void TfrmScreenSaver::AdvanceSavingPanel(int done) {
    prbSavingData->setValue(done);
    // Repainting at every step would slow the write; with 300 entries the events are handled at
    // 50, 100 and so on.
    if (done % 50 == 0) QCoreApplication::processEvents();
}

std::string TfrmScreenSaver::CurrentParameterFileName() const { return GetParameterFileName(ImageFileName); }

// What the previous picture left is cleared before the file is looked for, so even a false result
// leaves consistent values: no sound, an unspecified author and, unless only information was asked
// for, the viewer's defaults.
bool TfrmScreenSaver::ReadPictureParameterFile(bool informationOnly) {
    PictureInfo = TPictureInfo();
    PictureInfo.AuthorName = Texts().txtNotSpecified.toStdString();
    if (!informationOnly) {
        TPictureValues values = ViewerDefaultPictureValues(*this);
        ReduceAspectRatio(values.AspectRatioNumerator, values.AspectRatioDenominator);
        ApplyPictureValues(values, *this);
        PositionInImage = 0;
        PlaceReadIntoSettings();
    }
    Sound_.ClearPictureSound();
    const std::string file = CurrentParameterFileName();
    if (!IsParameterFile(file)) return false;
    IniFile ini{fs::path(file)};
    if (!ini.LoadedOk()) return false;
    if (informationOnly) {
        IniFields(ini, kAuthor).ReadAll(AuthorTable(), PictureInfo);
        // An author entry that is present but empty replaces the text set at the top, so it is put
        // back.
        if (PictureInfo.AuthorName.empty()) PictureInfo.AuthorName = Texts().txtNotSpecified.toStdString();
        IniFields(ini, kMap).ReadAll(MapTable(), PictureInfo);
        if (Run_.Flags().ShowSound) Sound_.ReadPictureSound(ini);
        return true;
    }
    // Starts from the defaults applied above, so whatever the file does not change keeps them.
    TPictureValues values = PictureValuesOf(*this);
    UpdateFromParameterFile(ImageFileName, values);
    ReduceAspectRatio(values.AspectRatioNumerator, values.AspectRatioDenominator);
    ApplyPictureValues(values, *this);
    PositionInImage = 0;
    PlaceReadIntoSettings();
    // Must come last, as it copies the values now in the settings into the list's entry.
    StoreCurrentImageParameters(ImageFileName);
    return true;
}

// Builds a fresh entry from the current values, then carries over what identifies the old one. A
// new identifying field must be copied here too or it is lost; without StoredNumber, for instance,
// the list would look renumbered.
void TfrmScreenSaver::SaveEntryParameters(TImageListEntry& entry) const {
    TImageListEntry values = EntryFromPictureValues(PictureValuesOf(*this));
    values.PositionInImage = PositionToStore();
    values.ScrollDirection = std::int8_t(DirectionToStore());
    values.ImageNumber = entry.ImageNumber;
    values.Filename = entry.Filename;
    values.Current = entry.Current;
    values.StoredNumber = entry.StoredNumber;
    entry = std::move(values);
}

void TfrmScreenSaver::StoreCurrentImageParameters(const std::string& file) {
    const int index = FindEntry(Changes_.WorkingList(), file);
    // A picture that is not in the working list has a negative index and is passed over.
    if (index >= 0) SaveEntryParameters(Changes_.WorkingList()[std::size_t(index)]);
}

}  // namespace lmv
