// A viewer window showing a wide picture in a view of a chosen size, for the
// tests of the window's layout, its place on the work area and its border drag.
#pragma once

#include <optional>

#include <QSize>
#include <QToolButton>

#include "ViewerWindowFixture.h"
#include "platform/Image32View.h"
#include "platform/Registry.h"

namespace lmv::test {

class LayoutWindowTest : public ViewerWindowTest {
protected:
    TfrmLumivista& StartWithPicture(int width = 600, int height = 300) {
        return StartStill(WritePicture("Wide.bmp", 1800, 300), width, height);
    }
    static std::optional<int> Stored(const char* name) { return Registry().ReadInteger(ProductKey("Lumivista"), name); }
    QToolButton* ToolButton(const char* name) { return window->findChild<QToolButton*>(name); }
    QSize Picture() const { return window->PictureControl()->size(); }
};

}  // namespace lmv::test
