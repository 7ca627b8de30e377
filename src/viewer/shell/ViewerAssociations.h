// The viewer's associations with the suite's four file types (lmv, lmq,
// lmx, lmz), each a MIME type of our own opened by a desktop entry of the
// viewer's. An association is the viewer's only when the entry's command
// names this executable's exact path.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "platform/FileAssociations.h"
#include "shared/SuiteIcons.h"

namespace lmv {

inline constexpr std::array<const char*, 4> kAssociatedExtensions{"lmv", "lmq", "lmx", "lmz"};

// "lumivista_" + ext + "_auto_file": the desktop entry's name and the MIME package's.
std::string AssociationClassName(const std::string& ext);
std::string AssociationMimeType(const std::string& ext);
std::string AssociationDescription(const std::string& ext);
bool IsViewerClassName(const std::string& name);
// The picture of the file type, and its name in the icon theme (its MIME
// type's, as desktops look it up); the viewer's own is kViewerIconName.
TSuiteIcon AssociationIcon(const std::string& ext);
std::string AssociationIconName(const std::string& ext);
inline constexpr const char* kViewerIconName = "lumivista";

// Where the associations of one executable live.
struct TAssociationPlace {
    XdgFolders folders;
    std::string program;  // the executable's exact path
};

bool AssociationExists(const TAssociationPlace& place, const std::string& ext);

// Who opens files of the extension now: a desktop entry (one of the viewer's
// by its class name) or another MIME type, with the command that entry
// runs; empty when nobody does.
struct TAssociationOwner {
    std::string owner;
    std::string command;
};
TAssociationOwner CurrentAssociationOwner(const TAssociationPlace& place, const std::string& ext);

// Writes the MIME package, the icons of the type and of the viewer, the
// desktop entry and the default application; a failing write does not stop
// the next. The failures, as error texts. The caller refreshes the desktop
// databases once after its changes.
std::vector<std::string> WriteAssociation(const TAssociationPlace& place, const std::string& ext);
// Removes what WriteAssociation wrote when the association exists, and
// gives the type back the default application it had before; the viewer's
// icon goes with the last of its associations. True when something was
// removed.
bool RemoveAssociation(const TAssociationPlace& place, const std::string& ext);

}  // namespace lmv
