#pragma once

// Interface of the RTC engine library the bridge is built against: the static entry points, the engine
// and its two sub-interfaces, and the listener and frame-observer base classes that a client overrides.
// Every code is an int; 0 means success.

#include <cstdint>

#if defined(_WIN32)
#if defined(ALIRTC_SDK_BUILD)
#define ALIRTC_API __declspec(dllexport)
#else
#define ALIRTC_API __declspec(dllimport)
#endif
#else
#define ALIRTC_API __attribute__((visibility("default")))
#endif

namespace AliRTCSdk {

// The library's own text type, so no standard-library object crosses the library boundary.
class ALIRTC_API String {
public:
    String();
    String(const char* text);
    String(const String& other);
    String& operator=(const String& other);
    ~String();
    [[nodiscard]] const char* c_str() const;

private:
    char* m_text;
};

enum AliEngineInterfaceIdType {
    AliEngineInterfaceVideoDeviceManager = 1,
    AliEngineInterfaceMediaEngine = 2,
};

enum AliEngineVideoTrack {
    AliEngineVideoTrackNo = 0,
    AliEngineVideoTrackCamera = 1,
    AliEngineVideoTrackScreen = 2,
    AliEngineVideoTrackBoth = 3,
};

enum AliEngineAudioTrack {
    AliEngineAudioTrackNo = 0,
    AliEngineAudioTrackMic = 1,
};

enum AliEngineVideoSource {
    AliEngineVideoSourceCamera = 0,
    AliEngineVideoSourceScreenShare = 1,
};

enum AliEngineVideoFormat {
    AliEngineVideoFormatUnknown = -1,
    AliEngineVideoFormatBGRA = 0,
    AliEngineVideoFormatI420 = 1,
    AliEngineVideoFormatNV12 = 2,
    AliEngineVideoFormatNV21 = 3,
    AliEngineVideoFormatRGBA = 4,
};

// Bits of the frame positions an observer asks for.
enum AliEngineVideoObservePosition {
    AliEngineVideoObservePositionNone = 0,
    AliEngineVideoObservePositionPostCapture = 1,
    AliEngineVideoObservePositionPreRender = 2,
};

enum AliEngineVideoDeviceType {
    AliEngineVideoDeviceTypeUnknown = 0,
    AliEngineVideoDeviceTypeBuiltIn = 1,
    AliEngineVideoDeviceTypeVirtual = 2,
    AliEngineVideoDeviceTypeUsb = 3,
};

enum AliEngineRenderMode {
    AliEngineRenderModeAuto = 0,
    AliEngineRenderModeStretch = 1,
    AliEngineRenderModeFill = 2,
    AliEngineRenderModeCrop = 3,
};

enum AliEngineMirrorMode {
    AliEngineMirrorModeDefault = 0,
    AliEngineMirrorModeAll = 1,
    AliEngineMirrorModeNone = 2,
};

struct AliEngineVideoCanvas {
    void* displayView = nullptr; // native window; null detaches the view
    int renderMode = AliEngineRenderModeAuto;
    int mirrorMode = AliEngineMirrorModeDefault;
    int rotation = 0;
    std::uint32_t backgroundColor = 0;
};

struct AliEngineVideoEncoderConfiguration {
    int width = 640;
    int height = 480;
    int frameRate = 15;
    int bitrateKbps = 0;
    int minBitrateKbps = 0;
    int keyFrameIntervalMs = 1000;
    bool forceStrictKeyFrameInterval = false;
    int mirrorMode = 0;
    int orientationMode = 0;
    int rotation = 0;
    // Tuning the engine chooses by itself when left at -1.
    std::int32_t codecProfile = -1;
    std::int32_t codecLevel = -1;
    std::int32_t bFrames = -1;
    std::int32_t temporalLayers = -1;
    std::int32_t qualityPreference = -1;
    std::int32_t contentHint = -1;
    std::int64_t extendedFlags = -1;
};

struct AliEngineCameraCapturerConfiguration {
    int preference = 2; // 0 auto, 1 performance, 2 preview quality
    int fps = -1;       // -1 follows the encoder
    int cameraDirection = 0;
    int observeOriginal = 0;
    int textureCapture = 0;
    int exclusiveCapture = 0;
    int colorRange = 0;
};

// Authentication record of a join; optional texts may be null.
struct AliEngineAuthInfo {
    const char* channelId = nullptr;
    const char* userId = nullptr;
    const char* appId = nullptr;
    const char* nonce = nullptr;
    const char* token = nullptr;
    const char* role = nullptr;
    std::int64_t timestamp = 0;
    const char* tokenType = nullptr;
};

struct AliEngineStats {
    std::int64_t availableSendBitrateKbps = 0;
    std::int64_t sentKbps = 0;
    std::int64_t receivedKbps = 0;
    std::uint32_t systemCpu = 0;
    std::uint32_t appCpu = 0;
    std::int64_t sentLossRate = 0;
    std::int64_t receivedLossRate = 0;
    std::int64_t lastmileRttMs = 0;
    std::int64_t callDurationSec = 0;
};

struct AliEngineLocalVideoStats {
    AliEngineVideoTrack track = AliEngineVideoTrackCamera;
    int captureFps = 0;
    int encodeFps = 0;
    int sentFps = 0;
    int sentBitrateKbps = 0;
};

struct AliEngineRemoteVideoStats {
    const char* userId = nullptr;
    AliEngineVideoTrack track = AliEngineVideoTrackCamera;
    int width = 0;
    int height = 0;
    int decodeFps = 0;
    int renderFps = 0;
    std::uint32_t packets = 0;
    std::uint32_t bitrateKbps = 0;
    std::uint32_t rttMs = 0;
    std::uint64_t totalDecodedFrames = 0; // cumulative since the subscription began
};

// One video frame handed to an observer. RGBA frames use `data` and `stride`; I420 frames the planes.
struct AliEngineVideoRawData {
    AliEngineVideoFormat format = AliEngineVideoFormatUnknown;
    int bufferSize = 0;
    std::uint8_t* data = nullptr;
    int stride = 0;
    std::uint8_t* dataY = nullptr;
    std::uint8_t* dataU = nullptr;
    std::uint8_t* dataV = nullptr;
    int strideY = 0;
    int strideU = 0;
    int strideV = 0;
    int width = 0;
    int height = 0;
    int rotation = 0;
    std::int64_t timestampMs = 0;
};

struct AliEngineVideoDeviceInfo {
    String deviceName;
    String deviceId;
    int deviceType = AliEngineVideoDeviceTypeUnknown;
};

class AliEngineVideoDeviceInfoList {
public:
    [[nodiscard]] virtual int GetCount() const = 0;
    [[nodiscard]] virtual AliEngineVideoDeviceInfo GetItem(int index) const = 0;
    virtual void Release() = 0;

protected:
    virtual ~AliEngineVideoDeviceInfoList() = default;
};

struct AliEngineVideoCapability {
    int width = 0;
    int height = 0;
};

class AliEngineVideoCapabilityList {
public:
    [[nodiscard]] virtual int GetCount() const = 0;
    [[nodiscard]] virtual AliEngineVideoCapability GetItem(int index) const = 0;
    virtual void Release() = 0;

protected:
    virtual ~AliEngineVideoCapabilityList() = default;
};

class IVideoDeviceManager {
public:
    // The cameras present now; null when none can be listed. Released by the caller.
    virtual AliEngineVideoDeviceInfoList* GetCameraList() = 0;
    virtual int SetCurrentCamera(const char* deviceId) = 0;
    // Capture sizes of the current camera; null without one. Released by the caller.
    virtual AliEngineVideoCapabilityList* GetCameraCapabilities() = 0;
    virtual void Release() = 0;

protected:
    virtual ~IVideoDeviceManager() = default;
};

class IVideoFrameObserver {
public:
    virtual ~IVideoFrameObserver() = default;
    // Each sample callback answers whether it changed the frame.
    virtual bool OnLocalCaptureSample(AliEngineVideoSource, AliEngineVideoRawData&) { return false; }
    virtual bool OnPreEncodeSample(AliEngineVideoSource, AliEngineVideoRawData&) { return false; }
    virtual bool OnLocalEncodedSample(AliEngineVideoSource, AliEngineVideoRawData&) { return false; }
    virtual bool OnRemoteVideoSample(const char*, AliEngineVideoSource, AliEngineVideoRawData&) {
        return false;
    }
    // Read once at each registration.
    virtual AliEngineVideoFormat GetVideoFormatPreference() { return AliEngineVideoFormatI420; }
    virtual std::uint32_t GetObservedFramePosition() {
        return AliEngineVideoObservePositionPostCapture | AliEngineVideoObservePositionPreRender;
    }
};

class IMediaEngine {
public:
    virtual int RegisterVideoSampleObserver(IVideoFrameObserver* observer) = 0;
    // Returns once no callback of that observer runs any more.
    virtual int UnRegisterVideoSampleObserver(IVideoFrameObserver* observer) = 0;
    virtual void Release() = 0;

protected:
    virtual ~IMediaEngine() = default;
};

// Callbacks arrive on the engine's own threads, never inside a call into the engine.
class AliEngineEventListener {
public:
    virtual ~AliEngineEventListener() = default;
    virtual void OnJoinResult(int /*result*/, const char* /*channel*/, const char* /*userId*/,
                              int /*elapsed*/) {}
    virtual void OnLeaveResult(int /*result*/, const AliEngineStats& /*stats*/) {}
    virtual void OnRemoteUserOnline(const char* /*userId*/, int /*elapsed*/) {}
    virtual void OnRemoteUserOffline(const char* /*userId*/, int /*reason*/) {}
    virtual void OnVideoPublishStateChanged(int /*oldState*/, int /*newState*/, int /*elapsed*/,
                                            const char* /*channel*/) {}
    virtual void OnRemoteTrackAvailable(const char* /*userId*/, AliEngineAudioTrack /*audio*/,
                                        AliEngineVideoTrack /*video*/) {}
    virtual void OnVideoSubscribeStateChanged(const char* /*userId*/, int /*oldState*/, int /*newState*/,
                                              int /*elapsed*/, const char* /*channel*/) {}
    virtual void OnError(int /*code*/, const char* /*message*/) {}
    virtual void OnFirstRemoteVideoFrameDrawn(const char* /*userId*/, AliEngineVideoTrack /*track*/,
                                              int /*width*/, int /*height*/, int /*elapsed*/) {}
    virtual void OnFirstLocalVideoFrameDrawn(int /*width*/, int /*height*/, int /*elapsed*/) {}
    virtual void OnFirstVideoPacketSent(AliEngineVideoTrack /*track*/, int /*elapsed*/) {}
    virtual void OnFirstRemoteVideoPacket(const char* /*userId*/, AliEngineVideoTrack /*track*/,
                                          int /*elapsed*/) {}
    virtual void OnFirstRemoteVideoFrame(const char* /*userId*/, AliEngineVideoTrack /*track*/,
                                         int /*elapsed*/) {}
    virtual void OnFirstRemoteFrameDecoded(const char* /*userId*/, AliEngineVideoTrack /*track*/,
                                           int /*elapsed*/) {}
    virtual void OnConnectionStatusChanged(int /*status*/, int /*reason*/) {}
    virtual void OnSessionStats(const AliEngineStats& /*stats*/) {}
    virtual void OnLocalVideoStats(const AliEngineLocalVideoStats& /*stats*/) {}
    virtual void OnRemoteVideoStats(const AliEngineRemoteVideoStats& /*stats*/) {}
    virtual void OnVideoDeviceNotify() {}
};

using AliEngineDestroyDone = void (*)(void* context);

class ALIRTC_API AliEngine {
public:
    // One engine per process: Create makes it (extras: engine options as JSON, may be empty) and gives
    // null while another one exists.
    static AliEngine* Create(const char* extras);
    // Destroys the engine, joining its threads; `done` (may be null) runs when it is gone.
    static void Destroy(AliEngineDestroyDone done = nullptr, void* context = nullptr);
    static const char* GetSDKVersion();
    static int SetLogDirPath(const char* utf8Folder);
    static int SetH5CompatibleMode(bool enable);

