/*
 * Moves the saver's settings and picture list between the registry, the shared settings object,
 * the working list kept by the picture changes, and a run's scroll engine.
 * ReadScreenSaverSettings() comes first: it fills settings and list, and its flags decide whether
 * WriteScreenSaverSettings() writes later. A picture's own values go from its parameter file into
 * the settings, from there to the engine, and back into the picture's list entry. The list itself
 * is rewritten only when its numbering, the store or an edit calls for it.
 */
#include "screensaver/app/SaverSettingsIO.h"

#include <filesystem>

#include <QCoreApplication>
#include <QFrame>
#include <QLabel>
#include <QProgressBar>
#include <QWidget>

#include "platform/Registry.h"
#include "platform/SpecialFolders.h"
#include "screensaver/config/ConfigurationPanel.h"
#include "screensaver/config/DisplayModeChoice.h"
#include "screensaver/lists/ShowList.h"
#include "screensaver/settings/DebugLog.h"
#include "screensaver/settings/PictureParameters.h"
#include "screensaver/settings/RatioToFraction.h"
#include "screensaver/settings/SaverRun.h"
#include "screensaver/settings/ScreenSaverSettingsStore.h"
#include "screensaver/show/DisplayModeSwitch.h"
#include "screensaver/show/SaverScrollEngine.h"
#include "screensaver/show/ShowListLoading.h"
#include "screensaver/show/ShowSound.h"
#include "screensaver/texts/PlainMessage.h"
#include "screensaver/texts/ScreenSaverTexts.h"
#include "shared/Debug.h"
#include "shared/FolderNameConv.h"
#include "shared/IniFields.h"
#include "shared/ParameterFileSections.h"
#include "shared/VersionSubKey.h"

