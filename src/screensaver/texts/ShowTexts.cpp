/*
 * Holds the show's menu entries and messages in English and French and picks the set for a
 * language code. Both sets are constants filled once at start, and callers get a reference to one
 * of them instead of a copy. The text for a missing picture is separate: it is put together from
 * up to three lines given by the caller.
 */
#include "screensaver/texts/ShowTexts.h"

namespace lmv {
namespace {

// In the menu texts "&" marks the letter that selects the entry, and here each entry has a letter
// of its own; "\r" breaks a line. Some texts are only beginnings: the increment texts end in a
// blank for the value, and txtOverwriteFile ends in an opening quote, so the file name and the
// closing quote must follow. "%1" is a place to be filled in.
const TShowTexts kEnglish = {
    .menu = {QStringLiteral("&Next panorama  (Spacebar)"), QStringLiteral("Pre&vious panorama  (Backspace)"),
             QStringLiteral("S&croll increment + 1  <+>"), QStringLiteral("Sc&roll increment - 1  <->"),
             QStringLiteral("Scr&oll increment * 2  <*>"), QStringLiteral("Scro&ll increment / 2  </>"),
             QStringLiteral("Show &increment  <I>"), QStringLiteral("Show &panorama number  <P>"),
             QStringLiteral("Copy panorama picture &file  <C> or <Ctrl C>"),
             QStringLiteral("&Move panorama picture file  <Ctrl X>"), QStringLiteral("&Save increment for current show"),
             QStringLiteral("&TerminateShow  (Escape)"), QStringLiteral("Close men&u")},
    .txtGlobalIncrement = QStringLiteral("Global increment: "),
    .txtIncrement = QStringLiteral("Increment: "),
    .txtAuthor = QStringLiteral("Author"),
    .txtOverwriteFile = QStringLiteral("Are you sure you want to overwrite\rthe file \""),
    .txtMoveWarning = QStringLiteral("The source file won't exist after this operation.\rThis panorama will not appear "
                                     "anymore in the screen saver\ror the panorama show in which it is included.\r\r"
                                     "Do you wish to proceed anyway?"),
    .txtDisplayModeNotSwitched =
        QStringLiteral("The display could not be switched to\r%1.\rThe screen saver keeps the current display mode."),
    .txtDisplayModeNotRestored = QStringLiteral("The display could not be switched back\rto its previous mode."),
};

// The menu entries stand in the same order as the English ones, so a position means the same
// command in both sets; an entry added or moved in one must be added or moved in the other. The
// places for "%1" and the open quote must match as well.
const TShowTexts kFrench = {
    .menu = {QStringLiteral("Panorama &suivant  (Barre espace)"), QStringLiteral("Panorama &précédent  (Backspace)"),
             QStringLiteral("I&ncrément + 1  <+>"), QStringLiteral("In&crément - 1  <->"),
             QStringLiteral("Inc&rément * 2  <*>"), QStringLiteral("Incré&ment / 2  </>"),
             QStringLiteral("Montrer &incrément  <i>"), QStringLiteral("Montrer numéro &panorama  <P>"),
             QStringLiteral("Copier &fichier image du panorama  <C> ou <Ctrl C>"),
             QStringLiteral("&Déplacer fichier image du panorama  <Ctrl X>"),
             QStringLiteral("Mémoriser incrément pour le &spectacle courant"), QStringLiteral("&Terminer spectacle  (Esc)"),
             QStringLiteral("Fermer men&u")},
    .txtGlobalIncrement = QStringLiteral("Incrément global: "),
    .txtIncrement = QStringLiteral("Incrément: "),
    .txtAuthor = QStringLiteral("Auteur"),
    .txtOverwriteFile = QStringLiteral("Etes-vous sûr que vous voulez écraser\rle fichier \""),
    .txtMoveWarning = QStringLiteral("Le fichier source n'existera plus après cette opération.\rCe panorama "
                                     "n'apparaîtra plus dans l'écran de veille\rou le spectacle panoramique qui "
                                     "le contient.\r\rDésirez-vous continuer malgré tout?"),
    .txtDisplayModeNotSwitched = QStringLiteral(
        "L'affichage n'a pas pu passer en\r%1.\rL'écran de veille garde le mode d'affichage actuel."),
    .txtDisplayModeNotRestored = QStringLiteral("L'affichage n'a pas pu revenir\rà son mode précédent."),
};

}  // namespace

// The reference stays valid while the program runs. It should not be asked for while other files'
// static objects are being built, as the sets may not be filled yet.
const TShowTexts& ShowTextsFor(int languageCode) { return languageCode == 1 ? kFrench : kEnglish; }

// The first line decides: when it is empty the result is empty, even if the others hold text.
QString CustomNoPictureText(const std::string& first, const std::string& second, const std::string& third) {
    if (first.empty()) return QString();
    QString text = QString::fromStdString(first);
    // An empty second line is kept when a third follows, so the third stays on its own row: "A",
    // "", "C" gives "A\r\rC", while "A", "", "" gives just "A".
    if (!second.empty() || !third.empty()) text += QLatin1Char('\r') + QString::fromStdString(second);
    if (!third.empty()) text += QLatin1Char('\r') + QString::fromStdString(third);
    return text;
}

}  // namespace lmv
