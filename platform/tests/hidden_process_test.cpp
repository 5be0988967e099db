/*
 * Tests how arguments are quoted for a Windows command line and how a program is started hidden
 * and detached. On Windows the test executable starts itself in a helper role that writes the
 * arguments it received to a file, and the test compares that file with what it sent. On other
 * systems nothing is run: the start is recorded as a line of JSON in a log under the data folder,
 * and the test reads that log.
 */
#include "zolte/platform/hidden_process.h"
#include "zolte/platform/windows_argument.h"
#include "zolte/testing/test_main.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <sstream>
#include <string>
#include <vector>

#ifdef _WIN32
#include <windows.h>

#include "zolte/platform/win/unicode.h"

#include <shellapi.h>
#else
#include "zolte/platform/user_paths.h"

#include <stdlib.h>
#endif

namespace zp = zolte::platform;

namespace {

// Arguments that need every quoting rule: spaces, quotes, backslashes before quotes and at the end.
const std::vector<std::string> kTrickyArguments{
    "plain", "with space",      "quote\"inside", "trailing\\", "back\\\\slash \"and quote\"",
    "",      "-EncodedCommand", "密码 ‘x’"};

std::string readFile(const std::filesystem::path& path) {
    // Binary mode keeps line ends as they were written, so the comparison is byte for byte.
    std::ifstream in(path, std::ios::binary);
    std::stringstream content;
    content << in.rdbuf();
    return content.str();
}

} // namespace

TEST(QuoteWindowsArgument, FollowsTheRuntimeSplittingRules) {
    struct Case {
        std::string argument;
        std::string quotedWhereNeeded; // quoteWindowsArgument
        std::string alwaysQuoted;      // quotedWindowsArgument
    };
    // Backslashes are doubled only where a quote follows them. In the a\\"b case the two become
    // four and a fifth escapes the quote. A trailing backslash stays single while the argument is
    // unquoted, but is doubled once a closing quote follows, which it would otherwise escape. The
    // empty argument needs its pair of quotes, or it would vanish from the command line.
    const std::vector<Case> cases{
        {"plain", "plain", "\"plain\""},
        {"", "\"\"", "\"\""},
        {"with space", "\"with space\"", "\"with space\""},
        {"quote\"inside", "\"quote\\\"inside\"", "\"quote\\\"inside\""},
        {"trailing\\", "trailing\\", "\"trailing\\\\\""},
        {"space and trailing\\", "\"space and trailing\\\\\"", "\"space and trailing\\\\\""},
        {"a\\\\\"b", "\"a\\\\\\\\\\\"b\"", "\"a\\\\\\\\\\\"b\""},
        {"C:\\Program Files\\x.exe", "\"C:\\Program Files\\x.exe\"", "\"C:\\Program Files\\x.exe\""},
        {"tab\there", "\"tab\there\"", "\"tab\there\""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(zp::quoteWindowsArgument(c.argument), c.quotedWhereNeeded) << c.argument;
        EXPECT_EQ(zp::quotedWindowsArgument(c.argument), c.alwaysQuoted) << c.argument;
    }
}

#ifdef _WIN32
// The child side: writes the arguments it received, one per line, to the file named first.
int writeArguments(int, char**) {
    int count = 0;
    // Splits the process's own wide command line, because the char** arguments of main come in the
    // ANSI code page and could lose the Chinese characters.
    LPWSTR* argv = ::CommandLineToArgvW(::GetCommandLineW(), &count);
    std::ofstream out(std::filesystem::path(argv[2]), std::ios::binary);
    // Entry 0 is the program, 1 the role and 2 the output file, so the arguments under test begin
    // at 3.
    for (int i = 3; i < count; ++i)
        out << zp::win::narrow(argv[i]) << '\n';
    ::LocalFree(argv);
    return 0;
}

// Constructed during static initialisation, so the role is registered before main runs.
const zolte::testing::HelperRoleRegistration writeArgumentsRole("--write-arguments", &writeArguments);

TEST(HiddenProcess, StartsTheProgramWithExactlyTheseArguments) {
    wchar_t self[MAX_PATH];
    ASSERT_GT(::GetModuleFileNameW(nullptr, self, MAX_PATH), 0u);
    wchar_t folder[MAX_PATH];
    ASSERT_GT(::GetTempPathW(MAX_PATH, folder), 0u);
    const std::filesystem::path output = std::filesystem::path(folder) / "zolte-hidden-process-arguments.txt";
    // A file left by an earlier run could otherwise pass for this child's output.
    std::filesystem::remove(output);

    std::vector<std::string> arguments{"--write-arguments", zp::win::narrow(output.wstring())};
    arguments.insert(arguments.end(), kTrickyArguments.begin(), kTrickyArguments.end());
    const auto pid = zp::startHiddenDetached(self, arguments);
    ASSERT_TRUE(pid.has_value());
    // The start returns only a process id, so a handle has to be opened before the test can wait.
    HANDLE process = ::OpenProcess(SYNCHRONIZE | PROCESS_QUERY_LIMITED_INFORMATION, FALSE, *pid);
    ASSERT_NE(process, nullptr);
    // The file is read only after the child has ended, when its output is completely written; the
    // wait gives up after 30 seconds.
    ASSERT_EQ(::WaitForSingleObject(process, 30000), WAIT_OBJECT_0);
    ::CloseHandle(process);

    // Each argument ends with a newline, so the empty one appears as an empty line and its loss
    // would be noticed.
    std::string expected;
    for (const std::string& argument : kTrickyArguments)
        expected += argument + '\n';
    EXPECT_EQ(readFile(output), expected);
    std::filesystem::remove(output);
}

TEST(HiddenProcess, MissingProgramFails) {
    EXPECT_FALSE(zp::startHiddenDetached(L"C:\\no\\such\\program.exe", {}).has_value());
}
#else
TEST(HiddenProcess, RecordsTheStartInsteadOfRunningIt) {
    // mkdtemp replaces the six X in place, so the string must be writable and afterwards holds the
    // folder's real name. XDG_DATA_HOME is pointed there before the first start, which gives the
    // log a fresh folder with no earlier lines in it.
    std::string pattern = (std::filesystem::temp_directory_path() / "zolte-hidden-XXXXXX").string();
    ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
    ::setenv("XDG_DATA_HOME", pattern.c_str(), 1);
    const auto pid = zp::startHiddenDetached("C:/Windows/System32/prog.exe", kTrickyArguments);
    ASSERT_TRUE(pid.has_value());
    // The optional holds a value, which means success, but the id is 0 because no process was
    // created.
    EXPECT_EQ(*pid, 0u);
    ASSERT_TRUE(zp::startHiddenDetached("second", {}).has_value());
    // Both starts are in the log in call order, one line each, so the second was appended. Quotes
    // and backslashes are escaped for JSON, while the non-ASCII text passes through unchanged.
    EXPECT_EQ(readFile(std::filesystem::path(pattern) / "Zolte" / "hidden-process.log"),
              "{\"program\":\"C:/Windows/System32/prog.exe\",\"arguments\":[\"plain\",\"with space\","
              "\"quote\\\"inside\",\"trailing\\\\\",\"back\\\\\\\\slash \\\"and quote\\\"\",\"\","
              "\"-EncodedCommand\",\"密码 ‘x’\"]}\n"
              "{\"program\":\"second\",\"arguments\":[]}\n");
    std::filesystem::remove_all(pattern);
}
#endif
