/*
 * Shows a help document as stacked labels in a scroll area, below a strip with wheel settings,
 * jump buttons and a search field. The constructor builds all widgets from the structure, with
 * element names standing in as captions; ApplyCaptions supplies the real texts. Positions become
 * meaningful once the window has its geometry, the labels are stacked and ArrangePanels has run,
 * and BuildSearchIndex must come after that because it stores them. Keys, wheel turns and link
 * clicks from the child widgets meet in eventFilter, and scrolling goes through SetScrollPosition,
 * where the scroll bar limits the value.
 */
#include "shared/help/HelpWindow.h"

#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QStyle>
#include <QToolButton>
#include <QWheelEvent>
#include <algorithm>

#include "shared/MessageDialog_fm.h"

namespace lmv {

const THelpStripTexts& HelpStripTextsFor(int language) {
    static const THelpStripTexts english{
        "Mouse wheel increment:", "none", "1 line", "3 lines", "6 lines", "half page", "1 page", "Search for",
        "Beginning of help", "Beginning of FAQ", "   Next\n<Enter>", "   Previous\n<Ctrl Enter>",
        "not found", "Do you want to search from the beginning?", "Do you want to search from the end?"};
    static const THelpStripTexts french{
        "Pas de la molette :", "aucun", "1 ligne", "3 lignes", "6 lignes", "demi-page", "1 page", "Rechercher",
        "Début de l'aide", "Début de la FAQ", "   Suivant\n<Entrée>", "   Précédent\n<Ctrl Entrée>",
        "pas trouvé", "Désirez-vous chercher depuis le début?", "Désirez-vous chercher depuis la fin?"};
    return language == 1 ? french : english;
}

namespace {

constexpr int kStripWidth = 632;
constexpr int kWheelLabelWidth = 150;
// Least widths in the order of the wheel steps 0 to 5; FitWheelRow widens a button whose caption
// needs more.
constexpr int kWheelRadioWidths[] = {66, 68, 74, 74, 92, 70};

// A small filled black circle in front of a paragraph.
class TBullet final : public QWidget {
public:
    TBullet(QWidget* parent, const QString& name) : QWidget(parent) { setObjectName(name); }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
        painter.setBrush(Qt::black);
        painter.drawEllipse(rect());
    }
};

// Replaces a known label prefix, so lblHelp12 gives shpPuce12; a name without one is appended
// whole.
QString BulletName(const QString& label) {
    QString number = label;
    for (const char* prefix : {"lblHelp", "lblHlp", "LblHelp"})
        if (number.startsWith(QLatin1String(prefix))) return QStringLiteral("shpPuce") + number.mid(int(strlen(prefix)));
    return QStringLiteral("shpPuce") + number;
}

QFont HelpFont(int pixels, bool bold) {
    QFont font(QStringLiteral("Liberation Sans"));
    font.setStyleHint(QFont::SansSerif);
    font.setPixelSize(pixels);
    font.setBold(bold);
    return font;
}

// A button that shows a word as its picture.
QIcon WordIcon(const QString& word, const QColor& colour) {
    QPixmap pixmap(36, 18);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(colour.darker(150));
    painter.setBrush(colour);
    // The half-pixel offset centres the one-pixel outline on the pixel grid, which keeps its
    // straight edges sharp.
    painter.drawRoundedRect(QRectF(0.5, 0.5, 35, 17), 3, 3);
    painter.setPen(Qt::white);
    painter.setFont(HelpFont(11, true));
    painter.drawText(pixmap.rect(), Qt::AlignCenter, word);
    return QIcon(pixmap);
}

}  // namespace

