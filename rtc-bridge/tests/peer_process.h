#pragma once

#include "child_process.h"

namespace zolte::testing {

// The bridge tests' companion program (rtc-bridge-test-peer, beside the test) in a process of its own.
class PeerProcess : public platform::testing::ChildProcess {
public:
    explicit PeerProcess(const std::vector<std::string>& args)
        : ChildProcess("rtc-bridge-test-peer", args) {}
};

} // namespace zolte::testing
