#pragma once

#include "event_queue.h"
#include "picture.h"
#include "rtc_sdk/standin_control.h"

#include <atomic>
#include <condition_variable>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace zolte::rtc_standin {

// The stand-in engine: a camera thread producing the test picture, a loopback AI peer thread that
// answers each published frame, and a callback thread that delivers listener events in order.
class StandInEngine final : public AliRTCSdk::AliEngine {
public:
    StandInEngine();
    ~StandInEngine() override;

    static StandInEngine* current();
    static void setCurrent(StandInEngine* engine);

    int QueryInterface(AliRTCSdk::AliEngineInterfaceIdType kind, void** out) override;
    int SetEngineEventListener(AliRTCSdk::AliEngineEventListener* listener) override;
    int SetVideoEncoderConfiguration(const AliRTCSdk::AliEngineVideoEncoderConfiguration& config) override;
    int
    SetCameraCapturerConfiguration(const AliRTCSdk::AliEngineCameraCapturerConfiguration& config) override;
    int EnableLocalVideo(bool enable) override;
    int StartPreview() override;
    int StopPreview() override;
    int PublishLocalVideoStream(bool enable) override;
    int PublishLocalAudioStream(bool enable) override;
    int SetLocalViewConfig(const AliRTCSdk::AliEngineVideoCanvas& canvas,
                           AliRTCSdk::AliEngineVideoTrack track) override;
    int SetRemoteViewConfig(const AliRTCSdk::AliEngineVideoCanvas& canvas, const char* userId,
                            AliRTCSdk::AliEngineVideoTrack track) override;
    int JoinChannel(const char* token, const char* channelId, const char* userId,
                    const char* displayName) override;
    int JoinChannel(const AliRTCSdk::AliEngineAuthInfo& auth, const char* displayName) override;
    int LeaveChannel() override;
    bool IsCameraOn() override;
    int SetChannelProfile(int profile) override;
    int SetAutoSubscribeRemoteVideo(bool enable) override;
    int SetDegradationPreference(int preference) override;

    // Device manager and media engine calls.
    AliRTCSdk::AliEngineVideoDeviceInfoList* cameraList();
    int selectCamera(const char* id);
    AliRTCSdk::AliEngineVideoCapabilityList* capabilities();
    int registerObserver(AliRTCSdk::IVideoFrameObserver* observer);
    int unregisterObserver(AliRTCSdk::IVideoFrameObserver* observer);

    // Controls.
    void postDeviceNotification();
    void postError(int code, std::string message);
    void postConnectionStatus(int status, int reason);
    void releaseWithheldLeave();
    bool waitIdle(int timeoutMs);
    void shutdown();

private:
    struct ObserverEntry {
        AliRTCSdk::IVideoFrameObserver* observer;
        AliRTCSdk::AliEngineVideoFormat format;
        std::uint32_t positions;
    };
    struct CaptureMode {
        int width = 0;
        int height = 0;
        int fps = 0;
    };

    template <class Call> void notify(const char* name, Call call, int delayMs = 0);
    int joinAccepted(const std::string& channel, const std::string& user);
    bool capturingLocked() const;
    CaptureMode captureModeLocked() const;
    void wakeCapture();
    void captureLoop();
    void deliverCaptured(const Picture& frame, const CaptureMode& mode);
    void sendCaptured(const Picture& frame, PlanarPicture& planar);
    // `planar` is the frame in planar form once an observer wanted it (converted once for every delivery
    // of the frame).
    void deliverToObservers(std::uint32_t position, const Picture& frame, const char* userId, int kind,
                            PlanarPicture& planar);
    void peerLoop();
    void answerFrame(const Picture& published);
    void scheduleStats();
    void sendStats();

    class DeviceManager;
    class MediaEngine;
    DeviceManager* m_deviceManager;
    MediaEngine* m_mediaEngine;

    std::mutex m_sendMutex; // held while a frame is sent or answered; taken before m_mutex
    std::mutex m_mutex;     // engine state below
    AliRTCSdk::AliEngineEventListener* m_listener = nullptr;
    AliRTCSdk::AliEngineVideoEncoderConfiguration m_encoder;
    AliRTCSdk::AliEngineCameraCapturerConfiguration m_capture;
    std::string m_cameraId;
    bool m_localVideo = true;
    bool m_previewing = false;
    bool m_publishVideo = false;
    bool m_publishAudio = false;
    bool m_joined = false;
    std::uint64_t m_joinAttempt = 0; // a leave ends every join still under way
    bool m_peerOnline = false;
    bool m_firstPacketSent = false;
    bool m_firstLocalDrawn = false;
    bool m_firstRemoteSeen = false;
    bool m_firstRemoteDrawn = false;
    bool m_captureErrorSent = false;
    bool m_leaveWithheld = false;
    std::string m_channel;
    std::string m_userId;
    AliRTCSdk::AliEngineVideoCanvas m_localCanvas;
    std::map<std::string, AliRTCSdk::AliEngineVideoCanvas> m_remoteCanvas;
    std::uint64_t m_capturedFrames = 0;
    std::uint64_t m_sentFrames = 0;
    std::uint64_t m_returnedFrames = 0; // in this channel
    std::uint64_t m_statsCaptured = 0;
    std::uint64_t m_statsSent = 0;
    std::uint64_t m_statsReturned = 0;
    int m_remoteWidth = 0;
    int m_remoteHeight = 0;

    std::mutex m_observerMutex; // held while observers run, so unregistering waits for them
    std::vector<ObserverEntry> m_observers;

    std::condition_variable m_captureWake;
    std::condition_variable m_peerWake;
    bool m_stop = false;
    Picture m_peerSlot; // shares the sent frame's memory: the camera draws the next frame elsewhere
    bool m_peerPending = false;

    std::thread m_captureThread;
    std::thread m_peerThread;
    EventQueue m_events;
};

// Draws an RGBA picture into a native window when there is one (Windows); elsewhere nothing.
void drawIntoWindow(void* window, const Picture& picture);

} // namespace zolte::rtc_standin
