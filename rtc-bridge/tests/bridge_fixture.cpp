#include "bridge_fixture.h"

#include <atomic>
#include <fstream>
#include <rtc_sdk/standin_control.h>
#include <sstream>
#include <thread>

#ifdef _WIN32
#include <windows.h>
#else
#include <cstdlib>
#include <unistd.h>
#endif

namespace zolte::testing {
namespace {

int processId() {
#ifdef _WIN32
    return static_cast<int>(::GetCurrentProcessId());
#else
    return static_cast<int>(::getpid());
#endif
}

} // namespace

TempFolder::TempFolder() {
    static std::atomic<int> counter{0};
    // The process id keeps test programs running side by side apart, and the counter separates
    // folders within one process, as in "zolte-bridge-test-4120-1".
    m_path = std::filesystem::temp_directory_path() /
             ("zolte-bridge-test-" + std::to_string(processId()) + "-" + std::to_string(++counter));
    std::filesystem::remove_all(m_path);
    std::filesystem::create_directories(m_path);
}

TempFolder::~TempFolder() {
    // The overload with an error code does not throw on a file that cannot be removed; an
    // exception leaving a destructor would end the program.
    std::error_code ec;
    std::filesystem::remove_all(m_path, ec);
}

void setDiagnosticsRoot(const std::filesystem::path& root) {
#ifdef _WIN32
    ::SetEnvironmentVariableW(L"LOCALAPPDATA", root.empty() ? nullptr : root.wstring().c_str());
#else
    if (root.empty())
        ::unsetenv("XDG_DATA_HOME");
    else
        ::setenv("XDG_DATA_HOME", root.c_str(), 1);
#endif
}

std::string readFile(const std::filesystem::path& file) {
    // A missing file reads as empty text, so logEntries() then gives an empty list.
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

bool waitUntil(const std::function<bool()>& done, std::chrono::milliseconds timeout) {
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    // The condition is tested before the clock, so even a timeout of zero tests it once.
    while (!done()) {
        if (std::chrono::steady_clock::now() > deadline)
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return true;
}

void BridgeTest::SetUp() {
    rtc_standin::reset();
    // The system's capture stack sees the stand-in cameras as it would see plugged-in ones.
    ASSERT_TRUE(rtc_standin::publishCamerasToSystem());
    setDiagnosticsRoot(m_temp.path());
}

void BridgeTest::TearDown() {
    rtc_standin::reset();
}

std::filesystem::path BridgeTest::logFile() const {
    return m_temp.path() / "Zolte" / "Diagnostics" / "rtc-errors.log";
}

std::vector<std::string> BridgeTest::logEntries() const {
    std::vector<std::string> entries;
    std::istringstream lines(readFile(logFile()));
    for (std::string line; std::getline(lines, line);) {
        // Cuts at the first space, which requires a time stamp without spaces; a line with no
        // space is kept whole.
        const auto space = line.find(' ');
        entries.push_back(space == std::string::npos ? line : line.substr(space + 1));
    }
    return entries;
}

void BridgeHandleTest::SetUp() {
    BridgeTest::SetUp();
    m_handle = zolte_rtc_create();
    ASSERT_NE(m_handle, nullptr);
}

void BridgeHandleTest::TearDown() {
    zolte_rtc_destroy(m_handle);
    m_handle = nullptr;
    BridgeTest::TearDown();
}

void BridgeHandleTest::initialize(std::uint64_t localWindow, std::uint64_t remoteWindow) {
    // A fatal failure here leaves only this helper; the calling test runs on.
    ASSERT_EQ(zolte_rtc_initialize(m_handle, localWindow, remoteWindow, sdkLogFolder().c_str()), 0);
}

JsonValue BridgeHandleTest::snapshot() {
    return parseJson(zolte_rtc_snapshot(m_handle));
}

bool BridgeHandleTest::waitFor(const char* key, long long value) {
    return waitUntil([&] { return snapshot()[key].integer() == value; });
}

} // namespace zolte::testing
