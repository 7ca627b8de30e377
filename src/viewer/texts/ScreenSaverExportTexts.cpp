/*
 * Holds the English and French texts of the export-file import window as two constant sets and
 * hands out one of them by language code. Several messages are stored in pieces around a list's
 * name: for a list called Alps the English pieces give "Exporting", "Alps", "to screen saver".
 */
#include "viewer/texts/ScreenSaverExportTexts.h"

namespace lmv {
namespace {

const TScreenSaverExportTexts kEnglish = {
    .caption = QStringLiteral("Lumivista Screensaver Export"),
    .working = QStringLiteral("Exporting"),
    .workingEnd = QStringLiteral("to screen saver"),
    .done = QStringLiteral("exported to screen saver"),
    .noPictures = QStringLiteral("Invalid or non existing\rnumber of images"),
    .listNotFound = QStringLiteral("List file"),
    .listNotFoundEnd = QStringLiteral("not found"),
    .invalidFile = QStringLiteral("Invalid file"),
    .registryFailure = QStringLiteral("Impossible to access registry"),
    .configurationOpen = QStringLiteral("Please exit screen saver\rparameters settings\rbefore using this function"),
    .noScreenSaver = QStringLiteral("Screen saver must be installed\rfor this feature to work."),
};

// The fields follow the order of the struct, as designated initialisers require. A field left out
// here would compile and show as an empty text, so a new one has to be added to both sets.
const TScreenSaverExportTexts kFrench = {
    .caption = QStringLiteral("Lumivista Exportation vers écran de veille"),
    .working = QStringLiteral("Exportation de"),
    .workingEnd = QStringLiteral("vers l'écran de veille"),
    .done = QStringLiteral("exporté vers l'écran de veille"),
    .noPictures = QStringLiteral("Nombre d'images non valable\rou non existant"),
    .listNotFound = QStringLiteral("Fichier liste"),
    .listNotFoundEnd = QStringLiteral("pas trouvé"),
    .invalidFile = QStringLiteral("Fichier non valable"),
    .registryFailure = QStringLiteral("Impossible d'accéder\rà la base de registres"),
    .configurationOpen = QStringLiteral(
        "Veuillez quitter le réglage des\rparamètres de l'écran de veille\ravant d'utiliser cette fonction."),
    .noScreenSaver = QStringLiteral("L'écran de veille doit\rêtre installé pour pouvoir\rutiliser cette fonction."),
};

}  // namespace

// Returns a reference to a constant set that lives as long as the program, so the caller neither
// frees nor changes it. A reference taken earlier does not follow a later language change; call
// again with the new code.
const TScreenSaverExportTexts& ScreenSaverExportTextsFor(int languageCode) {
    return languageCode == 1 ? kFrench : kEnglish;
}

}  // namespace lmv
