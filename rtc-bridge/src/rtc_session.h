/*
 * Declares the object that joins one engine with a camera preview, a session and a virtual output.
 * A caller drives it through the public methods, and the engine answers through the overridden
 * callbacks of the same object. InitializeEngine comes first, since the camera list and the other
 * engine work depend on the pointers it stores. Both sides meet in the fields under
 * m_sessionMutex, some of them atomic so that they can be read without the lock; the failure text
 * has a mutex of its own. Destroy ends the session, stops the writer and only then gives up the
 * engine.
 */
#pragma once

#include "capture_policy.h"
#include "session_stats.h"
#include "virtual_output_writer.h"

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <rtc_sdk/rtc_engine.h>
#include <string>
#include <vector>

namespace zolte {

// One row of the camera list. `id` is the engine's device id, and `usb` is true only when the
// engine reports the USB device type.
struct CameraEntry {
    std::string id;
    std::string name;
    bool usb = false;
};

struct StartCredentials {
    std::string appId, channelId, userId, nonce, token, role, session, tokenType, remoteUserId;
    std::uint64_t timestamp = 0;
};

struct StartGeometry {
    int width = 0;
    int height = 0;
    int frameRate = 0;
    int rotation = 0;
};

// What one media snapshot reports (session_snapshot.cpp).
struct SnapshotState;

// Holds id and name together, the pair os::openCameraControl takes to find a camera.
struct FrameRatePolicyEntry {
    std::string id;
    std::string name;
    std::int32_t previous = 0;
};

// One engine handle of the C interface: the engine, the preview, the session with the AI peer, the
// statistics and the output writer. The engine's listener and frame observer at once.
class RtcSession final : public AliRTCSdk::AliEngineEventListener, public AliRTCSdk::IVideoFrameObserver {
public:
    RtcSession();
    ~RtcSession() override;
    // The engine keeps the raw address of this object as listener and observer, so it must not be
    // copied. Deleting the copies also leaves it without a move.
    RtcSession(const RtcSession&) = delete;
    RtcSession& operator=(const RtcSession&) = delete;

    // Engine bring-up, teardown and camera list.
    bool InitializeEngine(std::uint64_t localWindow, std::uint64_t remoteWindow,
                          const std::string& logFolder);
    // The destructor calls this too, so after an explicit call the sequence runs a second time;
    // the engine part then finds null pointers and does nothing.
    void Destroy();
    std::vector<CameraEntry> ListCameras();
    // Turns true as soon as the engine is created, before its listener and default configuration
    // are in place.
    [[nodiscard]] bool HasEngine() const { return m_engine != nullptr; }

    // Preview.
    bool ConfigurePreview(const std::string& cameraId, bool enable, bool mirror, int rotation);
    // Session.
    bool StartSession(const StartCredentials& credentials, const StartGeometry& geometry);
    bool StopSession(int timeoutMs, bool keepPreview);
    // Reads an atomic, so polling it never waits for m_sessionMutex.
    [[nodiscard]] bool RemoteDrawn() const { return m_remoteDrawn.load(); }
    // Output.
    bool SelectOutput(unsigned ai, unsigned virtualOutput);
    bool SetVirtualOutput(bool enable);
    void RefreshFrameObserver();
    // The reference points into this object and must not outlive it. The writer is not covered by
    // m_sessionMutex.
    VirtualOutputWriter& Writer() { return m_writer; }
    // Snapshot text of the whole media state.
    std::string Snapshot();

    // Failure record: the last export's outcome and message, and the bring-up step that ran last.
    void SetLastError(std::string text);
    // Returns a copy, so the text stays valid when another thread records a new error.
    [[nodiscard]] std::string LastError() const;
    void SetFailed(bool failed) { m_failed = failed ? 1 : 0; }
    [[nodiscard]] bool Failed() const { return m_failed.load() != 0; }
    [[nodiscard]] const char* StepLabel() const { return m_stepLabel; }