namespace lmv {
namespace {

namespace fs = std::filesystem;

// The test is strictly greater: a list of 250 is saved without the panel, one of 251 shows it.
constexpr int kSavingPanelAbove = 250;

// The error code makes a failed query count as "no file" instead of throwing. A folder is no file
// either.
bool FileExists(const std::string& path) {
    std::error_code error;
    return !path.empty() && fs::is_regular_file(path, error);
}

}  // namespace

TSaverSettingsIO::TSaverSettingsIO(QWidget& window, TSaverServices& services, TSaverRun& run, TDebugLog& debugLog,
                                   TPictureChanges& changes, TDisplayModeSwitch& displayModes, TShowSound& sound,
                                   TShowListLoading& showListLoading)
    : window_(window),
      services_(services),
      settings_(services.Settings()),
      run_(run),
      debugLog_(debugLog),
      changes_(changes),
      displayModes_(displayModes),
      sound_(sound),
      showListLoading_(showListLoading) {}

// Call this before ReadScreenSaverSettings(), which calls debugModeRead without testing that it is
// set; an empty std::function would throw. The two pointers are copied, so a later change in the
// caller's struct has no effect here.
void TSaverSettingsIO::Connect(const TSaverSettingsIOControls& controls, TSaverSettingsIOWindow window) {
    controls_ = controls;
    windowTold_ = std::move(window);
}

TSettingsScope TSaverSettingsIO::SettingsScope() const {
    return {run_.ProgramName(), run_.PanoramaShowMode(), run_.SaverMode() == smParameters};
}

void TSaverSettingsIO::ReadScreenSaverSettings() {
    const fs::path productFolder = DocumentsFolder() / "Lumivista";
    std::error_code error;
    // A folder that cannot be created does not stop the reading: the error is taken and left.
    fs::create_directories(productFolder, error);
    debugLog_.SetPath(productFolder / "LumivistaScr.log");

    Registry registry;
    StoreUnreadable_ = !ReadSettingsValues(settings_, registry, SettingsScope(), SystemSaverDefaultContext());
    PlaceReadIntoSettings();
    const bool debug = (DecodeDebugCode(settings_.Debug) & kDebugScreenSaver) != 0;
    windowTold_.debugModeRead(debug);
    debugLog_.SetEnabled(debug);
    services_.ApplyLanguage(settings_.Language);  // the show list's loading screen speaks it already
    FillDisplayModeTables();

    WorkingList().clear();
    MissingImagesFound_ = false;
    MissingImagesCount_ = 0;
    // A show takes its list from ReadShowListIntoWorkingList() further down, and an unreadable
    // store leaves the list empty.
    if (!run_.PanoramaShowMode() && !StoreUnreadable_) ReadWorkingListFromStore(registry);
    // This is the count the key gives, not the number of pictures read. With 12 stored and 2 files
    // missing, the working list has 10 and this stays 12, so ListNumberedAsStored() is false and
    // the next full write stores the list anew.
    StoredListCount_ = settings_.NumberOfImagesInList;
    // Defaults, or a list short of what the store holds, must not replace
    // what is there should it become readable: nothing more is written to it.
    StoreUnreadable_ = !registry.IsReadable();
    if (StoreUnreadable_) {
        registry.WithholdWrites();
        MissingImagesFound_ = false;  // no answer could be stored
    } else {
        WriteReadCorrections(settings_, registry, SettingsScope());
    }
    run_.PublishRunningFlag();

    if (run_.PanoramaShowMode()) {
        TShowOrder order{run_.Flags().ShowLoop, run_.Flags().ShowRandom, run_.Flags().ShowSequentialRandom};
        ShowListEmpty_ = !showListLoading_.ReadShowListIntoWorkingList(order);
        run_.SetShowOrder(order);
    }
    if (StoreUnreadable_) ShowPlainMessage("Impossible to read registry");
    // An empty show ends here with the logo name as it was read; the caller learns of it from
    // ShowListEmpty().
    if (ShowListEmpty_) return;

    settings_.LogoFilename = AbsoluteLogoFilename();
    // A copy, so that edits to the working list can be told from what the configuration opened
    // with. The comparison in WriteScreenSaverSettings() is made in this mode only.
    if (run_.SaverMode() == smParameters) SnapshotList = WorkingList();
}

void TSaverSettingsIO::ReadWorkingListFromStore(Registry& registry) {
    debugLog_.ReadList(SaverModeWord(run_.SaverMode()), settings_.NumberOfImagesInList);
    // A run demands that each picture can be read; the other modes are content if the file exists.
    const TPictureCheck check = run_.SaverMode() == smExecute ? TPictureCheck::Readable : TPictureCheck::Exists;
    TStoredListRead read = ReadStoredImageList(registry, run_.ProgramName(), settings_, check);
    WorkingList() = std::move(read.list);
    for (const std::string& missing : read.missing) debugLog_.ImageNotFound(missing);
    MissingImagesCount_ = int(read.missing.size());
    MissingImagesFound_ = MissingImagesCount_ > 0;
    // A run writes nothing unless the question about them is answered Yes.
    if (MissingImagesFound_ && run_.SaverMode() == smExecute) SkipSettingsSave_ = true;
    FirstCurrentImageIndex(WorkingList());
}

void TSaverSettingsIO::FillDisplayModeTables() {
    displayModes_.FillDisplayModeTables();
    if (controls_.panel) controls_.panel->DisplayModeChoice().FillItems();
}

// An empty name stays empty, and a name whose file cannot be found becomes empty. A show also
// looks in the folder of its list file: for a list in /shows/alps, a logo that expands to
// /old/logo.png and is not there is tried as /shows/alps/logo.png.
std::string TSaverSettingsIO::AbsoluteLogoFilename() const {
    if (settings_.LogoFilename.empty()) return settings_.LogoFilename;
    const std::string absolute = fs::absolute(ExpandFolderName(settings_.LogoFilename)).lexically_normal().string();
    if (FileExists(absolute)) return absolute;
    if (run_.PanoramaShowMode()) {
        const fs::path beside =
            fs::path(settings_.CurrentImageListFilename).parent_path() / fs::path(absolute).filename();
        if (FileExists(beside.string())) return beside.string();
    }
    return std::string();
}

// Writes the list alone, or the list if needed and then the settings. A show, a run with
// unanswered missing pictures and an unreadable store write nothing, without a message.
void TSaverSettingsIO::WriteScreenSaverSettings(TSaverSettingsWrite which) {
    if (run_.PanoramaShowMode() || SkipSettingsSave_ || StoreUnreadable_) return;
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
        const bool listChanged = !ListNumberedAsStored() ||
                                 !StoreHoldsListOf(registry, run_.ProgramName(), StoredListCount_) ||
                                 (run_.SaverMode() == smParameters && !ImageListsEqual(WorkingList(), SnapshotList));
        if (listChanged) written = WriteImageListToRegistry(registry);
        // These four are set before WriteSettingsValues(), which stores what settings_ holds at
        // that moment. Position and direction come from the engine when there is one, as the
        // settings may lag behind it.
        settings_.NumberOfImagesInList = std::int32_t(WorkingList().size());
        settings_.CurrentImageInList = FirstCurrentImageIndex(WorkingList());
        settings_.PositionInImage = PositionToStore();
        settings_.ScrollDirection = DirectionToStore();
        if (controls_.panel) controls_.panel->EnableConfigurationControls(false);
        // The call stands before "&& written" on purpose: the other way round, a failed list write
        // would skip the settings. The version and the commit below follow the same pattern, so
        // every step is tried and one failure is enough for the message.
        written = WriteSettingsValues(settings_, registry, SettingsScope()) && written;
        if (controls_.panel) controls_.panel->EnableConfigurationControls(true);
    }
    written = lmv::WriteVersionSubKey(registry, ScreenSaverKey(run_.ProgramName()), RunningProgramVersion()) && written;
    written = transaction.Commit() && written;
    if (!written) ShowPlainMessage("Impossible to write registry");
}

