#pragma once

#include <memory>
#include <string_view>

namespace zolte::platform {

// A mutex shared by name between processes of one user session ("Local\Name") or of the machine
// ("Global\Name"). Windows: a kernel mutex. POSIX: a lock file whose open-file-description locks
// die with the process, so a dead owner leaves the mutex free (an abandoned mutex counts as owned).
class NamedMutex {
public:
    // Creates the mutex or opens the existing one, without taking ownership; null on failure.
    static std::unique_ptr<NamedMutex> create(std::string_view name);
    // Opens only an existing mutex; null when no process holds one by that name.
    static std::unique_ptr<NamedMutex> openExisting(std::string_view name);
    // True when some process currently holds a mutex by that name.
    static bool exists(std::string_view name);

    virtual ~NamedMutex() = default;
    NamedMutex(const NamedMutex&) = delete;
    NamedMutex& operator=(const NamedMutex&) = delete;

    // Takes ownership without waiting; true also when the previous owner died holding it.
    [[nodiscard]] virtual bool tryLock() = 0;
    // Releases ownership taken by tryLock (no-op when not owned).
    virtual void unlock() = 0;
    [[nodiscard]] virtual bool owned() const = 0;

protected:
    NamedMutex() = default;
};

} // namespace zolte::platform
