// The screen saver's interface texts, one set per interface language
// (French for 1, English for every other code).
#pragma once

#include <string>

#include <QString>

namespace lmv {

struct TScreenSaverTexts {
    // Message dialog.
    QString txtButtonOk;
    QString txtButtonCancel;
    QString txtButtonYes;
    QString txtButtonNo;
    QString txtCaptionInformation;  // shown in the configuration only
    QString txtCaptionError;
    QString txtCaptionWarning;

    // The missing-pictures question, after the count.
    QString txtMissingFile;
    QString txtMissingFiles;
    QString txtMissingWarningOne;  // configuration
    QString txtMissingWarningSeveral;
    QString txtNoAnswerWithin;  // run: then the seconds, a blank, txtSecond, "s, "
    QString txtSecond;
    QString txtPanoramasKept;

    // The show list's loading screen.
    QString txtNoPanoramasFound;
    QString txtMissingPanorama;
    QString txtMissingPanoramas;

    // Configuration.
    QString txtParametersCaption;  // after the title prefix
    QString txtExitQuestion;
    QString txtImage;   // the list button's hint: the count, this, and "s" unless 1
    QString txtLanguage;
    QString txtOk;
    QString txtCancel;
    QString txtApply;
    QString txtAboutHint;
    QString txtImageList;
    QString txtWebUpdate;
    QString txtSavingData;

    // Run and show.
    QString txtLoadingImage;        // wide screens
    QString txtLoadingImageNarrow;  // under 480 pixels
    QString txtNoPicture;
    QString txtNoPictureNarrow;
    QString txtNotSpecified;  // author of a picture without parameter file

    // About box.
    QString txtAboutTitle;
    QString txtBy;
    QString txtGraphicsCredit;  // "%1": the version of the graphics library
    QString txtMailSubject;     // empty: no subject
};

const TScreenSaverTexts& ScreenSaverTextsFor(int languageCode);

// "Lumivista", " <beta 0>" for a pre-release, then two blanks under the
// shipped program name, else " (" + program name + ")  ".
QString TitlePrefix(const std::string& programName, bool prerelease);

}  // namespace lmv
