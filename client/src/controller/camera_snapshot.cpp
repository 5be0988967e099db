/*
 * Turns each media snapshot into controller state and into steps of the live session.
 * applyMediaSnapshot stores and publishes the snapshot, then followMediaSnapshot runs the stages
 * in a fixed order, from the camera and preview through the output watch to the start-up and
 * running checks. A stage that turns the preview on, stops the session or settles the start-up
 * returns true, and the later stages are skipped for that snapshot. OutputWatch carries the
 * verdicts of one snapshot, while clocks, counters and flags in members carry what must be
 * compared across snapshots.
 */
#include "controller/app_controller.h"
#include "controller/camera_rules.h"
#include "media_service_interface.h"
#include "native/native_viewport.h"
#include "ui_text.h"

// The media snapshot handler: one snapshot every 500 ms, taken apart in the order below.

namespace {

constexpr qint64 kOutputStallMs = 3000;
constexpr qint64 kRemoteRecentMs = 8000;
constexpr double kReceiveRecentMs = 3000.0;
constexpr double kMissingAgeMs = 1000000000.0;
constexpr int kFirstFrameAfterPacketMs = 12000;
constexpr qint64 kFrameRateSettleMs = 5000;
constexpr double kLowFps = 15.0;
constexpr int kLowFpsReadings = 10;
constexpr qint64 kConfirmDeadlineExtraMs = 3000;
constexpr double kRenderStallMs = 8000.0;

bool flag(const QJsonObject& snapshot, const char* key) {
    return snapshot.value(QLatin1String(key)).toBool();
}

bool sessionLive(const QString& live) {
    return live == QLatin1String("connecting") || live == QLatin1String("running");
}

} // namespace

void AppController::applyMediaSnapshot(const QJsonObject& snapshot, const QJsonArray& cameras) {
    // Stored before the state changes and the stages, so code that runs because of them finds this
    // snapshot and not the previous one.
    m_lastSnapshot = snapshot;
    if (m_viewport)
        m_viewport->setSource(snapshot.value(QLatin1String("sourceWidth")).toInt(),
                              snapshot.value(QLatin1String("sourceHeight")).toInt(), m_rotation);
    setState(QStringLiteral("media"), snapshot.toVariantMap());
    setState(QStringLiteral("cameras"), cameras.toVariantList());
    followMediaSnapshot(snapshot, cameras);
}

void AppController::followMediaSnapshot(const QJsonObject& snapshot, const QJsonArray& cameras) {
    const bool newlyChosen = chooseCameraAutomatically(cameras);
    if (startPreviewWhenDue(newlyChosen))
        return; // this snapshot only turns the preview on
    updateCaptureQuality(snapshot);
    const QString live = m_state.value(QStringLiteral("liveState")).toString();
    rearmOutputForCapture(snapshot, live);
    if (stopOnGeometryWarning(snapshot, live))
        return;
    // Runs in every live state, because its clocks must also be reset outside a running session.
    // The stages below depend on its verdicts.
    const OutputWatch watch = watchOutput(snapshot, live);
    showNativeViews(snapshot, live);
    noticeFirstPacket(snapshot, live);
    recordStartupMilestones(snapshot, live, watch);
    // `live` is a copy and still says "connecting" after this stage has set "running", so the
    // running checks begin with the next snapshot.
    if (enterRunningOnFirstPicture(snapshot, live, watch))
        return;
    watchRunningSession(snapshot, live, watch);
}

// No camera chosen yet: the first USB camera of the list, else the first one.
bool AppController::chooseCameraAutomatically(const QJsonArray& cameras) {
    // A camera that is already chosen is kept here, even when the list no longer contains it.
    if (!m_cameraId.isEmpty() || cameras.isEmpty() || m_previewPending)
        return false;
    m_cameraId = camera_rules::preferredCamera(cameras);
    setState(QStringLiteral("cameraId"), m_cameraId);
    // An entry without an "id" leaves m_cameraId empty. The result is then false, and the next
    // snapshot tries again.
    return !m_cameraId.isEmpty();
}

