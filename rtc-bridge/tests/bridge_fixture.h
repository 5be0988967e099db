#pragma once

#include "json_reader.h"
#include "zolte_rtc_bridge.h"

#include <chrono>
#include <filesystem>
#include <functional>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace zolte::testing {

// A folder of the test's own under the system's temporary folder, removed afterwards.
class TempFolder {
public:
    TempFolder();
    ~TempFolder();
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;
    [[nodiscard]] const std::filesystem::path& path() const { return m_path; }

private:
    std::filesystem::path m_path;
};

// Where the bridge keeps "Zolte/Diagnostics" (LOCALAPPDATA on Windows, XDG_DATA_HOME elsewhere); an
// empty path unsets it.
void setDiagnosticsRoot(const std::filesystem::path& root);
[[nodiscard]] std::string readFile(const std::filesystem::path& file);
// Polls `done` until it holds or the time is up (for state only a poll can see, such as shared memory).
bool waitUntil(const std::function<bool()>& done,
               std::chrono::milliseconds timeout = std::chrono::seconds(10));

// Resets the stand-in engine, points the error log at a fresh folder.
class BridgeTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    [[nodiscard]] std::filesystem::path logFile() const;
    // The log's lines without their time stamps ("label: message").
    [[nodiscard]] std::vector<std::string> logEntries() const;
    [[nodiscard]] std::string sdkLogFolder() const { return (m_temp.path() / "rtc").string(); }

    TempFolder m_temp;
};

// Adds one bridge handle, created before and destroyed after each test.
class BridgeHandleTest : public BridgeTest {
protected:
    void SetUp() override;
    void TearDown() override;
    void initialize(std::uint64_t localWindow = 0, std::uint64_t remoteWindow = 0);
    [[nodiscard]] JsonValue snapshot();
    // Polls the snapshot until the integer `key` has `value`.
    bool waitFor(const char* key, long long value);

    zolte_rtc_handle m_handle = nullptr;
};

} // namespace zolte::testing
