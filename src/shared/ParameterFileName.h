// The name of the parameter file beside a picture, shared by the three
// programs: the picture's name with the dot before its extension turned into
// an underscore, and ".lmv".
#pragma once

#include <functional>
#include <string>

namespace lmv {

// SwissLandscape1.jpg gives SwissLandscape1_jpg.lmv (in the same folder when
// the name has one); nothing is looked up on disk.
std::string ParameterFileNameOf(const std::string& pictureFile);

// ParameterFileNameOf, except that when only a variant with ".lmv" in other
// letter case exists (SwissLandscape1_jpg.LMV, from Windows), that is the name.
std::string GetParameterFileName(const std::string& pictureFile);
// The same for a parameter file's name, with `exists` telling which file is there.
std::string ParameterFileNameOnDisk(const std::string& name, const std::function<bool(const std::string&)>& exists);

}  // namespace lmv
