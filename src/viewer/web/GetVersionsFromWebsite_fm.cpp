/*
 * Compares the installed versions with the reply of the product site and lays the result out in a
 * fixed-size window. SetTexts and Prepare must run before CheckVersionsOnWebsite, which reads
 * texts_ and setup_, stores the reply in rawReply_ and the outcome in comparison_, then fills the
 * labels. The page addresses and the Debug box are built from these stored values. The same window
 * can be checked repeatedly, so a check has to undo what an earlier one left in the labels,
 * positions and buttons.
 */
#include "viewer/web/GetVersionsFromWebsite_fm.h"

#include <QLabel>
#include <QMessageBox>
#include <QPushButton>

#include "platform/ModalResponder.h"
#include "shared/ProductSiteAddresses.h"
#include "shared/ProductSiteClient.h"
#include "viewer/texts/DialogControls.h"

namespace lmv {
namespace {

// Lines are 416 wide from x = 8, which leaves 8 pixels on both sides of the 432 pixel window, so
// the centred text is centred in the window too.
QLabel* Line(QWidget* parent, const char* name, int top, int height = 20) {
    return MakeLabel(parent, name, {}, QRect(8, top, 416, height), Qt::AlignCenter);
}

QPushButton* Button(QWidget* parent, const char* name, QRect geometry) {
    auto* button = Placed(new QPushButton(parent), name, geometry);
    // A QPushButton in a dialog is auto-default and would take over Enter when it gets the focus.
    // Switching that off leaves Enter to sbtOk, the default button, unless another control handles
    // the key.
    button->setAutoDefault(false);
    return button;
}

void MoveTop(QWidget* widget, int top) { widget->move(widget->x(), top); }

}  // namespace

TfrmGetVersionsFromWebsite::TfrmGetVersionsFromWebsite(QWidget* owner, PageOpener openInBrowser)
    : TViewerDialog(owner, "frmGetVersionsFromWebsite", 432, 265), openInBrowser_(std::move(openInBrowser)) {
    setFixedSize(432, 265);
    lblNewVersionAvailable = Line(this, "lblNewVersionAvailable", 10, 24);
    QFont headline = lblNewVersionAvailable->font();
    headline.setBold(true);
    headline.setPointSize(headline.pointSize() + 2);
    lblNewVersionAvailable->setFont(headline);
    lblInfoNewVersion = Line(this, "lblInfoNewVersion", 38, 36);
    lblInfoNewVersion->setStyleSheet(QStringLiteral("QLabel { color: gray; }"));
    lblProgramVersion = Line(this, "lblProgramVersion", 95);
    lblProgramBuilds = Line(this, "lblProgramBuilds", 100);
    lblWebVersion = Line(this, "lblWebVersion", 137);
    lblWebBuilds = Line(this, "lblWebBuilds", 152);
    lblDownloadIt = Line(this, "lblDownloadIt", 184);
    sbtOk = Button(this, "sbtOk", QRect(170, 222, 40, 28));
    sbtCancel = Button(this, "sbtCancel", QRect(218, 222, 64, 28));
    sbtWhatsNew = Button(this, "sbtWhatsNew", QRect(12, 222, 100, 28));
    sbtDebug = Button(this, "sbtDebug", QRect(350, 222, 70, 28));
    sbtDebug->setText(QStringLiteral("Debug"));
    sbtOk->setDefault(true);
    connect(sbtOk, &QPushButton::clicked, this, &QDialog::accept);
    connect(sbtCancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(sbtWhatsNew, &QPushButton::clicked, this, &TfrmGetVersionsFromWebsite::sbtWhatsNewClick);
    connect(sbtDebug, &QPushButton::clicked, this, &TfrmGetVersionsFromWebsite::sbtDebugClick);
}

void TfrmGetVersionsFromWebsite::SetTexts(const TVersionTexts& texts) {
    texts_ = texts;
    setWindowTitle(texts.caption);
    lblInfoNewVersion->setText(texts.infoNewVersion);
    sbtWhatsNew->setText(texts.sbtWhatsNew);
    sbtOk->setText(texts.sbtOk);
    sbtCancel->setText(texts.sbtCancel);
}

// Each arg call replaces the lowest numbered marker still in the string, so the order of the calls
// must follow the markers, and the inserted names must not contain markers such as %1 themselves.
// Builds 120, 45 and 7 give the viewer name with 120, the screen saver name with 45 and LmvInfo
// with 7.
QString TfrmGetVersionsFromWebsite::BuildLine(int viewer, int screenSaver, int infoTool) const {
    return QStringLiteral("Build:    %1: %2   %3: %4   LmvInfo: %5")
        .arg(texts_.viewer)
        .arg(viewer)
        .arg(texts_.screenSaver)
        .arg(screenSaver)
        .arg(infoTool);
}

void TfrmGetVersionsFromWebsite::PlaceButtons(bool withCancel) {
    // Alone, the 40 pixel wide OK button stands at 196, so its middle is at 216, half of the
    // window's 432. With Cancel beside it, it moves back to 170.
    sbtOk->move(withCancel ? 170 : 196, sbtOk->y());
    sbtCancel->setVisible(withCancel);
}

bool TfrmGetVersionsFromWebsite::CheckVersionsOnWebsite() {
    // False is returned both for a failed request and for no newer version; error_ tells the two
    // apart, so it is reset before each check.
    error_ = false;
    const TLocalVersions& local = setup_.local;
    // Version 3.2.1 of 2010 reads "3.2.1  (2010)" after the caption, and "3.2.1 0  (2010)" when
    // prerelease is set.
    const QString localLine = texts_.localVersion +
                              QStringLiteral("%1.%2.%3").arg(local.major).arg(local.minor).arg(local.release) +
                              (local.prerelease ? QStringLiteral(" 0") : QString()) +
                              QStringLiteral("  (%1)").arg(setup_.releaseYear);
    lblProgramVersion->setText(localLine);
    // Removes the hint about the sibling programs that an earlier check may have left; it is set
    // again only when the build lines are hidden.
    lblProgramVersion->setToolTip(QString());
    lblInfoNewVersion->setVisible(!setup_.showBuilds);
    sbtDebug->setVisible(setup_.debugVisible);

    const HttpResult reply = RequestCurrentVersions(setup_.site, setup_.connection);
    if (!reply.ok) {
        ShowFailure();
        return false;
    }
    rawReply_ = reply.body;
    comparison_ = CompareVersions(local, ParseCurrentVersions(reply.body), setup_.betaWanted,
                                  texts_.historyBaseName.toStdString());
    const TVersionComparison& c = comparison_;

    // With builds shown the window only informs: it names the file on the site and offers OK
    // alone. Otherwise it asks whether to download, so Cancel is needed for the answer no.
    if (setup_.showBuilds) {
        lblDownloadIt->setText(texts_.fileOnWebsite + QString::fromStdString(c.downloadFile));
        PlaceButtons(false);
    } else {
        lblDownloadIt->setText(texts_.downloadQuestion + QStringLiteral(" ") +
                               QString::fromStdString(ProductSiteHostName(setup_.site)) + QStringLiteral("?"));
        PlaceButtons(true);
    }

    // A beta on display brings out the build lines even when showBuilds is off, but the download
    // question above stays as it was chosen.
    const bool buildLines = setup_.showBuilds || c.betaShown;
    lblProgramBuilds->setVisible(buildLines);
    lblWebBuilds->setVisible(buildLines);
    if (buildLines) {
        lblProgramBuilds->setText(BuildLine(local.build, c.localScreenSaverBuild, c.localInfoToolBuild));
        lblWebBuilds->setText(BuildLine(c.build, c.screenSaverBuild, c.infoToolBuild));
        // Four lines need the tighter spacing 80, 100, 132, 152; the two version lines alone stand
        // at 95 and 137. Both branches set the positions because the previous check may have used
        // the other layout.
        MoveTop(lblProgramVersion, 80);
        MoveTop(lblProgramBuilds, 100);
        MoveTop(lblWebVersion, 132);
        MoveTop(lblWebBuilds, 152);
    } else {
        MoveTop(lblProgramVersion, 95);
        MoveTop(lblWebVersion, 137);
        QString hint;
        // Without build lines, the state of the screen saver and the information tool appears only
        // as a tooltip on the local version. The line break is added only when both have something
        // to report, and an empty hint means both are current.
        if (c.screenSaver != TSiblingState::Current)
            hint = c.screenSaver == TSiblingState::Missing ? texts_.missingScreenSaver : texts_.oldScreenSaver;
        if (c.infoTool != TSiblingState::Current) {
            if (!hint.isEmpty()) hint += QStringLiteral("\n");
            hint += c.infoTool == TSiblingState::Missing ? texts_.missingInfoTool : texts_.oldInfoTool;
        }
        lblProgramVersion->setToolTip(hint);
    }

    sbtWhatsNew->setVisible(c.newerVersion);
    lblNewVersionAvailable->setText(c.newerVersion ? texts_.newVersionAvailable : texts_.noNewVersion);
    const QString beta = c.betaShown ? QStringLiteral(" beta %1").arg(c.betaNumber) : QString();
    // Version 3.3.0 of 2011 with beta number 2 reads "3.3.0 beta 2  (2011)" after the caption;
    // without a beta that part is left out.
    lblWebVersion->setText((c.newerVersion ? texts_.newVersionOnWebsite : texts_.latestVersionOnWebsite) +
                           QStringLiteral("%1.%2.%3").arg(c.major).arg(c.minor).arg(c.release) + beta +
                           QStringLiteral("  (%1)").arg(c.year));
    return c.newerVersion;
}

void TfrmGetVersionsFromWebsite::ShowFailure() {
    error_ = true;
    rawReply_.clear();
    lblWebVersion->clear();
    lblWebBuilds->clear();
    lblDownloadIt->clear();
    PlaceButtons(false);
    lblNewVersionAvailable->setText(texts_.invalidConnection);
    sbtDebug->setVisible(false);
    lblWebBuilds->setVisible(false);
    lblProgramBuilds->setVisible(setup_.showBuilds);
    if (setup_.showBuilds) {
        const TLocalVersions& local = setup_.local;
        // No comparison exists for a failed request, so the local builds come straight from
        // setup_, and the marker for a missing program is displayed as 0.
        const auto build = [](int b) { return b == kMissingBuild ? 0 : b; };
        lblProgramBuilds->setText(BuildLine(local.build, build(local.screenSaverBuild), build(local.infoToolBuild)));
        MoveTop(lblProgramVersion, 80);
        MoveTop(lblProgramBuilds, 100);
        sbtWhatsNew->setVisible(false);
    }
}

std::string TfrmGetVersionsFromWebsite::DownloadAddress() const {
    return DownloadPage(setup_.site, setup_.connection, comparison_.downloadFile, setup_.local.build, setup_.language);
}

std::string TfrmGetVersionsFromWebsite::HistoryAddress() const {
    return HistoryPage(setup_.site, setup_.connection, comparison_.historyFile);
}

void TfrmGetVersionsFromWebsite::sbtWhatsNewClick() { openInBrowser_(HistoryAddress()); }

void TfrmGetVersionsFromWebsite::sbtDebugClick() {
    QMessageBox box(QMessageBox::NoIcon, windowTitle(), QString::fromStdString(rawReply_), QMessageBox::Ok, this);
    // Plain text keeps Qt from interpreting markup in the reply, so the box shows the characters
    // as received.
    box.setTextFormat(Qt::PlainText);
    ExecModal(box, ModalRequest{modal_kind::kMessage, windowTitle().toStdString(), rawReply_, {"OK"}, &box});
}

}  // namespace lmv
