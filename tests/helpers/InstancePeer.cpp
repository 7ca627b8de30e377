// A second process for the single-instance tests; LMV_PEER_ROLE says what it does:
//   serve   take the lock of LMV_PEER_NAME, print "locked", wait LMV_PEER_LISTEN_DELAY_MS
//           (default 0), then serve hand-overs, taking those addressed to the window
//           class LMV_PEER_CLASS; prints "listening", then one line per message taken
//   send    send LMV_PEER_LINE addressed to LMV_PEER_CLASS to LMV_PEER_NAME;
//           the exit status is the result's number
//   viewer  what the viewer's entry does: find the running copy and hand it the
//           command line, addressed to "TfrmLumivista"; exit status 0 when it was
//           taken, 10 when no running copy was found
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <string>
#include <thread>

#include <QCoreApplication>

#include "platform/HandOverClient.h"
#include "platform/HandOverServer.h"
#include "platform/SingleInstance.h"
#include "shared/OtherInstance.h"

namespace {

std::string Variable(const char* name) {
    const char* value = std::getenv(name);
    return value == nullptr ? std::string() : value;
}

int Serve(QCoreApplication& app) {
    const std::string name = Variable("LMV_PEER_NAME");
    const std::string windowClass = Variable("LMV_PEER_CLASS");
    lmv::InstanceLock lock(name);
    if (lock.GetState() != lmv::InstanceLock::State::Acquired) return 3;
    std::cout << "locked" << std::endl;
    const std::string delay = Variable("LMV_PEER_LISTEN_DELAY_MS");
    if (!delay.empty()) std::this_thread::sleep_for(std::chrono::milliseconds(std::stoi(delay)));
    lmv::HandOverServer server;
    server.SetReceiver(windowClass, [&](const lmv::HandOverMessage& message) {
        std::cout << "received\t" << message.className << '\t' << message.workingFolder << '\t'
                  << message.commandLine << std::endl;
    });
    if (!server.Listen(name)) return 4;
    std::cout << "listening" << std::endl;
    return app.exec();
}

int Send() {
    lmv::HandOverMessage message;
    message.className = Variable("LMV_PEER_CLASS");
    message.workingFolder = std::filesystem::current_path().string();
    message.commandLine = Variable("LMV_PEER_LINE");
    return int(lmv::SendHandOver(Variable("LMV_PEER_NAME"), message, {1000, 5000}));
}

int Viewer(int argc, char** argv) {
    lmv::UseProgramArguments(argc, argv);
    if (!lmv::IsOtherInstanceRunning()) return 10;
    return lmv::SendCommandLineToInstance("TfrmLumivista") ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const std::string role = Variable("LMV_PEER_ROLE");
    if (role == "serve") return Serve(app);
    if (role == "send") return Send();
    if (role == "viewer") return Viewer(argc, argv);
    std::cerr << "unknown LMV_PEER_ROLE\n";
    return 2;
}
