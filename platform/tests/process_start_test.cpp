// Windows only: the start-up's restriction of the library search under Wine.
#include <windows.h>

#include "test_names.h"
#include "zolte/platform/process_start.h"
#include "zolte/testing/child_process.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <string>

namespace {

// A library that exists only in the current folder, under names no other test uses.
class PlantedLibraries : public ::testing::Test {
protected:
    void SetUp() override {
        m_folder =
            std::filesystem::temp_directory_path() / ("zolte-planted-" + std::to_string(ZOLTE_TEST_PID));
        std::filesystem::create_directories(m_folder);
        const auto library =
            std::filesystem::path(zolte::testing::selfProgram()).parent_path() / "platform-test-library.dll";
        for (const char* name : {"zolte-planted-a.dll", "zolte-planted-b.dll"})
            std::filesystem::copy_file(library, m_folder / name,
                                       std::filesystem::copy_options::overwrite_existing);
        ASSERT_TRUE(::SetCurrentDirectoryW(m_folder.c_str()));
    }
    void TearDown() override {
        ::SetCurrentDirectoryW(std::filesystem::temp_directory_path().c_str());
        std::error_code ignored;
        std::filesystem::remove_all(m_folder, ignored);
    }

    std::filesystem::path m_folder;
};

} // namespace

TEST_F(PlantedLibraries, CurrentFolderIsNoLongerSearchedOnceRestricted) {
    HMODULE before = ::LoadLibraryW(L"zolte-planted-a.dll");
    ASSERT_NE(before, nullptr) << "the usual search finds a library in the current folder";
    ::FreeLibrary(before);

    ASSERT_TRUE(zolte::platform::restrictLibrarySearch());
    EXPECT_EQ(::LoadLibraryW(L"zolte-planted-b.dll"), nullptr);
    EXPECT_EQ(::GetLastError(), static_cast<DWORD>(ERROR_MOD_NOT_FOUND));
    // A full path still loads, and so do the system's own libraries.
    HMODULE byPath = ::LoadLibraryW((m_folder / "zolte-planted-b.dll").c_str());
    EXPECT_NE(byPath, nullptr);
    if (byPath)
        ::FreeLibrary(byPath);
    EXPECT_NE(::LoadLibraryW(L"version.dll"), nullptr);
}
