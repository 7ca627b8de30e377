/*
 * Ties the keys of two sections of the parameter file to members of TPictureInfo, one table row
 * for each key, with the form its value is stored in. Both tables are built on their first call
 * and then live as long as the program, so the references handed out stay valid.
 */
#include "shared/ParameterFileSections.h"

#include <filesystem>

namespace lmv {

// The overload with an error code is what makes a missing or unreachable path come back as false
// instead of an exception.
bool IsParameterFile(const std::string& name) {
    std::error_code error;
    return std::filesystem::is_regular_file(name, error);
}

const std::vector<TFieldDef<TPictureInfo>>& AuthorTable() {
    using I = TPictureInfo;
    // The quoted texts are the keys looked for in existing files, so they can't be renamed along
    // with the members; the last three already differ from theirs.
    static const std::vector<TFieldDef<I>> table = {
        Field<&I::PictureDescriptionE>("PictureDescriptionE", TStoredAs::String, TWriteMode::Never),
        Field<&I::PictureDescriptionF>("PictureDescriptionF", TStoredAs::String, TWriteMode::Never),
        Field<&I::PictureDescriptionG>("PictureDescriptionG", TStoredAs::String, TWriteMode::Never),
        Field<&I::PictureDescriptionD>("PictureDescriptionD", TStoredAs::String, TWriteMode::Never),
        Field<&I::PictureDescriptionSw>("PictureDescriptionSw", TStoredAs::String, TWriteMode::Never),
        Field<&I::PictureDescriptionI>("PictureDescriptionI", TStoredAs::String, TWriteMode::Never),
        Field<&I::PictureDescriptionSp>("PictureDescriptionSp", TStoredAs::String, TWriteMode::Never),
        Field<&I::AuthorName>("Name", TStoredAs::String, TWriteMode::Never),
        Field<&I::AuthorEMail>("E-mail", TStoredAs::String, TWriteMode::Never),
        Field<&I::AuthorWebSite>("WebSite", TStoredAs::String, TWriteMode::Never),
    };
    return table;
}

const std::vector<TFieldDef<TPictureInfo>>& MapTable() {
    using I = TPictureInfo;
    // The four numeric rows pass one more constant than the two Boolean ones.
    static const std::vector<TFieldDef<I>> table = {
        Field<&I::ShowMap>("Show", TStoredAs::Boolean, TWriteMode::Never),
        Field<&I::Latitude>("Latitude", TStoredAs::DecimalText, TWriteMode::Never, kLatitudeMillionths),
        Field<&I::Longitude>("Longitude", TStoredAs::DecimalText, TWriteMode::Never, kLongitudeMillionths),
        Field<&I::MapType>("Type", TStoredAs::Integer, TWriteMode::Never, kMapTypeRange),
        Field<&I::ZoomLevel>("ZoomLevel", TStoredAs::Integer, TWriteMode::Never, kZoomLevelRange),
        Field<&I::Marker>("Marker", TStoredAs::Boolean, TWriteMode::Never),
    };
    return table;
}

}  // namespace lmv
