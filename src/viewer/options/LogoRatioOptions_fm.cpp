/*
 * Lets the user pick a logo file, its automatic size as a percentage, and two margins. The Logo
 * fields hold the working values, and the setters change a field together with its control. Typed
 * numbers reach the fields only through ValidateLogoValues, so it has to run before the fields are
 * compared or copied. The Given fields hold the state that cancel returns to and OK replaces. A
 * removed logo is remembered while the dialog is shown, so that the same button can bring it back.
 */
#include "viewer/options/LogoRatioOptions_fm.h"

#include <algorithm>
#include <filesystem>

#include <QCheckBox>
#include <QEvent>
#include <QFileDialog>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QRegularExpressionValidator>
#include <QToolButton>

#include "platform/ModalResponder.h"
#include "platform/SpecialFolders.h"
#include "shared/FolderNameConv.h"
#include "shared/PictureFileDialog.h"
#include "viewer/options/OptionValues.h"
#include "viewer/texts/DialogControls.h"

namespace lmv {
namespace {

namespace fs = std::filesystem;

// The logo's factory values: auto size, 10 %, margins 0.3 % and 0.4 %.
constexpr int kFactoryRatio = 10;
// Margins are whole tenths of a percent: 3 is shown as 0.3.
constexpr int kFactoryXMargin = 3;
constexpr int kFactoryYMargin = 4;

QLineEdit* MakeNumberEdit(QWidget* parent, const char* name, QRect geometry) {
    auto* edit = new QLineEdit(parent);
    edit->setObjectName(QString::fromLatin1(name));
    edit->setGeometry(geometry);
    // Four characters hold the largest margin, 99.9.
    edit->setMaxLength(4);
    // Digits and "." only; every other key is dropped.
    edit->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9.]*")), edit));
    // The pattern checks characters, not numbers, so "1..2" can still be typed; whether the text
    // is a number is settled in ValidateLogoValues. The validator belongs to the edit and goes
    // with it.
    return edit;
}

bool IsDirectory(const std::string& path) {
    // The overload with an error code returns false for a path that cannot be read, where the
    // other would throw.
    std::error_code error;
    return !path.empty() && fs::is_directory(path, error);
}

}  // namespace

TfrmLogoRatioOptions::TfrmLogoRatioOptions(QWidget* owner)
    : TKeptValuesDialog(owner, "frmLogoRatioOptions", 330, 222),
      edtLogoFilename(new QLineEdit(this)),
      sbtChangeLogoFilename(MakeSpeedButton(this, "sbtChangeLogoFilename", QString(), QRect(150, 40, 80, 24))),
      sbtRemoveLogoFilename(MakeSpeedButton(this, "sbtRemoveLogoFilename", QString(), QRect(236, 40, 80, 24))),
      chbLogoAutoSize(new QCheckBox(this)),
      lblLogoRatioValue(MakeLabel(this, "lblLogoRatioValue", QString(), QRect(30, 98, 160, 22))),
      edtLogoRatioValue(MakeNumberEdit(this, "edtLogoRatioValue", QRect(196, 98, 50, 22))),
      lblPercent(MakeLabel(this, "lblPercent", QStringLiteral("%"), QRect(250, 98, 16, 22))),
      edtLogoXMargin(MakeNumberEdit(this, "edtLogoXMargin", QRect(196, 124, 50, 22))),
      edtLogoYMargin(MakeNumberEdit(this, "edtLogoYMargin", QRect(196, 150, 50, 22))),
      sbtDefault(MakeSpeedButton(this, "sbtDefault", QString(), QRect(12, 185, 130, 24))) {
    MakeLabel(this, "lblLogoFilename", QString(), QRect(12, 12, 120, 22));
    edtLogoFilename->setObjectName("edtLogoFilename");
    edtLogoFilename->setGeometry(12, 40, 132, 22);
    edtLogoFilename->setReadOnly(true);
    chbLogoAutoSize->setObjectName("chbLogoAutoSize");
    chbLogoAutoSize->setGeometry(12, 74, 250, 22);
    MakeLabel(this, "lblLogoXMargin", QString(), QRect(30, 124, 160, 22));
    MakeLabel(this, "lblLogoYMargin", QString(), QRect(30, 150, 160, 22));
    MakeLabel(this, "lblPercentX", QStringLiteral("%"), QRect(250, 124, 16, 22));
    MakeLabel(this, "lblPercentY", QStringLiteral("%"), QRect(250, 150, 16, 22));
    // The buttons stand below the last margin, as far from the bottom edge as the labels from the left.
    sbtOk->move(240, 184);
    sbtCancel->move(280, 184);
    connect(sbtRemoveLogoFilename, &QToolButton::clicked, this, [this] { sbtRemoveLogoFilenameClick(); });
    connect(sbtChangeLogoFilename, &QToolButton::clicked, this, [this] { sbtChangeLogoFilenameClick(); });
    connect(sbtDefault, &QToolButton::clicked, this, [this] { sbtDefaultClick(); });
    connect(chbLogoAutoSize, &QCheckBox::clicked, this, [this] { chbLogoAutoSizeClick(); });
    // The textEdited signal comes for the user's typing only. The setters change the text too, but
    // update the button themselves.
    for (QLineEdit* edit : {edtLogoRatioValue, edtLogoXMargin, edtLogoYMargin})
        connect(edit, &QLineEdit::textEdited, this, [this] { UpdateFactoryButton(); });
    // The filter sees a mouse press before the edit does.
    for (QLineEdit* edit : {edtLogoFilename, edtLogoRatioValue, edtLogoXMargin, edtLogoYMargin})
        edit->installEventFilter(this);
}

