// The viewer's help as data: its structure and its texts in English and
// French, and the captions composed from them for the running system.
#pragma once

#include <QHash>
#include <QString>

#include "shared/help/HelpDocument.h"

namespace lmv {

// What the composed paragraphs depend on.
struct TViewerHelpFacts {
    int maxBufferLength = 200000;
    bool viewerDebug = false;
    bool someModeHasTwoRates = false;
    QString panoramasPage, submissionPage, developerPage;
};

const THelpStructure& ViewerHelpStructure();
// The raw texts of a language: French for 1, English otherwise.
const QHash<QString, QString>& ViewerHelpTexts(int language);
// The caption of every label, with the composed paragraphs filled in; "caption" is the window's.
QHash<QString, QString> ComposeViewerHelp(int language, const TViewerHelpFacts& facts);
// The web links' captions: the pages they open.
QHash<QString, QString> WebLinkCaptions(const TViewerHelpFacts& facts);

// The FAQ entry (number of its question mark) at a Questions-menu position 1..48; 0 outside.
int ViewerQuestionEntry(int position);
inline constexpr int kViewerQuestionCount = 48;

}  // namespace lmv
