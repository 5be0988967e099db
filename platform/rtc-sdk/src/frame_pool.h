#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>

namespace zolte::rtc_standin {

// Picture memory from a FramePool, shared by its copies: the memory goes back to its pool only when the
// last copy is gone, so a picture handed out is never rewritten while anyone still holds it. Its bytes
// are whatever the memory held before: the writer fills every byte it hands on.
class FrameBuffer {
public:
    FrameBuffer() = default;

    [[nodiscard]] std::uint8_t* data() { return m_memory.get(); }
    [[nodiscard]] const std::uint8_t* data() const { return m_memory.get(); }
    [[nodiscard]] std::size_t size() const { return m_size; }
    [[nodiscard]] std::uint8_t& operator[](std::size_t at) { return m_memory.get()[at]; }
    [[nodiscard]] const std::uint8_t& operator[](std::size_t at) const { return m_memory.get()[at]; }
    // How many copies hold this memory (0 for an empty buffer).
    [[nodiscard]] long holders() const { return m_memory.use_count(); }

private:
    friend class FramePool;
    FrameBuffer(std::shared_ptr<std::uint8_t> memory, std::size_t size)
        : m_memory(std::move(memory))
        , m_size(size) {}

    std::shared_ptr<std::uint8_t> m_memory;
    std::size_t m_size = 0;
};

// Picture memory for a stream of pictures of a few sizes: the mappings that come back are handed out
// again for the same size, so a steady stream makes only as many mappings of a size as it holds at
// once. At most `idlePerSize` mappings of a size wait to be handed out again; those of a size nobody
// asked for in the last `staleAfterRequests` requests (a camera that changed its size) are unmapped.
// Thread-safe; buffers may outlive their pool.
class FramePool {
public:
    struct Limits {
        std::size_t idlePerSize = 8;
        std::uint64_t staleAfterRequests = 256;
    };
    struct Counts {
        std::uint64_t made = 0;   // mappings made
        std::uint64_t reused = 0; // requests served by a mapping that came back
        std::size_t idle = 0;     // mappings waiting to be handed out again
    };

    FramePool();
    explicit FramePool(Limits limits);
    ~FramePool(); // idle mappings are unmapped; held ones when their last holder lets go
    FramePool(const FramePool&) = delete;
    FramePool& operator=(const FramePool&) = delete;

    // Memory of `bytes` bytes (at least one) that no one else holds; throws std::bad_alloc when no
    // mapping can be made.
    [[nodiscard]] FrameBuffer acquire(std::size_t bytes);
    [[nodiscard]] Counts counts() const;
    [[nodiscard]] std::size_t idleOfSize(std::size_t bytes) const;
    // Unmaps every idle mapping (the stream has stopped).
    void releaseIdle();

private:
    struct State;
    std::shared_ptr<State> m_state;
};

// The pool every picture of the stand-in engine comes from.
FramePool& framePool();

} // namespace zolte::rtc_standin