    // Listener.
    void OnJoinResult(int result, const char* channel, const char* userId, int elapsed) override;
    // The engine's threads may call the listener until AliEngine::Destroy returns, so what the
    // callbacks share with the caller needs m_sessionMutex or an atomic.
    void OnLeaveResult(int result, const AliRTCSdk::AliEngineStats& stats) override;
    void OnRemoteUserOnline(const char* userId, int elapsed) override;
    void OnRemoteUserOffline(const char* userId, int reason) override;
    void OnVideoPublishStateChanged(int oldState, int newState, int elapsed, const char* channel) override;
    void OnRemoteTrackAvailable(const char* userId, AliRTCSdk::AliEngineAudioTrack audio,
                                AliRTCSdk::AliEngineVideoTrack video) override;
    void OnVideoSubscribeStateChanged(const char* userId, int oldState, int newState, int elapsed,
                                      const char* channel) override;
    void OnError(int code, const char* message) override;
    void OnFirstRemoteVideoFrameDrawn(const char* userId, AliRTCSdk::AliEngineVideoTrack track, int width,
                                      int height, int elapsed) override;
    void OnFirstLocalVideoFrameDrawn(int width, int height, int elapsed) override;
    void OnFirstVideoPacketSent(AliRTCSdk::AliEngineVideoTrack track, int elapsed) override;
    void OnFirstRemoteVideoPacket(const char* userId, AliRTCSdk::AliEngineVideoTrack track,
                                  int elapsed) override;
    void OnFirstRemoteVideoFrame(const char* userId, AliRTCSdk::AliEngineVideoTrack track,
                                 int elapsed) override;
    void OnFirstRemoteFrameDecoded(const char* userId, AliRTCSdk::AliEngineVideoTrack track,
                                   int elapsed) override;
    void OnConnectionStatusChanged(int status, int reason) override;
    void OnSessionStats(const AliRTCSdk::AliEngineStats& stats) override;
    void OnLocalVideoStats(const AliRTCSdk::AliEngineLocalVideoStats& stats) override;
    void OnRemoteVideoStats(const AliRTCSdk::AliEngineRemoteVideoStats& stats) override;
    void OnVideoDeviceNotify() override;

    // Frame observer.
    bool OnLocalCaptureSample(AliRTCSdk::AliEngineVideoSource source,
                              AliRTCSdk::AliEngineVideoRawData& frame) override;
    bool OnPreEncodeSample(AliRTCSdk::AliEngineVideoSource source,
                           AliRTCSdk::AliEngineVideoRawData& frame) override;
    bool OnLocalEncodedSample(AliRTCSdk::AliEngineVideoSource source,
                              AliRTCSdk::AliEngineVideoRawData& frame) override;
    bool OnRemoteVideoSample(const char* userId, AliRTCSdk::AliEngineVideoSource source,
                             AliRTCSdk::AliEngineVideoRawData& frame) override;
    AliRTCSdk::AliEngineVideoFormat GetVideoFormatPreference() override;
    std::uint32_t GetObservedFramePosition() override;

private:
    // Session start, step by step.
    void PublishBlackForAi();
    [[nodiscard]] bool CaptureModeStillOffered(const StartGeometry& g) const;
    bool StopPreviousSession();
    void ResetSessionState(const std::string& remoteUserId);
    void BeginSession();
    const char* ConfigureAndPublish(const StartCredentials& c, const StartGeometry& g,
                                    bool virtualWasEnabled);
    void ConfigureLocalView(int rotation);
    bool PublishCamera(int bitrateKbps);
    void BindRemoteView(const std::string& remoteUserId);
    bool JoinSessionChannel(const StartCredentials& c);

    // Snapshot, step by step.
    bool RunPendingPreviewSteps();
    // SnapshotState is only declared in this header, which is enough to name it as a return type;
    // code that defines or calls this method needs the full type.
    SnapshotState TakeSnapshotState();

    // Engine bring-up, step by step.
    bool PrepareLogFolder(const std::string& logFolder, std::string& absoluteFolder);
    // Runs after PrepareLogFolder, whose absolute path it hands to the engine before creating it.
    // Null means failure, with the reason already in the failure record.
    AliRTCSdk::AliEngine* CreateEngine(const std::string& absoluteFolder);
    bool ListenToEngine(AliRTCSdk::AliEngine& engine);
    bool TakeVideoDeviceManager(AliRTCSdk::AliEngine& engine);
    // Returns nothing, like ApplyDefaultMediaConfiguration: neither can fail the bring-up by a
    // result, only by throwing.
    void ObserveVideoSamples(AliRTCSdk::AliEngine& engine);
    void ApplyDefaultMediaConfiguration(AliRTCSdk::AliEngine& engine);

