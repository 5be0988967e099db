/*
 * Creates and destroys the process's single engine and stores library-wide options, with one mutex
 * serialising everything except the version query.
 */
#include "engine.h"
#include "world.h"

#include <mutex>
#include <string>

namespace AliRTCSdk {
namespace {

// Taken before world().mutex where both are held; keep that order to avoid deadlock.
std::mutex g_lifecycle;
std::string g_logFolder;
bool g_h5Compatible = false;

} // namespace

AliEngine* AliEngine::Create(const char* /*extras*/) {
    using namespace zolte::rtc_standin;
    std::lock_guard lock(g_lifecycle);
    if (currentScript().createFails)
        return nullptr;
    // One engine per process, as with the vendor's library.
    if (StandInEngine::current())
        return nullptr;
    auto* engine = new StandInEngine;
    StandInEngine::setCurrent(engine);
    {
        std::lock_guard worldLock(world().mutex);
        ++world().enginesAlive;
        ++world().enginesCreated;
    }
    return engine;
}

void AliEngine::Destroy(AliEngineDestroyDone done, void* context) {
    using namespace zolte::rtc_standin;
    {
        std::lock_guard lock(g_lifecycle);
        if (auto* engine = StandInEngine::current()) {
            engine->shutdown();
            // Cleared before the delete so that current() does not hand out a freed engine.
            StandInEngine::setCurrent(nullptr);
            delete engine;
            std::lock_guard worldLock(world().mutex);
            --world().enginesAlive;
        }
    }
    // Runs after g_lifecycle is released, because a callback that calls Create would otherwise
    // deadlock on this non-recursive mutex. It also runs when no engine existed.
    if (done)
        done(context);
}

const char* AliEngine::GetSDKVersion() {
    return "2.6.0-standin";
}

int AliEngine::SetLogDirPath(const char* utf8Folder) {
    std::lock_guard lock(g_lifecycle);
    // A null or empty folder leaves the earlier setting in place.
    if (!utf8Folder || !*utf8Folder)
        return -1;
    g_logFolder = utf8Folder;
    return 0;
}

int AliEngine::SetH5CompatibleMode(bool enable) {
    std::lock_guard lock(g_lifecycle);
    g_h5Compatible = enable;
    return 0;
}

} // namespace AliRTCSdk
