// A viewer main window made the way the program entry makes it, over the
// test's own settings store and folders, with every modal question answered
// by the test instead of a person.
#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "QStringPrinter.h"
#include "platform/ModalResponder.h"
#include "viewer/app/Lumivista_fm.h"

namespace lmv::test {

class ViewerWindowTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Values of the viewer's settings key, written before the window exists.
    void StoreInteger(const std::string& name, int value);
    void StoreString(const std::string& name, const std::string& value);

    // Makes the command line (after the program path) and creates the window
    // as the entry does, then shows it and waits for what the start leaves
    // until the first frame.
    TfrmLumivista& Start(const std::vector<std::string>& arguments = {}, int maxBufferLength = 200000);
    // The window made and started as the entry does, before the message loop runs.
    TfrmLumivista& Create(const std::vector<std::string>& arguments = {}, int maxBufferLength = 200000);
    // Start() showing a picture that stands still (no scrolling, no auto
    // reverse) in a view of that size.
    TfrmLumivista& StartStill(const std::filesystem::path& picture, int viewWidth, int viewHeight);
    // What a second viewer started with these arguments (after the
    // program path) in the current folder hands over.
    static HandOverMessage HandOver(const std::vector<std::string>& arguments);

    // From here on the real dialogs show and wait for keys and clicks.
    void AnswerDialogsForReal() { responder_.reset(); }

    std::filesystem::path ProductFolder() const;
    // A pattern picture (JPEG or BMP by extension) in the product folder.
    std::filesystem::path WritePicture(const std::string& name, int width, int height);

    // Runs the event loop until the condition holds or the time is up.
    bool WaitFor(const std::function<bool()>& condition, int timeoutMs = 5000);

    std::unique_ptr<TfrmLumivista> window;
    // Every modal request the window made, in order.
    std::vector<ModalRequest> requests;
    // The result each next request gets (1 = OK/Yes, 2 = Cancel/No, 5 = Help).
    int answer = 1;
    // The file or text each next request gets (a file dialog's choice).
    std::string answerText;
    // Runs while a request is open, as events reaching the window during a
    // modal dialog would.
    std::function<void(const ModalRequest&)> whileOpen;

private:
    std::unique_ptr<ScopedModalResponder> responder_;
};

}  // namespace lmv::test
