// The map window's browser on the web engine, built as the module
// LmvMapBrowser.so: the page may only become what the viewer allows, reads
// no local files, keeps nothing on disk, and hands new windows to the
// desktop's browser.
#pragma once

#include "viewer/web/MapBrowser.h"

class QWebEngineProfile;
class QWebEngineView;

namespace lmv {

class TMapPage;

class TMapBrowserEngine final : public TMapBrowser {
public:
    TMapBrowserEngine(QWidget* parent, TMapBrowserHooks hooks);
    ~TMapBrowserEngine() override;
    TMapBrowserEngine(const TMapBrowserEngine&) = delete;
    TMapBrowserEngine& operator=(const TMapBrowserEngine&) = delete;

    QWidget* Widget() override;
    void Navigate(const QString& address) override;
    QString Address() const override;
    QString Title() const override;

private:
    TMapBrowserHooks hooks_;
    QWebEngineProfile* profile_;
    TMapPage* page_;
    QWebEngineView* view_;
};

}  // namespace lmv
