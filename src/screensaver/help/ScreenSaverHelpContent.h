// The screen saver's help as data: its structure and its texts in English
// and French, and the captions composed from them for the running system.
#pragma once

#include <QHash>
#include <QString>

#include "shared/help/HelpDocument.h"

namespace lmv {

// What the composed paragraphs depend on.
struct TScreenSaverHelpFacts {
    int maxBufferLength = 200000;
    QString panoramasPage, submissionPage, developerPage;
};

const THelpStructure& ScreenSaverHelpStructure();
// The raw texts of a language: French for 1, English otherwise.
const QHash<QString, QString>& ScreenSaverHelpTexts(int language);
// The caption of every label with the composed paragraphs filled in; "caption"
// is the window's, "exportCaption" the export dialog's.
QHash<QString, QString> ComposeScreenSaverHelp(int language, const TScreenSaverHelpFacts& facts);

}  // namespace lmv
