#pragma once

#include "output_geometry.h"

#include <atomic>
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <new>
#include <thread>

namespace zolte {

class NativeScaler;

// A byte buffer aligned for vector code.
class AlignedBuffer {
public:
    AlignedBuffer() = default;
    explicit AlignedBuffer(std::size_t size)
        : m_bytes(static_cast<std::uint8_t*>(::operator new (size, std::align_val_t{32})))
        , m_size(size) {}
    [[nodiscard]] std::uint8_t* data() const { return m_bytes.get(); }
    [[nodiscard]] std::size_t size() const { return m_size; }
    void swap(AlignedBuffer& other) noexcept {
        m_bytes.swap(other.m_bytes);
        std::swap(m_size, other.m_size);
    }

private:
    struct Free {
        void operator()(std::uint8_t* p) const { ::operator delete (p, std::align_val_t{32}); }
    };
    std::unique_ptr<std::uint8_t, Free> m_bytes;
    std::size_t m_size = 0;
};

struct WriterStatistics {
    std::uint64_t sampleUs = 0;
    std::uint64_t writtenFrames = 0;
    std::uint64_t ageMs = 0;
    bool fresh = false;
    int outputWidth = 0;
    int outputHeight = 0;
    double cropPercent = 0.0;
    bool geometryWarning = false;
    std::uint64_t latencyLastMs = 0;
    std::uint64_t latencyMaxMs = 0;
    std::uint64_t latencyTotalMs = 0;
    std::uint64_t queueOverwrites = 0;
    std::uint64_t lockRejects = 0;
    std::uint64_t staleDiscards = 0;
    std::uint64_t nativeScales = 0;
    std::uint64_t fallbackScales = 0;
    std::uint64_t composeLastUs = 0;
    std::uint64_t composeMaxUs = 0;
};

// The only producer of the shared frame region: a one-slot hand-off for AI frames and a thread that
// scales each to the output size and publishes it under the region's sequence-word protocol.
class VirtualOutputWriter {
public:
    // Milliseconds on the time base of the region's frame ticks.
    using Clock = std::function<std::uint64_t()>;

    // On the system's monotonic clock, which readers in other processes share.
    VirtualOutputWriter();
    // On `clock`: receipt ticks, the stale rule and freshness follow it.
    explicit VirtualOutputWriter(Clock clock);
    ~VirtualOutputWriter();
    VirtualOutputWriter(const VirtualOutputWriter&) = delete;
    VirtualOutputWriter& operator=(const VirtualOutputWriter&) = delete;

    // Starts the thread for an output of that size; false when this process cannot own the region.
    [[nodiscard]] bool Start(int targetWidth, int targetHeight);
    void StopThread();
    void PublishBlack();
    // Hands a frame over without ever waiting for the writer; true when it was taken.
    [[nodiscard]] bool Submit(const std::uint8_t* rows, int width, int height, int rowStride, int rotation,
                              std::uint64_t generation);
    [[nodiscard]] std::uint64_t generation() const { return m_generation.load(); }
    [[nodiscard]] WriterStatistics Statistics() const;
    // Bytes held by the two hand-off buffers (pending and work), sized by the largest frame so far.
    [[nodiscard]] std::size_t HandOffBytes() const;

    enum class LayoutResult { Accepted, InvalidOptions, Rejected };
    LayoutResult SetLayout(int mode, unsigned optionA, double scale, double offsetX, double offsetY,
                           const double crops[4], int rotation, unsigned optionB);
    // Bytes written into `buffer` (0 when none); the output size goes to width and height.
    int CopyCanvas(std::uint8_t* buffer, int length, int* width, int* height);

private:
    // What the writer thread publishes for one pending frame.
    struct Composition {
        const std::uint8_t* pixels = nullptr; // null: the frame could not be composed
        bool scaled = false;                  // scaled frames are published with opaque alpha
        bool native = false;                  // scaled by the system's scaler
    };

    std::uint8_t* ClaimPendingSlot(int width, int height, int rotation, std::uint64_t generation);
    bool CommitPendingSlot(int width, int height, int rotation, std::uint64_t generation);
    void PublishBlackLocked();
    void WriteBlackLocked();
    void ThreadMain();
    void ComposeAndPublish(std::unique_lock<std::mutex>& lock, NativeScaler* scaler);
    Composition Compose(NativeScaler* scaler, const std::uint8_t* frame, int w, int h, int rotation, int ow,
                        int oh);
    void PublishLocked(const Composition& composed, int ow, int oh, std::uint64_t receipt, std::uint64_t now);

    const Clock m_clock;
    mutable std::mutex m_mutex;
    std::condition_variable m_wake;
    std::thread m_thread;
    bool m_stop = true;
    bool m_started = false;
    bool m_accepting = false;
    bool m_scaleMode = false;
    bool m_geometryWarning = false;
    std::atomic<std::uint64_t> m_generation{0};
    int m_targetWidth = 1280;
    int m_targetHeight = 720;
    // Pending frame. Submit fills the slot outside the mutex while m_filling is set; the writer thread
    // takes it only once it is pending, so the two never meet in it.
    bool m_pending = false;
    std::atomic<bool> m_filling{false};
    int m_pendingWidth = 1280;
    int m_pendingHeight = 720;
    int m_pendingRotation = 0;
    std::uint64_t m_pendingTick = 0;
    AlignedBuffer m_pendingBuffer;
    AlignedBuffer m_workBuffer;
    // Output.
    int m_outputWidth = 1280;
    int m_outputHeight = 720;
    AlignedBuffer m_composed;
    // The last published frame lives in the region itself (only this writer writes it, under the mutex).
    std::size_t m_lastFrameBytes = 0; // 0 = no last frame
    std::uint64_t m_lastFrameTick = 0;
    std::uint8_t* m_region = nullptr;
    // Statistics.
    std::uint64_t m_writtenFrames = 0;
    std::uint64_t m_latencyLastMs = 0;
    std::uint64_t m_latencyMaxMs = 0;
    std::uint64_t m_latencyTotalMs = 0;
    std::uint64_t m_queueOverwrites = 0;
    std::atomic<std::uint64_t> m_lockRejects{0};
    std::uint64_t m_staleDiscards = 0;
    std::uint64_t m_nativeScales = 0;
    std::uint64_t m_fallbackScales = 0;
    std::uint64_t m_composeLastUs = 0;
    std::uint64_t m_composeMaxUs = 0;
    double m_cropPercent = 0.0;
};

// Whether a frame's alpha bytes are published as they are or made opaque on the way in.
enum class FrameAlpha { AsDelivered, Opaque };

// Writes one frame into a mapped shared frame region under the sequence-word protocol, in one pass over
// its pixels (opaque alpha is set inside that copy). Null pixels write black: tick 0 and the payload the
// header announces zeroed; readers never read past it.
void WriteSharedFrame(std::uint8_t* region, std::uint32_t width, std::uint32_t height,
                      const std::uint8_t* pixels, std::uint64_t tick,
                      FrameAlpha alpha = FrameAlpha::AsDelivered);

// Microseconds of the steady clock.
[[nodiscard]] std::uint64_t SteadyMicroseconds();

} // namespace zolte
