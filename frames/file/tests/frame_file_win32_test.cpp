/*
 * Runs the frame file's writer and mapping against real files on Windows. Each test works in a
 * temporary folder and mostly opens the writer there with openAt, then checks the outcome from
 * outside: the header through a second mapping, size and access list through system calls. The
 * tests follow a file from its path and rights, through exclusive writing and the key that
 * outlives a restart, to a frame arriving in a snapshot. A writer must be closed before a test
 * edits its file by hand.
 */
#include <windows.h>

#include <aclapi.h>
#include <cstring>
#include <filesystem>
#include <gtest/gtest.h>
#include <sddl.h>
#include <string>
#include <vector>
#include <zolte/frame_file.h>
#include <zolte/frame_file_snapshot.h>
#include <zolte/platform/win/unicode.h>

namespace zolte {
namespace {

std::wstring uniqueTempFolder() {
    wchar_t temp[MAX_PATH + 1];
    ::GetTempPathW(MAX_PATH + 1, temp);
    // The temporary path already ends in a backslash. The process id keeps runs at the same time
    // apart, the tick count runs after one another.
    std::wstring folder = std::wstring(temp) + L"zolte-frame-file-" +
                          std::to_wstring(::GetCurrentProcessId()) + L"-" +
                          std::to_wstring(::GetTickCount64());
    ::CreateDirectoryW(folder.c_str(), nullptr);
    return folder;
}

// Maps the file only for the length of the call and returns a copy. If the file cannot be opened
// the test is marked as failed and the header comes back all zero, so the caller's own checks can
// still run.
FrameFileHeader readHeader(const std::wstring& path) {
    auto mapping = FrameFileMapping::open(path);
    EXPECT_NE(mapping, nullptr);
    FrameFileHeader header{};
    if (mapping)
        std::memcpy(&header, mapping->bytes().data(), sizeof header);
    return header;
}

std::wstring daclString(PSECURITY_DESCRIPTOR descriptor) {
    LPWSTR text = nullptr;
    // Only the access list is turned into text, without owner or group, so the result can be
    // compared with composeFrameFileSddl. The system allocates the text, which is why it is copied
    // before LocalFree.
    if (!::ConvertSecurityDescriptorToStringSecurityDescriptorW(descriptor, SDDL_REVISION_1,
                                                                DACL_SECURITY_INFORMATION, &text, nullptr))
        return {};
    std::wstring result(text);
    ::LocalFree(text);
    return result;
}

bool runningUnderWine() {
    // Wine's ntdll exports this function and that of Windows does not; the library is loaded in
    // every process, so the handle needs no LoadLibrary.
    return ::GetProcAddress(::GetModuleHandleW(L"ntdll.dll"), "wine_get_version") != nullptr;
}

class FrameFileWin32Test : public testing::Test {
protected:
    void SetUp() override {
        m_folder = uniqueTempFolder();
        m_path = m_folder + L"\\landscape.frame";
    }
    void TearDown() override {
        std::error_code ignored; // a file still mapped stays; the next run uses a folder of its own
        std::filesystem::remove_all(std::filesystem::path(m_folder), ignored);
    }
    std::wstring m_folder;
    std::wstring m_path;
};

TEST_F(FrameFileWin32Test, PathComesFromLocalAppDataAndCreatesTheFolder) {
    // Changes the variable for the whole process, not just for this test. The tests that open a
    // writer pass m_path themselves and do not depend on it.
    ASSERT_TRUE(::SetEnvironmentVariableW(L"LOCALAPPDATA", m_folder.c_str()));
    EXPECT_EQ(FrameFilePath(1), m_folder + L"\\ZolteSystemCamera\\portrait.frame");
    const DWORD attributes = ::GetFileAttributesW((m_folder + L"\\ZolteSystemCamera").c_str());
    EXPECT_NE(attributes, INVALID_FILE_ATTRIBUTES);
    EXPECT_TRUE(attributes & FILE_ATTRIBUTE_DIRECTORY);
    // 7 is no known orientation and gives the landscape file.
    EXPECT_EQ(FrameFilePath(7), m_folder + L"\\ZolteSystemCamera\\landscape.frame");

    ASSERT_TRUE(::SetEnvironmentVariableW(L"LOCALAPPDATA", nullptr));
    EXPECT_EQ(FrameFilePath(0), L"");
}

TEST_F(FrameFileWin32Test, DescriptorGrantsTheUserAndFallsBackWithoutFrameServer) {
    const std::wstring user = currentUserSidString();
    ASSERT_FALSE(user.empty());
    const std::wstring frameServer = frameServerSidString();
    auto descriptor = BuildFrameFileDacl();
    ASSERT_TRUE(descriptor.valid());
    // Builds the expected text from the SIDs of this machine, so the test holds with the frame
    // server (four entries) and without it (three).
    const std::wstring expected = composeFrameFileSddl(
        user, frameServer.empty() ? std::nullopt : std::optional<std::wstring_view>(frameServer));
    EXPECT_EQ(daclString(descriptor.get()), expected);
}

TEST_F(FrameFileWin32Test, WriterCreatesAProtectedFileOfTheFullSize) {
    FrameFileWriter writer;
    ASSERT_EQ(writer.openAt(m_path, 1280, 720), FrameFileOpenStatus::Opened);
    WIN32_FILE_ATTRIBUTE_DATA data{};
    ASSERT_TRUE(::GetFileAttributesExW(m_path.c_str(), GetFileExInfoStandard, &data));
    // The low half of the size is enough, as the file is far smaller than 4 GB.
    EXPECT_EQ(data.nFileSizeLow, kFrameFileSize);

    // Wine keeps no file DACLs where the file system has no extended attributes: it answers with one
    // made from the Unix mode. Windows reads back what the writer applied.
    if (!runningUnderWine()) {
        // The call allocates one block for the descriptor and `dacl` points into it, so the block
        // may be freed only after the entries have been counted.
        PSECURITY_DESCRIPTOR descriptor = nullptr;
        PACL dacl = nullptr;
        ASSERT_EQ(::GetNamedSecurityInfoW(m_path.c_str(), SE_FILE_OBJECT, DACL_SECURITY_INFORMATION, nullptr,
                                          nullptr, &dacl, nullptr, &descriptor),
                  ERROR_SUCCESS);
        SECURITY_DESCRIPTOR_CONTROL control = 0;
        DWORD revision = 0;
        ASSERT_TRUE(::GetSecurityDescriptorControl(descriptor, &control, &revision));
        // The protected flag is the P of the descriptor text: entries of the folder are not
        // inherited, so the count below is exactly that of the writer's own entries.
        EXPECT_TRUE(control & SE_DACL_PROTECTED) << platform::win::narrow(daclString(descriptor));
        EXPECT_EQ(dacl->AceCount, frameServerSidString().empty() ? 3 : 4);
        ::LocalFree(descriptor);
    }

    // Read while the writer still has the file open, which shows that a reader can map it at the
    // same time.
    const FrameFileHeader header = readHeader(m_path);
    EXPECT_EQ(header.magic, kFrameFileMagic);
    EXPECT_EQ(header.version, kFrameFileVersion);
    EXPECT_EQ(header.width, 1280u);
    EXPECT_EQ(header.stride, 5120u);
    EXPECT_EQ(header.key, writer.key());
    EXPECT_TRUE(keptFrameKey(header).has_value());
}

TEST_F(FrameFileWin32Test, SecondWriterCannotOpenTheFile) {
    FrameFileWriter first, second;
    ASSERT_EQ(first.openAt(m_path, 1280, 720), FrameFileOpenStatus::Opened);
    // `first` is still alive and holds the file. An empty path is reported apart from a file that
    // cannot be opened.
    EXPECT_EQ(second.openAt(m_path, 1280, 720), FrameFileOpenStatus::OpenFailed);
    EXPECT_EQ(second.openAt(L"", 1280, 720), FrameFileOpenStatus::NoPath);
}

TEST_F(FrameFileWin32Test, KeySurvivesRestartsOfAValidFileOnly) {
    FrameKey first;
    {
        // The inner scope stands for one run of the program: its end destroys the writer, and the
        // header read afterwards has to show the closing black (tick 0) with the magic still in
        // place.
        FrameFileWriter writer;
        ASSERT_EQ(writer.openAt(m_path, 1280, 720), FrameFileOpenStatus::Opened);
        first = writer.key();
    }
    const FrameFileHeader closed = readHeader(m_path);
    EXPECT_EQ(closed.tick, 0u);
    EXPECT_EQ(closed.magic, kFrameFileMagic);

    FrameFileWriter writer;
    ASSERT_EQ(writer.openAt(m_path, 1280, 720), FrameFileOpenStatus::Opened);
    EXPECT_EQ(writer.key(), first);
    // The file is opened below with no sharing, which fails while the writer still holds it.
    writer.close();

    struct Case {
        const char* name;
        std::size_t offset;
        std::uint32_t value;
    };
    // Each entry breaks one condition of keptFrameKey. The value of zero_key is not used, because
    // the loop clears all bytes of the key; clearing four would leave a key that is not zero.
    const Case spoilers[] = {{"version_1", offsetof(FrameFileHeader, version), 1},
                             {"zero_key", offsetof(FrameFileHeader, key), 0}};
    for (const auto& c : spoilers) {
        SCOPED_TRACE(c.name);
        {
            // Closed at the end of this block, before the writer opens the file again.
            platform::win::UniqueHandle file(::CreateFileW(m_path.c_str(), GENERIC_READ | GENERIC_WRITE, 0,
                                                           nullptr, OPEN_EXISTING, 0, nullptr));
            ASSERT_TRUE(file.valid());
            std::vector<std::byte> header(kFrameFileHeaderSize);
            DWORD done = 0;
            // Reading moves the file pointer past the header, so it is set back to 0 before the
            // write; otherwise the changed header would land behind the old one and spoil nothing.
            ASSERT_TRUE(::ReadFile(file.get(), header.data(), kFrameFileHeaderSize, &done, nullptr));
            if (c.offset == offsetof(FrameFileHeader, key))
                std::memset(header.data() + c.offset, 0, kFrameKeySize);
            else
                std::memcpy(header.data() + c.offset, &c.value, sizeof c.value);
            ::SetFilePointer(file.get(), 0, nullptr, FILE_BEGIN);
            ASSERT_TRUE(::WriteFile(file.get(), header.data(), kFrameFileHeaderSize, &done, nullptr));
        }
        ASSERT_EQ(writer.openAt(m_path, 1280, 720), FrameFileOpenStatus::Opened);
        // The spoiled header gives no key to keep, so the writer must have made a new one and
        // written a valid header round it.
        EXPECT_NE(writer.key(), first);
        EXPECT_TRUE(keptFrameKey(readHeader(m_path)).has_value());
        // The next round compares with the newest key, since the file no longer holds the earlier
        // one.
        first = writer.key();
        writer.close();
    }
}

TEST_F(FrameFileWin32Test, ReaderMappingTakesTheWrittenFrame) {
    FrameFileWriter writer;
    ASSERT_EQ(writer.openAt(m_path, 960, 720), FrameFileOpenStatus::Opened);
    const std::vector<std::byte> frame(960 * 720 * 4, std::byte{0x33});
    // Writer and reader must use the same clock, because freshness is the difference between their
    // ticks.
    writer.writeFrame(frame, ::GetTickCount64());

    auto mapping = FrameFileMapping::open(m_path);
    ASSERT_NE(mapping, nullptr);
    EXPECT_EQ(mapping->bytes().size(), kFrameFileSize);
    FrameFileSnapshot snapshot;
    snapshot.refresh(mapping->bytes(), writer.key(), 960, 720, [] { return ::GetTickCount64(); });
    ASSERT_TRUE(snapshot.usable(960, 720, ::GetTickCount64()));
    EXPECT_EQ(std::memcmp(snapshot.pixels(), frame.data(), frame.size()), 0);

    // Writes through the open writer and reads through the mapping made earlier: the change shows
    // without opening the file again, and tick 0 makes the snapshot drop the frame it had.
    writer.writeFrame(frame, 0);
    snapshot.refresh(mapping->bytes(), writer.key(), 960, 720, [] { return ::GetTickCount64(); });
    EXPECT_FALSE(snapshot.usable(960, 720, ::GetTickCount64()));
    EXPECT_EQ(FrameFileMapping::open(m_folder + L"\\missing.frame"), nullptr);
}

} // namespace
} // namespace zolte
