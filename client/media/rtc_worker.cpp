/*
 * Drives one engine handle through the bridge and turns its JSON texts into Qt objects.
 * Initialization joins the COM apartment, creates the engine and starts it up; polls, previews,
 * outputs and session starts then use that handle until a failed stop replaces it or teardown
 * frees it. Each stop records its outcome in `m_recoveryState`, which is merged into the snapshots
 * of later polls and starts. The apartment has to outlast the engine, so it is left only after the
 * handle has been destroyed.
 */
#include "rtc_worker.h"

#include "media_json.h"

#include <QDebug>
#include <QJsonValue>

namespace {

// A JSON number or decimal text; anything else, negative or too large, is 0.
std::uint64_t unsignedValue(const QJsonValue& value) {
    // Text keeps all 64 bits, whereas a JSON number read as a double is exact only up to 2^53.
    if (value.isString()) {
        bool ok = false;
        const qulonglong parsed = value.toString().toULongLong(&ok, 10);
        return ok ? parsed : 0;
    }
    if (value.isDouble()) {
        const double number = value.toDouble();
        // The bound is 2^64. Converting a double outside the target's range is undefined
        // behaviour, so the check has to come before the cast; NaN fails both comparisons and ends
        // as 0.
        if (number >= 0 && number < 18446744073709551616.0)
            return static_cast<std::uint64_t>(number);
    }
    return 0;
}

} // namespace

RtcWorker::RtcWorker(std::shared_ptr<RtcBridge> bridge, std::function<bool()> cameraAccessDenied)
    : m_bridge(std::move(bridge))
    , m_cameraAccessDenied(std::move(cameraAccessDenied)) {}

RtcWorker::MediaState RtcWorker::initializeEngine(std::uint64_t localWindow, std::uint64_t remoteWindow,
                                                  const QByteArray& logDir) {
    // The engine lives in the multithreaded apartment; the apartment is left when the engine goes.
    m_apartment.emplace();
    if (!m_apartment->joined()) {
        qWarning("Windows COM initialization failed (0x%08lx)",
                 static_cast<unsigned long>(static_cast<std::uint32_t>(m_apartment->result())));
        m_apartment.reset();
        return {};
    }
    m_engineHandle = m_bridge->create();
    const bool ok = m_engineHandle &&
                    m_bridge->initialize(m_engineHandle, localWindow, remoteWindow, logDir.constData()) == 0;
    if (!ok) {
        if (!m_engineHandle)
            qWarning("Could not create RTC bridge instance");
        // Same order as in `teardown`: engine first, apartment last. Clearing the handle makes
        // later preview, output and start calls report failure instead of reaching the bridge with
        // a dead engine.
        m_bridge->destroy(m_engineHandle);
        m_engineHandle = nullptr;
        m_apartment.reset();
        return {};
    }
    // The first snapshot goes out as the bridge made it, without the service's own keys.
    return {true, media_json::objectFrom(m_bridge->snapshot(m_engineHandle)),
            media_json::arrayFrom(m_bridge->cameras(m_engineHandle))};
}

RtcWorker::MediaState RtcWorker::poll(std::uint64_t postedUs) {
    const auto begun = media_json::monotonicMicroseconds();
    QJsonObject snapshot = snapshotWithRecovery();
    const QJsonArray cameras = media_json::arrayFrom(m_bridge->cameras(m_engineHandle));
    // Time spent waiting in the worker's queue: posted at 1000000 us and begun at 1004500 us gives
    // 4.5 ms. `postedUs` must come from the same monotonic clock. The duration below covers both
    // the snapshot and the camera list.
    snapshot.insert("pollQueueMs", static_cast<double>(begun - postedUs) / 1000.0);
    snapshot.insert("pollDurationMs",
                    static_cast<double>(media_json::monotonicMicroseconds() - begun) / 1000.0);
    return {true, snapshot, cameras};
}

CameraPreviewResult RtcWorker::configurePreview(const QByteArray& cameraId, bool enable, bool mirror,
                                                int rotation) {
    auto result = CameraPreviewResult::Running;
    if (enable) {
        // Denied access is reported ahead of a missing camera, so the user's privacy setting is
        // named even when no camera id was given.
        if (m_cameraAccessDenied()) {
            result = CameraPreviewResult::AccessDenied;
        } else if (cameraId.isEmpty()) {
            result = CameraPreviewResult::NoCamera;
        } else {
            const bool ok = m_engineHandle && m_bridge->preview(m_engineHandle, cameraId.constData(), 1,
                                                                mirror ? 1 : 0, rotation) == 0;
            // Access is asked about again because it may have been withdrawn since the first
            // check; the answer separates a denial from any other failure to open.
            if (!ok)
                result =
                    m_cameraAccessDenied() ? CameraPreviewResult::AccessDenied : CameraPreviewResult::Failed;
        }
    }
    // Whatever did not come up is switched off, so a half-open camera never stays claimed.
    if (!enable || result != CameraPreviewResult::Running)
        stopPreview();
    return result;
}

