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

HandOverMessage Message(const std::string& windowClass, const std::string& text, const std::string& folder = "/home/u") {
    HandOverMessage message;
    message.className = windowClass;
    message.workingFolder = folder;
    text.copy(message.block.data(), std::min(text.size(), kHandOverBlockSize - 1));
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
    EXPECT_EQ(SendHandOver(kName, Message("TfrmLumivista", text, "/home/u/pics")), HandOverResult::Handled);
    EXPECT_EQ(first.NextLine(), "received\tTfrmLumivista\t/home/u/pics\t" + text);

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
    server.SetReceiver([](const HandOverMessage& message) {
        return message.className == "T" ? HandOverAnswer::Handled : HandOverAnswer::Refused;
    });
    EXPECT_EQ(WhilePumping([] { return SendHandOver(kName, Message("T", "x")); }), HandOverResult::Handled);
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

TEST(SingleInstance, ASlowHandlingIsWaitedForAfterTheReceipt) {
    InstanceLock lock(kName);
    HandOverServer server;
    ASSERT_TRUE(server.Listen(kName));
    EXPECT_EQ(WhilePumping([] { return SendHandOver(kName, Message("T", "x"), {300, 5000}); }),
              HandOverResult::Refused)
        << "no receiver set: refused";

    server.SetReceiver([](const HandOverMessage&) {
        test::PumpFor(800);  // a dialog of the receiver, longer than the receipt time-out
        return HandOverAnswer::Handled;
    });
    EXPECT_EQ(WhilePumping([] { return SendHandOver(kName, Message("T", "x"), {300, 5000}); }),
              HandOverResult::Handled);
    EXPECT_EQ(WhilePumping([] { return SendHandOver(kName, Message("T", "x"), {300, 300}); }),
              HandOverResult::Received)
        << "received, still being handled when the sender stops waiting";
}

// The receiver's thread may be busy for long (a big picture being prepared,
// with no event handled): the receipt does not wait for it, and an answer
// that the command is kept comes back as such.
TEST(SingleInstance, TheReceiptComesWhileTheReceiversThreadIsBusy) {
    InstanceLock lock(kName);
    HandOverServer server;
    ASSERT_TRUE(server.Listen(kName));
    std::vector<std::string> kept;
    server.SetReceiver([&kept](const HandOverMessage& message) {
        kept.emplace_back(message.block.data());
        return HandOverAnswer::Queued;
    });
    auto sent = std::async(std::launch::async, [] { return SendHandOver(kName, Message("T", "x"), {300, 10000}); });
    std::this_thread::sleep_for(1s);  // busy: this thread handles no event meanwhile
    EXPECT_TRUE(test::PumpUntil([&] { return sent.wait_for(0s) == std::future_status::ready; }, 20000));
    EXPECT_EQ(sent.get(), HandOverResult::Queued);
    EXPECT_EQ(kept, std::vector<std::string>{"x"});
}

TEST(SingleInstance, MalformedAndStalledPeersAreDroppedAndServingGoesOn) {
    InstanceLock lock(kName);
    HandOverServer server;
    server.SetReadTimeout(200);
    ASSERT_TRUE(server.Listen(kName));
    std::atomic<int> calls{0};
    server.SetReceiver([&](const HandOverMessage&) {
        ++calls;
        return HandOverAnswer::Handled;
    });

    const std::string whole = EncodeHandOver(Message("T", "x"));
    std::string oversized = "LMV2";
    oversized += std::string("\xFF\xFF\xFF\x7F", 4);
    for (const std::string& bytes : {std::string("GARBAGE GARBAGE"), whole.substr(0, whole.size() / 2), oversized})
        EXPECT_EQ(WhilePumping([&] { return RawExchange(bytes); }), "") << "no answer to a bad message";
    EXPECT_EQ(calls, 0);

    EXPECT_EQ(WhilePumping([&] { return RawExchange(whole); }), "RH");
    EXPECT_EQ(calls, 1);
}

TEST(SingleInstance, APeerOfAnotherUserIsRefused) {
    if (::geteuid() != 0) GTEST_SKIP() << "needs root to run a peer as another user";
    InstanceLock lock(kName);
    HandOverServer server;
    ASSERT_TRUE(server.Listen(kName));
    std::atomic<int> calls{0};
    server.SetReceiver([&](const HandOverMessage&) {
        ++calls;
        return HandOverAnswer::Handled;
    });
    const auto asNobody = [] {
        if (::setgroups(0, nullptr) != 0 || ::setgid(65534) != 0 || ::setuid(65534) != 0) ::_exit(99);
    };
    const std::map<QString, QString> send{{"LMV_PEER_ROLE", "send"}, {"LMV_PEER_CLASS", "T"}, {"LMV_PEER_BLOCK", "x"}};
    const PeerCopyForOthers peer;

    // The private folder and socket keep it from connecting at all.
    EXPECT_EQ(Peer(send, asNobody, peer.Program()).Finish(), int(HandOverResult::NoReceiver));

    // Opened up, it reaches the socket, and the server refuses it for its user.
    for (const fs::path& path : {test::TestFolder(), test::TestFolder() / "runtime"}) ::chmod(path.c_str(), 0711);
    ::chmod(HandOverSocketPath(kName).c_str(), 0666);
    EXPECT_EQ(Peer(send, asNobody, peer.Program()).Finish(), int(HandOverResult::NotReceived));
    EXPECT_EQ(calls, 0);

    // The same peer as this user is served.
    EXPECT_EQ(Peer(send).Finish(), int(HandOverResult::Handled));
    EXPECT_EQ(calls, 1);
}

}  // namespace
}  // namespace lmv
