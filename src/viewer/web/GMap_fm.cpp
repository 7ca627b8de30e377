/*
 * Shows a web page inside a modal dialog and reports through the result code how the user left it.
 * The browser is created by the first ShowMap that needs it and kept for later calls. Its hooks
 * test addresses against site_, pass outside pages to openInBrowser_ and note in pageLoaded_ that
 * a real page has arrived. SetProductSite therefore has to come before ShowMap.
 */
#include "viewer/web/GMap_fm.h"

#include <QCoreApplication>
#include <QCursor>
#include <QKeyEvent>
#include <QPushButton>
#include <QStyle>
#include <QTimer>
#include <QToolButton>

#include "platform/ModalResponder.h"
#include "viewer/web/MapBrowser.h"
#include "viewer/web/MapModes.h"

namespace lmv {

TfrmGMap::TfrmGMap(QWidget* owner, PageOpener openInBrowser) : QDialog(owner), openInBrowser_(std::move(openInBrowser)) {
    setObjectName("frmGMap");
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    setFixedSize(kClientWidth, kClientHeight);
    pnlGMap = new QWidget(this);
    pnlGMap->setObjectName("pnlGMap");
    pnlGMap->setGeometry(2, 2, 600, 450);
    sbtImageInfo = new QToolButton(this);
    sbtImageInfo->setObjectName("sbtImageInfo");
    sbtImageInfo->setIcon(style()->standardIcon(QStyle::SP_MessageBoxInformation));
    sbtImageInfo->setGeometry(8, 457, 28, 28);
    sbtOk = new QPushButton(QStringLiteral("OK"), this);
    sbtOk->setObjectName("sbtOk");
    sbtOk->setGeometry(264, 459, 75, 25);
    sbtOk->setDefault(true);
    connect(sbtOk, &QPushButton::clicked, this, [this] { done(kMapResultOk); });
    connect(sbtImageInfo, &QToolButton::clicked, this, [this] { done(kMapResultImageInfo); });
}

// Defined here because deleting the unique_ptr member needs the complete TMapBrowser, which the
// header only declares.
TfrmGMap::~TfrmGMap() = default;

void TfrmGMap::SetTexts(const TMapWindowTexts& texts) {
    sbtImageInfo->setToolTip(texts.sbtImageInfo);
    sbtOk->setText(texts.sbtOk);
}

bool TfrmGMap::EnsureBrowser() {
    if (browser_) return true;
    TMapBrowserHooks hooks;
    hooks.mayNavigate = [this](const QString& address) {
        return IsMapNavigationAllowed(address.toStdString(), site_);
    };
    // Once the page's request has been answered: telling the user that no browser opened it waits for a click.
    hooks.openExternally = [this](const QString& address) {
        // With this as the timer's context the call is dropped if the window is destroyed first.
        // The address is captured by value because the hook's reference need not outlive the hook.
        QTimer::singleShot(0, this, [this, address] { openInBrowser_(address.toStdString()); });
    };
    // A refused attempt to leave ends as a failed load; the map page stays loaded.
    hooks.loadFinished = [this](bool ok) {
        // The blank page that ShowMap loads first also reports success and must not count as the
        // map.
        if (ok && PageAddress() != QStringLiteral("about:blank")) pageLoaded_ = true;
    };
    browser_ = CreateMapBrowser(pnlGMap, std::move(hooks));
    // browser_ stays null after a failure, so the next ShowMap tries again.
    if (!browser_) return false;
    browser_->Widget()->setGeometry(0, 0, pnlGMap->width(), pnlGMap->height());
    browser_->Widget()->show();
    return true;
}

int TfrmGMap::ShowMap(const std::string& address) {
    const ModalRequest request{"map-window", windowTitle().toStdString(), address, {}, this};
    if (const auto answer = AnswerModal(request)) return answer->result;
    if (!EnsureBrowser()) {
        openInBrowser_(address);
        return 0;
    }
    pageLoaded_ = false;
    // The blank page replaces the map of an earlier call, and processing events lets that take
    // effect before the new address is requested.
    browser_->Navigate(QStringLiteral("about:blank"));
    QCoreApplication::processEvents();
    browser_->Navigate(QString::fromStdString(address));
    sbtOk->setFocus();
    return exec();
}

QString TfrmGMap::PageAddress() const { return browser_ ? browser_->Address() : QString(); }
QString TfrmGMap::PageTitle() const { return browser_ ? browser_->Title() : QString(); }

void TfrmGMap::keyPressEvent(QKeyEvent* event) {
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        done(kMapResultOk);
        return;
    case Qt::Key_M:
        done(kMapResultCancel);
        return;
    default:
        QDialog::keyPressEvent(event);
    }
}

}  // namespace lmv
