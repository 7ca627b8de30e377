/*
 * Holds the two complete text sets and chooses between them by language code, and builds the start
 * of the window title. The sets are constants that live as long as the program, so callers get
 * references and copy nothing. A change of language means asking for the set again, since a
 * reference already held stays with its old language.
 */
#include "screensaver/ScreenSaverTexts.h"

namespace lmv {
namespace {

// Many entries are pieces that callers join to numbers or other pieces, so their leading blanks
// and line breaks belong to the text: 3 and txtMissingFiles give "3 files missing. ...". Line
// breaks are written as \r, which the run's painter turns into \n before drawing. The initializers
// must keep the order of the struct's members, and a member left out would compile as an empty
// string, so a new text has to be added to both sets.
const TScreenSaverTexts kEnglishTexts = {
    .txtButtonOk = QStringLiteral("OK"),
    .txtButtonCancel = QStringLiteral("Cancel"),
    .txtButtonYes = QStringLiteral("Yes"),
    .txtButtonNo = QStringLiteral("No"),
    .txtCaptionInformation = QStringLiteral("Information"),
    .txtCaptionError = QStringLiteral("Error"),
    .txtCaptionWarning = QStringLiteral("Warning"),
    .txtMissingFile = QStringLiteral(" file missing. Do you want to remove\rthe matching panorama from the list?"),
    .txtMissingFiles = QStringLiteral(" files missing. Do you want to remove\rthe matching panoramas from the list?"),
    .txtMissingWarningOne = QStringLiteral("\r\rWarning: if you select \"No\", the panorama\rwithout a matching file will be removed\rfrom the list if you modify and save the\rparameters."),
    .txtMissingWarningSeveral = QStringLiteral("\r\rWarning: if you select \"No\", the panoramas\rwithout matching files will be removed\rfrom the list if you modify and save the\rparameters."),
    .txtNoAnswerWithin = QStringLiteral("\r\rIf no button is clicked within "),
    .txtSecond = QStringLiteral("second"),
    .txtPanoramasKept = QStringLiteral("\rthe panoramas will not be removed from the list."),
    .txtNoPanoramasFound = QStringLiteral("No panoramas found"),
    .txtMissingPanorama = QStringLiteral(" missing panorama"),
    .txtMissingPanoramas = QStringLiteral(" missing panoramas "),
    .txtParametersCaption = QStringLiteral("Screen Saver Parameters Settings"),
    .txtExitQuestion = QStringLiteral("Are you sure you want to exit\rand lose the new parameters?"),
    .txtImage = QStringLiteral(" image"),
    .txtLanguage = QStringLiteral("Language"),
    .txtOk = QStringLiteral("OK"),
    .txtCancel = QStringLiteral("Cancel"),
    .txtApply = QStringLiteral("Apply"),
    .txtAboutHint = QStringLiteral("About"),
    .txtImageList = QStringLiteral("Image list"),
    .txtWebUpdate = QStringLiteral("Web update"),
    .txtSavingData = QStringLiteral("Saving data"),
    .txtLoadingImage = QStringLiteral("Loading image, please wait..."),
    .txtLoadingImageNarrow = QStringLiteral("Loading image,\rplease wait..."),
    .txtNoPicture = QStringLiteral("Lumivista\r\rNo picture selected"),
    .txtNoPictureNarrow = QStringLiteral("Lumivista\r\rNo picture selected"),
    .txtNotSpecified = QStringLiteral("not specified"),
    .txtAboutTitle = QStringLiteral("Panoramic screen saver"),
    .txtBy = QStringLiteral("by"),
    .txtGraphicsCredit = QStringLiteral("Windows and graphics: Qt %1"),
    .txtMailSubject = QStringLiteral("Lumivista Screen saver"),
};

// Each piece has to fit the same joins as its English counterpart. The callers' added "s" works
// here too: " image" becomes " images" and "seconde" becomes "secondes". The "%1" in
// txtGraphicsCredit must stay in a translation. Line breaks may differ from the English ones, as
// in the narrow no-picture text, where the longer French line is split once more.
const TScreenSaverTexts kFrenchTexts = {
    .txtButtonOk = QStringLiteral("OK"),
    .txtButtonCancel = QStringLiteral("Annuler"),
    .txtButtonYes = QStringLiteral("Oui"),
    .txtButtonNo = QStringLiteral("Non"),
    .txtCaptionInformation = QStringLiteral("Information"),
    .txtCaptionError = QStringLiteral("Erreur"),
    .txtCaptionWarning = QStringLiteral("Avertissement"),
    .txtMissingFile = QStringLiteral(" fichier manquant. Désirez-vous supprimer\rle panorama correspondant de la liste?"),
    .txtMissingFiles = QStringLiteral(" fichiers manquants. Désirez-vous supprimer\rles panoramas correspondants de la liste?"),
    .txtMissingWarningOne = QStringLiteral("\r\rAttention: si vous sélectionnez \"Non\", le panorama\rsans fichier correspondant sera supprimé\rde la liste si vous modifiez et sauvegardez\rles paramètres."),
    .txtMissingWarningSeveral = QStringLiteral("\r\rAttention: si vous sélectionnez \"Non\", les panoramas\rsans fichier correspondant seront supprimés\rde la liste si vous modifiez et sauvegardez\rles paramètres."),
    .txtNoAnswerWithin = QStringLiteral("\r\rSi aucun bouton n'est actionné dans les "),
    .txtSecond = QStringLiteral("seconde"),
    .txtPanoramasKept = QStringLiteral("\rles panoramas ne seront pas supprimés de la liste."),
    .txtNoPanoramasFound = QStringLiteral("Aucun panorama trouvé"),
    .txtMissingPanorama = QStringLiteral(" panorama manquant"),
    .txtMissingPanoramas = QStringLiteral(" panoramas manquants"),
    .txtParametersCaption = QStringLiteral("Réglage des paramètres de l'écran de veille"),
    .txtExitQuestion = QStringLiteral("Etes-vous sûr que vous voulez quitter\ret perdre les nouveaux paramètres?"),
    .txtImage = QStringLiteral(" image"),
    .txtLanguage = QStringLiteral("Langue"),
    .txtOk = QStringLiteral("OK"),
    .txtCancel = QStringLiteral("Annuler"),
    .txtApply = QStringLiteral("Appliquer"),
    .txtAboutHint = QStringLiteral("A propos"),
    .txtImageList = QStringLiteral("Liste d'images"),
    .txtWebUpdate = QStringLiteral("Web update"),
    .txtSavingData = QStringLiteral("Sauvegarde des données"),
    .txtLoadingImage = QStringLiteral("Patience, chargement de l'image..."),
    .txtLoadingImageNarrow = QStringLiteral("Patience,\rchargement\rde l'image..."),
    .txtNoPicture = QStringLiteral("Lumivista\r\rAucune image sélectionnée"),
    .txtNoPictureNarrow = QStringLiteral("Lumivista\r\rAucune image\rsélectionnée"),
    .txtNotSpecified = QStringLiteral("non spécifié"),
    .txtAboutTitle = QStringLiteral("Ecran de veille panoramique"),
    .txtBy = QStringLiteral("par"),
    .txtGraphicsCredit = QStringLiteral("Fenêtres et graphisme: Qt %1"),
    .txtMailSubject = QStringLiteral("Ecran de veille Lumivista"),
};

}  // namespace

// The result ends in two blanks so that the caller can append its caption directly, as
// ApplyLanguage does. For a program named "Demo" in a pre-release it gives "Lumivista <beta 0>
// (Demo)" and the two blanks.
QString TitlePrefix(const std::string& programName, bool prerelease) {
    QString prefix = QStringLiteral("Lumivista");
    if (prerelease) prefix += QStringLiteral(" <beta 0>");
    const QString name = QString::fromStdString(programName);
    // The comparison ignores case, so "lumivista" also counts as the shipped name and is not
    // repeated in brackets. An empty name does not match and gives empty brackets.
    if (name.compare(QStringLiteral("Lumivista"), Qt::CaseInsensitive) == 0) return prefix + QStringLiteral("  ");
    return prefix + QStringLiteral(" (") + name + QStringLiteral(")  ");
}

// Codes such as 0, 2 or -1 all give English, so there is no failure case and the reference is
// always valid.
const TScreenSaverTexts& ScreenSaverTextsFor(int languageCode) {
    return languageCode == 1 ? kFrenchTexts : kEnglishTexts;
}

}  // namespace lmv
