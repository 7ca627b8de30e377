// A help document: the order, indentation and attachments of its labels (one
// structure shared by both languages) and the text of each label in one
// language. Both are data files; the help windows create one label per
// element and the layout stacks them.
#pragma once

#include <QHash>
#include <QString>
#include <QStringList>
#include <initializer_list>
#include <vector>

namespace lmv {

enum class THelpStyle { Title, Heading, Group, GroupBold, Paragraph, Mark, Link, WebLink, Picture };

struct THelpAttachment {
    QString picture;       // name of the picture in front of the paragraph
    int left = 0;
    int dy = 0;            // offset from the paragraph's top
    bool centred = false;  // centred vertically on the paragraph instead
};

struct THelpElement {
    QString name;
    int panel = 0;             // index of the panel it lies on
    char level = 'A';          // indentation level, from the program's level table
    int gap = 10;              // pixels above, below the previous visible element
    bool sameTop = false;      // stands on the line of the previous element
    THelpStyle style = THelpStyle::Paragraph;
    bool bullet = false;
    int bulletDy = -1;         // -1: the level's own offset
    THelpAttachment attachment;
    QString condition;         // empty: always shown
    QString linkTarget;        // cross-reference target label
    int linkOffset = 8;        // the target is scrolled to this far below the top
    QString webLink;           // key of the web link command
    bool green = false;        // describes a setting stored with each picture
};

struct THelpStructure {
    QStringList panels;                // panel names, in their stacking order
    std::vector<THelpElement> elements;  // display order
    const THelpElement* Find(const QString& name) const;
};

// Lines: "[panel NAME]" starts a panel; "NAME LEVEL GAP FLAG..." is an element
// (GAP "=" puts it on the line of the previous one). Flags: "*" or "*N"
// (bullet, N pixels below the top), title, heading, group, groupbold, mark,
// picture, "pic:NAME@LEFT,DY" (DY "c" centres it), "if:CONDITION",
// "link:TARGET[:OFFSET]", "url:KEY", green. "#" starts a comment.
// Throws std::runtime_error naming the line of a malformed entry.
THelpStructure ParseHelpStructure(const QString& text);

// Lines "NAME<TAB>TEXT"; "\n" in TEXT is a line break. A name may carry a
// ".variant" suffix for the parts of a composed paragraph.
QHash<QString, QString> ParseHelpTexts(const QString& text);

// The text of a resource file (":/..."), empty when it is missing.
QString ReadHelpResource(const QString& path);

// The caption of every element of the structure but the pictures, and of the named extra texts.
QHash<QString, QString> HelpCaptions(const THelpStructure& structure, const QHash<QString, QString>& texts,
                                     std::initializer_list<const char*> extra);

// The answers both programs give about the longest picture: the limit in
// lblHelp911A and, on a system with the small limit, a sentence about it in
// lblHelp971A before its end.
void ComposeBufferLimitAnswers(QHash<QString, QString>& captions, const QHash<QString, QString>& texts,
                               int maxBufferLength);

}  // namespace lmv
