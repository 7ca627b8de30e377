/*
 * Draws the pictures of the help window and starts the information updater from its link. The base
 * class gets the structure and the panel colours first and makes the labels from them; only then
 * can the constructor look the labels up by name and put the pictures in. The paragraphs' captions
 * are applied later by the main window, which also sets the updater's language argument and its
 * error text to follow the interface language. Other links are left to the base class.
 */
#include "viewer/help/Help_fm.h"

#include <QLabel>
#include <QLocale>
#include <QPainter>
#include <filesystem>
#include <string_view>

#include "platform/Processes.h"
#include "shared/MessageDialog_fm.h"
#include "viewer/display/ScrollControls.h"
#include "viewer/help/ViewerHelpContent.h"
#include "viewer/menus/ToolBarIcons.h"
#include "viewer/saverlink/SiblingPrograms.h"
#include "viewer/texts/InterfaceCaptions.h"
#include "viewer/texts/ViewerTexts.h"

namespace lmv {

namespace {

// Built at the first call and kept for the program's life, so the returned reference stays valid.
// The keys are panel names.
const QHash<QString, QColor>& PanelColours() {
    static const QHash<QString, QColor> colours{{"pnlHelp", QColor(255, 255, 208)}, {"pnlFaq", QColor(224, 255, 255)}};
    return colours;
}

// A null label, which findChild gives for an unknown name, is passed over. The label is fixed to
// the picture's size, so the picture is neither cut nor surrounded by space.
void SetPicture(QLabel* label, const QPixmap& pixmap) {
    if (!label) return;
    label->setPixmap(pixmap);
    label->setFixedSize(pixmap.size());
}

// A page with its top right corner cut off. The band is painted after the page because it covers
// it and sticks out on both sides, from x 2 to 29 against 5 to 27; the extension goes on top in
// white.
QPixmap FileTypeIcon(const QString& extension) {
    QPixmap pixmap(32, 32);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setPen(QColor(80, 80, 80));
    painter.setBrush(Qt::white);
    painter.drawPolygon(QPolygon({QPoint(5, 1), QPoint(21, 1), QPoint(27, 7), QPoint(27, 30), QPoint(5, 30)}));
    painter.fillRect(QRect(2, 17, 28, 11), QColor(0, 96, 192));
    painter.setPen(Qt::white);
    QFont font(QStringLiteral("Liberation Sans"));
    font.setPixelSize(9);
    font.setBold(true);
    painter.setFont(font);
    painter.drawText(QRect(2, 17, 28, 11), Qt::AlignCenter, extension);
    return pixmap;
}

// The corners lie on half pixels, and antialiasing smooths the slanted sides. The line and the
// point below it form the exclamation mark.
QPixmap WarningSign() {
    QPixmap pixmap(15, 14);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QColor(160, 0, 0));
    painter.setBrush(QColor(220, 0, 0));
    painter.drawPolygon(QPolygonF({QPointF(7.5, 0.5), QPointF(14.5, 13.5), QPointF(0.5, 13.5)}));
    painter.setPen(Qt::white);
    painter.drawLine(QPointF(7.5, 4), QPointF(7.5, 9));
    painter.drawPoint(QPointF(7.5, 11.5));
    return pixmap;
}

// The thick red stroke is drawn last so that it crosses out the small screen beneath it.
QPixmap ScreenSaverDisabledSymbol() {
    QPixmap pixmap(16, 14);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setPen(QColor(40, 40, 40));
    painter.setBrush(QColor(120, 170, 230));
    painter.drawRect(1, 1, 13, 9);
    painter.drawLine(5, 12, 10, 12);
    painter.setPen(QPen(QColor(200, 0, 0), 2));
    painter.drawLine(2, 11, 14, 1);
    return pixmap;
}

// Takes the caption from the main window's own rows, so that the picture uses the same words as
// the real panel. The string views make the comparison one of text, not of pointers; control must
// not be null.
QString PanelCaption(int language, const char* control) {
    for (const TControlCaption& row : ControlCaptions(language))
        if (row.window == std::string_view("frmLumivista") && row.control == std::string_view(control))
            return QString::fromUtf8(row.text);
    // A control without a row leaves its place in the picture blank.
    return {};
}

// A drawing of the control panel as the language shows it: its captions, the
// frame-rate unit, the zoom and the timer in seconds as the panel writes them.
QPixmap ControlPanelPicture(int language) {
    QPixmap pixmap(400, 66);
    pixmap.fill(QColor(239, 239, 239));
    QPainter painter(&pixmap);
    painter.setPen(QColor(160, 160, 160));
    painter.drawRect(0, 0, 399, 65);
    QFont font(QStringLiteral("Liberation Sans"));
    font.setPixelSize(11);
    painter.setFont(font);
    // Leaves its own pen and brush set in the painter, so whatever is drawn after a button must
    // choose its colours again, as the rows below do with black.
    const auto button = [&painter](const QRect& place, const QString& glyph) {
        painter.setPen(QColor(160, 160, 160));
        painter.setBrush(QColor(250, 250, 250));
        // A one-pixel outline covers one pixel more than the rectangle's width and height; the
        // reduction keeps a 40 by 24 button within 40 by 24 pixels.
        painter.drawRect(place.adjusted(0, 0, -1, -1));
        painter.setPen(QColor(0, 0, 96));
        painter.drawText(place, Qt::AlignCenter, glyph);
    };
    painter.setPen(Qt::black);
    painter.setBrush(Qt::white);
    painter.drawRect(8, 6, 11, 11);
    painter.drawText(QPoint(9, 16), QStringLiteral("\u2713"));
    painter.drawText(QPoint(24, 16), PanelCaption(language, "chbAutoScroll"));
    painter.drawText(QPoint(8, 31), QStringLiteral("25 ") + ViewerTextsFor(language).txtFrameRateUnit);
    painter.setBrush(QColor(120, 120, 120));
    painter.drawRect(9, 37, 100, 6);
    painter.setPen(QColor(220, 0, 0));
    // Without this the red frame would be filled and hide the part of the grey bar it surrounds.
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(25, 36, 20, 8);
    painter.setPen(Qt::black);
    painter.drawText(QPoint(8, 60), QStringLiteral("Zoom: 100%"));
    button(QRect(118, 6, 40, 24), QStringLiteral("\u25C0"));
    button(QRect(162, 6, 40, 24), QStringLiteral("\u25B6"));
    button(QRect(148, 36, 24, 24), QStringLiteral("|\u25C0"));
    // The decimal sign comes from the program's default locale, not from language, so both
    // pictures show the same one. values and labels run in parallel: the increment first, then the
    // timer.
    const QString values[] = {QStringLiteral("1"), ScrollTimerText(10, QLocale().decimalPoint().at(0))};
    const char* const labels[] = {"lblInc", "lblTimer"};
    for (int row = 0; row < 2; ++row) {
        // The rows begin at 8 and 36; with controls 20 high, 8 pixels stay free between them.
        const int top = 8 + row * 28;
        painter.setPen(Qt::black);
        painter.drawText(QRect(208, top, 70, 20), Qt::AlignRight | Qt::AlignVCenter, PanelCaption(language, labels[row]));
        button(QRect(284, top, 20, 20), QStringLiteral("-"));
        button(QRect(308, top, 50, 20), values[row]);
        button(QRect(362, top, 20, 20), QStringLiteral("+"));
    }
    return pixmap;
}

}  // namespace

