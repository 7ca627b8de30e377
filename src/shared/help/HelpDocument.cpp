/*
 * Turns the two data files of a help document into structures the help windows can look things up
 * in. The structure text is read line by line: a panel line opens a panel and the elements after
 * it belong to the panel opened last, so the order of lines carries meaning. A malformed structure
 * ends the parse with an exception, while the text file is read leniently and unusable lines are
 * skipped. HelpCaptions joins both results by element name, and ComposeBufferLimitAnswers then
 * edits captions made that way.
 */
#include "shared/help/HelpDocument.h"

#include <QFile>
#include <stdexcept>

namespace lmv {

// Scans in display order and returns a pointer into the vector, so the result must not be kept
// once elements changes. An unknown name gives nullptr.
const THelpElement* THelpStructure::Find(const QString& name) const {
    for (const THelpElement& element : elements)
        if (element.name == name) return &element;
    return nullptr;
}

namespace {

[[noreturn]] void Malformed(int line, const QString& why) {
    throw std::runtime_error(QStringLiteral("help structure line %1: %2").arg(line).arg(why).toStdString());
}

int ToInt(const QString& text, int line) {
    bool ok = false;
    const int value = text.toInt(&ok);
    if (!ok) Malformed(line, QStringLiteral("not a number: ") + text);
    return value;
}

THelpAttachment ParseAttachment(const QString& spec, int line) {
    // NAME@LEFT,DY
    const qsizetype at = spec.indexOf(u'@');
    const qsizetype comma = spec.indexOf(u',', at);
    // An at sign in first place is refused too, because the picture would have no name.
    if (at <= 0 || comma < 0) Malformed(line, QStringLiteral("picture needs NAME@LEFT,DY"));
    THelpAttachment attachment;
    attachment.picture = spec.left(at);
    attachment.left = ToInt(spec.mid(at + 1, comma - at - 1), line);
    const QString dy = spec.mid(comma + 1);
    // For example imgA@12,c gives left 12 and centred, with dy staying 0, while imgA@12,-3 gives
    // left 12 and dy -3.
    if (dy == u"c")
        attachment.centred = true;
    else
        attachment.dy = ToInt(dy, line);
    return attachment;
}

// Flags are applied from left to right to the same element, so when two of them set the style the
// later one wins. The link: and url: flags set the style themselves.
void ApplyFlag(THelpElement& element, const QString& flag, int line) {
    static const QHash<QString, THelpStyle> styles{
        {"title", THelpStyle::Title},   {"heading", THelpStyle::Heading}, {"group", THelpStyle::Group},
        {"groupbold", THelpStyle::GroupBold}, {"mark", THelpStyle::Mark}, {"picture", THelpStyle::Picture}};
    if (styles.contains(flag)) {
        element.style = styles.value(flag);
    } else if (flag.startsWith(u'*')) {
        element.bullet = true;
        // A bare "*" keeps bulletDy at -1, which the layout reads as the level's own offset; "*5"
        // sets 5.
        if (flag.size() > 1) element.bulletDy = ToInt(flag.mid(1), line);
    } else if (flag == u"green") {
        element.green = true;
    } else if (flag.startsWith(u"if:")) {
        element.condition = flag.mid(3);
    } else if (flag.startsWith(u"pic:")) {
        element.attachment = ParseAttachment(flag.mid(4), line);
    } else if (flag.startsWith(u"link:")) {
        const QStringList parts = flag.mid(5).split(u':');
        element.linkTarget = parts.value(0);
        // link:lblA:20 scrolls to lblA with offset 20; without the second part the default of 8
        // stays.
        if (parts.size() > 1) element.linkOffset = ToInt(parts.value(1), line);
        element.style = THelpStyle::Link;
    } else if (flag.startsWith(u"url:")) {
        element.webLink = flag.mid(4);
        element.style = THelpStyle::WebLink;
    } else {
        Malformed(line, QStringLiteral("unknown flag ") + flag);
    }
}

}  // namespace

THelpStructure ParseHelpStructure(const QString& text) {
    THelpStructure structure;
    const QStringList lines = text.split(u'\n');
    for (int index = 0; index < lines.size(); ++index) {
        const int line = index + 1;
        QString content = lines[index];
        const qsizetype hash = content.indexOf(u'#');
        // The cut is made at the first "#" anywhere in the line, so no name or flag can contain
        // that character.
        if (hash >= 0) content.truncate(hash);
        const QStringList words = content.simplified().split(u' ', Qt::SkipEmptyParts);
        if (words.isEmpty()) continue;
        if (words[0] == u"[panel") {
            if (words.size() != 2 || !words[1].endsWith(u']')) Malformed(line, QStringLiteral("[panel NAME]"));
            // The split leaves "NAME]" as the second word; a panel name therefore cannot contain
            // spaces.
            structure.panels << words[1].chopped(1);
            continue;
        }
        if (structure.panels.isEmpty()) Malformed(line, QStringLiteral("element before the first panel"));
        if (words.size() < 3 || words[1].size() != 1) Malformed(line, QStringLiteral("NAME LEVEL GAP expected"));
        THelpElement element;
        element.name = words[0];
        // Elements refer to their panel by index, which is why one before the first panel is
        // refused above.
        element.panel = int(structure.panels.size()) - 1;
        element.level = char(words[1][0].toLatin1());
        if (words[2] == u"=")
            element.sameTop = true;
        else
            element.gap = ToInt(words[2], line);
        for (qsizetype w = 3; w < words.size(); ++w) ApplyFlag(element, words[w], line);
        // Names must be unique because the widgets and captions are keyed by them.
        if (structure.Find(element.name)) Malformed(line, QStringLiteral("twice: ") + element.name);
        structure.elements.push_back(std::move(element));
    }
    return structure;
}

QHash<QString, QString> ParseHelpTexts(const QString& text) {
    QHash<QString, QString> texts;
    for (const QString& line : text.split(u'\n')) {
        const qsizetype tab = line.indexOf(u'\t');
        if (tab <= 0 || line.startsWith(u'#')) continue;
        QString value = line.mid(tab + 1);
        value.replace(QStringLiteral("\\n"), QStringLiteral("\n"));
        // A name that occurs twice keeps its last text.
        texts.insert(line.left(tab), value);
    }
    return texts;
}

QString ReadHelpResource(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return {};
    return QString::fromUtf8(file.readAll());
}

QHash<QString, QString> HelpCaptions(const THelpStructure& structure, const QHash<QString, QString>& texts,
                                     std::initializer_list<const char*> extra) {
    QHash<QString, QString> captions;
    // An element without a text still gets an entry, with an empty caption.
    for (const THelpElement& element : structure.elements)
        if (element.style != THelpStyle::Picture) captions.insert(element.name, texts.value(element.name));
    for (const char* name : extra) captions.insert(QString::fromLatin1(name), texts.value(QString::fromLatin1(name)));
    return captions;
}

// Works in place and appends, so it must run once on freshly made captions; a second run would
// repeat the closing sentences. Indexing with [] creates an empty entry if a label is absent.
void ComposeBufferLimitAnswers(QHash<QString, QString>& captions, const QHash<QString, QString>& texts,
                               int maxBufferLength) {
    captions["lblHelp911A"].replace(QStringLiteral("{MaxBufferLength}"), QString::number(maxBufferLength));
    QString& slides = captions["lblHelp971A"];
    if (maxBufferLength == 16383) slides += u'\n' + texts.value(QStringLiteral("lblHelp971A.limit"));
    slides += u'\n' + texts.value(QStringLiteral("lblHelp971A.end"));
}

}  // namespace lmv
