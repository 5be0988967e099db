#pragma once

#include <cstdint>
#include <memory>

// The bridge's C interface as the media service uses it, one virtual per export. The shipped
// implementation forwards to the linked library; tests put a scripted engine behind the same calls.
// Texts are UTF-8; JSON results belong to the callee and stay valid until the same call on the same thread.
class RtcBridge {
public:
    using Handle = void*;

    virtual ~RtcBridge() = default;

    [[nodiscard]] virtual Handle create() = 0;
    virtual void destroy(Handle handle) = 0;
    [[nodiscard]] virtual int initialize(Handle handle, std::uint64_t localWindow, std::uint64_t remoteWindow,
                                         const char* logDir) = 0;
    [[nodiscard]] virtual const char* cameras(Handle handle) = 0;
    [[nodiscard]] virtual int preview(Handle handle, const char* cameraId, int enable, int mirror,
                                      int rotation) = 0;
    [[nodiscard]] virtual int start(Handle handle, const char* appId, const char* channelId,
                                    const char* userId, const char* nonce, const char* token,
                                    const char* role, const char* session, const char* tokenType,
                                    const char* remoteUserId, std::uint64_t timestamp, int width, int height,
                                    double frameRate, int rotation, int transform) = 0;
    [[nodiscard]] virtual int stop(Handle handle, int leaveTimeoutMs) = 0;
    [[nodiscard]] virtual const char* snapshot(Handle handle) = 0;
    [[nodiscard]] virtual int output(Handle handle, unsigned ai, unsigned virtualOutput) = 0;
};

// The ZolteRtcBridge library beside the program, where it is installed: the only place the shipped
// program loads it from (native_rtc_bridge.h).
[[nodiscard]] std::shared_ptr<RtcBridge> nativeRtcBridge();
