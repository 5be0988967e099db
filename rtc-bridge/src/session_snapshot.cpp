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

constexpr std::uint64_t kUnknownAge = 2147483647;
constexpr std::int32_t kUnsetResult = INT32_MIN;

} // namespace

void RtcSession::ReportChangedCodes(std::int32_t errorCode, std::int32_t joinResult) {
    if (errorCode != m_loggedErrorCode && errorCode != 0) {
        RtcDiagnosticsLog("RTC SDK callback", std::to_string(errorCode));
        m_loggedErrorCode = errorCode;
    }
    if (joinResult != m_loggedJoinResult && joinResult != 0 && joinResult != kUnsetResult) {
        RtcDiagnosticsLog("RTC join callback", std::to_string(joinResult));
        m_loggedJoinResult = joinResult;
    }
}

std::string RtcSession::Snapshot() {
    RunCameraFrameRateStep();
    const bool cameraOn = m_engine && m_engine->IsCameraOn();
    bool captureFresh;
    {
        std::lock_guard lock(m_sessionMutex);
        captureFresh = m_lastCaptureTick != 0 && platform::monotonicMilliseconds() - m_lastCaptureTick < 1000;
    }
    if (m_frameRatePolicyPending && cameraOn && captureFresh)
        RunFrameRatePolicyStep();

    const WriterStatistics w = m_writer.Statistics();

    SessionStats s;
    bool remoteVisible = false, previewRequested, virtualEnabled, active, remoteDrawn;
    int viewWidth = 0, viewHeight = 0;
    std::uint64_t localStatsAge, networkStatsAge, captureAge, receiveAge, renderAge, sampleUs;
    {
        std::lock_guard lock(m_sessionMutex);
        s = m_stats;
        if (m_remoteWindow != 0) {
            remoteVisible = os::windowVisible(m_remoteWindow);
            if (!os::windowClientSize(m_remoteWindow, viewWidth, viewHeight))
                viewWidth = viewHeight = 0;
        }
        const auto nowUs = SteadyMicroseconds();
        const auto nowMs = platform::monotonicMilliseconds();
        localStatsAge = m_localStatsTime ? (nowUs - m_localStatsTime) / 1000 : kUnknownAge;
        networkStatsAge = m_networkStatsTime ? (nowUs - m_networkStatsTime) / 1000 : kUnknownAge;
        captureAge = m_lastCaptureTick ? nowMs - m_lastCaptureTick : kUnknownAge;
        receiveAge = m_lastRemoteSampleTick ? nowMs - m_lastRemoteSampleTick : kUnknownAge;
        renderAge = m_renderTick ? nowMs - m_renderTick : 0;
        previewRequested = m_previewRequested;
        virtualEnabled = m_virtualEnabled.load();
        active = m_active.load();
        remoteDrawn = m_remoteDrawn.load();
        sampleUs = SteadyMicroseconds();
    }
    ReportChangedCodes(s.errorCode, s.joinResult);
    const char* version = AliEngine::GetSDKVersion();

    std::string text;
    text.reserve(4096);
    JsonObjectWriter j(text);
    j.add("snapshotSampleUs", sampleUs);
    j.add("outputSampleUs", w.sampleUs);
    j.add("captureObserverEnabled", !active);
    j.add("localStatsAgeMs", localStatsAge);
    j.add("networkStatsAgeMs", networkStatsAge);
    j.add("availableSendBitrateRaw", s.availableSendBitrateRaw);
    j.add("sendKbps", s.sendKbps);
    j.add("receiveKbps", s.receiveKbps);
    j.add("systemCpu", s.systemCpu);
    j.add("appCpu", s.appCpu);
    j.add("sendLoss", s.sendLoss);
    j.add("receiveLoss", s.receiveLoss);
    j.add("networkRttMs", s.networkRttMs);
    j.add("encoderCompatibility", s.encoderCompatibility);
    j.add("encoderRequestedKbps", s.encoderRequestedKbps);
    j.add("remoteCallbackLastUs", s.remoteCallbackLastUs);
    j.add("remoteCallbackMaxUs", s.remoteCallbackMaxUs);
    j.add("outputQueueOverwrites", w.queueOverwrites);
    j.add("outputLockRejects", w.lockRejects);
    j.add("outputStaleDiscards", w.staleDiscards);
    j.add("outputNativeScales", w.nativeScales);
    j.add("outputFallbackScales", w.fallbackScales);
    j.add("outputComposeLastUs", w.composeLastUs);
    j.add("outputComposeMaxUs", w.composeMaxUs);
    j.addText("sdkVersion", version ? version : "");
    j.add("sourceWidth", s.sourceWidth);
    j.add("sourceHeight", s.sourceHeight);
    j.add("joinResult", s.joinResult);
    j.add("connectionStatus", s.connectionStatus);
    j.add("errorCode", s.errorCode);
    j.add("publishState", s.publishState);
    j.add("publishResult", s.publishResult);
    j.add("remoteSubscribeState", s.remoteSubscribeState);
    j.add("remoteViewResult", s.remoteViewResult);
    j.add("leaveRequestResult", s.leaveRequestResult);
    j.add("leaveCallbackResult", s.leaveCallbackResult);
    j.add("leaveConfirmed", s.leaveConfirmed);
    j.add("captureFps", s.captureFps);
    j.add("encodeFps", s.encodeFps);
    j.add("sentFps", s.sentFps);
    j.add("remoteWidth", s.remoteWidth);
    j.add("remoteHeight", s.remoteHeight);
    j.add("decodedWidth", s.decodedWidth);
    j.add("decodedHeight", s.decodedHeight);
    j.add("rawRemoteWidth", s.rawRemoteWidth);
    j.add("rawRemoteHeight", s.rawRemoteHeight);
    j.add("localRenderWidth", s.localRenderWidth);
    j.add("localRenderHeight", s.localRenderHeight);
    j.add("frameRatePolicy", s.frameRatePolicy);
    j.add("previewGeneration", s.previewGeneration);
    j.add("previewConfigMs", s.previewConfigMs);
    j.add("capabilityQueryMs", s.capabilityQueryMs);
    j.add("cameraSelectMs", s.cameraSelectMs);
    j.add("captureConfigMs", s.captureConfigMs);
    j.add("previewStartMs", s.previewStartMs);
    j.add("previewFirstCaptureMs", s.previewFirstCaptureMs);
    j.add("previewFirstDrawMs", s.previewFirstDrawMs);
    j.add("captureMaxGapMs", s.captureMaxGapMs);
    j.add("previewSamples", s.previewSamples);
    j.add("captureFormat", s.captureFormat);
    j.add("captureAgeMs", captureAge);
    j.add("cameraOn", cameraOn);
    j.add("previewRequested", previewRequested);
    j.add("virtualEnabled", virtualEnabled);
    j.add("decodeFps", s.decodeFps);
    j.add("renderFps", s.renderFps);
    j.add("captureFailed", s.errorCode == 17039620 || s.errorCode == 17039622);
    j.add("connectionInterrupted", s.connectionStatus == 1 || s.connectionStatus == 5);
    j.add("statsCallbacks", s.statsCallbacks);
    j.add("localStatsCallbacks", s.localStatsCallbacks);
    j.add("firstPacketSent", s.firstPacketSent);
    j.add("captureSamples", s.captureSamples);
    j.add("preEncodeSamples", s.preEncodeSamples);
    j.add("preEncodeWidth", s.preEncodeWidth);
    j.add("preEncodeHeight", s.preEncodeHeight);
    j.add("preEncodeRotation", s.preEncodeRotation);
    j.add("encodedWidth", s.encodedWidth);
    j.add("encodedHeight", s.encodedHeight);
    j.add("encodedRotation", s.encodedRotation);
    j.add("encodedSamples", s.encodedSamples);
    j.add("remoteSamples", s.remoteSamples);
    j.add("receiveAgeMs", receiveAge);
    j.add("remotePeerNotifications", s.remotePeerNotifications);
    j.add("remoteTrackNotifications", s.remoteTrackNotifications);
    j.add("ignoredRemoteSourceFrames", s.ignoredRemoteSourceFrames);
    j.add("unexpectedPeerNotifications", s.unexpectedPeerNotifications);
    j.add("unexpectedTrackNotifications", s.unexpectedTrackNotifications);
    j.add("remotePackets", s.remotePackets);
    j.add("remoteBitrateKbps", s.remoteBitrateKbps);
    j.add("remoteRttMs", s.remoteRttMs);
    j.add("firstRemotePacket", s.firstRemotePacket);
    j.add("firstRemoteFrame", s.firstRemoteFrame);
    j.add("firstRemoteDecoded", s.firstRemoteDecoded);
    j.add("remoteViewVisible", m_remoteWindow != 0 && remoteVisible);
    j.add("remoteViewWidth", static_cast<std::int32_t>(viewWidth));
    j.add("remoteViewHeight", static_cast<std::int32_t>(viewHeight));
    j.add("encoderFps", s.encoderFps);
    j.add("encoderRetryError", s.encoderRetryError);
    j.add("encoderRetryResult", s.encoderRetryResult);
    j.add("encoderRetryAttempts", s.encoderRetryAttempts);
    j.add("requestedFps", s.requestedFps);
    j.add("cameraOutputSubmitted", s.cameraOutputSubmitted);
    j.add("cameraOutputRejected", s.cameraOutputRejected);
    j.add("outputWidth", static_cast<std::int32_t>(w.outputWidth));
    j.add("outputHeight", static_cast<std::int32_t>(w.outputHeight));
    j.add("outputCropPercent", w.cropPercent);
    j.add("outputGeometryWarning", w.geometryWarning);
    j.add("outputWrittenFrames", w.writtenFrames);
    j.add("outputAgeMs", w.ageMs);
    j.add("outputLatencyLastMs", w.latencyLastMs);
    j.add("outputLatencyMaxMs", w.latencyMaxMs);
    j.add("outputLatencyTotalMs", w.latencyTotalMs);
    j.add("outputFresh", w.fresh);
    j.add("remoteFormat", s.remoteFormat);
    j.add("remoteRotation", s.remoteRotation);
    j.add("renderAgeMs", renderAge);
    j.add("deviceRevision", s.deviceRevision);
    j.add("active", active);
    j.add("remoteDrawn", remoteDrawn);
    j.finish();
    return text;
}

} // namespace zolte
