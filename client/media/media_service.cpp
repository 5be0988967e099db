/*
 * Operations called on the GUI thread post a step to the worker with `onWorker`, and most steps
 * post their result back with `answer`, so bridge work stays off the GUI thread while the flags
 * are changed only on it. A result is checked against the counter captured with its request before
 * it is reported. `m_requestGen` is atomic because worker steps read it too, to skip superseded
 * work; `m_sessionSeq` is read and changed on the GUI thread alone. A timer polls the engine, and
 * its answers drive the capture watchdog, the system camera and the `snapshot` signal.
 */
#include "media_service.h"

#include "media_exit.h"
#include "media_json.h"
#include "rtc_worker.h"
#include "system_camera.h"

#include <QCoreApplication>
#include <QStandardPaths>
#include <algorithm>

namespace {

constexpr int kPollIntervalMs = 500;
// Checked only when a poll answer arrives, so with prompt answers every 500 ms a silent camera is
// reported between 3.5 and about 4 seconds after the preview was accepted.
constexpr qint64 kCaptureDeadlineMs = 3500;
constexpr double kFreshCaptureMs = 1000;

qint64 steadyMilliseconds() {
    return static_cast<qint64>(media_json::monotonicMicroseconds() / 1000);
}

} // namespace

MediaService::MediaService(MediaServiceSetup setup, QObject* parent)
    : MediaServiceInterface(parent)
    , m_systemCamera(new SystemCamera(std::move(setup.systemCamera), this))
    , m_worker(new RtcWorker(std::move(setup.bridge), std::move(setup.cameraAccessDenied)))
    , m_clock(setup.clock ? std::move(setup.clock) : steadyMilliseconds) {
    // Possible only because the worker was made without a parent: Qt does not move an object that
    // has one.
    m_worker->moveToThread(&m_workerThread);
    connect(&m_workerThread, &QThread::finished, m_worker, &QObject::deleteLater);
    m_workerThread.setObjectName("MediaServiceWorker");
    m_workerThread.start();
    connect(&m_pollTimer, &QTimer::timeout, this, &MediaService::poll);
    // Ticks start before there is an engine; `poll` ignores them until `initialize` has succeeded.
    m_pollTimer.start(kPollIntervalMs);
}

MediaService::~MediaService() {
    media_exit::forget(this);
    // Must come before `quit`: the teardown is a blocking call that needs the worker's event loop
    // still running. After `stopForExit` this and the two lines below return at once.
    shutdown();
    m_workerThread.quit();
    m_workerThread.wait();
}

template <class Step> void MediaService::onWorker(Step&& step) {
    // Steps run one at a time in the order posted, so a stop posted after a start never overlaps
    // it.
    QMetaObject::invokeMethod(m_worker, std::forward<Step>(step), Qt::QueuedConnection);
}

template <class Answer> void MediaService::answer(Answer&& answer) {
    // With the service as context, Qt drops an answer still queued when the service is destroyed.
    QMetaObject::invokeMethod(this, std::forward<Answer>(answer), Qt::QueuedConnection);
}

QByteArray MediaService::rtcLogDir() {
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::AppLocalDataLocation);
    return folder.isEmpty() ? QByteArray() : (folder + "/rtc").toUtf8();
}

QString MediaService::engineFailureText() {
    return QCoreApplication::translate("ZolteUI", "摄像头暂时无法启动，请重试；仍失败请导出诊断并联系客服。");
}

void MediaService::initialize(quint64 localWindow, quint64 remoteWindow) {
    // A call made while the first is pending is ignored; a failed one clears `m_initializing`, so
    // the caller may try again.
    if (m_initialized || m_initializing || m_shutDown)
        return;
    m_initializing = true;
    m_localWindow = localWindow;
    m_remoteWindow = remoteWindow;
    onWorker([this, localWindow, remoteWindow, logDir = rtcLogDir()] {
        const auto state = m_worker->initializeEngine(localWindow, remoteWindow, logDir);
        answer([this, state] {
            if (m_shutDown)
                return;
            m_initializing = false;
            m_initialized = state.ok;
            if (state.ok)
                media_exit::watch(this);
            emit ready(state.ok, state.ok ? QCoreApplication::translate("ZolteUI", "摄像头已就绪")
                                          : engineFailureText());
            if (state.ok)
                emit snapshot(state.snapshot, state.cameras);
        });
    });
}

