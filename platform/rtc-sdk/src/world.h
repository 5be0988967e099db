#pragma once

// Process-wide state of the stand-in: the script, the cameras and what tests observe.

#include "rtc_sdk/standin_control.h"

#include <condition_variable>
#include <cstdint>
#include <map>
#include <mutex>
#include <string>
#include <vector>

namespace zolte::rtc_standin {

struct World {
    std::mutex mutex;
    std::condition_variable changed;
    Script script;
    std::vector<Camera> cameras;
    int enginesAlive = 0;
    int enginesCreated = 0;
    int cameraListQueries = 0;
    std::map<std::uint64_t, std::uint64_t> draws;
    std::uint64_t remoteFramesReturned = 0;
    std::vector<std::string> trace;
    int lastJoinKind = 0;
    std::string lastJoinToken;
};

World& world();
// Copy of the script under the lock.
Script currentScript();
// A camera by id; false when missing.
bool findCamera(const std::string& id, Camera* out);
void countDraw(std::uint64_t window);
void recordCallback(const char* name);
// After the camera list changed: publishes it again when it was published (a device change).
void republishCameras();

} // namespace zolte::rtc_standin
