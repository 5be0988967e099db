#include "logic/exit_codes.h"
#include "logic/launcher_rules.h"
#include "test_support.h"
#include "win/launcher.h"

#include <gtest/gtest.h>

using namespace zolte::setup;
using namespace zolte::setup::testing;

namespace {

// The part after the prefix is 64 lower-case hexadecimal digits; the refusal test below derives
// its near misses from this value.
const std::wstring kLink =
    L"zolte://promotion/0123456789abcdef0123456789abcdef0123456789abcdef0123456789abcdef";

// Compares ordinally with letter case ignored, since a path reported by Windows may differ in case
// from the one the test built. The length -1 means that both texts end at their NUL.
bool samePath(const std::wstring& a, const std::wstring& b) {
    return ::CompareStringOrdinal(a.c_str(), -1, b.c_str(), -1, TRUE) == CSTR_EQUAL;
}

class LauncherTest : public ::testing::Test {
protected:
    ScratchFolder scratch{L"launcher"};
    const std::wstring root = scratch / L"Zolte Desktop";
    const std::wstring launcher = root + L"\\Zolte.exe";
    const std::wstring version = root + L"\\versions\\1.2.3";
    std::unique_ptr<RecordingStandIn> client;
    std::vector<LauncherNotice> notices;

    void SetUp() override {
        copyFile(binaryPath(L"Zolte.exe"), launcher);
        writeFile(root + L"\\active-version.txt", "1.2.3\r\n");
        client = std::make_unique<RecordingStandIn>(version + L"\\ZolteClient.exe");
    }

    // The launcher program with exactly this text after its quoted name.
    int launch(const std::wstring& tail) {
        // The tail is passed on verbatim after one space, so a test controls quotes and trailing
        // blanks exactly. An empty tail adds no space either.
        return runProgram(launcher, inQuotes(launcher) + (tail.empty() ? L"" : L" " + tail));
    }

    // The launcher's steps in this process, with its notices recorded instead of shown.
    int launchHere(const std::wstring& tail, std::optional<std::wstring> ownPath = std::nullopt) {
        // An absent ownPath means the copied launcher, while a present but empty one makes the
        // host report that its own path is unknown. That is why the parameter is an optional and
        // not just a string.
        const std::wstring path = ownPath.value_or(launcher);
        LauncherHost host{[&]() -> std::optional<std::wstring> {
                              if (path.empty())
                                  return std::nullopt;
                              return path;
                          },
                          [&](LauncherNotice notice) { notices.push_back(notice); }};
        return LauncherMain(tail, host);
    }
};

} // namespace

TEST_F(LauncherTest, StartsTheActiveClientInItsFolderWithAClearedQtEnvironment) {
    // The variables are set in this process because the launcher inherits its environment, and the
    // client would inherit them in turn if the launcher did not clear them.
    for (const auto name : kClearedClientVariables)
        ::SetEnvironmentVariableW(std::wstring(name).c_str(), L"C:\\somewhere\\else");
    ::SetEnvironmentVariableW(L"ZOLTE_TEST_KEPT", L"kept");
    const int code = launch(L"");
    // They are removed before the assertion below, which would otherwise leave the test early and
    // keep the values for later tests in this process.
    for (const auto name : kClearedClientVariables)
        ::SetEnvironmentVariableW(std::wstring(name).c_str(), nullptr);
    ASSERT_EQ(code, kLauncherStarted);

    // The launcher's exit code says only that the client was started, so the test has to wait for
    // the client's own record.
    const auto record = client->awaitRecord();
    ASSERT_TRUE(record) << "the client never ran";
    EXPECT_TRUE(samePath(record->module, client->path()));
    EXPECT_EQ(commandLineTail(record->commandLine), L"") << "no argument";
    EXPECT_TRUE(samePath(record->workingFolder, version))
        << zolte::platform::win::narrow(record->workingFolder);
    // The sizes are asserted first because the loop indexes both lists together and also expects
    // them in the same order.
    ASSERT_EQ(record->variables.size(), kClearedClientVariables.size());
    for (std::size_t i = 0; i < kClearedClientVariables.size(); ++i) {
        EXPECT_EQ(record->variables[i].first, kClearedClientVariables[i]);
        EXPECT_EQ(record->variables[i].second, L"(unset)")
            << zolte::platform::win::narrow(record->variables[i].first);
    }
}

