/*
 * Builds the screen saver's help window on top of THelpWindow, adding the coloured band behind the
 * questions and answers and the button pictures shown among the texts. It also stores the mouse
 * wheel step in the registry as soon as one is chosen. The band gets its place later from the
 * layout code, so FaqPosition is meaningful only after a layout.
 */
#include "screensaver/help/HelpScr_fm.h"

#include <QLabel>
#include <QPainter>
#include <string_view>

#include "platform/Registry.h"
#include "screensaver/config/ButtonGlyphs.h"
#include "screensaver/help/ScreenSaverHelpContent.h"
#include "screensaver/texts/PlainMessage.h"

namespace lmv {

namespace {

const QHash<QString, QColor>& PanelColours() {
    static const QHash<QString, QColor> colours{{"pnlHelp", QColor(255, 255, 208)}};
    return colours;
}

// A picture button as the help shows it: its glyph on a small raised face.
QPixmap ButtonPicture(const QStyle& style, QStyle::StandardPixmap glyph, QSize size) {
    // The dark right and bottom edges are drawn after the light ones, so they win the corners
    // where both meet. The sign is centred with whole-number division: 16 by 16 pixels in a 22 by
    // 21 face start at (3, 2).
    QPixmap pixmap(size);
    pixmap.fill(QColor(212, 208, 200));
    QPainter painter(&pixmap);
    painter.setPen(Qt::white);
    painter.drawLine(0, 0, size.width() - 1, 0);
    painter.drawLine(0, 0, 0, size.height() - 1);
    painter.setPen(QColor(128, 128, 128));
    painter.drawLine(size.width() - 1, 0, size.width() - 1, size.height() - 1);
    painter.drawLine(0, size.height() - 1, size.width() - 1, size.height() - 1);
    const QPixmap sign = style.standardIcon(glyph).pixmap(16, 16);
    painter.drawPixmap((size.width() - sign.width()) / 2, (size.height() - sign.height()) / 2, sign);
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
    // Sent below its siblings so that the panel's labels are drawn over the band.
    shpFaq->lower();
    // The buttons' own glyphs, the export button's face a little wider.
    const std::pair<const char*, QStyle::StandardPixmap> buttons[] = {
        {"imgContextHelp", glyph::kContextHelp}, {"imgHelp", glyph::kHelp},
        {"imgExportHelp", glyph::kExportHelp},   {"imgAbout", glyph::kAbout},
        {"imgHelpListCancel", glyph::kCancel},   {"imgHelpListOk", glyph::kOk},
        {"imgHelpGradientCancel", glyph::kCancel}, {"imgHelpGradientOk", glyph::kOk}};
    for (const auto& [name, sign] : buttons)
        if (auto* picture = findChild<QLabel*>(QString::fromLatin1(name))) {
            // string_view compares the characters; comparing the bare pointers would not be
            // reliable.
            const QSize size(name == std::string_view("imgExportHelp") ? 25 : 22, 21);
            picture->setPixmap(ButtonPicture(*style(), sign, size));
            picture->setFixedSize(size);
        }
    OnWheelStepChosen = [this](int) { SaveMouseWheelIncrement(); };
}

void TfrmHelpScr::SetMouseWheelIncrement(int step) {
    // While the flag is set, SaveMouseWheelIncrement returns at once if the base class reports the
    // step as chosen.
    WheelStepLoading = true;
    THelpWindow::SetMouseWheelIncrement(step);
    WheelStepLoading = false;
}

void TfrmHelpScr::SaveMouseWheelIncrement() {
    if (WheelStepLoading) return;
    Registry registry;
    if (registry.WritesWithheld()) return;  // said when it could not be read
    const std::string key = ScreenSaverKey(ProgramName_);
    // The value is written only once the key is there; a failure of either step gives the same
    // message.
    if (!registry.CreateKey(key) || !registry.WriteInteger(key, "MouseWheelIncrement", MouseWheelIncrement))
        ShowPlainMessage("Impossible to write registry");
}

int TfrmHelpScr::FaqPosition() const { return shpFaq->y(); }

// With endPosition 500, position 490 still allows wrapping and 491 does not.
bool TfrmHelpScr::MayWrapBackward(int position, int endPosition) const { return position <= endPosition - 10; }

}  // namespace lmv
