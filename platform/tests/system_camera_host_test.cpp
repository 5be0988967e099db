/*
 * Checks what the platform code reports about the host it runs on: a thread's COM apartment,
 * camera access, exports of system libraries, COM server registration and the location of the
 * usbip tool. The tests work on real state, such as folders, environment variables and registry
 * keys, and ask again after changing it. Apartment tests run on threads of their own, because an
 * apartment belongs to its thread and would otherwise leak into later tests. Small scope objects
 * put files and variables back when a test ends.
 */
#ifdef _WIN32
#include <windows.h>

#include <objbase.h>
#endif

#include "zolte/platform/camera_privacy.h"
#include "zolte/platform/com_apartment.h"
#include "zolte/platform/usbip_tool.h"
#include "zolte/platform/virtual_camera_support.h"
#ifdef _WIN32
#include "zolte/platform/win/system_library.h"
#include "zolte/platform/win/unicode.h"
#endif

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <optional>
#include <string>
#include <thread>

using namespace zolte::platform;
namespace fs = std::filesystem;

namespace {

// A folder of the test's own, removed at the end.
struct ScratchFolder {
    fs::path path;
    ScratchFolder() {
        // Needs a running test, since current_test_info() is null outside one. The seed can repeat
        // between runs, so whatever an earlier run left under this name is removed first.
        path = fs::temp_directory_path() /
               ("zolte-host-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "-" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(path);
        fs::create_directories(path);
    }
    ~ScratchFolder() {
        // The error_code overload keeps a failed removal from throwing out of the destructor,
        // which would end the program.
        std::error_code ec;
        fs::remove_all(path, ec);
    }
};

// The file gets no execute permission on POSIX systems, which the search along PATH below relies
// on.
void touch(const fs::path& file) {
    fs::create_directories(file.parent_path());
    std::ofstream(file) << "#!/bin/sh\n";
}

// Sets an environment variable for the test's duration and puts the old value back.
class ScopedEnv {
public:
    // An empty optional means the variable is removed, both for the new value and for a variable
    // that was not set before. The old value is copied before set() runs, because the pointer from
    // getenv may not survive the change.
    ScopedEnv(const char* name, std::optional<std::string> value)
        : m_name(name) {
        if (const char* old = std::getenv(name))
            m_old = old;
        set(value);
    }
    ~ScopedEnv() { set(m_old); }

private:
    void set(const std::optional<std::string>& value) {
#ifdef _WIN32
        // Windows code reads the process environment while getenv reads the C runtime's copy, so
        // both are set. A null pointer removes the variable from the first, an empty string from
        // the second.
        const auto wideName = win::widen(m_name);
        ::SetEnvironmentVariableW(wideName.c_str(), value ? win::widen(*value).c_str() : nullptr);
        ::_putenv_s(m_name.c_str(), value ? value->c_str() : "");
#else
        if (value)
            ::setenv(m_name.c_str(), value->c_str(), 1);
        else
            ::unsetenv(m_name.c_str());
#endif
    }
    std::string m_name;
    std::optional<std::string> m_old;
};

} // namespace

// S_OK at the end, where a thread still in an apartment would get S_FALSE or an error, shows that
// both joins were undone.
TEST(ComApartment, AThreadJoinsTheMultithreadedApartmentAndLeavesIt) {
    std::thread([] {
        {
            const MultithreadedComApartment first;
            EXPECT_TRUE(first.joined());
            // Joining again is allowed; each object leaves what it joined.
            const MultithreadedComApartment again;
            EXPECT_TRUE(again.joined());
        }
#ifdef _WIN32
        // Both left: the thread is free to join a single-threaded apartment now.
        EXPECT_EQ(::CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED), S_OK);
        ::CoUninitialize();
#endif
    }).join();
}

#ifdef _WIN32
// S_FALSE at the end means the thread was still in its apartment; S_OK would mean the refused
// object had left it. That successful call counts as well, hence two CoUninitialize calls.
TEST(ComApartment, RefusesAThreadThatLivesInASingleThreadedApartment) {
    std::thread([] {
        ASSERT_TRUE(SUCCEEDED(::CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED)));
        {
            const MultithreadedComApartment refused;
            // A failed HRESULT has its top bit set and so is negative.
            EXPECT_LT(refused.result(), 0);
            EXPECT_FALSE(refused.joined());
        }
        // The refused object left nothing: the single-threaded apartment is still the thread's own.
        EXPECT_EQ(::CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED), S_FALSE);
        ::CoUninitialize();
        ::CoUninitialize();
    }).join();
}
#endif

// The answer comes from the machine's own settings, so the test expects a host on which camera
// access is not denied.
TEST(CameraPrivacy, CamerasNobodyDeniedAreAllowedInsideAndOutsideAnApartment) {
    EXPECT_FALSE(cameraAccessDenied());
    std::thread([] {
        const MultithreadedComApartment apartment;
        EXPECT_FALSE(cameraAccessDenied());
        EXPECT_FALSE(cameraAccessDenied()); // the runtime's own enter and leave stay balanced
    }).join();
}

