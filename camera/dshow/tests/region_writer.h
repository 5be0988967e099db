#pragma once

#include <cstdint>
#include <memory>
#include <vector>
#include <zolte/platform/shared_section.h>

namespace zolte::dshow::test {

// Test-only writer of the shared frame region under its real name, following the writer's protocol
// (sequence odd while writing, even after).
class RegionWriter {
public:
    RegionWriter();
    [[nodiscard]] bool ok() const { return m_section != nullptr; }
    // Publishes `rgba` (width x height x 4 bytes) with `tick` (0 marks black).
    void Publish(int width, int height, const std::vector<std::uint8_t>& rgba, std::uint64_t tick);
    // Rewrites only the header's tick, as the writer does for a black frame.
    void PublishTick(std::uint64_t tick);
    [[nodiscard]] static std::uint64_t Now();

private:
    std::unique_ptr<platform::SharedSection> m_section;
};

} // namespace zolte::dshow::test
