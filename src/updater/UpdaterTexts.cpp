/*
 * Holds the updater's English and French wording and composes the messages that depend on counts,
 * version or folder. The caller picks a table once through UpdaterTexts and passes it to the other
 * functions, which keep no state of their own. Many texts are fragments joined without added
 * spaces or punctuation, so the blanks, commas and placeholders inside them are part of how the
 * functions work.
 */
#include "updater/UpdaterTexts.h"

#include "platform/TextFiles.h"

namespace lmv {
namespace {

TUpdaterTexts EnglishTexts() {
    TUpdaterTexts t;
    t.txtUpdate = "Update";
    t.txtStop = "Stop";
    t.txtDebug = "Debug";
    t.txtExit = "Exit";
    t.txtUpdatedFiles = "Updated files";
    t.txtInterrupted = "Update interrupted";
    t.txtGetData = "Get data";
    t.txtDataFromWebsite = "Data from Lumivista website";
    t.txtInternalData = "LmvInfo internal data";
    // Lines are parted by \r here and in RunReport, but by \n in the description and the about
    // text.
    t.txtNetworkError =
        "Network Connection error,\rplease check network settings\rin Lumivista Viewer:\r"
        "Config. - Advanced options - Network settings...\r\rInternal panoramas data will be used.";
    t.txtSelectedFolder = " Selected folder: ";
    t.txtFilesUpdated = "Files updated: ";
    t.txtFilesOk = "Files ok: ";
    t.txtDescription =
        "LmvInfo adds the picture information (descriptions, author, web site and map position) "
        "to the parameter files of your panoramas.\n\n"
        "\"Update\" brings up to date every parameter file of the selected folder "
        "that is neither hidden nor read-only.\n\n"
        "This is advised for panoramas downloaded from the Lumivista website a long time ago.\n\n"
        "When the internet connection of the Lumivista viewer is set to full use and the box below is ticked, "
        "the data of the Lumivista website are used; otherwise the data built into LmvInfo at its last "
        "publication.";
    t.txtAboutCredit1 = "Panorama information for Lumivista";
    t.txtAboutCredit2 = "by Corvane";
    t.txtDescriptionsIn = "Support for descriptions in";
    // Each name must end in a comma and a space: DescriptionLanguages cuts the last two characters
    // and turns the last remaining comma into the joining word.
    t.txtLanguageNames[0] = "English, ";
    t.txtLanguageNames[1] = "French, ";
    t.txtLastLanguageJoin = " and";
    t.txtNoFilesOk = "No files ok";
    t.txtOneFileOk = "1 file ok";
    // Begins with a space because CountText puts the number directly in front.
    t.txtFilesOkCount = " files ok";
    // In small letters, since RunReport places it after txtAnd, in the middle of a sentence.
    t.txtNoFilesUpdated = "no files updated";
    t.txtOneFileUpdated = "1 file updated";
    t.txtFilesUpdatedCount = " files updated";
    t.txtOneFileNotWritten = "1 file could not be written";
    t.txtFilesNotWrittenCount = " files could not be written";
    t.txtAnd = " and ";
    t.txtNoFilesFound = "No files found";
    t.txtOnlyFileUpToDate = "The only file was already up-to-date";
    // Must contain %d, which RunReport looks up and replaces itself; without it, the replace call
    // would throw.
    t.txtFilesUpToDate = "The %d files were already up-to-date";
    t.txtNotWritten = " (not written)";
    t.dataFromWebLeft = 50;
    return t;
}

// Sets the same members as EnglishTexts, so a text added to one needs its counterpart in the
// other. The rules on spaces, commas and %d hold here too.
TUpdaterTexts FrenchTexts() {
    TUpdaterTexts t;
    t.txtUpdate = "Mise à jour";
    t.txtStop = "Stop";
    t.txtDebug = "Debug";
    t.txtExit = "Quitter";
    t.txtUpdatedFiles = "Fichiers mis à jour";
    t.txtInterrupted = "Mise à jour interrompue";
    t.txtGetData = "Réception des données";
    t.txtDataFromWebsite = "Données du site web de Lumivista";
    t.txtInternalData = "Données internes de LmvInfo";
    t.txtNetworkError =
        "Erreur de connexion au réseau,\rveuillez contrôler les réglages du réseau\r"
        "dans la visionneuse de Lumivista:\rConfig. - Options avancées - Réglages du réseau...\r\r"
        "Les données internes des panoramas seront utilisées.";
    t.txtSelectedFolder = " Dossier sélectionné: ";
    t.txtFilesUpdated = "Fichiers mis à jour: ";
    t.txtFilesOk = "Fichiers ok: ";
    t.txtDescription =
        "LmvInfo ajoute les informations des images (descriptions, auteur, site web et position sur la carte) "
        "aux fichiers de paramètres de vos panoramas.\n\n"
        "\"Mise à jour\" met à jour chaque fichier de paramètres du dossier sélectionné "
        "qui n'est ni caché ni en lecture seule.\n\n"
        "Ceci est conseillé pour les panoramas téléchargés depuis longtemps sur le site web de Lumivista.\n\n"
        "Lorsque la connexion internet de la visionneuse de Lumivista est réglée sur l'utilisation complète et "
        "que la case ci-dessous est cochée, les données du site web de Lumivista sont utilisées; sinon les "
        "données internes de LmvInfo de sa dernière publication.";
    t.txtAboutCredit1 = "Informations des panoramas de Lumivista";
    t.txtAboutCredit2 = "par Corvane";
    t.txtDescriptionsIn = "Support pour descriptions en";
    t.txtLanguageNames[0] = "Anglais, ";
    t.txtLanguageNames[1] = "Français, ";
    t.txtLastLanguageJoin = " et";
    t.txtNoFilesOk = "Aucun fichier ok";
    t.txtOneFileOk = "1 fichier ok";
    t.txtFilesOkCount = " fichiers ok";
    t.txtNoFilesUpdated = "aucun fichier mis à jour";
    t.txtOneFileUpdated = "1 fichier mis à jour";
    t.txtFilesUpdatedCount = " fichiers mis à jour";
    t.txtOneFileNotWritten = "1 fichier n'a pas pu être écrit";
    t.txtFilesNotWrittenCount = " fichiers n'ont pas pu être écrits";
    t.txtAnd = " et ";
    t.txtNoFilesFound = "Aucun fichier trouvé";
    t.txtOnlyFileUpToDate = "Le seul fichier était déjà à jour";
    t.txtFilesUpToDate = "Les %d fichiers étaient déjà à jour";
    t.txtNotWritten = " (non écrit)";
    t.dataFromWebLeft = 31;
    return t;
}

// "No ...", "1 ..." or the count followed by its words.
std::string CountText(int count, const std::string& none, const std::string& one, const std::string& many) {
    if (count == 0) return none;
    if (count == 1) return one;
    // For example, 5 with " files ok" gives "5 files ok".
    return std::to_string(count) + many;
}

}  // namespace

// The first call builds both tables, whichever language is asked for. The returned reference stays
// valid until the program ends, so callers may keep it.
const TUpdaterTexts& UpdaterTexts(bool french) {
    static const TUpdaterTexts english = EnglishTexts();
    static const TUpdaterTexts frenchTexts = FrenchTexts();
    return french ? frenchTexts : english;
}

// Only the whole argument counts, in capitals or small letters: "FR" means French, while "fr-CH",
// a path or an empty argument falls back to the system's language.
bool FrenchFromArgument(const std::string& argument, bool frenchSystem) {
    const std::string lower = ToLowerAscii(argument);
    if (lower == "fr") return true;
    if (lower == "en") return false;
    return frenchSystem;
}

// For English, the names join to "English, French, ", the cut leaves "English, French", and
// replacing the comma with " and" gives "English and French". With three names only the last comma
// would change, as in "A, B and C".
std::string DescriptionLanguages(const TUpdaterTexts& texts) {
    std::string joined;
    for (const std::string& name : texts.txtLanguageNames) joined += name;
    // Relies on the names adding up to at least two characters; with fewer the subtraction would
    // wrap around to a huge size.
    joined.resize(joined.size() - 2);
    // A single language leaves no comma after the cut and is returned as it is.
    if (const auto comma = joined.rfind(','); comma != std::string::npos)
        joined.replace(comma, 1, texts.txtLastLanguageJoin);
    return joined;
}

// build appears only for a prerelease: "2.1" with build 7 gives "Version 2.1 beta 0 build 7",
// otherwise just "Version 2.1". The word "Version" is the same in both languages and so is not in
// the tables.
std::string AboutText(const TUpdaterTexts& texts, const std::string& versionText, bool prerelease, int build) {
    std::string version = "Version " + versionText;
    if (prerelease) version += " beta 0 build " + std::to_string(build);
    return "\n\n\nLmvInfo\n" + version + "\n" + texts.txtAboutCredit1 + "\n" + texts.txtAboutCredit2 + "\n" +
           texts.txtDescriptionsIn + "\n" + DescriptionLanguages(texts) + "\n";
}

// The leading space comes from txtSelectedFolder and the trailing one is added here, so the hint
// has a blank at either end.
std::string FolderHint(const TUpdaterTexts& texts, const std::string& shownFolder) {
    return texts.txtSelectedFolder + shownFolder + " ";
}

// Chooses between a sentence with counts, used when the run was interrupted or a file was updated
// or not written, and a short statement for a run that found nothing to do. An interrupted run
// with all counts at 0 still reports "No files ok and no files updated".
std::string RunReport(const TUpdaterTexts& texts, const TRunCounts& counts) {
    if (counts.interrupted || counts.updated > 0 || counts.notWritten > 0) {
        std::string report = CountText(counts.ok, texts.txtNoFilesOk, texts.txtOneFileOk, texts.txtFilesOkCount) +
                             texts.txtAnd +
                             CountText(counts.updated, texts.txtNoFilesUpdated, texts.txtOneFileUpdated,
                                       texts.txtFilesUpdatedCount);
        // Adds a second line only when needed, so the empty text for zero is never used. Counts of
        // 3 ok, 1 updated and 2 not written give "3 files ok and 1 file updated", then "2 files
        // could not be written".
        if (counts.notWritten > 0)
            report += "\r" + CountText(counts.notWritten, "", texts.txtOneFileNotWritten,
                                       texts.txtFilesNotWrittenCount);
        return report;
    }
    // From here on the run was complete with nothing updated or failed, so ok alone decides; 0
    // means that no file was counted at all.
    if (counts.ok == 0) return texts.txtNoFilesFound;
    if (counts.ok == 1) return texts.txtOnlyFileUpToDate;
    std::string report = texts.txtFilesUpToDate;
    // The 2 is the length of "%d": with 12 files the text becomes "The 12 files were already
    // up-to-date".
    report.replace(report.find("%d"), 2, std::to_string(counts.ok));
    return report;
}

}  // namespace lmv