bool AppController::startPreviewWhenDue(bool newlyChosen) {
    // The conditions on login, idle state, camera and preview must all hold; then either
    // m_previewWhenReady or a camera chosen from this very snapshot is reason enough to start.
    const bool due = m_state.value(QStringLiteral("loggedIn")).toBool() &&
                     m_state.value(QStringLiteral("liveState")).toString() == QLatin1String("idle") &&
                     m_cameraEnabled && !m_previewOn && !m_previewPending && !m_quitRequested &&
                     (m_previewWhenReady || newlyChosen);
    if (due)
        setCameraEnabled(true, false);
    return due;
}

// A new capture size or rotation arms the virtual output again (the helpers follow the new picture).
void AppController::rearmOutputForCapture(const QJsonObject& snapshot, const QString& live) {
    if (live != QLatin1String("idle") || !m_previewOn || m_previewPending)
        return;
    // Snapshots keep repeating the same size, so the stored key limits arming to changes:
    // "1280x720:0" is handled once, and only a different key such as "1280x720:90" gets past the
    // test below.
    const QString key = camera_rules::captureKey(snapshot, m_rotation);
    if (key.isEmpty() || key == m_captureKey)
        return;
    m_captureKey = key; // kept even when no arming follows
    if (m_media->initialized() && !m_armingOutput && !m_quitRequested) {
        m_armingOutput = true;
        m_media->setVirtualOutput(true);
    }
}

AppController::OutputWatch AppController::watchOutput(const QJsonObject& snapshot, const QString& live) {
    OutputWatch watch;
    watch.remoteInForeground =
        m_viewport && m_viewport->isForeground() && m_state.value(QStringLiteral("remote")).toBool();
    // m_remoteShownClock measures how long the AI picture has been in the foreground without a
    // break. It restarts only on the change from hidden to shown, which is why m_remoteWasShown is
    // updated after this test; updated earlier, the change would go unnoticed.
    if (!watch.remoteInForeground)
        m_remoteShownClock.invalidate();
    else if (!m_remoteWasShown)
        m_remoteShownClock.restart();
    m_remoteWasShown = watch.remoteInForeground;
    watch.outputOk =
        !watch.remoteInForeground && flag(snapshot, "virtualEnabled") && flag(snapshot, "outputFresh");
    // Either source may report the virtual output as on, so the stall watch also covers the time
    // in which the state and the snapshot disagree.
    const bool virtualOn =
        m_state.value(QStringLiteral("virtualEnabled")).toBool() || flag(snapshot, "virtualEnabled");
    if (live == QLatin1String("running") && virtualOn && !flag(snapshot, "outputFresh")) {
        // The clock starts at the first stale snapshot and backs up the reported age, which reads
        // as 0 when it is missing. With a snapshot every 500 ms, it expires at about the seventh
        // stale one in a row.
        if (!m_outputStaleClock.isValid())
            m_outputStaleClock.start();
        watch.outputStalled = snapshot.value(QLatin1String("outputAgeMs")).toDouble() >= kOutputStallMs ||
                              m_outputStaleClock.hasExpired(kOutputStallMs);
    } else {
        m_outputStaleClock.invalidate();
    }
    watch.healthy = outputHealthy(snapshot, watch.remoteInForeground);
    // A grace period for a picture that has just come to the foreground: for less than 8 s, a
    // decoded stream that received data under 3 s ago counts as alive even if nothing is drawn
    // yet. After that, stopOnStall needs a drawn picture or a healthy output.
    watch.remoteRecent =
        watch.remoteInForeground && m_remoteShownClock.isValid() &&
        m_remoteShownClock.elapsedMs() < kRemoteRecentMs && flag(snapshot, "firstRemoteDecoded") &&
        snapshot.value(QLatin1String("receiveAgeMs")).toDouble(kMissingAgeMs) < kReceiveRecentMs;
    watch.visibleFrame =
        watch.remoteInForeground && m_viewport && m_viewport->remoteShown() && flag(snapshot, "remoteDrawn");
    return watch;
}