// The order matters: the strip and the document must exist before the loop that installs the event
// filter, and the radio buttons before the texts and the wheel step are applied. The window starts
// with English strip texts.
THelpWindow::THelpWindow(QWidget* owner, const char* objectName, const THelpStructure& structure,
                         const QHash<QString, QColor>& panelColours)
    : QDialog(owner, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint),
      Structure_(structure) {
    setObjectName(QString::fromLatin1(objectName));
    setModal(false);
    BuildStrip();
    sbxHelp = new QScrollArea(this);
    sbxHelp->setObjectName("sbxHelp");
    sbxHelp->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    sbxHelp->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    sbxHelp->setFrameShape(QFrame::NoFrame);
    sbxHelp->setWidgetResizable(false);
    sbxHelp->verticalScrollBar()->setTracking(true);
    // Created without a parent because setWidget hands it to the scroll area, which then owns it.
    Contents_ = new QWidget;
    Contents_->setObjectName("sbxHelpContents");
    sbxHelp->setWidget(Contents_);
    sbxHelp->viewport()->installEventFilter(this);
    BuildDocument(panelColours);
    // Widgets that can take the focus would otherwise handle keys themselves. The viewport
    // receives wheel events that the labels above it ignore; installing the same filter on it
    // again does not make it run twice.
    for (QWidget* child : findChildren<QWidget*>())
        if (child->focusPolicy() != Qt::NoFocus || child == sbxHelp->viewport()) child->installEventFilter(this);
    ApplyStripTexts(0);
    SetMouseWheelIncrement(MouseWheelIncrement);
    resize(800, 600);
}

void THelpWindow::BuildStrip() {
    pnlMouseWheel = new QWidget(this);
    pnlMouseWheel->setObjectName("pnlMouseWheel");
    pnlMouseWheelIn = new QWidget(pnlMouseWheel);
    pnlMouseWheelIn->setObjectName("pnlMouseWheelIn");
    pnlMouseWheelIn->setGeometry(0, 0, kStripWidth, 44);
    lblMouseWheel = new QLabel(pnlMouseWheelIn);
    lblMouseWheel->setObjectName("lblMouseWheel");
    lblMouseWheel->setGeometry(4, 2, kWheelLabelWidth, 18);
    // Pointers to the members, so that the loop can store each new button in its own field.
    QRadioButton** radios[] = {&rbNone, &rb1Line, &rb3Lines, &rb6Lines, &rbHalfPage, &rb1Page};
    const char* radioNames[] = {"rbNone", "rb1Line", "rb3Lines", "rb6Lines", "rbHalfPage", "rb1Page"};
    // The left edges come out as 160, 226, 294, 368, 442 and 534; the step is advanced only after
    // its width has been added.
    for (int step = 0, left = 160; step < 6; left += kWheelRadioWidths[step++]) {
        QRadioButton* radio = new QRadioButton(pnlMouseWheelIn);
        radio->setObjectName(radioNames[step]);
        radio->setGeometry(left, 2, kWheelRadioWidths[step], 18);
        // Keeps the keyboard focus in the search field when a button is clicked; the tool and
        // search buttons below do the same.
        radio->setFocusPolicy(Qt::NoFocus);
        // Connected to clicked, which setChecked does not emit, so SetMouseWheelIncrement can
        // select a button without reporting a user's choice. The step is captured by value because
        // the loop variable is gone by then.
        connect(radio, &QRadioButton::clicked, this, [this, step] {
            MouseWheelIncrement = std::uint8_t(step);
            FocusSearchField();
            if (OnWheelStepChosen) OnWheelStepChosen(step);
        });
        *radios[step] = radio;
    }
    auto makeTool = [this](const char* name, const QIcon& icon, int left) {
        auto* button = new QToolButton(pnlMouseWheelIn);
        button->setObjectName(name);
        button->setIcon(icon);
        button->setIconSize(QSize(36, 18));
        button->setGeometry(left, 21, 42, 22);
        button->setFocusPolicy(Qt::NoFocus);
        return button;
    };
    sbtHelp_en = makeTool("sbtHelp_en", WordIcon(QStringLiteral("Help"), QColor(0, 96, 192)), 4);
    // Lies exactly on top of sbtHelp_en; ApplyStripTexts shows one of the two according to the
    // language.
    sbtHelp_fr = makeTool("sbtHelp_fr", WordIcon(QStringLiteral("Aide"), QColor(0, 96, 192)), 4);
    sbtFaq = makeTool("sbtFaq", WordIcon(QStringLiteral("FAQ"), QColor(0, 140, 140)), 50);
    connect(sbtHelp_en, &QToolButton::clicked, this, [this] { SetScrollPosition(0); });
    connect(sbtHelp_fr, &QToolButton::clicked, this, [this] { SetScrollPosition(0); });
    // The position is asked for at the click, so it follows later changes of the layout.
    connect(sbtFaq, &QToolButton::clicked, this, [this] { SetScrollPosition(FaqPosition()); });
    lblSearchFor = new QLabel(pnlMouseWheelIn);
    lblSearchFor->setObjectName("lblSearchFor");
    lblSearchFor->setGeometry(100, 23, 90, 18);
    lblSearchFor->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    edtSearchFor = new QLineEdit(pnlMouseWheelIn);
    edtSearchFor->setObjectName("edtSearchFor");
    edtSearchFor->setGeometry(196, 21, 260, 22);
    btnNext = new QPushButton(QStringLiteral("\u25BC"), pnlMouseWheelIn);
    btnNext->setObjectName("btnNext");
    btnNext->setGeometry(462, 21, 80, 22);
    btnPrevious = new QPushButton(QStringLiteral("\u25B2"), pnlMouseWheelIn);
    btnPrevious->setObjectName("btnPrevious");
    btnPrevious->setGeometry(546, 21, 80, 22);
    for (QPushButton* button : {btnNext, btnPrevious}) {
        button->setEnabled(false);
        button->setFocusPolicy(Qt::NoFocus);
        button->setAutoDefault(false);
    }
    connect(btnNext, &QPushButton::clicked, this, &THelpWindow::btnNextClick);
    connect(btnPrevious, &QPushButton::clicked, this, &THelpWindow::btnPreviousClick);
    // Changed text also forgets the last hit, so the next search starts from what is on screen and
    // not from a match of the old text. The hints are read from StripTexts_ at this moment and are
    // empty while the buttons are disabled.
    connect(edtSearchFor, &QLineEdit::textChanged, this, [this](const QString& text) {
        const bool any = !text.isEmpty();
        btnNext->setEnabled(any);
        btnPrevious->setEnabled(any);
        btnNext->setToolTip(any ? StripTexts_.nextHint : QString());
        btnPrevious->setToolTip(any ? StripTexts_.previousHint : QString());
        LastHitPosition_ = -1;
    });
}

