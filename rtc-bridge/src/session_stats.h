/*
 * Holds the figures a session gathers, as plain values with defaults that mean "nothing measured
 * yet". Two base structs divide them by lifetime and one derived struct joins them, so that users
 * reach every figure through a single object. The snapshot copies that object whole under the
 * session's lock, and a session start replaces just one of the two halves.
 */
#pragma once

#include <climits>
#include <cstdint>

namespace zolte {

// The statistics the snapshot reports, named as its keys, in two groups: what outlives a session (the
// preview's and the camera's figures, the encoder settings and the last leave) and what every session
// start resets.
struct PreviewAndCameraStats {
    // A field placed in this group keeps its value through resetForSession, so after a new start
    // it can still describe the previous session.
    bool encoderCompatibility = false;
    std::int32_t encoderRequestedKbps = 0;
    std::int32_t sourceWidth = 0;
    std::int32_t sourceHeight = 0;
    std::int32_t leaveRequestResult = 0;
    std::int32_t leaveCallbackResult = 0;
    bool leaveConfirmed = false;
    std::int32_t localRenderWidth = 0;
    std::int32_t localRenderHeight = 0;
    std::int32_t frameRatePolicy = 0;
    std::uint64_t previewGeneration = 0;
    std::uint64_t previewConfigMs = 0;
    std::uint64_t capabilityQueryMs = 0;
    std::uint64_t cameraSelectMs = 0;
    std::uint64_t captureConfigMs = 0;
    std::uint64_t previewStartMs = 0;
    std::uint64_t previewFirstCaptureMs = 0;
    std::uint64_t previewFirstDrawMs = 0;
    std::uint64_t captureMaxGapMs = 0;
    std::uint64_t previewSamples = 0;
    // Starts at -1 so that a format numbered 0 can be told from no format at all; remoteFormat
    // does the same.
    std::int32_t captureFormat = -1;
    std::int32_t decodeFps = 0;
    std::int32_t renderFps = 0;
    std::uint64_t captureSamples = 0;
    std::int32_t encoderFps = 0;
    std::int32_t requestedFps = 0;
    std::int32_t remoteFormat = -1;
    std::uint64_t deviceRevision = 0;
};

// To give a figure a fresh start in each session, add it here with its default; resetForSession
// needs no change.
struct LiveSessionStats {
    std::int64_t availableSendBitrateRaw = 0;
    std::int64_t sendKbps = 0;
    std::int64_t receiveKbps = 0;
    std::uint32_t systemCpu = 0;
    std::uint32_t appCpu = 0;
    std::int64_t sendLoss = 0;
    std::int64_t receiveLoss = 0;
    std::int64_t networkRttMs = 0;
    std::uint64_t remoteCallbackLastUs = 0;
    std::uint64_t remoteCallbackMaxUs = 0;
    // The snapshot code compares against this same value to recognise a join that has not been
    // answered. Zero would not do, since it would read as a result.
    std::int32_t joinResult = INT32_MIN;
    std::int32_t connectionStatus = 0;
    std::int32_t errorCode = 0;
    std::int32_t publishState = 0;
    std::int32_t publishResult = 0;
    std::int32_t remoteSubscribeState = 0;
    // Starts at -1, so the zero of a later result stands out from the untouched state.
    std::int32_t remoteViewResult = -1;
    std::int32_t captureFps = 0;
    std::int32_t encodeFps = 0;
    std::int32_t sentFps = 0;
    std::int32_t remoteWidth = 0;
    std::int32_t remoteHeight = 0;
    std::int32_t decodedWidth = 0;
    std::int32_t decodedHeight = 0;
    std::int32_t rawRemoteWidth = 0;
    std::int32_t rawRemoteHeight = 0;
    std::int32_t statsCallbacks = 0;
    std::int32_t localStatsCallbacks = 0;
    bool firstPacketSent = false;
    std::uint64_t preEncodeSamples = 0;
    std::int32_t preEncodeWidth = 0;
    std::int32_t preEncodeHeight = 0;
    std::int32_t preEncodeRotation = 0;
    std::int32_t encodedWidth = 0;
    std::int32_t encodedHeight = 0;
    std::int32_t encodedRotation = 0;
    std::uint64_t encodedSamples = 0;
    std::uint64_t remoteSamples = 0;
    std::int32_t remotePeerNotifications = 0;
    std::int32_t remoteTrackNotifications = 0;
    std::uint64_t ignoredRemoteSourceFrames = 0;
    std::int32_t unexpectedPeerNotifications = 0;
    std::int32_t unexpectedTrackNotifications = 0;
    std::uint32_t remotePackets = 0;
    std::uint32_t remoteBitrateKbps = 0;
    std::uint32_t remoteRttMs = 0;
    bool firstRemotePacket = false;
    bool firstRemoteFrame = false;
    bool firstRemoteDecoded = false;
    std::int32_t encoderRetryError = 0;
    std::int32_t encoderRetryResult = 0;
    std::int32_t encoderRetryAttempts = 0;
    std::uint64_t cameraOutputSubmitted = 0;
    std::uint64_t cameraOutputRejected = 0;
    std::int32_t remoteRotation = 0;
};

// Field names must differ between the two bases, or an access such as stats.errorCode would be
// ambiguous and fail to compile. The cast in the reset selects the live half alone, so the
// assignment leaves the other base untouched.
struct SessionStats : PreviewAndCameraStats, LiveSessionStats {
    // A session start keeps the first group and resets the second.
    void resetForSession() { static_cast<LiveSessionStats&>(*this) = LiveSessionStats{}; }
};

} // namespace zolte
