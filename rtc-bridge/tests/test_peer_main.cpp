// Companion process of the bridge tests: reads the shared frame region as a virtual camera would, or
// tries to become its producer, from a process of its own.
// Exit codes: 0 as expected, 1 the unexpected outcome, 2 bad arguments, 3 region or writer unavailable,
// 4 a torn or malformed frame was accepted, 5 timed out.
#include "checked_frame.h"
#include "virtual_output_writer.h"
#include "zolte_rtc_bridge.h"

#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <thread>
#include <vector>
#include <zolte/camera_contract.h>
#include <zolte/platform/shared_section.h>
#include <zolte/platform/tick.h>

using namespace zolte;
using zolte::testing::isIntactFrame;

namespace {

using Clock = std::chrono::steady_clock;

struct Frame {
    SharedFrameHeader header{};
    std::vector<std::uint8_t> pixels;
};

std::uint32_t loadSequence(const std::byte* region) {
    auto* word = const_cast<std::uint32_t*>(&reinterpret_cast<const SharedFrameHeader*>(region)->sequence);
    return std::atomic_ref<std::uint32_t>(*word).load(std::memory_order_acquire);
}

// One read under the sequence-word protocol; false when the writer was inside a write.
bool readOnce(const std::byte* region, Frame& out) {
    const std::uint32_t before = loadSequence(region);
    if (before & 1u)
        return false;
    std::memcpy(&out.header, region, sizeof(out.header));
    const auto& h = out.header;
    const bool geometry = isValidFrameGeometry(h.width, h.height, h.stride, h.payload);
    if (geometry) {
        out.pixels.resize(h.payload);
        std::memcpy(out.pixels.data(), region + kSharedFrameHeaderSize, h.payload);
    }
    std::atomic_thread_fence(std::memory_order_acquire);
    return loadSequence(region) == before && geometry;
}

std::unique_ptr<platform::SharedSection> openRegion(Clock::time_point deadline) {
    while (Clock::now() < deadline) {
        if (auto region =
                platform::SharedSection::openReadOnly(kSharedFrameRegionName, kSharedFrameRegionSize))
            return region;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return nullptr;
}

int tortureRead(long minReads, int timeoutMs) {
    const auto deadline = Clock::now() + std::chrono::milliseconds(timeoutMs);
    auto region = openRegion(deadline);
    if (!region)
        return 3;
    Frame frame;
    // Enough reads, and enough different frames among them that reads met writes in progress.
    long reads = 0, busy = 0, accepted = 0, black = 0, distinct = 0;
    std::uint32_t lastSequence = 1;
    while (reads < minReads || distinct < 50) {
        if (Clock::now() > deadline) {
            std::printf("reads %ld busy %ld accepted %ld distinct %ld black %ld\n", reads, busy, accepted,
                        distinct, black);
            return 5;
        }
        ++reads;
        if (!readOnce(region->data(), frame)) {
            ++busy;
            continue;
        }
        if (frame.header.magic != kSharedFrameMagic || frame.header.version != kSharedFrameVersion)
            return 4;
        if (frame.header.tick == 0) {
            ++black;
            continue;
        }
        if (!isIntactFrame(frame.pixels.data(), frame.pixels.size())) {
            std::printf("torn frame after %ld reads\n", reads);
            return 4;
        }
        ++accepted;
        if (frame.header.sequence != lastSequence)
            ++distinct;
        lastSequence = frame.header.sequence;
    }
    std::printf("reads %ld busy %ld accepted %ld distinct %ld black %ld\n", reads, busy, accepted, distinct,
                black);
    return 0;
}

// Waits for a frame of that size: live and fresh (`live`), or black with tick 0.
int readUntil(bool live, std::uint32_t width, std::uint32_t height, int timeoutMs) {
    const auto deadline = Clock::now() + std::chrono::milliseconds(timeoutMs);
    auto region = openRegion(deadline);
    if (!region)
        return 3;
    Frame frame;
    while (Clock::now() < deadline) {
        if (readOnce(region->data(), frame) && frame.header.magic == kSharedFrameMagic &&
            frame.header.version == kSharedFrameVersion && frame.header.width == width &&
            frame.header.height == height) {
            const auto now = platform::monotonicMilliseconds();
            if (live && frame.header.tick != 0 && now >= frame.header.tick &&
                now - frame.header.tick < kFrameFreshnessMs)
                return 0;
            if (!live && frame.header.tick == 0)
                return 0;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return 5;
}

int takeWriter() {
    VirtualOutputWriter writer;
    if (!writer.Start(1280, 720))
        return 3;
    writer.StopThread();
    return 0;
}

// A second client process: its output must be refused while another process produces the region.
int bridgeOutput(const char* logFolder) {
    zolte_rtc_handle handle = zolte_rtc_create();
    int result = zolte_rtc_initialize(handle, 0, 0, logFolder);
    if (result == 0)
        result = zolte_rtc_output(handle, 1, 1);
    const bool generic = std::strcmp(zolte_rtc_last_error(handle), "Media operation failed") == 0;
    zolte_rtc_destroy(handle);
    return result == -1 && generic ? 0 : 1;
}

} // namespace

int main(int argc, char** argv) {
    const std::string command = argc > 1 ? argv[1] : "";
    if (command == "torture-read" && argc == 4)
        return tortureRead(std::atol(argv[2]), std::atoi(argv[3]));
    if ((command == "read-live" || command == "read-black") && argc == 5)
        return readUntil(command == "read-live", static_cast<std::uint32_t>(std::atoi(argv[2])),
                         static_cast<std::uint32_t>(std::atoi(argv[3])), std::atoi(argv[4]));
    if (command == "take-writer" && argc == 2)
        return takeWriter();
    if (command == "bridge-output" && argc == 3)
        return bridgeOutput(argv[2]);
    return 2;
}
