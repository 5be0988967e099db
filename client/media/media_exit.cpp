#include "media_exit.h"

#include "media_service.h"

#include <algorithm>
#include <cstdlib>
#include <mutex>
#include <utility>
#include <vector>

namespace media_exit {
namespace {

std::mutex watchLock;

// Never freed: the exit handler reads it after other finalizers ran.
std::vector<MediaService*>& watched() {
    static auto* const services = new std::vector<MediaService*>;
    return *services;
}

void stopWatched() {
    std::vector<MediaService*> services;
    {
        const std::lock_guard guard(watchLock);
        services = std::exchange(watched(), {});
    }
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

void forget(MediaService* service) {
    const std::lock_guard guard(watchLock);
    std::erase(watched(), service);
}

} // namespace media_exit
