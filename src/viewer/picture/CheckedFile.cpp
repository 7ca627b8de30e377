/*
 * Sorts a name by kind first and then tests for existence, following a parameter file one step on
 * to the picture it names.
 */
#include "viewer/picture/CheckedFile.h"

namespace lmv {

TCheckedFile CheckFile(const std::string& name) {
    const TFileKind kind = FileKindOf(name);
    // Comes before the FileExistsAt test, since an export name only has to exist in some form.
    if (kind == TFileKind::Export) return NameExistsAt(name) ? TCheckedFile{name, kind} : TCheckedFile{};
    if (!FileExistsAt(name)) return {};
    switch (kind) {
        case TFileKind::List:
        case TFileKind::SimplifiedList:
        case TFileKind::Picture:
        case TFileKind::Sound:
            return {name, kind};
        case TFileKind::Parameters: {
            const std::string picture = ImageNameFromParameterFile(name);
            const TFileKind pictureKind = FileKindOf(picture);
            // A parameter file naming another parameter file or a list is refused, so there is no
            // chain to follow.
            if (pictureKind != TFileKind::Picture && pictureKind != TFileKind::Sound) return {};
            if (FileExistsAt(picture)) return {picture, pictureKind};
            return {.missingPicture = picture};
        }
        case TFileKind::Export:  // taken above
        case TFileKind::Other:
            break;
    }
    return {};
}

}  // namespace lmv
