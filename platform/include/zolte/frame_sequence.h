#pragma once

// The readers' half of the sequence-word protocol that the shared frame region and the frame files both
// follow: the writer makes the word odd before it touches a frame and even again (changed) after it, with
// full fences on both sides. A reader takes what it read between two equal, even readings of the word and
// nothing else. Header only: every reader, the x86 filter included, compiles it into its own module.

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <type_traits>

namespace zolte {

// The writer changes the word with atomic read-modify-writes from another process; read it as an atomic.
[[nodiscard]] inline std::uint32_t loadSequenceWord(const std::byte* word) noexcept {
    auto* value = reinterpret_cast<std::uint32_t*>(const_cast<std::byte*>(word));
    return std::atomic_ref<std::uint32_t>(*value).load(std::memory_order_acquire);
}

struct SequencedRead {
    // The last body ran between two equal, even readings: what it read is one whole write.
    bool stable = false;
    // Some body ran while a write overlapped it: whatever that body wrote may mix two frames, even when
    // a later try was stable (its body need not write the same bytes).
    bool disturbed = false;
};

// Up to `tries` tries, each: read the word; odd (a write in progress) -> `onBusy()` and the next try;
// full fence; `body()`; full fence; read the word again; changed -> the next try. Stops at the first
// stable try. `onBusy` may take the read so far, to wait differently once a write has spoilt a body.
template <class Body, class OnBusy>
SequencedRead readSequenceChecked(const std::byte* sequenceWord, int tries, Body&& body, OnBusy&& onBusy) {
    SequencedRead read;
    for (int attempt = 0; attempt < tries; ++attempt) {
        const std::uint32_t before = loadSequenceWord(sequenceWord);
        if (before % 2 != 0) {
            if constexpr (std::is_invocable_v<OnBusy&, const SequencedRead&>)
                onBusy(read);
            else
                onBusy();
            continue;
        }
        std::atomic_thread_fence(std::memory_order_seq_cst);
        body();
        std::atomic_thread_fence(std::memory_order_seq_cst);
        if (loadSequenceWord(sequenceWord) == before) {
            read.stable = true;
            return read;
        }
        read.disturbed = true;
    }
    return read;
}

} // namespace zolte