// Panels are created in structure order, so that an element's panel index is also its index in
// Panels_. Nothing is positioned here; the widgets are only registered under their element names
// for the layout to find.
void THelpWindow::BuildDocument(const QHash<QString, QColor>& panelColours) {
    for (const QString& name : Structure_.panels) {
        auto* panel = new QWidget(Contents_);
        panel->setObjectName(name);
        panel->setAutoFillBackground(true);
        QPalette palette = panel->palette();
        // A panel without a colour of its own gets this pale yellow.
        palette.setColor(QPalette::Window, panelColours.value(name, QColor(255, 255, 208)));
        palette.setColor(QPalette::WindowText, Qt::black);
        panel->setPalette(palette);
        Panels_.push_back(panel);
    }
    for (const THelpElement& element : Structure_.elements) {
        QWidget* panel = Panels_.at(std::size_t(element.panel));
        auto* label = new QLabel(panel);
        label->setObjectName(element.name);
        // Captions are shown literally, so text in angle brackets is not taken for markup.
        label->setTextFormat(Qt::PlainText);
        label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        label->setText(element.name);
        switch (element.style) {
            case THelpStyle::Title: label->setFont(HelpFont(21, true)); break;
            case THelpStyle::Heading: label->setFont(HelpFont(19, true)); break;
            case THelpStyle::Group:
            case THelpStyle::GroupBold:
            case THelpStyle::Mark: label->setFont(HelpFont(16, true)); break;
            default: label->setFont(HelpFont(16, false)); break;
        }
        if (element.style == THelpStyle::Title || element.style == THelpStyle::Heading)
            label->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
        // Marks and pictures keep to one line, and the layout then measures them by their size
        // hint instead of by a given width.
        label->setWordWrap(element.style != THelpStyle::Mark && element.style != THelpStyle::Picture);
        if (element.style == THelpStyle::Link || element.style == THelpStyle::WebLink) {
            label->setCursor(Qt::PointingHandCursor);
            // A label takes no focus by default, so the constructor's loop passes it by; links
            // need the filter here to notice clicks.
            label->installEventFilter(this);
            QPalette palette = label->palette();
            palette.setColor(QPalette::WindowText, Qt::blue);
            label->setPalette(palette);
        }
        Widgets_.elements.insert(element.name, label);
        if (element.bullet) Widgets_.bullets.insert(element.name, new TBullet(panel, BulletName(element.name)));
        if (!element.attachment.picture.isEmpty()) {
            // The label is still empty at this point. It needs its picture and size before the
            // layout runs, because centring uses its height.
            auto* picture = new QLabel(panel);
            picture->setObjectName(element.attachment.picture);
            Widgets_.attachments.insert(element.name, picture);
        }
    }
}

