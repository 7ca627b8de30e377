/*
 * Builds the full-screen window's labels and panels, keeps them placed and up to date, and turns
 * mouse and key input into calls of the stored handlers. Whether the control panel is visible is
 * the state that steers most input: it decides if a click leaves full screen, what the leave key
 * does and whether the cursor is shown again after loading. ToggleFullScreenPanel switches the
 * three panels, the cursor and PanelHidden together. Keys go through KeyDownAction or
 * KeyPressAction to RunKey, which handles some commands here and passes the rest to
 * KeyCommandHandler. While a picture loads, ClearForNextPicture swaps in a black palette that
 * ShowLoadingLabel(false) takes back.
 */
#include "viewer/fullscreen/FullScreen_fm.h"

#include <utility>

#include <QCloseEvent>
#include <QCursor>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QScreen>
#include <QToolButton>

#include "platform/DisplayModes.h"
#include "shared/VirtualScreen_fm.h"
#include "viewer/window/DialogPlacement.h"

namespace lmv {
namespace {

// The text takes its colour from where it stands: white on the panels, the
// background's contrasting colour on the picture's surround.
QLabel* MakePlainLabel(QWidget* parent, const char* name, int pixelSize) {
    auto* label = new QLabel(parent);
    label->setObjectName(QString::fromLatin1(name));
    // Plain text keeps a file name with markup characters from being read as rich text.
    label->setTextFormat(Qt::PlainText);
    QFont font = label->font();
    font.setPixelSize(pixelSize);
    label->setFont(font);
    return label;
}

QWidget* MakePanel(QWidget* parent, const char* name) {
    auto* panel = new QWidget(parent);
    panel->setObjectName(QString::fromLatin1(name));
    // A child widget does not paint its own background by default, so without this the dark Window
    // colour would not show.
    panel->setAutoFillBackground(true);
    QPalette palette = panel->palette();
    palette.setColor(QPalette::Window, QColor(0x30, 0x30, 0x30));
    palette.setColor(QPalette::WindowText, Qt::white);
    panel->setPalette(palette);
    // An explicitly hidden child stays hidden when its parent is shown, so the panels wait for
    // ToggleFullScreenPanel.
    panel->hide();
    return panel;
}

// The glyphs of the four buttons: open, full image, window, exit.
const struct {
    const char* name;
    const char* glyph;
} kButtons[] = {{"sbtLoadImage", "\u25B2"}, {"sbtFullImage", "\u25A3"}, {"sbtWindow", "\u25AD"}, {"sbtExit", "\u2715"}};

// Where the scroll controls stand in the control panel, below the file name.
constexpr QPoint kScrollPanelAt(6, 27);

}  // namespace

// Labels are created inside panels made in the same list. Members are initialised in the order the
// class declares them, so each panel must stay declared before its labels.
TfrmFullScreen::TfrmFullScreen(QWidget* owner, const TfrmVirtualScreen& virtualScreen)
    : QWidget(owner, Qt::Window | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint),
      VirtualScreen(virtualScreen),
      lblLoadingFullScreen(MakePlainLabel(this, "lblLoadingFullScreen", 25)),
      pnlButtons(MakePanel(this, "pnlButtons")),
      pnlDimensions(MakePanel(this, "pnlDimensions")),
      lblDimensions(MakePlainLabel(pnlDimensions, "lblDimensions", 13)),
      lblDepth(MakePlainLabel(pnlDimensions, "lblDepth", 13)),
      pnlFullScreenControlPanel(MakePanel(this, "pnlFullScreenControlPanel")),
      lblFullScreenFilename(MakePlainLabel(pnlFullScreenControlPanel, "lblFullScreenFilename", 12)) {
    setObjectName("frmFullScreen");
    QPalette black = palette();
    black.setColor(QPalette::Window, Qt::black);
    black.setColor(QPalette::WindowText, Qt::white);
    setPalette(black);
    setAutoFillBackground(true);
    setFocusPolicy(Qt::StrongFocus);
    lblLoadingFullScreen->hide();
    auto* row = new QHBoxLayout(pnlButtons);
    row->setContentsMargins(2, 2, 2, 2);
    row->setSpacing(2);
    for (const auto& [name, glyph] : kButtons) {
        auto* button = new QToolButton(pnlButtons);
        button->setObjectName(QString::fromLatin1(name));
        button->setText(QString::fromUtf8(glyph));
        button->setFixedSize(26, 26);
        // Without focus of their own, the buttons leave the keyboard with the window when clicked,
        // so its keys go on working.
        button->setFocusPolicy(Qt::NoFocus);
        row->addWidget(button);
    }
    // Gives the panel its final size now, because PlaceButtonPanel aligns it by its width: 4 * 26
    // for the buttons, 3 * 2 between them and 2 * 2 at the edges make 114.
    pnlButtons->adjustSize();
    Button("sbtLoadImage")->setToolTip(QStringLiteral("Load image\n        (L)"));
    Button("sbtFullImage")->setToolTip(QStringLiteral("Full screen image\n     (right click)"));
    Button("sbtWindow")->setToolTip(QStringLiteral("  Windowed mode\n(left click or <Esc>)"));
    Button("sbtExit")->setToolTip(QStringLiteral("   Exit\n(Alt F4)"));
    connect(Button("sbtLoadImage"), &QToolButton::clicked, this, &TfrmFullScreen::sbtLoadImageClick);
    connect(Button("sbtFullImage"), &QToolButton::clicked, this, &TfrmFullScreen::sbtFullImageClick);
    connect(Button("sbtWindow"), &QToolButton::clicked, this, &TfrmFullScreen::sbtWindowClick);
    connect(Button("sbtExit"), &QToolButton::clicked, this, &TfrmFullScreen::sbtExitClick);
    lblDimensions->move(4, 3);
    lblDepth->move(4, 3);
    lblFullScreenFilename->move(6, 5);
    pnlFullScreenControlPanel->resize(404, 91);
}

QToolButton* TfrmFullScreen::Button(const char* name) const {
    // Finds a button by the object name set from kButtons. An unknown name gives null, and the
    // constructor uses the results unchecked, so a name changed in the table must change there
    // too.
    return pnlButtons->findChild<QToolButton*>(QString::fromLatin1(name));
}

void TfrmFullScreen::SetKeyCommandHandler(std::function<TKeyContext()> context,
                                          std::function<void(const TKeyAction&, QChar)> command) {
    KeyContextHandler = std::move(context);
    KeyCommandHandler = std::move(command);
}

void TfrmFullScreen::SetCursorHandlers(Handler hide, Handler show) {
    HideCursorHandler = std::move(hide);
    ShowCursorHandler = std::move(show);
}

void TfrmFullScreen::SetColourWords(const QString& colours, const QString& colours24, const QString& trueColours) {
    ColourWords = colours;
    ColourWords24 = colours24;
    TrueColourWords = trueColours;
}

// ---- panels

void TfrmFullScreen::SetFullScreenPanelLocation(int location) {
    PanelLocation = location;
    PlaceFullScreenPanel(false);
}

void TfrmFullScreen::PlaceFullScreenPanel(bool recentre) {
    const int screenWidth = VirtualScreen.GetVirtualWidth();
    const int panelWidth = pnlFullScreenControlPanel->width();
    // Starts from the present position, so without recentre the height on the screen is kept, and
    // so is the horizontal place unless the location is 0 (left edge) or 2 (right edge). With
    // recentre, a 404 x 91 panel on a 1920 x 1080 screen goes to (758, 989), the middle of the
    // bottom edge.
    QPoint at = pnlFullScreenControlPanel->pos();
    if (recentre) at = QPoint((screenWidth - panelWidth + 1) / 2, VirtualScreen.GetVirtualHeight() -
                                                                      pnlFullScreenControlPanel->height());
    // Comes after the recentring so that a left or right location wins over the centred x.
    if (PanelLocation == 0) at.setX(0);
    else if (PanelLocation == 2) at.setX(screenWidth - panelWidth);
    if (at != pnlFullScreenControlPanel->pos()) pnlFullScreenControlPanel->move(at);
}

bool TfrmFullScreen::ControlPanelVisible() const { return pnlFullScreenControlPanel->isVisible(); }

void TfrmFullScreen::ToggleFullScreenPanel() {
    if (pnlFullScreenControlPanel->isVisible()) {
        // Takes the focus back before the panel goes, since a control inside it may hold the focus
        // and would lose it on hiding.
        setFocus();
        // Raised around the hide calls so that code run by them can tell this hiding from another.
        Hiding = true;
        pnlFullScreenControlPanel->hide();
        pnlButtons->hide();
        pnlDimensions->hide();
        Hiding = false;
        // Called once the panels are gone, so the handlers find ControlPanelVisible() false.
        if (HideCursorHandler) HideCursorHandler();
        if (PanelHiddenHandler) PanelHiddenHandler();
    } else {
        PlaceFullScreenPanel(false);
        pnlFullScreenControlPanel->show();
        pnlButtons->show();
        ShowFullScreenModeInfo();
        pnlDimensions->show();
        for (QWidget* panel : {pnlFullScreenControlPanel, pnlButtons, pnlDimensions}) panel->raise();
        // Moves the pointer before the cursor is shown, so it appears already on the panel. The
        // panel must have been placed by then.
        PutCursorOnControlPanel();
        if (ShowCursorHandler) ShowCursorHandler();
    }
    // Read back from the widget rather than assumed: isVisible() is also false while the window
    // itself is hidden. The handlers called above still see the previous value.
    PanelHidden = !pnlFullScreenControlPanel->isVisible();
}

void TfrmFullScreen::PutCursorOnControlPanel() {
    const QRect panel = pnlFullScreenControlPanel->geometry();
    // The panel's geometry is relative to this window, while QCursor wants global coordinates. A
    // 404 x 91 panel at (758, 989) gives the point (960, 1060) in the window.
    QCursor::setPos(
        mapToGlobal(QPoint(panel.left() + (panel.width() + 1) / 2, panel.top() + (panel.height() + 1) / 2 + 25)));
}

void TfrmFullScreen::ShowFullScreenModeInfo() {
    int depth = SystemDisplayModes().DesktopBitsPerPixel();
    // Falls back to the widget's own depth when the system reports none.
    if (depth <= 0) depth = this->depth();
    // This is the size of the picture control as it stands on the screen, or of the window before
    // a control was taken.
    const QSize picture = ImageControl ? ImageControl->size() : size();
    lblDimensions->setText(QStringLiteral("%1 x %2 ").arg(picture.width()).arg(picture.height()));
    lblDepth->setText(QStringLiteral(" %1 bits").arg(depth));
    switch (depth) {
        case 8: lblDepth->setToolTip(QStringLiteral("256 ") + ColourWords); break;
        case 16: lblDepth->setToolTip(QStringLiteral("65'536 ") + ColourWords); break;
        case 24: lblDepth->setToolTip(QStringLiteral("16 million ") + ColourWords24); break;
        case 32: lblDepth->setToolTip(TrueColourWords); break;
        // Clears the tip for other depths, which would otherwise keep the words of an earlier
        // mode.
        default: lblDepth->setToolTip(QString()); break;
    }
    lblDimensions->adjustSize();
    lblDepth->adjustSize();
    // Needs the widths just set by adjustSize. With labels 80 and 50 wide, the depth starts at 86
    // and ends at 136, in a panel 144 wide.
    lblDepth->move(lblDimensions->width() + 6, lblDepth->y());
    pnlDimensions->resize(lblDimensions->width() + lblDepth->width() + 14,
                          std::max(lblDimensions->height(), lblDepth->height()) + 6);
}

void TfrmFullScreen::TakeImageControl(QWidget* control) {
    // The pointer is kept for ShowFullScreenModeInfo, so the control must outlive its use there.
    // As a child it would also be deleted with this window unless it is given another parent
    // first. Qt hides a widget whose parent changes, and this method does not show it again.
    ImageControl = control;
    control->setParent(this);
    control->move(0, control->y());
}

void TfrmFullScreen::TakeScrollPanel(QWidget* scrollPanel, int panelWidth) {
    ScrollPanel = scrollPanel;
    // The width comes first, because centring and right alignment are worked out from it.
    pnlFullScreenControlPanel->resize(panelWidth, pnlFullScreenControlPanel->height());
    PlaceFullScreenPanel(true);
    scrollPanel->setParent(pnlFullScreenControlPanel);
    scrollPanel->move(kScrollPanelAt);
    // Needed because changing the parent hides the scroll controls.
    scrollPanel->show();
}

// May run again before the last picture has shown. The palette is saved only when none is waiting,
// so a second call cannot store the black one over the picture's background.
void TfrmFullScreen::ClearForNextPicture() {
    SetFileLabel(QString());
    // Black until the picture shows, with the loading text readable on it;
    // the picture's background comes back with the picture.
    if (!PaletteAfterLoading_) PaletteAfterLoading_ = palette();
    QPalette black = palette();
    black.setColor(QPalette::Window, Qt::black);
    black.setColor(QPalette::WindowText, Qt::white);
    setPalette(black);
    // Paints at once instead of through the event loop, so the screen is black even if loading
    // then keeps this thread busy.
    repaint();
    // The scroll controls may have been given to another parent since; their position there is not
    // this window's to change.
    if (ScrollPanel && ScrollPanel->parentWidget() == pnlFullScreenControlPanel) ScrollPanel->move(kScrollPanelAt);
}

void TfrmFullScreen::PlaceButtonPanel() { pnlButtons->move(VirtualScreen.GetVirtualWidth() - pnlButtons->width(), 0); }

void TfrmFullScreen::HidePanels() {
    pnlButtons->hide();
    pnlDimensions->hide();
}

void TfrmFullScreen::HideControlPanel() { pnlFullScreenControlPanel->hide(); }

// ---- labels

void TfrmFullScreen::ClearDimensionLabels() {
    lblDimensions->clear();
    lblDepth->clear();
}

void TfrmFullScreen::ShowLoadingLabel(bool visible) {
    lblLoadingFullScreen->setVisible(visible);
    if (visible) lblLoadingFullScreen->raise();
    // Taking the palette out empties the store, so it is restored once per loading and later calls
    // with false leave the colours alone.
    if (!visible && PaletteAfterLoading_) setPalette(*std::exchange(PaletteAfterLoading_, std::nullopt));
}

void TfrmFullScreen::SetLoadingText(const QString& text) {
    lblLoadingFullScreen->setText(text);
    // CenterLoadingLabel uses the label's size, so the text must be set before the label is
    // centred.
    lblLoadingFullScreen->adjustSize();
}

void TfrmFullScreen::CenterLoadingLabel(bool onPrimaryScreen) {
    const QRect virtualScreen(VirtualScreen.GetVirtualLeft(), VirtualScreen.GetVirtualTop(),
                              VirtualScreen.GetVirtualWidth(), VirtualScreen.GetVirtualHeight());
    const QScreen* primary = QGuiApplication::primaryScreen();
    // Without a primary screen, the size of the whole virtual screen stands in for it.
    lblLoadingFullScreen->move(LoadingLabelTopLeft(virtualScreen, primary ? primary->size() : virtualScreen.size(),
                                                   lblLoadingFullScreen->size(), onPrimaryScreen));
}

void TfrmFullScreen::SetFileLabel(const QString& text) {
    lblFullScreenFilename->setText(text);
    lblFullScreenFilename->adjustSize();
}

void TfrmFullScreen::SetBufferSize(int width, int height) { bufferSize_ = QSize(width, height); }

void TfrmFullScreen::EnableButtons(bool enabled) {
    for (QToolButton* button : pnlButtons->findChildren<QToolButton*>()) button->setEnabled(enabled);
}

// ---- clicks, buttons and keys

void TfrmFullScreen::FormClick() {
    // While the control panel is open, a click on the picture does nothing.
    if (!pnlFullScreenControlPanel->isVisible() && ClickHandler) ClickHandler();
}

void TfrmFullScreen::mouseReleaseEvent(QMouseEvent* event) {
    // The release still arrives here after the pointer was dragged out of the window, and then
    // does not count as a click.
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint())) FormClick();
}

