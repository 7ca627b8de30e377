/*
 * Wraps a web engine view, page and profile behind the TMapBrowser interface and exports the two C
 * functions through which the viewer loads it. Navigation in the main frame is decided by the
 * viewer's hooks, and windows the page opens are turned into calls to openExternally. The pages
 * keep references to the hooks stored in the engine object, so that object must outlive them.
 */
#include "viewer/web/MapBrowserEngine.h"

#include <QWebEnginePage>
#include <QWebEngineProfile>
#include <QWebEngineSettings>
#include <QWebEngineView>

namespace lmv {
namespace {

// A window the page opened: its first address goes to the desktop's browser.
class TExternalPage final : public QWebEnginePage {
public:
    TExternalPage(QWebEngineProfile* profile, const TMapBrowserHooks& hooks)
        : QWebEnginePage(profile), hooks_(hooks) {}

protected:
    bool acceptNavigationRequest(const QUrl& url, NavigationType, bool) override {
        if (hooks_.openExternally) hooks_.openExternally(url.toString(QUrl::FullyEncoded));
        // The engine is still inside a call on this page, so the deletion has to wait for the
        // event loop.
        deleteLater();
        return false;
    }

private:
    const TMapBrowserHooks& hooks_;
};

}  // namespace

class TMapPage final : public QWebEnginePage {
public:
    TMapPage(QWebEngineProfile* profile, const TMapBrowserHooks& hooks) : QWebEnginePage(profile), hooks_(hooks) {
        // Set on this page's own settings. File access for local content and local storage are on
        // by default in the engine, so they must be switched off explicitly.
        for (const auto attribute : {QWebEngineSettings::LocalContentCanAccessFileUrls,
                                     QWebEngineSettings::LocalContentCanAccessRemoteUrls,
                                     QWebEngineSettings::LocalStorageEnabled, QWebEngineSettings::PluginsEnabled})
            settings()->setAttribute(attribute, false);
    }

protected:
    bool acceptNavigationRequest(const QUrl& url, NavigationType, bool isMainFrame) override {
        if (!isMainFrame) {
            // Frames inside the map page (the map tiles' own pages) stay on the web.
            const QString scheme = url.scheme().toLower();
            return scheme == "http" || scheme == "https" || url.toString() == QStringLiteral("about:blank");
        }
        // Without a mayNavigate hook the main frame may go nowhere.
        return hooks_.mayNavigate && hooks_.mayNavigate(url.toString(QUrl::FullyEncoded));
    }

    // The new page exists only to receive the address, which is not known yet at this point.
    QWebEnginePage* createWindow(WebWindowType) override { return new TExternalPage(profile(), hooks_); }

private:
    const TMapBrowserHooks& hooks_;
};

// The page must get the member hooks_, not the parameter, which has been moved from. The view is a
// child of parent, so destroy this object before parent; otherwise the view would be deleted
// twice.
TMapBrowserEngine::TMapBrowserEngine(QWidget* parent, TMapBrowserHooks hooks)
    : hooks_(std::move(hooks)),
      // No storage name: an off-the-record profile, nothing written to disk.
      profile_(new QWebEngineProfile()),
      page_(new TMapPage(profile_, hooks_)),
      view_(new QWebEngineView(parent)) {
    view_->setObjectName("wbGMap");
    view_->setPage(page_);
    // The view is the connection's context, so deleting it first in the destructor also ends this
    // callback.
    QObject::connect(page_, &QWebEnginePage::loadFinished, view_, [this](bool ok) {
        if (hooks_.loadFinished) hooks_.loadFinished(ok);
    });
}

TMapBrowserEngine::~TMapBrowserEngine() {
    // The page goes before its profile, the view before its page.
    delete view_;
    delete page_;
    delete profile_;
}

QWidget* TMapBrowserEngine::Widget() { return view_; }
void TMapBrowserEngine::Navigate(const QString& address) { page_->load(QUrl(address)); }
// Encoded the same way as the addresses given to the hooks, so the two can be compared.
QString TMapBrowserEngine::Address() const { return page_->url().toString(QUrl::FullyEncoded); }
QString TMapBrowserEngine::Title() const { return page_->title(); }

}  // namespace lmv

extern "C" {

// The viewer finds this by name and refuses the module if the number differs from its own.
__attribute__((visibility("default"))) int LmvMapBrowserInterface() { return lmv::kMapBrowserInterface; }

// The hooks are copied, so the caller's structure need not outlive the call. The caller owns the
// returned object.
__attribute__((visibility("default"))) lmv::TMapBrowser* LmvCreateMapBrowser(QWidget* parent,
                                                                               const lmv::TMapBrowserHooks* hooks) {
    return new lmv::TMapBrowserEngine(parent, *hooks);
}
}
