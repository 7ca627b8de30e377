// The parameter file beside a picture (picture_ext.lmv; its name comes from
// ParameterFileName.h) as every program of the suite reads it: the sections
// Author and Map. Section Misc is each reader's own, with the values it needs.
#pragma once

#include <string>
#include <vector>

#include "shared/ParameterFileName.h"
#include "shared/PictureInfo.h"
#include "shared/SettingsFields.h"

namespace lmv {

inline constexpr const char* kMisc = "Misc";
inline constexpr const char* kAuthor = "Author";
inline constexpr const char* kMap = "Map";

// A regular file of that name: never a folder, a device or a pipe.
bool IsParameterFile(const std::string& name);

// The descriptions and the author of section Author, and section Map.
const std::vector<TFieldDef<TPictureInfo>>& AuthorTable();
const std::vector<TFieldDef<TPictureInfo>>& MapTable();

}  // namespace lmv