void TfrmFullScreen::sbtWindowClick() {
    // FormClick acts only with the control panel hidden, so it is toggled away first. This relies
    // on the panel being visible along with the button; if it were hidden, the toggle would open
    // it and FormClick would do nothing.
    ToggleFullScreenPanel();
    FormClick();
}

void TfrmFullScreen::sbtLoadImageClick() {
    // Shows the cursor for whatever the load handler opens. Afterwards it follows the control
    // panel, whose visibility is read anew because the handler may have changed it.
    if (ShowCursorHandler) ShowCursorHandler();
    if (LoadImageHandler) LoadImageHandler();
    if (pnlFullScreenControlPanel->isVisible()) {
        if (ShowCursorHandler) ShowCursorHandler();
    } else if (HideCursorHandler) {
        HideCursorHandler();
    }
}

void TfrmFullScreen::keyPressEvent(QKeyEvent* event) {
    event->accept();
    // One key press can run two actions, first by key code and then by character. A key without
    // text, such as an arrow, has only the first. The context is fetched separately for each, so
    // the second sees what the first changed.
    FormKeyDown(event->key());
    if (!event->text().isEmpty()) FormKeyPress(event->text().at(0));
}

void TfrmFullScreen::FormKeyDown(int key) {
    // Without a context no key does anything, not even the commands RunKey carries out itself.
    if (!KeyContextHandler) return;
    RunKey(KeyDownAction(TKeyWindow::FullScreen, key, KeyContextHandler()), QChar());
}

