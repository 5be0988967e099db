// ZolteMfControl as the client runs it: exit codes, output, and what it asks of the virtual camera (read
// from the stand-in mfsensorgroup.dll's record), with the frame file written by the hub's own writer.
#include <windows.h>

#include "mf_test_support.h"
#include "zolte/mf_control.h"

#include <chrono>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <string>
#include <vector>
#include <zolte/frame_file.h>
#include <zolte/platform/win/unicode.h>
#include <zolte/testing/child_process.h>

namespace zolte::mfcontrol {
namespace {

using namespace std::chrono_literals;
using mftest::FrameFolder;
using platform::win::narrow;
using zolte::testing::ChildProcess;

// Compared with whole output lines, so it must match the program's message exactly, without the
// line feed.
const std::string kUnavailable = "MFCreateVirtualCamera unavailable; no registration changed.";
// The record's first line for a "run" with the landscape keyword: lifetime 0 is the session
// lifetime, and the source is the landscape class id. The last character of the camera name is
// written as its UTF-8 bytes.
const std::string kLandscapeCreate = "create type=0 lifetime=0 access=0 name=Zolte Camera win11\xE7\x89\x88 "
                                     "source={D6F0C195-58F4-49B9-9D38-3B0B8179B2A2} categories=none/0";

// An environment variable of this process (and so of its children) for the scope.
class ScopedVariable {
public:
    ScopedVariable(const wchar_t* name, const std::wstring& value)
        : m_name(name) {
        ::SetEnvironmentVariableW(name, value.c_str());
    }
    // Removes the variable instead of bringing back an earlier value, so scopes for the same name
    // should not be nested.
    ~ScopedVariable() { ::SetEnvironmentVariableW(m_name, nullptr); }
    ScopedVariable(const ScopedVariable&) = delete;
    ScopedVariable& operator=(const ScopedVariable&) = delete;

private:
    // Not a copy: the name must outlive this object, which the string literals passed here do.
    const wchar_t* m_name;
};

struct Outcome {
    // Empty when the program did not start or was still running after the wait.
    std::optional<int> exitCode;
    // One entry for each line, plus any unfinished text left at the end, so comparing the whole
    // vector also catches output that was not expected.
    std::vector<std::string> output;
    // Runs from just before the start until the wait returns; collecting the output afterwards is
    // not included.
    std::chrono::milliseconds elapsed{};
};

// Runs the program, writes `input` and closes its standard input, and collects what it printed.
Outcome runControl(const std::vector<std::string>& arguments, const std::string& input = "") {
    const auto begin = std::chrono::steady_clock::now();
    auto child = ChildProcess::start(zolte::testing::siblingProgram("ZolteMfControl"), arguments);
    Outcome outcome;
    if (!child) {
        ADD_FAILURE() << "ZolteMfControl did not start";
        return outcome;
    }
    child->write(input);
    // The end of input counts as "quit", so a "run" command that got as far as waiting ends by
    // itself here.
    child->closeInput();
    outcome.exitCode = child->wait(30s);
    outcome.elapsed =
        std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - begin);
    while (auto line = child->readLine(1s))
        outcome.output.push_back(*line);
    if (auto rest = child->pendingOutput(); !rest.empty())
        outcome.output.push_back(rest);
    return outcome;
}

std::string hex(const FrameKey& key) {
    std::string text;
    for (auto b : key) {
        text += "0123456789abcdef"[b >> 4];
        text += "0123456789abcdef"[b & 0xF];
    }
    return text;
}

// A private LOCALAPPDATA (so the program builds its frame path inside it) and the stand-in's record.
class ControlTest : public ::testing::Test {
protected:
    ControlTest()
        : m_localAppData(L"LOCALAPPDATA", folder.root())
        , m_log(L"ZOLTE_MF_STANDIN_LOG", logPath()) {}

    [[nodiscard]] std::wstring logPath() const { return folder.root() + L"\\standin.log"; }
    // Has to name the same file that the program derives from LOCALAPPDATA and the orientation,
    // for example landscape.frame; otherwise the program would wait for a file that the test wrote
    // elsewhere.
    [[nodiscard]] std::wstring framePath(const char* keyword) const {
        return folder.file(platform::win::widen(keyword) + L".frame");
    }
    [[nodiscard]] std::vector<std::string> record() const {
        std::ifstream file{std::filesystem::path(logPath())};
        std::vector<std::string> lines;
        for (std::string line; std::getline(file, line);)
            lines.push_back(line);
        return lines;
    }

