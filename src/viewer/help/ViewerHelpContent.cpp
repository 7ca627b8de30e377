/*
 * Supplies the help's structure, its texts in two languages and the finished captions that the
 * help window shows. Structure and texts are parsed from built-in resources at first use and then
 * kept, so later calls only hand out references. Composing merges the two into a fresh table, then
 * fills in what depends on the running configuration.
 */
#include "viewer/help/ViewerHelpContent.h"

#include <array>

// Resources of a static library are registered by name, outside any namespace.
static void InitViewerHelpResources() { Q_INIT_RESOURCE(viewer_help); }

namespace lmv {

namespace {

// The static initialiser runs the registration once, however many loaders call this. Each loader
// must call it before reading, or the resource paths may not resolve yet.
void InitResources() {
    static const bool done = [] {
        InitViewerHelpResources();
        return true;
    }();
    (void)done;
}

// Question marks of the FAQ entries, in the order of the Questions menu.
constexpr std::array<int, kViewerQuestionCount> kQuestionEntries{
    910, 920, 974, 976, 922, 1015, 990, 992, 985, 925, 927, 930, 1000, 1002, 935, 940,
    950, 955, 1004, 960, 970, 972, 1010, 980, 994, 996, 912, 914, 904, 942, 946, 906,
    908, 918, 1024, 982, 916, 932, 937, 1006, 1008, 987, 901, 958, 962, 964, 978, 998};

}  // namespace

// Positions count from 1: 1 gives 910, 3 gives 974. Outside the range the result is 0, on which
// the menu's click handler does nothing.
int ViewerQuestionEntry(int position) {
    return position >= 1 && position <= kViewerQuestionCount ? kQuestionEntries[std::size_t(position - 1)] : 0;
}

const THelpStructure& ViewerHelpStructure() {
    static const THelpStructure structure = [] {
        InitResources();
        return ParseHelpStructure(ReadHelpResource(QStringLiteral(":/help/ViewerHelpStructure.txt")));
    }();
    return structure;
}

// The first call parses both languages, whichever is asked for. Any code other than 1 gives
// English.
const QHash<QString, QString>& ViewerHelpTexts(int language) {
    static const QHash<QString, QString> english = [] {
        InitResources();
        return ParseHelpTexts(ReadHelpResource(QStringLiteral(":/help/ViewerHelpEnglish.txt")));
    }();
    static const QHash<QString, QString> french = [] {
        InitResources();
        return ParseHelpTexts(ReadHelpResource(QStringLiteral(":/help/ViewerHelpFrench.txt")));
    }();
    return language == 1 ? french : english;
}

QHash<QString, QString> ComposeViewerHelp(int language, const TViewerHelpFacts& facts) {
    const QHash<QString, QString>& texts = ViewerHelpTexts(language);
    QHash<QString, QString> captions = HelpCaptions(ViewerHelpStructure(), texts, {"caption"});
    // A name missing from the texts yields an empty string, not an error.
    auto part = [&](const char* name) { return texts.value(QString::fromLatin1(name)); };

    ComposeBufferLimitAnswers(captions, texts, facts.maxBufferLength);
    if (facts.viewerDebug) captions["lblHelp685"] += u'\n' + part("lblHelp685.debug");
    // Only the composed table is changed; the kept texts retain their placeholders for the next
    // build.
    captions["lblHelp699"].replace(QStringLiteral("{MinWidth}"), QStringLiteral("640"));
    captions["lblHelp671"] = part(facts.someModeHasTwoRates ? "lblHelp671.tworates" : "lblHelp671.onerate");
    captions["lblHelp658"] += part(facts.someModeHasTwoRates ? "lblHelp658.tworates" : "lblHelp658.onerate") + u'\n' +
                              part("lblHelp658.end");
    captions["lblHelp675"].replace(QStringLiteral("{Folders}"), QStringLiteral("10"));
    captions["lblHelp959A"] += part("lblHelp959A.show") + u'.';
    // The show section's two link lines and their questions read alike.
    captions["lblHelp1007Q"] = captions.value("lblHelp572_1");
    captions["lblHelp1009Q"] = captions.value("lblHelp572_3");
    // Inserted last, so the page captions replace any entries already under those keys.
    captions.insert(WebLinkCaptions(facts));
    return captions;
}

// Reads only the three page fields, so the link labels can be refreshed without the other facts.
QHash<QString, QString> WebLinkCaptions(const TViewerHelpFacts& facts) {
    return {{"lblHelpUrl", facts.panoramasPage}, {"lblHelpUrl3", facts.submissionPage},
            {"lblHelpUrl2", facts.developerPage}};
}

}  // namespace lmv
