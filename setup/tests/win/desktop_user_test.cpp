// Runs in a Wine prefix of its own: the shell stand-in replaces the Windows folder's explorer.exe there.
#include "logic/exit_codes.h"
#include "test_support.h"
#include "win/desktop_user.h"

#include <gtest/gtest.h>
#include <userenv.h>

using namespace zolte::setup;
using namespace zolte::setup::testing;

namespace {

// GetWindowsDirectoryW returns the length without the final NUL, which is just what the string
// constructor needs.
std::wstring windowsFolder() {
    wchar_t folder[MAX_PATH];
    const UINT length = ::GetWindowsDirectoryW(folder, MAX_PATH);
    return std::wstring(folder, length);
}

// Ends copies of the shell stand-in a previous, interrupted run left behind (they would hold the file).
void endLeftoverShells(const std::wstring& shell) {
    for (const DWORD id : processesRunning(shell)) {
        // SYNCHRONIZE is needed for the wait: TerminateProcess only begins the ending, and the
        // file stays in use until the process is gone. A process that ended by itself in the
        // meantime gives an invalid handle and is skipped.
        zolte::platform::win::UniqueHandle process(::OpenProcess(PROCESS_TERMINATE | SYNCHRONIZE, FALSE, id));
        if (process.valid() && ::TerminateProcess(process.get(), 0))
            ::WaitForSingleObject(process.get(), INFINITE);
    }
}

// Needs a running shell, since the token comes from it; without one, or when the expansion fails,
// the result is an empty string.
std::wstring expandForDesktopUser(const wchar_t* variable) {
    const auto token = AcquireDesktopUserToken();
    wchar_t expanded[32768] = {};
    if (!token.valid() || !::ExpandEnvironmentStringsForUserW(token.get(), variable, expanded, 32768))
        return {};
    return expanded;
}

// Looks in the 64-bit view of the registry, as createRegistryKey does, so both mean the same key
// whatever the bitness of the test. A key that cannot be opened counts as missing.
bool registryKeyExists(const wchar_t* path) {
    HKEY key = nullptr;
    if (::RegOpenKeyExW(HKEY_CURRENT_USER, path, 0, KEY_READ | KEY_WOW64_64KEY, &key) != ERROR_SUCCESS)
        return false;
    ::RegCloseKey(key);
    return true;
}

// Returns void because ASSERT_EQ leaves the function with a plain return; a failure is recorded,
// but the calling test goes on. Missing parent keys are created along the way.
void createRegistryKey(const wchar_t* path) {
    HKEY key = nullptr;
    ASSERT_EQ(::RegCreateKeyExW(HKEY_CURRENT_USER, path, 0, nullptr, 0, KEY_WRITE | KEY_WOW64_64KEY, nullptr,
                                &key, nullptr),
              ERROR_SUCCESS);
    // REG_SZ data includes its NUL, so sizeof passes 4 bytes: the digit and the terminator.
    const wchar_t value[] = L"1";
    ::RegSetValueExW(key, L"value", 0, REG_SZ, reinterpret_cast<const BYTE*>(value), sizeof value);
    ::RegCloseKey(key);
}

class DesktopUserTest : public ::testing::Test {
protected:
    const std::wstring shell = windowsFolder() + L"\\explorer.exe";
    ScratchFolder scratch{L"desktop"};

    // The prefix check must come before endLeftoverShells: outside the private prefix `shell` is
    // the real explorer.exe, and its processes would be terminated. After GTEST_SKIP the test body
    // does not run.
    void SetUp() override {
        wchar_t flag[8] = {};
        if (!::GetEnvironmentVariableW(L"ZOLTE_SETUP_SHELL_PREFIX", flag, 8) ||
            std::wstring_view(flag) != L"1")
            GTEST_SKIP() << "needs the private Wine prefix that ctest gives this test";
        endLeftoverShells(shell);
    }

    struct UserFolders {
        std::wstring local;
        std::wstring roaming;
    };
    // Points the user's folder variables into the scratch folder (the helper inherits them) and returns
    // the product's folders as the desktop user's expansion gives them.
    UserFolders productUserFolders() {
        ::SetEnvironmentVariableW(L"LOCALAPPDATA", (scratch / L"Local").c_str());
        ::SetEnvironmentVariableW(L"APPDATA", (scratch / L"Roaming").c_str());
        // Expanded only after both variables are set. Call startShell() first, otherwise both
        // expansions are empty and the paths would begin at "\Zolte".
        return {expandForDesktopUser(L"%LOCALAPPDATA%") + L"\\Zolte\\Zolte",
                expandForDesktopUser(L"%APPDATA%") + L"\\Zolte\\Zolte"};
    }

    // The signed-in user's shell: the stand-in as the Windows folder's explorer.exe.
    std::unique_ptr<RunningStandIn> startShell() { return std::make_unique<RunningStandIn>(shell); }
};

} // namespace

