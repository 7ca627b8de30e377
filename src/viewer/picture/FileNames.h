// File kinds of the viewer by extension, and the name of a parameter file's picture.
#pragma once

#include <string>

namespace lmv {

enum class TFileKind { Picture, Parameters, List, SimplifiedList, Export, Sound, Other };

// By extension, without regard to case: .jpg .jpeg .jpe .bmp, .lmv, .lmq,
// .lmz, .lmx, .wav .mid .mp3.
TFileKind FileKindOf(const std::string& path);
bool HasExtension(const std::string& path, const char* extension);
bool FileExistsAt(const std::string& path);  // a regular file (a link is followed)
// Something of that name is there (a link is followed): a file, a FIFO, a device, a folder.
bool NameExistsAt(const std::string& path);

// "name_ext.lmv" names "name.ext" in the same folder: the extension goes and
// the last "_" of the file name (when not its first character) becomes ".";
// an underscore of a folder never counts.
std::string ImageNameFromParameterFile(const std::string& name);

}  // namespace lmv
