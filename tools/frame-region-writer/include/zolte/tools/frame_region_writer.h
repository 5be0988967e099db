#pragma once

// A stand-in for the bridge's frame writer: owns the shared frame region and the writer mutex and
// publishes frames with the writer protocol (sequence odd during a write, tick written last). Tests also
// use its raw access to put the region into states a correct writer never leaves it in.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <string_view>
#include <zolte/camera_contract.h>
#include <zolte/platform/named_mutex.h>
#include <zolte/platform/shared_section.h>

namespace zolte::tools {

class FrameRegionWriter {
public:
    // Creates (or opens) the region and takes the writer mutex; null when either fails or another
    // writer holds the mutex.
    static std::unique_ptr<FrameRegionWriter>
    create(std::string_view regionName = kSharedFrameRegionName,
           std::string_view mutexName = kSharedFrameWriterMutexName);

    // Publishes one RGBA frame of width x height (pixels hold width * height * 4 bytes).
    void publish(std::uint32_t width, std::uint32_t height, std::span<const std::byte> pixels,
                 std::uint64_t tick);
    // Publishes a frame whose every pixel is `rgba` (bytes R, G, B, A).
    void publishSolid(std::uint32_t width, std::uint32_t height, std::uint32_t rgba, std::uint64_t tick);
    // Zeroes the whole capacity and writes tick 0, as the bridge does when its output stops.
    void publishBlack(std::uint32_t width, std::uint32_t height);

    // Raw access for tests: the header as it lies in the region, and the sequence word's two halves of
    // a write, to leave a write open or to forge a header.
    [[nodiscard]] SharedFrameHeader& header();
    [[nodiscard]] std::byte* pixels();
    void beginWrite();
    void endWrite();

private:
    FrameRegionWriter(std::unique_ptr<platform::SharedSection> section,
                      std::unique_ptr<platform::NamedMutex> mutex);
    void writeHeader(std::uint32_t width, std::uint32_t height);

    std::unique_ptr<platform::SharedSection> m_section;
    std::unique_ptr<platform::NamedMutex> m_mutex;
};

} // namespace zolte::tools
