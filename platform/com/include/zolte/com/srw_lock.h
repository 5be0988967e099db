#pragma once

#include <windows.h>

namespace zolte::com {

// One exclusive slim reader/writer lock; usable with std::lock_guard and std::unique_lock.
class SrwLock {
public:
    SrwLock() noexcept = default;
    SrwLock(const SrwLock&) = delete;
    SrwLock& operator=(const SrwLock&) = delete;

    void lock() noexcept { ::AcquireSRWLockExclusive(&m_lock); }
    void unlock() noexcept { ::ReleaseSRWLockExclusive(&m_lock); }
    [[nodiscard]] bool try_lock() noexcept { return ::TryAcquireSRWLockExclusive(&m_lock) != 0; }

private:
    SRWLOCK m_lock = SRWLOCK_INIT;
};

} // namespace zolte::com