void MediaService::poll() {
    if (!m_initialized || m_pollInFlight)
        return; // never more than one poll in flight, and no backlog of ticks
    m_pollInFlight = true;
    // The sequence is captured here, at posting time, so a request made while the poll is under
    // way makes its answer stale.
    onWorker([this, seq = m_sessionSeq, postedUs = media_json::monotonicMicroseconds()] {
        const auto state = m_worker->poll(postedUs);
        answer([this, seq, state] { onPollAnswer(seq, state.snapshot, state.cameras); });
    });
}

void MediaService::onPollAnswer(quint64 seq, QJsonObject state, const QJsonArray& cameras) {
    const double sampleUs = state.value("snapshotSampleUs").toDouble();
    const double nowUs = static_cast<double>(media_json::monotonicMicroseconds());
    // A sample at 2,000,000 us read at 2,350,000 us is 350 ms old. A missing stamp counts as 0 and
    // so gives a very large age, not a fresh one.
    state.insert("snapshotAgeMs", std::max(0.0, (nowUs - sampleUs) / 1000.0));
    // Cleared before the stale check; otherwise one overtaken answer would end the polling for
    // good.
    m_pollInFlight = false;
    if (seq != m_sessionSeq)
        return;
    if (m_awaitingCapture && !runCaptureWatchdog(state))
        return;
    QJsonObject forSupervisor = state;
    forSupervisor.insert("systemRequestedRotation", m_systemRequestedRotation);
    m_systemCamera->updateOrientation(forSupervisor);
    emit snapshot(state, cameras);
}