// A press in one of the edits first settles what was typed in the others, then goes on to the edit
// as usual. The file name edit is read-only but takes part, as a click there also leaves a number
// edit.
bool TfrmLogoRatioOptions::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::MouseButtonPress)
        for (QLineEdit* edit : {edtLogoFilename, edtLogoRatioValue, edtLogoXMargin, edtLogoYMargin})
            if (watched == edit) ValidateLogoValues();
    return TKeptValuesDialog::eventFilter(watched, event);
}

// The field keeps the full path, the edit shows just the file name, and the hint shows the path in
// shortened form. An empty name means no logo and clears both.
void TfrmLogoRatioOptions::SetLogoFilename(const std::string& name) {
    LogoFilename = name;
    edtLogoFilename->setText(QString::fromStdString(fs::path(name).filename().string()));
    edtLogoFilename->setToolTip(name.empty() ? QString() : QString::fromStdString(CompressFolderName(name, true)));
    // Has to follow the change of LogoFilename, which decides the button's caption.
    UpdateRemoveLogoButton();
}

void TfrmLogoRatioOptions::SetLogoAutoSizeChecked(bool on) {
    LogoAutoSize = on;
    chbLogoAutoSize->setChecked(on);
    // The percentage matters only with automatic size, so its three controls are greyed without
    // it. LogoRatio keeps its number.
    for (QWidget* w : {static_cast<QWidget*>(lblLogoRatioValue), static_cast<QWidget*>(edtLogoRatioValue),
                       static_cast<QWidget*>(lblPercent)})
        w->setEnabled(on);
    UpdateFactoryButton();
}

void TfrmLogoRatioOptions::SetLogoRatioValue(int percent) {
    LogoRatio = percent;
    edtLogoRatioValue->setText(QString::number(percent));
    UpdateFactoryButton();
}

void TfrmLogoRatioOptions::SetLogoXMarginValue(int tenths) {
    LogoXMargin = tenths;
    edtLogoXMargin->setText(TenthsText(tenths));
    UpdateFactoryButton();
}

void TfrmLogoRatioOptions::SetLogoYMarginValue(int tenths) {
    LogoYMargin = tenths;
    edtLogoYMargin->setText(TenthsText(tenths));
    UpdateFactoryButton();
}

// Reads each edit and writes it back through its setter, which also tidies the text. Where an edit
// yields no value, the field's last one is shown again. A margin typed as 2.5 is multiplied by 10,
// kept as 25 and shown as 2.5.
void TfrmLogoRatioOptions::ValidateLogoValues() {
    SetLogoRatioValue(ScaledValueFromText(edtLogoRatioValue->text(), 1, 1, 50).value_or(LogoRatio));
    SetLogoXMarginValue(ScaledValueFromText(edtLogoXMargin->text(), 10, 0, 999).value_or(LogoXMargin));
    SetLogoYMarginValue(ScaledValueFromText(edtLogoYMargin->text(), 10, 0, 999).value_or(LogoYMargin));
}

// Reads the controls and not the fields, so the answer follows each key before anything is
// validated. An edit without a number gives an empty optional, which equals no factory value. With
// the box checked, the texts 10, 0.3 and 0.4 give 10, 3 and 4, and the answer is true.
bool TfrmLogoRatioOptions::IsLogoFactorySetting() const {
    return chbLogoAutoSize->isChecked() && ScaledValueFromText(edtLogoRatioValue->text(), 1, 0, 1000) == kFactoryRatio &&
           ScaledValueFromText(edtLogoXMargin->text(), 10, 0, 10000) == kFactoryXMargin &&
           ScaledValueFromText(edtLogoYMargin->text(), 10, 0, 10000) == kFactoryYMargin;
}

void TfrmLogoRatioOptions::UpdateFactoryButton() { sbtDefault->setEnabled(!IsLogoFactorySetting()); }

// One button with three states: remove while there is a logo, restore while only a removed one is
// remembered, and greyed when there is neither.
void TfrmLogoRatioOptions::UpdateRemoveLogoButton() {
    if (!LogoFilename.empty()) {
        sbtRemoveLogoFilename->setText(RemoveCaption);
        sbtRemoveLogoFilename->setEnabled(true);
    } else if (!removedLogo_.empty()) {
        sbtRemoveLogoFilename->setText(RestoreCaption);
        sbtRemoveLogoFilename->setEnabled(true);
    } else {
        sbtRemoveLogoFilename->setText(RemoveCaption);
        sbtRemoveLogoFilename->setEnabled(false);
    }
}

