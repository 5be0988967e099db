#pragma once

#include <windows.h>

namespace zolte::dshow {

// A recursive in-process lock: the filter's one state lock is taken again by pins of the same filter.
class CCritSec {
public:
    CCritSec() { ::InitializeCriticalSection(&m_section); }
    ~CCritSec() { ::DeleteCriticalSection(&m_section); }
    CCritSec(const CCritSec&) = delete;
    CCritSec& operator=(const CCritSec&) = delete;

    void Lock() { ::EnterCriticalSection(&m_section); }
    void Unlock() { ::LeaveCriticalSection(&m_section); }

private:
    CRITICAL_SECTION m_section;
};

class CAutoLock {
public:
    explicit CAutoLock(CCritSec* lock)
        : m_lock(lock) {
        m_lock->Lock();
    }
    ~CAutoLock() { m_lock->Unlock(); }
    CAutoLock(const CAutoLock&) = delete;
    CAutoLock& operator=(const CAutoLock&) = delete;

private:
    CCritSec* m_lock;
};

} // namespace zolte::dshow
