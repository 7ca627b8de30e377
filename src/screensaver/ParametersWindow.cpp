// The configuration window: its frame, its placement, and the buttons that
// end it.
#include <QComboBox>
#include <QFrame>
#include <QGuiApplication>
#include <QLabel>
#include <QPalette>
#include <QPushButton>
#include <QScreen>

#include "platform/ModalResponder.h"
#include "screensaver/AboutScr_fm.h"
#include "screensaver/Filename_fm.h"
#include "screensaver/MessageDialogScr_fm.h"
#include "screensaver/Panorama_fm.h"
#include "screensaver/ScreenSaverTexts.h"
#include "shared/FileVersionInfo.h"
#include "platform/SpecialFolders.h"

namespace lmv {
namespace {

// Every control sits at a fixed pixel position, so a change of size means moving them too. The
// right-hand buttons end at 341 + 100 = 366 + 75 = 441, 8 pixels short of the panel's edge.
constexpr int kPanelWidth = 449;
constexpr int kPanelHeight = 399;
constexpr int kPanelMargin = 5;

// The parent deletes the button, so the fields that keep the returned pointer do not own it.
QPushButton* MakeButton(QWidget* parent, const char* name, QRect geometry) {
    auto* button = new QPushButton(parent);
    button->setObjectName(name);
    button->setGeometry(geometry);
    button->setAutoDefault(false);
    return button;
}

// The palette's Disabled group is left alone, so a disabled button such as Apply at the start
// still shows the style's greyed caption.
void ColourCaption(QPushButton* button, const QColor& colour, bool bold) {
    QPalette palette = button->palette();
    palette.setColor(QPalette::Active, QPalette::ButtonText, colour);
    palette.setColor(QPalette::Inactive, QPalette::ButtonText, colour);
    button->setPalette(palette);
    QFont font = button->font();
    font.setBold(bold);
    button->setFont(font);
}

// The flag comes from the running executable's own version data; ApplyLanguage passes it on to the
// window title.
bool Prerelease() {
    FileVersionNumbers version;
    GetFileVersionString(ExecutablePath(), 0, false, version);
    return version.prerelease;
}

}  // namespace

// The widgets are created mostly without captions; ApplyLanguage fills those in and must run after
// this.
void TfrmScreenSaver::BuildParameterPanel() {
    pnlParameters = new QFrame(this);
    pnlParameters->setObjectName("pnlParameters");
    pnlParameters->setFrameShape(QFrame::Panel);
    pnlParameters->setFrameShadow(QFrame::Raised);
    pnlParameters->setGeometry(kPanelMargin, kPanelMargin, kPanelWidth, kPanelHeight);

    sbtImageList = MakeButton(pnlParameters, "sbtImageList", QRect(8, 8, 100, 25));
    sbtWebUpdate = MakeButton(pnlParameters, "sbtWebUpdate", QRect(341, 8, 100, 25));
    auto* lblLanguage = new QLabel(pnlParameters);
    lblLanguage->setObjectName("lblLanguage");
    lblLanguage->setGeometry(8, 330, 80, 21);
    cbxLanguage = new QComboBox(pnlParameters);
    cbxLanguage->setObjectName("cbxLanguage");
    cbxLanguage->setGeometry(92, 330, 110, 21);
    cbxLanguage->addItem(QStringLiteral("English"));
    sbtAbout = MakeButton(pnlParameters, "sbtAbout", QRect(8, 366, 25, 25));
    sbtAbout->setText(QStringLiteral("?"));
    sbtConfigurationComplete = MakeButton(pnlParameters, "sbtConfigurationComplete", QRect(206, 366, 75, 25));
    sbtCancel = MakeButton(pnlParameters, "sbtCancel", QRect(286, 366, 75, 25));
    sbtApply = MakeButton(pnlParameters, "sbtApply", QRect(366, 366, 75, 25));
    ColourCaption(sbtConfigurationComplete, QColor(0, 128, 0), true);
    ColourCaption(sbtCancel, QColor(128, 0, 0), true);
    ColourCaption(sbtApply, Qt::black, true);
    sbtApply->setEnabled(false);

    // Connected after "English" was added: the first item of an empty combo box moves its index
    // from -1 to 0, which would otherwise already call cbxLanguageChange.
    connect(cbxLanguage, &QComboBox::currentIndexChanged, this, [this] { cbxLanguageChange(); });
    connect(sbtConfigurationComplete, &QPushButton::clicked, this, [this] { sbtConfigurationCompleteClick(); });
    connect(sbtCancel, &QPushButton::clicked, this, [this] { close(); });
    connect(sbtAbout, &QPushButton::clicked, this, [this] { sbtAboutClick(); });
}

void TfrmScreenSaver::sbtAboutClick() {
    // The scroll choice is copied into the box here and back after ExecModal, so it carries over
    // to the next opening.
    frmAboutScr->ScrollInAboutPanel = ScrollInAboutPanel;
    frmAboutScr->Language = AppliedLanguage_;
    // Lays the box over the panel: with the window's contents at (730, 335) and the panel at (5,
    // 5), it goes to (735, 340).
    frmAboutScr->move(geometry().topLeft() + pnlParameters->pos());
    ExecModal(*frmAboutScr, ModalRequest{"about", "", "", {"OK"}, frmAboutScr});
    ScrollInAboutPanel = frmAboutScr->ScrollInAboutPanel;
}

void TfrmScreenSaver::CreateParameters() {
    BuildParameterPanel();
    pnlParameters->setEnabled(false);  // until the missing-pictures question is over
    SaverMode = smParameters;
    DisableSystemScreenSaver();
    // Must stay the second entry, because the list index is used as the language code: 0 English,
    // 1 French. The current index remains 0, so no change is signalled here.
    cbxLanguage->addItem(QStringLiteral("Français"));

    VirtualDisplay.SetDisplayContext(TDisplayContext::WindowedViewer);
    VirtualDisplay.OpenVirtualDisplaySettings(ProgramName);
    // The window in front stays usable: Linux lets no program disable another's window.

    CreateMessageDialog();
    frmFilename = new TfrmFilename(this);
    frmAboutScr = new TfrmAboutScr(this);
    MaxBufferLength = 200000;
    // The steps below work from the picture list, the current picture, the connection setting and
    // the language, so they follow the reading of the settings.
    ReadScreenSaverSettings();

    const int count = int(WorkingList.size());
    // Gives "0 images", "1 image" or "12 images". The word is the same in both languages, so
    // ApplyLanguage does not have to renew this hint.
    sbtImageList->setToolTip(QString::number(count) + Texts().txtImage + (count == 1 ? "" : "s"));
    sbtWebUpdate->setVisible(InternetConnection == 1);
    if (!ImageFileName.empty()) StoreCurrentImageParameters(ImageFileName);
    // The reference for cbxLanguageChange, which enables Apply when the chosen language differs
    // from it.
    LanguageAtStart_ = Language;
    PlaceParameterWindow();
}

void TfrmScreenSaver::PlaceParameterWindow() {
    // Qt hides a visible window when its flags change, so this belongs before show().
    setWindowFlags(Qt::Window | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowCloseButtonHint);
    setAutoFillBackground(true);
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, palette.color(QPalette::Button));
    setPalette(palette);
    // Margins on both sides make 459 x 409. The size is set before the move below, which centres
    // by width() and height().
    setFixedSize(kPanelWidth + 2 * kPanelMargin, kPanelHeight + 2 * kPanelMargin);
    const QScreen* primary = QGuiApplication::primaryScreen();
    // Qt returns a null primary screen when none is available; the work area is used then.
    const QRect area = VirtualDisplay.IsVirtualDisplayActive() && VirtualDisplay.OpenPopupsInFirstScreen() && primary
                           ? primary->geometry()
                           : VirtualDisplay.WorkArea();
    // On an area of 1920 x 1080 at (0, 0) this gives (730, 335), the halves being cut to whole
    // pixels. Adding left and top keeps it right for a screen that starts elsewhere.
    move(area.left() + (area.width() - width()) / 2, area.top() + (area.height() - height()) / 2);
}

