// An X server of the test's own (Xvfb on a free display), so that a test may
// change its screen without touching the display other tests share.
#pragma once

#include <string>

#include <QProcess>

namespace lmv::test {

class PrivateXServer {
public:
    // Starts Xvfb with one screen of that size; Running() tells whether it came up.
    PrivateXServer(int width, int height);
    ~PrivateXServer();
    PrivateXServer(const PrivateXServer&) = delete;
    PrivateXServer& operator=(const PrivateXServer&) = delete;

    bool Running() const { return !display_.empty(); }
    // ":NN", for XOpenDisplay.
    const std::string& DisplayName() const { return display_; }
    // Why it did not come up.
    const std::string& Failure() const { return failure_; }

private:
    QProcess process_;
    std::string display_;
    std::string failure_;
};

}  // namespace lmv::test