QWidget* THelpWindow::Panel(const QString& name) const {
    for (QWidget* panel : Panels_)
        if (panel->objectName() == name) return panel;
    return nullptr;
}

QLabel* THelpWindow::Label(const QString& name) const {
    // An unknown name gives nullptr, as the lookup yields a null widget and the cast passes it on.
    return qobject_cast<QLabel*>(Widgets_.elements.value(name));
}

void THelpWindow::ApplyStripTexts(int language) { ApplyStripTexts(HelpStripTextsFor(language), language); }

void THelpWindow::ApplyStripTexts(const THelpStripTexts& texts, int language) {
    StripTexts_ = texts;
    lblMouseWheel->setText(texts.mouseWheel);
    const QString* captions[] = {&texts.none, &texts.oneLine, &texts.threeLines,
                                 &texts.sixLines, &texts.halfPage, &texts.onePage};
    QRadioButton* radios[] = {rbNone, rb1Line, rb3Lines, rb6Lines, rbHalfPage, rb1Page};
    for (int step = 0; step < 6; ++step) radios[step]->setText(*captions[step]);
    // Must follow the new captions, because it measures the controls by their size hints.
    FitWheelRow();
    lblSearchFor->setText(texts.searchFor);
    // Each help button carries the hint of its own language, whatever texts were passed in.
    sbtHelp_en->setToolTip(HelpStripTextsFor(0).helpHint);
    sbtHelp_fr->setToolTip(HelpStripTextsFor(1).helpHint);
    sbtHelp_en->setVisible(language != 1);
    sbtHelp_fr->setVisible(language == 1);
    sbtFaq->setToolTip(texts.faqHint);
    SearchNotFoundText = texts.notFound;
    SearchFromStartText = texts.fromStart;
    SearchFromEndText = texts.fromEnd;
}

// The design's widths are the least; a longer caption widens its control
// and moves the rest of the row along.
void THelpWindow::FitWheelRow() {
    lblMouseWheel->resize(std::max(kWheelLabelWidth, lblMouseWheel->sizeHint().width()), lblMouseWheel->height());
    // With the least label width the right edge is 4 + 150 - 1 = 153, and 7 more gives the 160
    // that BuildStrip starts from.
    int left = lblMouseWheel->geometry().right() + 7;
    QRadioButton* radios[] = {rbNone, rb1Line, rb3Lines, rb6Lines, rbHalfPage, rb1Page};
    for (int step = 0; step < 6; ++step) {
        QRadioButton* radio = radios[step];
        radio->setGeometry(left, radio->y(), std::max(kWheelRadioWidths[step], radio->sizeHint().width()),
                           radio->height());
        left += radio->width();
    }
    // With the least widths left ends at 604, and 610 is below the strip's own 632, so the strip
    // grows only when captions need more.
    pnlMouseWheelIn->resize(std::max(kStripWidth, left + 6), pnlMouseWheelIn->height());
}

