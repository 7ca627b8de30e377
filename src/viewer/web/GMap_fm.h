// The viewer's own map window: the product site's map page in an embedded
// browser, with a button back to the picture information and OK. Results:
// 1 OK or Enter, 2 Esc, M or the close box, 4 back to the information window.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include <QDialog>

#include "platform/Processes.h"
#include "shared/ProductSiteSettings.h"
#include "viewer/texts/WebTexts.h"

class QPushButton;
class QToolButton;
class QWidget;

namespace lmv {

class TMapBrowser;

inline constexpr int kMapResultOk = 1;
inline constexpr int kMapResultCancel = 2;
inline constexpr int kMapResultImageInfo = 4;

class TfrmGMap final : public QDialog {
    Q_OBJECT
public:
    static constexpr int kClientWidth = 604;
    static constexpr int kClientHeight = 489;

    // Pages outside the map, and the map itself without the browser module, open with openInBrowser.
    TfrmGMap(QWidget* owner, PageOpener openInBrowser);
    ~TfrmGMap() override;

    void SetTexts(const TMapWindowTexts& texts);
    // The page may not leave this site's host.
    void SetProductSite(const ProductSiteSettings& site) { site_ = site; }

    // Loads the empty page, then the map address, and shows the window
    // modally. Without the browser module the address goes to the desktop's
    // browser and the result is 0 (nothing to close).
    int ShowMap(const std::string& address);

    // What the browser shows now (empty without the browser).
    QString PageAddress() const;
    QString PageTitle() const;
    bool PageLoaded() const { return pageLoaded_; }

    QWidget* pnlGMap;
    QToolButton* sbtImageInfo;
    QPushButton* sbtOk;

protected:
    void keyPressEvent(QKeyEvent* event) override;
    // Esc and the close box.
    void reject() override { done(kMapResultCancel); }

private:
    bool EnsureBrowser();

    PageOpener openInBrowser_;
    ProductSiteSettings site_;
    std::unique_ptr<TMapBrowser> browser_;
    bool pageLoaded_ = false;
};

}  // namespace lmv
