/*
 * Turns page actions and viewport events into media service calls, and the service's answers into
 * page state. A camera change runs from cameraAction through setCameraEnabled to configurePreview,
 * and onPreviewConfigured settles the outcome. Flags such as m_previewPending, m_armingOutput and
 * m_startAfterArm bridge the wait between a request and its answer. The engine has to be
 * initialized with the native window ids before a preview can be switched on.
 */
#include "controller/app_controller.h"
#include "controller/camera_rules.h"
#include "media_service_interface.h"
#include "native/native_viewport.h"
#include "ui_text.h"

#include <QTimer>

namespace {

const QUrl kCameraPrivacySettings(QStringLiteral("ms-settings:privacy-webcam"));

// One of the viewport's two video windows, read through its property (null once the window is gone).
QWindow* videoWindow(const NativeViewport* viewport, const char* property) {
    return viewport ? viewport->property(property).value<QWindow*>() : nullptr;
}

// Returns 0 for a missing window. winId() creates the native window if there is none yet, so
// localWindowMade tests handle() instead, which has no such effect.
quint64 nativeId(QWindow* window) {
    return window ? static_cast<quint64>(window->winId()) : 0;
}

} // namespace

// ---- The native viewport ----

void AppController::attach(QObject* item) {
    // The cast gives null for null or for another type, and m_viewport is then cleared, which the
    // other methods check for.
    m_viewport = qobject_cast<NativeViewport*>(item);
    if (!m_viewport)
        return;
    // The engine stops before the windows it renders into go away.
    connect(m_viewport, &NativeViewport::destroyingViews, m_media, &MediaServiceInterface::shutdown,
            Qt::UniqueConnection);
    // Unique connections keep a second attach of the same viewport from running the slots twice.
    connect(m_viewport, &NativeViewport::handlesReady, this, &AppController::onHandlesReady,
            Qt::UniqueConnection);
    // The window may have been made before this connection existed, so the call is made up for
    // here. It runs from the event loop, and the viewport as context cancels it if the viewport is
    // destroyed first.
    if (localWindowMade())
        QTimer::singleShot(0, m_viewport, [this] { onHandlesReady(); });
}

void AppController::onHandlesReady() {
    if (m_viewport)
        m_media->initialize(localWindowId(), remoteWindowId());
}

// True once the platform window exists, not merely the QWindow object.
bool AppController::localWindowMade() const {
    const QWindow* local = videoWindow(m_viewport, "localWindow");
    return local && local->handle();
}

quint64 AppController::localWindowId() const {
    return nativeId(videoWindow(m_viewport, "localWindow"));
}

quint64 AppController::remoteWindowId() const {
    return nativeId(videoWindow(m_viewport, "remoteWindow"));
}

// ---- Media service answers ----

void AppController::onMediaReady(bool ok, const QString& message) {
    setState(QStringLiteral("mediaReady"), ok);
    if (ok) {
        // m_armingOutput stops a repeated ready answer from arming again before onVirtualArmed has
        // cleared it.
        if (m_media->initialized() && !m_armingOutput && !m_quitRequested) {
            m_armingOutput = true;
            m_media->setVirtualOutput(true);
        }
        return;
    }
    // The camera notices are set only for a logged-in user; the incident and the status below go
    // out either way.
    if (m_state.value(QStringLiteral("loggedIn")).toBool()) {
        setState(QStringLiteral("cameraPreparing"), false);
        setState(QStringLiteral("cameraError"), message);
        setState(QStringLiteral("cameraPreviewFailed"), true);
        setState(QStringLiteral("cameraPrivacyHelp"), true);
    }
    recordIncident(QStringLiteral("device_error"));
    setStatus(message);
}

void AppController::onPreviewConfigured(CameraPreviewResult result) {
    m_previewPending = false;
    // Read and reset in one step, so one silent change does not silence the next.
    const bool silent = std::exchange(m_silentPreview, false);
    setState(QStringLiteral("cameraPreparing"), false);
    const bool idle = m_state.value(QStringLiteral("liveState")).toString() == QLatin1String("idle");
    // Running does not tell whether the preview was switched on or off, so m_previewOn picks the
    // text. Outside the idle state no status is shown.
    if (result == CameraPreviewResult::Running) {
        if (!silent && idle)
            setStatus(m_previewOn ? uiText(QT_TRANSLATE_NOOP("ZolteUI", "本地预览已开启"))
                                  : uiText(QT_TRANSLATE_NOOP("ZolteUI", "本地预览已关闭")));
        return;
    }
    // A failure that arrives after the user has turned the camera off is no longer of interest.
    if (!m_cameraEnabled)
        return;
    if (idle)
        setStatus(uiText(QT_TRANSLATE_NOOP("ZolteUI", "本地预览未开启")));
    // Takes back what setCameraEnabled set in advance. m_cameraEnabled stays true, so the wish for
    // a camera survives the failure and cameraAction can retry it.
    m_previewOn = false;
    setState(QStringLiteral("cameraOn"), false);
    setState(QStringLiteral("cameraQualityNotice"), QString());
    setState(QStringLiteral("cameraQualityBlocked"), false);
    setState(QStringLiteral("cameraPreviewFailed"), true);
    // Privacy settings cannot help when there is no camera, so every other result offers them.
    setState(QStringLiteral("cameraPrivacyHelp"), result != CameraPreviewResult::NoCamera);
    setState(QStringLiteral("cameraError"), camera_rules::previewFailureText(result));
    setState(QStringLiteral("virtualEnabled"), false);
    m_media->setVirtualOutput(false);
    if (m_viewport)
        m_viewport->blankViews();
    recordIncident(QStringLiteral("device_error"));
}