void TSaverSettingsIO::WriteVersionSubKey() {
    Registry registry;
    if (registry.WritesWithheld()) return;  // said when it could not be read
    // The qualifier is needed: inside the class the plain name finds the member, which takes no
    // arguments.
    if (!lmv::WriteVersionSubKey(registry, ScreenSaverKey(run_.ProgramName()), RunningProgramVersion()))
        ShowPlainMessage("Impossible to write registry");
}

// The order matters. The current picture's values go into its list entry first, because the entry
// is found by the current file name and SelectNextImage() moves the run on. The write comes last,
// so that the store gets the place where the next run starts.
void TSaverSettingsIO::WriteSettingsAfterRun() {
    if (!settings_.ImageFileName.empty()) StoreCurrentImageParameters(settings_.ImageFileName);
    changes_.SelectNextImage(true, false, true);
    if (!changes_.FailedImageFileName().empty()) settings_.ImageFileName = changes_.FailedImageFileName();
    WriteScreenSaverSettings(TSaverSettingsWrite::All);
}

// Pictures dropped at reading (a sub-key missing or out of order) leave
// gaps that only a rewrite of the list closes.
bool TSaverSettingsIO::ListNumberedAsStored() const {
    if (int(WorkingList().size()) != StoredListCount_) return false;
    // Stored numbers count from 1 and must match the order in the list. Two entries swapped,
    // numbered 2 and 1, fail at the first one although the count is right.
    for (std::size_t i = 0; i < WorkingList().size(); ++i)
        if (WorkingList()[i].StoredNumber != int(i) + 1) return false;
    return true;
}

bool TSaverSettingsIO::WriteImageListToRegistry(Registry& registry) {
    const int count = int(WorkingList().size());
    const bool showProgress = count > kSavingPanelAbove;
    if (showProgress) ShowSavingPanel(count);
    const bool written = WriteStoredImageList(WorkingList(), registry, run_.ProgramName(), [&](int done) {
        if (showProgress) AdvanceSavingPanel(done);
    });
    // Hidden, not deleted: the next long save uses the same panel again.
    if (showProgress) pnlSavingData->hide();
    settings_.NumberOfImagesInList = count;
    StoredListCount_ = count;
    // With the new numbers and count, ListNumberedAsStored() holds again, so an unchanged list is
    // not rewritten for its numbering at the next save.
    for (std::size_t i = 0; i < WorkingList().size(); ++i) WorkingList()[i].StoredNumber = int(i) + 1;
    debugLog_.WriteList(SaverModeWord(run_.SaverMode()), count);
    return written;
}

