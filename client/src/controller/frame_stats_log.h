#pragma once

#include "controller/controller_clock.h"

#include <QDateTime>
#include <QJsonObject>
#include <QString>

// The local record of what the media path did: JSON Lines files "frames-<UTC time>-<pid>.jsonl" in one
// folder, one compact record a line built from the latest media snapshot (figures only). A file is left
// for a new one once it is above 10 MiB; files last modified more than 7 calendar days ago (UTC) are
// deleted, checked at most once an hour. Consecutive records without a start-up object form windows
// that carry the frame rates observed between them. Every failure to write is silent.
class FrameStatsLog {
public:
    static constexpr qint64 kRotateAboveBytes = 10485760;
    static constexpr int kKeepDays = 7;
    static constexpr qint64 kPruneEveryMs = 3600000;
    static constexpr double kUnknownAgeMs = 1000000000;

    // Remembers the folder (made on the first record) and starts the uptime clock.
    FrameStatsLog(QString folder, const ControllerClock* clock);

    // Builds, writes and returns one record: `label` is the live state for the periodic sample, else
    // "startup_stage", "stop_requested" or "native_stopped"; `startup` is given for start-up stages only.
    QJsonObject append(const QString& label, const QJsonObject& snapshot, const QJsonObject& startup = {});

    [[nodiscard]] const QString& folder() const { return m_folder; }
    [[nodiscard]] const QString& currentFile() const { return m_currentFile; }

private:
    void pruneOldFiles(const QDateTime& now);
    void chooseFile(const QDateTime& now);
    [[nodiscard]] double snapshotAgeMs(const QJsonObject& snapshot) const;
    [[nodiscard]] QJsonObject observedWindow(const QJsonObject& snapshot, const QJsonObject& figures,
                                             double ageMs) const;
    void write(const QJsonObject& record) const;

    QString m_folder;
    QString m_currentFile;
    const ControllerClock* m_clock;
    Stopwatch m_uptimeClock;
    Stopwatch m_pruneClock;
    qint64 m_lastWindowMs = -1;
    QJsonObject m_previousMetrics;
};
