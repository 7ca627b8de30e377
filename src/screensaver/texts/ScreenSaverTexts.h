// The screen saver's interface texts, one set per interface language
// (French for 1, English for every other code): the texts its routines
// compose or show, and the captions, hints and items of its controls.
#pragma once

#include <string>
#include <vector>

#include <QString>
#include <QStringList>

namespace lmv {

// The text of one control, found by its object name: its caption (none when
// empty), its hint (none when empty) and its items (combo boxes and radio
// groups, in order).
struct TControlText {
    const char* objectName;
    QString caption;
    QString hint;
    QStringList items;
};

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

    // The list editor's file label.
    QString txtCurrentScreenSaver;
    QString txtFileLabel;

    // Configuration: messages and composed texts.
    QString txtParametersCaption;  // after the title prefix
    QString txtLoadingImageList;   // the cover over the panel while the editor opens
    QString txtFile;               // picture choice: txtFile + path + txtNotFound or txtInvalid
    QString txtNotFound;
    QString txtInvalid;
    QString txtExitQuestion;
    QString txtImage;   // the picture count and the list button's hint: the count, this, and "s" unless 1
    QString txtImages;
    QString txtSelected;  // "(" + count + this
    QString txtLoadingListFile;
    QString txtSavingListFile;
    QString txtAddedToListOne;
    QString txtAddedToListSeveral;
    QString txtOverwriteFile;  // then the name in double quotes, " ?"
    QString txtClearListQuestion;
    QString txtRemoveOneQuestion;
    QString txtRemoveSeveralQuestion;  // then the count, txtRemoveSeveralQuestionEnd
    QString txtRemoveSeveralQuestionEnd;
    QString txtReplaceByOneQuestion;
    QString txtReplaceBySeveralQuestion;
    QString txtTooManyFiles;
    QString txtHelpFileExists;
    QString txtHelpExported;
    QString txtHelpNotExported;
    QString txtHelpFileReadOnly;
    QString txtDiscard;
    QString txtRestore;
    QString txtHelpNotFound;
    QString txtHelpSearchFromBeginning;
    QString txtHelpSearchFromEnd;
    QString txtHelpWidth;
    QString txtHelpLastLink;
    QString txtSavingData;
    QString txtIntervalMinutes;  // the interval's unit button
    QString txtIntervalSeconds;
    QString txtTime;  // the pass-count button for 1, and for any other count
    QString txtTimes;
    QString txtAspectRatio;  // then numerator " / " denominator

    // Configuration: the other windows' captions.
    QString txtGradientMessage;
    QString txtGradientSingle;
    QString txtGradientDoubleBuffering;
    QStringList txtGradientDoubleBufferingItems;
    QString txtGradientSample;
    QString txtHelpWheelIncrement;
    QStringList txtHelpWheelItems;
    QString txtHelpSearchFor;
    QString txtHelpBeginningHint;
    QString txtHelpFaqHint;
    QString txtHelpNextHint;
    QString txtHelpPreviousHint;
    QString txtChangeHelpFilename;

    // The configuration panel's controls, and the list editor's.
    std::vector<TControlText> controls;
    std::vector<TControlText> listEditorControls;

    // Run and show.
    QString txtLoadingImage;        // wide screens
    QString txtLoadingImageNarrow;  // under 480 pixels
    QString txtNoPicture;
    QString txtNoPictureNarrow;
    QString txtNotSpecified;  // author of a picture without parameter file

    // About box.
    QString txtAboutTitle;
    QString txtBy;
    QString txtMakers;
    QString txtGraphicsCredit;  // "%1": the version of the graphics library
    QString txtMailSubject;     // empty: no subject
};

const TScreenSaverTexts& ScreenSaverTextsFor(int languageCode);

// "Lumivista", " <beta 0>" for a pre-release, then two blanks under the
// shipped program name, else " (" + program name + ")  ".
QString TitlePrefix(const std::string& programName, bool prerelease);

// The picture count: the number and " image" for 1, " images" otherwise.
QString PictureCountText(const TScreenSaverTexts& texts, int count);

}  // namespace lmv
