#pragma once

// Shared pieces of the Media Foundation source tests under Wine: paths of the built modules, the stand-in
// system library, a frame-file writer that follows the hub's protocol, and the MF/COM start-up.

#include <windows.h>

#include <array>
#include <atomic>
#include <cstdint>
#include <filesystem>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <thread>
#include <vector>
#include <zolte/camera_contract.h>
#include <zolte/frame_file.h>
#include <zolte/platform/win/com_apartment.h>
#include <zolte/platform/win/mapped_view.h>
#include <zolte/platform/win/unique_handle.h>

namespace zolte::mftest {

// The folder of the running test program (the build's bin folder).
[[nodiscard]] std::wstring programFolder();
// "bin\<name>.dll" of a ZolteMf module.
[[nodiscard]] std::wstring modulePath(const std::wstring& moduleName);
[[nodiscard]] std::wstring standInPath();

// Loads the stand-in mfsensorgroup.dll into this process, so the code under test finds it by name as it
// would find the system's library. Fails the test when it cannot.
void preloadStandIn();

// Puts the stand-in into the Wine prefix's system folder for the scope, where programs that search only
// the system folder find it; absent = makes sure it is not there. Tests using it share a ctest lock.
class StandInInSystemFolder {
public:
    explicit StandInInSystemFolder(bool present = true);
    ~StandInInSystemFolder();
    StandInInSystemFolder(const StandInInSystemFolder&) = delete;
    StandInInSystemFolder& operator=(const StandInInSystemFolder&) = delete;
};

// COM (multithreaded) and Media Foundation for the life of the test program.
class MediaFoundationScope {
public:
    MediaFoundationScope();
    ~MediaFoundationScope();
    MediaFoundationScope(const MediaFoundationScope&) = delete;
    MediaFoundationScope& operator=(const MediaFoundationScope&) = delete;

private:
    platform::win::ComApartment m_apartment;
};

// The gtest environment of a test program: Media Foundation for its whole run and, when asked, the
// stand-in system library loaded first.
class MediaFoundationEnvironment : public testing::Environment {
public:
    explicit MediaFoundationEnvironment(bool withStandIn)
        : m_withStandIn(withStandIn) {}
    void SetUp() override;
    void TearDown() override;

private:
    bool m_withStandIn;
    std::unique_ptr<MediaFoundationScope> m_scope;
};

// A private folder "<temp>\<unique>\ZolteSystemCamera" removed with its files at the end.
class FrameFolder {
public:
    FrameFolder();
    ~FrameFolder();
    FrameFolder(const FrameFolder&) = delete;
    FrameFolder& operator=(const FrameFolder&) = delete;
    [[nodiscard]] std::wstring file(const std::wstring& name) const { return m_folder + L"\\" + name; }
    [[nodiscard]] const std::wstring& root() const { return m_root; }

private:
    std::wstring m_root;
    std::wstring m_folder;
};

// A frame file at any path, written with the hub's protocol (zolte::FrameFileImage) through a mapping the
// test owns, so it can also hold a write open as a writer caught mid-frame.
class TestFrameFile {
public:
    TestFrameFile(const std::wstring& path, std::uint32_t width, std::uint32_t height, const FrameKey& key);
    TestFrameFile(const TestFrameFile&) = delete;
    TestFrameFile& operator=(const TestFrameFile&) = delete;

    // One live frame of a single opaque BGRA colour stamped `tick` (liveTick() for a fresh one).
    void writeSolid(std::uint8_t b, std::uint8_t g, std::uint8_t r, std::uint64_t tick);
    // A picture of the file's size in a single opaque BGRA colour.
    [[nodiscard]] std::vector<std::uint8_t> solid(std::uint8_t b, std::uint8_t g, std::uint8_t r) const;
    // Pixels given row by row, width x 4 bytes each.
    void writePixels(const std::vector<std::uint8_t>& bgra, std::uint64_t tick);
    // Rewrites the header's version (a file of another format).
    void setVersion(std::uint32_t version);
    // Leaves the sequence word odd, as a writer caught mid-write, until endWrite.
    void beginWrite();
    void endWrite();
    // Stamps the frame that is there with a new tick, a write of a few bytes.
    void renewTick(std::uint64_t tick);

private:
    [[nodiscard]] std::byte* bytes() const { return static_cast<std::byte*>(m_view.get()); }
    [[nodiscard]] FrameFileHeader* header() const { return reinterpret_cast<FrameFileHeader*>(bytes()); }

    platform::win::UniqueHandle m_file;
    platform::win::UniqueHandle m_mapping;
    platform::win::MappedView m_view;
    std::uint32_t m_width;
    std::uint32_t m_height;
};

// Writes one picture and renews its tick ten times a second while it lives, as the hub keeps a live frame
// fresh: a reader that takes long to start (a loaded machine) never sees the frame age out. Only the tick
// is rewritten, so a reader that meets a write in progress finds it done at its next try (a source's
// first frame that met a whole picture being written would be black).
class LiveFrameFeed {
public:
    LiveFrameFeed(TestFrameFile& file, const std::vector<std::uint8_t>& bgra);
    ~LiveFrameFeed();
    LiveFrameFeed(const LiveFrameFeed&) = delete;
    LiveFrameFeed& operator=(const LiveFrameFeed&) = delete;

private:
    std::atomic<bool> m_stop{false};
    std::thread m_thread;
};

[[nodiscard]] std::uint64_t liveTick();
[[nodiscard]] FrameKey testKey(std::uint8_t seed);

} // namespace zolte::mftest