CameraPreviewResult RtcWorker::failCapture() {
    // The preview is switched off first, then the reason is looked up, so the camera is released
    // whichever result is returned.
    stopPreview();
    return m_cameraAccessDenied() ? CameraPreviewResult::AccessDenied : CameraPreviewResult::Failed;
}

bool RtcWorker::output(bool ai, bool enabled) {
    return m_engineHandle && m_bridge->output(m_engineHandle, ai ? 1u : 0u, enabled ? 1u : 0u) == 0;
}

RtcWorker::MediaState RtcWorker::start(const QJsonObject& credentials, const QString& renderUid,
                                       const QJsonObject& capture, int rotation, int transform) {
    const auto text = [&](const char* key) {
        return credentials.value(QLatin1String(key)).toString().toUtf8();
    };
    // These arrays own the UTF-8 bytes that the `constData()` pointers below refer to, so they
    // have to live until the bridge call returns. A missing key gives an empty text, not a null
    // pointer.
    const QByteArray appId = text("app_id"), channelId = text("channel_id"), userId = text("user_id"),
                     nonce = text("nonce"), token = text("token"), role = text("role"),
                     session = text("session"), tokenType = text("token_type"),
                     remoteUid = renderUid.toUtf8();
    const std::uint64_t timestamp = unsignedValue(credentials.value("timestamp"));
    const int width = capture.value("sourceWidth").toInt();
    const int height = capture.value("sourceHeight").toInt();
    const double frameRate = capture.value("requestedFps").toDouble();

    const bool ok =
        m_engineHandle &&
        m_bridge->start(m_engineHandle, appId.constData(), channelId.constData(), userId.constData(),
                        nonce.constData(), token.constData(), role.constData(), session.constData(),
                        tokenType.constData(), remoteUid.constData(), timestamp, width, height, frameRate,
                        rotation, transform) == 0;
    // Snapshot and cameras are returned for a failed start too; only `ok` tells the two apart.
    return {ok, snapshotWithRecovery(), media_json::arrayFrom(m_bridge->cameras(m_engineHandle))};
}

RtcWorker::StopOutcome RtcWorker::stop(std::uint64_t localWindow, std::uint64_t remoteWindow,
                                       const QByteArray& logDir) {
    // Without an engine the result counts as 0, so no recovery runs and `ready` becomes false
    // further down.
    const int rc = m_engineHandle ? m_bridge->stop(m_engineHandle, kLeaveTimeoutMs) : 0;
    // Taken from the engine that stopped, before a recovery replaces it.
    QJsonObject snapshot = media_json::objectFrom(m_bridge->snapshot(m_engineHandle));
    bool ready = false;
    if (rc != 0) {
        // A stop that failed leaves the SDK in an unknown state: start over with a fresh engine.
        m_bridge->destroy(m_engineHandle);
        // The apartment joined for the old engine is kept for the new one and left only if the
        // rebuild fails. The new engine has neither a session nor a preview; the caller has to
        // start them again.
        m_engineHandle = m_bridge->create();
        if (m_engineHandle &&
            m_bridge->initialize(m_engineHandle, localWindow, remoteWindow, logDir.constData()) == 0) {
            ready = true;
        } else {
            m_bridge->destroy(m_engineHandle);
            m_engineHandle = nullptr;
            m_apartment.reset();
        }
        // A missing key reads as 0, so the first recovery stores 1. The count goes up whether or
        // not the rebuild succeeded.
        m_recoveryState.insert("stopRecoveryCount", m_recoveryState.value("stopRecoveryCount").toInt() + 1);
        qWarning("RTC stop required engine recovery");
    } else {
        ready = m_engineHandle != nullptr;
    }
    // Written after every stop, successful ones included, so a 0 here replaces the code of an
    // earlier failure while the recovery count stays.
    m_recoveryState.insert("nativeStopResult", rc);
    m_recoveryState.insert("stopRecoveryReady", ready);
    media_json::merge(snapshot, m_recoveryState);
    return {ready, snapshot};
}

void RtcWorker::teardown() {
    // Makes a second call, or one after a failed initialization, do nothing.
    if (!m_engineHandle)
        return;
    (void)m_bridge->stop(m_engineHandle, kLeaveTimeoutMs);
    m_bridge->destroy(m_engineHandle);
    m_engineHandle = nullptr;
    m_apartment.reset();
}

void RtcWorker::stopPreview() {
    if (m_engineHandle)
        (void)m_bridge->preview(m_engineHandle, "", 0, 0, 0);
}

QJsonObject RtcWorker::snapshotWithRecovery() {
    QJsonObject snapshot = media_json::objectFrom(m_bridge->snapshot(m_engineHandle));
    // Merged afresh each time, since the bridge's own snapshot knows nothing of recoveries that
    // happened out here.
    media_json::merge(snapshot, m_recoveryState);
    return snapshot;
}
