/*
 * Offers a Windows named mutex as a lock that is tried without waiting. Creating and opening both
 * return null when no handle is obtained, and neither takes the lock. tryLock and unlock keep the
 * ownership in m_owned, and exists merely probes the name.
 */
#include "zolte/platform/named_mutex.h"

#include "zolte/platform/win/unicode.h"
#include "zolte/platform/win/unique_handle.h"

namespace zolte::platform {
namespace {

class WinNamedMutex final : public NamedMutex {
public:
    explicit WinNamedMutex(win::UniqueHandle h)
        : m_handle(std::move(h)) {}
    // This runs before m_handle is destroyed, so an owned mutex is released rather than left
    // abandoned.
    ~WinNamedMutex() override { unlock(); }

    bool tryLock() override {
        // Windows lets an owner acquire its mutex again and then expects as many releases.
        // Skipping the wait while owned keeps that count at one.
        if (!m_owned) {
            const DWORD rc = ::WaitForSingleObject(m_handle.get(), 0);
            // A mutex left by a dead owner is ours now, and usable.
            m_owned = rc == WAIT_OBJECT_0 || rc == WAIT_ABANDONED;
        }
        return m_owned;
    }
    void unlock() override {
        // Windows accepts the release only from the thread that acquired the mutex, so unlock
        // belongs on the thread that called tryLock.
        if (m_owned)
            ::ReleaseMutex(m_handle.get());
        m_owned = false;
    }
    bool owned() const override { return m_owned; }

private:
    win::UniqueHandle m_handle;
    bool m_owned = false;
};

} // namespace

std::unique_ptr<NamedMutex> NamedMutex::create(std::string_view name) {
    win::UniqueHandle h(::CreateMutexW(nullptr, FALSE, win::widen(name).c_str()));
    if (!h.valid())
        return nullptr;
    return std::make_unique<WinNamedMutex>(std::move(h));
}

std::unique_ptr<NamedMutex> NamedMutex::openExisting(std::string_view name) {
    win::UniqueHandle h(::OpenMutexW(SYNCHRONIZE | MUTEX_MODIFY_STATE, FALSE, win::widen(name).c_str()));
    if (!h.valid())
        return nullptr;
    return std::make_unique<WinNamedMutex>(std::move(h));
}

bool NamedMutex::exists(std::string_view name) {
    win::UniqueHandle h(::OpenMutexW(SYNCHRONIZE, FALSE, win::widen(name).c_str()));
    // Access denied still means the object exists (another user's or the installer's).
    return h.valid() || ::GetLastError() == ERROR_ACCESS_DENIED;
}

} // namespace zolte::platform