// Any code but 1 becomes 0. AppliedLanguage_ is set first because Texts() chooses its set by it.
void TfrmScreenSaver::ApplyLanguage(int languageCode) {
    AppliedLanguage_ = languageCode == 1 ? 1 : 0;
    const TScreenSaverTexts& texts = Texts();
    SetMessageDialogButtonCaptions(texts.txtButtonOk.toStdString(), texts.txtButtonCancel.toStdString(),
                                   texts.txtButtonYes.toStdString(), texts.txtButtonNo.toStdString(), "");
    // Outside the configuration the dialogs get empty captions, and the panel's widgets, which
    // CreateParameters builds, must not be touched.
    if (SaverMode != smParameters) {
        SetMessageDialogCaptions("", "", "");
        return;
    }
    SetMessageDialogCaptions(texts.txtCaptionWarning.toStdString(), texts.txtCaptionError.toStdString(),
                             texts.txtCaptionInformation.toStdString());
    setWindowTitle(TitlePrefix(ProgramName, Prerelease()) + texts.txtParametersCaption);
    // The label has no field and is found by its object name, which must match the one in
    // BuildParameterPanel: the result is used without a null test.
    findChild<QLabel*>("lblLanguage")->setText(texts.txtLanguage);
    sbtConfigurationComplete->setText(texts.txtOk);
    sbtCancel->setText(texts.txtCancel);
    sbtApply->setText(texts.txtApply);
    sbtAbout->setToolTip(texts.txtAboutHint);
    sbtImageList->setText(texts.txtImageList);
    sbtWebUpdate->setText(texts.txtWebUpdate);
    // Without the blocker, setting the index could call cbxLanguageChange, which would set
    // Language and enter this method again.
    const QSignalBlocker blocker(cbxLanguage);
    cbxLanguage->setCurrentIndex(AppliedLanguage_ == 1 && cbxLanguage->count() > 1 ? 1 : 0);
}

const TScreenSaverTexts& TfrmScreenSaver::Texts() const { return ScreenSaverTextsFor(AppliedLanguage_); }

void TfrmScreenSaver::cbxLanguageChange() {
    Language = cbxLanguage->currentIndex() == 1 ? 1 : 0;
    ApplyLanguage(Language);
    // Going back to the starting language disables Apply again.
    sbtApply->setEnabled(Language != LanguageAtStart_);
}

void TfrmScreenSaver::sbtConfigurationCompleteClick() {
    // An enabled Apply button stands for unsaved changes; without them OK ends the window and
    // writes nothing.
    if (sbtApply->isEnabled()) WriteScreenSaverSettings(TSaverSettingsWrite::All);
    EndNow();
}

// Closing with changes that were not applied asks first.
bool TfrmScreenSaver::ParametersMayClose() {
    // Any answer but OK keeps the window open.
    if (!sbtApply->isEnabled()) return true;
    return ShowMessageDialogScr(Texts().txtExitQuestion.toStdString(), kMessageWarning,
                                kMessageButtonOk | kMessageButtonCancel, false, false, -1,
                                kMessageResultCancel) == kMessageResultOk;
}

}  // namespace lmv