TEST_F(DesktopUserTest, WithoutAShellThereIsNoDesktopUser) {
    RecordingStandIn program(scratch / L"program.exe");
    // The prefix's own shell runs from system32 and a copy elsewhere is no shell either.
    RunningStandIn elsewhere(scratch / L"elsewhere\\explorer.exe");
    // One explorer.exe is running, but from the scratch folder, so a match by file name alone
    // would wrongly find a user here.
    EXPECT_FALSE(AcquireDesktopUserToken().valid());
    EXPECT_EQ(runSetupHelper(L"launch " + inQuotes(program.path())), kExitNoDesktopUser);
    EXPECT_EQ(runSetupHelper(L"data"), kExitNoDesktopUser);
    // The exit code alone would not show whether the program had been started before the refusal.
    EXPECT_FALSE(program.hasRun());
}

TEST_F(DesktopUserTest, LaunchStartsTheProgramAsTheDesktopUserWithoutArguments) {
    const auto running = startShell();
    RunningStandIn elsewhere(scratch / L"elsewhere\\explorer.exe");
    RecordingStandIn program(scratch / L"Zolte Desktop\\ZolteClient.exe");
    ASSERT_EQ(runSetupHelper(L"launch " + inQuotes(program.path())), kExitOk);
    // The record is written by another process, so the test waits for it and checks that it
    // arrived before reading its fields.
    const auto record = program.awaitRecord();
    ASSERT_TRUE(record) << "the program never ran";
    // The folder name holds a space, so the path must arrive quoted, and nothing may follow it.
    EXPECT_EQ(record->commandLine, inQuotes(program.path()));
    // The program has to start in its own folder. Case is ignored, as it is for Windows file
    // names.
    EXPECT_EQ(::CompareStringOrdinal(record->workingFolder.c_str(), -1, (scratch / L"Zolte Desktop").c_str(),
                                     -1, TRUE),
              CSTR_EQUAL)
        << zolte::platform::win::narrow(record->workingFolder);
}

TEST_F(DesktopUserTest, LaunchOfAMissingProgramFails) {
    const auto running = startShell();
    // A shell is running here, so the failure comes from the start itself and not from the search
    // for a user.
    EXPECT_EQ(runSetupHelper(L"launch " + inQuotes(scratch / L"missing.exe")), kExitLaunchFailed);
}

TEST_F(DesktopUserTest, DataRemovesBothFoldersAndTheUserKey) {
    const auto running = startShell();
    const auto [local, roaming] = productUserFolders();
    writeFile(local + L"\\cache\\frame.bin", "cache");
    writeFile(local + L"\\state.json", "{}");
    writeFile(roaming + L"\\settings.ini", "[a]");
    // The ".." leads to a sibling of the product's folder, Zolte\Other, which must survive: only
    // the inner Zolte\Zolte may go.
    writeFile(roaming + L"\\..\\Other\\keep.txt", "keep");
    // The product's key gets a subkey, so removing it has to go through the keys below, while
    // Software\Zolte\Keep next to it stays.
    createRegistryKey(L"Software\\Zolte\\Zolte\\Window");
    createRegistryKey(L"Software\\Zolte\\Keep");

    EXPECT_EQ(runSetupHelper(L"data"), kExitOk);
    EXPECT_FALSE(exists(local));
    EXPECT_FALSE(exists(roaming));
    // Still works with the roaming folder gone, because Win32 resolves ".." in the path text
    // without visiting the folder.
    EXPECT_TRUE(exists(roaming + L"\\..\\Other\\keep.txt"));
    EXPECT_FALSE(registryKeyExists(L"Software\\Zolte\\Zolte"));
    EXPECT_TRUE(registryKeyExists(L"Software\\Zolte\\Keep"));
    EXPECT_EQ(runSetupHelper(L"data extra arguments"), kExitOk) << "nothing left is fine too";
}

TEST_F(DesktopUserTest, DataNeverFollowsALinkOutOfAUserFolder) {
    const auto running = startShell();
    const auto [local, roaming] = productUserFolders();
    const std::wstring outside = scratch / L"Documents";
    writeFile(outside + L"\\precious.txt", "precious");
    writeFile(local + L"\\state.json", "{}");
    // The link sits one level down, so looking only at the user folder itself would miss it.
    makeLink(local + L"\\cache\\documents", outside);
    writeFile(roaming + L"\\settings.ini", "[a]");
    createRegistryKey(L"Software\\Zolte\\Zolte\\Window");

    // The two folders and the key are handled independently: one refusal changes the exit code but
    // does not stop the rest.
    EXPECT_EQ(runSetupHelper(L"data"), kExitUserDataLeft);
    EXPECT_EQ(readFile(outside + L"\\precious.txt"), "precious");
    EXPECT_TRUE(exists(local + L"\\state.json")) << "the folder with the link is left whole";
    EXPECT_FALSE(exists(roaming)) << "the other folder is still removed";
    EXPECT_FALSE(registryKeyExists(L"Software\\Zolte\\Zolte")) << "and so is the key";
}
