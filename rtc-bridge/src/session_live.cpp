// The AI live session: start, stop and the listener callbacks that follow it.
#include "os_slice.h"
#include "rtc_session.h"

#include <chrono>
#include <climits>
#include <cstring>
#include <zolte/platform/tick.h>

using namespace AliRTCSdk;

namespace zolte {
namespace {

// Stands in leaveCallbackResult from the leave request until OnLeaveResult writes the real code,
// so a reader can tell "no answer yet" from 0, which means success.
constexpr std::int32_t kUnsetResult = INT32_MIN; // 0x80000000
// OnError ends a running session on this code or the next one, and only while the publication is
// armed. Other codes are just recorded.
constexpr int kPublicationFailedA = 0x1030305;
constexpr int kPublicationFailedB = 0x1010451;

// Ticks are in milliseconds and 0 is used as "nothing seen yet". The stats times taken with
// SteadyMicroseconds are in another unit and must not be mixed with these.
std::uint64_t now() {
    return platform::monotonicMilliseconds();
}

// The callbacks hand over C strings that may be null. Comparing a std::string with a null pointer
// is undefined, so null counts as no match here.
bool same(const std::string& a, const char* b) {
    return b && a == b;
}

// A window of 0 becomes a null pointer, which the canvases use for "no view". On a 32-bit build
// the upper half of the value is dropped.
void* windowPointer(std::uint64_t window) {
    return reinterpret_cast<void*>(static_cast<std::uintptr_t>(window));
}

// StopSession passes 0 to get a canvas without a view, which takes the remote picture off its
// window.
AliEngineVideoCanvas remoteCanvas(std::uint64_t window) {
    AliEngineVideoCanvas canvas;
    canvas.displayView = windowPointer(window);
    canvas.renderMode = AliEngineRenderModeCrop;
    return canvas;
}

// Lets optional fields go to the engine as null instead of as an empty text. The pointer belongs
// to the given string, so a temporary must not be passed.
const char* nullIfEmpty(const std::string& text) {
    return text.empty() ? nullptr : text.c_str();
}

// The credentials as the engine's authentication; the texts stay the credentials'.
AliEngineAuthInfo AuthInfo(const StartCredentials& c) {
    AliEngineAuthInfo auth;
    auth.channelId = c.channelId.c_str();
    auth.userId = c.userId.c_str();
    auth.appId = c.appId.c_str();
    auth.nonce = c.nonce.c_str();
    auth.token = c.token.c_str();
    auth.role = nullIfEmpty(c.role);
    auth.timestamp = static_cast<std::int64_t>(c.timestamp);
    auth.tokenType = nullIfEmpty(c.tokenType);
    return auth;
}

// The capture rate is snapped first and then mapped to an encoder rate. The bitrate is worked out
// from that final encoder rate, not from the rate the caller asked for, so the two settings always
// fit each other.
AliEngineVideoEncoderConfiguration EncoderConfiguration(const StartGeometry& g) {
    AliEngineVideoEncoderConfiguration encoder;
    encoder.width = g.width;
    encoder.height = g.height;
    encoder.frameRate = EncoderFrameRate(SnapFrameRate(g.frameRate));
    encoder.bitrateKbps = EncoderBitrateKbps(g.width, g.height, encoder.frameRate);
    encoder.minBitrateKbps = 0;
    encoder.keyFrameIntervalMs = 1000;
    encoder.rotation = g.rotation;
    return encoder;
}

} // namespace

// Runs the start in a fixed order: black output, checks, leaving the earlier session, clearing its
// state, marking the new one active, configuring and publishing, binding the remote view, joining.
// True means only that the engine accepted the join request; the join itself is confirmed later in
// OnJoinResult. A false return leaves its reason in the last error.
bool RtcSession::StartSession(const StartCredentials& c, const StartGeometry& g) {
    PublishBlackForAi();
    if (!m_engine) {
        SetLastError("RTC engine is not initialized");
        return false;
    }
    if (!CaptureModeStillOffered(g)) {
        SetLastError("camera mode changed or unsupported; refresh preview");
        return false;
    }
    // Read before the stop, because StopSession clears m_virtualEnabled. ConfigureAndPublish uses
    // this copy to bring the virtual output back.
    const bool virtualWasEnabled = m_virtualEnabled.load();
    if (!StopPreviousSession())
        return false;
    // Cleared while m_active is still false, so callbacks that check it cannot put figures of the
    // old session into the new one.
    ResetSessionState(c.remoteUserId);
    BeginSession();
    const char* failure = ConfigureAndPublish(c, g, virtualWasEnabled);
    if (failure) {
        SetLastError(failure);
        m_active = false;
        return false;
    }
    // Bound before the join, so the view is in place if the peer is already in the channel. A
    // rejection does not stop the start; OnRemoteTrackAvailable tries again when the track
    // appears.
    BindRemoteView(c.remoteUserId);
    return JoinSessionChannel(c);
}

// Runs even before the engine check, so a start that fails still replaces the picture on the
// virtual output and leaves the AI output selected.
void RtcSession::PublishBlackForAi() {
    std::lock_guard lock(m_sessionMutex);
    m_aiOutput = true;
    m_writer.PublishBlack();
}

// The start asks for the capture mode the preview runs; a camera that changed since needs a new preview.
bool RtcSession::CaptureModeStillOffered(const StartGeometry& g) const {
    std::lock_guard lock(m_sessionMutex);
    const int capability = HighestFrameRate(m_capabilityCache, g.width, g.height);
    // The request must match exactly. If the camera delivers 1280x720 and its list gives 30 as the
    // highest rate, a start with 30 passes and one with 25 is refused. The size is the one
    // OnLocalCaptureSample last saw, so without a captured frame since the last reset there is
    // nothing to match.
    return g.width == m_stats.sourceWidth && g.height == m_stats.sourceHeight && g.frameRate == capability &&
           capability >= 5;
}

// A session still joined or joining is left first; a preview that ran alone keeps running.
bool RtcSession::StopPreviousSession() {
    bool joinWasRequested;
    {
        std::lock_guard lock(m_sessionMutex);
        joinWasRequested = m_joinRequested;
    }
    // With a preview alone, no join was requested and the camera is configured, so the preview is
    // kept. After a join request everything is stopped and ConfigureAndPublish starts the camera
    // again. The call can block for up to 5000 ms waiting for the leave callback.
    return StopSession(5000, !joinWasRequested && m_cameraConfigured);
}

void RtcSession::ResetSessionState(const std::string& remoteUserId) {
    {
        std::lock_guard lock(m_sessionMutex);
        m_expectedRemoteUid = remoteUserId;
        m_stats.resetForSession();
        m_lastRemoteSampleTick = 0;
        m_remoteDecodedCounter = 0;
        m_networkStatsTime = m_localStatsTime = 0;
    }
    m_remoteDrawn = false;
}

// m_active must be true before ConfigureAndPublish runs, because RefreshFrameObserver and the
// observer's format and position answers depend on it.
void RtcSession::BeginSession() {
    std::lock_guard lock(m_sessionMutex);
    m_aiOutput = true;
    m_writer.PublishBlack();
    m_active = true;
}

// Output, local view, capture, encoder and publication, in this order; the first failure's message.
const char* RtcSession::ConfigureAndPublish(const StartCredentials& c, const StartGeometry& g,
                                            bool virtualWasEnabled) {
    // Comes before RefreshFrameObserver, which reads m_virtualEnabled to decide whether remote
    // frames are observed. StopSession has already cleared that flag, so the writer is started
    // from new here.
    if (virtualWasEnabled && !SetVirtualOutput(true))
        return "virtual camera writer unavailable";
    RefreshFrameObserver();
    ConfigureLocalView(g.rotation);
    if (m_engine->SetCameraCapturerConfiguration(CaptureConfiguration(g.frameRate)) != 0)
        return "native camera frame rate rejected";
    const AliEngineVideoEncoderConfiguration encoder = EncoderConfiguration(g);
    {
        // Armed before anything is published, so a publication error or a state change that
        // arrives during the calls below is already matched to this channel.
        std::lock_guard lock(m_sessionMutex);
        m_publication.channel = c.channelId;
        m_publication.armed = true;
        m_stats.encoderFps = encoder.frameRate;
    }
    // The encoder is set before local video is enabled. The || stops at the first failure, so
    // video is not enabled with a rejected encoder setting.
    if (m_engine->SetVideoEncoderConfiguration(encoder) != 0 || m_engine->EnableLocalVideo(true) != 0)
        return "native source configuration failed";
    if (!PublishCamera(encoder.bitrateKbps))
        return "native camera publication failed";
    if (m_engine->StartPreview() != 0)
        return "native camera preview failed";
    return nullptr;
}

void RtcSession::ConfigureLocalView(int rotation) {
    AliEngineVideoCanvas local;
    // Without a requested preview the canvas gets no window. Capture still runs, because the
    // session publishes the camera.
    local.displayView = m_previewRequested ? windowPointer(m_localWindow) : nullptr;
    local.renderMode = AliEngineRenderModeStretch;
    local.mirrorMode = m_mirror ? AliEngineMirrorModeAll : AliEngineMirrorModeNone;
    local.rotation = rotation;
    m_engine->SetLocalViewConfig(local, AliEngineVideoTrackCamera);
}

// Only video is published; local audio is switched off explicitly. The figures are stored before
// the result is judged, so publishResult shows the code of a failed call too.
bool RtcSession::PublishCamera(int bitrateKbps) {
    m_engine->PublishLocalAudioStream(false);
    const int published = m_engine->PublishLocalVideoStream(true);
    std::lock_guard lock(m_sessionMutex);
    m_stats.encoderCompatibility = true;
    m_stats.encoderRequestedKbps = bitrateKbps;
    m_stats.publishResult = published;
    return published == 0;
}

void RtcSession::BindRemoteView(const std::string& remoteUserId) {
    // With no window or no known peer there is nothing to bind yet. The first accepted track in
    // OnRemoteTrackAvailable then does the binding.
    if (m_remoteWindow == 0 || remoteUserId.empty())
        return;
    const int code = m_engine->SetRemoteViewConfig(remoteCanvas(m_remoteWindow), remoteUserId.c_str(),
                                                   AliEngineVideoTrackCamera);
    std::lock_guard lock(m_sessionMutex);
    m_boundRemoteUid = remoteUserId;
    m_stats.remoteViewResult = code;
    m_remoteViewReady = code == 0;
}

// Joins with the token alone, or with the whole authentication when the credentials carry a timestamp.
bool RtcSession::JoinSessionChannel(const StartCredentials& c) {
    {
        // Set before JoinChannel, since OnJoinResult may arrive before the call returns. From here
        // until a confirmed leave or a rejected request, StopSession knows that a channel has to
        // be left.
        std::lock_guard lock(m_sessionMutex);
        m_joinRequested = true;
    }
    const int joined = c.timestamp == 0 ? m_engine->JoinChannel(c.token.c_str(), c.channelId.c_str(),
                                                                c.userId.c_str(), "Zolte")
                                        : m_engine->JoinChannel(AuthInfo(c), "Zolte");
    if (joined == 0)
        return true;
    {
        // The engine did not take the request, so there is no channel to leave. If the flag stayed
        // set, the next StopSession would ask for a leave and wait for its callback.
        std::lock_guard lock(m_sessionMutex);
        m_joinRequested = false;
    }
    SetLastError("JoinChannel rejected: " + std::to_string(joined));
    m_engine->StopPreview();
    m_active = false;
    return false;
}

// Stops output and publication first, then the preview unless it is kept, then the remote view,
// and last leaves the channel and waits for OnLeaveResult. The wait blocks the calling thread, so
// it must not be the thread that delivers that callback. A false return keeps m_joinRequested set,
// and a later call tries the leave again.
bool RtcSession::StopSession(int timeoutMs, bool keepPreview) {
    {
        // m_active goes down first and under the lock. From then on, callbacks that check it
        // neither fill in figures nor submit frames while the rest is being stopped.
        std::lock_guard lock(m_sessionMutex);
        m_active = false;
        m_publication = {};
        if (!keepPreview)
            m_previewRequested = false;
        m_writer.PublishBlack();
        m_virtualEnabled = false;
    }
    // Called with the mutex released, so callbacks that need it are not held up while the writer
    // stops.
    m_writer.StopThread();
    m_remoteDrawn = false;
    m_remoteViewReady = false;
    // Without an engine there is nothing to unpublish or leave, but a camera setting changed
    // earlier still has to go back.
    if (!m_engine) {
        RestoreFrameRatePolicy();
        return true;
    }
    m_engine->PublishLocalVideoStream(false);
    if (!keepPreview) {
        m_engine->StopPreview();
        m_engine->EnableLocalVideo(false);
        // The camera is given up, so a policy step still waiting for it is dropped before the old
        // setting is restored. Clearing both camera flags makes the next preview select the camera
        // again.
        m_frameRatePolicyPending = false;
        RestoreFrameRatePolicy();
        m_cameraSelected = m_cameraConfigured = false;
    }
    // Registered anew because the observer's answers have changed: with m_active and
    // m_virtualEnabled false it now wants I420 frames at the post-capture position.
    if (m_mediaEngine) {
        m_mediaEngine->UnRegisterVideoSampleObserver(this);
        m_mediaEngine->RegisterVideoSampleObserver(this);
    }
    if (!keepPreview)
        SetLocalView(false);
    // The user id is copied under the lock and used after it, so the engine call below runs
    // without the mutex.
    std::string bound;
    {
        std::lock_guard lock(m_sessionMutex);
        bound = m_boundRemoteUid;
        m_renderTick = 0;
        // The rates go to 0, otherwise the last values would still be shown for a stopped session.
        // Capture rates are kept if the preview goes on.
        m_stats.decodeFps = m_stats.renderFps = 0;
        if (!keepPreview) {
            m_stats.localRenderWidth = m_stats.localRenderHeight = 0;
            m_stats.encodeFps = m_stats.sentFps = m_stats.captureFps = 0;
            m_lastCaptureTick = 0;
        }
    }
    if (!bound.empty())
        m_engine->SetRemoteViewConfig(remoteCanvas(0), bound.c_str(), AliEngineVideoTrackCamera);
    if (m_remoteWindow != 0)
        os::repaintWindow(m_remoteWindow);

    std::unique_lock lock(m_sessionMutex);
    // No join was requested, so the stop is complete and no callback will come.
    if (!m_joinRequested)
        return true;
    // Reset before LeaveChannel is called. The callback may arrive before that call returns, and
    // clearing the flags afterwards would lose it and make the wait time out.
    m_leaveArrived = m_leaveSucceeded = false;
    m_stats.leaveConfirmed = false;
    m_stats.leaveCallbackResult = kUnsetResult;
    // OnLeaveResult takes the same mutex, so it must be free during the call; a callback delivered
    // from inside LeaveChannel would otherwise deadlock.
    lock.unlock();
    const int code = m_engine->LeaveChannel();
    lock.lock();
    m_stats.leaveRequestResult = code;
    if (code != 0) {
        lock.unlock();
        SetLastError("LeaveChannel request failed");
        return false;
    }
    // A negative timeout counts as 0, which checks the flag once without waiting. The steady clock
    // keeps the limit unaffected by changes of the system time.
    const auto deadline =
        std::chrono::steady_clock::now() + std::chrono::milliseconds(std::max(0, timeoutMs));
    // The predicate is tested before waiting, so a callback that has already come is seen at once,
    // and a spurious wake-up does not end the wait.
    const bool arrived = m_leaveSignal.wait_until(lock, deadline, [this] { return m_leaveArrived; });
    const bool succeeded = m_leaveSucceeded;
    lock.unlock();
    if (!arrived) {
        // A callback that comes after this point still clears m_joinRequested in OnLeaveResult, so
        // the next stop or start need not leave again.
        SetLastError("LeaveChannel callback timed out");
        return false;
    }
    if (!succeeded) {
        SetLastError("LeaveChannel callback reported failure");
        return false;
    }
    return true;
}

// ---- Listener --------------------------------------------------------------------------------------------

void RtcSession::OnJoinResult(int result, const char*, const char*, int) {
    bool failedJoin = false;
    {
        std::lock_guard lock(m_sessionMutex);
        // A successful join that arrives after a stop is not taken as joined. A failed one also
        // ends the session. Neither touches m_joinRequested, so StopSession still leaves the
        // channel.
        if (result != 0 || !m_active.load()) {
            m_joined = false;
            m_stats.joinResult = result;
            if (result != 0) {
                m_active = false;
                m_writer.PublishBlack();
                failedJoin = true;
            }
        } else {
            m_joined = true;
            m_stats.joinResult = 0;
        }
    }
    if (failedJoin)
        SetLastError("join channel callback reported failure");
}

// Does not check m_active, because StopSession has already cleared it when this arrives. Only a
// result of 0 clears the join request and the bound user; any other code wakes the waiter with
// m_leaveSucceeded false.
void RtcSession::OnLeaveResult(int result, const AliEngineStats&) {
    {
        std::lock_guard lock(m_sessionMutex);
        m_leaveArrived = true;
        m_stats.leaveCallbackResult = result;
        m_leaveSucceeded = m_stats.leaveConfirmed = result == 0;
        if (result == 0) {
            m_joinRequested = m_joined = false;
            m_boundRemoteUid.clear();
        }
    }
    // Notified after the lock is released, so the woken StopSession can take the mutex straight
    // away.
    m_leaveSignal.notify_all();
}

void RtcSession::OnRemoteUserOnline(const char* userId, int) {
    std::lock_guard lock(m_sessionMutex);
    if (!m_active.load() || !userId || !*userId)
        return;
    ++m_stats.remotePeerNotifications;
    // With no expected user, nobody counts as unexpected. This callback only counts; the view is
    // bound when a track becomes available.
    if (!m_expectedRemoteUid.empty() && m_expectedRemoteUid != userId)
        ++m_stats.unexpectedPeerNotifications;
}

void RtcSession::OnRemoteUserOffline(const char* userId, int) {
    std::lock_guard lock(m_sessionMutex);
    // Either the bound or the expected user counts as the peer. The expected id is kept, so the
    // same user can come back and be bound again by OnRemoteTrackAvailable.
    if (!userId || (!same(m_boundRemoteUid, userId) && !same(m_expectedRemoteUid, userId)))
        return;
    m_boundRemoteUid.clear();
    m_remoteViewReady = false;
    m_remoteDrawn = false;
    m_writer.PublishBlack();
}

void RtcSession::OnRemoteTrackAvailable(const char* userId, AliEngineAudioTrack, AliEngineVideoTrack video) {
    bool rejected = false;
    {
        std::lock_guard lock(m_sessionMutex);
        if (!m_active.load() || !userId || !*userId)
            return;
        ++m_stats.remoteTrackNotifications;
        // Tracks of other users are counted but never bound. With an empty expected id, whichever
        // user offers a track is accepted.
        if (!m_expectedRemoteUid.empty() && m_expectedRemoteUid != userId) {
            ++m_stats.unexpectedTrackNotifications;
            return;
        }
        // The peer stays bound but its view is no longer ready. If the camera track returns, the
        // check below does not stop it and the view is configured again.
        if (video == AliEngineVideoTrackNo) {
            m_remoteViewReady = false;
            m_remoteDrawn = false;
            m_writer.PublishBlack();
            return;
        }
        // A repeated notice for a view that already works is ignored, so the engine is not asked
        // to set it up twice.
        if (m_boundRemoteUid == userId && m_remoteViewReady.load())
            return;
        m_boundRemoteUid = userId;
        if (m_remoteWindow != 0 && m_engine) {
            const int code = m_engine->SetRemoteViewConfig(remoteCanvas(m_remoteWindow), userId,
                                                           AliEngineVideoTrackCamera);
            m_stats.remoteViewResult = code;
            m_remoteViewReady = code == 0;
            rejected = code != 0;
        } else {
            // No engine call was made, so -1 marks the missing window or engine. It is reported
            // like a rejection by the engine.
            m_stats.remoteViewResult = -1;
            m_remoteViewReady = false;
            rejected = true;
        }
        if (rejected)
            m_remoteDrawn = false;
    }
    if (rejected)
        SetLastError("remote view configuration rejected");
}

void RtcSession::OnVideoPublishStateChanged(int, int newState, int, const char* channel) {
    std::lock_guard lock(m_sessionMutex);
    // The channel must match the armed publication. StopSession empties it, so a late notice of an
    // earlier channel does not change the state.
    if (m_active.load() && same(m_publication.channel, channel))
        m_stats.publishState = newState;
}

void RtcSession::OnVideoSubscribeStateChanged(const char* userId, int, int newState, int, const char*) {
    std::lock_guard lock(m_sessionMutex);
    // Needs an exact match, so with no expected user the state is not recorded.
    if (m_active.load() && same(m_expectedRemoteUid, userId))
        m_stats.remoteSubscribeState = newState;
}

void RtcSession::OnError(int code, const char*) {
    {
        std::lock_guard lock(m_sessionMutex);
        m_stats.errorCode = code;
        // Ending the session here only clears m_active and sends black. The join request stays
        // set, so StopSession still has to be called to leave the channel and release the camera.
        if (m_active.load() && m_publication.armed &&
            (code == kPublicationFailedA || code == kPublicationFailedB)) {
            m_active = false;
            m_writer.PublishBlack();
        }
    }
    SetLastError("AliRTC error " + std::to_string(code));
}

void RtcSession::OnFirstRemoteVideoFrameDrawn(const char* userId, AliEngineVideoTrack track, int width,
                                              int height, int) {
    std::lock_guard lock(m_sessionMutex);
    if (!m_active.load() || track != AliEngineVideoTrackCamera || width <= 0 || height <= 0 ||
        !m_remoteViewReady.load())
        return;
    // An empty expected id accepts any user here, while the first-packet, first-frame and
    // first-decoded callbacks below record nothing in that case.
    if (!m_expectedRemoteUid.empty() && !same(m_expectedRemoteUid, userId))
        return;
    // From now on OnRemoteVideoStats may move m_renderTick forward; before the first drawn frame
    // it does not.
    m_remoteDrawn = true;
    m_stats.remoteWidth = width;
    m_stats.remoteHeight = height;
    m_renderTick = now();
}

void RtcSession::OnFirstVideoPacketSent(AliEngineVideoTrack track, int) {
    std::lock_guard lock(m_sessionMutex);
    // Requires the confirmed join as well, so a packet reported before OnJoinResult does not set
    // the flag.
    if (track == AliEngineVideoTrackCamera && m_active.load() && m_joined)
        m_stats.firstPacketSent = true;
}

void RtcSession::OnFirstRemoteVideoPacket(const char* userId, AliEngineVideoTrack track, int) {
    std::lock_guard lock(m_sessionMutex);
    if (m_active.load() && track == AliEngineVideoTrackCamera && same(m_expectedRemoteUid, userId))
        m_stats.firstRemotePacket = true;
}

void RtcSession::OnFirstRemoteVideoFrame(const char* userId, AliEngineVideoTrack track, int) {
    std::lock_guard lock(m_sessionMutex);
    if (m_active.load() && track == AliEngineVideoTrackCamera && same(m_expectedRemoteUid, userId))
        m_stats.firstRemoteFrame = true;
}

void RtcSession::OnFirstRemoteFrameDecoded(const char* userId, AliEngineVideoTrack track, int) {
    std::lock_guard lock(m_sessionMutex);
    if (m_active.load() && track == AliEngineVideoTrackCamera && same(m_expectedRemoteUid, userId))
        m_stats.firstRemoteDecoded = true;
}

void RtcSession::OnConnectionStatusChanged(int status, int reason) {
    {
        std::lock_guard lock(m_sessionMutex);
        m_stats.connectionStatus = status;
    }
    // Only negative values are reported as an error; other states are just stored.
    if (status < 0)
        SetLastError("AliRTC connection status " + std::to_string(status) + ", reason " +
                     std::to_string(reason));
}

// Taken over whether or not a session is active. m_networkStatsTime holds the arrival in
// microseconds, so a reader can judge how old the figures are.
void RtcSession::OnSessionStats(const AliEngineStats& stats) {
    std::lock_guard lock(m_sessionMutex);
    ++m_stats.statsCallbacks;
    m_networkStatsTime = SteadyMicroseconds();
    m_stats.availableSendBitrateRaw = stats.availableSendBitrateKbps;
    m_stats.sendKbps = stats.sentKbps;
    m_stats.receiveKbps = stats.receivedKbps;
    m_stats.systemCpu = stats.systemCpu;
    m_stats.appCpu = stats.appCpu;
    m_stats.sendLoss = stats.sentLossRate;
    m_stats.receiveLoss = stats.receivedLossRate;
    m_stats.networkRttMs = stats.lastmileRttMs;
}

void RtcSession::OnLocalVideoStats(const AliEngineLocalVideoStats& stats) {
    std::lock_guard lock(m_sessionMutex);
    // A preview without a session also delivers these figures. The counter below includes other
    // tracks, but only the camera's rates are stored.
    if (!m_previewRequested && !m_active.load())
        return;
    ++m_stats.localStatsCallbacks;
    if (stats.track != AliEngineVideoTrackCamera)
        return;
    m_localStatsTime = SteadyMicroseconds();
    m_stats.captureFps = stats.captureFps;
    m_stats.encodeFps = stats.encodeFps;
    m_stats.sentFps = stats.sentFps;
}

void RtcSession::OnRemoteVideoStats(const AliEngineRemoteVideoStats& stats) {
    std::lock_guard lock(m_sessionMutex);
    if (!m_active.load() || stats.track != AliEngineVideoTrackCamera)
        return;
    if (!m_expectedRemoteUid.empty() && !same(m_expectedRemoteUid, stats.userId))
        return;
    // Shows that the remote picture is alive. With 100 frames decoded so far, a report of rate 25,
    // bitrate 0 and total 120 moves the tick; the same report with total 100 does not, because
    // nothing new was decoded.
    if (stats.decodeFps != 0 && (stats.bitrateKbps != 0 || stats.totalDecodedFrames > m_remoteDecodedCounter))
        m_lastRemoteSampleTick = now();
    // Must follow the comparison above, which needs the total of the previous report.
    m_remoteDecodedCounter = stats.totalDecodedFrames;
    m_stats.remotePackets = stats.packets;
    m_stats.remoteBitrateKbps = stats.bitrateKbps;
    m_stats.remoteRttMs = stats.rttMs;
    // A report without a size keeps the last known decoded size.
    if (stats.width > 0 && stats.height > 0) {
        m_stats.decodedWidth = stats.width;
        m_stats.decodedHeight = stats.height;
    }
    m_stats.decodeFps = stats.decodeFps;
    m_stats.renderFps = stats.renderFps;
    if (m_remoteDrawn.load() && stats.renderFps != 0)
        m_renderTick = now();
}

void RtcSession::OnVideoDeviceNotify() {
    std::lock_guard lock(m_sessionMutex);
    // Callbacks only raise the number; a reader that remembers the last value can see that the
    // devices have changed.
    ++m_stats.deviceRevision;
}

// Only measures the frame and leaves its pixels alone, as does OnLocalEncodedSample. Both take the
// session mutex for each frame, so long work under that mutex delays the video path.
bool RtcSession::OnPreEncodeSample(AliEngineVideoSource, AliEngineVideoRawData& frame) {
    std::lock_guard lock(m_sessionMutex);
    ++m_stats.preEncodeSamples;
    m_stats.preEncodeWidth = frame.width;
    m_stats.preEncodeHeight = frame.height;
    m_stats.preEncodeRotation = frame.rotation;
    return false;
}

bool RtcSession::OnLocalEncodedSample(AliEngineVideoSource, AliEngineVideoRawData& frame) {
    std::lock_guard lock(m_sessionMutex);
    ++m_stats.encodedSamples;
    m_stats.encodedWidth = frame.width;
    m_stats.encodedHeight = frame.height;
    m_stats.encodedRotation = frame.rotation;
    return false;
}

} // namespace zolte
