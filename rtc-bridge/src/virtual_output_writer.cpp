/*
 * Takes video frames from a caller, fits them to a target size and publishes them in a shared
 * memory region that readers poll. Submit copies a frame into a pending buffer; the writer thread
 * swaps that buffer out, composes the picture without the lock and publishes it under the lock.
 * One mutex guards the state, and a generation number, raised by every black frame, makes frames
 * from before it stale. Start must succeed before frames are accepted, and stopping blanks the
 * region before the thread is joined.
 */
#include "virtual_output_writer.h"

#include "native_scaler.h"

#include <algorithm>
#include <chrono>
#include <cstring>
#include <zolte/camera_contract.h>
#include <zolte/pixels/pixel_word.h>
#include <zolte/platform/named_mutex.h>
#include <zolte/platform/shared_section.h>
#include <zolte/platform/tick.h>

namespace zolte {

// A steady clock, so differences between two readings are not disturbed by changes to the system
// time.
std::uint64_t SteadyMicroseconds() {
    return static_cast<std::uint64_t>(std::chrono::duration_cast<std::chrono::microseconds>(
                                          std::chrono::steady_clock::now().time_since_epoch())
                                          .count());
}

VirtualOutputWriter::VirtualOutputWriter()
    : VirtualOutputWriter(platform::monotonicMilliseconds) {}

// The clock must count milliseconds and not run backwards: frame ticks, latencies and freshness
// checks are unsigned differences of its readings. Compose times use SteadyMicroseconds instead.
VirtualOutputWriter::VirtualOutputWriter(Clock clock)
    : m_clock(std::move(clock)) {}

VirtualOutputWriter::~VirtualOutputWriter() {
    StopThread();
}

// Returns true once the region exists and frames are accepted. It can be called again while
// running: the old thread is joined first, so the buffers and counters can be reset with nobody
// composing. It returns false when the thread could not get the writer mutex or the region.
bool VirtualOutputWriter::Start(int targetWidth, int targetHeight) {
    StopThread();
    {
        std::lock_guard lock(m_mutex);
        m_pendingWidth = m_targetWidth = targetWidth;
        m_pendingHeight = m_targetHeight = targetHeight;
        m_pendingRotation = 0;
        m_writtenFrames = m_latencyLastMs = m_latencyMaxMs = m_latencyTotalMs = 0;
        m_scaleMode = false;
        m_outputWidth = targetWidth;
        m_outputHeight = targetHeight;
        // Published frames always have the target size. The hand-off buffers grow with the frames that
        // arrive (ClaimPendingSlot), so a session of small frames never holds room for the largest.
        const std::size_t outputBytes =
            static_cast<std::size_t>(targetWidth) * static_cast<std::size_t>(targetHeight) * 4;
        if (m_composed.size() != outputBytes)
            m_composed = AlignedBuffer(outputBytes);
        m_lastFrameBytes = 0;
        m_started = m_pending = m_stop = false;
        m_queueOverwrites = m_staleDiscards = m_nativeScales = m_fallbackScales = 0;
        m_composeLastUs = m_composeMaxUs = 0;
        m_lockRejects.store(0);
    }
    m_thread = std::thread([this] { ThreadMain(); });
    std::unique_lock lock(m_mutex);
    // The thread sets m_region before m_started, so after this wait a null region means that the
    // set-up failed.
    m_wake.wait(lock, [this] { return m_started; });
    if (!m_region) {
        // StopThread locks the same mutex, which is not recursive, so it has to be released first.
        lock.unlock();
        StopThread();
        return false;
    }
    m_scaleMode = true;
    if (m_stop || !m_region) {
        lock.unlock();
        StopThread();
        return false;
    }
    m_accepting = true;
    // Raises the generation as well, so a frame submitted with a number from before this start is
    // refused.
    PublishBlackLocked();
    return true;
}

// Harmless when no thread is running. Black goes out before the join, so readers lose the last
// picture at once even if a composition is still under way; the new generation then discards that
// composition.
void VirtualOutputWriter::StopThread() {
    {
        std::lock_guard lock(m_mutex);
        m_stop = true;
        m_accepting = false;
        PublishBlackLocked();
    }
    m_wake.notify_all();
    if (m_thread.joinable())
        m_thread.join();
}

void VirtualOutputWriter::PublishBlack() {
    std::lock_guard lock(m_mutex);
    PublishBlackLocked();
}

// The caller must hold m_mutex. Besides blanking the region it drops the pending frame, lifts a
// geometry warning and marks that no frame is out, which keeps the thread's freshness check from
// blanking again and again.
void VirtualOutputWriter::PublishBlackLocked() {
    ++m_generation;
    m_geometryWarning = false;
    m_cropPercent = 0.0;
    m_pending = false;
    m_lastFrameTick = 0;
    m_pendingTick = 0;
    m_lastFrameBytes = 0;
    if (m_region)
        WriteBlackLocked();
}

// Null pixels select the zero fill and a tick of 0, so readers don't take the black picture for a
// live frame.
void VirtualOutputWriter::WriteBlackLocked() {
    WriteSharedFrame(m_region, static_cast<std::uint32_t>(m_outputWidth),
                     static_cast<std::uint32_t>(m_outputHeight), nullptr, 0);
}

namespace {

// One pass over the pixels; opaque alpha is set in the same pass, one word a pixel.
void copyPixels(std::uint8_t* __restrict out, const std::uint8_t* __restrict in, std::size_t bytes,
                FrameAlpha alpha) {
    if (alpha == FrameAlpha::AsDelivered) {
        std::memcpy(out, in, bytes);
        return;
    }
    // One word holds one pixel, so 0x00112233 becomes 0xFF112233.
    for (std::size_t i = 0; i + 4 <= bytes; i += 4)
        pixels::storePixelWord(out + i, pixels::loadPixelWord(in + i) | 0xFF000000u); // alpha is byte 3
}

} // namespace

// The sequence number is odd while a write is in progress and even when it is complete, so a
// reader that sees an odd or changed number knows to discard its copy. Writers must not overlap;
// here each call is made under m_mutex. The region must hold the header plus width * height * 4
// bytes.
void WriteSharedFrame(std::uint8_t* region, std::uint32_t width, std::uint32_t height,
                      const std::uint8_t* pixels, std::uint64_t tick, FrameAlpha alpha) {
    auto* header = reinterpret_cast<SharedFrameHeader*>(region);
    std::atomic_ref<std::uint32_t> sequence(header->sequence);
    // Setting the bit, instead of adding one, also copes with a number left odd by a writer that
    // died midway: 6 becomes 7 and 7 stays 7, and the final add gives 8 in both cases.
    sequence.fetch_or(1u);
    std::atomic_thread_fence(std::memory_order_seq_cst);
    header->magic = kSharedFrameMagic;
    header->version = kSharedFrameVersion;
    header->width = width;
    header->height = height;
    header->stride = width * 4;
    header->payload = width * height * 4;
    header->reserved = 0;
    std::uint8_t* out = region + kSharedFrameHeaderSize;
    if (pixels)
        copyPixels(out, pixels, header->payload, alpha);
    else
        std::memset(out, 0, header->payload); // a reader reads no further than the header says
    header->tick = pixels ? tick : 0;
    std::atomic_thread_fence(std::memory_order_seq_cst);
    sequence.fetch_add(1u);
}

// Returns true when the frame is queued, which doesn't yet mean published. The generation is the
// one the caller read earlier. Rows may be padded: at width 100 and stride 512, 400 bytes of each
// row are copied and the rest skipped.
bool VirtualOutputWriter::Submit(const std::uint8_t* rows, int width, int height, int rowStride, int rotation,
                                 std::uint64_t generation) {
    std::uint8_t* slot = ClaimPendingSlot(width, height, rotation, generation);
    if (!slot)
        return false;
    // The copy runs without the mutex, so the writer thread can publish meanwhile.
    const std::size_t rowBytes = static_cast<std::size_t>(width) * 4;
    for (int y = 0; y < height; ++y)
        std::memcpy(slot + rowBytes * static_cast<std::size_t>(y),
                    rows + static_cast<std::size_t>(rowStride) * y, rowBytes);
    return CommitPendingSlot(width, height, rotation, generation);
}

std::uint8_t* VirtualOutputWriter::ClaimPendingSlot(int width, int height, int rotation,
                                                    std::uint64_t generation) {
    // Only tries the lock, so the delivering thread never waits for the writer; a busy mutex costs
    // this frame. m_filling turns away a second Submit while the first is still copying.
    std::unique_lock lock(m_mutex, std::try_to_lock);
    if (!lock.owns_lock() || m_filling.load()) {
        ++m_lockRejects;
        return nullptr;
    }
    if (m_stop || !m_accepting || m_generation.load() != generation || m_geometryWarning)
        return nullptr;
    if (m_scaleMode) {
        const auto crop = ComputeAspectFillCrop(width, height, rotation, m_targetWidth, m_targetHeight,
                                                kCoverCropLimitPercent);
        if (!crop)
            return nullptr;
        if (!crop->within) {
            // The order matters, because publishing black clears both the warning and the
            // percentage. Once set, the warning blocks further frames until the next black frame
            // lifts it.
            PublishBlackLocked();
            m_cropPercent = crop->cropPercent;
            m_geometryWarning = true;
            return nullptr;
        }
        m_cropPercent = crop->cropPercent;
    }
    const std::size_t frameBytes = static_cast<std::size_t>(width) * 4 * static_cast<std::size_t>(height);
    if (frameBytes > kSharedFramePixelCapacity)
        return nullptr;
    // Only this call (under the mutex) and the writer thread's swap (under it too) touch the pending
    // buffer, so it can grow here; the swapped-out work buffer grows when a later frame needs it.
    if (frameBytes > m_pendingBuffer.size())
        m_pendingBuffer = AlignedBuffer(frameBytes);
    if (m_pending)
        ++m_queueOverwrites; // the older frame is replaced
    // With nothing pending the writer thread won't swap the buffer away during the copy. If the
    // commit then fails, the older frame is gone too.
    m_pending = false;
    m_filling = true;
    return m_pendingBuffer.data();
}

// Must follow every successful claim, since it alone clears m_filling; even the path that misses
// the lock does so, or all later frames would be rejected.
bool VirtualOutputWriter::CommitPendingSlot(int width, int height, int rotation, std::uint64_t generation) {
    std::unique_lock lock(m_mutex, std::try_to_lock);
    if (!lock.owns_lock()) {
        m_filling = false;
        ++m_lockRejects;
        return false;
    }
    m_filling = false;
    // A black frame, a stop or a geometry warning while the frame was copied makes it stale.
    if (m_stop || !m_accepting || m_generation.load() != generation || m_geometryWarning)
        return false;
    m_pendingWidth = width;
    m_pendingHeight = height;
    m_pendingRotation = rotation;
    // Latency and freshness count from here, after the rows have been copied.
    m_pendingTick = m_clock();
    m_pending = true;
    lock.unlock();
    m_wake.notify_all();
    return true;
}

// Tries the cheapest way first: the frame itself, then the native scaler, then software. The
// result points into the work buffer or m_composed and stays valid until the writer thread's next
// frame. If nothing works it is empty, and the caller counts a discard.
VirtualOutputWriter::Composition VirtualOutputWriter::Compose(NativeScaler* scaler, const std::uint8_t* frame,
                                                              int w, int h, int rotation, int ow, int oh) {
    // Published as received, straight from the work buffer: no copy before the region's.
    if (rotation == 0 && w == ow && h == oh)
        return {frame, false, false};
    if (scaler && scaler->scale(frame, w, h, rotation, m_composed.data(), ow, oh))
        return {m_composed.data(), true, true};
    if (SoftwareScale(frame, w, h, rotation, m_composed.data(), ow, oh, kCoverCropLimitPercent))
        return {m_composed.data(), true, false};
    return {};
}

// Entered and left with the lock held, but released while composing, so everything needed is
// copied first. After the swap the work buffer belongs to this thread and a Submit can fill the
// other one.
void VirtualOutputWriter::ComposeAndPublish(std::unique_lock<std::mutex>& lock, NativeScaler* scaler) {
    m_pending = false;
    const int w = m_pendingWidth, h = m_pendingHeight, rotation = m_pendingRotation;
    const int ow = m_targetWidth, oh = m_targetHeight;
    const std::uint64_t receipt = m_pendingTick;
    const bool scaleMode = m_scaleMode;
    const std::uint64_t generation = m_generation.load();
    m_pendingBuffer.swap(m_workBuffer);
    lock.unlock();
    const auto begin = SteadyMicroseconds();
    const Composition composed =
        scaleMode ? Compose(scaler, m_workBuffer.data(), w, h, rotation, ow, oh) : Composition{};
    const auto took = SteadyMicroseconds() - begin;
    lock.lock();
    m_composeLastUs = took;
    m_composeMaxUs = std::max(m_composeMaxUs, took);
    if (composed.pixels && composed.scaled)
        ++(composed.native ? m_nativeScales : m_fallbackScales);
    const auto now = m_clock();
    // The state may have changed while unlocked, so the generation, both flags and the frame's age
    // are checked again before publishing.
    if (composed.pixels && generation == m_generation.load() && m_accepting && !m_stop &&
        isWithinWriterFreshness(now - receipt))
        PublishLocked(composed, ow, oh, receipt, now);
    else
        ++m_staleDiscards;
}

void VirtualOutputWriter::PublishLocked(const Composition& composed, int ow, int oh, std::uint64_t receipt,
                                        std::uint64_t now) {
    m_lastFrameBytes = static_cast<std::size_t>(ow) * oh * 4;
    m_outputWidth = ow;
    m_outputHeight = oh;
    // The time of receipt, not of publishing, so time spent waiting and composing counts towards
    // the frame's age. A receipt at 1000 published at 1012 has a latency of 12.
    m_lastFrameTick = receipt;
    if (m_region)
        WriteSharedFrame(m_region, static_cast<std::uint32_t>(ow), static_cast<std::uint32_t>(oh),
                         composed.pixels, receipt,
                         composed.scaled ? FrameAlpha::Opaque : FrameAlpha::AsDelivered);
    ++m_writtenFrames;
    m_latencyLastMs = now - receipt;
    m_latencyMaxMs = std::max(m_latencyMaxMs, m_latencyLastMs);
    m_latencyTotalMs += m_latencyLastMs;
}

void VirtualOutputWriter::ThreadMain() {
    std::unique_ptr<NativeScaler> scaler;
    try {
        scaler = NativeScaler::create();
    } catch (...) {
        scaler.reset(); // the software path serves alone
    }
    auto mutex = platform::NamedMutex::create(kSharedFrameWriterMutexName);
    std::unique_ptr<platform::SharedSection> section;
    // Holding the named mutex makes this the only writer. If another one has it, no section is
    // created and Start reports failure.
    if (mutex && mutex->tryLock())
        section = platform::SharedSection::createWritable(kSharedFrameRegionName, kSharedFrameRegionSize);

    std::unique_lock lock(m_mutex);
    m_region = section ? reinterpret_cast<std::uint8_t*>(section->writableData()) : nullptr;
    if (m_region)
        WriteBlackLocked();
    m_started = true;
    m_wake.notify_all();

    while (true) {
        // The wait ends after 100 ms even without a frame, so the check below can blank a picture
        // whose source has gone quiet.
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(100);
        m_wake.wait_until(lock, deadline, [this] { return m_stop || m_pending; });
        if (m_stop)
            break;
        if (m_pending)
            ComposeAndPublish(lock, scaler.get());
        if (m_lastFrameBytes != 0 && !isWithinWriterFreshness(m_clock() - m_lastFrameTick))
            PublishBlackLocked();
    }
    PublishBlackLocked();
    // Cleared under the lock before the section is released, so no other method can touch memory
    // that is gone. The section also goes before the named mutex, so the next writer starts after
    // this one has let go.
    m_region = nullptr;
    lock.unlock();
    section.reset();
    if (mutex)
        mutex->unlock();
    mutex.reset();
    scaler.reset();
}

std::size_t VirtualOutputWriter::HandOffBytes() const {
    std::lock_guard lock(m_mutex);
    return m_pendingBuffer.size() + m_workBuffer.size();
}

WriterStatistics VirtualOutputWriter::Statistics() const {
    std::lock_guard lock(m_mutex);
    WriterStatistics s;
    const auto now = m_clock();
    s.writtenFrames = m_writtenFrames;
    // Without a published frame the age is reported as 0 and fresh as false.
    const bool hasLast = m_lastFrameBytes != 0 && m_lastFrameTick != 0;
    s.ageMs = hasLast ? now - m_lastFrameTick : 0;
    // "Fresh" reports what readers see, so it follows their rule.
    s.fresh = hasLast && isFreshFrameTick(m_lastFrameTick, now) && m_accepting && !m_stop;
    s.outputWidth = m_outputWidth;
    s.outputHeight = m_outputHeight;
    s.cropPercent = m_cropPercent;
    s.geometryWarning = m_geometryWarning;
    s.latencyLastMs = m_latencyLastMs;
    s.latencyMaxMs = m_latencyMaxMs;
    s.latencyTotalMs = m_latencyTotalMs;
    s.sampleUs = SteadyMicroseconds();
    s.queueOverwrites = m_queueOverwrites;
    s.lockRejects = m_lockRejects.load();
    s.staleDiscards = m_staleDiscards;
    s.nativeScales = m_nativeScales;
    s.fallbackScales = m_fallbackScales;
    s.composeLastUs = m_composeLastUs;
    s.composeMaxUs = m_composeMaxUs;
    return s;
}

// Accepts just the layout that changes nothing. Options above 1 are invalid, and any other
// difference is rejected without touching the output. crops must point to four values.
VirtualOutputWriter::LayoutResult VirtualOutputWriter::SetLayout(int mode, unsigned optionA, double scale,
                                                                 double offsetX, double offsetY,
                                                                 const double crops[4], int rotation,
                                                                 unsigned optionB) {
    if (optionA > 1 || optionB > 1)
        return LayoutResult::InvalidOptions;
    const bool identity = mode == 0 && rotation == 0 && optionB == 0 && scale == 1.0 && offsetX == 0.0 &&
                          offsetY == 0.0 && crops[0] == 0.0 && crops[1] == 0.0 && crops[2] == 0.0 &&
                          crops[3] == 0.0;
    if (!identity)
        return LayoutResult::Rejected;
    // Only the identity layout exists, so nothing of it needs keeping.
    std::lock_guard lock(m_mutex);
    // A quarter turn swaps the sides: a last frame of 1080 by 1920 at 90 degrees gives a black
    // canvas of 1920 by 1080. The next published frame sets the target size again.
    const bool turned = m_pendingRotation == 90 || m_pendingRotation == 270;
    m_outputWidth = turned ? m_pendingHeight : m_pendingWidth;
    m_outputHeight = turned ? m_pendingWidth : m_pendingHeight;
    PublishBlackLocked();
    return LayoutResult::Accepted;
}

// Returns the number of bytes written, or 0. The size is filled in even then, so a call with a
// null buffer asks how much room is needed: 1280 by 720 takes 3686400 bytes.
int VirtualOutputWriter::CopyCanvas(std::uint8_t* buffer, int length, int* width, int* height) {
    std::lock_guard lock(m_mutex);
    *width = m_outputWidth;
    *height = m_outputHeight;
    if (!buffer)
        return 0;
    const long long n = static_cast<long long>(m_outputWidth) * m_outputHeight * 4;
    if (length < n || m_stop)
        return 0;
    const auto now = m_clock();
    // Copies the region only if it holds a recent frame of exactly this size. The lock keeps the
    // writer thread from changing it meanwhile, so the sequence number needs no check.
    if (m_region && m_lastFrameBytes == static_cast<std::size_t>(n) && m_lastFrameTick != 0 &&
        isWithinWriterFreshness(now - m_lastFrameTick)) {
        std::memcpy(buffer, m_region + kSharedFrameHeaderSize, static_cast<std::size_t>(n));
    } else {
        // This black is opaque, unlike the region's, whose alpha is 0.
        for (long long i = 0; i < n; i += 4) {
            buffer[i] = buffer[i + 1] = buffer[i + 2] = 0;
            buffer[i + 3] = 255;
        }
    }
    return static_cast<int>(n);
}

} // namespace zolte
