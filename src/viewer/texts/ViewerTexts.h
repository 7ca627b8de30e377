// The viewer's message texts, one set per interface language. The main
// window holds the set of its language; every message, confirmation, status
// text and composed caption is read from it.
#pragma once

#include <QString>

namespace lmv {

struct TViewerTexts {
    QString txtFile;
    QString txtNotFound;
    QString txtInvalid;
    QString txtPictureTooLarge;
    QString txtRegistryReadError;
    QString txtRegistryWriteError;
    QString txtClearHistoryQuestion;
    QString txtCancelDebugQuestion;
    QString txtApplyDefaultsQuestion;
    QString txtResetAllQuestion;
    QString txtDebugNoReset;
    QString txtDebugResetList;
    QString txtSavingParameters;
    QString txtExportingToScreenSaver;
    QString txtAviNotCompatible;
    QString txtSaveParametersError;
    QString txtSaveParametersNotAFile;
    QString txtSaveParametersLinkOfAnotherUser;
    QString txtBitmapFileError;
    QString txtAviFileError;
    QString txtAviStreamError;
    QString txtAviFormatError;
    QString txtAviFrameError;
    QString txtAdminForAssociations;
    QString txtAdminForReset;
    QString txtAssociationsFailed;
    QString txtRestartNotice;
    QString txtRestartFailed;
    QString txtStretchFilterMenu;
    QString txtGlobalStretchFilterMenu;
    QString txtIncrementPrefix;
    QString txtTitleLogoPositionMenu;
    QString txtTitlePositionMenu;
    QString txtAlreadyAssociatedWith;
    QString txtAnotherSoftware;
    QString txtAssociateQuestion;
    QString txtScreenSaverVersionMismatch;
    QString txtLmvInfoVersionMismatch;
    QString txtBothVersionsMismatch;
    QString txtReinstallAdvice;
    QString txtEmptyScreenSaverList;
    QString txtFrameRateUnit;
    QString txtExitScreenSaverSettingsFirst;
    QString txtScreenSaverSettingsOpen;
    QString txtNoSystemScreenSaverChosen;
    QString txtAddMirror;
    QString txtRemoveMirror;
    QString txtPanoramaShowMenu;
    QString txtTitleOrLogoPositionWithLogo;
    QString txtTitleOrLogoPositionWithTitle;
    QString txtEnableSound;
    QString txtDisableSound;
    QString txtEnableGlobalSound;
    QString txtDisableGlobalSound;
    QString txtInvalidSoundFile;
    QString txtSoundFilenameMenu;
    QString txtShowSoundFilenameMenu;
    QString txtHelpWidthDebug;
    QString txtHelpLastLinksDebug;
    QString txtHelpOnePanelDebug;
    QString txtWaitMessage;
    QString txtVisit;  // before the site's host in the Help menu
    QString txtExitLoseParameters;
    QString txtByteUnit;
    QString txtCaptionInformation;
    QString txtCaptionError;
    QString txtCaptionWarning;
    QString txtButtonOk;
    QString txtButtonCancel;
    QString txtButtonYes;
    QString txtButtonNo;
    QString txtButtonHelp;
    // The slide-show dialog.
    QString txtSlideShowEnabled;
    QString txtAdjustImageSize;
    QString txtSlideCount;
    QString txtSlideShowTimer;
    QString txtMilliseconds;
    QString txtSlideRemainderWarning;
    QString txtAspectRatio;
    QString txtHorizontal;
    QString txtVertical;
    // The capture dialog and its progress window.
    QString txtPictureFiles;
    QString txtPictureFile;
    QString txtFrameWord;
    QString txtFilesCount;
    QString txtTheFile;
    QString txtFilesWord;
    QString txtAndWord;
    QString txtAlreadyExistsOne;
    QString txtAlreadyExistMany;
    QString txtDeletingFiles;
    QString txtBmpSizeTitle;
    QString txtAviSizeTitle;
    QString txtCaptureBmpHint;
    QString txtCaptureAviHint;
    QString txtCapturingFrame;
    QString txtCapturingImage;
    QString txtCaptureFrom;
    QString txtCaptureTo;
    QString txtBySteps;
    QString txtFrameDuration;
    QString txtAvailableSpace;
    QString txtBmpNameButton;
    QString txtAviNameButton;
    QString txtCaptureCheck;
    QString txtWritingFile;
    QString txtPixels;
    QString txtCaptureWouldReplacePicture;
    // Full screen and its display modes.
    QString txtColourWords;      // 8 and 16 bits
    QString txtColourWords24;
    QString txtTrueColourWords;  // 32 bits
    QString txtDisplayModeNotSwitched;
    QString txtDisplayModeNotRestored;
    // No mode to switch to: said by the display-modes command and its menu.
    QString txtNoDisplayModeOffered;
    QString txtNoDisplayModeMenu;
    QString txtAllDisplayModesOffMenu;
    QString txtRateSettingProcedure;
    QString txtModeCheckProcedure;
    // The about window.
    QString txtAboutTitle;
    QString txtAboutBy;
    QString txtAboutMakers;
    QString txtAboutGraphicsCredit;
    QString txtAboutMailSubject;
};

// The set of a language code: French for 1, English for every other code.
const TViewerTexts& ViewerTextsFor(int languageCode);

// A dialog's caption from the caption of the menu item that opens it: without
// its first "..." and without its first "&" ("Net&work settings..." gives
// "Network settings").
QString DialogCaptionFromMenu(QString menuCaption);

}  // namespace lmv