void TfrmLogoRatioOptions::sbtRemoveLogoFilenameClick() {
    if (!LogoFilename.empty()) {
        // Remembered before the name is cleared: SetLogoFilename updates the button, which would
        // be greyed if removedLogo_ were still empty.
        removedLogo_ = LogoFilename;
        SetLogoFilename({});
    } else {
        SetLogoFilename(removedLogo_);
    }
}

void TfrmLogoRatioOptions::sbtChangeLogoFilenameClick() {
    ValidateLogoValues();
    std::string folder;
    std::string file;
    // The starting folder is that of the current logo, then the last one used, then the default,
    // and last the program's own. The two stored folders count only if they still exist. The
    // current file is also selected in the dialog.
    if (!LogoFilename.empty()) {
        folder = fs::path(LogoFilename).parent_path().string();
        file = LogoFilename;
    } else if (IsDirectory(LastLogoPath)) {
        folder = LastLogoPath;
    } else if (IsDirectory(DefaultLogoFolder)) {
        folder = DefaultLogoFolder;
    } else {
        folder = ExecutableFolder().string();
    }
    const std::string filter = ToolkitFilter(kPictureFileFilter);
    QFileDialog dialog(this, QString(), QString::fromStdString(folder), QString::fromStdString(filter));
    dialog.setFileMode(QFileDialog::ExistingFile);
    if (!file.empty()) dialog.selectFile(QString::fromStdString(file));
    std::string chosen;
    // An answer from here stands in for the file dialog, which is then not run. Cancelling either
    // way returns with the logo unchanged.
    if (const auto answer = AnswerModal({modal_kind::kOpenFile, "", file.empty() ? folder : file, {filter}, &dialog})) {
        if (answer->result != QDialog::Accepted) return;
        chosen = answer->text;
    } else if (dialog.exec() == QDialog::Accepted && !dialog.selectedFiles().isEmpty()) {
        chosen = dialog.selectedFiles().first().toStdString();
    } else {
        return;
    }
    std::error_code error;
    // Makes the path absolute and resolves its links and dots. A file that does not exist is no
    // error at this step, so the next line tests for it.
    const fs::path full = fs::weakly_canonical(fs::absolute(chosen, error), error);
    if (!error && fs::is_regular_file(full, error)) {
        SetLogoFilename(full.string());
        // Kept only after a successful choice, so a bad one does not move the next starting
        // folder.
        LastLogoPath = full.parent_path().string();
    } else {
        // A choice that is not a regular file clears the logo instead of keeping the old one.
        SetLogoFilename({});
    }
}

// Each setter checks the factory state again, so the button greys itself after the last one that
// was needed. The logo file is not part of the defaults and stays.
void TfrmLogoRatioOptions::sbtDefaultClick() {
    SetLogoAutoSizeChecked(true);
    SetLogoRatioValue(kFactoryRatio);
    SetLogoXMarginValue(kFactoryXMargin);
    SetLogoYMarginValue(kFactoryYMargin);
}

void TfrmLogoRatioOptions::chbLogoAutoSizeClick() {
    // The click has already changed the box; this brings the field and the greyed controls after
    // it.
    SetLogoAutoSizeChecked(chbLogoAutoSize->isChecked());
    ValidateLogoValues();
}

// A removed logo can be restored only within the same showing. The update also puts on captions
// that a language switch has stored since.
void TfrmLogoRatioOptions::showEvent(QShowEvent* event) {
    TKeptValuesDialog::showEvent(event);
    removedLogo_.clear();
    UpdateRemoveLogoButton();
    UpdateFactoryButton();
}

// Compares the fields, so text still being typed would go unnoticed unless ValidateLogoValues ran
// first; reject sees to that.
bool TfrmLogoRatioOptions::ValuesChanged() const {
    return LogoFilename != GivenLogoFilename || LogoAutoSize != GivenLogoAutoSize || LogoRatio != GivenLogoRatio ||
           LogoXMargin != GivenLogoXMargin || LogoYMargin != GivenLogoYMargin;
}

// Goes through the setters so that the controls show the given values as well, not just the
// fields.
void TfrmLogoRatioOptions::RestoreGivenValues() {
    SetLogoFilename(GivenLogoFilename);
    SetLogoAutoSizeChecked(GivenLogoAutoSize);
    SetLogoRatioValue(GivenLogoRatio);
    SetLogoXMarginValue(GivenLogoXMargin);
    SetLogoYMarginValue(GivenLogoYMargin);
}

void TfrmLogoRatioOptions::sbtOkClick() {
    // Typed numbers have to be in the fields before these are copied, or OK would hand over the
    // earlier ones.
    ValidateLogoValues();
    GivenLogoFilename = LogoFilename;
    GivenLogoAutoSize = LogoAutoSize;
    GivenLogoRatio = LogoRatio;
    GivenLogoXMargin = LogoXMargin;
    GivenLogoYMargin = LogoYMargin;
    accept();
}

// Cancel validates first, so that a half-typed number counts as it reads.
void TfrmLogoRatioOptions::reject() {
    ValidateLogoValues();
    TKeptValuesDialog::reject();
}

}  // namespace lmv
