// The viewer's modal windows: the message dialog, a dialog placed over the
// picture, and a dialog shown modally with the commands greyed out.
#pragma once

#include <QString>

#include "viewer/settings/ViewerServices.h"

class QDialog;
class QPoint;
class QWidget;

namespace lmv {

class TDisplayEngine;
class TfrmMessageDialog;
class TViewerServices;
class TWindowPlacement;

class TViewerDialogs final : public TDialogServices {
public:
    TViewerDialogs(QWidget& window, TViewerServices& services, TWindowPlacement& placement, TDisplayEngine& engine);
    TViewerDialogs(const TViewerDialogs&) = delete;
    TViewerDialogs& operator=(const TViewerDialogs&) = delete;

    // The window owns it; made before any step that may report through it.
    void MakeMessageDialog();
    TfrmMessageDialog* MessageDialog() const { return MessageDialog_; }

    int Message(const QString& text, TMessageKind kind, TMessageButtons buttons) override;
    int ShowDialogModal(QDialog& dialog, const char* kind) override;
    // point receives the place worked out; apply moves the dialog there.
    void PlaceDialogOverImage(QWidget& form, QWidget* okButton, QPoint& point, bool apply);
    void PlaceDialogOverImage(QWidget& form, QWidget* okButton) override;

private:
    QWidget& window_;
    TViewerServices& services_;
    TWindowPlacement& placement_;
    TDisplayEngine& engine_;
    TfrmMessageDialog* MessageDialog_ = nullptr;
};

}  // namespace lmv