    // Must stay declared before the two variables, because their initial values are built from its
    // root path. Destruction runs the other way, so the variables are gone before the folder is.
    FrameFolder folder;

private:
    ScopedVariable m_localAppData;
    ScopedVariable m_log;
};

// ---- Without the system library
// ----------------------------------------------------------------------------

class Unavailable : public ControlTest, public ::testing::WithParamInterface<const char*> {};

// The arguments have to be valid, since the program parses them before it looks for the library
// and would otherwise exit with the usage code.
TEST_P(Unavailable, ChangesNothing) {
    mftest::StandInInSystemFolder absent(false);
    const auto outcome = runControl({GetParam(), "landscape"});
    EXPECT_EQ(outcome.exitCode, kExitUnavailable);
    EXPECT_EQ(outcome.output, std::vector<std::string>{kUnavailable});
}

INSTANTIATE_TEST_SUITE_P(EveryCommand, Unavailable, ::testing::Values("run", "start", "stop", "remove"));

struct UsageCase {
    const char* name;
    std::vector<std::string> arguments;
};

class Usage : public ControlTest, public ::testing::WithParamInterface<UsageCase> {};

TEST_P(Usage, ExitsWithTwoAndSaysNothing) {
    mftest::StandInInSystemFolder present(true);
    const auto outcome = runControl(GetParam().arguments);
    EXPECT_EQ(outcome.exitCode, kExitUsage);
    EXPECT_TRUE(outcome.output.empty());
    EXPECT_TRUE(record().empty());
}

INSTANTIATE_TEST_SUITE_P(Cases, Usage,
                         ::testing::Values(UsageCase{"none", {}},
                                           UsageCase{"capital_start", {"Start", "landscape"}},
                                           UsageCase{"bad_keyword", {"run", "Landscape"}},
                                           UsageCase{"too_many", {"run", "landscape", "1", "2"}}),
                         [](const auto& row) { return std::string(row.param.name); });

// ---- With the stand-in
// -------------------------------------------------------------------------------------

class WithStandIn : public ControlTest {
protected:
    mftest::StandInInSystemFolder m_standIn{true};
};

TEST_F(WithStandIn, RunStartsTheCameraWithTheHubsFileAndEndsWithItsInput) {
    // The stand-in also activates the camera's source from what it was given, as the Frame Server would.
    ScopedVariable source(L"ZOLTE_MF_STANDIN_SOURCE", mftest::modulePath(L"ZolteMfLandscape"));
    // Stays open until the test ends, so the file and its key are there for the whole run of the
    // program.
    FrameFileWriter hub;
    ASSERT_EQ(hub.openAt(framePath("landscape"), 1280, 720), FrameFileOpenStatus::Opened);
    // The test's own process serves as the parent. It can be opened and outlives the program, so
    // the closed input is what ends the run.
    const auto outcome = runControl({"run", "landscape", std::to_string(::GetCurrentProcessId())});
    EXPECT_EQ(outcome.exitCode, kExitSucceeded);
    EXPECT_EQ(outcome.output, std::vector<std::string>{"HRESULT=0x0"});
    // The order matters: the camera is created before it is started, stopped before it is shut
    // down, and released last, when the program drops its pointer ahead of the Media Foundation
    // shutdown.
    const std::vector<std::string> expected{
        kLandscapeCreate, "start path=" + narrow(framePath("landscape")) + " key=" + hex(hub.key()),
        // The source's activation: its two sensor profiles, then the outcome.
        "profile {B4894D81-62B7-4EEC-8740-80658C4A9D3E} 0 create",
        "profile {B4894D81-62B7-4EEC-8740-80658C4A9D3E} 0 filter 0 ((RES==;FRT<=30,1;SUT==))",
        "profile {566E6113-8C35-48E7-B89F-D23FDC1219DC} 0 create",
        "profile {566E6113-8C35-48E7-B89F-D23FDC1219DC} 0 filter 0 ((RES==;FRT>=60,1;SUT==))",
        "activate 0x00000000", "sample 0x00000000", "stop", "shutdown", "release"};
    EXPECT_EQ(record(), expected);
}

TEST_F(WithStandIn, RunEndsOnQuit) {
    FrameFileWriter hub;
    ASSERT_EQ(hub.openAt(framePath("portrait34"), 720, 960), FrameFileOpenStatus::Opened);
    auto child = ChildProcess::start(zolte::testing::siblingProgram("ZolteMfControl"), {"run", "portrait34"});
    ASSERT_TRUE(child);
    // The first two lines must not end the run, because its loop looks at the quit flag and not at
    // live.
    child->write("live\r\nblack\nquit\n"); // input stays open: "quit" alone ends the run
    EXPECT_EQ(child->wait(30s), kExitSucceeded);
    EXPECT_EQ(child->readLine(5s), "HRESULT=0x0");
    const auto lines = record();
    // Create, start, stop, shutdown and release. The check also protects the indexing below.
    ASSERT_EQ(lines.size(), 5u);
    EXPECT_NE(lines[0].find("lifetime=0"), std::string::npos);
    EXPECT_NE(lines[0].find("{D6F0C195-58F4-49B9-9D38-3B0B8179B2A3}"), std::string::npos);
    EXPECT_EQ(lines[2], "stop");
    EXPECT_EQ(lines[3], "shutdown");
}

// A frame file the program must not accept: it waits about two seconds, then gives up.
struct RefusedFileCase {
    const char* name;
    // When false, no file is created and the key and version of the row go unused.
    bool write;
    FrameKey key;
    std::uint32_t version;
};

class RefusedFrameFile : public WithStandIn, public ::testing::WithParamInterface<RefusedFileCase> {};

TEST_P(RefusedFrameFile, EndsWithNotReadyAfterTheWait) {
    const auto& c = GetParam();
    std::unique_ptr<mftest::TestFrameFile> file;
    if (c.write) {
        file = std::make_unique<mftest::TestFrameFile>(framePath("portrait"), 720, 1280, c.key);
        file->setVersion(c.version);
    }
    const auto outcome = runControl({"run", "portrait"});
    EXPECT_EQ(outcome.exitCode, kExitCameraCallFailed);
    EXPECT_EQ(outcome.output, std::vector<std::string>{"HRESULT=0x80070015"});
    // 100 failed reads with a 20 ms sleep after each make about 2000 ms; the lower bound leaves
    // some room for timer inaccuracy.
    EXPECT_GE(outcome.elapsed, 1900ms);
    const auto lines = record();
    // The camera is created before the wait begins, so a refused file still leaves a create and a
    // release, but no start, stop or shutdown.
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_NE(lines[0].find("create type=0 lifetime=0"), std::string::npos);
    EXPECT_EQ(lines[1], "release");
}

// Each file that is written has one thing wrong: zero_key has the current version, and version_1
// has a test key.
INSTANTIATE_TEST_SUITE_P(Cases, RefusedFrameFile,
                         ::testing::Values(RefusedFileCase{"no_hub", false, {}, kFrameFileVersion},
                                           RefusedFileCase{"zero_key", true, {}, kFrameFileVersion},
                                           RefusedFileCase{"version_1", true, mftest::testKey(3), 1}),
                         [](const auto& row) { return std::string(row.param.name); });

struct OneCallCase {
    const char* name;
    std::vector<std::string> arguments;
    const char* failure; // ZOLTE_MF_STANDIN_FAIL, or empty
    int exitCode;
    const char* output;
    // Empty when creation itself fails, because then there is no camera object to release.
    std::vector<std::string> calls; // the record after "create"
};

class OneCall : public WithStandIn, public ::testing::WithParamInterface<OneCallCase> {};

TEST_P(OneCall, MakesOneCameraCall) {
    const auto& c = GetParam();
    ScopedVariable failure(L"ZOLTE_MF_STANDIN_FAIL", platform::win::widen(c.failure));
    FrameFileWriter hub;
    ASSERT_EQ(hub.openAt(framePath("landscape"), 1280, 720), FrameFileOpenStatus::Opened);
    const auto outcome = runControl(c.arguments);
    EXPECT_EQ(outcome.exitCode, c.exitCode);
    EXPECT_EQ(outcome.output, std::vector<std::string>{c.output});
    auto lines = record();
    ASSERT_FALSE(lines.empty());
    const std::string create = lines.front();
    lines.erase(lines.begin());
    // A start line also carries the path and key, which the full run test compares; here only the
    // fact of the call matters.
    for (auto& line : lines)
        if (line.rfind("start ", 0) == 0)
            line = "start";
    EXPECT_EQ(lines, c.calls);
    // Only "run" asks for a session camera, recorded as 0. The other commands ask for the system
    // lifetime, recorded as 1, because their camera is meant to remain after the program has
    // ended.
    const bool run = c.arguments[0] == "run";
    EXPECT_NE(create.find(run ? "lifetime=0" : "lifetime=1"), std::string::npos) << create;
}

// In start_with_third_argument, the id is accepted but not watched, so the program ends at once.
// In run_start_fails, no stop follows, because the program returns before it reaches its waiting
// loop. Each failure row expects the failing call's HRESULT in the output and exit code 1.
INSTANTIATE_TEST_SUITE_P(
    Cases, OneCall,
    ::testing::Values(
        OneCallCase{"start_with_third_argument",
                    {"start", "landscape", "99999"},
                    "",
                    0,
                    "HRESULT=0x0",
                    {"start", "release"}},
        OneCallCase{"stop", {"stop", "landscape"}, "", 0, "HRESULT=0x0", {"stop", "release"}},
        OneCallCase{"remove", {"remove", "landscape"}, "", 0, "HRESULT=0x0", {"remove", "release"}},
        OneCallCase{"create_fails", {"run", "landscape"}, "Create=0x80004005", 1, "HRESULT=0x80004005", {}},
        OneCallCase{"start_fails",
                    {"start", "landscape"},
                    "Start=0x80070057",
                    1,
                    "HRESULT=0x80070057",
                    {"start", "release"}},
        OneCallCase{"run_start_fails",
                    {"run", "landscape"},
                    "Start=0x8000ffff",
                    1,
                    "HRESULT=0x8000ffff",
                    {"start", "release"}},
        OneCallCase{"stop_fails",
                    {"stop", "landscape"},
                    "Stop=0x80004005",
                    1,
                    "HRESULT=0x80004005",
                    {"stop", "release"}},
        OneCallCase{"remove_fails",
                    {"remove", "landscape"},
                    "Remove=0x80070005",
                    1,
                    "HRESULT=0x80070005",
                    {"remove", "release"}}),
    [](const auto& row) { return std::string(row.param.name); });

// A process of our own that the test ends when it wants: a copy of the program, held suspended.
class StandInParent {
public:
    StandInParent() {
        // The quotes keep a path with spaces together as one program name. CreateProcessW may
        // write into this buffer, so it has to be a modifiable string.
        std::wstring commandLine =
            L"\"" + platform::win::widen(zolte::testing::siblingProgram("ZolteMfControl")) + L"\"";
        STARTUPINFOW startup{};
        startup.cb = sizeof startup;
        // Suspended, the copy does not reach its own main function, where it would exit at once
        // with a usage error.
        EXPECT_TRUE(::CreateProcessW(nullptr, commandLine.data(), nullptr, nullptr, FALSE, CREATE_SUSPENDED,
                                     nullptr, nullptr, &startup, &m_info));
    }
    // A test may already have called end(). A second call changes nothing, as the process handle
    // stays open until here and a wait on an ended process returns at once.
    ~StandInParent() {
        end();
        ::CloseHandle(m_info.hThread);
        ::CloseHandle(m_info.hProcess);
    }
    StandInParent(const StandInParent&) = delete;
    StandInParent& operator=(const StandInParent&) = delete;

