// Folders the programs look for, in place of the Windows special folders.
// A folder that cannot be found is empty and never matches a path.
#pragma once

#include <filesystem>

namespace lmv {

// The XDG documents folder (XDG_DOCUMENTS_DIR of user-dirs.dirs, else $HOME/Documents).
std::filesystem::path DocumentsFolder();
// "Lumivista" inside the documents folder, or the program's folder when that does not exist.
std::filesystem::path ProductFolder();
// Folders of the install: the program's folder, or the folder that
// LMV_SYSTEM_DIR, LMV_WINDOWS_DIR or LMV_PROGRAM_FILES_DIR names; empty when
// that folder does not exist.
std::filesystem::path SystemFolder();
std::filesystem::path WindowsFolder();
std::filesystem::path ProgramFilesFolder();
// The running executable and its folder.
std::filesystem::path ExecutablePath();
std::filesystem::path ExecutableFolder();
// $XDG_RUNTIME_DIR, else a 0700 folder "runtime" in the user's cache folder
// (PrivateFiles.h); empty when that folder belongs to someone else or is open
// to others.
std::filesystem::path RuntimeFolder();

}  // namespace lmv