bool MediaService::runCaptureWatchdog(const QJsonObject& state) {
    // Both must hold: a frame has arrived and the latest is under a second old. A missing age
    // defaults to a huge value, so it never passes as fresh.
    const bool fresh = state.value("previewSamples").toDouble() > 0 &&
                       state.value("captureAgeMs").toDouble(1'000'000'000) < kFreshCaptureMs;
    if (fresh) {
        m_awaitingCapture = false;
        emit previewConfigured(CameraPreviewResult::Running);
        return true;
    }
    const bool failed =
        state.value("captureFailed").toBool(false) || m_clock() - m_captureSinceMs > kCaptureDeadlineMs;
    // Still undecided: the snapshot goes out as usual and the next poll answer looks again.
    if (!failed)
        return true;
    m_awaitingCapture = false;
    // Both counters move, so older preview requests and poll answers are dropped. The step
    // compares again on the worker, because a newer request may arrive before it runs and must not
    // have its capture failed.
    const auto gen = ++m_requestGen;
    ++m_sessionSeq;
    onWorker([this, gen] {
        if (gen != m_requestGen.load())
            return;
        const auto result = m_worker->failCapture();
        answer([this, gen, result] {
            if (m_shutDown || gen != m_requestGen.load())
                return;
            emit previewConfigured(result);
        });
    });
    return false;
}

void MediaService::configurePreview(const QString& cameraId, bool enable, bool mirror, int rotation) {
    m_systemRequestedRotation = rotation;
    m_awaitingCapture = false;
    ++m_sessionSeq;
    const auto gen = ++m_requestGen;
    onWorker([this, gen, id = cameraId.toUtf8(), enable, mirror, rotation] {
        if (gen != m_requestGen.load())
            return; // a newer preview, start, stop or capture failure superseded this one
        const auto result = m_worker->configurePreview(id, enable, mirror, rotation);
        answer([this, gen, result, enable] {
            if (m_shutDown || gen != m_requestGen.load())
                return;
            // Switching off and refusals are final and reported now. An accepted preview stays
            // unreported until the watchdog sees fresh frames or gives up.
            if (!enable || result != CameraPreviewResult::Running) {
                emit previewConfigured(result);
                return;
            }
            // Accepted by the bridge; the capture watchdog decides once frames arrive (or do not).
            m_awaitingCapture = true;
            // Counted from the bridge's acceptance, so time spent waiting in the worker's queue
            // does not use up the deadline.
            m_captureSinceMs = m_clock();
        });
    });
}

void MediaService::setVirtualOutput(bool enabled) {
    m_systemCamera->setEnabled(enabled);
    onWorker([this, seq = m_sessionSeq, enabled] {
        const bool ok = m_worker->output(true, enabled);
        answer([this, seq, enabled, ok] {
            if (m_shutDown)
                return;
            // An answer that a newer preview or session request overtook reports failure.
            emit virtualArmed(enabled, ok && seq == m_sessionSeq);
        });
    });
}

void MediaService::setOutput(bool remote, bool enabled) {
    if (remote)
        m_systemCamera->setEnabled(enabled);
    onWorker([this, remote, enabled] {
        // Emitted from the worker thread, so a receiver on the GUI thread gets it queued under the
        // default connection type.
        emit outputConfigured(remote, enabled, m_worker->output(remote, enabled));
    });
}

void MediaService::startSession(const QJsonObject& credentials, const QString& renderUid,
                                const QJsonObject& capture, int rotation, int transform) {
    m_systemRequestedRotation = rotation;
    m_systemCamera->setLive(true);
    m_awaitingCapture = false;
    // Makes a preview step still waiting in the worker's queue skip itself, so it cannot
    // reconfigure the camera just ahead of the session.
    ++m_requestGen;
    const auto seq = ++m_sessionSeq;
    onWorker([this, seq, credentials, renderUid, capture, rotation, transform] {
        const auto state = m_worker->start(credentials, renderUid, capture, rotation, transform);
        answer([this, seq, state] {
            // A later preview, stop or start moves the sequence, and then neither signal below is
            // sent for this start.
            if (m_shutDown || seq != m_sessionSeq)
                return;
            emit snapshot(state.snapshot, state.cameras);
            emit started(state.ok);
        });
    });
}

void MediaService::stopSession() {
    m_systemCamera->setLive(false);
    m_awaitingCapture = false;
    const auto gen = ++m_requestGen;
    ++m_sessionSeq;
    onWorker([this, gen, local = m_localWindow, remote = m_remoteWindow, logDir = rtcLogDir()] {
        // Unlike a preview step, this one runs even when a newer request has superseded it; only
        // its signals are held back then.
        const auto outcome = m_worker->stop(local, remote, logDir);
        answer([this, gen, outcome] {
            if (m_shutDown)
                return;
            m_initialized = outcome.ready; // even when late: it tells whether an engine exists at all
            if (gen != m_requestGen.load())
                return;
            emit snapshot(outcome.snapshot, QJsonArray());
            if (!m_initialized)
                emit ready(false, engineFailureText());
            emit stopped();
        });
    });
}

void MediaService::stopForExit() {
    // The exit may run on another thread. The timer belongs to this one, and from the worker the
    // blocking call in `shutdown` would wait for itself.
    if (QThread::currentThread() != thread())
        return;
    shutdown();
    m_workerThread.quit();
    m_workerThread.wait();
}

void MediaService::shutdown() {
    if (m_shutDown)
        return;
    // Set first: answers already queued are delivered after this and return on seeing it. The poll
    // answer does not look at it and is stopped by the new sequence instead.
    m_shutDown = true;
    m_systemCamera->shutdown();
    ++m_sessionSeq;
    m_pollTimer.stop();
    m_initialized = false;
    // Waits for steps queued earlier as well as for the teardown, so the engine is no longer in
    // use when this returns.
    QMetaObject::invokeMethod(
        m_worker, [this] { m_worker->teardown(); }, Qt::BlockingQueuedConnection);
}
