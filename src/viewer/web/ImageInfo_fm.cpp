/*
 * Shows the details of one picture in a dialog and offers its position on a map. SetValues stores
 * a snapshot, fills every label from it and then lays the window out again around the parts that
 * are shown. ShowModal runs the dialog in a loop, because the own map window opens only between
 * two runs: the map button leaves an address and a pending flag and ends the dialog, and RunOwnMap
 * takes over. Mouse presses on the child widgets arrive in one event filter, which switches the
 * coordinate format and opens the author's links.
 */
#include "viewer/web/ImageInfo_fm.h"

#include <algorithm>
#include <random>

#include <QCursor>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>

#include "platform/ModalResponder.h"
#include "shared/Gradient.h"
#include "shared/ProductSiteClient.h"
#include "shared/ProductSiteReplies.h"
#include "shared/RGBHSV.h"
#include "shared/VexoUtils.h"
#include "viewer/texts/DialogControls.h"
#include "viewer/texts/ViewerDialog.h"
#include "viewer/web/GMap_fm.h"
#include "viewer/web/ImageInfoParts.h"
#include "viewer/web/ImageInfoText.h"

namespace lmv {
namespace {

// These colours carry red in the lowest byte and blue in the third, the same packing
// RandomPaleColour returns. The start colour lasts only until ShowModal replaces it.
constexpr std::uint32_t kGradientStart = 14733504;
constexpr std::uint32_t kGradientMiddle = 0xFF0000;  // blue
constexpr std::uint32_t kGradientEnd = 15792376;

QLabel* InfoLabel(QWidget* parent, const char* name) { return MakeLabel(parent, name, {}, QRect(), Qt::AlignCenter); }

// Gives only the look of a link; the press itself is handled in eventFilter, which compares the
// label's pointer.
void MakeLink(QLabel* label) {
    label->setStyleSheet(QStringLiteral("QLabel { color: navy; }"));
    label->setCursor(Qt::PointingHandCursor);
}

// Only the hue is random. With value 224 and saturation 1/7 the channels lie between 224 * 6/7 =
// 192 and 224, so the colour is pale whatever the hue.
std::uint32_t RandomPaleColour() {
    static std::mt19937 generator{std::random_device{}()};
    const double hue = std::uniform_real_distribution<double>(0, 1)(generator);
    const TRGBBytes rgb = HSVToRGBBytes(hue, 1.0 / 7, 224.0 / 255, 255);
    return std::uint32_t(rgb.r) | std::uint32_t(rgb.g) << 8 | std::uint32_t(rgb.b) << 16;
}

// Uses the widget's present width, so the widget must have its final size before this is called.
void CentreAt(QWidget* widget, int width, int top) { widget->move((width - widget->width()) / 2, top); }

}  // namespace

TfrmImageInfo::TfrmImageInfo(QWidget* owner, PageOpener openInBrowser)
    : QDialog(owner), openInBrowser_(std::move(openInBrowser)) {
    setObjectName("frmImageInfo");
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    resize(381, 300);
    Gradient = new TGradient(this);
    Gradient->SetStartColor(kGradientStart);
    Gradient->SetMiddleColor(kGradientMiddle);
    Gradient->SetEndColor(kGradientEnd);
    lblDescription = InfoLabel(this, "lblDescription");
    lblCoordinatesDMS = new TCoordinateLine(this, "lblCoordinatesDMS");
    lblCoordinatesDecimal = new TCoordinateLine(this, "lblCoordinatesDecimal");
    sbtGMap = new QPushButton(this);
    sbtGMap->setObjectName("sbtGMap");
    sbtGMap->setAutoDefault(false);
    lblDimensions = InfoLabel(this, "lblDimensions");
    lblSlideShow = InfoLabel(this, "lblSlideShow");
    lblFileSize = InfoLabel(this, "lblFileSize");
    lblAuthorName = InfoLabel(this, "lblAuthorName");
    lblAuthorEMail = InfoLabel(this, "lblAuthorEMail");
    lblAuthorWebSite = InfoLabel(this, "lblAuthorWebSite");
    MakeLink(lblAuthorEMail);
    MakeLink(lblAuthorWebSite);
    pnl360Coefficient = new TScoreBlock(this);
    sbtOk = new QPushButton(QStringLiteral("OK"), this);
    sbtOk->setObjectName("sbtOk");
    sbtOk->setDefault(true);
    sbtOk->resize(75, 25);
    connect(sbtOk, &QPushButton::clicked, this, [this] { done(1); });
    connect(sbtGMap, &QPushButton::clicked, this, &TfrmImageInfo::sbtGMapClick);
    tmrGradient.setObjectName("tmrGradient");
    tmrGradient.setInterval(1000);
    connect(&tmrGradient, &QTimer::timeout, this, &TfrmImageInfo::tmrGradientTimer);
    // Every click on the window switches the coordinate line; the links open too.
    Gradient->installEventFilter(this);
    // The search is recursive and covers the parts inside the coordinate lines and the score block
    // too. A child created after this point would not be watched.
    for (QWidget* child : findChildren<QWidget*>()) child->installEventFilter(this);
}

TfrmImageInfo::~TfrmImageInfo() = default;

// The slide and file size texts are only stored here and reach their labels in FillLabels, so call
// this before SetValues. A map window that already exists is updated at once; a later one gets
// mapTexts_ when it is created.
void TfrmImageInfo::SetTexts(const TImageInfoTexts& texts, const TMapWindowTexts& mapTexts) {
    texts_ = texts;
    mapTexts_ = mapTexts;
    sbtGMap->setText(texts.sbtGMap);
    sbtOk->setText(texts.sbtOk);
    pnl360Coefficient->SetCaption(texts.lbl360Coefficient);
    if (frmGMap) frmGMap->SetTexts(mapTexts);
}

void TfrmImageInfo::SetValues(const TImageInfoValues& values) {
    values_ = values;
    FillLabels();
    LayoutImageInfo();
}

void TfrmImageInfo::FillLabels() {
    const TPictureInfo& info = values_.info;
    const int language = values_.language;
    const auto description = DisplayedDescription(info, language);
    QFont descriptionFont = font();
    // The picture name stands in when there is no description, and is set larger, at 18 points
    // instead of 14.
    descriptionFont.setPointSize(description ? 14 : 18);
    lblDescription->setFont(descriptionFont);
    lblDescription->setText(QString::fromStdString(description.value_or(values_.pictureName)));

    const bool pairs = CoordinatesAgree(info);
    lblCoordinatesDMS->SetLine(CoordinateLineDMS(info.Latitude, info.Longitude, language), info.CoordinatesSource,
                               pairs, CoordinateLineDMS(info.AlternateLatitude, info.AlternateLongitude, language));
    lblCoordinatesDecimal->SetLine(CoordinateLineDecimal(info.Latitude, info.Longitude, language),
                                   info.CoordinatesSource, pairs,
                                   CoordinateLineDecimal(info.AlternateLatitude, info.AlternateLongitude, language));
    lblCoordinatesDMS->setVisible(values_.coordinatesAvailable);
    // New values always start with the degrees, minutes and seconds line; at most one of the two
    // lines is shown, as both occupy the same place.
    lblCoordinatesDecimal->setVisible(false);

    const bool internet = values_.connection.InternetConnection == 1 || values_.connection.InternetConnection == 2;
    // Without a connection or with maps off the button disappears and the layout closes the gap;
    // with only the coordinates missing it stays, greyed out.
    sbtGMap->setVisible(internet && values_.mapMode != mmOff);
    sbtGMap->setEnabled(values_.coordinatesAvailable);

    const std::string& thousands = values_.separators.thousands;
    lblDimensions->setText(QString::fromStdString(DimensionsText(values_.width, values_.height, thousands)));
    lblDimensions->setVisible(values_.width != 0 || values_.height != 0);
    if (values_.slideCount > 0) {
        const TSlideSize slide = SlideSize(values_.width, values_.height, values_.slideCount, values_.scrollAxis);
        // The three-argument form of arg fills the placeholders in one pass, in the order count,
        // slide width, slide height.
        lblSlideShow->setText(texts_.slideFormat.arg(QString::fromStdString(FormatThousands(values_.slideCount, thousands)),
                                                     QString::fromStdString(FormatThousands(slide.width, thousands)),
                                                     QString::fromStdString(FormatThousands(slide.height, thousands))));
    }
    lblSlideShow->setVisible(values_.slideCount > 0);
    lblFileSize->setText(texts_.fileSizePrefix +
                         QString::fromStdString(FormatByteSize(values_.fileSize, values_.bytesWord, values_.separators)));
    lblFileSize->setToolTip(QString::fromStdString(FormatThousands(values_.fileSize, thousands) + " " + values_.bytesWord));
    lblFileSize->setVisible(values_.fileSize != 0);

    lblAuthorName->setText(QStringLiteral("© ") + QString::fromStdString(info.AuthorName));
    lblAuthorName->setVisible(!info.AuthorName.empty());
    lblAuthorEMail->setText(QString::fromStdString(info.AuthorEMail));
    lblAuthorEMail->setVisible(!info.AuthorEMail.empty());
    lblAuthorWebSite->setText(QString::fromStdString(info.AuthorWebSite));
    lblAuthorWebSite->setVisible(!info.AuthorWebSite.empty());

    pnl360Coefficient->SetScore(values_.score360, values_.viewerDebug);
    pnl360Coefficient->setVisible(values_.show360);
}

// Needs the texts, fonts and visibility to be set already, since the window's size follows from
// them. Run it again after any change to one of these.
void TfrmImageInfo::LayoutImageInfo() {
    for (QLabel* label : {lblDescription, lblDimensions, lblSlideShow, lblFileSize, lblAuthorName, lblAuthorEMail,
                          lblAuthorWebSite})
        label->adjustSize();
    sbtGMap->adjustSize();
    sbtGMap->resize(std::max(sbtGMap->width(), 150), 25);

    // isHidden tells whether a part was hidden explicitly. isVisible would be false for every part
    // while the window itself is not on screen, and the layout is also made then.
    const bool coordinates = !lblCoordinatesDMS->isHidden() || !lblCoordinatesDecimal->isHidden();
    const bool map = !sbtGMap->isHidden();
    const bool score = !pnl360Coefficient->isHidden();
    int width = 0;
    for (QWidget* item : std::initializer_list<QWidget*>{lblDescription, lblCoordinatesDMS, lblCoordinatesDecimal,
                                                        lblDimensions, lblSlideShow, lblFileSize, lblAuthorName,
                                                        lblAuthorEMail, lblAuthorWebSite})
        if (!item->isHidden()) width = std::max(width, item->width());
    if (map) width = std::max(width, 230);
    if (score) width = std::max(width, TScoreBlock::kMinimumWidth);
    width += 31;

    CentreAt(lblDescription, width, 44 - lblDescription->height() / 2);
    CentreAt(lblCoordinatesDMS, width, 76);
    CentreAt(lblCoordinatesDecimal, width, 76);
    const int mapTop = coordinates ? 108 : 81;
    CentreAt(sbtGMap, width, mapTop);
    // With coordinates and map button the lines start at 108 + 40 = 148. Three lines at 148, 170
    // and 192 leave y at 214; with no author or score the height is 214 + 53 = 267 and the OK
    // button stands at 224.
    int y = mapTop + (map ? 40 : 0);
    for (QLabel* line : {lblDimensions, lblSlideShow, lblFileSize}) {
        if (line->isHidden()) continue;
        CentreAt(line, width, y);
        y += 22;
    }
    // Each author line takes its room only when it is shown.
    const std::pair<QLabel*, int> author[] = {{lblAuthorName, 29}, {lblAuthorEMail, 33}, {lblAuthorWebSite, 48}};
    for (const auto& [line, room] : author) {
        if (line->isHidden()) continue;
        // The offset within the line's room is at most 11: the name's 29 gives 7, the mail's 33
        // gives 11, and the web site's 48 would give 26 but is held at 11.
        CentreAt(line, width, y + std::min(room - 22, 11));
        y += room;
    }
    if (score) {
        pnl360Coefficient->setGeometry(0, y, width, TScoreBlock::kHeight);
        y += TScoreBlock::kHeight;
    }
    const int height = y + 10 + 43;
    CentreAt(sbtOk, width, height - 43);
    setFixedSize(width, height);
}

bool TfrmImageInfo::ShowsDecimalCoordinates() const { return !lblCoordinatesDecimal->isHidden(); }

// Lays the window out again because the two lines may differ in width. Without coordinates it does
// nothing, so both lines stay hidden.
void TfrmImageInfo::ShowDecimalCoordinates(bool decimal) {
    if (!values_.coordinatesAvailable) return;
    lblCoordinatesDMS->setVisible(!decimal);
    lblCoordinatesDecimal->setVisible(decimal);
    LayoutImageInfo();
}

std::uint32_t TfrmImageInfo::GradientStartColor() const { return Gradient->StartColor(); }

// Each tick adds 1/60 to the hue, so sixty ticks of a second each make a full turn.
void TfrmImageInfo::tmrGradientTimer() { Gradient->SetStartColor(RotateHue(Gradient->StartColor(), 1.0 / 60)); }

int TfrmImageInfo::ShowModal() {
    Gradient->SetStartColor(RandomPaleColour());
    tmrGradient.start();
    int result = 2;
    for (;;) {
        // Cleared before every run, so that only a map request made during this run is acted on
        // below.
        mapPending_ = false;
        result = ExecModal(*this, ModalRequest{"image-info", windowTitle().toStdString(),
                                               lblDescription->text().toStdString(), {}, this});
        // Without a pending map the dialog was closed by the user and its result stands. With one,
        // the result is the 0 from sbtGMapClick and is never returned.
        if (!mapPending_) break;
        const int map = RunOwnMap();
        if (map == kMapResultOk || map == kMapResultCancel) {
            result = map == kMapResultOk ? 1 : 2;
            break;
        }
        // Back to the information, the pointer on its OK button.
        QCursor::setPos(mapToGlobal(sbtOk->geometry().center()));
    }
    tmrGradient.stop();
    return result;
}

// Works without ShowModal's loop, so it has to take the pending request and run the map itself. In
// browser mode sbtGMapClick has already opened the page and nothing is pending. The information
// window appears only if the map window asks for it.
void TfrmImageInfo::PressMapButton() {
    if (sbtGMap->isHidden() || !sbtGMap->isEnabled()) return;
    sbtGMapClick();
    if (!mapPending_) return;
    mapPending_ = false;
    if (RunOwnMap() == kMapResultImageInfo) ShowModal();
}

void TfrmImageInfo::sbtGMapClick() {
    int mode = values_.mapMode;
    if (values_.connection.InternetConnection == 1) {
        // The site is asked only in connection mode 1. A failed request keeps the present mode; an
        // answer may change it, and the result is stored so that later clicks and MapMode use it.
        const HttpResult reply = RequestCurrentVersions(values_.site, values_.connection);
        if (reply.ok) mode = MapModeAfterSiteAnswer(mode, ParseCurrentVersions(reply.body).ViewerMapOk);
        values_.mapMode = mode;
    }
    TMapRequest request;
    request.pictureName = values_.pictureName;
    request.latitude = values_.info.Latitude;
    request.longitude = values_.info.Longitude;
    request.marker = values_.info.Marker;
    request.mapType = values_.info.MapType;
    request.zoom = values_.info.ZoomLevel;
    request.language = texts_.mapLanguage == QStringLiteral("fr") ? 1 : 0;
    const std::string address = MapAddress(values_.site, values_.connection, mode, request);
    if (!UsesOwnMapWindow(mode)) {
        openInBrowser_(address);
        return;
    }
    // The own window opens once this window's modal loop has ended.
    pendingMapAddress_ = address;
    mapPending_ = true;
    // Ends the modal run with a result that counts only as a signal; the address and the flag must
    // be set before it, as they are read once the run has ended.
    done(0);
}

int TfrmImageInfo::RunOwnMap() {
    // Created at the first own map and reused afterwards. Its parent is this window's owner, not
    // this window, which is closed while the map is shown.
    if (!frmGMap) {
        frmGMap = new TfrmGMap(parentWidget(), openInBrowser_);
        frmGMap->SetTexts(mapTexts_);
    }
    frmGMap->SetProductSite(values_.site);
    sbtGMap->setEnabled(false);
    const QRect info = frameGeometry();
    frmGMap->move(MapWindowPosition(values_.mapArea, info, frmGMap->frameGeometry().size()));
    sbtOk->setEnabled(false);
    frmGMap->setWindowTitle(QString::fromStdString(values_.pictureName) + QStringLiteral(" ") + texts_.onTheMap);
    const int titleBar = frmGMap->geometry().top() - frmGMap->frameGeometry().top();
    // x() and y() of a window include its frame, while the button's position counts from below the
    // title bar, so the title bar's height is added to land on the map's OK button.
    QCursor::setPos(frmGMap->x() + frmGMap->sbtOk->x() + 43, frmGMap->y() + frmGMap->sbtOk->y() + titleBar + 10);
    ShowDecimalCoordinates(false);
    const int result = frmGMap->ShowMap(pendingMapAddress_);
    sbtGMap->setEnabled(values_.coordinatesAvailable);
    sbtOk->setEnabled(true);
    return result;
}

void TfrmImageInfo::OpenAuthorEMail() {
    // Works from the stored values, not the label's text. A text that gives no usable address
    // makes the click do nothing.
    if (const auto address = MailAddress(values_.info.AuthorEMail, values_.fileName, values_.language))
        openInBrowser_(*address);
}

void TfrmImageInfo::OpenAuthorWebSite() {
    if (const auto address = WebSiteAddress(values_.info.AuthorWebSite)) openInBrowser_(*address);
}

// Returns false for every press, so the widget still receives it. The second press of a double
// click is a different event type and does not switch anything.
bool TfrmImageInfo::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::MouseButtonPress) return QDialog::eventFilter(watched, event);
    const auto inside = [watched](QWidget* part) {
        return watched == part || (watched->isWidgetType() && part->isAncestorOf(static_cast<QWidget*>(watched)));
    };
    if (inside(lblCoordinatesDMS) || watched == lblCoordinatesDecimal->RedExif() ||
        watched == lblCoordinatesDMS->RedExif()) {
        ShowDecimalCoordinates(true);
        return false;
    }
    // Leaves before the relayout below, which could move a button between its press and its
    // release.
    if (watched == sbtGMap || watched == sbtOk) return false;
    ShowDecimalCoordinates(false);
    if (watched == lblAuthorEMail) OpenAuthorEMail();
    if (watched == lblAuthorWebSite) OpenAuthorWebSite();
    return false;
}

// N closes like OK, and M follows the same conditions as PressMapButton. Escape goes through
// QDialog to reject, which gives 2.
void TfrmImageInfo::keyPressEvent(QKeyEvent* event) {
    switch (event->key()) {
    case Qt::Key_N:
        done(1);
        return;
    case Qt::Key_M:
        if (!sbtGMap->isHidden() && sbtGMap->isEnabled()) sbtGMapClick();
        return;
    default:
        QDialog::keyPressEvent(event);
    }
}

}  // namespace lmv
