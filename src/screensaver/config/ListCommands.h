// What the list editor's "Load lists" and "Add images" do to the working
// list, without the dialogs: merging list files, and making entries of
// picture files with the viewer's values for new pictures, updated by each
// picture's parameter file.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include <QDateTime>

#include "screensaver/settings/ImageList.h"
#include "screensaver/settings/PictureParameters.h"

namespace lmv {

// Pictures a list file holds (the sections present); 0 for a file that cannot be read.
int ListFilePictureCount(const std::string& listFile);

struct TListLoadEvents {
    std::function<void(const std::string& listFile)> fileStarted;
    std::function<void()> entryRead;  // after each entry, kept or not
};

struct TListsLoaded {
    TImageList list;
    std::vector<std::string> unreadable;  // " Impossible to load list file" for each
};

// The files in their order, merged: entries whose picture does not exist or
// whose path is already listed are dropped; the
// first entry of the first file is the current one when it is kept.
TListsLoaded LoadListFiles(const std::vector<std::string>& listFiles, const TListLoadEvents& events = {});

// The number of 2-second units from 1 January 1980 (local time) to the
// moment, 0 before it.
std::int32_t ImageNumberTimeStamp(const QDateTime& moment);

// The viewer's values for new pictures with their slide ratio reduced to a
// fraction (4 / 3 when a side is 0).
TPictureValues NewPictureValues(const TScreenSaverSettings& viewerDefaults);

struct TImagesAdded {
    int added = 0;
    std::vector<std::string> unreadableParameterFiles;  // " Impossible to read configuration file" for each
};

// Appends the picture files (in their order) that exist, are of a picture
// type and are not listed yet. The first one added
// to an empty list becomes current. progress is told the count added before
// each file.
TImagesAdded AddImageFiles(TImageList& list, const std::vector<std::string>& pictures, const TPictureValues& defaults,
                           const QDateTime& now, const std::function<void(int added)>& progress = {});

}  // namespace lmv
