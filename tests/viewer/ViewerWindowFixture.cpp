/*
 * Builds a viewer window inside the test process and runs it up to its first frame. Setup installs
 * a responder that records and answers modal requests, then stores settings that keep the start
 * quiet. Create feeds the arguments through the same path as a hand-over from a second viewer and
 * makes the window; Start also shows it and runs events until the start has finished. Settings a
 * test needs must be stored before either call.
 */
#include "ViewerWindowFixture.h"

#include "EventPump.h"
#include "Fixtures.h"
#include "TestEnvironment.h"
#include "platform/Registry.h"
#include "shared/OtherInstance.h"
#include "viewer/fullscreen/FullScreen_fm.h"
#include "viewer/picture/FileNames.h"

namespace lmv::test {

void ViewerWindowTest::SetUp() {
    responder_ = std::make_unique<ScopedModalResponder>([this](const ModalRequest& request) {
        // Recorded before the hook runs, so the hook already finds the request in the list. The
        // answer is read after it, so a hook or the test can change the answer for each request.
        requests.push_back(request);
        if (whileOpen) whileOpen(request);
        return ModalAnswer{answer, answerText};
    });
    // No splash: the start-up runs straight through.
    StoreInteger("SplashDisplay", 0);
    // No file associations: tests that check them ask for them.
    for (const char* name : {"NoLmvAssociation", "NoLmqAssociation", "NoLmxAssociation", "NoLmzAssociation"})
        StoreInteger(name, 1);
    // No first-run question and no request to the product site unless a test asks for them.
    StoreInteger("SignalNewVersion", 1);
}

void ViewerWindowTest::TearDown() {
    // The window goes first, so that a request it makes while closing still reaches the responder.
    window.reset();
    responder_.reset();
}

void ViewerWindowTest::StoreInteger(const std::string& name, int value) {
    ASSERT_TRUE(Registry().WriteInteger(ProductKey("Lumivista"), name, value));
}

void ViewerWindowTest::StoreString(const std::string& name, const std::string& value) {
    ASSERT_TRUE(Registry().WriteString(ProductKey("Lumivista"), name, value));
}

HandOverMessage ViewerWindowTest::HandOver(const std::vector<std::string>& arguments) {
    // The first entry takes the place of the program path; the arguments follow it.
    std::vector<std::string> line{"Lumivista"};
    line.insert(line.end(), arguments.begin(), arguments.end());
    HandOverMessage message;
    message.className = "TfrmLumivista";
    message.commandLine = BuildCommandLine(line, std::filesystem::current_path());
    message.workingFolder = std::filesystem::current_path().string();
    return message;
}

TfrmLumivista& ViewerWindowTest::Create(const std::vector<std::string>& arguments, int maxBufferLength) {
    // The command line the window reads, as a second viewer would hand it over.
    ReceiveCommandLine(HandOver(arguments));

    // Reads the command line received just above, so the two steps cannot be swapped.
    TViewerStartup startup = TViewerStartup::FromCommandLine("Lumivista");
    startup.maxBufferLength = maxBufferLength;
    window = std::make_unique<TfrmLumivista>(startup);
    window->InitializeAfterCreate();
    return *window;
}

TfrmLumivista& ViewerWindowTest::Start(const std::vector<std::string>& arguments, int maxBufferLength) {
    Create(arguments, maxBufferLength);
    // A window that closed itself during creation is not shown. If then nothing is visible, the
    // wait for the first frame is skipped as well, since it would only run into its timeout.
    if (!window->ClosedBeforeRun()) window->ShowOnceStarted();
    // The windows the start leaves until the first frame are made by then.
    if (window->isVisible() || window->FullScreenWindow()->isVisible())
        EXPECT_TRUE(WaitFor([this] { return window->StartFinished(); }));
    PumpFor(20);
    return *window;
}

TfrmLumivista& ViewerWindowTest::StartStill(const std::filesystem::path& picture, int viewWidth, int viewHeight) {
    StoreString("ImageFileName", picture.string());
    StoreInteger("ImageWidth", viewWidth);
    StoreInteger("ImageHeight", viewHeight);
    StoreInteger("AutoScroll", 0);
    StoreInteger("AutoReverse", 0);
    return Start();
}

std::filesystem::path ViewerWindowTest::ProductFolder() const { return DocumentsDir() / "Lumivista"; }

std::filesystem::path ViewerWindowTest::WritePicture(const std::string& name, int width, int height) {
    const auto path = ProductFolder() / name;
    std::filesystem::create_directories(path.parent_path());
    const Bitmap32 picture = MakePatternBitmap(width, height);
    // Any extension other than .bmp gives a JPEG file.
    if (HasExtension(path.string(), ".bmp"))
        WriteBmp24(path, picture);
    else
        WriteJpegFile(path, picture);
    return path;
}

bool ViewerWindowTest::WaitFor(const std::function<bool()>& condition, int timeoutMs) {
    return PumpUntil(condition, timeoutMs);
}

}  // namespace lmv::test
