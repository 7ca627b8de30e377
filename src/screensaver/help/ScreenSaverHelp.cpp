/*
 * Owns the working of the help window and its export dialog: texts, size, place and opening, plus
 * the lookup from a clicked control to its help paragraph. Applying a language composes the
 * captions from Facts and then lays the window out from Layout, so both must be filled before.
 * Opening a hidden window repeats the layout, which picks a frame beside the configuration window
 * through HelpWindowFrame. The two tables at the end share their control names: one maps a name to
 * widgets, the other to a label.
 */
#include "screensaver/help/ScreenSaverHelp.h"

#include <QLabel>
#include <QPushButton>
#include <algorithm>

#include "platform/ModalResponder.h"
#include "shared/DesktopFunctions.h"
#include "shared/VexoUtils.h"
#include "shared/help/HelpLayout.h"

namespace lmv {

namespace {

const THelpLevels& ScreenSaverHelpLevels() {
    static const THelpLevels levels{
        {'A', {10, 10}},
        {'B', {42, 10, 0, 19, 6, 6}},
        {'C', {58, 10, 0, 46, 5, 7}},
        {'D', {74, 10, 0, 62, 4, 7}},
        {'S', {34, 10}},
        {'M', {10, 0, 24}},
    };
    return levels;
}

// The strip's texts as the screen saver words them.
const THelpStripTexts& ScreenSaverStripTexts(int language) {
    // Built once, on the first French request, from the shared texts; fields not set here keep the
    // shared wording. Other languages use the shared texts unchanged.
    static const THelpStripTexts french = [] {
        THelpStripTexts texts = HelpStripTextsFor(1);
        texts.mouseWheel = QStringLiteral("Incrément roulette souris :");
        texts.faqHint = QStringLiteral("Début du FAQ");
        texts.nextHint = QStringLiteral(" Suivant\n<Enter>");
        texts.previousHint = QStringLiteral("  Précédent\n<Ctrl Enter>");
        return texts;
    }();
    return language == 1 ? french : HelpStripTextsFor(language);
}

}  // namespace

TScreenSaverHelp::TScreenSaverHelp(QWidget* configurationWindow, std::string programName)
    : frmHelpScr(new TfrmHelpScr(configurationWindow, std::move(programName))),
      frmHelpExport(new TfrmHelpExport(configurationWindow)),
      Owner_(configurationWindow) {}

void TScreenSaverHelp::SetMessageDialog(const std::function<int(const std::string&, int, int)>& show) {
    frmHelpScr->ShowMessage = show;
    frmHelpExport->ShowMessage = show;
}

void TScreenSaverHelp::ApplyHelpLanguage(int code) {
    // Compared before HelpLanguage is overwritten: a change of language starts at the top, while
    // applying the same one again keeps the reader's place.
    if (code != HelpLanguage) frmHelpScr->SetScrollPosition(0);
    HelpLanguage = code == 1 ? 1 : 0;
    const QHash<QString, QString> captions = ComposeScreenSaverHelp(HelpLanguage, Facts);
    frmHelpScr->ApplyCaptions(captions);
    frmHelpExport->setWindowTitle(captions.value(QStringLiteral("exportCaption")));
    // New captions need new heights and positions, so each language change ends in a layout.
    LayoutHelpLabels();
}

void TScreenSaverHelp::ApplyInterfaceLanguage(int language) {
    frmHelpScr->ApplyStripTexts(ScreenSaverStripTexts(language), language);
    frmHelpExport->ApplyTexts(language);
}

void TScreenSaverHelp::LayoutHelpLabels() {
    TfrmHelpScr& help = *frmHelpScr;
    const QRect area = GetWorkArea();
    // A shown window keeps its left and width; the height is the work area's, frame included.
    QRect frame(help.frameGeometry().left(), area.top(), help.frameGeometry().width(), area.height());
    if (help.isHidden()) {
        // A reference, so a corrected width stays in Layout for later openings.
        int& width = Layout.helpDisplayWidth;
        // Only the debug mode allows a help narrower than the configuration's own texts need.
        const int narrowest = Layout.debug ? 130 : kNarrowestHelpWidth;
        if (width < narrowest)
            width = narrowest;
        else if (width > area.width())
            width = area.width();
        // The second cap matters when the work area is narrower than the minimum: the width was
        // then raised to that minimum, and the check against the area was not reached.
        const int shown = Layout.helpDisplayDesktopWidth ? area.width() : std::min(width, area.width());
        frame = HelpWindowFrame(area, Owner_->frameGeometry(), shown, Layout.helpDisplayDesktopWidth);
    }
    // The frame is an outer rectangle, so the window's margins come off its size before it is
    // applied.
    help.SetWindowGeometry(QRect(frame.topLeft(), frame.size().shrunkBy(WindowFrameMargins(help, *Owner_))));

    const int panelWidth = help.PanelWidth();
    StackHelpPanel(ScreenSaverHelpStructure(), 0, help.Widgets(), ScreenSaverHelpLevels(), panelWidth,
                   [this](const QString& condition) {
                       // Decides which conditional paragraphs apply. A maxBufferLength of 100000
                       // makes "smallbuffer" true, 200000 makes it false, and an unknown condition
                       // counts as false.
                       return condition == u"bubbles"       ? Layout.bubblesEnabled
                              : condition == u"smallbuffer" ? Facts.maxBufferLength != 200000
                                                            : false;
                   });
    const int urlBottom = Bottom(help.Label("lblHelpUrl3"));
    // The panel must reach far enough below the last question to scroll it up, and at least 20
    // pixels past the last link. With the question at 5000, a box height of 600 and the link
    // ending at 5700, the two values are 5593 and 5720, so 5720 is used.
    const int height = std::max(help.Label("lblHelp984Q")->y() + help.BoxHeight() - 7, urlBottom + 20);
    help.pnlHelp()->resize(panelWidth, height);
    // The band runs from 20 pixels below lblHelp460 to the panel's end: with a height of 5720 and
    // that label ending at 3000, it is 2700 high and starts at 3020.
    const int faqHeight = height - Bottom(help.Label("lblHelp460")) - 20;
    help.shpFaq->setGeometry(0, height - faqHeight, panelWidth, faqHeight);
    help.ArrangePanels();

    const char* const links[] = {"lblHelpUrl1", "lblHelpUrl2", "lblHelpUrl3"};
    if (Layout.debug) {
        const bool french = HelpLanguage == 1;
        help.pnlMouseWheel->setToolTip((french ? QStringLiteral("    Largeur:  ") : QStringLiteral("   Width:  ")) +
                                       QString::fromStdString(FormatThousands(frame.width())) +
                                       QStringLiteral("\n\n") +
                                       (french ? QStringLiteral("Dernier lien") : QStringLiteral("Last link")) +
                                       QStringLiteral(":  ") + HelpDebugNumber(urlBottom));
        for (const char* name : links) help.Label(name)->setToolTip(HelpDebugNumber(Bottom(help.Label(name))));
    } else {
        help.pnlMouseWheel->setToolTip(QString());
        for (const char* name : links) help.Label(name)->setToolTip(QString());
    }
    // Comes last, once captions and positions are settled.
    help.BuildSearchIndex();
}

void TScreenSaverHelp::ShowHelpAtLabel(const QString& label) {
    if (label.isEmpty()) return;
    if (frmHelpScr->isHidden()) {
        // The layout has to precede ScrollToLabel, which needs the label's current position. A
        // window already open is not laid out again.
        LayoutHelpLabels();
        frmHelpScr->show();
    }
    frmHelpScr->raise();
    frmHelpScr->ScrollToLabel(label);
}

bool TScreenSaverHelp::ToggleHelp() {
    if (frmHelpScr->isHidden()) {
        LayoutHelpLabels();
        frmHelpScr->show();
    } else {
        frmHelpScr->hide();
    }
    return frmHelpScr->isVisible();
}

void TScreenSaverHelp::ExportHelp(int interfaceLanguage, const QWidget& over) {
    TfrmHelpExport& dialog = *frmHelpExport;
    dialog.HelpForm = frmHelpScr;
    // The proposed file name follows the interface language, which can differ from the language of
    // the help itself.
    dialog.InitHelpExport(interfaceLanguage == 1 ? "AideEcranDeVeilleLumivista.txt" : "LumivistaScreenSaverHelp.txt");
    const QPoint centre = over.mapToGlobal(over.rect().center());
    const QSize outer = dialog.frameGeometry().size();
    dialog.move(centre - QPoint(outer.width() / 2, outer.height() / 2));
    // Puts the pointer on the OK button; this needs the dialog's final place, so it follows the
    // move.
    QCursor::setPos(dialog.frameGeometry().topLeft() + dialog.sbtOk->pos() + QPoint(16, 5));
    ExecModal(dialog, {"help-export", dialog.windowTitle().toStdString(), {}, {}, &dialog});
}

// Tries the full width right of the configuration window, then left of it, then a narrowed window
// on the roomier side, and last a centred one that may cover it. With an area from 0 to 1920 and
// the configuration at 100, 700 wide, a width of 600 fits on the right and starts at 800.
QRect HelpWindowFrame(const QRect& area, const QRect& configuration, int width, bool desktopWidth) {
    // Edges are left plus width because QRect::right() gives one pixel less.
    const int areaRight = area.left() + area.width();
    const int configurationRight = configuration.left() + configuration.width();
    const int rightRoom = areaRight - configurationRight;
    const int leftRoom = configuration.left() - area.left();
    const auto at = [&](int left, int w) { return QRect(left, area.top(), w, area.height()); };
    if (!desktopWidth) {
        if (width <= rightRoom) return at(configurationRight, width);
        if (width <= leftRoom) return at(configuration.left() - width, width);
        // The help shrinks to the free room only if that is still kNarrowestHelpWidth or more;
        // with equal room on both sides the right one wins.
        if (rightRoom >= kNarrowestHelpWidth && rightRoom >= leftRoom) return at(configurationRight, rightRoom);
        if (leftRoom >= kNarrowestHelpWidth) return at(area.left(), leftRoom);
    }
    // With the configuration at 200, 800 wide, and a help width of 901, the offset is -50 and the
    // left edge 150, which is then held inside the area. The width must not exceed the area's, or
    // std::clamp would get its bounds reversed; LayoutHelpLabels caps it beforehand.
    const int centred = (configuration.width() - width + 1) / 2 + configuration.left();
    return at(std::clamp(centred, area.left(), areaRight - width), width);
}

// Each entry gives a control name and the widgets whose rectangles stand for it. The names must
// match those in ConfigurationHelpLabel exactly, and the order counts, since the first area
// holding the point wins there.
const std::vector<TConfigurationHelpControl>& ConfigurationHelpControls() {
    static const std::vector<TConfigurationHelpControl> controls{
        {"edtImageFilename", {"edtImageFileName", "lblNoPictureSelected"}},
        {"gbxTitleDisplay", {"gbxTitleDisplay"}},
        {"grpBubbles", {"grpBubbles"}},
        {"sbtSelectImage", {"sbtSelectImage"}},
        {"sbtDiscardImage", {"sbtDiscardImage"}},
        {"sbtAddToList", {"sbtAddToList"}},
        {"sbtImageList", {"sbtImageList"}},
        {"chbImagePreview", {"chbImagePreview"}},
        {"chbExitOnMouseMove", {"chbExitOnMouseMove"}},
        {"pnlLanguage", {"pnlLanguage"}},
        {"chbUseImageList", {"chbUseImageList"}},
        {"chbHotKeysEnabled", {"chbHotKeysEnabled"}},
        {"lblMapEnabled", {"lblMapMark"}},
        {"pnlUseImageList", {"speImageChangeInterval", "rbtMin", "rbtTimes"}},
        {"sbtContextHelp", {"sbtContextHelp"}},
        {"pnlDisplayMode", {"pnlDisplayMode"}},
        {"chbAutoScrollOff", {"chbAutoScrollOff"}},
        {"chbBackAndForthForNon360", {"chbBackAndForthForNon360"}},
        {"pnlAutoScroll", {"chbAutoScroll", "rbtLeft", "rbtRight", "imgLeftRight", "imgUpDown"}},
        {"pnlTimer", {"lblTimer", "speTimer", "lblTimerMs", "chbGlobalTimer"}},
        {"pnlIncrement", {"lblIncrement", "speIncrement", "lblScrSize", "chbGlobalIncrement"}},
        {"pnlReverseDelay", {"lblReverseDelay", "speReverseDelay", "lblReverseDelayMs"}},
        {"sbtGradientSetup", {"sbtGradientSetup"}},
        {"lblAspectRatio", {"lblAspectRatio"}},
        {"pnlAutoReverse", {"rgAutoReverse"}},
        {"pnlOrientation", {"rgOrientation"}},
        {"chbMirrorImage", {"chbMirrorImage"}},
        {"chbSynchronizeOnFrame", {"chbSynchronizeOnFrame"}},
        {"chbIncrementFromScreenWidth", {"chbIncrementFromScreenWidth"}},
        {"gbxStretchFilter", {"grpStretchFilter"}},
        {"sbtHelp", {"sbtHelp"}},
        {"sbtExportHelp", {"sbtExportHelp"}},
        {"sbtAbout", {"sbtAbout"}},
        {"sbtHomePage", {"sbtHomePage"}},
        {"sbtConfigurationComplete", {"sbtConfigurationComplete"}},
        {"sbtCancel", {"sbtCancel"}},
        {"sbtApply", {"sbtApply"}}};
    return controls;
}

// Returns the label for the first area that contains the point, or an empty string, on which the
// caller opens nothing. Point and rectangles must use the same coordinates. A hidden control's
// area still counts; visibility is asked only for the gradient button and the aspect-ratio note.
QString ConfigurationHelpLabel(const std::vector<TControlArea>& controls, QPoint at, bool bubblesEnabled) {
    static const QHash<QString, QString> labels{
        {"edtImageFilename", "lblHelp120"}, {"gbxTitleDisplay", "lblHelp219"}, {"grpBubbles", "lblHelp233"},
        {"sbtSelectImage", "lblHelp210"}, {"sbtDiscardImage", "lblHelp215"}, {"sbtAddToList", "lblHelp217"},
        {"sbtImageList", "lblHelp218"}, {"chbImagePreview", "lblHelp280"}, {"chbExitOnMouseMove", "lblHelp282"},
        {"pnlLanguage", "lblHelp220"}, {"chbUseImageList", "lblHelp216"}, {"chbHotKeysEnabled", "lblHelp221"},
        {"lblMapEnabled", "lblHelp221"}, {"pnlUseImageList", "lblHelp216"}, {"sbtContextHelp", "lblHelp205"},
        {"pnlDisplayMode", "lblHelp230"}, {"chbAutoScrollOff", "lblHelp235"},
        {"chbBackAndForthForNon360", "lblHelp237"}, {"pnlAutoScroll", "lblHelp240"}, {"pnlTimer", "lblHelp250"},
        {"pnlIncrement", "lblHelp260"}, {"pnlReverseDelay", "lblHelp270"},
        {"pnlAutoReverse", "lblHelp310"}, {"pnlOrientation", "lblHelp315"},
        {"chbMirrorImage", "lblHelp320"}, {"chbSynchronizeOnFrame", "lblHelp330"},
        {"chbIncrementFromScreenWidth", "lblHelp340"}, {"gbxStretchFilter", "lblHelp350"},
        {"sbtHelp", "lblHelp410"}, {"sbtExportHelp", "lblHelp415"}, {"sbtAbout", "lblHelp420"},
        {"sbtHomePage", "lblHelp430"}, {"sbtConfigurationComplete", "lblHelp440"}, {"sbtCancel", "lblHelp450"},
        {"sbtApply", "lblHelp460"}};
    auto visible = [&](const char* name) {
        return std::any_of(controls.begin(), controls.end(),
                           [&](const TControlArea& c) { return c.name == QLatin1String(name) && c.visible; });
    };
    for (const TControlArea& control : controls) {
        // With bubbles off, the group is passed over, so a later control at the same point can
        // still match.
        if (control.name == u"grpBubbles" && !bubblesEnabled) continue;
        if (!control.rect.contains(at)) continue;
        // The gradient button and the aspect-ratio note share their place.
        if (control.name == u"sbtGradientSetup" || control.name == u"lblAspectRatio") {
            // Whichever of the two areas was hit, the visible one decides, the gradient button
            // first.
            if (visible("sbtGradientSetup")) return QStringLiteral("lblHelp390");
            if (visible("lblAspectRatio")) return QStringLiteral("lblHelp341");
            return {};
        }
        // A name without an entry gives an empty string.
        return labels.value(control.name);
    }
    return {};
}

}  // namespace lmv
