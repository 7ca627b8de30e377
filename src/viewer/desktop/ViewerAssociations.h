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
// type's, as desktops look it up).
TSuiteIcon AssociationIcon(const std::string& ext);
std::string AssociationIconName(const std::string& ext);
// The shared-MIME-info package that gives files *.ext the type.
std::string AssociationMimePackageText(const std::string& ext);

// Where the associations of one executable live.
struct TAssociationPlace {
    XdgFolders folders;
    std::string program;  // the executable's exact path
};

// The type opens with this executable: its MIME package, the desktop entry
// that runs this executable and the default application naming it are there.
bool AssociationExists(const TAssociationPlace& place, const std::string& ext);
// It exists with every icon it comes with: nothing to write again.
bool AssociationComplete(const TAssociationPlace& place, const std::string& ext);

// Who opens files of the extension now: a desktop entry (one of the viewer's
// by its class name) or another MIME type, with the command that entry
// runs; empty when nobody does.
struct TAssociationOwner {
    std::string owner;
    std::string command;
};
TAssociationOwner CurrentAssociationOwner(const TAssociationPlace& place, const std::string& ext);

// Writes the MIME package, the icons of the type, of the viewer and of the
// information updater, the desktop entry and the default application; a
// failing write does not stop the next. The failures, as error texts. The
// caller refreshes the desktop databases once after its changes.
std::vector<std::string> WriteAssociation(const TAssociationPlace& place, const std::string& ext);
// Removes whatever part of what WriteAssociation wrote is still there, and
// gives the type back the default application it had before; the programs'
// icons go with the last of the associations. Nothing is removed when the
// desktop entry runs another executable: that association is not this
// one's. True when something was removed.
bool RemoveAssociation(const TAssociationPlace& place, const std::string& ext);

}  // namespace lmv