void THelpWindow::SetMouseWheelIncrement(int step) {
    // Values outside 0 to 5 are pulled to the nearest end, which keeps the array index below
    // within range.
    MouseWheelIncrement = std::uint8_t(std::clamp(step, 0, 5));
    QRadioButton* radios[] = {rbNone, rb1Line, rb3Lines, rb6Lines, rbHalfPage, rb1Page};
    radios[MouseWheelIncrement]->setChecked(true);
}

// Does nothing while the window is hidden; showEvent calls it again once it appears. The caret is
// put back so that typing goes on where the user left it.
void THelpWindow::FocusSearchField() {
    if (!isVisible()) return;
    const int caret = edtSearchFor->cursorPosition();
    edtSearchFor->setFocus();
    if (!edtSearchFor->text().isEmpty()) edtSearchFor->setCursorPosition(caret);
}

int THelpWindow::ScrollPosition() const { return sbxHelp->verticalScrollBar()->value(); }
void THelpWindow::SetScrollPosition(int position) { sbxHelp->verticalScrollBar()->setValue(position); }
// From the box's own geometry: a hidden window's viewport is resized only when it shows.
int THelpWindow::BoxHeight() const { return sbxHelp->height(); }
int THelpWindow::ContentHeight() const { return Contents_->height(); }
// The vertical bar is always on, so its width can be subtracted from the style's metric even
// before the window has been shown.
int THelpWindow::PanelWidth() const {
    return sbxHelp->width() - sbxHelp->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, sbxHelp);
}

// Measured from the top of the whole content, so the value does not depend on the scroll position:
// a label at 40 on a panel at 300 gives 340.
int THelpWindow::LabelPosition(const QWidget* label) const { return label->mapTo(Contents_, QPoint(0, 0)).y(); }

// The label ends up offset pixels below the top of the view, as far as the scroll range allows; a
// label at 340 with offset 8 scrolls to 332. An unknown name does nothing.
void THelpWindow::ScrollToLabel(const QString& name, int offset) {
    if (const QWidget* label = Widgets_.elements.value(name)) SetScrollPosition(LabelPosition(label) - offset);
}

// Uses the height each panel already has, so the panels must be sized to their stacked labels
// first. Resizing the contents sets the range the scroll bar can cover.
void THelpWindow::ArrangePanels() {
    int top = 0;
    for (QWidget* panel : Panels_) {
        panel->setGeometry(0, top, PanelWidth(), panel->height());
        top += panel->height();
    }
    Contents_->resize(PanelWidth(), top);
}

// Must run before the labels are stacked, since PanelWidth and BoxHeight are taken from the scroll
// area sized here. In a frame 800 wide a strip of 632 is placed at (800 - 632 + 1) / 2 = 84.
void THelpWindow::SetWindowGeometry(const QRect& frame) {
    setFixedSize(frame.size());
    move(frame.topLeft());
    pnlMouseWheel->setGeometry(0, 0, frame.width(), 44);
    pnlMouseWheelIn->move((frame.width() - pnlMouseWheelIn->width() + 1) / 2, 0);
    sbxHelp->setGeometry(0, 44, frame.width(), frame.height() - 44);
}

// ---- search

void THelpWindow::FreeSearchIndex() { SearchIndex.clear(); }

// Stores positions as they are now, so it has to be run again after a new layout. Captions are not
// copied: Search reads them from the labels. The marks are left out, as are hidden labels and
// pictures.
void THelpWindow::BuildSearchIndex() {
    edtSearchFor->clear();
    FreeSearchIndex();
    for (const THelpElement& element : Structure_.elements) {
        QLabel* label = Label(element.name);
        if (!label || label->isHidden() || element.style == THelpStyle::Picture) continue;
        const QString caption = label->text();
        if (caption == u"Q:" || caption == u"A:" || caption == u"R:") continue;
        SearchIndex.push_back({LabelPosition(label), label});
    }
    // Search takes the first match it meets in either direction, which is the nearest one only if
    // the entries are ordered by position.
    std::stable_sort(SearchIndex.begin(), SearchIndex.end(),
                     [](const TSearchIndexEntry& a, const TSearchIndexEntry& b) { return a.Position < b.Position; });
    // Needed besides the clear above, because an already empty field emits no textChanged.
    LastHitPosition_ = -1;
}

