#include "rtc_bridge.h"
#include "zolte_rtc_bridge.h"

namespace {

zolte_rtc_handle engine(RtcBridge::Handle handle) {
    return static_cast<zolte_rtc_handle>(handle);
}

// Forwards every call to the linked library.
class NativeRtcBridge final : public RtcBridge {
public:
    Handle create() override { return zolte_rtc_create(); }
    void destroy(Handle handle) override { zolte_rtc_destroy(engine(handle)); }
    int initialize(Handle handle, std::uint64_t localWindow, std::uint64_t remoteWindow,
                   const char* logDir) override {
        return zolte_rtc_initialize(engine(handle), localWindow, remoteWindow, logDir);
    }
    const char* cameras(Handle handle) override { return zolte_rtc_cameras(engine(handle)); }
    int preview(Handle handle, const char* cameraId, int enable, int mirror, int rotation) override {
        return zolte_rtc_preview(engine(handle), cameraId, enable, mirror, rotation);
    }
    int start(Handle handle, const char* appId, const char* channelId, const char* userId, const char* nonce,
              const char* token, const char* role, const char* session, const char* tokenType,
              const char* remoteUserId, std::uint64_t timestamp, int width, int height, double frameRate,
              int rotation, int transform) override {
        return zolte_rtc_start(engine(handle), appId, channelId, userId, nonce, token, role, session,
                               tokenType, remoteUserId, timestamp, width, height, frameRate, rotation,
                               transform);
    }
    int stop(Handle handle, int leaveTimeoutMs) override {
        return zolte_rtc_stop(engine(handle), leaveTimeoutMs);
    }
    const char* snapshot(Handle handle) override { return zolte_rtc_snapshot(engine(handle)); }
    int output(Handle handle, unsigned ai, unsigned virtualOutput) override {
        return zolte_rtc_output(engine(handle), ai, virtualOutput);
    }
};

} // namespace

std::shared_ptr<RtcBridge> nativeRtcBridge() {
    return std::make_shared<NativeRtcBridge>();
}
