#include "controller/app_controller.h"
#include "media_service_interface.h"
#include "ui_text.h"

// The media service's answers about the session (started, stopped), the first-frame watchdog and the
// clock of the session's running time.

namespace {

constexpr int kFirstFrameAfterStartMs = 5000;

} // namespace

void AppController::onMediaStarted(bool ok) {
    if (m_stopLatch || m_quitRequested)
        return;
    if (ok) {
        m_sessionStarted = true;
        if (!m_firstPacketSeen)
            m_firstFrameTimer.start(kFirstFrameAfterStartMs);
        return;
    }
    recordIncident(QStringLiteral("rtc_error"));
    stopLive(uiSource(QT_TRANSLATE_NOOP("ZolteUI", "媒体连接失败，正在核账")));
}

void AppController::onFirstFrameTimeout() {
    recordIncident(QStringLiteral("no_first_frame"));
    stopLive(m_firstPacketSeen ? uiSource(QT_TRANSLATE_NOOP("ZolteUI", "暂未收到 AI 画面，请重试"))
                               : uiSource(QT_TRANSLATE_NOOP("ZolteUI", "摄像头未能及时发送，已停止并核账")));
}

// Also arrives for a stop nobody asked for here (a camera change, say): then no settlement follows.
void AppController::onMediaStopped() {
    m_frameStats.append(QStringLiteral("native_stopped"), m_lastSnapshot);
    if (m_lastSnapshot.value(QLatin1String("nativeStopResult")).toInt() != 0)
        recordIncident(QStringLiteral("rtc_error"));
    m_previewOn = false;
    m_previewPending = false;
    setState(QStringLiteral("cameraOn"), false);
    if (m_nativeStopRequested) {
        m_nativeStopDone = true;
        resumePreviewAfterStop();
    }
    if (m_stopLatch)
        finishSession();
}

void AppController::startElapsedClock() {
    m_sessionClock.start();
    setState(QStringLiteral("elapsed"), 0);
    m_elapsedTickTimer.start();
}

// The running time stays shown in whole seconds.
void AppController::stopElapsedClock() {
    if (m_sessionClock.isValid())
        setState(QStringLiteral("elapsed"), static_cast<int>(m_sessionClock.elapsedMs() / 1000));
    m_elapsedTickTimer.stop();
    m_sessionClock.invalidate();
    m_renderRateClock.invalidate();
}
