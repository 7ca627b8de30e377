/*
 * Shows modal messages through one long-lived dialog that is laid out anew for each message. The
 * constructor registers the dialog as the shared instance, ShowMessageDialog finds it there, and
 * Execute sets buttons, texts, size and position before it runs the dialog and returns the result.
 * Captions and the placement function are globals set from outside, read when a message is
 * prepared, so a change shows at the next message. Buttons, keys, closing and the time-out all end
 * in done.
 */
#include "shared/MessageDialog_fm.h"

#include <algorithm>
#include <array>

#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QStyle>
#include <QTimer>

#include "platform/ModalResponder.h"
#include "platform/Registry.h"
#include "shared/DesktopFunctions.h"

namespace lmv {
namespace {

constexpr int kMaxLanguage = 6;
constexpr int kFrench = 1;

struct MessageDialogTexts {
    std::array<std::string, 3> kindCaptions{"Lumivista", "Lumivista", "Lumivista"};  // by TMessageKind
    std::string ok = "Ok", cancel = "Cancel", yes = "Yes", no = "No", help = "Help";
};

MessageDialogTexts g_texts;
TfrmMessageDialog* g_instance = nullptr;
// Empty until a placement is set; Execute then centres the dialog on the screen.
std::function<void(QWidget&)> g_place;

// Fixed geometry of the window, in pixels.
constexpr int kIconLeft = 9, kIconTop = 13, kIconSize = 32;
constexpr int kLabelLeft = 53, kLabelTop = 18;
// The pitch is the button width plus a gap of 7.
constexpr int kButtonWidth = 63, kButtonHeight = 23, kButtonPitch = 70;
constexpr int kStartWidth = 50, kStartHeight = 99;
constexpr int kSideMargin = 20, kBottomMargin = 52, kButtonsFromBottom = 36, kButtonRowHeight = 32;

QString FromUtf8(const std::string& text) { return QString::fromUtf8(text.data(), qsizetype(text.size())); }

// "\r" (and "\r\n") are the messages' line breaks.
QString WithLineBreaks(const std::string& text) {
    QString result = FromUtf8(text);
    // The pair goes first: replacing single "\r" before it would turn each "\r\n" into two line
    // breaks.
    result.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    result.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return result;
}

// The picture comes from the style at the first message (LoadIcons): the
// dialog exists from the start, and most runs never show it.
QLabel* MakeIcon(QWidget* parent, const char* name) {
    auto* icon = new QLabel(parent);
    icon->setObjectName(name);
    icon->setGeometry(kIconLeft, kIconTop, kIconSize, kIconSize);
    icon->hide();
    return icon;
}

QPushButton* MakeButton(TfrmMessageDialog* dialog, const char* name, TMessageResult result) {
    auto* button = new QPushButton(dialog);
    button->setObjectName(name);
    button->resize(kButtonWidth, kButtonHeight);
    button->setAutoDefault(false);  // Enter is handled by the dialog itself
    // The button's result becomes the dialog's result code, which ends the modal run.
    QObject::connect(button, &QPushButton::clicked, dialog, [dialog, result] { dialog->done(result); });
    return button;
}

}  // namespace

TfrmMessageDialog::TfrmMessageDialog(QWidget* owner)
    : QDialog(owner, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint) {
    setObjectName("frmMessageDialog");
    setModal(true);
    lblMessage = new QLabel(this);
    lblMessage->setObjectName("lblMessage");
    lblMessage->setTextFormat(Qt::PlainText);  // messages carry file names and web texts
    lblMessage->move(kLabelLeft, kLabelTop);
    imgError = MakeIcon(this, "imgError");
    imgWarning = MakeIcon(this, "imgWarning");
    imgInfo = MakeIcon(this, "imgInfo");
    btnOk = MakeButton(this, "btnOk", kMessageResultOk);
    btnCancel = MakeButton(this, "btnCancel", kMessageResultCancel);
    btnHelp = MakeButton(this, "btnHelp", kMessageResultHelp);
    tmrTimeOut = new QTimer(this);
    tmrTimeOut->setObjectName("tmrTimeOut");
    tmrTimeOut->setSingleShot(true);
    connect(tmrTimeOut, &QTimer::timeout, this, [this] { done(timeOutResult_); });
    ApplyKind(kMessageWarning);
    // The dialog made last is the one that ShowMessageDialog uses.
    g_instance = this;
}

TfrmMessageDialog::~TfrmMessageDialog() {
    // A newer dialog may have taken the place; its registration must survive the end of this one.
    if (g_instance == this) g_instance = nullptr;
}

TfrmMessageDialog* TfrmMessageDialog::Instance() { return g_instance; }

void TfrmMessageDialog::ApplyKind(TMessageKind kind) {
    if (kind < kMessageWarning || kind > kMessageInformation) return;  // keeps the last icon and caption
    imgWarning->setVisible(kind == kMessageWarning);
    imgError->setVisible(kind == kMessageError);
    imgInfo->setVisible(kind == kMessageInformation);
    // An empty title would show the program's name instead of nothing.
    const std::string& caption = g_texts.kindCaptions[std::size_t(kind)];
    setWindowTitle(caption.empty() ? QStringLiteral(" ") : FromUtf8(caption));
}

void TfrmMessageDialog::LoadIcons() {
    // The warning icon stands for all three, since they are filled together.
    if (!imgWarning->pixmap().isNull()) return;
    for (const auto& [icon, picture] : {std::pair{imgError, QStyle::SP_MessageBoxCritical},
                                        std::pair{imgWarning, QStyle::SP_MessageBoxWarning},
                                        std::pair{imgInfo, QStyle::SP_MessageBoxInformation}})
        icon->setPixmap(style()->standardIcon(picture).pixmap(kIconSize, kIconSize));
}

// Asks isHidden, not isVisible: while Execute lays out the dialog it is not on the screen yet, and
// isVisible would be false for each button.
int TfrmMessageDialog::VisibleButtonCount() const {
    return int(!btnOk->isHidden()) + int(!btnCancel->isHidden()) + int(!btnHelp->isHidden());
}

TMessageResult TfrmMessageDialog::Execute(const std::string& text, TMessageKind kind, TMessageButtons buttons,
                                          bool yesNo) {
    // Without a time-out named here, the defaults of TMessageOptions hold.
    return Execute(text, kind, buttons, TMessageOptions{.yesCaption = yesNo, .noCaption = yesNo});
}

TMessageResult TfrmMessageDialog::Execute(const std::string& text, TMessageKind kind, TMessageButtons buttons,
                                          const TMessageOptions& options) {
    // Visibility is settled first, because the count, the layout, the focus and the list of
    // choices below all depend on it.
    btnOk->setVisible((buttons & kMessageButtonOk) != 0);
    btnCancel->setVisible((buttons & kMessageButtonCancel) != 0);
    btnHelp->setVisible((buttons & kMessageButtonHelp) != 0);
    const int count = VisibleButtonCount();

    LoadIcons();
    ApplyKind(kind);
    btnOk->setText(FromUtf8(options.yesCaption ? g_texts.yes : g_texts.ok));
    btnCancel->setText(FromUtf8(options.noCaption ? g_texts.no : g_texts.cancel));
    btnHelp->setText(FromUtf8(g_texts.help));
    lblMessage->setText(WithLineBreaks(text));
    // The label takes the size of its new text here, and the window size is worked out from it.
    lblMessage->adjustSize();

    // Two buttons take 2 * 70 - 7 = 133 pixels, so the window is at least 153 wide and the first
    // button starts at (153 - 133 + 1) / 2 = 10. With no button this is -7, and the minimum width
    // or the label decides.
    const int buttonsWidth = count * kButtonPitch - (kButtonPitch - kButtonWidth);
    const int width = std::max({kStartWidth, buttonsWidth + kSideMargin, lblMessage->x() + lblMessage->width() + kSideMargin});
    // A label 16 pixels high needs 18 + 16 + 52 = 86, so the minimum of 99 holds; one of 60 gives
    // 130.
    int height = std::max(kStartHeight, lblMessage->y() + lblMessage->height() + kBottomMargin);
    int x = (width - buttonsWidth + 1) / 2;
    for (QPushButton* button : {btnOk, btnCancel, btnHelp}) {
        // Hidden buttons take no slot, so the shown ones stay side by side in the order OK,
        // Cancel, Help.
        if (button->isHidden()) continue;
        button->move(x, height - kButtonsFromBottom);
        x += kButtonPitch;
    }
    // Without buttons their row is cut off: the minimum height falls from 99 to 67.
    if (count == 0) height -= kButtonRowHeight;
    setFixedSize(width, height);

    // Must come before the dialog is shown, as changing a window flag hides a visible window. The
    // size is already fixed, so the placement below can rely on it.
    const bool madeOnTop = KeepAboveStayOnTopWindows();
    if (g_place) g_place(*this);
    else CentreOnScreen(*this);
    if (!btnCancel->isHidden()) btnCancel->setFocus();
    // Comes after Cancel so that OK wins the focus when both are shown; Enter then presses OK.
    if (!btnOk->isHidden()) btnOk->setFocus();

    ModalRequest request{modal_kind::kMessage, windowTitle().toStdString(), text, {}, this};
    // The choices carry the captions as shown, in the order of the buttons on the screen.
    for (const QPushButton* button : {btnOk, btnCancel, btnHelp})
        if (!button->isHidden()) request.choices.push_back(button->text().toStdString());
    request.timeOutMs = options.timeOutMs;
    request.timeOutResult = options.timeOutResult;
    // Set before the timer starts, since the timer's handler reads it.
    timeOutResult_ = options.timeOutResult;
    // A negative time means no time-out; 0 fires as soon as the event loop runs.
    if (options.timeOutMs >= 0) tmrTimeOut->start(options.timeOutMs);
    const TMessageResult result = ExecModal(*this, request);
    tmrTimeOut->stop();
    // Taken back only when this call set it, so a flag the dialog already had stays.
    if (madeOnTop) setWindowFlag(Qt::WindowStaysOnTopHint, false);
    return result;
}

// The one way out for buttons, timer, Enter and reject. Stopping the timer here keeps a late
// time-out from closing the dialog a second time.
void TfrmMessageDialog::done(int result) {
    tmrTimeOut->stop();
    QDialog::done(result);
}

// A message must never hide under the splash or another window that stays
// on top: it then stays on top itself, while it shows. True when it was made so.
bool TfrmMessageDialog::KeepAboveStayOnTopWindows() {
    // Already on top: false tells Execute that there is nothing to undo.
    if (windowFlags().testFlag(Qt::WindowStaysOnTopHint)) return false;
    const QWidgetList windows = QApplication::topLevelWidgets();
    const bool needed = std::any_of(windows.begin(), windows.end(), [this](const QWidget* w) {
        return w != this && w->isVisible() && w->windowFlags().testFlag(Qt::WindowStaysOnTopHint);
    });
    if (needed) setWindowFlag(Qt::WindowStaysOnTopHint, true);
    return needed;
}

// Escape and the window's close button arrive here, so they give Cancel even when no Cancel button
// is shown.
void TfrmMessageDialog::reject() { done(kMessageResultCancel); }

// Enter presses the focused button, or gives OK when the message has no buttons. With the focus
// elsewhere it is swallowed, so QDialog's own handling of Enter does not run; other keys go on to
// QDialog.
void TfrmMessageDialog::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        if (VisibleButtonCount() == 0) {
            done(kMessageResultOk);
        } else if (auto* button = qobject_cast<QPushButton*>(focusWidget()); button != nullptr && !button->isHidden()) {
            button->click();
        }
        return;
    }
    QDialog::keyPressEvent(event);
}