void AppController::showNativeViews(const QJsonObject& snapshot, const QString& live) {
    if (!m_viewport)
        return;
    // Each view waits for its own picture: the local one for a rendered width of at least 1, the
    // remote one for a drawn frame in a live, active session.
    const bool local =
        m_previewOn && !m_previewPending && snapshot.value(QLatin1String("localRenderWidth")).toInt() >= 1;
    const bool remote = sessionLive(live) && flag(snapshot, "active") && flag(snapshot, "remoteDrawn");
    m_viewport->setViewsShown(local, remote);
}

// The first sent packet gives the AI picture 12 s more.
void AppController::noticeFirstPacket(const QJsonObject& snapshot, const QString& live) {
    if (live != QLatin1String("connecting") || !m_sessionStarted || m_firstPacketSeen ||
        !flag(snapshot, "active") || !flag(snapshot, "firstPacketSent"))
        return;
    // Limits the extension to one. Without this flag each later snapshot would start the 12 s
    // anew, and the wait for the first picture would not end.
    m_firstPacketSeen = true;
    m_firstFrameTimer.start(kFirstFrameAfterPacketMs);
}

void AppController::watchRunningSession(const QJsonObject& snapshot, const QString& live,
                                        const OutputWatch& watch) {
    if (live != QLatin1String("running"))
        return;
    // stopOnStall may end the session, so the clock and the frame-rate count take their reading
    // first.
    startClockOnVisiblePicture(snapshot, watch);
    countLowFrameRate(snapshot);
    stopOnStall(snapshot, watch);
}

// Ten running snapshots in a row below 15 fps make one incident; a low frame rate never stops a session.
void AppController::countLowFrameRate(const QJsonObject& snapshot) {
    const QJsonValue fps = snapshot.value(QLatin1String("renderFps"));
    // The rate counts only once its clock has run for more than 5 s and only if it is a number, so
    // a warming-up or missing rate clears the count instead of adding to it.
    const bool low = m_renderRateClock.isValid() && m_renderRateClock.elapsedMs() > kFrameRateSettleMs &&
                     fps.isDouble() && fps.toDouble() < kLowFps;
    if (!low) {
        m_lowFpsCount = 0;
        return;
    }
    // Ten readings take about 5 s. Ten times 14 fps records one incident and starts a new count,
    // while a single reading of 15 fps in between sets it back to 0.
    if (++m_lowFpsCount >= kLowFpsReadings) {
        recordIncident(QStringLiteral("low_fps"));
        m_lowFpsCount = 0;
    }
}

// ---- The session's steps ----

// The AI picture does not fit the output orientation: the session stops, starting or running.
bool AppController::stopOnGeometryWarning(const QJsonObject& snapshot, const QString& live) {
    if (!sessionLive(live) || !flag(snapshot, "outputGeometryWarning"))
        return false;
    setState(QStringLiteral("outputGeometryWarningText"),
             uiSource(QT_TRANSLATE_NOOP("ZolteUI", "AI 画面比例与输出方向不一致，请检查摄像头方向后重试")));
    recordIncident(QStringLiteral("stream_stalled"));
    // Reads back the text set above, so the stop message begins with the same words as the
    // warning.
    stopLive(m_state.value(QStringLiteral("outputGeometryWarningText")).toString() +
             uiSource(QT_TRANSLATE_NOOP("ZolteUI", "；正在停止并核账")));
    return true;
}

