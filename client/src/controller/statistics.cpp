/*
 * Collects diagnostics about the media engine and the live session and uploads incident records
 * one request at a time from here. `recordIncident` has `m_incidents` admit a record and queue it,
 * and `flushDiagnostics` sends what the queue hands out. The reply goes back to the queue, which
 * decides whether another flush follows. Nothing is recorded or sent without an account token.
 */
#include "controller/app_controller.h"
#include "controller/interface_rules.h"
#include "controller/media_metrics.h"
#include "media_service_interface.h"
#include "network/api_client.h"

#include <QCoreApplication>
#include <QTimer>

namespace {

constexpr int kIncidentUploadTimeoutMs = 3000;
const QLatin1String kSessionSample("session_sample");

} // namespace

// One frame-statistics record every 5 s while the media engine exists.
void AppController::recordFramesSample() {
    if (m_media->initialized())
        m_frameStats.append(m_state.value(QStringLiteral("liveState")).toString(), m_lastSnapshot);
}

// A session sample every 15 s while a session runs; the queue gets its chance to upload in any case.
void AppController::sampleSession() {
    if (m_state.value(QStringLiteral("liveState")).toString() == QLatin1String("running"))
        recordIncident(kSessionSample);
    flushDiagnostics();
}

void AppController::recordIncident(const QString& kind) {
    if (m_api->token().isEmpty())
        return; // signed out
    const QString sessionId = m_state.value(QStringLiteral("liveSessionId")).toString();
    if (kind == kSessionSample && sessionId.isEmpty())
        return;
    // The session id names the scope once known, then the start request key, else "preflight". The
    // same kind of incident is therefore admitted separately for each session or start attempt.
    const QString scope = !sessionId.isEmpty()           ? sessionId
                          : !m_startRequestKey.isEmpty() ? m_startRequestKey
                                                         : QStringLiteral("preflight");
    const qint64 now = m_clock->epochMilliseconds();
    if (!m_incidents.admit(scope + QLatin1Char('|') + kind, kind == kSessionSample, now))
        return;
    m_incidents.enqueue(now, incidentRecord(kind)); // dropped while 20 records wait
    flushDiagnostics();
}

// Reads the state at the moment of the call, so it must run when the incident happens, not at
// upload time. Each record gets a fresh event id, by which the upload's reply is matched to it.
QJsonObject AppController::incidentRecord(const QString& kind) const {
    QJsonObject figures = metrics::compactMetrics(m_lastSnapshot);
    const int slot = m_state.value(QStringLiteral("referenceIndex")).toInt();
    figures.insert(QStringLiteral("rotation"), m_rotation);
    figures.insert(QStringLiteral("mediaReady"), m_media->initialized());
    figures.insert(QStringLiteral("cameraOn"), m_previewOn);
    // `value` gives an empty text for a slot outside the list, so a bad index reads as no
    // reference selected.
    figures.insert(QStringLiteral("referenceSelected"), !m_references.value(slot).isEmpty());
    figures.insert(QStringLiteral("httpStatus"),
                   m_state.value(QStringLiteral("diagnosticHttpStatus")).toInt());
    return {{QStringLiteral("event_id"), rules::newRequestKey()},
            {QStringLiteral("session_id"), m_state.value(QStringLiteral("liveSessionId")).toString()},
            {QStringLiteral("version"), QCoreApplication::applicationVersion()},
            {QStringLiteral("platform"), QStringLiteral("Windows")},
            {QStringLiteral("kind"), kind},
            {QStringLiteral("metrics"), figures}};
}

void AppController::flushDiagnostics() {
    if (m_api->token().isEmpty())
        return;
    const std::optional<QJsonObject> record = m_incidents.takeUpload(m_clock->epochMilliseconds());
    if (!record)
        return;
    // Captured now and compared in the reply: signing out raises the counter, so a late reply
    // cannot touch the queue that was reset for the next account.
    const int generation = m_accountGeneration;
    const QString eventId = record->value(QLatin1String("event_id")).toString();
    m_api->request(
        QStringLiteral("POST"), QStringLiteral("account/incidents"), *record,
        [this, generation, eventId](const ApiResult& result) {
            onIncidentUploaded(generation, eventId, result);
        },
        kIncidentUploadTimeoutMs);
}

void AppController::onIncidentUploaded(int generation, const QString& eventId, const ApiResult& result) {
    if (generation != m_accountGeneration)
        return; // a sign-in or sign-out happened meanwhile
    const bool again =
        m_incidents.finishUpload(eventId, result.ok, result.status, m_clock->epochMilliseconds());
    setState(QStringLiteral("diagnosticUploadOk"), result.ok);
    // The zero timer starts the next upload from the event loop, after this reply handler has
    // returned, instead of nesting requests inside it.
    if (again)
        QTimer::singleShot(0, this, &AppController::flushDiagnostics);
}

void AppController::resetIncidents() {
    m_incidents.reset();
}
