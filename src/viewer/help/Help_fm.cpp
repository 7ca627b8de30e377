#include "viewer/help/Help_fm.h"

#include <QLabel>
#include <QPainter>
#include <filesystem>

#include "platform/Processes.h"
#include "shared/MessageDialog_fm.h"
#include "viewer/help/ViewerHelpContent.h"
#include "viewer/shell/SiblingPrograms.h"
#include "viewer/shell/ToolBarIcons.h"

namespace lmv {

namespace {

const QHash<QString, QColor>& PanelColours() {
    static const QHash<QString, QColor> colours{{"pnlHelp", QColor(255, 255, 208)}, {"pnlFaq", QColor(224, 255, 255)}};
    return colours;
}

void SetPicture(QLabel* label, const QPixmap& pixmap) {
    if (!label) return;
    label->setPixmap(pixmap);
    label->setFixedSize(pixmap.size());
}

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

// A drawing of the control panel with the words of the language.
QPixmap ControlPanelPicture(bool french) {
    QPixmap pixmap(400, 66);
    pixmap.fill(QColor(212, 208, 200));
    QPainter painter(&pixmap);
    painter.setPen(QColor(128, 128, 128));
    painter.drawRect(0, 0, 399, 65);
    QFont font(QStringLiteral("Liberation Sans"));
    font.setPixelSize(11);
    painter.setFont(font);
    painter.setPen(Qt::black);
    painter.drawRect(8, 6, 10, 10);
    painter.drawText(22, 15, french ? QStringLiteral("Défilement") : QStringLiteral("Scroll"));
    painter.drawText(8, 31, QStringLiteral("25.0 i/s"));
    painter.fillRect(8, 38, 100, 8, QColor(0, 128, 0));
    painter.fillRect(30, 38, 20, 8, QColor(255, 255, 255));
    painter.drawText(8, 60, QStringLiteral("100%"));
    painter.setBrush(QColor(240, 240, 240));
    painter.drawRect(118, 6, 40, 24);
    painter.drawRect(162, 6, 40, 24);
    painter.drawText(QRect(118, 6, 40, 24), Qt::AlignCenter, QStringLiteral("\u25C0"));
    painter.drawText(QRect(162, 6, 40, 24), Qt::AlignCenter, QStringLiteral("\u25B6"));
    painter.drawRect(118, 36, 24, 22);
    painter.drawText(QRect(118, 36, 24, 22), Qt::AlignCenter, QStringLiteral("|\u25C0"));
    painter.drawText(150, 52, QStringLiteral("0 / 6000"));
    painter.drawText(212, 22, french ? QStringLiteral("Incrément") : QStringLiteral("Increment"));
    painter.drawText(212, 52, french ? QStringLiteral("Minuterie") : QStringLiteral("Timer"));
    for (int row : {8, 38}) {
        painter.drawRect(290, row, 18, 18);
        painter.drawRect(312, row, 48, 18);
        painter.drawRect(364, row, 18, 18);
        painter.drawText(QRect(290, row, 18, 18), Qt::AlignCenter, QStringLiteral("-"));
        painter.drawText(QRect(364, row, 18, 18), Qt::AlignCenter, QStringLiteral("+"));
    }
    painter.drawText(QRect(312, 8, 48, 18), Qt::AlignCenter, QStringLiteral("2"));
    painter.drawText(QRect(312, 38, 48, 18), Qt::AlignCenter, QStringLiteral("20"));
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
    for (const auto& [name, icon] : tools)
        SetPicture(findChild<QLabel*>(QString::fromLatin1(name)), MakeToolIcon(icon).pixmap(22, 21));
    const char* const extensions[] = {"LMV", "LMQ", "LMX", "LMZ"};
    for (int i = 0; i < 4; ++i)
        SetPicture(findChild<QLabel*>(QStringLiteral("imgHelp683_%1").arg(i + 1)), FileTypeIcon(extensions[i]));
    SetPicture(findChild<QLabel*>("imgHelp697_4"), ScreenSaverDisabledSymbol());
    SetPicture(findChild<QLabel*>("imgWarning"), WarningSign());
    SetControlPanelPictures();
    setWindowTitle(QStringLiteral("Help for Lumivista"));
}

void TfrmHelp::SetControlPanelPictures() {
    SetPicture(Label("imgControlPanelEnglish"), ControlPanelPicture(false));
    SetPicture(Label("imgControlPanelFrench"), ControlPanelPicture(true));
}

int TfrmHelp::FaqPosition() const { return pnlHelp()->height(); }

void TfrmHelp::LinkClicked(const THelpElement& element) {
    if (element.name == u"lblHlp723") {
        lblHlp723Click();
    } else {
        THelpWindow::LinkClicked(element);
    }
}

void TfrmHelp::lblHlp723Click() {
    const std::filesystem::path updater = LocateInfoUpdater();
    if (updater.empty()) {
        ShowMessageDialog(UpdaterMissingText.toStdString(), kMessageError, kMessageButtonOk);
        return;
    }
    StartProgram(updater.string(), {UpdaterLanguageArg.toStdString()});
}

}  // namespace lmv
