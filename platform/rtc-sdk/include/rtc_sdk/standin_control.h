#pragma once

// Controls of the stand-in RTC engine for tests and demos: the scripted behaviour of the channel, the
// loopback AI peer and the cameras, counters to observe it, and the operating system's view of the
// stand-in cameras (their capture modes and camera-control properties). Plain types only, so the
// calls work across library boundaries built with their own runtime copies.

#include "rtc_sdk/rtc_engine.h"

#include <cstdint>

namespace zolte::rtc_standin {

inline constexpr int kTextCapacity = 128;
inline constexpr int kModeCapacity = 16;

struct Script {
    // Engine bring-up and configuration codes (0 = accept).
    bool createFails = false;
    int listenerCode = 0;
    int deviceManagerCode = 0;
    int selectCameraCode = 0;
    int encoderConfigCode = 0;
    int captureConfigCode = 0;
    int localViewCode = 0;
    int remoteViewCode = 0;
    int enableLocalVideoCode = 0;
    int startPreviewCode = 0;
    int publishVideoCode = 0;
    // Channel.
    int joinCallCode = 0;       // what JoinChannel returns
    int joinResult = 0;         // what the join callback reports
    int leaveCallCode = 0;      // what LeaveChannel returns
    int leaveResult = 0;        // what the leave callback reports
    bool withholdLeave = false; // the leave callback waits for releaseWithheldLeave()
    // Loopback AI peer.
    bool aiPeerJoins = true;
    char aiPeerUserId[kTextCapacity] = "ai-peer";
    bool remoteFrames = true;           // the peer returns frames at all
    std::int64_t remoteFrameLimit = -1; // frames returned before the peer stalls; -1 = no limit
    int remoteWidth = 0;                // size of the returned frames; 0 = size of the published frame
    int remoteHeight = 0;
    int remoteRowPadding = 64; // bytes after each returned row
    // Cameras.
    bool captureFails = false; // the camera starts but delivers nothing and reports a capture error
    int statsIntervalMs = 2000;
    int callbackDelayMs = 5; // spacing of the channel callbacks
    int encodeDelayMs = 0;   // a slow encoder: between a sent frame's pre-encode and encoded samples
};

inline constexpr int kCaptureErrorCode = 0x01040104;

struct CameraMode {
    int width = 0;
    int height = 0;
    std::int64_t minFrameInterval = 333333; // 100-ns units
    std::int64_t maxFrameInterval = 2000000;
};

struct Camera {
    char id[kTextCapacity] = {};   // device path
    char name[kTextCapacity] = {}; // friendly name
    int deviceType = AliRTCSdk::AliEngineVideoDeviceTypeUnknown;
    int modeCount = 0;
    CameraMode modes[kModeCapacity];
    bool hasCameraControl = true;
    int autoExposurePriority = 0;
};

// Back to the defaults: the script above, the two default cameras (a USB webcam with 1920x1080,
// 1280x720 and 640x480 up to 30 fps whose auto-exposure priority is 1, and a built-in camera), and
// zeroed counters.
ALIRTC_API void reset();
ALIRTC_API void setScript(const Script& script);
ALIRTC_API Script script();

ALIRTC_API void clearCameras();
ALIRTC_API void addCamera(const Camera& camera);
ALIRTC_API int cameraCount();
ALIRTC_API bool cameraAt(int index, Camera* out);
// The device notification of a camera being plugged or unplugged.
ALIRTC_API void notifyDeviceChange();

// Camera-control property access as the operating system offers it (property 19 is the auto-exposure
// priority); false when the camera is unknown or has no control.
ALIRTC_API bool readCameraControl(const char* id, int property, std::int32_t* value, std::int32_t* flags);
ALIRTC_API bool writeCameraControl(const char* id, int property, std::int32_t value, std::int32_t flags);

// Makes the cameras (as listed now) visible to the operating system's capture stack of this process,
// as plugged-in cameras are: on Windows each becomes a DirectShow video input device whose device path
// is the camera's id, with stream capabilities and the camera-control property. Elsewhere the capture
// stack already reads the stand-in's cameras. Withdraw removes what this process published.
ALIRTC_API bool publishCamerasToSystem();
ALIRTC_API void withdrawCamerasFromSystem();

// Engine events a test can raise.
ALIRTC_API void raiseError(int code, const char* message);
ALIRTC_API void raiseConnectionStatus(int status, int reason);
ALIRTC_API void releaseWithheldLeave();

// Observations.
ALIRTC_API int engineCount(); // engines alive
ALIRTC_API int enginesCreated();
ALIRTC_API int cameraListQueries();
ALIRTC_API std::uint64_t viewDraws(std::uint64_t window);
ALIRTC_API std::uint64_t remoteFramesReturned();
// Memory mappings made for the engine's pictures since the process started: each picture lives in a
// mapping of its own, handed out again once no one holds it.
ALIRTC_API std::uint64_t frameMappingsMade();
// Waits until the AI peer has returned at least `count` frames in all; false on time-out.
ALIRTC_API bool waitRemoteFramesReturned(std::uint64_t count, int timeoutMs);
// Waits until the engine has no callback queued or running; false on time-out.
ALIRTC_API bool waitCallbacksIdle(int timeoutMs);
// Names of the listener callbacks delivered since reset, separated by '\n'; returns the full length.
ALIRTC_API int callbackTrace(char* buffer, int capacity);
// The last join: 1 by token, 2 by authentication record, 0 none. Copies the token it carried.
ALIRTC_API int lastJoinKind(char* token, int capacity);

} // namespace zolte::rtc_standin