// Builds the panel at the first long save; its parent, the window, deletes it. Text, range and
// place are set on each call, so they follow the current language, list and window size. In a
// window of 800 by 600 the panel of 260 by 56 goes to 270, 272.
void TSaverSettingsIO::ShowSavingPanel(int count) {
    if (pnlSavingData == nullptr) {
        pnlSavingData = new QFrame(&window_);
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
    pnlSavingData->findChild<QLabel*>("lblSavingData")->setText(services_.Texts().txtSavingData);
    prbSavingData->setRange(0, count);
    prbSavingData->setValue(0);
    pnlSavingData->move((window_.width() - pnlSavingData->width()) / 2,
                        (window_.height() - pnlSavingData->height()) / 2);
    pnlSavingData->show();
    pnlSavingData->raise();
    // The save goes on in this thread without returning to the event loop, so the panel would not
    // be painted unless events are let through here.
    QCoreApplication::processEvents();
}

void TSaverSettingsIO::AdvanceSavingPanel(int done) {
    prbSavingData->setValue(done);
    // Events are let through only at 50, 100, 150 and so on, which keeps a long save quick. Other
    // handlers can run at these points, in the midst of the write.
    if (done % 50 == 0) QCoreApplication::processEvents();
}

std::string TSaverSettingsIO::CurrentParameterFileName() const { return GetParameterFileName(settings_.ImageFileName); }

// With informationOnly, reads author, map and, if the run wants it, sound, and leaves the settings
// alone. Otherwise it puts the viewer's defaults into the settings, then the file's values over
// them; without a usable file it returns false and the defaults stay. Both ways first clear the
// information and sound of the picture before, and the full read does not load them again, so a
// caller that needs both reads the information last.
bool TSaverSettingsIO::ReadPictureParameterFile(bool informationOnly) {
    PictureInfo_ = TPictureInfo();
    PictureInfo_.AuthorName = services_.Texts().txtNotSpecified.toStdString();
    if (!informationOnly) {
        TPictureValues values = ViewerDefaultPictureValues(settings_);
        ReduceAspectRatio(values.AspectRatioNumerator, values.AspectRatioDenominator);
        ApplyPictureValues(values, settings_);
        settings_.PositionInImage = 0;
        PlaceReadIntoSettings();
    }
    // Cleared before the early returns, so that a picture without a parameter file does not keep
    // the sound of the one before.
    sound_.ClearPictureSound();
    const std::string file = CurrentParameterFileName();
    if (!IsParameterFile(file)) return false;
    IniFile ini{fs::path(file)};
    if (!ini.LoadedOk()) return false;
    if (informationOnly) {
        IniFields(ini, kAuthor).ReadAll(AuthorTable(), PictureInfo_);
        // An author field that is there but empty would otherwise replace the "not specified" text
        // with nothing.
        if (PictureInfo_.AuthorName.empty()) PictureInfo_.AuthorName = services_.Texts().txtNotSpecified.toStdString();
        IniFields(ini, kMap).ReadAll(MapTable(), PictureInfo_);
        if (run_.Flags().ShowSound) sound_.ReadPictureSound(ini);
        return true;
    }
    TPictureValues values = PictureValuesOf(settings_);
    UpdateFromParameterFile(settings_.ImageFileName, values);
    ReduceAspectRatio(values.AspectRatioNumerator, values.AspectRatioDenominator);
    ApplyPictureValues(values, settings_);
    settings_.PositionInImage = 0;
    // The engine must have the new place before the entry is stored: SaveEntryParameters() asks
    // the engine first and would otherwise save the old position.
    PlaceReadIntoSettings();
    StoreCurrentImageParameters(settings_.ImageFileName);
    return true;
}

// Replaces the entry's picture values with those in force and keeps what identifies it: number,
// file name, current mark and stored number. A new field of that second kind must be copied here
// too, or it is lost at each save.
void TSaverSettingsIO::SaveEntryParameters(TImageListEntry& entry) const {
    TImageListEntry values = EntryFromPictureValues(PictureValuesOf(settings_));
    values.PositionInImage = PositionToStore();
    values.ScrollDirection = std::int8_t(DirectionToStore());
    values.ImageNumber = entry.ImageNumber;
    values.Filename = entry.Filename;
    values.Current = entry.Current;
    values.StoredNumber = entry.StoredNumber;
    entry = std::move(values);
}

// While an engine runs, its live position counts; the settings hold only the last one read or
// written.
int TSaverSettingsIO::PositionToStore() const {
    return controls_.engine ? controls_.engine->ScrollState().position : settings_.PositionInImage;
}

int TSaverSettingsIO::DirectionToStore() const {
    return controls_.engine ? controls_.engine->ScrollState().direction : settings_.ScrollDirection;
}

// The values go from the settings to the engine, not the other way. Without an engine there is
// nothing to place.
void TSaverSettingsIO::PlaceReadIntoSettings() {
    if (controls_.engine) controls_.engine->TakePlace(settings_.PositionInImage, settings_.ScrollDirection);
}

// A file that is not in the working list is passed over silently.
void TSaverSettingsIO::StoreCurrentImageParameters(const std::string& file) {
    const int index = FindEntry(WorkingList(), file);
    if (index >= 0) SaveEntryParameters(WorkingList()[std::size_t(index)]);
}

}  // namespace lmv