// Settles an arm or disarm request. m_startAfterArm is consumed whatever the outcome, so a failed
// arm does not leave a start waiting for a later one.
void AppController::onVirtualArmed(bool enabled, bool ok) {
    m_armingOutput = false;
    setState(QStringLiteral("virtualEnabled"), enabled && ok);
    const bool waiting = std::exchange(m_startAfterArm, false);
    if (waiting)
        setState(QStringLiteral("startupPreparing"), false);
    // A disarm ends here even when it failed; only a failed arm reaches the notice below. The
    // waiting start also needs the user to be still logged in and idle, as either may have changed
    // meanwhile.
    if (ok || !enabled) {
        if (waiting && enabled && m_state.value(QStringLiteral("loggedIn")).toBool() &&
            m_state.value(QStringLiteral("liveState")).toString() == QLatin1String("idle"))
            beginLive(false, {}); // the start that armed the output goes on by itself
        return;
    }
    m_captureKey.clear(); // the next snapshot with a capture arms again
    setStatus(uiText(QT_TRANSLATE_NOOP("ZolteUI", "虚拟摄像头暂不可用，本地预览仍可使用")));
}

// Arrives from the media service's worker thread, queued to this one.
void AppController::onOutputConfigured(bool remote, bool enabled, bool ok) {
    if (ok) {
        setState(QStringLiteral("remote"), remote);
        setState(QStringLiteral("virtualEnabled"), enabled);
        return;
    }
    // The remote state keeps its last value, since the requested switch did not take effect.
    setState(QStringLiteral("virtualEnabled"), false);
    setStatus(uiText(QT_TRANSLATE_NOOP("ZolteUI", "虚拟输出未开启，请检查其他版本是否占用摄像头输出")));
}

// ---- The camera switch and its notices ----

void AppController::setCameraEnabled(bool enable, bool silent) {
    m_silentPreview = silent;
    resetCameraNotices();
    if (enable && !m_media->initialized()) {
        // The engine comes first; a snapshot after it is ready turns the preview on.
        m_previewWhenReady = true;
        // Without a local window there is no id to pass yet; onHandlesReady initializes the engine
        // once the windows exist.
        if (localWindowMade())
            m_media->initialize(localWindowId(), remoteWindowId());
        return;
    }
    // Also reached when switching off before the engine is ready, which cancels a preview still
    // waiting for it.
    m_previewWhenReady = false;
    m_captureKey.clear(); // the next snapshot arms the output again
    m_previewOn = enable;
    // Only switching on has a wait: updateCaptureQuality and outputAction hold back until
    // onPreviewConfigured clears this.
    m_previewPending = enable;
    setState(QStringLiteral("cameraOn"), enable);
    setState(QStringLiteral("cameraPreparing"), enable);
    setState(QStringLiteral("virtualEnabled"), false);
    if (enable) {
        if (!m_stopLatch)
            m_nativeStopRequested = false;
        setState(QStringLiteral("remote"), false);
        setState(QStringLiteral("media"), QVariantMap());
    }
    if (m_viewport)
        m_viewport->blankViews();
    m_media->configurePreview(m_cameraId, enable, m_mirror, m_rotation);
    m_media->setVirtualOutput(false); // every preview change disarms the output and its helpers
}

void AppController::resetCameraNotices() {
    setState(QStringLiteral("cameraError"), QString());
    setState(QStringLiteral("cameraPreviewFailed"), false);
    setState(QStringLiteral("cameraPrivacyHelp"), false);
    setState(QStringLiteral("cameraQualityNotice"), QString());
    setState(QStringLiteral("cameraQualityBlocked"), false);
}