    // Termination is only requested by the first call, so the wait makes sure that the process has
    // ended when this returns.
    void end() {
        ::TerminateProcess(m_info.hProcess, 0);
        ::WaitForSingleObject(m_info.hProcess, INFINITE);
    }
    [[nodiscard]] std::string pid() const { return std::to_string(m_info.dwProcessId); }

private:
    PROCESS_INFORMATION m_info{};
};

// Wine may still open a process that has just ended, so the parent here is an id no process has.
TEST_F(WithStandIn, RunWithAParentThatCannotBeOpenedReportsAccessDenied) {
    FrameFileWriter hub;
    ASSERT_EQ(hub.openAt(framePath("landscape"), 1280, 720), FrameFileOpenStatus::Opened);
    // This is 2^32 - 4, which still fits the 32-bit unsigned long that the id is parsed into.
    const std::string pid = "4294967292";
    auto child =
        ChildProcess::start(zolte::testing::siblingProgram("ZolteMfControl"), {"run", "landscape", pid});
    ASSERT_TRUE(child);
    EXPECT_EQ(child->wait(30s), kExitCameraCallFailed);
    EXPECT_EQ(child->readLine(5s), "HRESULT=0x80070005");
    const auto lines = record();
    // The parent is opened after the camera has started, so the record holds a start, and the
    // failure path has to stop and shut down the camera again.
    ASSERT_EQ(lines.size(), 5u);
    EXPECT_EQ(lines[2], "stop");
    EXPECT_EQ(lines[3], "shutdown");
}

TEST_F(WithStandIn, RunEndsWhenItsParentEnds) {
    FrameFileWriter hub;
    ASSERT_EQ(hub.openAt(framePath("landscape"), 1280, 720), FrameFileOpenStatus::Opened);
    StandInParent parent;
    auto child = ChildProcess::start(zolte::testing::siblingProgram("ZolteMfControl"),
                                     {"run", "landscape", parent.pid()});
    ASSERT_TRUE(child);
    // Started and waiting (input stays open): only the parent's end can stop it now.
    ASSERT_EQ(child->wait(300ms), std::nullopt);
    parent.end();
    // The parent's end is a normal way to finish, so the result is still that of the successful
    // start.
    EXPECT_EQ(child->wait(30s), kExitSucceeded);
    EXPECT_EQ(child->readLine(5s), "HRESULT=0x0");
    const auto lines = record();
    ASSERT_GE(lines.size(), 4u);
    // Counted from the end, where "release" is the last line, so additional lines after the start
    // would not shift these checks.
    EXPECT_EQ(lines[lines.size() - 3], "stop");
    EXPECT_EQ(lines[lines.size() - 2], "shutdown");
}

} // namespace
} // namespace zolte::mfcontrol
