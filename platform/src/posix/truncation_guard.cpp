/*
 * Keeps a fixed table of address ranges that a process-wide SIGBUS handler searches for the
 * faulting address. The first watch installs the handler, and each watch claims a free slot until
 * forget gives it back. The handler shares the slots with other threads through atomics, since it
 * could deadlock on a lock held by the code it interrupted.
 */
#include "truncation_guard.h"

#include <array>
#include <atomic>
#include <csignal>
#include <cstdint>
#include <mutex>
#include <sys/mman.h>
#include <unistd.h>

namespace zolte::platform::detail {
namespace {

// Read by the signal handler: lock-free atomics only.
struct Slot {
    std::atomic<bool> claimed{false};
    std::atomic<std::uintptr_t> begin{0}; // 0 while the slot watches nothing
    std::atomic<std::uintptr_t> end{0};
    std::atomic<int> protection{PROT_READ};
    std::atomic<bool> struck{false};
};

std::array<Slot, 16> g_slots;
std::uintptr_t g_pageSize = 4096;
struct sigaction g_previous {};
std::once_flag g_installed;

// The handler that was there before ours, as the kernel would have called it.
void forward(int signal, siginfo_t* info, void* context) {
    if ((g_previous.sa_flags & SA_SIGINFO) != 0 && g_previous.sa_sigaction != nullptr) {
        g_previous.sa_sigaction(signal, info, context);
        return;
    }
    // SIG_IGN is treated like SIG_DFL, since merely returning would repeat the fault without end.
    if (g_previous.sa_handler == SIG_DFL || g_previous.sa_handler == SIG_IGN) {
        // The faulting access runs again on return and now meets the default action.
        ::signal(signal, SIG_DFL);
        return;
    }
    g_previous.sa_handler(signal);
}

void onBusError(int signal, siginfo_t* info, void* context) {
    const auto address = reinterpret_cast<std::uintptr_t>(info->si_addr);
    for (auto& slot : g_slots) {
        const std::uintptr_t begin = slot.begin.load(std::memory_order_acquire);
        const std::uintptr_t end = slot.end.load(std::memory_order_acquire);
        if (begin == 0 || address < begin || address >= end)
            continue;
        // MAP_FIXED needs a page-aligned address: with 4096-byte pages, 0x12345 becomes 0x12000.
        const std::uintptr_t page = address & ~(g_pageSize - 1);
        // Uses the view's own protection, so a write that faulted can succeed when it runs again.
        void* zeros = ::mmap(reinterpret_cast<void*>(page), end - page, slot.protection.load(),
                             MAP_PRIVATE | MAP_ANONYMOUS | MAP_FIXED, -1, 0);
        if (zeros != MAP_FAILED) {
            slot.struck.store(true);
            return;
        }
    }
    forward(signal, info, context);
}

void install() {
    g_pageSize = static_cast<std::uintptr_t>(::sysconf(_SC_PAGESIZE));
    struct sigaction action {};
    action.sa_sigaction = onBusError;
    action.sa_flags = SA_SIGINFO;
    sigemptyset(&action.sa_mask);
    ::sigaction(SIGBUS, &action, &g_previous);
}

} // namespace

int TruncationGuard::watch(void* view, std::size_t size, bool writable) noexcept {
    try {
        std::call_once(g_installed, install);
    } catch (...) {
        return -1;
    }
    for (int i = 0; i < static_cast<int>(g_slots.size()); ++i) {
        Slot& slot = g_slots[static_cast<std::size_t>(i)];
        bool expected = false;
        // The exchange lets only one of several threads take a free slot.
        if (!slot.claimed.compare_exchange_strong(expected, true))
            continue;
        const auto begin = reinterpret_cast<std::uintptr_t>(view);
        // Cleared here and not in forget, so a reused slot does not start out struck.
        slot.struck.store(false);
        slot.protection.store(writable ? PROT_READ | PROT_WRITE : PROT_READ);
        slot.end.store(begin + size, std::memory_order_release);
        // Stored last because a zero begin makes the handler skip the slot: once it sees the new
        // begin, it also sees the matching end and protection.
        slot.begin.store(begin, std::memory_order_release);
        return i;
    }
    return -1;
}

void TruncationGuard::forget(int slot) noexcept {
    if (slot < 0)
        return;
    Slot& s = g_slots[static_cast<std::size_t>(slot)];
    s.begin.store(0, std::memory_order_release);
    s.end.store(0, std::memory_order_release);
    // Released last, so no other watch can fill the slot while its range is still being cleared.
    s.claimed.store(false);
}

bool TruncationGuard::struck(int slot) noexcept {
    return slot >= 0 && g_slots[static_cast<std::size_t>(slot)].struck.load();
}

} // namespace zolte::platform::detail
