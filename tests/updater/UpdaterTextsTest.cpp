/*
 * Checks the updater's texts in English and French through tables of cases: the choice of
 * language, the report after a run and the about text. UpdaterTexts(false) gives the English set
 * and UpdaterTexts(true) the French one, and the functions under test build their sentences from
 * the set they are given.
 */
#include "updater/UpdaterTexts.h"

#include <gtest/gtest.h>

namespace lmv {
namespace {

// The argument counts in upper or lower case and wins over the system; an unknown or empty one
// leaves the choice to the system.
TEST(UpdaterTexts, LanguageComesFromTheArgumentElseFromTheSystem) {
    const struct {
        const char* argument;
        bool frenchSystem;
        bool french;
    } cases[] = {
        {"FR", false, true}, {"fr", false, true}, {"En", true, false},
        {"xx", true, true},  {"xx", false, false}, {"", true, true},
    };
    for (const auto& c : cases)
        EXPECT_EQ(FrenchFromArgument(c.argument, c.frenchSystem), c.french) << c.argument << c.frenchSystem;
}

TEST(UpdaterTexts, ReportsInBothLanguages) {
    // The counts are files ok, updated and not written. The last flag asks for the plain counts
    // even when nothing was updated: 0, 0, 0 reads "No files found" without it, but "No files ok
    // and no files updated" with it. Singular, plural and zero have their own wording, and files
    // not written add a second line after "\r".
    const struct {
        TRunCounts counts;
        const char* english;
        const char* french;
    } cases[] = {
        {{1, 2, 0, false}, "1 file ok and 2 files updated", "1 fichier ok et 2 fichiers mis à jour"},
        {{0, 1, 0, false}, "No files ok and 1 file updated", "Aucun fichier ok et 1 fichier mis à jour"},
        {{0, 0, 0, true}, "No files ok and no files updated", "Aucun fichier ok et aucun fichier mis à jour"},
        {{7, 0, 0, true}, "7 files ok and no files updated", "7 fichiers ok et aucun fichier mis à jour"},
        {{0, 0, 0, false}, "No files found", "Aucun fichier trouvé"},
        {{1, 0, 0, false}, "The only file was already up-to-date", "Le seul fichier était déjà à jour"},
        {{12, 0, 0, false}, "The 12 files were already up-to-date", "Les 12 fichiers étaient déjà à jour"},
        // A file that could not be written is never reported as up to date.
        {{1, 0, 1, false}, "1 file ok and no files updated\r1 file could not be written",
         "1 fichier ok et aucun fichier mis à jour\r1 fichier n'a pas pu être écrit"},
        {{0, 3, 2, false}, "No files ok and 3 files updated\r2 files could not be written",
         "Aucun fichier ok et 3 fichiers mis à jour\r2 fichiers n'ont pas pu être écrits"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(RunReport(UpdaterTexts(false), c.counts), c.english);
        EXPECT_EQ(RunReport(UpdaterTexts(true), c.counts), c.french);
    }
}

TEST(UpdaterTexts, AboutTextNamesTheVersionAndTheDescriptionLanguages) {
    EXPECT_EQ(DescriptionLanguages(UpdaterTexts(false)), "English and French");
    EXPECT_EQ(DescriptionLanguages(UpdaterTexts(true)), "Anglais et Français");
    const TUpdaterTexts& english = UpdaterTexts(false);
    // A release shows no build number, so the 77 must not appear. The credits come from the text
    // set, which leaves their wording free to change.
    EXPECT_EQ(AboutText(english, "3.2.1", false, 77),
              "\n\n\nLmvInfo\nVersion 3.2.1\n" + english.txtAboutCredit1 + "\n" + english.txtAboutCredit2 +
                  "\nSupport for descriptions in\nEnglish and French\n");
    const std::string beta = AboutText(UpdaterTexts(true), "3.2.1", true, 77);
    // The line breaks on both sides make sure that this is the whole line and not part of a longer
    // one.
    EXPECT_NE(beta.find("\nVersion 3.2.1 beta 0 build 77\n"), std::string::npos);
    EXPECT_NE(beta.find("\nSupport pour descriptions en\nAnglais et Français\n"), std::string::npos);
}

}  // namespace
}  // namespace lmv
