/*
 * Appends media snapshots as JSON lines to a local file and derives frame rates from the
 * difference between two periodic samples. append() drives everything: it makes the folder, prunes
 * when due, picks the file, builds the record, and writes it. The figures and the time of the last
 * periodic sample are kept as the baseline of the next window, so observedWindow() must run before
 * append() replaces them. Records with a start-up object neither carry a window nor move that
 * baseline.
 */
#include "controller/frame_stats_log.h"

#include "controller/media_metrics.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <array>

namespace {

constexpr double kStaleAfterMs = 1500;

// Names one counter, the microsecond timestamp it was sampled at and the key its rate is written
// under. Counters sampled at different moments need their own time field, or the rate would be
// divided by the wrong span.
struct ObservedRate {
    QLatin1String counter;
    QLatin1String time;
    QLatin1String rate;
};

const std::array<ObservedRate, 3> kObservedRates = {{
    {QLatin1String("captureSamples"), QLatin1String("snapshotSampleUs"),
     QLatin1String("capture_observer_fps")},
    {QLatin1String("remoteSamples"), QLatin1String("snapshotSampleUs"),
     QLatin1String("decoded_observer_fps")},
    {QLatin1String("outputWrittenFrames"), QLatin1String("outputSampleUs"),
     QLatin1String("virtual_unique_fps")},
}};

} // namespace

FrameStatsLog::FrameStatsLog(QString folder, const ControllerClock* clock)
    : m_folder(std::move(folder))
    , m_clock(clock)
    , m_uptimeClock(clock)
    , m_pruneClock(clock) {
    // Only the uptime clock starts here. append() treats an invalid prune clock as due and starts
    // it then.
    m_uptimeClock.start();
}

QJsonObject FrameStatsLog::append(const QString& label, const QJsonObject& snapshot,
                                  const QJsonObject& startup) {
    QDir().mkpath(m_folder);
    const QDateTime now = m_clock->utcNow();
    if (!m_pruneClock.isValid() || m_pruneClock.hasExpired(kPruneEveryMs)) {
        m_pruneClock.restart();
        pruneOldFiles(now);
    }
    chooseFile(now);

    const qint64 elapsedMs = m_uptimeClock.elapsedMs();
    const bool periodic = startup.isEmpty();
    // A window needs an earlier periodic sample, and -1 marks that there is none. With periodic
    // samples at 5000 and 10000 ms and a start-up record at 7000, the last window_ms is still
    // 5000.
    const bool windowOpen = periodic && m_lastWindowMs >= 0;
    QJsonObject figures;
    metrics::copyFigures(figures, snapshot, metrics::commonKeys());
    metrics::copyFigures(figures, snapshot, metrics::frameKeys());
    const double ageMs = snapshotAgeMs(snapshot);

    QJsonObject record{{QStringLiteral("utc"), now.toString(Qt::ISODateWithMs)},
                       {QStringLiteral("sample_interval_ms"), 5000},
                       {QStringLiteral("elapsed_ms"), elapsedMs},
                       {QStringLiteral("window_ms"), windowOpen ? elapsedMs - m_lastWindowMs : 0},
                       {QStringLiteral("state"), label},
                       {QStringLiteral("metrics"), figures},
                       {QStringLiteral("snapshot_age_ms"), ageMs},
                       {QStringLiteral("snapshot_stale"), ageMs > kStaleAfterMs}};
    if (!periodic)
        record.insert(QStringLiteral("startup"), startup);
    if (windowOpen)
        record.insert(QStringLiteral("observed_window"), observedWindow(snapshot, figures, ageMs));
    if (periodic) {
        m_previousMetrics = figures;
        m_lastWindowMs = elapsedMs;
    }
    write(record);
    return record;
}

void FrameStatsLog::pruneOldFiles(const QDateTime& now) {
    const QDir folder(m_folder);
    const QFileInfoList files = folder.entryInfoList({QStringLiteral("frames-*.jsonl")}, QDir::Files);
    for (const QFileInfo& file : files) {
        // Whole UTC dates are compared, not hours: a file last modified on 1 March stays through 8
        // March and goes on the 9th.
        if (file.lastModified().toUTC().date().daysTo(now.date()) > kKeepDays)
            QFile::remove(file.absoluteFilePath());
    }
}

void FrameStatsLog::chooseFile(const QDateTime& now) {
    // The size is checked before the write, so a file can end above the limit by up to one record.
    // A file that no longer exists has size 0, so its name is kept and write() creates it again.
    if (!m_currentFile.isEmpty() && QFileInfo(m_currentFile).size() <= kRotateAboveBytes)
        return;
    m_currentFile = QDir(m_folder).filePath(
        QStringLiteral("frames-") + now.toString(QStringLiteral("yyyyMMdd-HHmmss-zzz")) + QLatin1Char('-') +
        QString::number(QCoreApplication::applicationPid()) + QStringLiteral(".jsonl"));
}

double FrameStatsLog::snapshotAgeMs(const QJsonObject& snapshot) const {
    const double sampleUs = snapshot.value(QLatin1String("snapshotSampleUs")).toDouble();
    // A missing or non-numeric sample time reads as 0 and gives the unknown age, which is far
    // above the stale limit, so the record is marked stale and its rates stay 0.
    if (!(sampleUs > 0))
        return kUnknownAgeMs;
    return qMax(0.0, (static_cast<double>(m_clock->monotonicMicroseconds()) - sampleUs) / 1000.0);
}

QJsonObject FrameStatsLog::observedWindow(const QJsonObject& snapshot, const QJsonObject& figures,
                                          double ageMs) const {
    QJsonObject window;
    for (const ObservedRate& row : kObservedRates) {
        double rate = 0;
        const double spanUs =
            figures.value(row.time).toDouble() - m_previousMetrics.value(row.time).toDouble();
        const QJsonValue now = figures.value(row.counter);
        const QJsonValue before = m_previousMetrics.value(row.counter);
        const bool observed = row.counter != QLatin1String("captureSamples") ||
                              snapshot.value(QLatin1String("captureObserverEnabled")).toBool();
        // A rate stays 0 unless the snapshot is fresh, time has advanced and both samples hold the
        // counter as a number. A counter that went down, as after a restart, also gives 0 instead
        // of a negative rate. From 1000 to 1300 samples over 5000000 us the result is 300 *
        // 1000000 / 5000000 = 60 per second.
        if (observed && ageMs <= kStaleAfterMs && spanUs > 0 && now.isDouble() && before.isDouble() &&
            now.toDouble() >= before.toDouble())
            rate = (now.toDouble() - before.toDouble()) * 1000000.0 / spanUs;
        window.insert(row.rate, rate);
    }
    return window;
}

void FrameStatsLog::write(const QJsonObject& record) const {
    QFile file(m_currentFile);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Append,
                   QFileDevice::ReadOwner | QFileDevice::WriteOwner))
        return;
    // Compact JSON contains no line breaks, so the added newline keeps one record to a line.
    file.write(QJsonDocument(record).toJson(QJsonDocument::Compact) + '\n');
}