    virtual int QueryInterface(AliEngineInterfaceIdType kind, void** out) = 0;
    virtual int SetEngineEventListener(AliEngineEventListener* listener) = 0;
    virtual int SetVideoEncoderConfiguration(const AliEngineVideoEncoderConfiguration& config) = 0;
    virtual int SetCameraCapturerConfiguration(const AliEngineCameraCapturerConfiguration& config) = 0;
    virtual int EnableLocalVideo(bool enable) = 0;
    virtual int StartPreview() = 0;
    virtual int StopPreview() = 0;
    virtual int PublishLocalVideoStream(bool enable) = 0;
    virtual int PublishLocalAudioStream(bool enable) = 0;
    virtual int SetLocalViewConfig(const AliEngineVideoCanvas& canvas, AliEngineVideoTrack track) = 0;
    virtual int SetRemoteViewConfig(const AliEngineVideoCanvas& canvas, const char* userId,
                                    AliEngineVideoTrack track) = 0;
    virtual int JoinChannel(const char* token, const char* channelId, const char* userId,
                            const char* displayName) = 0;
    virtual int JoinChannel(const AliEngineAuthInfo& auth, const char* displayName) = 0;
    virtual int LeaveChannel() = 0;
    virtual bool IsCameraOn() = 0;
    virtual int SetChannelProfile(int profile) = 0;
    virtual int SetAutoSubscribeRemoteVideo(bool enable) = 0;
    virtual int SetDegradationPreference(int preference) = 0;

protected:
    AliEngine() = default;
    virtual ~AliEngine() = default;
};

} // namespace AliRTCSdk
