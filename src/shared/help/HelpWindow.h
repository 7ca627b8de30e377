// The help window of both programs: a strip on top (jump to the help or the
// questions, text search forwards and backwards, wheel step) over one
// vertically scrolling box that holds the document's panels, one below the
// other. A label's scroll position is its top within the box's contents.
#pragma once

#include <QDialog>
#include <QHash>
#include <functional>
#include <string>
#include <vector>

#include "shared/help/HelpDocument.h"
#include "shared/help/HelpLayout.h"

class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QScrollArea;
class QToolButton;

namespace lmv {

struct TSearchIndexEntry {
    int Position = 0;
    QLabel* HelpLabel = nullptr;
};

// The strip's texts in one language (0 English, 1 French).
struct THelpStripTexts {
    QString mouseWheel, none, oneLine, threeLines, sixLines, halfPage, onePage, searchFor;
    QString helpHint, faqHint, nextHint, previousHint;
    QString notFound, fromStart, fromEnd;
};
const THelpStripTexts& HelpStripTextsFor(int language);

class THelpWindow : public QDialog {
    Q_OBJECT
public:
    THelpWindow(QWidget* owner, const char* objectName, const THelpStructure& structure,
                const QHash<QString, QColor>& panelColours);

    // ---- strip
    QWidget* pnlMouseWheel;
    QWidget* pnlMouseWheelIn;
    QLabel* lblMouseWheel;
    QRadioButton* rbNone;
    QRadioButton* rb1Line;
    QRadioButton* rb3Lines;
    QRadioButton* rb6Lines;
    QRadioButton* rbHalfPage;
    QRadioButton* rb1Page;
    QToolButton* sbtHelp_en;
    QToolButton* sbtHelp_fr;
    QToolButton* sbtFaq;
    QLabel* lblSearchFor;
    QLineEdit* edtSearchFor;
    QPushButton* btnNext;
    QPushButton* btnPrevious;
    QScrollArea* sbxHelp;

    const THelpStructure& Structure() const { return Structure_; }
    QWidget* Panel(int index) const { return Panels_.at(std::size_t(index)); }
    QWidget* Panel(const QString& name) const;
    QLabel* Label(const QString& name) const;
    const THelpWidgets& Widgets() const { return Widgets_; }

    // Texts of the strip and of the search messages, by interface language or as a program words them.
    void ApplyStripTexts(int language);
    void ApplyStripTexts(const THelpStripTexts& texts, int language);
    // Each label's caption by name; "caption" is the window's title.
    void ApplyCaptions(const QHash<QString, QString>& captions);
    // Internet mode 1 (full) shows the web links as links.
    void UpdateLinkLabels(int mode);
    int LinkMode = 0;
    // The program's command for a web link, by its key.
    std::function<void(const QString& key)> OnWebLink;

    std::uint8_t MouseWheelIncrement = 2;
    void SetMouseWheelIncrement(int step);
    void FocusSearchField();

    std::vector<TSearchIndexEntry> SearchIndex;
    void BuildSearchIndex();
    void FreeSearchIndex();
    void btnNextClick();
    void btnPreviousClick();

    int ScrollPosition() const;
    void SetScrollPosition(int position);
    int LabelPosition(const QWidget* label) const;
    void ScrollToLabel(const QString& name, int offset = 8);
    int BoxHeight() const;
    int ContentHeight() const;
    int PanelWidth() const;
    // Stacks the panels in the box and sizes its contents; the panels' heights are set.
    void ArrangePanels();
    // Moves the window while its size is fixed; the layout is the only one that changes it.
    void SetWindowGeometry(const QRect& frame);

    // The program's message dialog; with none set the shared one is used.
    std::function<int(const std::string& text, int kind, int buttons)> ShowMessage;
    // A wheel step chosen with a radio button.
    std::function<void(int step)> OnWheelStepChosen;
    std::function<void()> OnClosed;

    QString SearchNotFoundText, SearchFromStartText, SearchFromEndText;

protected:
    virtual int FaqPosition() const = 0;
    virtual void LinkClicked(const THelpElement& element);
    // Whether a backward search that found nothing offers to go on from the end.
    virtual bool MayWrapBackward(int position, int endPosition) const { return position < endPosition - 10; }
    bool eventFilter(QObject* watched, QEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void BuildStrip();
    void FitWheelRow();
    void BuildDocument(const QHash<QString, QColor>& panelColours);
    bool HandleKey(QKeyEvent* event);
    void HandleWheel(int delta);
    void Search(bool forward, bool wrapped);
    int Ask(const std::string& text, int kind, int buttons);
    int WheelStep() const;

    const THelpStructure& Structure_;
    std::vector<QWidget*> Panels_;
    THelpWidgets Widgets_;
    QWidget* Contents_ = nullptr;
    // Where the last hit left the window, so that the next search goes on
    // past it even when the box could not scroll that far.
    int LastHitPosition_ = -1;
    int ScrollAfterHit_ = -1;
    THelpStripTexts StripTexts_;
};

}  // namespace lmv
