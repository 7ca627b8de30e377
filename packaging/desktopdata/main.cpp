// Writes the desktop files of the install that the viewer also writes for a
// user at each start (the file types' MIME packages, the icons, the screen
// saver's entry), from the same code, so that both copies agree.
//   lmv_desktop_data SHARE_FOLDER PROGRAM_NAME SCREEN_SAVER
// SHARE_FOLDER stands for the install's share/; SCREEN_SAVER is the path of
// the installed screen saver that its entry runs.
#include <cstdio>
#include <string>
#include <vector>

#include <QGuiApplication>

#include "viewer/desktop/ThemeIcons.h"
#include "viewer/desktop/ViewerAssociations.h"
#include "viewer/saverlink/ScreenSaverEntry.h"

int main(int argc, char** argv) {
    if (argc != 4) {
        std::fprintf(stderr, "usage: lmv_desktop_data SHARE_FOLDER PROGRAM_NAME SCREEN_SAVER\n");
        return 2;
    }
    // The icons are painted; no window is opened.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    int noArguments = 1;
    QGuiApplication application(noArguments, argv);

    lmv::XdgFolders share;
    share.dataHome = argv[1];
    const std::string programName = argv[2];
    std::vector<std::string> errors;
    for (const char* ext : lmv::kAssociatedExtensions) {
        const auto package = share.dataHome / "mime" / "packages" / (lmv::AssociationClassName(ext) + ".xml");
        if (auto error = lmv::WriteUserFile(package, lmv::AssociationMimePackageText(ext))) errors.push_back(*error);
        lmv::WriteThemeIcon(share, lmv::kMimeTypesContext, lmv::AssociationIconName(ext), lmv::AssociationIcon(ext),
                            errors);
    }
    lmv::WriteThemeIcon(share, lmv::kAppsContext, lmv::kViewerIconName, lmv::TSuiteIcon::Viewer, errors);
    lmv::WriteThemeIcon(share, lmv::kAppsContext, lmv::kScreenSaverIconName, lmv::TSuiteIcon::ScreenSaver, errors);
    lmv::WriteThemeIcon(share, lmv::kAppsContext, lmv::kUpdaterIconName, lmv::TSuiteIcon::Updater, errors);
    if (auto error = lmv::WriteUserFile(lmv::ScreenSaverEntryPath(share, programName),
                                        lmv::ScreenSaverEntryText(programName, argv[3])))
        errors.push_back(*error);
    for (const std::string& error : errors) std::fprintf(stderr, "lmv_desktop_data: %s\n", error.c_str());
    return errors.empty() ? 0 : 1;
}