TMessageResult ShowMessageDialog(const std::string& text, TMessageKind kind, TMessageButtons buttons, bool yesNo) {
    TfrmMessageDialog* dialog = TfrmMessageDialog::Instance();
    if (dialog == nullptr) return kMessageResultCancel;  // too early at start or too late at the end
    return dialog->Execute(text, kind, buttons, yesNo);
}

// A missing or out-of-range value counts as 0. Numbers other than 1 get the English captions, yet
// the number itself is returned, so 3 gives English buttons and returns 3.
int SetMessageDialogLanguage(const std::string& keyName) {
    const Registry registry;
    int language = registry.ReadInteger(ProductKey(keyName), "Language").value_or(0);
    if (language < 0 || language > kMaxLanguage) language = 0;
    const bool french = language == kFrench;
    SetMessageDialogButtonCaptions("Ok", french ? "Annuler" : "Cancel", french ? "Oui" : "Yes",
                                   french ? "Non" : "No", french ? "Aide" : "Help");
    SetMessageDialogCaptions("Lumivista", "Lumivista", "Lumivista");
    return language;
}

void SetMessageDialogCaptions(std::string warning, std::string error, std::string information) {
    // The order must follow TMessageKind, because ApplyKind uses the kind as the index.
    g_texts.kindCaptions = {std::move(warning), std::move(error), std::move(information)};
}

void SetMessageDialogButtonCaptions(std::string ok, std::string cancel, std::string yes, std::string no,
                                    std::string help) {
    g_texts.ok = std::move(ok);
    g_texts.cancel = std::move(cancel);
    g_texts.yes = std::move(yes);
    g_texts.no = std::move(no);
    g_texts.help = std::move(help);
}

// An empty function brings back centring on the screen.
void SetMessageDialogPlacement(std::function<void(QWidget& dialog)> place) { g_place = std::move(place); }

}  // namespace lmv
