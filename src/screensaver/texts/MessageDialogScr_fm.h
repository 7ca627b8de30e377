// The screen saver's message dialog: the programs' message window with a
// clock, without Help, on top of the run, centred on the screen saver's
// window and kept inside its work area.
#pragma once

#include <functional>
#include <string>

#include <QRect>

#include "shared/MessageDialog_fm.h"

namespace lmv {

class TfrmMessageDialogScr : public TfrmMessageDialog {
    Q_OBJECT
public:
    // mainWindow and workArea give the placement of every message.
    TfrmMessageDialogScr(QWidget* mainWindow, std::function<QRect()> workArea);
    ~TfrmMessageDialogScr() override;

    static TfrmMessageDialogScr* Instance();

private:
    void Place(QWidget& dialog) const;

    QWidget* mainWindow_;
    std::function<QRect()> workArea_;
};

// Shows the message and returns 1 (OK) or 2 (Cancel); 2 at once without
// showing anything when the dialog does not exist or the set holds neither
// OK (4) nor Cancel (8). A time-out of 0 ms or more ends the dialog with
// timeOutResult.
int ShowMessageDialogScr(const std::string& text, TMessageKind kind, TMessageButtons buttons, bool yesCaption,
                         bool noCaption, int timeOutMs, int timeOutResult);

// Where a dialog of that size goes: centred on the main window, then moved
// inside the work area (left and top edges win over right and bottom).
QPoint MessageDialogScrPosition(const QRect& mainWindow, const QSize& dialog, const QRect& workArea);

}  // namespace lmv
