/*
 * Writes test frames into the named shared section that the camera reads. Both publishing methods
 * raise the sequence word before and after their changes, so a reader can tell an unfinished or
 * changed frame by an odd or different number. This holds for one writer at a time, as overlapping
 * writes would upset the parity.
 */
#include "region_writer.h"

#include <atomic>
#include <cstring>
#include <zolte/camera_contract.h>
#include <zolte/platform/tick.h>

namespace zolte::dshow::test {
namespace {

std::atomic_ref<std::uint32_t> sequenceOf(std::byte* region) {
    return std::atomic_ref<std::uint32_t>(*reinterpret_cast<std::uint32_t*>(region + 8));
}

} // namespace

// Creation can yield null, so check ok() before publishing; the methods below use the section
// unchecked.
RegionWriter::RegionWriter()
    : m_section(platform::SharedSection::createWritable(kSharedFrameRegionName, kSharedFrameRegionSize)) {}

std::uint64_t RegionWriter::Now() { return platform::monotonicMilliseconds(); }

void RegionWriter::Publish(int width, int height, const std::vector<std::uint8_t>& rgba, std::uint64_t tick) {
    std::byte* region = m_section->writableData();
    auto sequence = sequenceOf(region);
    sequence.fetch_add(1); // odd: writing
    SharedFrameHeader header{};
    header.magic = kSharedFrameMagic;
    header.version = kSharedFrameVersion;
    header.width = static_cast<std::uint32_t>(width);
    header.height = static_cast<std::uint32_t>(height);
    header.stride = header.width * 4;
    header.payload = header.stride * header.height;
    header.tick = tick;
    // Everything but the sequence word, which only the atomic touches.
    std::memcpy(region, &header, 8);
    std::memcpy(region + 12, reinterpret_cast<const std::byte*>(&header) + 12, sizeof header - 12);
    // The smaller size wins, so a short buffer is not read past its end and the remaining pixels
    // keep their earlier contents.
    std::memcpy(region + kSharedFrameHeaderSize, rgba.data(), std::min<std::size_t>(rgba.size(), header.payload));
    sequence.fetch_add(1); // even: stable
}

void RegionWriter::PublishTick(std::uint64_t tick) {
    std::byte* region = m_section->writableData();
    auto sequence = sequenceOf(region);
    sequence.fetch_add(1);
    // Size and pixels stay as last published; only the tick changes.
    std::memcpy(region + offsetof(SharedFrameHeader, tick), &tick, sizeof tick);
    sequence.fetch_add(1);
}

} // namespace zolte::dshow::test
