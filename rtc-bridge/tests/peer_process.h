#pragma once

#include <memory>
#include <string>
#include <vector>
#include <zolte/testing/child_process.h>

namespace zolte::testing {

// The bridge tests' companion program (rtc-bridge-test-peer, beside the test) in a process of its own;
// what it writes shows in the test's log.
class PeerProcess {
public:
    explicit PeerProcess(const std::vector<std::string>& args)
        : m_child(ChildProcess::start(siblingProgram("rtc-bridge-test-peer"), args, sharedStreams())) {}

    [[nodiscard]] bool started() const { return m_child != nullptr; }
    // True once the peer has ended (or never started); does not wait.
    [[nodiscard]] bool finished() { return !m_child || m_child->finished(); }
    // The peer's exit code; -1 when it never started or did not end in time.
    int wait() { return m_child ? m_child->wait().value_or(-1) : -1; }

private:
    std::unique_ptr<ChildProcess> m_child;
};

} // namespace zolte::testing
