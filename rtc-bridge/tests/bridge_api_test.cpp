// The C interface's conventions: null handles, the failure flag and text, the error log and its
// rotation, and the engine bring-up with each of its failing steps.
#include "bridge_fixture.h"

#include <fstream>
#include <rtc_sdk/standin_control.h>
#include <thread>

namespace zolte::testing {
namespace {

using Script = rtc_standin::Script;

using BridgeApiTest = BridgeHandleTest;

TEST_F(BridgeApiTest, NullHandleGivesFailureResults) {
    EXPECT_STREQ(zolte_rtc_last_error(nullptr), "Media operation failed");
    EXPECT_STREQ(zolte_rtc_snapshot(nullptr), "{}");
    EXPECT_STREQ(zolte_rtc_cameras(nullptr), "[]");
    EXPECT_EQ(zolte_rtc_has_remote_frame(nullptr), 0);
    EXPECT_EQ(zolte_rtc_preview(nullptr, "x", 1, 0, 0), -1);
    EXPECT_EQ(zolte_rtc_start(nullptr, "a", "c", "u", "n", "t", "", "", "", "ai", 0, 640, 480, 30, 0, 0), -1);
    EXPECT_EQ(zolte_rtc_stop(nullptr, 10), -1);
    EXPECT_EQ(zolte_rtc_output(nullptr, 1, 1), -1);
    EXPECT_EQ(zolte_rtc_canvas_layout(nullptr, 0, 0, 1, 0, 0, 0, 0, 0, 0, 0, 0), -1);
    // Both start at 7 so that the zeros checked below can only come from the call.
    int width = 7, height = 7;
    unsigned char byte = 0;
    EXPECT_EQ(zolte_rtc_copy_canvas(nullptr, &byte, 1, &width, &height), 0);
    EXPECT_EQ(width, 0);
    EXPECT_EQ(height, 0);
    zolte_rtc_destroy(nullptr);
    EXPECT_FALSE(std::filesystem::exists(logFile())) << "null handles log nothing";

    // Unlike the calls above, initialize does log a null handle. It has to come after the check
    // that no log file exists, because its entry creates the file.
    EXPECT_EQ(zolte_rtc_initialize(nullptr, 0, 0, "x"), -1);
    EXPECT_EQ(logEntries(), std::vector<std::string>{"RTC initialize: invalid handle"});
}

TEST_F(BridgeApiTest, LastErrorFollowsTheLastFallibleCall) {
    EXPECT_STREQ(zolte_rtc_last_error(m_handle), "");
    // Switching the preview on before initialize fails for want of a camera manager. The caller
    // gets only the general text; the precise reason goes to the log.
    EXPECT_EQ(zolte_rtc_preview(m_handle, "", 1, 0, 0), -1);
    EXPECT_STREQ(zolte_rtc_last_error(m_handle), "Media operation failed");
    EXPECT_EQ(logEntries(), std::vector<std::string>{"RTC preview: camera manager unavailable"});
    // Reading the text or a snapshot changes nothing.
    (void)zolte_rtc_snapshot(m_handle);
    EXPECT_STREQ(zolte_rtc_last_error(m_handle), "Media operation failed");

    ASSERT_EQ(zolte_rtc_initialize(m_handle, 0, 0, sdkLogFolder().c_str()), 0);
    // Switching the preview off succeeds. The empty text below follows two successful calls, so it
    // does not tell which of them cleared the failure.
    EXPECT_EQ(zolte_rtc_preview(m_handle, "", 0, 0, 0), 0);
    EXPECT_STREQ(zolte_rtc_last_error(m_handle), "");
}

TEST_F(BridgeApiTest, InitializeTwiceMakesOneEngine) {
    EXPECT_EQ(zolte_rtc_initialize(m_handle, 1, 2, sdkLogFolder().c_str()), 0);
    EXPECT_EQ(zolte_rtc_initialize(m_handle, 1, 2, sdkLogFolder().c_str()), 0);
    // This counts engines created rather than engines alive, so a second engine that replaced the
    // first would show as 2.
    EXPECT_EQ(rtc_standin::enginesCreated(), 1);
    EXPECT_TRUE(std::filesystem::is_directory(sdkLogFolder()));
    EXPECT_FALSE(std::filesystem::exists(logFile()));
}

TEST_F(BridgeApiTest, EachFailingBringUpStepIsLoggedUnderItsLabel) {
    struct Case {
        const char* name;
        // A lambda without captures converts to this plain function pointer, which lets each row
        // carry its own change to the Script.
        void (*script)(Script&);
        std::string folder;
        std::string entry;
    };
    const std::string folder = sdkLogFolder();
    const Case cases[] = {
        {"empty folder", [](Script&) {}, "", "RTC log directory: RTC log directory is empty"},
        {"no engine", [](Script& s) { s.createFails = true; }, folder,
         "AliRTC Create: AliRTC Create returned a null engine"},
        {"listener refused", [](Script& s) { s.listenerCode = 7; }, folder,
         "AliRTC SetEngineEventListener: AliRTC SetEngineEventListener failed (SDK code 7)"},
        {"no device manager", [](Script& s) { s.deviceManagerCode = -9; }, folder,
         "AliRTC video device manager: AliRTC video device manager unavailable (SDK code -9)"},
    };
    for (const auto& c : cases) {
        // With the log removed, the file read below holds this row's entry alone. The Script is
        // likewise built anew, so one row's fault does not carry over into the next.
        std::filesystem::remove(logFile());
        Script script;
        c.script(script);
        rtc_standin::setScript(script);
        // All rows use the same handle, so each one also shows that the failure before it left the
        // handle able to try again.
        EXPECT_EQ(zolte_rtc_initialize(m_handle, 0, 0, c.folder.c_str()), -1) << c.name;
        EXPECT_EQ(logEntries(), std::vector<std::string>{c.entry}) << c.name;
        EXPECT_STREQ(zolte_rtc_last_error(m_handle), "Media operation failed") << c.name;
        EXPECT_EQ(rtc_standin::engineCount(), 0) << c.name << ": a failed bring-up leaves no engine";
        EXPECT_STREQ(zolte_rtc_cameras(m_handle), "[]") << c.name;
    }
    // The next call starts again from the first step.
    rtc_standin::setScript(Script{});
    EXPECT_EQ(zolte_rtc_initialize(m_handle, 0, 0, folder.c_str()), 0);
    EXPECT_STREQ(zolte_rtc_last_error(m_handle), "");
}

TEST_F(BridgeApiTest, LogFolderThatCannotBeCreatedFails) {
    // A regular file cannot be a parent folder, so creating "a-file/rtc" fails whatever the
    // permissions are.
    const auto blocker = m_temp.path() / "a-file";
    std::ofstream(blocker) << "x";
    EXPECT_EQ(zolte_rtc_initialize(m_handle, 0, 0, (blocker / "rtc").string().c_str()), -1);
    const auto entries = logEntries();
    ASSERT_EQ(entries.size(), 1u);
    // rfind with position 0 can match only at the start, which makes this a prefix test. The error
    // number that follows is left open.
    EXPECT_EQ(
        entries[0].rfind("RTC log directory: RTC log directory could not be prepared (Windows error ", 0), 0u)
        << entries[0];
    EXPECT_EQ(rtc_standin::engineCount(), 0);
}

TEST_F(BridgeApiTest, LogRotatesAtOneMebibyte) {
    struct Case {
        std::uintmax_t size;
        bool rotated;
    };
    // 1,048,576 is 1024 * 1024. A file of exactly that size is rotated before the new entry is
    // written, while one byte less is still appended to.
    for (const Case c : {Case{1'048'576, true}, Case{1'048'575, false}}) {
        // Without this the second case would find the ".1" file of the first and wrongly count as
        // rotated.
        std::filesystem::remove(logFile().string() + ".1");
        std::filesystem::create_directories(logFile().parent_path());
        {
            std::ofstream old(logFile(), std::ios::binary | std::ios::trunc);
            old << std::string(c.size, 'x');
        }
        // Any call that logs a failure would do here: the entry is what triggers the size check.
        EXPECT_EQ(zolte_rtc_preview(m_handle, "", 1, 0, 0), -1);
        const auto previous = logFile().string() + ".1";
        EXPECT_EQ(std::filesystem::exists(previous), c.rotated) << c.size;
        if (c.rotated) {
            // The old content moves to ".1" whole, and the new log starts with just the entry that
            // caused the move.
            EXPECT_EQ(std::filesystem::file_size(previous), c.size);
            EXPECT_EQ(logEntries(), std::vector<std::string>{"RTC preview: camera manager unavailable"});
        } else {
            EXPECT_GT(std::filesystem::file_size(logFile()), c.size);
        }
    }
}

TEST_F(BridgeApiTest, AnUnwritableLogNeverStopsTheBridge) {
    const auto blocker = m_temp.path() / "not-a-folder";
    std::ofstream(blocker) << "x";
    std::vector<std::filesystem::path> roots{blocker};
#ifdef _WIN32
    roots.emplace_back(); // LOCALAPPDATA missing
#endif
    for (const auto& root : roots) {
        setDiagnosticsRoot(root);
        EXPECT_EQ(zolte_rtc_preview(m_handle, "", 1, 0, 0), -1);
        EXPECT_STREQ(zolte_rtc_last_error(m_handle), "Media operation failed");
        // The SDK's log folder lies outside the blocked root, so the bring-up still succeeds while
        // the error log cannot be written.
        EXPECT_EQ(zolte_rtc_initialize(m_handle, 0, 0, sdkLogFolder().c_str()), 0);
        // A new handle puts the next round back to the state before initialize, where preview
        // fails. It also leaves TearDown a live handle to destroy.
        zolte_rtc_destroy(m_handle);
        m_handle = zolte_rtc_create();
    }
    setDiagnosticsRoot(m_temp.path());
    EXPECT_FALSE(std::filesystem::exists(logFile()));
}

TEST_F(BridgeApiTest, TwoHandlesNeverInterleaveLogLines) {
    zolte_rtc_handle other = zolte_rtc_create();
    std::thread a([&] {
        for (int i = 0; i < 200; ++i)
            (void)zolte_rtc_preview(m_handle, "", 1, 0, 0);
    });
    std::thread b([&] {
        for (int i = 0; i < 200; ++i)
            (void)zolte_rtc_stop(other, 0); // no engine: succeeds, logs nothing
        for (int i = 0; i < 200; ++i)
            (void)zolte_rtc_output(other, 2, 0);
    });
    a.join();
    b.join();
    zolte_rtc_destroy(other);
    const auto entries = logEntries();
    // 200 failed previews and 200 rejected outputs make 400 entries; the stops add none. A torn or
    // merged line would change this count or match neither text below.
    ASSERT_EQ(entries.size(), 400u);
    for (const auto& e : entries)
        EXPECT_TRUE(e == "RTC preview: camera manager unavailable" || e == "RTC output: invalid options")
            << e;
}

TEST_F(BridgeApiTest, ResultTextsBelongToTheCallingThread) {
    ASSERT_EQ(zolte_rtc_initialize(m_handle, 0, 0, sdkLogFolder().c_str()), 0);
    // The pointer is kept uncopied across the other thread's call, so a buffer shared between
    // threads would show up as "[]".
    const char* mine = zolte_rtc_cameras(m_handle);
    std::string theirs;
    std::thread([&] { theirs = zolte_rtc_cameras(nullptr); }).join();
    EXPECT_EQ(theirs, "[]");
    EXPECT_NE(std::string(mine), "[]") << "another thread's call leaves this thread's text alone";
    // This one is copied, as the next snapshot on the same thread may reuse the buffer. Only the
    // numbers of members are compared, because values may change between two snapshots.
    const std::string first = zolte_rtc_snapshot(m_handle);
    const char* second = zolte_rtc_snapshot(m_handle);
    EXPECT_EQ(parseJson(first).members.size(), parseJson(second).members.size());
}

TEST_F(BridgeApiTest, SdkVersionIsTheEnginesText) {
    // Neither this call nor the snapshot needs an initialize first.
    const std::string version = zolte_rtc_sdk_version();
    EXPECT_FALSE(version.empty());
    EXPECT_EQ(parseJson(zolte_rtc_snapshot(m_handle))["sdkVersion"].text, version);
}

} // namespace
} // namespace zolte::testing
