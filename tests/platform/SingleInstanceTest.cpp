#include "platform/HandOverClient.h"
#include "platform/HandOverServer.h"
#include "platform/SingleInstance.h"

#include <atomic>
#include <chrono>
#include <filesystem>
#include <future>
#include <map>
#include <stdexcept>
#include <string>
#include <system_error>
#include <thread>
#include <vector>

#include <QProcess>
#include <gtest/gtest.h>
#include <grp.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include "BuildFolders.h"
#include "EventPump.h"
#include "TestEnvironment.h"

namespace lmv {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

const std::string kName = "lmvpeer";

HandOverMessage Message(const std::string& windowClass, const std::string& line, const std::string& folder = "/home/u") {
    HandOverMessage message;
    message.className = windowClass;
    message.workingFolder = folder;
    message.commandLine = line;
    return message;
}

const fs::path kPeerProgram = test::BuildFolder() / "tests" / "lmv_instance_peer";

// The test program's helper process (tests/helpers/InstancePeer.cpp).
class Peer {
public:
    Peer(const std::map<QString, QString>& variables, std::function<void()> inChild = {},
         const fs::path& program = kPeerProgram) {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert("LMV_PEER_NAME", QString::fromStdString(kName));
        for (const auto& [name, value] : variables) environment.insert(name, value);
        process_.setProcessEnvironment(environment);
        if (inChild) process_.setChildProcessModifier(inChild);
        process_.start(QString::fromStdString(program.string()), {});
    }
    ~Peer() {
        process_.kill();
        process_.waitForFinished();
    }
    // The next line it prints (without the line end), or empty after the time-out.
    std::string NextLine() {
        while (!process_.canReadLine())
            if (!process_.waitForReadyRead(10000)) return {};
        return process_.readLine().trimmed().toStdString();
    }
    void Kill() {
        process_.kill();
        process_.waitForFinished();
    }
    // Runs this thread's events until the peer ends; its exit status.
    int Finish() {
        EXPECT_TRUE(test::PumpUntil([&] { return process_.state() == QProcess::NotRunning; }, 20000));
        return process_.exitCode();
    }

private:
    QProcess process_;
};

// A copy of the peer in a folder every user may pass: the build tree may
// lie in a private home.
class PeerCopyForOthers {
public:
    PeerCopyForOthers() {
        std::string pattern = (fs::temp_directory_path() / "lmvpeer-XXXXXX").string();
        if (::mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("cannot create the peer's folder");
        folder_ = pattern;
        fs::permissions(folder_, fs::perms::owner_all | fs::perms::group_exec | fs::perms::others_exec);
        fs::copy_file(kPeerProgram, Program());
    }
    ~PeerCopyForOthers() {
        std::error_code ignored;
        fs::remove_all(folder_, ignored);
    }
    fs::path Program() const { return folder_ / "lmv_instance_peer"; }

private:
    fs::path folder_;
};

// Runs this thread's events until the call made on another thread returns.
template <class F>
auto WhilePumping(F call) {
    auto future = std::async(std::launch::async, call);
    EXPECT_TRUE(test::PumpUntil([&] { return future.wait_for(0s) == std::future_status::ready; }, 20000));
    return future.get();
}

// Connects without the client, writes bytes and returns what comes back
// until the receiver closes (or 5 s pass).
std::string RawExchange(const std::string& bytes) {
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    const std::string path = HandOverSocketPath(kName).string();
    path.copy(address.sun_path, sizeof address.sun_path - 1);
    std::string answer;
    if (::connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0 &&
        ::send(fd, bytes.data(), bytes.size(), MSG_NOSIGNAL) == ssize_t(bytes.size())) {
        pollfd ready{fd, POLLIN, 0};
        char c;
        while (::poll(&ready, 1, 5000) == 1 && ::recv(fd, &c, 1, 0) == 1) answer += c;
    }
    ::close(fd);
    return answer;
}

TEST(SingleInstance, ASecondProcessFindsTheFirstAndHandsItsMessageOverWhole) {
    Peer first({{"LMV_PEER_ROLE", "serve"}, {"LMV_PEER_CLASS", "TfrmLumivista"}});
    ASSERT_EQ(first.NextLine(), "locked");
    ASSERT_EQ(first.NextLine(), "listening");

    InstanceLock lock(kName);
    EXPECT_EQ(lock.GetState(), InstanceLock::State::HeldByOther);
    EXPECT_TRUE(HandOverServerAnswers(kName));

    const std::string text = "/opt/lmv/Lumivista \"/pics/Mont Blanc.jpg\"";
    EXPECT_EQ(SendHandOver(kName, Message("TfrmLumivista", text, "/home/u/pics")), HandOverResult::Taken);
    EXPECT_EQ(first.NextLine(), "received\tTfrmLumivista\t/home/u/pics\t" + text);
    // As long as a command line may be.
    std::string longest = "/opt/lmv/Lumivista ";
    while (longest.size() < kHandOverCommandLineLimit) longest += "\xE5\xB1\xB1 /a\"b";
    longest.resize(kHandOverCommandLineLimit - 1);
    longest += 'x';
    EXPECT_EQ(SendHandOver(kName, Message("TfrmLumivista", longest, "/")), HandOverResult::Taken);
    EXPECT_EQ(first.NextLine(), "received\tTfrmLumivista\t/\t" + longest);

    // Another kind of window: not the one the sender looks for.
    EXPECT_EQ(SendHandOver(kName, Message("TfrmLmvInfo", text)), HandOverResult::Refused);
}

TEST(SingleInstance, ADeadFirstCopyLeavesNothingThatBlocksTheNextOne) {
    {
        Peer first({{"LMV_PEER_ROLE", "serve"}, {"LMV_PEER_CLASS", "T"}});
        ASSERT_EQ(first.NextLine(), "locked");
        ASSERT_EQ(first.NextLine(), "listening");
        first.Kill();
    }
    ASSERT_TRUE(fs::exists(fs::symlink_status(HandOverSocketPath(kName)))) << "a killed copy leaves its socket";
    EXPECT_FALSE(HandOverServerAnswers(kName));
    EXPECT_EQ(SendHandOver(kName, Message("T", "x")), HandOverResult::NoReceiver);

    InstanceLock lock(kName);
    ASSERT_EQ(lock.GetState(), InstanceLock::State::Acquired);
    HandOverServer server;
    ASSERT_TRUE(server.Listen(kName));
    server.SetReceiver("T", [](const HandOverMessage&) {});
    EXPECT_EQ(WhilePumping([] { return SendHandOver(kName, Message("T", "x")); }), HandOverResult::Taken);
}

TEST(SingleInstance, ASecondLockInTheSameProcessIsRefusedToo) {
    InstanceLock first(kName);
    InstanceLock second(kName);
    EXPECT_EQ(first.GetState(), InstanceLock::State::Acquired);
    EXPECT_EQ(second.GetState(), InstanceLock::State::HeldByOther);
    EXPECT_EQ(InstanceLock("bad/name").GetState(), InstanceLock::State::Unavailable);
}

TEST(SingleInstance, TheSenderGivesUpWhenNoReceiptComes) {
    // Listening, but nobody ever accepts: a copy that hangs.
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    HandOverSocketPath(kName).string().copy(address.sun_path, sizeof address.sun_path - 1);
    ASSERT_EQ(::bind(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address), 0);
    ASSERT_EQ(::listen(fd, 4), 0);

    EXPECT_TRUE(HandOverServerAnswers(kName));
    EXPECT_EQ(SendHandOver(kName, Message("T", "x"), {200, 200}), HandOverResult::NotReceived);
    ::close(fd);
}

// A receiver that is still starting has no window to take messages yet: its
// senders wait, and one that gives up first has its message dropped.
TEST(SingleInstance, MessagesWaitUntilTheReceiverIsSet) {
    InstanceLock lock(kName);
    HandOverServer server;
    ASSERT_TRUE(server.Listen(kName));
    std::vector<std::string> kept;
    EXPECT_EQ(WhilePumping([] { return SendHandOver(kName, Message("T", "given up"), {2000, 300}); }),
              HandOverResult::NotTaken);
    test::PumpFor(500);  // the server sees that sender go

    auto sent = std::async(std::launch::async, [] { return SendHandOver(kName, Message("T", "waited"), {2000, 20000}); });
    test::PumpFor(500);
    EXPECT_EQ(sent.wait_for(0s), std::future_status::timeout) << "answered before anything could take it";
    server.SetReceiver("T", [&kept](const HandOverMessage& message) { kept.push_back(message.commandLine); });
    EXPECT_TRUE(test::PumpUntil([&] { return sent.wait_for(0s) == std::future_status::ready; }, 20000));
    EXPECT_EQ(sent.get(), HandOverResult::Taken);
    EXPECT_TRUE(test::PumpUntil([&] { return !kept.empty(); }, 20000));
    test::PumpFor(200);
    EXPECT_EQ(kept, std::vector<std::string>{"waited"}) << "the message whose sender gave up is not run";
}

// The receiver's thread may be busy for long (a big picture being prepared,
// a message waiting for the user, a web site that does not answer): the
// sender is answered all the same, and the messages taken run in their order
// once that thread gets to them.
TEST(SingleInstance, TheSenderIsAnsweredWhileTheReceiversThreadIsBusy) {
    InstanceLock lock(kName);
    HandOverServer server;
    ASSERT_TRUE(server.Listen(kName));
    std::vector<std::string> kept;
    server.SetReceiver("T", [&kept](const HandOverMessage& message) { kept.push_back(message.commandLine); });
    auto sent = std::async(std::launch::async, [] {
        std::vector<HandOverResult> results;
        for (const char* line : {"first", "second"}) results.push_back(SendHandOver(kName, Message("T", line), {5000, 5000}));
        return results;
    });
    // Busy: this thread handles no event until the senders are answered.
    const bool answered = sent.wait_for(20s) == std::future_status::ready;
    ASSERT_TRUE(answered) << "the senders waited for the receiver's thread";
    EXPECT_EQ(sent.get(), std::vector<HandOverResult>(2, HandOverResult::Taken));
    EXPECT_TRUE(kept.empty());
    EXPECT_TRUE(test::PumpUntil([&] { return kept.size() == 2; }, 20000));
    EXPECT_EQ(kept, (std::vector<std::string>{"first", "second"}));
}

TEST(SingleInstance, MalformedAndStalledPeersAreDroppedAndServingGoesOn) {
    InstanceLock lock(kName);
    HandOverServer server;
    server.SetReadTimeout(200);
    ASSERT_TRUE(server.Listen(kName));
    std::atomic<int> calls{0};
    server.SetReceiver("T", [&](const HandOverMessage&) { ++calls; });

    const std::string whole = EncodeHandOver(Message("T", "x"));
    std::string oversized = "LMV3";
    oversized += std::string("\xFF\xFF\xFF\x7F", 4);
    for (const std::string& bytes : {std::string("GARBAGE GARBAGE"), whole.substr(0, whole.size() / 2), oversized})
        EXPECT_EQ(WhilePumping([&] { return RawExchange(bytes); }), "") << "no answer to a bad message";
    EXPECT_EQ(calls, 0);

    EXPECT_EQ(WhilePumping([&] { return RawExchange(whole); }), "RT");
    EXPECT_TRUE(test::PumpUntil([&] { return calls == 1; }, 20000));
}

TEST(SingleInstance, APeerOfAnotherUserIsRefused) {
    if (::geteuid() != 0) GTEST_SKIP() << "needs root to run a peer as another user";
    InstanceLock lock(kName);
    HandOverServer server;
    ASSERT_TRUE(server.Listen(kName));
    std::atomic<int> calls{0};
    server.SetReceiver("T", [&](const HandOverMessage&) { ++calls; });
    const auto asNobody = [] {
        if (::setgroups(0, nullptr) != 0 || ::setgid(65534) != 0 || ::setuid(65534) != 0) ::_exit(99);
    };
    const std::map<QString, QString> send{{"LMV_PEER_ROLE", "send"}, {"LMV_PEER_CLASS", "T"}, {"LMV_PEER_LINE", "x"}};
    const PeerCopyForOthers peer;

    // The private folder and socket keep it from connecting at all.
    EXPECT_EQ(Peer(send, asNobody, peer.Program()).Finish(), int(HandOverResult::NoReceiver));

    // Opened up, it reaches the socket, and the server refuses it for its user.
    for (const fs::path& path : {test::TestFolder(), test::TestFolder() / "runtime"}) ::chmod(path.c_str(), 0711);
    ::chmod(HandOverSocketPath(kName).c_str(), 0666);
    EXPECT_EQ(Peer(send, asNobody, peer.Program()).Finish(), int(HandOverResult::NotReceived));
    EXPECT_EQ(calls, 0);

    // The same peer as this user is served.
    EXPECT_EQ(Peer(send).Finish(), int(HandOverResult::Taken));
    EXPECT_TRUE(test::PumpUntil([&] { return calls == 1; }, 20000));
}

}  // namespace
}  // namespace lmv