int THelpWindow::Ask(const std::string& text, int kind, int buttons) {
    return ShowMessage ? ShowMessage(text, kind, buttons) : ShowMessageDialog(text, kind, buttons);
}

void THelpWindow::btnNextClick() { Search(true, false); }
void THelpWindow::btnPreviousClick() { Search(false, false); }

// Looks for the nearest matching label above or below the starting point, ignoring case. If there
// is none it offers to go on from the other end and calls itself once with wrapped set, which
// rules out a second offer and so ends the recursion.
void THelpWindow::Search(bool forward, bool wrapped) {
    const QString wanted = edtSearchFor->text().toLower();
    if (wanted.isEmpty()) return;
    const int position = ScrollPosition();
    // A window left where the last hit put it searches on from that hit.
    const int from = (LastHitPosition_ >= 0 && position == ScrollAfterHit_) ? LastHitPosition_ : position + 8;
    auto matches = [&](const TSearchIndexEntry& entry) { return entry.HelpLabel->text().toLower().contains(wanted); };
    const TSearchIndexEntry* hit = nullptr;
    if (forward) {
        for (const TSearchIndexEntry& entry : SearchIndex)
            if (entry.Position > from && matches(entry)) { hit = &entry; break; }
    } else {
        for (auto it = SearchIndex.rbegin(); it != SearchIndex.rend(); ++it)
            if (it->Position < from && matches(*it)) { hit = &*it; break; }
    }
    if (hit) {
        SetScrollPosition(hit->Position - 8);
        LastHitPosition_ = hit->Position;
        // Read back instead of computed, because the scroll bar may have limited the value; the
        // comparison above needs the real one.
        ScrollAfterHit_ = ScrollPosition();
        return;
    }
    const std::string quoted = "\"" + edtSearchFor->text().toStdString() + "\" " + SearchNotFoundText.toStdString();
    const int endPosition = ContentHeight() - BoxHeight();
    // Going forward from the very top has already covered what a new start would search, so no
    // offer is made there.
    const bool canWrap = !wrapped && (forward ? position > 8 : MayWrapBackward(position, endPosition));
    if (canWrap) {
        const std::string question = quoted + "\r" + (forward ? SearchFromStartText : SearchFromEndText).toStdString();
        if (Ask(question, kMessageInformation, kMessageButtonOk | kMessageButtonCancel) != kMessageResultOk) return;
        // Makes the repeated search start from the new scroll position instead of the old hit.
        LastHitPosition_ = -1;
        SetScrollPosition(forward ? 0 : endPosition);
        Search(forward, true);
        return;
    }
    Ask(quoted, kMessageWarning, kMessageButtonOk);
}

// ---- keys, wheel, links

int THelpWindow::WheelStep() const {
    switch (MouseWheelIncrement) {
        case 1: return 18;
        case 2: return 54;
        case 3: return 108;
        case 4: return (BoxHeight() - 18) / 2;
        case 5: return BoxHeight() - 18;
        default: return 0;
    }
}

void THelpWindow::HandleWheel(int delta) {
    const int step = WheelStep();
    // Only the sign of the delta counts, so an event moves by one full step however large its
    // delta is.
    if (step == 0 || delta == 0) return;
    SetScrollPosition(ScrollPosition() + (delta > 0 ? -step : step));
}

