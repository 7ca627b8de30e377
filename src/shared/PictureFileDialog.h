// The file dialogs of the screen saver's configuration: open (one or several
// files) or save, in a folder with a proposed name, and for pictures a
// preview of the file under the cursor. They ask the modal responder first
// (kind open-file or save-file, the start path as text, the filter as the
// only choice), so tests answer them without a display.
#pragma once

#include <string>
#include <vector>

class QFileDialog;
class QWidget;

namespace lmv {

// The pictures the programs open: BMP and JPEG.
inline constexpr const char* kPictureFileFilter =
    "Image files|*.bmp;*.jpg;*.jpeg;*.jpe|BMP Image files|*.bmp|JPEG Image files|*.jpg;*.jpeg;*.jpe";

struct TFileDialogRequest {
    std::string folder;
    std::string proposedName;  // empty: none
    // Pairs of description and patterns, "|" between all: "Image files|*.bmp;*.jpg".
    std::string filter;
    bool multiple = false;
    bool save = false;
    bool picturePreview = false;
};

// The chosen files in the dialog's order; none when cancelled.
std::vector<std::string> ChooseFiles(QWidget* parent, const TFileDialogRequest& request);

// A thumbnail beside the list of a widget-based dialog: of the file under the
// cursor, and of the one selected when the dialog shows.
void AddPicturePreview(QFileDialog& dialog);

// The filter in the form the toolkit's dialog takes: "Image files (*.bmp *.jpg)".
std::string ToolkitFilter(const std::string& filter);

}  // namespace lmv
