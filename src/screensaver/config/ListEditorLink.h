// The list editor as the configuration panel opens it: the editor made with
// the panel's list and options, bound to the panel and the help, and opened
// over the panel with the folders it starts in.
#pragma once

#include <string>

class QPoint;

namespace lmv {

class TfrmImageList;
class TSaverServices;
struct TScreenSaverTexts;

class TListEditorLink {
public:
    explicit TListEditorLink(TSaverServices& services);
    TListEditorLink(const TListEditorLink&) = delete;
    TListEditorLink& operator=(const TListEditorLink&) = delete;

    // The editor's list options from the settings just read.
    void ApplySettings();
    void ApplyLanguage(const TScreenSaverTexts& texts);
    // The editor placed under the panel's top row (panelOnScreen: the panel's
    // top left on the screen) with the pointer on its OK button, its list
    // shown, and the folders its dialogs start in.
    void OpenOverPanel(QPoint panelOnScreen, bool noPicture);
    // Runs it modal; true when it ended with OK.
    bool ExecuteEditor();
    // The editor ended without a picture.
    bool NoPicture() const;

    TfrmImageList* const frmImageList;

private:
    TSaverServices& services_;
};

}  // namespace lmv
