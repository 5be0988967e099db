// Virtual output control and the hand-off of the AI peer's frames to the writer.
#include "rtc_session.h"

#include <zolte/camera_contract.h>
#include <zolte/platform/tick.h>

using namespace AliRTCSdk;

namespace zolte {
namespace {

constexpr const char* kWriterUnavailable =
    "virtual camera writer unavailable or owned by another producer; native preview remains available";
// SelectOutput compares the last error with this text to recognise the case, so SetVirtualOutput
// must report it through this same constant.
constexpr const char* kDirectionLocked = "stop AI before changing negotiated output direction";

// The first orientation with the same width and height decides, by whether its own stride and
// payload form a valid frame. A size that is not in kOrientations is refused.
bool isOutputMode(OutputSize size) {
    for (const auto& info : kOrientations)
        if (static_cast<int>(info.width) == size.width && static_cast<int>(info.height) == size.height)
            return isValidFrameGeometry(info.width, info.height, info.stride(), info.payloadSize());
    return false;
}

// Decides whether a frame's memory can be read as described, before Submit touches it. The sizes
// are checked in 64 bits, so a large stride times the height cannot overflow.
bool qualifies(const AliEngineVideoRawData& frame) {
    const long long w = frame.width;
    const long long h = frame.height;
    const int r = frame.rotation;
    if (frame.format != AliEngineVideoFormatRGBA || (r != 0 && r != 90 && r != 180 && r != 270) ||
        !frame.data)
        return false;
    if (w < 16 || w > 4096 || h < 16 || h > 4096 || frame.stride < w * 4 || frame.bufferSize < 0)
        return false;
    // The last row needs only its pixels, not the padding. For 640x480 with a stride of 2624, 2624
    // * 479 + 640 * 4 = 1259456 bytes are enough, while 2624 * 480 would ask for 1259520.
    if (frame.bufferSize < static_cast<long long>(frame.stride) * (h - 1) + w * 4)
        return false;
    if (w * h * 4 > static_cast<long long>(kSharedFramePixelCapacity))
        return false;
    const auto uw = static_cast<std::uint32_t>(w);
    const auto uh = static_cast<std::uint32_t>(h);
    // Judged as a tightly packed frame, without the source's padding. At most 4096 * 4096 * 4 =
    // 67108864 bytes get this far, which fits in 32 bits.
    return isValidFrameGeometry(uw, uh, uw * 4, uw * uh * 4);
}

} // namespace

// Both choices are 0 or 1. Virtual output with ai 0 is refused, so the valid pairs are 0/0, 1/0
// and 1/1. The checks come before any change, but once the source is switched it stays switched
// even if the writer then fails.
bool RtcSession::SelectOutput(unsigned ai, unsigned virtualOutput) {
    if (ai > 1 || virtualOutput > 1) {
        SetLastError("invalid options");
        return false;
    }
    if (virtualOutput == 1 && ai == 0) {
        SetLastError("R2 virtual output is AI-only; local preview remains native");
        return false;
    }
    {
        std::lock_guard lock(m_sessionMutex);
        if (ai == 0 && m_active.load()) {
            SetLastError("stop AI before selecting original output");
            return false;
        }
        if (m_aiOutput.load() != (ai == 1)) {
            m_aiOutput = ai == 1;
            // Only a real change of source sends black, so selecting the same source again does
            // not interrupt the picture.
            m_writer.PublishBlack();
        }
    }
    // Emptied first, so that a direction-locked message found below must come from this call and
    // not from an earlier one.
    SetLastError({});
    if (SetVirtualOutput(virtualOutput == 1)) {
        RefreshFrameObserver();
        return true;
    }
    // The direction message is kept because it tells the user what to do. Any other failure gets
    // the longer text, which replaces the one from SetVirtualOutput.
    if (LastError() != kDirectionLocked)
        SetLastError(kWriterUnavailable);
    return false;
}

// Enabling works out the output size from the captured size and the rotation. A writer already
// running at that size is kept; another size restarts it, which is refused during a session.
bool RtcSession::SetVirtualOutput(bool enable) {
    if (!enable) {
        // The flag goes down before the writer stops, so HandleRemoteSample no longer begins to
        // hand over frames.
        m_virtualEnabled = false;
        m_writer.StopThread();
        return true;
    }
    int width, height, rotation;
    {
        std::lock_guard lock(m_sessionMutex);
        width = m_stats.sourceWidth;
        height = m_stats.sourceHeight;
        rotation = m_rotation;
    }
    const OutputSize mode = OutputModeForCapture(width, height, rotation);
    if (m_virtualEnabled.load()) {
        const auto current = m_writer.Statistics();
        if (current.outputWidth == mode.width && current.outputHeight == mode.height)
            return true;
        if (m_active.load()) {
            SetLastError(kDirectionLocked);
            return false;
        }
        m_virtualEnabled = false;
        m_writer.StopThread();
    }
    // The size is checked first, so Start is not called with one outside the known orientations.
    // StopThread also runs after a failed Start, so the flag and the writer agree that the output
    // is off.
    if (!isOutputMode(mode) || !m_writer.Start(mode.width, mode.height)) {
        m_writer.StopThread();
        SetLastError("virtual camera writer unavailable");
        return false;
    }
    // Set only after Start has succeeded, because remote frames are submitted as soon as the flag
    // is seen.
    m_virtualEnabled = true;
    return true;
}

// Registered while idle, for the capture samples, and in a session with virtual output, for the
// remote frames. A session without virtual output needs neither. Call this after m_active or
// m_virtualEnabled changes.
void RtcSession::RefreshFrameObserver() {
    if (!m_mediaEngine)
        return;
    m_mediaEngine->UnRegisterVideoSampleObserver(this);
    if (!m_active.load() || m_virtualEnabled.load())
        m_mediaEngine->RegisterVideoSampleObserver(this);
}

AliEngineVideoFormat RtcSession::GetVideoFormatPreference() {
    // RGBA is what qualifies() demands of a remote frame. When the AI output is selected but no
    // session runs, nothing is submitted and I420 is enough.
    return m_virtualEnabled.load() && (m_active.load() || !m_aiOutput.load()) ? AliEngineVideoFormatRGBA
                                                                              : AliEngineVideoFormatI420;
}

std::uint32_t RtcSession::GetObservedFramePosition() {
    // Idle, the observer watches the camera, which is how the preview learns the real capture
    // size.
    if (!m_active.load())
        return AliEngineVideoObservePositionPostCapture;
    return m_virtualEnabled.load() ? AliEngineVideoObservePositionPreRender
                                   : AliEngineVideoObservePositionNone;
}

bool RtcSession::OnRemoteVideoSample(const char* userId, AliEngineVideoSource source,
                                     AliEngineVideoRawData& frame) {
    HandleRemoteSample(userId, source, frame);
    return false;
}

void RtcSession::HandleRemoteSample(const char* userId, AliEngineVideoSource source,
                                    const AliEngineVideoRawData& frame) {
    const auto t0 = SteadyMicroseconds();
    // A first look without the lock turns away frames that are clearly unwanted. The state is
    // checked again under the lock, because it can change in between.
    if (!m_active.load() || !userId || !*userId)
        return;
    std::unique_lock lock(m_sessionMutex);
    // Here an expected user is required: with an empty id no frame reaches the virtual output,
    // even though the view may be bound to a user.
    if (!m_active.load() || !m_aiOutput.load() || m_expectedRemoteUid.empty() ||
        m_expectedRemoteUid != userId)
        return;
    if (source != AliEngineVideoSourceCamera) {
        ++m_stats.ignoredRemoteSourceFrames;
        return;
    }
    ++m_stats.remoteSamples;
    m_lastRemoteSampleTick = platform::monotonicMilliseconds();
    m_stats.remoteFormat = frame.format;
    m_stats.remoteRotation = frame.rotation;
    m_stats.rawRemoteWidth = frame.width;
    m_stats.rawRemoteHeight = frame.height;
    // Without virtual output the frame still counts as a sign of life and its format is recorded,
    // but it goes no further.
    if (!m_virtualEnabled.load())
        return;
    // Noted before the lock is released, so a picture handed over late can be told from those of
    // the current generation.
    const std::uint64_t generation = m_writer.generation();
    lock.unlock();

    // The checks and the hand-over run without the mutex, so a large frame does not hold up
    // StopSession or the other callbacks.
    const bool taken = qualifies(frame) && m_writer.Submit(frame.data, frame.width, frame.height,
                                                           frame.stride, frame.rotation, generation);

    lock.lock();
    // If the session ended or the writer moved to another generation meanwhile, the result no
    // longer belongs to the current figures and is not counted.
    if (!m_active.load() || m_writer.generation() != generation)
        return;
    ++(taken ? m_stats.cameraOutputSubmitted : m_stats.cameraOutputRejected);
    // The time runs from entry, so it includes waiting for the mutex as well as the hand-over.
    m_stats.remoteCallbackLastUs = SteadyMicroseconds() - t0;
    m_stats.remoteCallbackMaxUs = std::max(m_stats.remoteCallbackMaxUs, m_stats.remoteCallbackLastUs);
}

} // namespace zolte
