/*
 * Limits how often incidents are reported and hands the waiting records out one at a time. A
 * caller asks admit, stores the record with enqueue, gets it from takeUpload and must answer with
 * finishUpload, since no further record is handed out until then. The record stays at the front of
 * the queue during the upload, so a failed one can be retried.
 */
#include "controller/incident_queue.h"

bool IncidentQueue::admit(const QString& rateKey, bool sessionSample, qint64 nowMs) {
    const auto last = m_rateTable.constFind(rateKey);
    // A refusal leaves the old stamp alone, so a steady stream of reports still gets through once
    // per window.
    if (last != m_rateTable.cend() && nowMs - *last < (sessionSample ? kSampleWindowMs : kWindowMs))
        return false;
    m_rateTable.insert(rateKey, nowMs);
    if (m_rateTable.size() > kMaxRateKeys)
        m_rateTable.remove(oldestKey());
    return true;
}

bool IncidentQueue::enqueue(qint64 nowMs, const QJsonObject& record) {
    if (m_queue.size() >= kMaxQueued)
        return false;
    m_queue.append({nowMs, record});
    return true;
}

std::optional<QJsonObject> IncidentQueue::takeUpload(qint64 nowMs) {
    if (m_uploadInFlight || nowMs < m_nextUploadAt)
        return std::nullopt;
    while (!m_queue.isEmpty() && nowMs - m_queue.constFirst().queuedAt > kMaxAgeMs)
        m_queue.removeFirst();
    if (m_queue.isEmpty())
        return std::nullopt;
    m_uploadInFlight = true;
    return m_queue.constFirst().record;
}

bool IncidentQueue::finishUpload(const QString& eventId, bool ok, int status, qint64 nowMs) {
    m_uploadInFlight = false;
    const bool refused = status >= 400 && status <= 499 && status != 429;
    // The id check keeps a late answer, for instance one arriving after reset, from removing a
    // different record.
    if ((ok || refused) && !m_queue.isEmpty() &&
        m_queue.constFirst().record.value(QLatin1String("event_id")).toString() == eventId)
        m_queue.removeFirst();
    m_nextUploadAt = nowMs + (ok ? 0 : status == 429 ? kRetryAfterTooManyMs : kRetryAfterMs);
    return ok && !m_queue.isEmpty();
}

QString IncidentQueue::oldestKey() const {
    QString oldest;
    qint64 oldestTime = 0;
    for (auto it = m_rateTable.cbegin(); it != m_rateTable.cend(); ++it) {
        if (oldest.isEmpty() || it.value() < oldestTime) {
            oldest = it.key();
            oldestTime = it.value();
        }
    }
    return oldest;
}

void IncidentQueue::reset() {
    m_rateTable.clear();
    m_queue.clear();
    m_uploadInFlight = false;
    m_nextUploadAt = 0;
}
