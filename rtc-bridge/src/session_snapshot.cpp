// The media snapshot: the whole media state as one JSON object in a fixed key order.
#include "diagnostics_log.h"
#include "json_text.h"
#include "os_slice.h"
#include "rtc_session.h"

#include <climits>
#include <zolte/platform/tick.h>

using namespace AliRTCSdk;

namespace zolte {
namespace {

// The age given to a sample that has never arrived. It is the largest signed 32-bit value, so a
// missing sample reads as extremely old; an age of 0 would make it look brand new.
constexpr std::uint64_t kUnknownAge = 2147483647;
// Has to equal the value joinResult starts with in LiveSessionStats, so that ReportChangedCodes
// can tell "no join answer yet" from a real result.
constexpr std::int32_t kUnsetResult = INT32_MIN;

} // namespace

// Compares each code with the last one logged, so repeated snapshots don't repeat a log line. Zero
// is neither logged nor remembered: the sequence 7, 0, 7 gives one line, while 7, 8, 7 gives
// three. Snapshot calls it with the copied codes after the session lock has been released.
void RtcSession::ReportChangedCodes(std::int32_t errorCode, std::int32_t joinResult) {
    if (errorCode != m_loggedErrorCode && errorCode != 0) {
        RtcDiagnosticsLog("RTC SDK callback", std::to_string(errorCode));
        m_loggedErrorCode = errorCode;
    }
    // The unset value is excluded as well, because a session that has not joined yet would
    // otherwise log its starting value as a join result.
    if (joinResult != m_loggedJoinResult && joinResult != 0 && joinResult != kUnsetResult) {
        RtcDiagnosticsLog("RTC join callback", std::to_string(joinResult));
        m_loggedJoinResult = joinResult;
    }
}

// What one snapshot reports, taken under the session's lock (the writer's own figures apart).
struct SnapshotState {
    // A full copy, so the JSON can be built after the lock is released while callbacks go on
    // changing the session's own figures.
    SessionStats stats;
    // Filled in by Snapshot from the writer, which guards its figures with its own mutex. They can
    // therefore be slightly older than the session's, and the two sample times show by how much.
    WriterStatistics output;
    const char* version = nullptr;
    bool cameraOn = false;
    bool remoteVisible = false;
    bool previewRequested = false;
    bool virtualEnabled = false;
    bool active = false;
    bool remoteDrawn = false;
    int viewWidth = 0;
    int viewHeight = 0;
    // The ages are in milliseconds. TakeSnapshotState sets all of them, so these zeros never reach
    // the JSON.
    std::uint64_t localStatsAge = 0;
    std::uint64_t networkStatsAge = 0;
    std::uint64_t captureAge = 0;
    std::uint64_t receiveAge = 0;
    std::uint64_t renderAge = 0;
    std::uint64_t sampleUs = 0;
};

namespace {

// The snapshot's own time, the statistics' ages and the network figures.
void addClockAndNetwork(JsonObjectWriter& j, const SnapshotState& m) {
    // The order of the add calls, here and in the helpers below, is the order of the keys in the
    // text. Moving a line or a helper call changes the output.
    j.add("snapshotSampleUs", m.sampleUs);
    j.add("outputSampleUs", m.output.sampleUs);
    j.add("captureObserverEnabled", !m.active);
    j.add("localStatsAgeMs", m.localStatsAge);
    j.add("networkStatsAgeMs", m.networkStatsAge);
    j.add("availableSendBitrateRaw", m.stats.availableSendBitrateRaw);
    j.add("sendKbps", m.stats.sendKbps);
    j.add("receiveKbps", m.stats.receiveKbps);
    j.add("systemCpu", m.stats.systemCpu);
    j.add("appCpu", m.stats.appCpu);
    j.add("sendLoss", m.stats.sendLoss);
    j.add("receiveLoss", m.stats.receiveLoss);
    j.add("networkRttMs", m.stats.networkRttMs);
    j.add("encoderCompatibility", m.stats.encoderCompatibility);
    j.add("encoderRequestedKbps", m.stats.encoderRequestedKbps);
    j.add("remoteCallbackLastUs", m.stats.remoteCallbackLastUs);
    j.add("remoteCallbackMaxUs", m.stats.remoteCallbackMaxUs);
}

// The output writer's counters.
void addOutputCounters(JsonObjectWriter& j, const SnapshotState& m) {
    j.add("outputQueueOverwrites", m.output.queueOverwrites);
    j.add("outputLockRejects", m.output.lockRejects);
    j.add("outputStaleDiscards", m.output.staleDiscards);
    j.add("outputNativeScales", m.output.nativeScales);
    j.add("outputFallbackScales", m.output.fallbackScales);
    j.add("outputComposeLastUs", m.output.composeLastUs);
    j.add("outputComposeMaxUs", m.output.composeMaxUs);
}

// The SDK and the session's results.
void addSessionResults(JsonObjectWriter& j, const SnapshotState& m) {
    // A null version pointer becomes an empty text, so the key is present in either case.
    j.addText("sdkVersion", m.version ? m.version : "");
    j.add("sourceWidth", m.stats.sourceWidth);
    j.add("sourceHeight", m.stats.sourceHeight);
    // Still INT32_MIN while no join has been answered, so a consumer must treat that number as "no
    // result" and not as an error code.
    j.add("joinResult", m.stats.joinResult);
    j.add("connectionStatus", m.stats.connectionStatus);
    j.add("errorCode", m.stats.errorCode);
    j.add("publishState", m.stats.publishState);
    j.add("publishResult", m.stats.publishResult);
    j.add("remoteSubscribeState", m.stats.remoteSubscribeState);
    j.add("remoteViewResult", m.stats.remoteViewResult);
    j.add("leaveRequestResult", m.stats.leaveRequestResult);
    j.add("leaveCallbackResult", m.stats.leaveCallbackResult);
    j.add("leaveConfirmed", m.stats.leaveConfirmed);
}

// Frame rates and picture sizes along the way.
void addVideoSizes(JsonObjectWriter& j, const SnapshotState& m) {
    j.add("captureFps", m.stats.captureFps);
    j.add("encodeFps", m.stats.encodeFps);
    j.add("sentFps", m.stats.sentFps);
    j.add("remoteWidth", m.stats.remoteWidth);
    j.add("remoteHeight", m.stats.remoteHeight);
    j.add("decodedWidth", m.stats.decodedWidth);
    j.add("decodedHeight", m.stats.decodedHeight);
    j.add("rawRemoteWidth", m.stats.rawRemoteWidth);
    j.add("rawRemoteHeight", m.stats.rawRemoteHeight);
    j.add("localRenderWidth", m.stats.localRenderWidth);
    j.add("localRenderHeight", m.stats.localRenderHeight);
}

// The preview's policy, timings and state.
void addPreviewFigures(JsonObjectWriter& j, const SnapshotState& m) {
    j.add("frameRatePolicy", m.stats.frameRatePolicy);
    j.add("previewGeneration", m.stats.previewGeneration);
    j.add("previewConfigMs", m.stats.previewConfigMs);
    j.add("capabilityQueryMs", m.stats.capabilityQueryMs);
    j.add("cameraSelectMs", m.stats.cameraSelectMs);
    j.add("captureConfigMs", m.stats.captureConfigMs);
    j.add("previewStartMs", m.stats.previewStartMs);
    j.add("previewFirstCaptureMs", m.stats.previewFirstCaptureMs);
    j.add("previewFirstDrawMs", m.stats.previewFirstDrawMs);
    j.add("captureMaxGapMs", m.stats.captureMaxGapMs);
    j.add("previewSamples", m.stats.previewSamples);
    j.add("captureFormat", m.stats.captureFormat);
    j.add("captureAgeMs", m.captureAge);
    j.add("cameraOn", m.cameraOn);
    j.add("previewRequested", m.previewRequested);
    j.add("virtualEnabled", m.virtualEnabled);
}

// Rates, faults and what the callbacks counted.
void addCallbackCounters(JsonObjectWriter& j, const SnapshotState& m) {
    j.add("decodeFps", m.stats.decodeFps);
    j.add("renderFps", m.stats.renderFps);
    // Derived from the latest error code alone, so it turns false again as soon as another code
    // replaces these two. The raw code is also reported, under errorCode.
    j.add("captureFailed", m.stats.errorCode == 17039620 || m.stats.errorCode == 17039622);
    // Derived from the status that is also reported raw as connectionStatus; every status other
    // than 1 and 5 gives false.
    j.add("connectionInterrupted", m.stats.connectionStatus == 1 || m.stats.connectionStatus == 5);
    j.add("statsCallbacks", m.stats.statsCallbacks);
    j.add("localStatsCallbacks", m.stats.localStatsCallbacks);
    j.add("firstPacketSent", m.stats.firstPacketSent);
    j.add("captureSamples", m.stats.captureSamples);
    j.add("preEncodeSamples", m.stats.preEncodeSamples);
    j.add("preEncodeWidth", m.stats.preEncodeWidth);
    j.add("preEncodeHeight", m.stats.preEncodeHeight);
    j.add("preEncodeRotation", m.stats.preEncodeRotation);
    j.add("encodedWidth", m.stats.encodedWidth);
    j.add("encodedHeight", m.stats.encodedHeight);
    j.add("encodedRotation", m.stats.encodedRotation);
    j.add("encodedSamples", m.stats.encodedSamples);
    j.add("remoteSamples", m.stats.remoteSamples);
    j.add("receiveAgeMs", m.receiveAge);
    j.add("remotePeerNotifications", m.stats.remotePeerNotifications);
    j.add("remoteTrackNotifications", m.stats.remoteTrackNotifications);
    j.add("ignoredRemoteSourceFrames", m.stats.ignoredRemoteSourceFrames);
    j.add("unexpectedPeerNotifications", m.stats.unexpectedPeerNotifications);
    j.add("unexpectedTrackNotifications", m.stats.unexpectedTrackNotifications);
    j.add("remotePackets", m.stats.remotePackets);
    j.add("remoteBitrateKbps", m.stats.remoteBitrateKbps);
    j.add("remoteRttMs", m.stats.remoteRttMs);
    j.add("firstRemotePacket", m.stats.firstRemotePacket);
    j.add("firstRemoteFrame", m.stats.firstRemoteFrame);
    j.add("firstRemoteDecoded", m.stats.firstRemoteDecoded);
}

// The remote view, the encoder and the camera output.
void addRemoteViewAndEncoder(JsonObjectWriter& j, const SnapshotState& m) {
    j.add("remoteViewVisible", m.remoteVisible);
    // Zero for both sides means that there is no remote window or that its size could not be read.
    j.add("remoteViewWidth", static_cast<std::int32_t>(m.viewWidth));
    j.add("remoteViewHeight", static_cast<std::int32_t>(m.viewHeight));
    j.add("encoderFps", m.stats.encoderFps);
    j.add("encoderRetryError", m.stats.encoderRetryError);
    j.add("encoderRetryResult", m.stats.encoderRetryResult);
    j.add("encoderRetryAttempts", m.stats.encoderRetryAttempts);
    j.add("requestedFps", m.stats.requestedFps);
    j.add("cameraOutputSubmitted", m.stats.cameraOutputSubmitted);
    j.add("cameraOutputRejected", m.stats.cameraOutputRejected);
}

// The output picture.
void addOutputFrame(JsonObjectWriter& j, const SnapshotState& m) {
    j.add("outputWidth", static_cast<std::int32_t>(m.output.outputWidth));
    j.add("outputHeight", static_cast<std::int32_t>(m.output.outputHeight));
    j.add("outputCropPercent", m.output.cropPercent);
    j.add("outputGeometryWarning", m.output.geometryWarning);
    j.add("outputWrittenFrames", m.output.writtenFrames);
    // This age is 0 when no frame has been published, unlike the session's ages, which use the
    // large unknown value. Read it together with outputFresh, which is false in that case.
    j.add("outputAgeMs", m.output.ageMs);
    j.add("outputLatencyLastMs", m.output.latencyLastMs);
    j.add("outputLatencyMaxMs", m.output.latencyMaxMs);
    j.add("outputLatencyTotalMs", m.output.latencyTotalMs);
    j.add("outputFresh", m.output.fresh);
}

// The remote format and the session's flags.
void addSessionFlags(JsonObjectWriter& j, const SnapshotState& m) {
    j.add("remoteFormat", m.stats.remoteFormat);
    j.add("remoteRotation", m.stats.remoteRotation);
    // Zero also stands for "nothing rendered yet" here, so it has to be read differently from
    // captureAgeMs and receiveAgeMs.
    j.add("renderAgeMs", m.renderAge);
    j.add("deviceRevision", m.stats.deviceRevision);
    j.add("active", m.active);
    j.add("remoteDrawn", m.remoteDrawn);
}

} // namespace

// Taking a snapshot is not a pure read: it first drives the preview's pending steps, so how often
// it is called sets how quickly those advance. It then collects the writer's figures, the
// session's state and the SDK version, logs changed codes and writes the JSON from the local copy.
std::string RtcSession::Snapshot() {
    const bool cameraOn = RunPendingPreviewSteps();
    // Statistics() locks and releases the writer's mutex before TakeSnapshotState takes the
    // session's, so this method never holds the two together.
    const WriterStatistics output = m_writer.Statistics();
    SnapshotState state = TakeSnapshotState();
    state.cameraOn = cameraOn;
    state.output = output;
    state.version = AliEngine::GetSDKVersion();
    ReportChangedCodes(state.stats.errorCode, state.stats.joinResult);

    std::string text;
    // Room for the many keys up front, so the text doesn't have to be reallocated repeatedly as it
    // grows.
    text.reserve(4096);
    JsonObjectWriter j(text);
    addClockAndNetwork(j, state);
    addOutputCounters(j, state);
    addSessionResults(j, state);
    addVideoSizes(j, state);
    addPreviewFigures(j, state);
    addCallbackCounters(j, state);
    addRemoteViewAndEncoder(j, state);
    addOutputFrame(j, state);
    addSessionFlags(j, state);
    j.finish();
    return text;
}

// The preview's frame-rate steps that a snapshot drives; whether the camera is on.
bool RtcSession::RunPendingPreviewSteps() {
    // Runs before the camera is asked for its state, so the answer reflects whatever this step
    // did.
    RunCameraFrameRateStep();
    // Without an engine the camera counts as off, which also keeps the policy step below from
    // running.
    const bool cameraOn = m_engine && m_engine->IsCameraOn();
    bool captureFresh;
    {
        std::lock_guard lock(m_sessionMutex);
        // A tick of 0 means that no capture has arrived. Otherwise the last one must be less than
        // a second old: with a tick of 5000, a clock of 5999 is fresh and 6000 is not.
        captureFresh = m_lastCaptureTick != 0 && platform::monotonicMilliseconds() - m_lastCaptureTick < 1000;
    }
    // The lock is already released here, so the step runs outside it. It needs a camera that is on
    // and really delivering pictures; until then the policy stays pending and a later snapshot
    // tries again.
    if (m_frameRatePolicyPending && cameraOn && captureFresh)
        RunFrameRatePolicyStep();
    return cameraOn;
}

// Copies the session's figures and flags under one hold of the lock, so the statistics and the
// ages belong to the same moment. The camera state, the writer's figures and the version are left
// for Snapshot to fill in.
SnapshotState RtcSession::TakeSnapshotState() {
    SnapshotState state;
    std::lock_guard lock(m_sessionMutex);
    state.stats = m_stats;
    // With no remote window the defaults stay: not visible, and 0 by 0.
    if (m_remoteWindow != 0) {
        state.remoteVisible = os::windowVisible(m_remoteWindow);
        // A failed query may have left one side written, so both are cleared and half a size is
        // never reported.
        if (!os::windowClientSize(m_remoteWindow, state.viewWidth, state.viewHeight))
            state.viewWidth = state.viewHeight = 0;
    }
    // Two clocks are read because the stamps have two units: the statistics times are in
    // microseconds, the capture, receive and render ticks in milliseconds. Each stamp must be
    // subtracted from its own clock. Both are read after the lock is taken, so a stamp stored
    // earlier under it is not ahead of them; the subtraction is unsigned and would wrap.
    const auto nowUs = SteadyMicroseconds();
    const auto nowMs = platform::monotonicMilliseconds();
    // Whole milliseconds, rounded down: a stamp of 2000000 and a clock of 2500900 give 500.
    state.localStatsAge = m_localStatsTime ? (nowUs - m_localStatsTime) / 1000 : kUnknownAge;
    state.networkStatsAge = m_networkStatsTime ? (nowUs - m_networkStatsTime) / 1000 : kUnknownAge;
    state.captureAge = m_lastCaptureTick ? nowMs - m_lastCaptureTick : kUnknownAge;
    state.receiveAge = m_lastRemoteSampleTick ? nowMs - m_lastRemoteSampleTick : kUnknownAge;
    state.renderAge = m_renderTick ? nowMs - m_renderTick : 0;
    state.previewRequested = m_previewRequested;
    state.virtualEnabled = m_virtualEnabled.load();
    state.active = m_active.load();
    state.remoteDrawn = m_remoteDrawn.load();
    // Read again at the end, so it marks when the copy was complete and not when it began.
    state.sampleUs = SteadyMicroseconds();
    return state;
}

} // namespace zolte
