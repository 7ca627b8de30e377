// A file name from outside (the command line, a hand-over, a drop) checked
// once: the file it stands for and its kind, carried to where it is opened.
#pragma once

#include <string>

#include "viewer/picture/FileNames.h"

namespace lmv {

struct TCheckedFile {
    std::string path;  // the accepted file (a parameter file's picture); empty when refused
    TFileKind kind = TFileKind::Other;  // of path
    std::string missingPicture;  // the picture of a parameter file that is not there, to be told
};

// The name's file when it is there and of a kind the viewer opens: a list,
// a picture or a sound; a parameter file stands for its picture. An export
// file is taken whatever is there (a FIFO, a device): the import then says
// that it is no export file, and never opens such a thing.
TCheckedFile CheckFile(const std::string& name);

}  // namespace lmv
