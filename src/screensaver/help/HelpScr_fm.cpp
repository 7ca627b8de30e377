#include "screensaver/help/HelpScr_fm.h"

#include <QLabel>
#include <QPainter>

#include "platform/Registry.h"
#include "screensaver/PlainMessage.h"
#include "screensaver/help/ScreenSaverHelpContent.h"

namespace lmv {

namespace {

const QHash<QString, QColor>& PanelColours() {
    static const QHash<QString, QColor> colours{{"pnlHelp", QColor(255, 255, 208)}};
    return colours;
}

// A configuration button as the help shows it: its sign on a small raised face.
QPixmap ButtonPicture(const QString& sign, QSize size) {
    QPixmap pixmap(size);
    pixmap.fill(QColor(212, 208, 200));
    QPainter painter(&pixmap);
    painter.setPen(Qt::white);
    painter.drawLine(0, 0, size.width() - 1, 0);
    painter.drawLine(0, 0, 0, size.height() - 1);
    painter.setPen(QColor(128, 128, 128));
    painter.drawLine(size.width() - 1, 0, size.width() - 1, size.height() - 1);
    painter.drawLine(0, size.height() - 1, size.width() - 1, size.height() - 1);
    QFont font(QStringLiteral("Liberation Sans"));
    font.setPixelSize(10);
    font.setBold(true);
    painter.setFont(font);
    painter.setPen(QColor(0, 64, 160));
    painter.drawText(pixmap.rect(), Qt::AlignCenter, sign);
    return pixmap;
}

}  // namespace

TfrmHelpScr::TfrmHelpScr(QWidget* owner, std::string programName)
    : THelpWindow(owner, "frmHelpScr", ScreenSaverHelpStructure(), PanelColours()),
      ProgramName_(std::move(programName)) {
    setWindowFlag(Qt::WindowStaysOnTopHint, true);
    shpFaq = new QWidget(pnlHelp());
    shpFaq->setObjectName("shpFaq");
    shpFaq->setAutoFillBackground(true);
    QPalette palette = shpFaq->palette();
    palette.setColor(QPalette::Window, QColor(224, 255, 255));
    shpFaq->setPalette(palette);
    shpFaq->lower();
    const std::pair<const char*, const char*> buttons[] = {
        {"imgContextHelp", "?"}, {"imgHelp", "Help"}, {"imgAbout", "i"}, {"imgHelpListCancel", "X"},
        {"imgHelpListOk", "OK"}, {"imgHelpGradientCancel", "X"}, {"imgHelpGradientOk", "OK"}};
    for (const auto& [name, sign] : buttons)
        if (auto* picture = findChild<QLabel*>(QString::fromLatin1(name))) {
            picture->setPixmap(ButtonPicture(QString::fromLatin1(sign), QSize(22, 21)));
            picture->setFixedSize(22, 21);
        }
    if (auto* picture = findChild<QLabel*>("imgExportHelp")) {
        picture->setPixmap(ButtonPicture(QStringLiteral("TXT"), QSize(25, 21)));
        picture->setFixedSize(25, 21);
    }
    OnWheelStepChosen = [this](int) { SaveMouseWheelIncrement(); };
}

void TfrmHelpScr::SetMouseWheelIncrement(int step) {
    WheelStepLoading = true;
    THelpWindow::SetMouseWheelIncrement(step);
    WheelStepLoading = false;
}

void TfrmHelpScr::SaveMouseWheelIncrement() {
    if (WheelStepLoading) return;
    Registry registry;
    const std::string key = ScreenSaverKey(ProgramName_);
    if (!registry.CreateKey(key) || !registry.WriteInteger(key, "MouseWheelIncrement", MouseWheelIncrement))
        ShowPlainMessage("Impossible to write registry");
}

int TfrmHelpScr::FaqPosition() const { return shpFaq->y(); }

bool TfrmHelpScr::MayWrapBackward(int position, int endPosition) const { return position <= endPosition - 10; }

}  // namespace lmv
