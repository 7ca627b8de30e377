// The updater's interface texts, one table per language, and the texts it
// composes from them: the about text, the folder hint and the run's report.
#pragma once

#include <string>

namespace lmv {

struct TUpdaterTexts {
    std::string txtUpdate;            // start button
    std::string txtStop;              // stop button
    std::string txtDebug;             // debug button
    std::string txtExit;              // hint of the terminate button
    std::string txtUpdatedFiles;      // list title
    std::string txtInterrupted;       // interruption label
    std::string txtGetData;           // data source while fetching
    std::string txtDataFromWebsite;   // data source, web; the check box's caption
    std::string txtInternalData;      // data source, built-in
    std::string txtNetworkError;      // the one message
    std::string txtSelectedFolder;    // start of the folder button's hint
    std::string txtFilesUpdated;      // counter label, followed by the count
    std::string txtFilesOk;
    std::string txtDescription;       // what the program does, four paragraphs
    std::string txtAboutCredit1, txtAboutCredit2;
    std::string txtDescriptionsIn;    // "Support for descriptions in"
    std::string txtLanguageNames[2];  // each followed by ", "
    std::string txtLastLanguageJoin;  // " and" in place of the last comma
    // Report parts.
    std::string txtNoFilesOk, txtOneFileOk, txtFilesOkCount;               // count first for the last
    std::string txtNoFilesUpdated, txtOneFileUpdated, txtFilesUpdatedCount;
    std::string txtOneFileNotWritten, txtFilesNotWrittenCount;
    std::string txtAnd;
    std::string txtNoFilesFound, txtOnlyFileUpToDate, txtFilesUpToDate;  // the last holds %d
    std::string txtNotWritten;        // after a list line whose file could not be written
    int dataFromWebLeft = 0;          // the check box's distance from the left
};

// French for true, English otherwise.
const TUpdaterTexts& UpdaterTexts(bool french);

// The interface language from the first argument ("fr" or "en", any case),
// else French exactly when the system's language is French.
bool FrenchFromArgument(const std::string& argument, bool frenchSystem);

// "English and French" from the language names: joined, the last ", "
// dropped and the last comma turned into the join word.
std::string DescriptionLanguages(const TUpdaterTexts& texts);

// The list's first content: three empty lines, the program name, its
// version, the credits and the description languages, then an empty line.
// versionText is major.minor.release; a prerelease adds its build.
std::string AboutText(const TUpdaterTexts& texts, const std::string& versionText, bool prerelease, int build);

std::string FolderHint(const TUpdaterTexts& texts, const std::string& shownFolder);

struct TRunCounts {
    int ok = 0;
    int updated = 0;
    int notWritten = 0;  // changed files whose write failed
    bool interrupted = false;
};

// What the report label says after a run.
std::string RunReport(const TUpdaterTexts& texts, const TRunCounts& counts);

}  // namespace lmv
