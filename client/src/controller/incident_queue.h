#pragma once

#include <QHash>
#include <QJsonObject>
#include <QList>
#include <QString>
#include <optional>

// The bookkeeping of incident reports: a rate table (one record per key and window), a bounded queue
// of records waiting to be posted one at a time, and the back-off after a failed upload. Times are
// milliseconds since the epoch; the caller builds the records and sends them.
class IncidentQueue {
public:
    static constexpr qsizetype kMaxQueued = 20;
    static constexpr qsizetype kMaxRateKeys = 256;
    static constexpr qint64 kMaxAgeMs = 900000;
    static constexpr qint64 kSampleWindowMs = 15000;
    static constexpr qint64 kWindowMs = 60000;
    static constexpr qint64 kRetryAfterMs = 15000;
    static constexpr qint64 kRetryAfterTooManyMs = 60000;

    // True when `rateKey` was not recorded within its window (15 s for session samples, else 60 s); then
    // the key is stamped with `nowMs` (the oldest key leaves a full table).
    bool admit(const QString& rateKey, bool sessionSample, qint64 nowMs);
    // Appends the record; false (and nothing kept) while 20 records wait.
    bool enqueue(qint64 nowMs, const QJsonObject& record);
    // The record to post now, if any: none while one is in flight or before the back-off ends. Drops
    // records older than 15 minutes from the front and marks the upload in flight.
    std::optional<QJsonObject> takeUpload(qint64 nowMs);
    // The answer to the upload of `eventId`: the record leaves the queue on success and on a client
    // error other than 429; the next upload waits 0 ms, 60 s after 429, 15 s after any other failure.
    // True when the queue should be flushed again at once.
    bool finishUpload(const QString& eventId, bool ok, int status, qint64 nowMs);
    // Forgets everything (sign-out).
    void reset();

    [[nodiscard]] qsizetype size() const { return m_queue.size(); }
    [[nodiscard]] bool uploadInFlight() const { return m_uploadInFlight; }
    [[nodiscard]] qint64 nextUploadAt() const { return m_nextUploadAt; }
    [[nodiscard]] qsizetype rateKeys() const { return m_rateTable.size(); }

private:
    struct Queued {
        qint64 queuedAt;
        QJsonObject record;
    };

    [[nodiscard]] QString oldestKey() const;

    QHash<QString, qint64> m_rateTable;
    QList<Queued> m_queue;
    bool m_uploadInFlight = false;
    qint64 m_nextUploadAt = 0;
};
