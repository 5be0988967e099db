/*
 * Recycles picture memory by exact byte size. An acquired buffer is an idle mapping or a new one,
 * wrapped in a shared pointer whose deleter calls giveBack, so memory returns by itself when the
 * last holder lets go. The deleter also holds the State, which therefore outlives the pool while
 * buffers are out. The pool's own methods collect mappings to discard under the mutex and unmap
 * them after releasing it.
 */
#include "frame_pool.h"

#include "frame_memory.h"

#include <algorithm>
#include <map>
#include <mutex>
#include <new>
#include <utility>
#include <vector>

namespace zolte::rtc_standin {

namespace {

struct Mapping {
    void* memory;
    std::size_t bytes;
};

void unmapAll(const std::vector<Mapping>& mappings) {
    for (const Mapping& m : mappings)
        freeFrameMemory(m.memory, m.bytes);
}

} // namespace

struct FramePool::State {
    struct Size {
        std::vector<void*> idle;
        std::uint64_t lastRequest = 0;
    };

    explicit State(Limits l)
        : limits(l) {}

    [[nodiscard]] bool staleLocked(const Size& size) const {
        // Age is counted in requests, not time: with the default 256, a size last asked for at
        // request 10 turns stale at request 267, since 267 - 10 = 257.
        return requests - size.lastRequest > limits.staleAfterRequests;
    }

    // Takes an idle mapping of `bytes` (null when there is none) and drops the sizes no longer asked for
    // into `unmap`.
    void* takeLocked(std::size_t bytes, std::vector<Mapping>& unmap) {
        ++requests;
        Size& size = sizes[bytes];
        // Stamped before the sweep below, so the size being asked for is not stale and its entry
        // survives.
        size.lastRequest = requests;
        void* memory = nullptr;
        if (!size.idle.empty()) {
            memory = size.idle.back();
            size.idle.pop_back();
            ++reused;
        }
        for (auto it = sizes.begin(); it != sizes.end();) {
            if (!staleLocked(it->second)) {
                ++it;
                continue;
            }
            for (void* idle : it->second.idle)
                unmap.push_back({idle, it->first});
            it = sizes.erase(it);
        }
        return memory;
    }

    // Called by the last holder of a buffer.
    void giveBack(void* memory, std::size_t bytes) noexcept {
        try {
            std::lock_guard lock(mutex);
            const auto it = sizes.find(bytes);
            // A mapping is kept only if the pool still lives, its size still has an entry and
            // there is room: with the default limit of 8, a ninth idle one is unmapped.
            if (open && it != sizes.end() && !staleLocked(it->second) &&
                it->second.idle.size() < limits.idlePerSize) {
                it->second.idle.push_back(memory);
                return;
            }
        } catch (...) {
            // no room to keep it: unmapped below
        }
        // The lock ended with the try block, so the unmapping does not hold up other threads.
        freeFrameMemory(memory, bytes);
    }

    void takeAllIdleLocked(std::vector<Mapping>& unmap) {
        for (auto& [bytes, size] : sizes) {
            for (void* idle : size.idle)
                unmap.push_back({idle, bytes});
            size.idle.clear();
        }
    }

    mutable std::mutex mutex;
    const Limits limits;
    bool open = true;
    std::uint64_t requests = 0;
    std::uint64_t made = 0;
    std::uint64_t reused = 0;
    std::map<std::size_t, Size> sizes;
};

FramePool::FramePool()
    : FramePool(Limits{}) {}

FramePool::FramePool(Limits limits)
    : m_state(std::make_shared<State>(limits)) {}

FramePool::~FramePool() {
    std::vector<Mapping> unmap;
    {
        std::lock_guard lock(m_state->mutex);
        // From here on giveBack unmaps the buffers still held instead of storing them for a pool
        // that is gone.
        m_state->open = false;
        m_state->takeAllIdleLocked(unmap);
    }
    unmapAll(unmap);
}

FrameBuffer FramePool::acquire(std::size_t bytes) {
    // Zero counts as one byte; idleOfSize rounds the same way, so both use the same key.
    bytes = std::max<std::size_t>(bytes, 1);
    std::vector<Mapping> unmap;
    void* memory;
    {
        std::lock_guard lock(m_state->mutex);
        memory = m_state->takeLocked(bytes, unmap);
    }
    unmapAll(unmap);
    if (!memory) {
        // Made outside the mutex, so other threads can take and return buffers meanwhile. The
        // counter goes up only after success.
        memory = allocateFrameMemory(bytes);
        if (!memory)
            throw std::bad_alloc();
        std::lock_guard lock(m_state->mutex);
        ++m_state->made;
    }
    auto* start = static_cast<std::uint8_t*>(memory);
    return {
        std::shared_ptr<std::uint8_t>(
            start, [state = m_state, bytes](std::uint8_t* returned) { state->giveBack(returned, bytes); }),
        bytes};
}

FramePool::Counts FramePool::counts() const {
    std::lock_guard lock(m_state->mutex);
    Counts counts{m_state->made, m_state->reused, 0};
    for (const auto& [bytes, size] : m_state->sizes)
        counts.idle += size.idle.size();
    return counts;
}

std::size_t FramePool::idleOfSize(std::size_t bytes) const {
    std::lock_guard lock(m_state->mutex);
    const auto it = m_state->sizes.find(std::max<std::size_t>(bytes, 1));
    return it == m_state->sizes.end() ? 0 : it->second.idle.size();
}

void FramePool::releaseIdle() {
    std::vector<Mapping> unmap;
    {
        std::lock_guard lock(m_state->mutex);
        m_state->takeAllIdleLocked(unmap);
    }
    unmapAll(unmap);
}

FramePool& framePool() {
    // Never destroyed: engine threads may still hand pictures back while the process ends.
    static auto* const pool = new FramePool;
    return *pool;
}

} // namespace zolte::rtc_standin
