// Local preview, capture capabilities and the frame-rate policy.
#include "os_slice.h"
#include "rtc_session.h"

#include <algorithm>
#include <zolte/platform/tick.h>

using namespace AliRTCSdk;

namespace zolte {
namespace {

// These values go into m_stats.frameRatePolicy. "Already off" means the camera had 0 before, so
// there is nothing to restore; "restore failed" means at least one entry is still kept for another
// try.
constexpr int kFrameRatePolicyOff = 0;
constexpr int kFrameRatePolicyApplied = 1;
constexpr int kFrameRatePolicyAlreadyOff = 2;
constexpr int kFrameRatePolicyFailed = 3;
constexpr int kFrameRatePolicyRestoreFailed = 4;

std::uint64_t now() {
    return platform::monotonicMilliseconds();
}

// Writes the stored value back while the camera still has the bridge's 0; true when nothing is left to do.
bool restoreEntry(const FrameRatePolicyEntry& entry) {
    auto control = os::openCameraControl(entry.id, entry.name);
    // A camera that cannot be opened or read gives false, and std::erase_if then keeps its entry.
    // A camera that was unplugged can so be restored later.
    std::int32_t value = 0, flags = 0;
    if (!control || !control->read(value, flags))
        return false;
    // A value other than 0 was set by someone else after the bridge and is left as it is. The
    // entry then counts as done.
    return value != 0 || control->write(entry.previous, flags);
}

} // namespace

// Only the rate differs between callers: SelectCamera passes -1 to leave it open, while the
// frame-rate step and the session start pass a real rate. Keeping the other settings in one place
// stops them from changing along with it.
AliEngineCameraCapturerConfiguration RtcSession::CaptureConfiguration(int fps) {
    AliEngineCameraCapturerConfiguration c;
    c.preference = 2;
    c.fps = fps;
    c.cameraDirection = 0;
    c.observeOriginal = 1;
    c.textureCapture = 1;
    c.exclusiveCapture = 0;
    c.colorRange = 2;
    return c;
}

// Goes through the camera list on each call. An id that is not listed, such as that of an
// unplugged camera, gives an empty name.
std::string RtcSession::CameraName(const std::string& id) {
    for (const auto& camera : ListCameras())
        if (camera.id == id)
            return camera.name;
    return {};
}

// Needs m_engine, which the callers have checked. It reads the stored mirror and rotation, so
// these must be updated before the view is attached.
bool RtcSession::SetLocalView(bool attach) {
    AliEngineVideoCanvas canvas;
    canvas.displayView =
        attach ? reinterpret_cast<void*>(static_cast<std::uintptr_t>(m_localWindow)) : nullptr;
    canvas.renderMode = AliEngineRenderModeStretch;
    canvas.mirrorMode = m_mirror ? AliEngineMirrorModeAll : AliEngineMirrorModeNone;
    canvas.rotation = m_rotation;
    return m_engine->SetLocalViewConfig(canvas, AliEngineVideoTrackCamera) == 0;
}

// Handles switching on, changes and switching off. During a session the camera and rotation are
// fixed, but the mirror may change and the view may be hidden; the camera keeps running because it
// is published.
bool RtcSession::ConfigurePreview(const std::string& cameraId, bool enable, bool mirror, int rotation) {
    if (!m_engine || !m_deviceManager) {
        SetLastError("camera manager unavailable");
        return false;
    }
    const bool active = m_active.load();
    if (active && (cameraId != m_cameraId || rotation != m_rotation)) {
        SetLastError("stop AI before changing camera or rotation");
        return false;
    }
    if (!enable && !active)
        return TurnPreviewOff();

    const auto configureStart = now();
    // An empty id means "keep the present camera" and does not count as a change.
    const bool changed = !cameraId.empty() && cameraId != m_cameraId;
    const bool rotationChanged = rotation != m_rotation;
    // The figures start again for a new preview or another camera. Changing only the mirror on a
    // running preview keeps them.
    if (enable && (!m_cameraConfigured || changed))
        ResetPreviewFigures(configureStart);
    if (!active && (changed || rotationChanged))
        ReleasePreviewForChange(changed);
    // Also runs for the same camera after it was given up, for example when the preview is
    // switched off and on. The stored capability list is then used instead of a new query.
    if (enable && !cameraId.empty() && (changed || !m_cameraSelected) && !SelectCamera(cameraId, changed))
        return false;
    // Must come before StartLocalPreview, whose SetLocalView takes the mirror and rotation stored
    // here.
    RememberPreviewRequest(enable, mirror, rotation, changed || rotationChanged);
    return StartLocalPreview(enable, configureStart);
}

bool RtcSession::TurnPreviewOff() {
    {
        std::lock_guard lock(m_sessionMutex);
        // Cleared first, so without a session OnLocalCaptureSample ignores frames that still
        // arrive while the camera stops.
        m_previewRequested = false;
        m_writer.PublishBlack();
    }
    m_engine->StopPreview();
    m_engine->EnableLocalVideo(false);
    // m_cameraId and the capability list are kept; only the flags are cleared. Switching on again
    // therefore selects the same camera without querying it.
    m_cameraConfigured = m_frameRatePolicyPending = m_cameraSelected = false;
    RestoreFrameRatePolicy();
    SetLocalView(false);
    std::lock_guard lock(m_sessionMutex);
    m_stats.localRenderWidth = m_stats.localRenderHeight = 0;
    m_stats.captureFps = m_stats.encodeFps = m_stats.sentFps = 0;
    m_lastCaptureTick = 0;
    return true;
}

// A new preview generation: its timings, capture figures and capture mode start from nothing.
void RtcSession::ResetPreviewFigures(std::uint64_t configureStart) {
    std::lock_guard lock(m_sessionMutex);
    ++m_stats.previewGeneration;
    // The times to the first captured and first drawn frame count from the request, so they
    // include selecting and configuring the camera.
    m_previewStartTick = configureStart;
    m_lastCaptureTick = 0;
    auto& s = m_stats;
    s.previewSamples = s.captureMaxGapMs = s.capabilityQueryMs = s.cameraSelectMs = s.captureConfigMs = 0;
    s.previewStartMs = s.previewFirstCaptureMs = s.previewFirstDrawMs = 0;
    // A size of 0 holds back RunCameraFrameRateStep until a captured frame gives the real one, and
    // the empty key below makes it ask for the rate again.
    s.sourceWidth = s.sourceHeight = s.requestedFps = 0;
    m_captureModeKey.clear();
    s.localRenderWidth = s.localRenderHeight = s.captureFps = s.encodeFps = s.sentFps = s.errorCode = 0;
}

// Another camera or rotation: the running preview stops first; another camera also gives the old one up.
void RtcSession::ReleasePreviewForChange(bool cameraChanged) {
    // A new rotation needs only this stop and a detached view. The camera stays selected and its
    // frame-rate policy stays in force.
    m_engine->StopPreview();
    if (cameraChanged) {
        m_engine->EnableLocalVideo(false);
        RestoreFrameRatePolicy();
        m_cameraConfigured = m_cameraSelected = false;
    }
    SetLocalView(false);
    std::lock_guard lock(m_sessionMutex);
    m_stats.localRenderWidth = m_stats.localRenderHeight = 0;
}

// Selects the device, sets an encoder size and leaves the rate open. The new list and id are
// stored only after every engine call has succeeded, so a failure leaves the old camera's data
// together.
bool RtcSession::SelectCamera(const std::string& cameraId, bool changed) {
    std::vector<CaptureCapability> fresh;
    if (changed)
        fresh = QueryCapabilities(cameraId);
    m_frameRatePolicyPending = true;
    const auto selectStart = now();
    if (m_deviceManager->SetCurrentCamera(cameraId.c_str()) != 0) {
        SetLastError("camera selection failed");
        return false;
    }
    const auto captureStart = now();
    {
        std::lock_guard lock(m_sessionMutex);
        m_stats.cameraSelectMs = captureStart - selectStart;
    }
    if (!ConfigurePreviewGeometry(changed ? fresh : m_capabilityCache))
        return false;
    // The size the camera will deliver is not known yet, so no rate is asked for.
    // RunCameraFrameRateStep does that once the first frames have shown the size.
    if (m_engine->SetCameraCapturerConfiguration(CaptureConfiguration(-1)) != 0) {
        SetLastError("native camera negotiation rejected");
        return false;
    }
    if (changed)
        m_capabilityCache = fresh;
    m_cameraId = cameraId;
    m_cameraSelected = true;
    std::lock_guard lock(m_sessionMutex);
    m_captureModeKey.clear();
    m_stats.requestedFps = 0;
    m_stats.captureConfigMs = now() - captureStart;
    // The old camera's size must not be joined with the new id, or the frame-rate step would pick
    // a rate for a mode this camera may not run.
    if (changed)
        m_stats.sourceWidth = m_stats.sourceHeight = 0;
    return true;
}

std::vector<CaptureCapability> RtcSession::QueryCapabilities(const std::string& cameraId) {
    const auto queryStart = now();
    // The query runs before the lock is taken, so callbacks are not blocked by a slow device.
    std::vector<CaptureCapability> capabilities =
        os::queryCaptureCapabilities(cameraId, CameraName(cameraId));
    std::lock_guard lock(m_sessionMutex);
    m_stats.capabilityQueryMs = now() - queryStart;
    return capabilities;
}

// The encoder set to the preview's size: the engine's capture sizes first, the camera's own list else.
bool RtcSession::ConfigurePreviewGeometry(const std::vector<CaptureCapability>& directShowList) {
    std::vector<CaptureSize> engineSizes;
    // The sizes are copied out before the list is released. No list at all leaves engineSizes
    // empty, which leads to the camera's own list below.
    if (AliEngineVideoCapabilityList* list = m_deviceManager->GetCameraCapabilities()) {
        for (int i = 0; i < list->GetCount(); ++i) {
            const auto item = list->GetItem(i);
            engineSizes.push_back({item.width, item.height});
        }
        list->Release();
    }
    auto chosen = ChooseCaptureSize(engineSizes);
    if (!chosen)
        chosen = ChooseCaptureSize(SizesOf(directShowList));
    // With no usable size in either list the encoder keeps its present setting. This is not an
    // error; the preview can still start.
    if (!chosen)
        return true;
    const int snapped = SnapFrameRate(HighestFrameRate(directShowList, chosen->width, chosen->height));
    // A snapped rate below 5 is not usable and 15 is taken instead. The result also sets the
    // bitrate.
    const int fps = snapped >= 5 ? EncoderFrameRate(snapped) : 15;
    AliEngineVideoEncoderConfiguration encoder;
    encoder.width = chosen->width;
    encoder.height = chosen->height;
    encoder.frameRate = fps;
    encoder.bitrateKbps = EncoderBitrateKbps(chosen->width, chosen->height, fps);
    encoder.minBitrateKbps = 0;
    encoder.keyFrameIntervalMs = 1000;
    // The preview encodes unrotated. A session start sets the encoder again with its own size,
    // rate and rotation.
    encoder.rotation = 0;
    if (m_engine->SetVideoEncoderConfiguration(encoder) != 0) {
        SetLastError("native preview geometry rejected");
        return false;
    }
    return true;
}

void RtcSession::RememberPreviewRequest(bool enable, bool mirror, int rotation, bool pictureChanged) {
    std::lock_guard lock(m_sessionMutex);
    m_previewRequested = enable;
    m_mirror = mirror;
    m_rotation = rotation;
    // Black replaces a picture that is switched off or comes from another camera or rotation. A
    // mirror change alone does not blank the output.
    if (!enable || pictureChanged)
        m_writer.PublishBlack();
}

// With enable false, which gets here only during a session, the window is detached but video and
// preview are still started, since the session needs the capture.
bool RtcSession::StartLocalPreview(bool enable, std::uint64_t configureStart) {
    if (!SetLocalView(enable)) {
        SetLastError("local view configuration rejected");
        return false;
    }
    const auto startBegin = now();
    // StartPreview is not tried if the video could not be enabled.
    const bool started = m_engine->EnableLocalVideo(true) == 0 && m_engine->StartPreview() == 0;
    m_cameraConfigured = started;
    {
        std::lock_guard lock(m_sessionMutex);
        m_stats.previewStartMs = now() - startBegin;
        // previewStartMs covers only the two engine calls; previewConfigMs covers the whole
        // request from configureStart, including a camera change.
        m_stats.previewConfigMs = now() - configureStart;
    }
    if (!started) {
        SetLastError("native camera preview failed");
        return false;
    }
    return true;
}

void RtcSession::RestoreFrameRatePolicy() {
    // Entries that were restored disappear and failed ones stay, so each later call tries them
    // again. The device access happens outside the lock.
    std::erase_if(m_policyEntries, restoreEntry);
    std::lock_guard lock(m_sessionMutex);
    m_stats.frameRatePolicy = m_policyEntries.empty() ? kFrameRatePolicyOff : kFrameRatePolicyRestoreFailed;
}

// Can be called again and again: it asks the engine for a rate only when the camera or its
// captured size has changed. A session sets its own rate, so nothing is done while one is active.
void RtcSession::RunCameraFrameRateStep() {
    std::string key;
    int width, height;
    {
        std::lock_guard lock(m_sessionMutex);
        width = m_stats.sourceWidth;
        height = m_stats.sourceHeight;
        if (m_active.load() || width <= 0 || height <= 0)
            return;
        // The key joins id and size, such as "cam:1280x720". If the camera moves to 640x480 the
        // key differs and the highest rate for that size is requested.
        key = m_cameraId + ":" + std::to_string(width) + "x" + std::to_string(height);
        if (key == m_captureModeKey)
            return;
    }
    int requested = HighestFrameRate(m_capabilityCache, width, height);
    if (m_engine && m_cameraConfigured && requested > 0 &&
        m_engine->SetCameraCapturerConfiguration(CaptureConfiguration(requested)) != 0) {
        requested = 0;
        SetLastError("native camera frame rate rejected");
    }
    std::lock_guard lock(m_sessionMutex);
    m_stats.requestedFps = requested;
    // Stored after a rejection too, so the same refused rate is not requested on every call.
    // Selecting the camera again clears the key.
    m_captureModeKey = key;
}

// Switches the camera's setting from 1 to 0 and remembers the old value for restoreEntry. Other
// values are left alone and reported as failed. The step then counts as done, even after a
// failure, until the camera is selected again.
void RtcSession::RunFrameRatePolicyStep() {
    const std::string name = CameraName(m_cameraId);
    auto control = os::openCameraControl(m_cameraId, name);
    std::int32_t value = 0, flags = 0;
    const bool read = control && control->read(value, flags);
    int state = kFrameRatePolicyFailed;
    const auto own = std::find_if(m_policyEntries.begin(), m_policyEntries.end(),
                                  [&](const FrameRatePolicyEntry& e) { return e.id == m_cameraId; });
    if (own != m_policyEntries.end()) {
        if (read && value == 0)
            state = kFrameRatePolicyApplied;
        else if (read && value == 1)
            state = control->write(0, flags) ? kFrameRatePolicyApplied : kFrameRatePolicyFailed;
    } else {
        // Another camera's setting goes back before this one is changed.
        std::erase_if(m_policyEntries, restoreEntry);
        if (read && value == 0) {
            state = kFrameRatePolicyAlreadyOff;
        } else if (read && value == 1 && control->write(0, flags)) {
            // Added only after the write has succeeded, so a setting that was not changed is not
            // written back later.
            m_policyEntries.push_back({m_cameraId, name, 1});
            state = kFrameRatePolicyApplied;
        }
    }
    m_frameRatePolicyPending = false;
    std::lock_guard lock(m_sessionMutex);
    m_stats.frameRatePolicy = state;
}

bool RtcSession::OnLocalCaptureSample(AliEngineVideoSource, AliEngineVideoRawData& frame) {
    const auto tick = now();
    std::lock_guard lock(m_sessionMutex);
    if (!m_previewRequested && !m_active.load())
        return false;
    ++m_stats.captureSamples;
    // Start times and gaps describe the preview alone, so frames of a running session do not
    // change them.
    if (!m_active.load()) {
        ++m_stats.previewSamples;
        // The first frame has no predecessor and gives no gap. Frames at 1000, 1033 and 1110 give
        // gaps of 33 and 77, so 77 is kept.
        if (m_lastCaptureTick != 0)
            m_stats.captureMaxGapMs = std::max(m_stats.captureMaxGapMs, tick - m_lastCaptureTick);
        if (m_previewStartTick != 0 && m_stats.previewFirstCaptureMs == 0)
            m_stats.previewFirstCaptureMs = tick - m_previewStartTick;
        m_stats.captureFormat = frame.format;
    }
    m_lastCaptureTick = tick;
    // This real size is what the session start compares with, what SetVirtualOutput derives its
    // mode from, and what the frame-rate step waits for. A frame without a size does not overwrite
    // it.
    if (frame.width > 0 && frame.height > 0) {
        m_stats.sourceWidth = frame.width;
        m_stats.sourceHeight = frame.height;
    }
    return false;
}

void RtcSession::OnFirstLocalVideoFrameDrawn(int width, int height, int) {
    std::lock_guard lock(m_sessionMutex);
    if (!m_previewRequested && !m_active.load())
        return;
    m_stats.localRenderWidth = width;
    m_stats.localRenderHeight = height;
    // Taken once for each preview generation: 0 means not measured yet, and ResetPreviewFigures
    // sets it back. The drawn size above is updated every time.
    if (m_stats.previewFirstDrawMs == 0 && m_previewStartTick != 0)
        m_stats.previewFirstDrawMs = now() - m_previewStartTick;
}

} // namespace zolte
