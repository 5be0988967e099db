#pragma once

#include <atomic>
#include <cstdint>

namespace zolte::helper {

// The three process-wide one-byte flags of a helper, shared by the main loop, the command reader and the
// console-control handler. Only atomic exchange and load touch them, so they need no lock and are safe
// to set from a signal handler.
class HelperFlags {
public:
    void setLive(bool on) noexcept { m_live.exchange(on ? 1 : 0); }
    void setQuit() noexcept { m_quit.exchange(1); }
    void setStop() noexcept { m_stop.exchange(1); }

    [[nodiscard]] bool live() const noexcept { return m_live.load() != 0; }
    [[nodiscard]] bool quit() const noexcept { return m_quit.load() != 0; }
    [[nodiscard]] bool stop() const noexcept { return m_stop.load() != 0; }

private:
    std::atomic<std::uint8_t> m_live{0};
    std::atomic<std::uint8_t> m_quit{0};
    std::atomic<std::uint8_t> m_stop{0};
};
static_assert(std::atomic<std::uint8_t>::is_always_lock_free);

// The helper program's own flags.
[[nodiscard]] HelperFlags& processFlags() noexcept;

} // namespace zolte::helper
