#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>
#include <zolte/testing/child_process.h>

namespace zolte::platform::testing {

// The platform tests' companion program (platform-test-child, beside the test) in a process of its own;
// what it writes shows in the test's log.
inline std::unique_ptr<zolte::testing::ChildProcess> startCompanion(const std::vector<std::string>& args) {
    return zolte::testing::ChildProcess::start(zolte::testing::siblingProgram("platform-test-child"), args,
                                               zolte::testing::sharedStreams());
}

// Runs the companion to its end: its exit code.
inline std::optional<int> runCompanion(const std::vector<std::string>& args) {
    const auto companion = startCompanion(args);
    return companion ? companion->wait() : std::nullopt;
}

} // namespace zolte::platform::testing
