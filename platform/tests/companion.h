#pragma once

#include "test_names.h"

#include <chrono>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <thread>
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

// A file of this test process's own in the temporary folder, by which it and a companion signal each other.
inline std::filesystem::path scratchFile(const std::string& stem) {
    return std::filesystem::temp_directory_path() / (stem + "-" + std::to_string(ZOLTE_TEST_PID));
}

// Waits (up to 30 s) until the companion has made the file.
inline bool waitForFile(const std::filesystem::path& path) {
    for (int i = 0; i < 6000 && !std::filesystem::exists(path); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    return std::filesystem::exists(path);
}

} // namespace zolte::platform::testing
