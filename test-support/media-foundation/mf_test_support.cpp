#include "mf_test_support.h"

#include <atomic>
#include <chrono>
#include <cstring>
#include <gtest/gtest.h>
#include <mfapi.h>
#include <objbase.h>
#include <span>

namespace zolte::mftest {

std::wstring programFolder() {
    wchar_t path[MAX_PATH * 4] = {};
    const DWORD length = ::GetModuleFileNameW(nullptr, path, MAX_PATH * 4);
    std::wstring text(path, length);
    // Cuts at the last backslash, so callers add their own separator: "C:\b\t.exe" gives "C:\b".
    return text.substr(0, text.find_last_of(L'\\'));
}

std::wstring modulePath(const std::wstring& moduleName) {
    return programFolder() + L"\\" + moduleName + L".dll";
}

std::wstring standInPath() {
    return programFolder() + L"\\mf-standin\\mfsensorgroup.dll";
}

// Returns void because ASSERT_NE leaves the function with a plain return.
void preloadStandIn() {
    ASSERT_NE(::LoadLibraryW(standInPath().c_str()), nullptr) << "stand-in not built: " << ::GetLastError();
}

namespace {
std::wstring systemFolderStandIn() {
    wchar_t folder[MAX_PATH] = {};
    ::GetSystemDirectoryW(folder, MAX_PATH);
    return std::wstring(folder) + L"\\mfsensorgroup.dll";
}
} // namespace

// Deletes first in both cases, so a copy left by an earlier run cannot stay behind when absence is
// wanted. A failed delete is ignored, as the file may simply not exist.
StandInInSystemFolder::StandInInSystemFolder(bool present) {
    ::DeleteFileW(systemFolderStandIn().c_str());
    if (present) {
        EXPECT_TRUE(::CopyFileW(standInPath().c_str(), systemFolderStandIn().c_str(), FALSE));
    }
}

StandInInSystemFolder::~StandInInSystemFolder() {
    ::DeleteFileW(systemFolderStandIn().c_str());
}

// The apartment member is constructed before this body and destroyed after the destructor's body,
// so COM encloses both the start-up and the shutdown.
MediaFoundationScope::MediaFoundationScope() {
    ::MFStartup(MF_VERSION, MFSTARTUP_FULL);
}

MediaFoundationScope::~MediaFoundationScope() {
    ::MFShutdown();
}

void MediaFoundationEnvironment::SetUp() {
    m_scope = std::make_unique<MediaFoundationScope>();
    if (m_withStandIn)
        preloadStandIn();
}

void MediaFoundationEnvironment::TearDown() {
    m_scope.reset();
}

namespace {
void removeFilesIn(const std::wstring& folder) {
    WIN32_FIND_DATAW entry;
    HANDLE find = ::FindFirstFileW((folder + L"\\*").c_str(), &entry);
    if (find == INVALID_HANDLE_VALUE)
        return;
    do {
        // Skips subfolders, which also covers the "." and ".." entries; nothing below them is
        // removed.
        if (!(entry.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY))
            ::DeleteFileW((folder + L"\\" + entry.cFileName).c_str());
    } while (::FindNextFileW(find, &entry));
    ::FindClose(find);
}
} // namespace

FrameFolder::FrameFolder() {
    // Separates folders made by one process within the same clock tick.
    static std::atomic<int> counter{0};
    wchar_t temp[MAX_PATH + 1] = {};
    ::GetTempPathW(MAX_PATH + 1, temp);
    // Process ids repeat between runs under Wine: the clock keeps names apart.
    m_root = std::wstring(temp) + L"zolte-mf-" + std::to_wstring(::GetCurrentProcessId()) + L"-" +
             std::to_wstring(::GetTickCount64()) + L"-" + std::to_wstring(counter++);
    m_folder = m_root + L"\\ZolteSystemCamera";
    ::CreateDirectoryW(m_root.c_str(), nullptr);
    ::CreateDirectoryW(m_folder.c_str(), nullptr);
}

FrameFolder::~FrameFolder() {
    // RemoveDirectoryW takes only empty folders, so the files go first and the inner folder goes
    // before the root.
    removeFilesIn(m_folder);
    ::RemoveDirectoryW(m_folder.c_str());
    removeFilesIn(m_root);
    ::RemoveDirectoryW(m_root.c_str());
}

TestFrameFile::TestFrameFile(const std::wstring& path, std::uint32_t width, std::uint32_t height,
                             const FrameKey& key)
    : m_width(width)
    , m_height(height) {
    m_file.reset(::CreateFileW(path.c_str(), GENERIC_READ | GENERIC_WRITE,
                               FILE_SHARE_READ | FILE_SHARE_DELETE, nullptr, OPEN_ALWAYS,
                               FILE_ATTRIBUTE_NORMAL, nullptr));
    EXPECT_TRUE(m_file.valid());
    // Extends a new or shorter file to kFrameFileSize, so the whole view below is backed by the
    // file.
    m_mapping.reset(::CreateFileMappingW(m_file.get(), nullptr, PAGE_READWRITE, 0,
                                         static_cast<DWORD>(kFrameFileSize), nullptr));
    m_view.reset(::MapViewOfFile(m_mapping.get(), FILE_MAP_WRITE, 0, 0, kFrameFileSize));
    EXPECT_TRUE(m_view.valid());
    FrameFileImage(std::span(bytes(), kFrameFileSize)).initialise(width, height, key);
}

void TestFrameFile::setVersion(std::uint32_t version) {
    header()->version = version;
}

void TestFrameFile::beginWrite() {
    // An even sequence turns odd here and even again in endWrite, as in 4, 5, 6. Calls must pair
    // up: a second beginWrite would make the word even in mid-write.
    std::atomic_ref(header()->sequence).fetch_add(1);
}

void TestFrameFile::endWrite() {
    std::atomic_ref(header()->sequence).fetch_add(1);
}

void TestFrameFile::renewTick(std::uint64_t tick) {
    beginWrite();
    header()->tick = tick;
    endWrite();
}

void TestFrameFile::writePixels(const std::vector<std::uint8_t>& bgra, std::uint64_t tick) {
    FrameFileImage(std::span(bytes(), kFrameFileSize)).writeFrame(std::as_bytes(std::span(bgra)), tick);
}

void TestFrameFile::writeSolid(std::uint8_t b, std::uint8_t g, std::uint8_t r, std::uint64_t tick) {
    writePixels(solid(b, g, r), tick);
}

LiveFrameFeed::LiveFrameFeed(TestFrameFile& file, const std::vector<std::uint8_t>& bgra) {
    file.writePixels(bgra, liveTick()); // live before the constructor returns
    // Starts only after the first picture is complete. Nothing else may write to the file while
    // the thread runs, since two overlapping writers would advance the same sequence word.
    m_thread = std::thread([this, &file] {
        while (!m_stop.load()) {
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
            file.renewTick(liveTick());
        }
    });
}

LiveFrameFeed::~LiveFrameFeed() {
    m_stop = true;
    // Can take about 100 ms, because the thread looks at the flag only between sleeps.
    m_thread.join();
}

std::vector<std::uint8_t> TestFrameFile::solid(std::uint8_t b, std::uint8_t g, std::uint8_t r) const {
    // Widening the first factor makes the whole product std::size_t, so it is not cut to 32 bits.
    // A 2 x 2 picture gives 16 bytes.
    std::vector<std::uint8_t> pixels(std::size_t{m_width} * m_height * 4);
    for (std::size_t i = 0; i < pixels.size(); i += 4) {
        pixels[i] = b;
        pixels[i + 1] = g;
        pixels[i + 2] = r;
        pixels[i + 3] = 255;
    }
    return pixels;
}

std::uint64_t liveTick() {
    return ::GetTickCount64();
}

FrameKey testKey(std::uint8_t seed) {
    FrameKey key{};
    // Seed 1 gives 2, 9, 16 and so on, modulo 256; two different seeds differ in every byte.
    for (std::size_t i = 0; i < key.size(); ++i)
        key[i] = static_cast<std::uint8_t>(seed + i * 7 + 1);
    return key;
}

} // namespace zolte::mftest