// The start-up milestones of the attempt; each is recorded once, so every snapshot may repeat them.
void AppController::recordStartupMilestones(const QJsonObject& snapshot, const QString& live,
                                            const OutputWatch& watch) {
    if (!sessionLive(live) || !m_sessionStarted || !flag(snapshot, "active"))
        return;
    // The flags are tested one by one and not as a chain, so a snapshot that shows several for the
    // first time records them all, in this order.
    if (flag(snapshot, "firstPacketSent"))
        recordStartupStage(QStringLiteral("rtc_first_input_packet"));
    if (flag(snapshot, "firstRemoteDecoded"))
        recordStartupStage(QStringLiteral("rtc_first_remote_decode"));
    if (flag(snapshot, "remoteDrawn"))
        recordStartupStage(QStringLiteral("rtc_first_render"));
    if (watch.visibleFrame)
        recordStartupStage(QStringLiteral("first_visible_frame"));
}

// "connecting" becomes "running" at the first AI picture, unless the deadline A has passed; deadline B
// (A + 3 s) is in force from now on, and the service is asked to confirm the output.
bool AppController::enterRunningOnFirstPicture(const QJsonObject& snapshot, const QString& live,
                                               const OutputWatch& watch) {
    // The first picture counts either when it is drawn or when the virtual output delivers fresh
    // frames while the AI picture is not in the foreground.
    if (live != QLatin1String("connecting") || !m_sessionStarted || !flag(snapshot, "active") ||
        !(flag(snapshot, "remoteDrawn") || watch.outputOk))
        return false;
    // Tested before anything changes, so a picture that comes too late cannot set "running".
    // Returning true also ends the work on this snapshot.
    if (checkStartupDeadline())
        return true;
    m_firstFrameTimer.stop();
    m_firstFrameSeen = true;
    if (m_startupGuard) {
        // Deadline B is counted from A and not from now: with 10 s left until A, the timer gets 13
        // s. A deadline that has passed leaves 0 ms, which qMax raises to 1.
        m_confirmDeadline.setLater(m_startupDeadline, kConfirmDeadlineExtraMs);
        m_startupDeadlineTimer.start(static_cast<int>(qMax<qint64>(1, m_confirmDeadline.remainingMs())));
    }
    // When only the virtual output has the picture, the clock stays unstarted, and
    // startClockOnVisiblePicture starts it in a later snapshot.
    if (watch.visibleFrame)
        startElapsedClock();
    setState(QStringLiteral("liveState"), QStringLiteral("running"));
    setState(QStringLiteral("remote"), true);
    m_heartbeatTimer.start();
    setStatus(uiText(QT_TRANSLATE_NOOP("ZolteUI", "AI 已连接，停止后以服务端核账为准")));
    confirmStartupOutput();
    return true;
}

// The first visible AI picture of a running session starts its clock.
void AppController::startClockOnVisiblePicture(const QJsonObject& snapshot, const OutputWatch& watch) {
    // A valid clock is left alone, so a picture that disappears and returns does not set the
    // elapsed time back.
    if (!m_sessionClock.isValid() && flag(snapshot, "active") && watch.visibleFrame)
        startElapsedClock();
}

// A picture that stalls stops the session.
void AppController::stopOnStall(const QJsonObject& snapshot, const OutputWatch& watch) {
    // Any of these signs of life excuses a missing or old drawn picture. A renderAgeMs of 9000
    // stops the session by itself, but not while outputOk is true. A stalled output, an inactive
    // session or an interrupted connection stops it regardless.
    const bool shown = watch.outputOk || watch.healthy || watch.remoteRecent;
    const bool stalled =
        watch.outputStalled || !flag(snapshot, "active") || !(flag(snapshot, "remoteDrawn") || shown) ||
        (snapshot.value(QLatin1String("renderAgeMs")).toDouble() >= kRenderStallMs && !shown) ||
        flag(snapshot, "connectionInterrupted");
    if (!stalled)
        return;
    recordIncident(QStringLiteral("stream_stalled"));
    stopLive(uiSource(QT_TRANSLATE_NOOP("ZolteUI", "画面中断，正在停止并核账")));
}
