/*
 * Builds the captions of the screen saver's help from text resources linked into the program. The
 * structure and the texts are parsed once, on first use, into static tables that callers share by
 * reference. ComposeScreenSaverHelp works on captions of its own, so what it appends or overwrites
 * does not reach those tables.
 */
#include "screensaver/help/ScreenSaverHelpContent.h"

// Resources of a static library are registered by name, outside any namespace.
static void InitScreenSaverHelpResources() { Q_INIT_RESOURCE(screensaver_help); }

namespace lmv {

namespace {

QString Resource(const char* name) {
    // A static library's resources cannot be found until they are registered, so this has to come
    // before the first read; the static runs it once, even with several threads.
    static const bool done = [] {
        InitScreenSaverHelpResources();
        return true;
    }();
    (void)done;
    return ReadHelpResource(QStringLiteral(":/screensaver-help/") + QString::fromLatin1(name));
}

}  // namespace

const THelpStructure& ScreenSaverHelpStructure() {
    static const THelpStructure structure = ParseHelpStructure(Resource("ScreenSaverHelpStructure.txt"));
    return structure;
}

const QHash<QString, QString>& ScreenSaverHelpTexts(int language) {
    // Both languages are parsed on the first call, whichever is asked for.
    static const QHash<QString, QString> english = ParseHelpTexts(Resource("ScreenSaverHelpEnglish.txt"));
    static const QHash<QString, QString> french = ParseHelpTexts(Resource("ScreenSaverHelpFrench.txt"));
    return language == 1 ? french : english;
}

QHash<QString, QString> ComposeScreenSaverHelp(int language, const TScreenSaverHelpFacts& facts) {
    const QHash<QString, QString>& texts = ScreenSaverHelpTexts(language);
    QHash<QString, QString> captions = HelpCaptions(ScreenSaverHelpStructure(), texts, {"caption", "exportCaption"});
    // A name the texts lack gives an empty string, so the caption just comes out shorter.
    auto part = [&](const char* name) { return texts.value(QString::fromLatin1(name)); };
    captions["lblHelp221"] += u' ' + part("lblHelp221.more");
    // The display modes of this system may have several frequencies, as on the NT family.
    captions["lblHelp230"] += part("lblHelp230.frequency") + u'\n' + part("lblHelp230.end");
    ComposeBufferLimitAnswers(captions, texts, facts.maxBufferLength);
    captions["lblHelpUrl1"] = facts.panoramasPage;
    captions["lblHelpUrl2"] = facts.submissionPage;
    captions["lblHelpUrl3"] = facts.developerPage;
    return captions;
}

}  // namespace lmv