    // Serves both Destroy and a bring-up that stopped halfway, so it accepts any of the three
    // engine pointers being null.
    void TearDownEngine();
    // Takes the frame as const, unlike the observer callback, so this step cannot alter the remote
    // picture.
    void HandleRemoteSample(const char* userId, AliRTCSdk::AliEngineVideoSource source,
                            const AliRTCSdk::AliEngineVideoRawData& frame);
    bool SetLocalView(bool attach);
    // The capture configuration of the preview and the session; -1 lets the engine choose the rate.
    static AliRTCSdk::AliEngineCameraCapturerConfiguration CaptureConfiguration(int fps);
    // Preview configuration, step by step.
    bool TurnPreviewOff();
    void ResetPreviewFigures(std::uint64_t configureStart);
    void ReleasePreviewForChange(bool cameraChanged);
    bool SelectCamera(const std::string& cameraId, bool changed);
    std::vector<CaptureCapability> QueryCapabilities(const std::string& cameraId);
    bool ConfigurePreviewGeometry(const std::vector<CaptureCapability>& directShowList);
    void RememberPreviewRequest(bool enable, bool mirror, int rotation, bool pictureChanged);
    bool StartLocalPreview(bool enable, std::uint64_t configureStart);
    // Preview helpers.
    void RestoreFrameRatePolicy();
    void RunCameraFrameRateStep();
    void RunFrameRatePolicyStep();
    std::string CameraName(const std::string& id);
    void ReportChangedCodes(std::int32_t errorCode, std::int32_t joinResult);

    // Failure record.
    mutable std::mutex m_errorMutex;
    // SetLastError and LastError take m_errorMutex and no other lock, so they can be called while
    // m_sessionMutex is held.
    std::string m_lastError;
    std::atomic<std::uint8_t> m_failed{0};
    // Only the pointer is kept, so each label must live as long as the program, as string literals
    // do. It is neither atomic nor locked.
    const char* m_stepLabel = "RTC initialize";

    // Everything below except the writer is guarded by m_sessionMutex.
    mutable std::mutex m_sessionMutex;
    // A wait gives m_sessionMutex back until it wakes, which lets an engine thread take the lock
    // meanwhile. Wake-ups can be spurious, so a wait needs a flag such as m_leaveArrived as its
    // condition.
    std::condition_variable m_leaveSignal;
    // Ended through the static AliEngine::Destroy, never with delete, and set to null only after
    // that call returns.
    AliRTCSdk::AliEngine* m_engine = nullptr;
    // Obtained by QueryInterface and given back with Release before the engine is destroyed.
    AliRTCSdk::IVideoDeviceManager* m_deviceManager = nullptr;
    // May stay null while the engine works normally, because bring-up goes on without this
    // interface; check it before use.
    AliRTCSdk::IMediaEngine* m_mediaEngine = nullptr;
    std::uint64_t m_localWindow = 0;
    std::uint64_t m_remoteWindow = 0;
    std::atomic<bool> m_active{false};
    bool m_joinRequested = false;
    bool m_joined = false;
    std::atomic<bool> m_remoteDrawn{false};
    std::atomic<bool> m_remoteViewReady{false};
    bool m_previewRequested = false;
    bool m_cameraSelected = false;
    bool m_cameraConfigured = false;
    bool m_frameRatePolicyPending = false;
    std::atomic<bool> m_aiOutput{true};
    std::atomic<bool> m_virtualEnabled{false};
    std::string m_cameraId;
    bool m_mirror = false;
    int m_rotation = 0;
    std::string m_expectedRemoteUid;
    std::string m_boundRemoteUid;
    struct Publication {
        std::string channel;
        bool armed = false;
    } m_publication;
    bool m_leaveArrived = false;
    bool m_leaveSucceeded = false;
    std::uint64_t m_lastRemoteSampleTick = 0;
    std::uint64_t m_renderTick = 0;
    std::uint64_t m_networkStatsTime = 0;
    std::uint64_t m_localStatsTime = 0;
    std::uint64_t m_previewStartTick = 0;
    std::uint64_t m_lastCaptureTick = 0;
    std::uint64_t m_remoteDecodedCounter = 0;
    std::string m_captureModeKey;
    SessionStats m_stats;

    // Touched by the caller's thread only.
    std::vector<CaptureCapability> m_capabilityCache;
    std::vector<FrameRatePolicyEntry> m_policyEntries;
    std::vector<CameraEntry> m_cameraCache;
    // The device revision the cached list belongs to. A different current revision makes
    // ListCameras ask the engine again, however young the cache is.
    std::uint64_t m_cameraCacheRevision = 0;
    // Monotonic milliseconds of the last listing; 0 means that nothing has been cached yet.
    std::uint64_t m_cameraCacheTick = 0;
    std::int32_t m_loggedErrorCode = 0;
    // Starts at INT32_MIN, so a first join result of 0 already differs from it, whereas an error
    // code of 0 equals its starting value.
    std::int32_t m_loggedJoinResult = INT32_MIN;

    // Declared last and therefore destroyed first. The destructor body has stopped its thread
    // through Destroy by then.
    VirtualOutputWriter m_writer;
};

} // namespace zolte
