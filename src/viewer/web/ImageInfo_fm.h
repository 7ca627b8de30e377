// The picture information window: description, coordinates with their
// source, the map button, sizes, slide count, file size, the 360-degree
// score and the author's links, over an animated gradient.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include <QDialog>
#include <QRect>
#include <QTimer>

#include "platform/Processes.h"
#include "shared/ProductSiteSettings.h"
#include "shared/VexoUtils.h"
#include "viewer/settings/ViewerSettings.h"
#include "viewer/texts/WebTexts.h"
#include "viewer/web/MapModes.h"

class QLabel;
class QPushButton;

namespace lmv {

class TGradient;
class TfrmGMap;
class TScoreBlock;
class TCoordinateLine;

// Everything the window shows and the map button needs.
struct TImageInfoValues {
    int language = 0;
    std::string pictureName;  // file name without extension
    std::string fileName;     // with extension
    TPictureInfo info;        // map type, zoom and marker as the map is to use them
    bool coordinatesAvailable = false;
    int width = 0;
    int height = 0;
    std::int64_t fileSize = 0;
    int slideCount = -1;  // -1: the slide show is off
    int scrollAxis = 1;
    bool show360 = false;
    std::int64_t score360 = 0;
    bool viewerDebug = false;
    int mapMode = mmBrowser;
    WebConnection connection;  // internet mode, proxy values and user code
    ProductSiteSettings site;
    QRect mapArea;  // where the own map window may stand
    NumberSeparators separators;
    std::string bytesWord = "bytes";
};

class TfrmImageInfo final : public QDialog {
    Q_OBJECT
public:
    // openInBrowser also serves the map window.
    TfrmImageInfo(QWidget* owner, PageOpener openInBrowser);
    ~TfrmImageInfo() override;

    void SetTexts(const TImageInfoTexts& texts, const TMapWindowTexts& mapTexts);
    void SetValues(const TImageInfoValues& values);
    // The map mode after the window closed: the map button may have changed it.
    int MapMode() const { return values_.mapMode; }

    // Shows the window modally (with the map window when the map button asks
    // for it); the result is 1 for OK, 2 for Cancel.
    int ShowModal();
    // The map key: presses the map button when it is usable, without showing the window.
    void PressMapButton();
    void sbtGMapClick();

    void LayoutImageInfo();
    bool ShowsDecimalCoordinates() const;
    void ShowDecimalCoordinates(bool decimal);
    // The start colour of the gradient now (it turns while the window is open).
    std::uint32_t GradientStartColor() const;
    TfrmGMap* MapWindow() const { return frmGMap; }

    QLabel* lblDescription;
    TCoordinateLine* lblCoordinatesDMS;
    TCoordinateLine* lblCoordinatesDecimal;
    QPushButton* sbtGMap;
    QLabel* lblDimensions;
    QLabel* lblSlideShow;
    QLabel* lblFileSize;
    QLabel* lblAuthorName;
    QLabel* lblAuthorEMail;
    QLabel* lblAuthorWebSite;
    TScoreBlock* pnl360Coefficient;
    QPushButton* sbtOk;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void reject() override { done(2); }

private:
    void FillLabels();
    int RunOwnMap();
    void tmrGradientTimer();
    void OpenAuthorEMail();
    void OpenAuthorWebSite();

    PageOpener openInBrowser_;
    TImageInfoTexts texts_;
    TMapWindowTexts mapTexts_;
    TImageInfoValues values_;
    std::string pendingMapAddress_;
    bool mapPending_ = false;
    TGradient* Gradient;
    QTimer tmrGradient;
    TfrmGMap* frmGMap = nullptr;
};

}  // namespace lmv