void TfrmFullScreen::FormKeyPress(QChar key) {
    if (!KeyContextHandler) return;
    RunKey(KeyPressAction(TKeyWindow::FullScreen, key, KeyContextHandler()), key);
}

void TfrmFullScreen::RunKey(const TKeyAction& action, QChar key) {
    auto run = [](const Handler& handler) {
        if (handler) handler();
    };
    // Cases that return are finished here; those that break go on to KeyCommandHandler below.
    switch (action.command) {
        case TKeyCommand::None: return;
        case TKeyCommand::GoToStart: run(GoToStartHandler); return;
        case TKeyCommand::GoToEnd: run(GoToEndHandler); return;
        case TKeyCommand::PageStep:
            if (PageStepHandler) PageStepHandler(action.direction);
            return;
        case TKeyCommand::ToggleScrollDirection: run(ReverseHandler); return;
        case TKeyCommand::ToggleAutoScroll: run(ToggleScrollHandler); return;
        case TKeyCommand::IncrementKey:
            if (IncrementKeyHandler) IncrementKeyHandler(key);
            return;
        case TKeyCommand::ShowFullScreenPanel:
            // Only ever opens the panel; a repeated key does not close it.
            if (!pnlFullScreenControlPanel->isVisible()) ToggleFullScreenPanel();
            return;
        case TKeyCommand::HidePanelOrLeave:
            // Takes two steps when the panel is open: the first press closes it and the next one
            // leaves full screen.
            if (pnlFullScreenControlPanel->isVisible()) {
                ToggleFullScreenPanel();
            } else {
                run(HideCursorHandler);
                run(ClickHandler);
            }
            return;
        case TKeyCommand::CompleteImage:
            // While blocked the key is swallowed, so the main window does not get it either.
            if (CompleteImageKeyBlocked) return;
            break;
        default: break;
    }
    if (KeyCommandHandler) KeyCommandHandler(action, key);
    // The panel's mode information may have changed with the picture.
    const bool newPicture = action.command == TKeyCommand::LoadPicture || action.command == TKeyCommand::PictureSearch;
    // Runs after the handler so that it reads the new sizes. A hidden panel needs no refresh, as
    // ToggleFullScreenPanel does one on opening.
    if (newPicture && pnlFullScreenControlPanel->isVisible()) ShowFullScreenModeInfo();
}

void TfrmFullScreen::closeEvent(QCloseEvent* event) {
    event->accept();
    // Lets the screen saver run again before the close handler is called, except in mode 3, where
    // its handler is not called here.
    if (ScreenSaverHandler && DisableScreenSaverMode != 3) ScreenSaverHandler(true);
    if (CloseHandler) CloseHandler();
}

}  // namespace lmv
