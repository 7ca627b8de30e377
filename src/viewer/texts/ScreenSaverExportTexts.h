// The texts of the export-file import window, one set per language; the
// window takes the set of the viewer key's language at every import.
#pragma once

#include <QString>

namespace lmv {

struct TScreenSaverExportTexts {
    QString caption;
    QString working;      // first line, then the list's name
    QString workingEnd;   // last line
    QString done;         // after the list's name
    QString noPictures;
    QString listNotFound;  // first line, then the list's name
    QString listNotFoundEnd;
    QString invalidFile;
    QString registryFailure;
    QString configurationOpen;
    QString noScreenSaver;
};

// French for 1, English for every other code.
const TScreenSaverExportTexts& ScreenSaverExportTextsFor(int languageCode);

}  // namespace lmv
