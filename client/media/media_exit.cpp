#include "media_exit.h"

#include "media_service.h"
#include "zolte/platform/exit_cleanup.h"

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <thread>
#include <utility>
#include <vector>

namespace media_exit {
namespace {

std::mutex watchLock;
std::atomic<StopsBegin> stopsBegin{nullptr};

// Never freed: the exit handler reads it after other finalizers ran.
std::vector<MediaService*>& watched() {
    static auto* const services = new std::vector<MediaService*>;
    return *services;
}

// Ends the process once the stops took `limit`, unless it is destroyed first.
class StopWatchdog {
public:
    explicit StopWatchdog(std::chrono::milliseconds limit)
        : m_limit(limit)
        , m_thread([this] { watch(); }) {}
    ~StopWatchdog() {
        {
            const std::lock_guard guard(m_lock);
            m_stopped = true;
        }
        m_changed.notify_one();
        m_thread.join();
    }
    StopWatchdog(const StopWatchdog&) = delete;
    StopWatchdog& operator=(const StopWatchdog&) = delete;

private:
    void watch() {
        std::unique_lock guard(m_lock);
        if (m_changed.wait_for(guard, m_limit, [this] { return m_stopped; }))
            return;
        // Standard error only: the log's lock may be held by the very thread that is stuck.
        std::fprintf(stderr, "media: the engine did not stop within %.1f s of the exit; ending without it\n",
                     std::chrono::duration<double>(m_limit).count());
        std::fflush(stderr);
        // The handlers registered before the stuck one never run: what they owe is done here.
        zolte::platform::runExitCleanup();
        std::_Exit(kStuckExitCode);
    }

    const std::chrono::milliseconds m_limit;
    std::mutex m_lock;
    std::condition_variable m_changed;
    bool m_stopped = false;
    std::thread m_thread; // last: it uses the members above
};

void stopWatched() {
    std::vector<MediaService*> services;
    {
        const std::lock_guard guard(watchLock);
        services = std::exchange(watched(), {});
    }
    if (services.empty())
        return;
    const std::chrono::milliseconds limit = stopLimit(services.size());
    if (const StopsBegin told = stopsBegin.load())
        told(limit);
    const StopWatchdog watchdog(limit);
    for (MediaService* service : services)
        service->stopForExit();
}

} // namespace

void watch(MediaService* service) {
    [[maybe_unused]] static const bool registered = std::atexit(stopWatched) == 0;
    const std::lock_guard guard(watchLock);
    if (std::find(watched().cbegin(), watched().cend(), service) == watched().cend())
        watched().push_back(service);
}

void onStopsBegin(StopsBegin told) {
    stopsBegin.store(told);
}

void forget(MediaService* service) {
    const std::lock_guard guard(watchLock);
    std::erase(watched(), service);
}

} // namespace media_exit