TEST_F(LauncherTest, PassesAPromotionLinkAsTheOneArgument) {
    ASSERT_EQ(launch(kLink), kLauncherStarted);
    const auto plain = client->awaitRecord();
    ASSERT_TRUE(plain);
    EXPECT_EQ(commandLineTail(plain->commandLine), kLink) << zolte::platform::win::narrow(plain->commandLine);

    // Quotes around the link are the launcher's, not part of the link.
    writeFile(root + L"\\active-version.txt", "1.2.4\n");
    RecordingStandIn next(root + L"\\versions\\1.2.4\\ZolteClient.exe");
    ASSERT_EQ(launch(L"\"" + kLink + L"\""), kLauncherStarted);
    const auto quoted = next.awaitRecord();
    ASSERT_TRUE(quoted);
    EXPECT_EQ(commandLineTail(quoted->commandLine), kLink)
        << zolte::platform::win::narrow(quoted->commandLine);
}

TEST_F(LauncherTest, ArgumentsOtherThanOneLinkAreRefusedWithoutStartingAnything) {
    const std::wstring digits = kLink.substr(kPromotionLinkPrefix.size());
    // The digit cases each break one rule: substr(1) leaves 63 digits, the added 0 makes 65, and
    // the upper-case case keeps 64 digits but changes the first 16. A single trailing space is
    // enough to refuse an otherwise good link, quoted or not.
    const std::wstring refused[] = {
        kLink + L" ",
        L"\"" + kLink + L"\" ",
        kLink + L" " + kLink,
        std::wstring(kPromotionLinkPrefix) + digits.substr(1),
        kLink + L"0",
        std::wstring(kPromotionLinkPrefix) + L"0123456789ABCDEF" + digits.substr(16),
        L"\"\"",
        L"--help",
    };
    for (const auto& tail : refused)
        EXPECT_EQ(launch(tail), kLauncherUsage) << zolte::platform::win::narrow(tail);
    EXPECT_FALSE(client->hasRun());
}

TEST_F(LauncherTest, TheInstallersMutexRefusesToStart) {
    // The mutex is created without being owned, so its mere existence has to stop the launcher.
    HANDLE mutex = ::CreateMutexW(nullptr, FALSE, std::wstring(kInstallerMutexName).c_str());
    ASSERT_NE(mutex, nullptr);
    EXPECT_EQ(launch(kLink), kLauncherInstalling);
    EXPECT_EQ(launch(L""), kLauncherInstalling);
    EXPECT_EQ(launch(L"bad"), kLauncherUsage) << "the argument is checked first";
    EXPECT_EQ(launchHere(L""), kLauncherInstalling);
    // One entry is expected although several launches were refused, because only launchHere
    // records into notices.
    EXPECT_EQ(notices, std::vector<LauncherNotice>{LauncherNotice::InstallationInProgress});
    ::CloseHandle(mutex);
    EXPECT_FALSE(client->hasRun());
}

