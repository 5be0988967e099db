#include "zolte/shared_frame_reader.h"

#include "reader_os.h"

#include <atomic>
#include <chrono>
#include <zolte/frame_sequence.h>

namespace zolte {
namespace {

constexpr int kReadTries = 3;
// Far longer than a write takes, even a 4K one on a loaded machine.
constexpr auto kWriteEndWait = std::chrono::milliseconds(50);

// The region belongs to another process: every header word is read with an atomic load so that a write
// racing the read costs a retry, never undefined behaviour in this process.
std::uint32_t loadWord(const std::byte* region, std::size_t offset,
                       std::memory_order order = std::memory_order_relaxed) noexcept {
    auto* word = reinterpret_cast<std::uint32_t*>(const_cast<std::byte*>(region + offset));
    return std::atomic_ref<std::uint32_t>(*word).load(order);
}

SharedFrameHeader loadHeader(const std::byte* region) noexcept {
    SharedFrameHeader h{};
    h.magic = loadWord(region, offsetof(SharedFrameHeader, magic));
    h.version = loadWord(region, offsetof(SharedFrameHeader, version));
    h.sequence = loadWord(region, offsetof(SharedFrameHeader, sequence));
    h.width = loadWord(region, offsetof(SharedFrameHeader, width));
    h.height = loadWord(region, offsetof(SharedFrameHeader, height));
    h.stride = loadWord(region, offsetof(SharedFrameHeader, stride));
    h.payload = loadWord(region, offsetof(SharedFrameHeader, payload));
    h.reserved = loadWord(region, offsetof(SharedFrameHeader, reserved));
    // Two halves: a 64-bit atomic load may be a locked read-modify-write on x86, which a read-only view
    // refuses. A tick torn between the halves is caught by the sequence word like any other race.
    const std::uint64_t low = loadWord(region, offsetof(SharedFrameHeader, tick));
    const std::uint64_t high = loadWord(region, offsetof(SharedFrameHeader, tick) + 4);
    h.tick = low | (high << 32);
    return h;
}

// A writer inside a write: give up the time slice. Once a write has spoilt a conversion, keep yielding
// until that write ends (bounded, should the writer die inside it), so that the next try converts the
// frame the write leaves instead of running into the rest of it.
void waitOutWrite(const std::byte* region, bool afterATear) noexcept {
    detail::yieldTimeSlice();
    if (!afterATear)
        return;
    const std::byte* sequence = region + offsetof(SharedFrameHeader, sequence);
    const auto limit = std::chrono::steady_clock::now() + kWriteEndWait;
    while (loadSequenceWord(sequence) % 2 != 0 && std::chrono::steady_clock::now() < limit)
        detail::yieldTimeSlice();
}

RegionFrame frameAt(const std::byte* pixels, const SharedFrameHeader& header) noexcept {
    return {pixels, header.width, header.height, header.stride, header.payload, header.tick};
}

} // namespace

SharedFrameReader::SharedFrameReader() noexcept = default;

SharedFrameReader::~SharedFrameReader() {
    Close();
}

void SharedFrameReader::Close() noexcept {
    m_region.reset();
    std::vector<std::byte>().swap(m_copy);
}

PollResult SharedFrameReader::pollWith(ConvertFunction convert, void* callable) {
    if (!m_region) {
        m_region = detail::MappedRegion::open();
        if (!m_region)
            return PollResult::None;
    }
    const std::byte* region = m_region->data();
    SharedFrameHeader header{};
    FrameVerdict verdict = FrameVerdict::Invalid;
    bool converted = false;     // the owner's conversion took the frame of this try
    bool copied = false;        // this try copied the frame instead
    bool outputTouched = false; // a conversion wrote into the owner's output during a try
    int tries = 0;
    const SequencedRead read = readSequenceChecked(
        region + offsetof(SharedFrameHeader, sequence), kReadTries,
        [&] {
            header = loadHeader(region);
            verdict = judgeSharedFrameHeader(header, detail::tickNow());
            converted = copied = false;
            // Only a fresh frame is worth a pass over its pixels; the check afterwards decides whether
            // what the pass read was one whole write.
            if (verdict != FrameVerdict::Fresh)
                return;
            const std::byte* pixels = region + kSharedFrameHeaderSize;
            if (tries++ == 0) {
                converted = convert(callable, frameAt(pixels, header));
                outputTouched = outputTouched || converted;
                return;
            }
            // A write spoilt the conversion: copy this time, which fits between two writes far more
            // easily than a conversion, and convert the copy once it is known to be whole.
            m_copy.assign(pixels, pixels + header.payload);
            copied = true;
        },
        [region](const SequencedRead& soFar) { waitOutWrite(region, soFar.disturbed); });

    if (!read.stable) {
        // The writer kept the region moving for every try. Only an owner whose output no try touched
        // may show its last frame again, and only while that frame is young.
        const bool keep = !outputTouched && isFreshFrameTick(m_frameTick, detail::tickNow());
        return keep ? PollResult::Kept : PollResult::None;
    }
    if (verdict != FrameVerdict::Invalid) {
        m_width = header.width;
        m_height = header.height;
        m_stride = header.stride;
        m_payloadSize = header.payload;
        m_seen = true;
    }
    if (copied)
        converted = convert(callable, frameAt(reinterpret_cast<const std::byte*>(m_copy.data()), header));
    m_frameTick = converted ? header.tick : 0;
    return converted ? PollResult::Taken : PollResult::None;
}

} // namespace zolte