#ifdef _WIN32
struct ExportCase {
    const wchar_t* dll;
    const char* symbol;
    bool expected;
};

// The second case pairs a real library with a missing export and the third a missing library with
// a real export name, so neither half alone is enough for a yes.
TEST(SystemLibrary, AnswersForSystemLibrariesAndTheirExportsOnly) {
    const ExportCase cases[] = {
        {L"kernel32.dll", "GetTickCount64", true},
        {L"kernel32.dll", "ZolteNoSuchExport", false},
        {L"zolte-no-such-library.dll", "GetTickCount64", false},
        // A program folder is never searched: this test's own executable does not count.
        {L"platform-system-camera-host.exe", "main", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(win::systemLibraryExports(c.dll, c.symbol), c.expected)
            << win::narrow(c.dll) << " " << c.symbol;
}
#else
TEST(VirtualCameraSupport, NoMediaFoundationCameraOutsideWindows) {
    EXPECT_FALSE(mediaFoundationVirtualCameraAvailable());
}
#endif

TEST(ComServerRegistration, OnlyTheInprocServerKeyOfTheSixtyFourBitViewCounts) {
    // A class id of the test's own, so the product's registrations are never touched.
    const zolte::Guid classId{0x5A17E0C1, 0x7E57, 0x4A11, {0x9B, 0x01, 0x02, 0x03, 0x04, 0x05, 0x06, 0x07}};
    EXPECT_FALSE(isComServerRegistered(classId));
#ifdef _WIN32
    const std::wstring clsidKey =
        L"SOFTWARE\\Classes\\CLSID\\" + win::widen(zolte::toRegistryString(classId));
    const std::wstring serverKey = clsidKey + L"\\InprocServer32";
    // Writing under HKEY_LOCAL_MACHINE takes administrator rights. The view flag picks the 64-bit
    // or 32-bit side of the registry regardless of how the test was built.
    auto create = [](const std::wstring& path, REGSAM view) {
        HKEY key = nullptr;
        ASSERT_EQ(::RegCreateKeyExW(HKEY_LOCAL_MACHINE, path.c_str(), 0, nullptr, 0, KEY_WRITE | view,
                                    nullptr, &key, nullptr),
                  ERROR_SUCCESS);
        ::RegCloseKey(key);
    };
    // The server key goes first, because RegDeleteKeyExW does not delete a key that still has
    // subkeys.
    auto remove = [&](REGSAM view) {
        ::RegDeleteKeyExW(HKEY_LOCAL_MACHINE, serverKey.c_str(), view, 0);
        ::RegDeleteKeyExW(HKEY_LOCAL_MACHINE, clsidKey.c_str(), view, 0);
    };

    create(clsidKey, KEY_WOW64_64KEY);
    EXPECT_FALSE(isComServerRegistered(classId)) << "a class without its server key";
    create(serverKey, KEY_WOW64_64KEY);
    EXPECT_TRUE(isComServerRegistered(classId));
    // The answer must turn back to false, so a result remembered from the previous call would fail
    // here.
    remove(KEY_WOW64_64KEY);
    EXPECT_FALSE(isComServerRegistered(classId));
#endif
}

#ifdef _WIN32
TEST(UsbipTool, LivesUnderProgramFilesOnly) {
    ScratchFolder programFiles;
    // Pointing the variable at the scratch folder hides any tool really installed on the machine.
    ScopedEnv env("ProgramFiles", programFiles.path.string());
    EXPECT_TRUE(installedUsbipTool().empty());

    fs::create_directories(programFiles.path / "USBip" / "usbip.exe");
    EXPECT_TRUE(installedUsbipTool().empty()) << "a folder of that name is no tool";
    fs::remove(programFiles.path / "USBip" / "usbip.exe");

    touch(programFiles.path / "USBip" / "usbip.exe");
    EXPECT_EQ(installedUsbipTool(), programFiles.path / "USBip" / "usbip.exe");

    // This object saves the scratch path as the old value. Destruction runs in reverse, so it puts
    // that path back first, and then env restores the machine's own value before the folder is
    // removed.
    ScopedEnv unset("ProgramFiles", std::nullopt);
    EXPECT_TRUE(installedUsbipTool().empty());
}
#else
TEST(UsbipTool, FirstExecutableOnThePathWins) {
    ScratchFolder scratch;
    const auto first = scratch.path / "first";
    const auto second = scratch.path / "second";
    touch(first / "usbip");
    touch(second / "usbip");
    // Only the second file may be executed at first, so the search has to pass over the earlier
    // one.
    fs::permissions(second / "usbip", fs::perms::owner_all);
    fs::create_directories(scratch.path / "dir" / "usbip");

    // Relative entries, folders named like the tool and files without execute permission are skipped.
    ScopedEnv path("PATH", "relative:" + (scratch.path / "dir").string() + ":" + first.string() + ":" +
                               second.string());
    EXPECT_EQ(installedUsbipTool(), second / "usbip");

    // With execute permission the earlier entry wins, although the call before returned the
    // second; the search must be made anew each time.
    fs::permissions(first / "usbip", fs::perms::owner_all);
    EXPECT_EQ(installedUsbipTool(), first / "usbip");
}
#endif