// Snapshots are ignored while a preview change is pending, as they may still describe the previous
// settings. Notice and block move together, so a later snapshot at 720p or above lifts both.
void AppController::updateCaptureQuality(const QJsonObject& snapshot) {
    if (!m_previewOn || m_previewPending || !camera_rules::captureSettled(snapshot))
        return;
    const bool low = sourceBelow720p(snapshot);
    setState(QStringLiteral("cameraQualityNotice"), low ? cameraQualityNoticeText(snapshot) : QString());
    setState(QStringLiteral("cameraQualityBlocked"), low);
}

bool AppController::sourceBelow720p(const QJsonObject& snapshot) {
    return camera_rules::sourceBelow720p(snapshot);
}

QString AppController::cameraQualityNoticeText(const QJsonObject& snapshot) {
    return camera_rules::qualityNoticeText(snapshot);
}

bool AppController::outputHealthy(const QJsonObject& snapshot, bool remoteInForeground) {
    return camera_rules::outputHealthy(snapshot, remoteInForeground);
}

// ---- Actions ----

void AppController::openCameraPrivacyAction() {
    // If the settings page cannot be opened, the status tells the user the way there.
    if (!m_openUrl(kCameraPrivacySettings))
        setStatus(
            uiText(QT_TRANSLATE_NOOP("ZolteUI", "请打开 Windows 设置，在“隐私和安全性”中选择“摄像头”。")));
}

// Arguments left out keep their current values, so a page can send just the one it changes.
void AppController::cameraAction(const ActionArgs& args) {
    const QString id = args.has(QStringLiteral("id")) ? args.text(QStringLiteral("id")) : m_cameraId;
    const bool enabled =
        args.has(QStringLiteral("enabled")) ? args.boolean(QStringLiteral("enabled")) : m_cameraEnabled;
    const bool mirror =
        args.has(QStringLiteral("mirror")) ? args.boolean(QStringLiteral("mirror")) : m_mirror;
    const int rotation =
        args.has(QStringLiteral("rotation")) ? args.integer(QStringLiteral("rotation")) : m_rotation;
    // Lets a retry through when no value differs. After a failed preview m_cameraEnabled is true
    // and m_previewOn false, so sending enabled = true again changes nothing by comparison but
    // still restarts the preview.
    const bool forceOn = args.has(QStringLiteral("enabled")) && enabled && !m_previewOn;
    if (id == m_cameraId && enabled == m_cameraEnabled && mirror == m_mirror && rotation == m_rotation &&
        !forceOn)
        return;
    if (!m_state.value(QStringLiteral("previewControlsEnabled")).toBool()) {
        setStatus(uiText(QT_TRANSLATE_NOOP("ZolteUI", "请先停止 AI 再调整摄像头")));
        return;
    }
    // All four values are stored before the call below, because setCameraEnabled passes the
    // members on to configurePreview.
    m_cameraId = id;
    m_cameraEnabled = enabled;
    m_mirror = mirror;
    m_rotation = rotation;
    setState(QStringLiteral("cameraId"), m_cameraId);
    setState(QStringLiteral("mirror"), m_mirror);
    setState(QStringLiteral("rotation"), m_rotation);
    setCameraEnabled(m_cameraEnabled, false);
}

void AppController::outputAction(const ActionArgs& args) {
    const bool remote = args.has(QStringLiteral("remote")) ? args.boolean(QStringLiteral("remote"))
                                                           : m_state.value(QStringLiteral("remote")).toBool();
    // With the remote argument missing, the current view decides, so a request made while the
    // local view is shown is held to this check too.
    if (!remote && !m_state.value(QStringLiteral("previewControlsEnabled")).toBool()) {
        setStatus(uiText(QT_TRANSLATE_NOOP("ZolteUI", "请先停止 AI，待摄像头释放后再打开本地预览")));
        return;
    }
    if (args.has(QStringLiteral("enabled"))) {
        const bool enabled = args.boolean(QStringLiteral("enabled"));
        // A missing width or height reads as 0, so before the first snapshot the size counts as
        // unknown. Only switching on needs it; switching off passes.
        const bool sizeUnknown = m_lastSnapshot.value(QLatin1String("sourceWidth")).toInt() < 1 ||
                                 m_lastSnapshot.value(QLatin1String("sourceHeight")).toInt() < 1;
        if (enabled && (m_previewPending || sizeUnknown)) {
            setStatus(uiText(QT_TRANSLATE_NOOP("ZolteUI", "摄像头准备中，请在本地画面出现后再开启虚拟输出")));
            return;
        }
        m_armingOutput = true;
        m_media->setVirtualOutput(enabled);
    }
    if (args.has(QStringLiteral("remote"))) {
        setState(QStringLiteral("remote"), remote);
        // The local view needs a running preview, so it is started if a camera has been chosen.
        if (!remote && !m_cameraId.isEmpty() && !m_previewOn)
            action(QStringLiteral("camera"), {{QStringLiteral("enabled"), true}});
        if (m_viewport)
            m_viewport->blankViews();
    }
}
