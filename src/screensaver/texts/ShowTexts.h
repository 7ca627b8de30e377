// The texts of a run's and a panorama show's controls: the show's pop-up
// menu, the info panel and the copy and move questions, one set per
// interface language (French for 1, English for every other code).
#pragma once

#include <array>
#include <string>

#include <QString>

namespace lmv {

// The show menu's items in their order (separators not counted).
enum TShowMenuItem {
    smiNextPanorama,
    smiPreviousPanorama,
    smiIncrementPlus,
    smiIncrementMinus,
    smiIncrementDouble,
    smiIncrementHalf,
    smiShowIncrement,
    smiShowPanoramaNumber,
    smiCopyPicture,
    smiMovePicture,
    smiSaveIncrement,
    smiTerminateShow,
    smiCloseMenu,
    smiCount
};

struct TShowTexts {
    std::array<QString, smiCount> menu;
    QString txtGlobalIncrement;  // then the number
    QString txtIncrement;
    QString txtAuthor;           // then ": " and the name
    QString txtOverwriteFile;    // then the file name, "\" ?"
    QString txtMoveWarning;
    QString txtDisplayModeNotSwitched;  // %1: the mode
    QString txtDisplayModeNotRestored;
};

const TShowTexts& ShowTextsFor(int languageCode);

// The no-picture text the store may give in place of the built-in one: the
// first line, then "\r" and the second when the second or third is set,
// then "\r" and the third when it is set; empty without a first line.
QString CustomNoPictureText(const std::string& first, const std::string& second, const std::string& third);

}  // namespace lmv
