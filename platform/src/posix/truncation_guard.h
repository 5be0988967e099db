#pragma once

#include <cstddef>

namespace zolte::platform::detail {

// Keeps a mapped view of a shared file usable when another process cuts the file short: a touch of
// the lost part (SIGBUS) maps zero pages in place of what is gone, from the faulting page to the end
// of the view, and marks the view struck; the access then reads zeros (a write goes nowhere) instead
// of ending the process. Faults anywhere else go on to the handler that was installed before.
class TruncationGuard {
public:
    // Watches a view; a slot number, or -1 when all slots are taken (the view is then unguarded).
    [[nodiscard]] static int watch(void* view, std::size_t size, bool writable) noexcept;
    // Stops watching, before the view is unmapped.
    static void forget(int slot) noexcept;
    // True once a fault in that view was absorbed.
    [[nodiscard]] static bool struck(int slot) noexcept;
};

} // namespace zolte::platform::detail