TfrmHelp::TfrmHelp(QWidget* owner) : THelpWindow(owner, "frmHelp", ViewerHelpStructure(), PanelColours()) {
    const std::pair<const char*, ToolIcon> tools[] = {
        {"imgToolLoad", ToolIcon::Open},           {"imgToolShow", ToolIcon::Show},
        {"imgToolDimensions", ToolIcon::Dimensions}, {"imgToolCenter", ToolIcon::Center},
        {"imgToolTopLeft", ToolIcon::TopLeft},     {"imgToolTopRight", ToolIcon::TopRight},
        {"imgToolBottomLeft", ToolIcon::BottomLeft}, {"imgToolBottomRight", ToolIcon::BottomRight},
        {"imgToolFitToScreen", ToolIcon::FitToScreen}, {"imgToolFullScreen", ToolIcon::FullScreen},
        {"imgToolCompleteImage", ToolIcon::CompleteImage}, {"imgToolMirror", ToolIcon::Mirror},
        {"imgToolImageInfo", ToolIcon::ImageInfo}, {"imgToolHelp", ToolIcon::Help},
        {"ImgToolContextHelp", ToolIcon::ContextHelp}, {"imgSoundEnabled", ToolIcon::Sound}};
    // findChild compares names exactly, capitals included, so ImgToolContextHelp must keep its
    // capital I.
    for (const auto& [name, icon] : tools)
        SetPicture(findChild<QLabel*>(QString::fromLatin1(name)), MakeToolIcon(icon).pixmap(22, 21));
    const char* const extensions[] = {"LMV", "LMQ", "LMX", "LMZ"};
    // The label numbers start at 1: LMV goes to imgHelp683_1 and LMZ to imgHelp683_4.
    for (int i = 0; i < 4; ++i)
        SetPicture(findChild<QLabel*>(QStringLiteral("imgHelp683_%1").arg(i + 1)), FileTypeIcon(extensions[i]));
    SetPicture(findChild<QLabel*>("imgHelp697_4"), ScreenSaverDisabledSymbol());
    SetPicture(findChild<QLabel*>("imgWarning"), WarningSign());
    SetControlPanelPictures();
    setWindowTitle(QStringLiteral("Help for Lumivista"));
}

// Both languages are drawn whatever language the help is in, as each has a label of its own.
void TfrmHelp::SetControlPanelPictures() {
    SetPicture(Label("imgControlPanelEnglish"), ControlPanelPicture(0));
    SetPicture(Label("imgControlPanelFrench"), ControlPanelPicture(1));
}

// The questions panel lies directly below the help panel, so the height of the first is the start
// of the second.
int TfrmHelp::FaqPosition() const { return pnlHelp()->height(); }

void TfrmHelp::LinkClicked(const THelpElement& element) {
    if (element.name == u"lblHlp723") {
        lblHlp723Click();
    } else {
        THelpWindow::LinkClicked(element);
    }
}

// Also called by the Files menu, so it must not depend on a clicked element. An empty path means
// the updater was not found, and the message then needs UpdaterMissingText to have been set.
void TfrmHelp::lblHlp723Click() {
    const std::filesystem::path updater = LocateInfoUpdater();
    if (updater.empty()) {
        ShowMessageDialog(UpdaterMissingText.toStdString(), kMessageError, kMessageButtonOk);
        return;
    }
    StartProgram(updater.string(), {UpdaterLanguageArg.toStdString()});
}

}  // namespace lmv
