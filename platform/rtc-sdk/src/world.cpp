#include "world.h"

#include "engine.h"

#include <cstring>
#include <string>

#ifdef _WIN32
#include <windows.h>
#endif

namespace zolte::rtc_standin {
namespace {

// strncpy writes no terminator when the source fills the space, so the last byte is set by hand.
// Longer text is cut to kTextCapacity - 1 characters.
void copyText(char (&to)[kTextCapacity], const char* from) {
    std::strncpy(to, from, kTextCapacity - 1);
    to[kTextCapacity - 1] = '\0';
}

Camera makeCamera(const char* id, const char* name, int type, std::initializer_list<CameraMode> modes,
                  int autoExposurePriority) {
    Camera camera;
    copyText(camera.id, id);
    copyText(camera.name, name);
    camera.deviceType = type;
    for (const auto& mode : modes)
        camera.modes[camera.modeCount++] = mode;
    camera.autoExposurePriority = autoExposurePriority;
    return camera;
}

// Device instance part of a camera's path. On Windows the cameras are published to the system's
// capture stack, which every process shares: the process id keeps one process's cameras apart from
// those another test process publishes at the same time.
std::string instanceTag(const char* stem) {
#ifdef _WIN32
    // With process id 4242 the stem 7&1a2b3c4d&0 becomes 7&1a2b3c4d&0&4242. Camera ids therefore
    // differ between runs on Windows, and a test should read them through cameraAt() instead of
    // hard-coding them.
    return std::string(stem) + "&" + std::to_string(::GetCurrentProcessId());
#else
    return stem;
#endif
}

// Frame times count units of 100 ns: 10,000,000 / 333333 gives 30 fps and 10,000,000 / 2000000
// gives 5 fps. The order matters to callers of cameraAt(), where index 0 is the USB camera.
std::vector<Camera> defaultCameras() {
    // 30 fps at the shortest frame time, down to 5 fps at the longest.
    auto mode = [](int w, int h) { return CameraMode{w, h, 333333, 2000000}; };
    const std::string usb = R"(\\?\usb#vid_1d6b&pid_0c21&mi_00#)" + instanceTag("7&1a2b3c4d&0") +
                            R"(#{65e8773d-8f56-11d0-a3b9-00a0c9223196}\global)";
    const std::string builtIn = R"(\\?\pci#ven_8086&dev_9a19&subsys_00000000#)" +
                                instanceTag("3&11583659&0") +
                                R"(#{65e8773d-8f56-11d0-a3b9-00a0c9223196}\global)";
    return {
        makeCamera(usb.c_str(), "USB HD Webcam", AliRTCSdk::AliEngineVideoDeviceTypeUsb,
                   {mode(1920, 1080), mode(1280, 720), mode(640, 480)}, 1),
        makeCamera(builtIn.c_str(), "Integrated Camera", AliRTCSdk::AliEngineVideoDeviceTypeBuiltIn,
                   {mode(1280, 720), mode(640, 480), mode(320, 240)}, 0),
    };
}

} // namespace

World& world() {
    // Built once on first use, even when threads race for it, and never destroyed, so a thread
    // still running at process exit can use the mutex and the lists.
    static World* instance = [] {
        auto* w = new World;
        w->cameras = defaultCameras();
        return w;
    }();
    return *instance;
}

Script currentScript() {
    std::lock_guard lock(world().mutex);
    return world().script;
}

// The output is written only on a match and must not be null. If two cameras share an id, the
// first in the list wins.
bool findCamera(const std::string& id, Camera* out) {
    std::lock_guard lock(world().mutex);
    for (const auto& camera : world().cameras)
        if (id == camera.id) {
            *out = camera;
            return true;
        }
    return false;
}

void countDraw(std::uint64_t window) {
    std::lock_guard lock(world().mutex);
    ++world().draws[window];
}

void recordCallback(const char* name) {
    std::lock_guard lock(world().mutex);
    world().trace.emplace_back(name);
}

void reset() {
    // Runs before the lock is taken, because the mutex is not recursive and a callee that locked
    // it again would hang.
    withdrawCamerasFromSystem();
    auto& w = world();
    // One lock covers the whole reset, so no reader sees a new script beside old counters.
    // enginesAlive is left alone: it counts engines that exist now, not events since the last
    // reset.
    std::lock_guard lock(w.mutex);
    w.script = Script{};
    w.cameras = defaultCameras();
    w.cameraListQueries = 0;
    w.draws.clear();
    w.remoteFramesReturned = 0;
    w.trace.clear();
    w.lastJoinKind = 0;
    w.lastJoinToken.clear();
    w.enginesCreated = 0;
}

void setScript(const Script& script) {
    std::lock_guard lock(world().mutex);
    world().script = script;
}

// To change one setting, take this copy, edit it and hand it to setScript(). The two calls lock
// separately, so a change made between them by another thread is overwritten.
Script script() {
    return currentScript();
}

void clearCameras() {
    {
        std::lock_guard lock(world().mutex);
        world().cameras.clear();
    }
    // Called after the inner scope has released the mutex, so that publishing can read the camera
    // list under its own lock.
    republishCameras();
}

void addCamera(const Camera& camera) {
    {
        std::lock_guard lock(world().mutex);
        world().cameras.push_back(camera);
    }
    republishCameras();
}

int cameraCount() {
    std::lock_guard lock(world().mutex);
    return static_cast<int>(world().cameras.size());
}

// The list can shrink between cameraCount() and this call, so the index is checked again under the
// lock.
bool cameraAt(int index, Camera* out) {
    std::lock_guard lock(world().mutex);
    if (index < 0 || index >= static_cast<int>(world().cameras.size()) || !out)
        return false;
    *out = world().cameras[static_cast<std::size_t>(index)];
    return true;
}

void notifyDeviceChange() {
    if (auto* engine = StandInEngine::current())
        engine->postDeviceNotification();
}

// A camera without the control gives the same false as an unknown id, and both outputs then stay
// unchanged.
bool readCameraControl(const char* id, int property, std::int32_t* value, std::int32_t* flags) {
    if (!id || property != 19 || !value || !flags)
        return false;
    std::lock_guard lock(world().mutex);
    for (const auto& camera : world().cameras)
        if (std::strcmp(camera.id, id) == 0 && camera.hasCameraControl) {
            *value = camera.autoExposurePriority;
            *flags = 2; // manual
            return true;
        }
    return false;
}

// The flags are ignored, so a later read reports 2 whatever was passed here.
bool writeCameraControl(const char* id, int property, std::int32_t value, std::int32_t /*flags*/) {
    if (!id || property != 19)
        return false;
    std::lock_guard lock(world().mutex);
    for (auto& camera : world().cameras)
        if (std::strcmp(camera.id, id) == 0 && camera.hasCameraControl) {
            camera.autoExposurePriority = value;
            return true;
        }
    return false;
}

void raiseError(int code, const char* message) {
    if (auto* engine = StandInEngine::current())
        engine->postError(code, message ? message : "");
}

void raiseConnectionStatus(int status, int reason) {
    if (auto* engine = StandInEngine::current())
        engine->postConnectionStatus(status, reason);
}

void releaseWithheldLeave() {
    if (auto* engine = StandInEngine::current())
        engine->releaseWithheldLeave();
}

int engineCount() {
    std::lock_guard lock(world().mutex);
    return world().enginesAlive;
}

int enginesCreated() {
    std::lock_guard lock(world().mutex);
    return world().enginesCreated;
}

int cameraListQueries() {
    std::lock_guard lock(world().mutex);
    return world().cameraListQueries;
}

std::uint64_t viewDraws(std::uint64_t window) {
    std::lock_guard lock(world().mutex);
    // find() is used because operator[] would add an entry for a window that was never drawn.
    const auto it = world().draws.find(window);
    return it == world().draws.end() ? 0 : it->second;
}

std::uint64_t remoteFramesReturned() {
    std::lock_guard lock(world().mutex);
    return world().remoteFramesReturned;
}

// The count belongs to the frame pool, not to World, so the world mutex is not involved. For the
// mappings of one stretch, subtract two readings: 30 before and 37 after means 7 made.
std::uint64_t frameMappingsMade() {
    return framePool().counts().made;
}

// The count is the total since the last reset, not a number of further frames. The wait releases
// the mutex while it sleeps, and code that raises the counter must notify changed to wake it
// early. On timeout the result is whether the total has been reached by then.
bool waitRemoteFramesReturned(std::uint64_t count, int timeoutMs) {
    std::unique_lock lock(world().mutex);
    return world().changed.wait_for(lock, std::chrono::milliseconds(timeoutMs),
                                    [&] { return world().remoteFramesReturned >= count; });
}

bool waitCallbacksIdle(int timeoutMs) {
    auto* engine = StandInEngine::current();
    // Having no engine counts as idle, so the call returns true at once.
    return !engine || engine->waitIdle(timeoutMs);
}

// Returns the full length without the terminator, even when the text was cut, so a caller can pass
// null first to learn the size. For the names a and bc the text takes 5 characters; a capacity of
// 4 receives the first 3 and a terminator, and the result is still 5.
int callbackTrace(char* buffer, int capacity) {
    std::string all;
    {
        std::lock_guard lock(world().mutex);
        for (const auto& name : world().trace)
            all += name + "\n";
    }
    if (buffer && capacity > 0) {
        const auto n = std::min<std::size_t>(all.size(), static_cast<std::size_t>(capacity - 1));
        std::memcpy(buffer, all.data(), n);
        buffer[n] = '\0';
    }
    return static_cast<int>(all.size());
}

// Kind and token are read under one lock, so they belong together. The return value is the kind,
// so a token cut to fit the buffer is not reported.
int lastJoinKind(char* token, int capacity) {
    std::lock_guard lock(world().mutex);
    if (token && capacity > 0) {
        const auto n =
            std::min<std::size_t>(world().lastJoinToken.size(), static_cast<std::size_t>(capacity - 1));
        std::memcpy(token, world().lastJoinToken.data(), n);
        token[n] = '\0';
    }
    return world().lastJoinKind;
}

} // namespace zolte::rtc_standin