// Returns true for a key that has been used up. It sees keys before the search field does, so
// Home, End and the arrows up and down scroll the help instead of acting in the field.
bool THelpWindow::HandleKey(QKeyEvent* event) {
    const bool ctrl = event->modifiers() & Qt::ControlModifier;
    switch (event->key()) {
        case Qt::Key_Return:
        case Qt::Key_Enter:
            if (!edtSearchFor->text().isEmpty()) Search(!ctrl, false);
            // Enter counts as handled even with an empty field, so it isn't passed on to the
            // dialog.
            return true;
        case Qt::Key_Escape:
        case Qt::Key_F1: close(); return true;
        case Qt::Key_Home: SetScrollPosition(0); return true;
        // The 4 extra pixels go past the end of the content; the scroll bar stops at its maximum.
        case Qt::Key_End: SetScrollPosition(ContentHeight() - BoxHeight() + 4); return true;
        case Qt::Key_PageUp: SetScrollPosition(ScrollPosition() - BoxHeight() + 18); return true;
        case Qt::Key_PageDown: SetScrollPosition(ScrollPosition() + BoxHeight() - 18); return true;
        case Qt::Key_Up: SetScrollPosition(ScrollPosition() - 18); return true;
        case Qt::Key_Down: SetScrollPosition(ScrollPosition() + 18); return true;
        default: return false;
    }
}

void THelpWindow::keyPressEvent(QKeyEvent* event) {
    if (!HandleKey(event)) QDialog::keyPressEvent(event);
}

bool THelpWindow::eventFilter(QObject* watched, QEvent* event) {
    // A false result lets the key go on to the watched widget, so ordinary characters still reach
    // the search field.
    if (event->type() == QEvent::KeyPress) return HandleKey(static_cast<QKeyEvent*>(event));
    if (event->type() == QEvent::Wheel) {
        HandleWheel(static_cast<QWheelEvent*>(event)->angleDelta().y());
        // Consumed even when the wheel step is 0, otherwise the scroll area would scroll by its
        // own amount.
        return true;
    }
    if (event->type() == QEvent::MouseButtonRelease && static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
        // Labels carry their element's name as object name, which leads from the clicked widget
        // back to its element. For other widgets the lookup finds nothing and the event takes its
        // normal course.
        if (const THelpElement* element = Structure_.Find(watched->objectName());
            element && (element->style == THelpStyle::Link || element->style == THelpStyle::WebLink)) {
            LinkClicked(*element);
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

// A web link key takes precedence over a scroll target; without a callback set, a web link does
// nothing.
void THelpWindow::LinkClicked(const THelpElement& element) {
    if (!element.webLink.isEmpty()) {
        if (OnWebLink) OnWebLink(element.webLink);
    } else if (!element.linkTarget.isEmpty()) {
        ScrollToLabel(element.linkTarget, element.linkOffset);
    }
}

// Keys without a label are ignored, so the extra texts may be in the same hash; one of them,
// "caption", becomes the window title. Label sizes are not adjusted here, so the panels must be
// stacked again afterwards.
void THelpWindow::ApplyCaptions(const QHash<QString, QString>& captions) {
    for (auto it = captions.begin(); it != captions.end(); ++it)
        if (QLabel* label = Label(it.key())) label->setText(it.value());
    setWindowTitle(captions.value(QStringLiteral("caption")));
}

// Mode 1 makes web links look clickable, and any other mode makes them look like plain text. Only
// their appearance changes; cross-references inside the help keep theirs.
void THelpWindow::UpdateLinkLabels(int mode) {
    LinkMode = mode;
    for (const THelpElement& element : Structure_.elements) {
        if (element.style != THelpStyle::WebLink) continue;
        QLabel* label = Label(element.name);
        QFont font = label->font();
        font.setUnderline(mode == 1);
        label->setFont(font);
        QPalette palette = label->palette();
        palette.setColor(QPalette::WindowText, mode == 1 ? QColor(Qt::blue) : QColor(Qt::black));
        label->setPalette(palette);
        label->setCursor(mode == 1 ? Qt::PointingHandCursor : Qt::ArrowCursor);
    }
}

void THelpWindow::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    FocusSearchField();
}

// Runs whenever the window is hidden, so OnClosed is told no matter whether a key, the title bar
// or the program closed it.
void THelpWindow::hideEvent(QHideEvent* event) {
    QDialog::hideEvent(event);
    if (OnClosed) OnClosed();
}

}  // namespace lmv
