/*
 * Shows a grid of display modes with their refresh rates, and tests rates by really switching the
 * display. FillRefreshRates has to run before SetFrequencyType, which relies on the filled lists
 * and the two-rate flag. WorkTable holds the per-mode choices: list picks and test results are
 * written to it, and HideDisabledModeButtons then brings the test buttons into line. A test saves
 * the window geometries, switches the mode and runs the test window, then stops the countdown and
 * restores first the mode, then the windows. On closing, type and table are compared with their
 * values at opening.
 */
#include "viewer/fullscreen/Frequency_fm.h"

#include <QApplication>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>
#include <QVBoxLayout>

#include "platform/ModalResponder.h"
#include "shared/DialogKeys.h"
#include "viewer/fullscreen/FullScreenTest_fm.h"

namespace lmv {
namespace {

constexpr int kDesignHeight = 320;

QString ModeCaption(TGraphicModes mode) {
    const TGraphicModeSize size = ModeFromEnum(mode);
    return QStringLiteral("%1 x %2  %3 bits").arg(size.width).arg(size.height).arg(size.depth);
}

// FindModeControls looks the controls up by these same names, so the prefixes used there and in
// the constructor must match.
QString ControlName(const char* prefix, int mode) {
    return QString::fromLatin1(prefix) + QString::fromStdString(GraphicModeName(TGraphicModes(mode)));
}

}  // namespace

// The test window is held by reference and has to outlive the dialog. The confirmation panel is a
// direct child outside any layout, which lets it lie over the mode rows.
TfrmFrequency::TfrmFrequency(QWidget* owner, TfrmFullScreenTest& testWindow)
    : TViewerDialog(owner, "frmFrequency", 621, kDesignHeight),
      TestWindow(testWindow),
      rgDisplayFrequencyType(new QGroupBox(QStringLiteral("Display Frequency"))),
      sbtSetAllModes(new QPushButton(QStringLiteral("Set all modes"))),
      sbtOk(new QPushButton(QStringLiteral("OK"))),
      sbtCancel(new QPushButton(QStringLiteral("Cancel"))),
      pnlConfirmSetAllModes(new QWidget(this)),
      lblModeSetting(new QLabel(pnlConfirmSetAllModes)),
      sbtConfirmTest(new QPushButton(QStringLiteral("OK"), pnlConfirmSetAllModes)),
      sbtCancelTest(new QPushButton(QStringLiteral("Cancel"), pnlConfirmSetAllModes)) {
    // One row per resolution, one column of label, test button and list per depth.
    auto* grid = new QGridLayout;
    grid->setHorizontalSpacing(4);
    grid->setVerticalSpacing(3);
    for (int m = 0; m < kGraphicModeCount; ++m) {
        // Modes are numbered four to a resolution. Mode 14 lands in row 3 with its label, button
        // and list in columns 6, 7 and 8.
        const int row = m / 4, column = 3 * (m % 4);
        auto* label = new QLabel(ModeCaption(TGraphicModes(m)));
        label->setObjectName(ControlName("lbl", m));
        auto* test = new QToolButton;
        test->setObjectName(ControlName("sbt", m));
        test->setText(QStringLiteral("Test"));
        test->setProperty("Tag", m);
        auto* rates = new QComboBox;
        rates->setObjectName(ControlName("cbx", m));
        rates->setProperty("Tag", m);
        rates->setMinimumWidth(72);
        grid->addWidget(label, row, column);
        grid->addWidget(test, row, column + 1);
        grid->addWidget(rates, row, column + 2);
        connect(test, &QToolButton::clicked, this, [this, m] { GraphicModeTestClick(m); });
        // The activated signal comes only from the user's pick, so filling a list or selecting by
        // code does not run cbxGMChange.
        connect(rates, &QComboBox::activated, this, [this, m] { cbxGMChange(m); });
    }
    // The four depths use columns 0 to 11; this empty one takes up the spare width.
    grid->setColumnStretch(12, 1);
    // Rows stay together at the top when the dialog is taller than they need.
    grid->setRowStretch(grid->rowCount(), 1);
    auto* modes = new QWidget;
    modes->setLayout(grid);
    setWindowTitle(QStringLiteral("Display modes settings"));

    rgDisplayFrequencyType->setObjectName("rgDisplayFrequencyType");
    auto* typeRow = new QHBoxLayout(rgDisplayFrequencyType);
    const char* const typeNames[] = {"Lowest", "Custom", "Highest"};
    for (int type = 0; type < 3; ++type) {
        TypeButtons[std::size_t(type)] = new QRadioButton(QString::fromLatin1(typeNames[type]));
        typeRow->addWidget(TypeButtons[std::size_t(type)]);
        // The clicked signal is not sent by setChecked, so SetFrequencyType can check a button
        // without calling itself again through this slot.
        connect(TypeButtons[std::size_t(type)], &QRadioButton::clicked, this,
                &TfrmFrequency::rgDisplayFrequencyTypeClick);
    }
    // The bottom row at its design positions: the button moves when the group hides.
    auto* bottom = new QWidget;
    bottom->setFixedSize(621, 96);
    rgDisplayFrequencyType->setParent(bottom);
    rgDisplayFrequencyType->setGeometry(0, 0, 380, 58);
    sbtSetAllModes->setObjectName("sbtSetAllModes");
    sbtSetAllModes->setParent(bottom);
    sbtSetAllModes->setGeometry(406, 22, 193, 27);
    sbtOk->setObjectName("sbtOk");
    sbtCancel->setObjectName("sbtCancel");
    sbtOk->setParent(bottom);
    sbtCancel->setParent(bottom);
    sbtOk->setGeometry(430, 66, 80, 26);
    sbtCancel->setGeometry(519, 66, 80, 26);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(11, 11, 0, 4);
    column->addWidget(modes);
    column->addWidget(bottom);
    // The dialog's size follows the layout, so it adapts when FillRefreshRates hides the rows of
    // modes not offered.
    column->setSizeConstraint(QLayout::SetFixedSize);
    // Never shorter than the design height: the confirmation panel must fit over a few mode rows.
    const QMargins margins = column->contentsMargins();
    // With the margins of 11 and 4 and the bottom row of 96, this comes to 209 less the layout's
    // spacing.
    modes->setMinimumHeight(kDesignHeight - margins.top() - margins.bottom() - column->spacing() - bottom->height());

    pnlConfirmSetAllModes->setObjectName("pnlConfirmSetAllModes");
    // Without its own background the panel would let the mode rows show through.
    pnlConfirmSetAllModes->setAutoFillBackground(true);
    pnlConfirmSetAllModes->setGeometry(11, 70, 599, 170);
    lblModeSetting->setObjectName("lblModeSetting");
    lblModeSetting->setWordWrap(true);
    lblModeSetting->setGeometry(12, 10, 575, 110);
    sbtConfirmTest->setObjectName("sbtConfirmTest");
    sbtCancelTest->setObjectName("sbtCancelTest");
    sbtConfirmTest->setGeometry(408, 132, 80, 26);
    sbtCancelTest->setGeometry(497, 132, 80, 26);
    pnlConfirmSetAllModes->hide();

    connect(sbtSetAllModes, &QPushButton::clicked, this, &TfrmFrequency::sbtSetAllModesClick);
    connect(sbtConfirmTest, &QPushButton::clicked, this, &TfrmFrequency::sbtConfirmTestClick);
    connect(sbtCancelTest, &QPushButton::clicked, this, &TfrmFrequency::sbtCancelTestClick);
    connect(sbtOk, &QPushButton::clicked, this, &QDialog::accept);
    connect(sbtCancel, &QPushButton::clicked, this, &QDialog::reject);
    // Has to come after the layouts are in place: findChild sees only descendants, and the grid's
    // controls become that through the layouts.
    FindModeControls();
}

void TfrmFrequency::FindModeControls() {
    for (int m = 0; m < kGraphicModeCount; ++m) {
        ModeControls& controls = Modes[std::size_t(m)];
        controls.label = findChild<QLabel*>(ControlName("lbl", m));
        controls.test = findChild<QToolButton*>(ControlName("sbt", m));
        controls.rates = findChild<QComboBox*>(ControlName("cbx", m));
        // qFatal ends the program, so the other methods can use these pointers without a null
        // check.
        if (!controls.label || !controls.test || !controls.rates)
            qFatal("Frequency_fm: the controls of %s are missing", GraphicModeName(TGraphicModes(m)).c_str());
    }
}

// Fills and shows or hides the controls but leaves the choice of item to SetFrequencyType, which
// has to follow.
void TfrmFrequency::FillRefreshRates() {
    const auto lists = RateLists(SystemDisplayModes().ListModes());
    // The lmv:: is needed because the member function of the same name hides the free one.
    SomeModeHasTwoRates_ = lmv::SomeModeHasTwoRates(lists);
    for (int m = 0; m < kGraphicModeCount; ++m) {
        const ModeControls& controls = Modes[std::size_t(m)];
        const QStringList& list = lists[std::size_t(m)];
        controls.rates->clear();
        controls.rates->addItems(list);
        for (QWidget* control : {static_cast<QWidget*>(controls.label), static_cast<QWidget*>(controls.test),
                                 static_cast<QWidget*>(controls.rates)})
            control->setVisible(!list.isEmpty());
    }
}

void TfrmFrequency::SetFrequencyType(int type) {
    FrequencyType_ = type;
    // Without a mode of two rates there is nothing to choose but per mode.
    if (!SomeModeHasTwoRates_) {
        // The type passed in is overridden here, so FrequencyType() reports the per-mode rule
        // whatever the caller asked for.
        FrequencyType_ = kFrequencyCustom;
        rgDisplayFrequencyType->hide();
        sbtSetAllModes->setGeometry(205, sbtSetAllModes->y(), 186, sbtSetAllModes->height());
    } else {
        rgDisplayFrequencyType->show();
        sbtSetAllModes->setGeometry(406, sbtSetAllModes->y(), 193, sbtSetAllModes->height());
    }
    // A type outside 0 to 2 leaves the radio buttons as they were instead of indexing past the
    // array.
    if (FrequencyType_ >= 0 && FrequencyType_ < 3) TypeButtons[std::size_t(FrequencyType_)]->setChecked(true);
    const bool custom = FrequencyType_ == kFrequencyCustom;
    for (const ModeControls& controls : Modes) controls.rates->setEnabled(custom);
    sbtSetAllModes->setEnabled(custom);
    // Comes last because the selection depends on the FrequencyType_ settled above.
    SelectRates();
}

void TfrmFrequency::rgDisplayFrequencyTypeClick() {
    for (int type = 0; type < 3; ++type)
        if (TypeButtons[std::size_t(type)]->isChecked()) SetFrequencyType(type);
    // Takes the focus off the radio button, so that keys go straight to the dialog's
    // keyPressEvent.
    setFocus();
}

// Rebuilds the lists from the items on screen, so the display is not asked again and indexes match
// the combo boxes. An empty list gets index -1, which means no selection.
void TfrmFrequency::SelectRates() {
    std::array<QStringList, kGraphicModeCount> lists;
    for (int m = 0; m < kGraphicModeCount; ++m) {
        const QComboBox* rates = Modes[std::size_t(m)].rates;
        for (int i = 0; i < rates->count(); ++i) lists[std::size_t(m)] << rates->itemText(i);
    }
    const auto selected = lmv::SelectRates(FrequencyType_, lists, WorkTable);
    for (int m = 0; m < kGraphicModeCount; ++m) Modes[std::size_t(m)].rates->setCurrentIndex(selected[std::size_t(m)]);
    HideDisabledModeButtons();
}

void TfrmFrequency::cbxGMChange(int mode) {
    WorkTable[std::size_t(mode)] = ParseRateText(Modes[std::size_t(mode)].rates->currentText());
    HideDisabledModeButtons();
}

void TfrmFrequency::HideDisabledModeButtons() {
    for (int m = 0; m < kGraphicModeCount; ++m) {
        const ModeControls& controls = Modes[std::size_t(m)];
        // "Off" counts only under the per-mode rule; under the other two, each offered mode can be
        // tested whatever the table holds.
        const bool off = FrequencyType_ == kFrequencyCustom && WorkTable[std::size_t(m)] == kRateOff;
        controls.test->setVisible(!off && controls.rates->count() > 0);
    }
}

// For Off, 60 Hz, 75 Hz the lowest rule tests 60 and the highest 75; the per-mode rule tests the
// item shown.
int TfrmFrequency::RateToTest(int mode) const {
    const QComboBox* rates = Modes[std::size_t(mode)].rates;
    if (FrequencyType_ == kFrequencyLowest) return ParseRateText(rates->itemText(std::min(1, rates->count() - 1)));
    if (FrequencyType_ == kFrequencyHighest) return ParseRateText(rates->itemText(rates->count() - 1));
    return ParseRateText(rates->currentText());
}

// Each call has to be paired with RestoreWindows before the next one, or the saved geometries
// would be overwritten with the changed ones.
void TfrmFrequency::ShrinkWindows() {
    QWidget* main = parentWidget();
    MainGeometry = main->geometry();
    OwnGeometry = geometry();
    main->resize(200, 150);
    resize(200, 150);
}

void TfrmFrequency::RestoreWindows() {
    parentWidget()->setGeometry(MainGeometry);
    setGeometry(OwnGeometry);
}

void TfrmFrequency::RestoreDisplayMode() {
    std::string error;
    if (!SystemDisplayModes().RestoreMode(error)) qWarning("display mode not restored: %s", error.c_str());
    // Lets events pending from the mode change be handled before the callers put the windows back.
    QApplication::processEvents();
}

// Leaves the display in the tested mode and the countdown running, whatever the user answers. The
// caller has to stop the countdown and restore the mode.
int TfrmFrequency::TestRate(int mode, int rate) {
    const TGraphicModeSize size = ModeFromEnum(TGraphicModes(mode));
    QString info = QStringLiteral("%1 x %2  %3 bits").arg(size.width).arg(size.height).arg(size.depth);
    // "On" stands for the display's own rate, so there is no number to show.
    if (rate != kRateOn) info += QStringLiteral("  %1 Hz").arg(rate);
    std::string error;
    const TModeRequest request{size.width, size.height, size.depth, rate};
    // RefreshRate() turns the values 0 to 2 into 0, so "On" is never sent to the display as 2 Hz.
    if (!SystemDisplayModes().SwitchMode({size.width, size.height, size.depth, request.RefreshRate()}, error)) {
        qWarning("display mode %s refused: %s", qPrintable(info), error.c_str());
        if (ReportSwitchFailure) ReportSwitchFailure(info);
        return TfrmFullScreenTest::kCancel;
    }
    TestWindow.PlaceForMode(size.width, size.height, info);
    TestWindow.StartTestCountdown();
    ModalRequest question{"mode-test", "", info.toStdString(), {}, &TestWindow};
    // One tick longer than the whole countdown, so the test window's own countdown can run out
    // first. Running out of time counts as Cancel.
    question.timeOutMs = TfrmFullScreenTest::kCountdownTicks * TfrmFullScreenTest::kTickMs + TfrmFullScreenTest::kTickMs;
    question.timeOutResult = TfrmFullScreenTest::kCancel;
    return ExecModal(TestWindow, question);
}

void TfrmFrequency::SelectItem(int mode, int index) {
    QComboBox* rates = Modes[std::size_t(mode)].rates;
    rates->setCurrentIndex(index);
    // Selecting by code does not trigger cbxGMChange, so the table has to be updated here.
    WorkTable[std::size_t(mode)] = ParseRateText(rates->currentText());
}

void TfrmFrequency::GraphicModeTestClick(int mode) {
    const int rate = RateToTest(mode);
    ShrinkWindows();
    const int result = TestRate(mode, rate);
    // A refused rate under the per-mode rule gives way to the next lower one, at the top "Off".
    if (result == TfrmFullScreenTest::kCancel && FrequencyType_ == kFrequencyCustom) {
        // After a refusal at 75 Hz in Off, 60 Hz, 75 Hz the index goes from 2 to 1, and a refusal
        // at 60 Hz leads to 0, "Off". The lower bound keeps it there.
        SelectItem(mode, std::max(0, Modes[std::size_t(mode)].rates->currentIndex() - 1));
        HideDisabledModeButtons();
    }
    TestWindow.StopTestCountdown();
    // The old mode returns before the windows do, since their saved geometry may not fit the
    // screen of a smaller test mode.
    RestoreDisplayMode();
    RestoreWindows();
}

// Tries each offered mode from its highest rate down until one is accepted. With Off, 60 Hz, 75
// Hz, refusing 75 and accepting 60 leaves 60 Hz selected; refusing both leaves "Off". The display
// stays in test modes between steps and is restored once, at the end.
void TfrmFrequency::TestAllModes() {
    ShrinkWindows();
    TestWindow.ShowEndProcess(true);
    bool aborted = false;
    for (int m = 0; m < kGraphicModeCount && !aborted; ++m) {
        QComboBox* rates = Modes[std::size_t(m)].rates;
        if (rates->count() == 0) continue;
        SelectItem(m, rates->count() - 1);
        // Stops at 1 because item 0 is "Off", which is not a rate to test.
        for (int n = rates->count() - 1; n >= 1; --n) {
            const int result = TestRate(m, ParseRateText(rates->itemText(n)));
            TestWindow.StopTestCountdown();
            if (result == TfrmFullScreenTest::kOk) break;
            // An abort keeps the item under test selected and leaves the later modes with their
            // earlier choices; the flag ends the outer loop.
            if (result == TfrmFullScreenTest::kAbort) {
                aborted = true;
                break;
            }
            // Selected before the next round, so an accepted rate is already in the list and the
            // table when the loop breaks.
            SelectItem(m, n - 1);
        }
    }
    TestWindow.ShowEndProcess(false);
    RestoreDisplayMode();
    RestoreWindows();
    HideDisabledModeButtons();
}

// Only asks; the tests start from sbtConfirmTestClick. The controls in the bottom row stay
// disabled until the panel is answered.
void TfrmFrequency::sbtSetAllModesClick() {
    EnableFrequencyControls(false);
    lblModeSetting->setText(SomeModeHasTwoRates_ ? txtRateSettingProcedure : txtModeCheckProcedure);
    pnlConfirmSetAllModes->show();
    // The panel was created before the mode rows, so without raising it would lie beneath them.
    pnlConfirmSetAllModes->raise();
}

void TfrmFrequency::sbtConfirmTestClick() {
    pnlConfirmSetAllModes->hide();
    EnableFrequencyControls(true);
    TestAllModes();
}

void TfrmFrequency::sbtCancelTestClick() {
    pnlConfirmSetAllModes->hide();
    EnableFrequencyControls(true);
}

void TfrmFrequency::EnableFrequencyControls(bool on) {
    rgDisplayFrequencyType->setEnabled(on);
    QPalette palette = rgDisplayFrequencyType->palette();
    // The title colour is set for all palette states, so it has to be put back to black when the
    // group is enabled again.
    palette.setColor(QPalette::WindowText, on ? QColor(Qt::black) : this->palette().color(QPalette::Dark));
    rgDisplayFrequencyType->setPalette(palette);
    // The button for all modes can be enabled without looking at the rule, since the panel opens
    // from that button and SetFrequencyType enables it only under the per-mode rule.
    for (QWidget* control : {sbtSetAllModes, sbtOk, sbtCancel}) control->setEnabled(on);
    setFocus();
}

// While the confirmation panel is up, the confirm and cancel keys answer the panel instead of
// closing the dialog. Keys that RunDialogKey does not take go on to the base class.
void TfrmFrequency::keyPressEvent(QKeyEvent* event) {
    const bool confirming = pnlConfirmSetAllModes->isVisible();
    if (!RunDialogKey(
            *event, [&] { confirming ? sbtConfirmTestClick() : accept(); },
            [&] { confirming ? sbtCancelTestClick() : reject(); }))
        TViewerDialog::keyPressEvent(event);
}

// Both accept and reject end here, and only a rejection with changes asks first. Returning without
// the base call keeps the dialog open; with no ConfirmDiscard set, the changes are dropped without
// a question.
void TfrmFrequency::done(int result) {
    const bool changed = FrequencyType_ != TypeAtOpen || WorkTable != TableAtOpen;
    if (result == QDialog::Rejected && changed && ConfirmDiscard && !ConfirmDiscard()) return;
    TViewerDialog::done(result);
}

}  // namespace lmv