TEST_F(LauncherTest, ABrokenVersionFileShowsTheIncompleteInstallationNotice) {
    // The byte-order mark is a separate literal because a hexadecimal escape takes every digit
    // after it, so the 1 of the version would join \xBF. The other entries cover blanks, a prefix,
    // a missing group, a lone CR, a group of seven digits and a first line that is empty.
    const char* const broken[] = {"1.2.3 \n",
                                  " 1.2.3\n",
                                  "v1.2.3\n",
                                  "1.2\n",
                                  "\xEF\xBB\xBF"
                                  "1.2.3\r\n",
                                  "1.2.3\r",
                                  "1234567.0.1\n",
                                  "",
                                  "\n1.2.3\n"};
    for (const char* text : broken) {
        writeFile(root + L"\\active-version.txt", text);
        // Cleared each round, so the comparison proves exactly one notice per broken text.
        notices.clear();
        EXPECT_EQ(launchHere(L""), kLauncherBadVersionFile) << ::testing::PrintToString(std::string(text));
        EXPECT_EQ(notices, std::vector<LauncherNotice>{LauncherNotice::InstallationIncomplete});
    }
    EXPECT_EQ(launch(L""), kLauncherBadVersionFile);
    ::DeleteFileW((root + L"\\active-version.txt").c_str());
    // A missing version file ends with the same code as a malformed one.
    EXPECT_EQ(launch(L""), kLauncherBadVersionFile);
    EXPECT_FALSE(client->hasRun());
}

TEST_F(LauncherTest, SixDigitGroupsAreAVersion) {
    // Six digits are accepted here while the seven of 1234567.0.1 are refused above. The text also
    // has no line end, which is allowed.
    writeFile(root + L"\\active-version.txt", "100000.0.1");
    RecordingStandIn other(root + L"\\versions\\100000.0.1\\ZolteClient.exe");
    ASSERT_EQ(launch(L""), kLauncherStarted);
    EXPECT_TRUE(other.awaitRecord());
    EXPECT_FALSE(client->hasRun());
}

TEST_F(LauncherTest, AMissingClientOrAFolderInItsPlaceEndsSilently) {
    writeFile(root + L"\\active-version.txt", "2.0.0\n");
    makeFolders(root + L"\\versions\\2.0.0");
    EXPECT_EQ(launch(L""), kLauncherNoClient);
    EXPECT_EQ(launchHere(L""), kLauncherNoClient);
    // A folder with the client's name exists as a path but is not a file, so it must give the same
    // result as no client at all.
    makeFolders(root + L"\\versions\\2.0.0\\ZolteClient.exe");
    EXPECT_EQ(launch(L""), kLauncherNoClient);
    EXPECT_EQ(launchHere(L""), kLauncherNoClient);
    EXPECT_TRUE(notices.empty());
}

TEST_F(LauncherTest, AClientThatCannotStartEndsWithFive) {
    writeFile(root + L"\\active-version.txt", "2.0.0\n");
    // The empty file passes the check for a client file but is no valid executable, so the failure
    // comes from starting it and has its own code.
    writeFile(root + L"\\versions\\2.0.0\\ZolteClient.exe", "");
    EXPECT_EQ(launch(L""), kLauncherStartFailed);
}

TEST_F(LauncherTest, NoOwnFileNameEndsWithTwo) {
    EXPECT_EQ(launchHere(L"", L""), kLauncherNoOwnPath);
    EXPECT_TRUE(notices.empty());
}

TEST(LauncherNotices, TextsAndIcons) {
    const auto progress = noticeText(LauncherNotice::InstallationInProgress);
    // The string form of the check is needed because comparing character pointers with EXPECT_EQ
    // would compare addresses.
    EXPECT_STREQ(progress.caption, L"Zolte");
    EXPECT_STREQ(progress.text, L"Zolte 正在安装或更新，请完成后再打开。");
    EXPECT_EQ(progress.style, static_cast<unsigned>(MB_OK | MB_ICONINFORMATION));
    const auto incomplete = noticeText(LauncherNotice::InstallationIncomplete);
    EXPECT_STREQ(incomplete.caption, L"Zolte");
    EXPECT_STREQ(incomplete.text, L"安装信息不完整，请重新运行 Zolte 安装程序。");
    EXPECT_EQ(incomplete.style, static_cast<unsigned>(MB_OK | MB_ICONWARNING));
}
