/*
 * Keeps the texts of the windows that deal with the website, the map, the proxy and new versions,
 * as one English and one French constant set, and picks a set by language code. Each set is
 * grouped by window, with a few loose messages at the end. Besides texts, a set carries values
 * that vary with the language: a check box width (125 in English, 193 in French), the left
 * position of the warning image (40 and 15), the map's language code and the base name of the
 * history file. Both sets are built at program start and never change afterwards.
 */
#include "viewer/texts/WebTexts.h"

namespace lmv {
namespace {

// Label texts break lines with "\n"; the network error goes to the message
// dialog, which breaks at "\r".
const TWebTexts kEnglishWebTexts = {
    .imageInfo =
        {
            .lbl360Coefficient = QStringLiteral("360° coefficient:"),
            .sbtGMap = QStringLiteral("Location on the map"),
            .sbtOk = QStringLiteral("OK"),
            .slideFormat = QStringLiteral("%1 slides of %2 x %3 pixels"),
            .fileSizePrefix = QStringLiteral("Filesize: "),
            .onTheMap = QStringLiteral("on the map"),
            .mapLanguage = QStringLiteral("en"),
        },
    .mapWindow = {.sbtImageInfo = QStringLiteral("Image info"), .sbtOk = QStringLiteral("OK")},
    .proxySettings =
        {
            .chkUseProxy = QStringLiteral("Use proxy server"),
            .chkUseProxyWidth = 125,
            .lblProxyServer = QStringLiteral("Server"),
            .lblProxyPort = QStringLiteral("Port"),
            .chkProxyAuthenticate = QStringLiteral("Proxy server requires authentication"),
            .lblProxyUsername = QStringLiteral("Username"),
            .lblProxyPassword = QStringLiteral("Password"),
            .sbtTestConnection = QStringLiteral("Test connection"),
            .lblResultTitle = QStringLiteral("Result"),
            .notTested = QStringLiteral("Connection not tested yet"),
            .testing = QStringLiteral("Testing connection, please wait..."),
            .succeeded = QStringLiteral("Connection OK"),
            .failed = QStringLiteral("Connection failed"),
            .sbtOk = QStringLiteral("OK"),
            .sbtCancel = QStringLiteral("Cancel"),
        },
    .panoramaSearch =
        {
            .tsLocalPanoramas = QStringLiteral("Panoramas from the site in current folder"),
            .tsSitePanoramas = QStringLiteral("Panoramas on website"),
            .tsDebug = QStringLiteral("Debug"),
            .lblNotInCurrentFolder = QStringLiteral("Panoramas from the site not in current folder"),
            .sbtFolderHint = QStringLiteral("Current folder selection"),
            .sbtPanoramasOnSite = QStringLiteral("Panoramas\non website"),
            .sbtLoadPanorama = QStringLiteral("Load from disk"),
            .sbtFindOnSite = QStringLiteral("Get from website"),
            .lblPanoramasOnTheSiteHint = QStringLiteral("Panoramas on the site matching the keyword"),
            .lblKeyword = QStringLiteral("Keyword:"),
            .chkWholeWord = QStringLiteral("Whole word"),
            .sbtSearch = QStringLiteral("Search"),
            .lblDisplayOrder = QStringLiteral("Display order:"),
            .rbName = QStringLiteral("Name"),
            .rbPublicationDate = QStringLiteral("Publication date"),
            .sbtExit = QStringLiteral("Exit"),
            .searching = QStringLiteral("Searching..."),
            .noResultNo = QStringLiteral("No"),
            .noResultPanoramas = QStringLiteral("panoramas"),
            .noResultFound = QStringLiteral("found"),
            .panorama = QStringLiteral("panorama"),
            .total = QStringLiteral("Total: "),
            .returnedByWebsite = QStringLiteral("Panoramas returned by website: "),
            .networkError = QStringLiteral("   Network connection error,\rplease check network settings."),
            .proxyParameters = QStringLiteral("Proxy Parameters"),
            .proxyServer = QStringLiteral("Server:"),
            .proxyPort = QStringLiteral("Port:"),
            .proxyAuthenticate = QStringLiteral("Authenticate:"),
            .proxyUsername = QStringLiteral("Username:"),
            .proxyPassword = QStringLiteral("Password:"),
        },
    .version =
        {
            .caption = QStringLiteral("New version"),
            .newVersionAvailable = QStringLiteral("A new version of Lumivista is available"),
            .noNewVersion = QStringLiteral("No new version of Lumivista available"),
            .invalidConnection = QStringLiteral("Invalid connection with website"),
            .infoNewVersion = QStringLiteral("To stop this window from appearing, use the menu\n"
                                             "Config. / Advanced options / Signal new version on startup"),
            .localVersion = QStringLiteral("Local program version: "),
            .newVersionOnWebsite = QStringLiteral("New version on website: "),
            .latestVersionOnWebsite = QStringLiteral("Latest version on website: "),
            .fileOnWebsite = QStringLiteral("Filename on website: "),
            .downloadQuestion = QStringLiteral("Would you like to download it from"),
            .viewer = QStringLiteral("Viewer"),
            .screenSaver = QStringLiteral("Screen saver"),
            .oldScreenSaver = QStringLiteral(" Old version of screen saver "),
            .missingScreenSaver = QStringLiteral(" Screen saver missing "),
            .oldInfoTool = QStringLiteral(" Old version of LmvInfo "),
            .missingInfoTool = QStringLiteral(" LmvInfo missing "),
            .historyBaseName = QStringLiteral("history"),
            .sbtWhatsNew = QStringLiteral("What's new ?"),
            .sbtOk = QStringLiteral("OK"),
            .sbtCancel = QStringLiteral("Cancel"),
        },
    .signalNewVersion =
        {
            .lblTitle = QStringLiteral("Lumivista can check on each startup if a\n"
                                       "new version is available. Please select an option."),
            .lblUndefined = QStringLiteral("You will be asked again on next startup"),
            .lblOff = QStringLiteral("Not checking for new version"),
            .lblFinal = QStringLiteral("Will signal the latest final version"),
            .lblBeta = QStringLiteral("Will signal the latest beta or final version"),
            .sbtUndefined = QStringLiteral("I don't know"),
            .sbtOff = QStringLiteral("Off"),
            .sbtFinal = QStringLiteral("Final"),
            .sbtBeta = QStringLiteral("Beta"),
            .lblMenuInfo = QStringLiteral("This option can be changed later in the menu\n"
                                          "Config. / Advanced options / Signal new version on startup"),
            .lblWarningInfo = QStringLiteral("This sign at the bottom of the control panel means that there is\n"
                                             "no valid connection with the internet. Click it to open the\n"
                                             "proxy settings."),
            .imgWarningLeft = 40,
        },
    .warningSignHint = QStringLiteral("Invalid connection\nClick to adjust\nnetwork settings"),
    .noWebBrowser = QStringLiteral("No web browser could open the page.\rPlease install a web browser or\rchoose the desktop's default browser."),
    .noMailProgram = QStringLiteral("No mail program could open the address.\rPlease install a mail program or\rchoose the desktop's default mail program."),
};

// Mirrors the English set field by field, in the struct's order; a field left out would compile
// but come out empty or zero. Keep the placeholders when rewording: with 4, 800 and 600 filled in,
// slideFormat reads "4 diapositives de 800 x 600 pixels". Spaces at the ends of prefixes such as
// "Total: " separate them from the value that follows, and the leading spaces of networkError push
// its first line to the right, so neither should be trimmed. The menu path stands in both
// infoNewVersion and lblMenuInfo; change the two together, in each language, if the menu's wording
// changes.
const TWebTexts kFrenchWebTexts = {
    .imageInfo =
        {
            .lbl360Coefficient = QStringLiteral("Coefficient 360°:"),
            .sbtGMap = QStringLiteral("Situation sur la carte"),
            .sbtOk = QStringLiteral("OK"),
            .slideFormat = QStringLiteral("%1 diapositives de %2 x %3 pixels"),
            .fileSizePrefix = QStringLiteral("Taille du fichier: "),
            .onTheMap = QStringLiteral("sur la carte"),
            .mapLanguage = QStringLiteral("fr"),
        },
    .mapWindow = {.sbtImageInfo = QStringLiteral("Infos image"), .sbtOk = QStringLiteral("OK")},
    .proxySettings =
        {
            .chkUseProxy = QStringLiteral("Utiliser un serveur proxy"),
            .chkUseProxyWidth = 193,
            .lblProxyServer = QStringLiteral("Serveur"),
            .lblProxyPort = QStringLiteral("Port"),
            .chkProxyAuthenticate = QStringLiteral("Le serveur proxy exige une authentification"),
            .lblProxyUsername = QStringLiteral("Nom d'utilisateur"),
            .lblProxyPassword = QStringLiteral("Mot de passe"),
            .sbtTestConnection = QStringLiteral("Tester la connexion"),
            .lblResultTitle = QStringLiteral("Résultat"),
            .notTested = QStringLiteral("Connexion pas encore testée"),
            .testing = QStringLiteral("Test de la connexion en cours..."),
            .succeeded = QStringLiteral("Connexion réussie"),
            .failed = QStringLiteral("Connection échouée"),
            .sbtOk = QStringLiteral("OK"),
            .sbtCancel = QStringLiteral("Annuler"),
        },
    .panoramaSearch =
        {
            .tsLocalPanoramas = QStringLiteral("Panoramas du site dans le dossier courant"),
            .tsSitePanoramas = QStringLiteral("Panoramas sur le site web"),
            .tsDebug = QStringLiteral("Debug"),
            .lblNotInCurrentFolder = QStringLiteral("Panoramas du site absents du dossier courant"),
            .sbtFolderHint = QStringLiteral("Sélection du dossier courant"),
            .sbtPanoramasOnSite = QStringLiteral("Panoramas\nsur le site web"),
            .sbtLoadPanorama = QStringLiteral("Charger du disque"),
            .sbtFindOnSite = QStringLiteral("Voir sur le site web"),
            .lblPanoramasOnTheSiteHint = QStringLiteral("Panoramas du site correspondant au mot-clé"),
            .lblKeyword = QStringLiteral("Mot-clé:"),
            .chkWholeWord = QStringLiteral("Mot entier"),
            .sbtSearch = QStringLiteral("Rechercher"),
            .lblDisplayOrder = QStringLiteral("Ordre d'affichage:"),
            .rbName = QStringLiteral("Nom"),
            .rbPublicationDate = QStringLiteral("Date de publication"),
            .sbtExit = QStringLiteral("Quitter"),
            .searching = QStringLiteral("Recherche..."),
            .noResultNo = QStringLiteral("Aucun"),
            .noResultPanoramas = QStringLiteral("panorama"),
            .noResultFound = QStringLiteral("trouvé"),
            .panorama = QStringLiteral("panorama"),
            .total = QStringLiteral("Total: "),
            .returnedByWebsite = QStringLiteral("Panoramas renvoyés par le site web: "),
            .networkError = QStringLiteral("       Erreur de connexion au réseau,\rveuillez contrôler les réglages du réseau"),
            .proxyParameters = QStringLiteral("Paramètres du proxy"),
            .proxyServer = QStringLiteral("Serveur:"),
            .proxyPort = QStringLiteral("Port:"),
            .proxyAuthenticate = QStringLiteral("Authentification:"),
            .proxyUsername = QStringLiteral("Nom d'utilisateur:"),
            .proxyPassword = QStringLiteral("Mot de passe:"),
        },
    .version =
        {
            .caption = QStringLiteral("Nouvelle version"),
            .newVersionAvailable = QStringLiteral("Une nouvelle version de Lumivista est disponible"),
            .noNewVersion = QStringLiteral("Aucune nouvelle version de Lumivista disponible"),
            .invalidConnection = QStringLiteral("Connexion avec le site défectueuse"),
            .infoNewVersion = QStringLiteral("Pour ne plus afficher cette fenêtre, utilisez le menu\n"
                                             "Config. / Options avancées / Signaler nouvelle version au démarrage"),
            .localVersion = QStringLiteral("Version du programme local: "),
            .newVersionOnWebsite = QStringLiteral("Nouvelle version sur le site: "),
            .latestVersionOnWebsite = QStringLiteral("Dernière version sur le site: "),
            .fileOnWebsite = QStringLiteral("Fichier sur le site: "),
            .downloadQuestion = QStringLiteral("Désirez-vous la télécharger depuis"),
            .viewer = QStringLiteral("Visionneuse"),
            .screenSaver = QStringLiteral("Ecran de veille"),
            .oldScreenSaver = QStringLiteral(" Ancienne version de l'écran de veille "),
            .missingScreenSaver = QStringLiteral("Ecran de veille manquant "),
            .oldInfoTool = QStringLiteral(" Ancienne version de LmvInfo "),
            .missingInfoTool = QStringLiteral(" LmvInfo manquant "),
            .historyBaseName = QStringLiteral("historique"),
            .sbtWhatsNew = QStringLiteral("Quoi de neuf ?"),
            .sbtOk = QStringLiteral("OK"),
            .sbtCancel = QStringLiteral("Annuler"),
        },
    .signalNewVersion =
        {
            .lblTitle = QStringLiteral("Lumivista peut vérifier à chaque démarrage si une\n"
                                       "nouvelle version est disponible. Veuillez choisir une option."),
            .lblUndefined = QStringLiteral("La question sera reposée au prochain démarrage"),
            .lblOff = QStringLiteral("Pas de recherche de nouvelle version"),
            .lblFinal = QStringLiteral("Signalera la dernière version finale"),
            .lblBeta = QStringLiteral("Signalera la dernière version bêta ou finale"),
            .sbtUndefined = QStringLiteral("Je ne sais pas"),
            .sbtOff = QStringLiteral("Désactivé"),
            .sbtFinal = QStringLiteral("Finale"),
            .sbtBeta = QStringLiteral("Bêta"),
            .lblMenuInfo = QStringLiteral("Cette option peut être modifiée plus tard dans le menu\n"
                                          "Config. / Options avancées / Signaler nouvelle version au démarrage"),
            .lblWarningInfo = QStringLiteral("Ce signe au bas du panneau de commande signifie qu'il n'y a pas\n"
                                             "de connexion valable avec internet. Cliquer dessus pour ouvrir\n"
                                             "les réglages du proxy."),
            .imgWarningLeft = 15,
        },
    .warningSignHint = QStringLiteral("Connexion défectueuse\nCliquer pour ajuster\nles réglages du réseau"),
    .noWebBrowser = QStringLiteral("Aucun navigateur web n'a pu ouvrir la page.\rVeuillez installer un navigateur web ou\rchoisir le navigateur par défaut du bureau."),
    .noMailProgram = QStringLiteral("Aucun programme de messagerie n'a pu ouvrir l'adresse.\rVeuillez installer un programme de messagerie ou\rchoisir le programme de messagerie par défaut du bureau."),
};

}  // namespace

// Compares the code with 1 only, so 0, 2 or a negative code is accepted and gets the English set;
// there is no failure result to test for. The result refers to one of the two constant sets above
// and copies nothing, so it can be kept for the rest of the run. Text already placed in a window
// does not follow a language change: fetch the set again with the new code and reapply its texts,
// together with the width and position values, since those were chosen for the same language. A
// third language needs its own set and another case here.
const TWebTexts& WebTextsFor(int languageCode) { return languageCode == 1 ? kFrenchWebTexts : kEnglishWebTexts; }

}  // namespace lmv
