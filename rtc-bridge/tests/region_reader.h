#pragma once

#include "bridge_fixture.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>
#include <zolte/camera_contract.h>
#include <zolte/platform/shared_section.h>

namespace zolte::testing {

// The test's own view of the shared frame region, read under the sequence-word protocol.
class RegionReader {
public:
    struct Frame {
        SharedFrameHeader header{};
        std::vector<std::uint8_t> pixels;
    };
    // Waits until a producer has created the region; false on time-out.
    bool open(int timeoutMs = 10000);
    // A consistent copy, or nothing while the writer is inside a write.
    [[nodiscard]] std::optional<Frame> read() const;
    // Polls until a frame satisfies `accept`.
    [[nodiscard]] std::optional<Frame> waitFor(const std::function<bool(const Frame&)>& accept,
                                               int timeoutMs = 10000) const;
    [[nodiscard]] std::uint32_t sequence() const;
    [[nodiscard]] const std::uint8_t* bytes() const;

private:
    std::unique_ptr<platform::SharedSection> m_section;
};

inline bool isLive(const RegionReader::Frame& f) {
    return f.header.tick != 0;
}
inline bool isBlack(const RegionReader::Frame& f) {
    return f.header.tick == 0;
}

} // namespace zolte::testing
