// The list editor over a list of its own, with its pop-up and the message
// window it needs, for the tests of its window and of its file commands.
#pragma once

#include <string>
#include <vector>

#include <QRect>
#include <QWidget>

#include <gtest/gtest.h>

#include "screensaver/config/Filename_fm.h"
#include "screensaver/config/ImageList_fm.h"
#include "screensaver/texts/MessageDialogScr_fm.h"

namespace lmv::test {

class ListEditorFixture : public testing::Test {
protected:
    std::vector<std::string> Names() const {
        std::vector<std::string> names;
        for (const TImageListEntry& entry : list) names.push_back(entry.Filename);
        return names;
    }

    QWidget owner;
    TfrmMessageDialogScr messages{&owner, [] { return QRect(0, 0, 1024, 768); }};
    TScreenSaverSettings settings;
    TImageList list;
    TfrmImageList editor{&owner, settings, list};
    TfrmFilename& popup = *editor.frmFilename;
};

}  // namespace lmv::test
