#pragma once

#include <string>
#include <vector>

namespace zolte::testing {

// Runs the bridge tests' companion program (rtc-bridge-test-peer, beside the test) with `args` in a
// process of its own.
class PeerProcess {
public:
    explicit PeerProcess(const std::vector<std::string>& args);
    ~PeerProcess();
    PeerProcess(const PeerProcess&) = delete;
    PeerProcess& operator=(const PeerProcess&) = delete;

    [[nodiscard]] bool started() const;
    // True once the process has ended (does not wait).
    [[nodiscard]] bool finished();
    // Waits for the end; the exit code, or -1.
    int wait();

private:
    struct Impl;
    Impl* m_impl;
};

} // namespace zolte::testing
