// The frame-statistics files on a fake clock: one compact record a line with sorted keys, figures only,
// windows and observed rates, the snapshot age, a new file above 10 MiB and the 7-day pruning.

#include "controller/frame_stats_log.h"
#include "support/fake_clock.h"

#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QTemporaryDir>
#include <QTest>

namespace {

// A file that is missing or cannot be opened gives an empty list. Each record ends in a newline,
// so splitting leaves an empty last element, which is dropped: "a\nb\n" counts as two lines.
QStringList lines(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    QStringList all = QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'));
    if (!all.isEmpty() && all.last().isEmpty())
        all.removeLast();
    return all;
}

QStringList frameFiles(const QString& folder) {
    return QDir(folder).entryList({QStringLiteral("frames-*.jsonl")}, QDir::Files, QDir::Name);
}

} // namespace

// Each test makes its own FrameStatsLog on the stack and hands it a plain pointer to m_clock. The
// log is gone at the end of the test, before init() replaces the clock and the folder for the next
// one.
class FrameStatsLogTest : public QObject {
    Q_OBJECT

private slots:
    void init();

    void recordsAreCompactSortedLinesOfFigures();
    void firstRecordOpensTheWindow();
    void observedRates_data();
    void observedRates();
    void startupRecordsLeaveTheWindowAlone();
    void snapshotAge_data();
    void snapshotAge();
    void fileIsLeftOnlyAboveTenMebibytes();
    void pruningKeepsSevenCalendarDays_data();
    void pruningKeepsSevenCalendarDays();
    void pruningRunsAtMostHourly();
    void aFolderThatCannotBeMadeIsSilent();

private:
    // A snapshot stamped `ageMs` before the fake clock's now.
    [[nodiscard]] QJsonObject snapshot(double captureSamples, double remoteSamples, double written,
                                       qint64 ageMs = 100) const;

    std::unique_ptr<QTemporaryDir> m_root;
    QString m_folder;
    std::unique_ptr<FakeClock> m_clock;
};

// The diagnostics folder is only named here and not made. The log has to make it with its first
// record, and one test puts a file in its place.
void FrameStatsLogTest::init() {
    m_root = std::make_unique<QTemporaryDir>();
    m_folder = m_root->path() + QStringLiteral("/diagnostics");
    m_clock = std::make_unique<FakeClock>();
}

// The stamps are taken from the clock at the time of the call, in microseconds: an age of 100 ms
// is 100000 less than now. A test must therefore advance the clock before it makes the snapshot
// for that moment. The text members are there to show that they do not get into the file.
QJsonObject FrameStatsLogTest::snapshot(double captureSamples, double remoteSamples, double written,
                                        qint64 ageMs) const {
    const double nowUs = static_cast<double>(m_clock->monotonicMicroseconds());
    return QJsonObject{{"snapshotSampleUs", nowUs - static_cast<double>(ageMs) * 1000},
                       {"outputSampleUs", nowUs - static_cast<double>(ageMs) * 1000},
                       {"captureObserverEnabled", true},
                       {"captureSamples", captureSamples},
                       {"remoteSamples", remoteSamples},
                       {"outputWrittenFrames", written},
                       {"sourceWidth", 1280},
                       {"active", true},
                       {"captureFormat", "NV12"},
                       {"lastError", "join failed: token=secret"},
                       {"remoteUid", "ai-peer"}};
}

void FrameStatsLogTest::recordsAreCompactSortedLinesOfFigures() {
    FrameStatsLog log(m_folder, m_clock.get());
    // The clock moves after the log is made, so the 1234 ms can be followed through the record:
    // they appear in "utc", in "elapsed_ms" and in the file name.
    m_clock->advance(1234);
    const QJsonObject record = log.append(QStringLiteral("idle"), snapshot(10, 5, 3));
    const QStringList written = lines(log.currentFile());
    QCOMPARE(written.size(), 1);
    // The line equals the returned record byte for byte. That lets the other tests check the
    // return value of append() instead of reading the file again.
    QCOMPARE(written.first().toUtf8(), QJsonDocument(record).toJson(QJsonDocument::Compact));
    const QJsonObject parsed = QJsonDocument::fromJson(written.first().toUtf8()).object();
    // The list is exact: a first record has neither "observed_window" nor "startup".
    QCOMPARE(parsed.keys(), (QStringList{"elapsed_ms", "metrics", "sample_interval_ms", "snapshot_age_ms",
                                         "snapshot_stale", "state", "utc", "window_ms"}));
    QCOMPARE(parsed.value("utc").toString(), QStringLiteral("2026-03-02T10:00:01.234Z"));
    QCOMPARE(parsed.value("sample_interval_ms").toInt(), 5000);
    QCOMPARE(parsed.value("elapsed_ms").toInt(), 1234);
    QCOMPARE(parsed.value("state").toString(), QStringLiteral("idle"));
    // Numbers and booleans only: texts (formats, error texts) never reach the file.
    const QJsonObject metrics = parsed.value("metrics").toObject();
    QCOMPARE(metrics.value("sourceWidth").toInt(), 1280);
    QCOMPARE(metrics.value("active").toBool(), true);
    QVERIFY(!metrics.contains("captureFormat"));
    QVERIFY(!metrics.contains("lastError"));
    // The whole line is searched, so the texts of lastError and remoteUid would be found under any
    // other key as well.
    QVERIFY(!written.first().contains(QStringLiteral("secret")));
    QVERIFY(!written.first().contains(QStringLiteral("ai-peer")));
    // The file name: the UTC time of the record that opened it and the process id.
    QCOMPARE(QFileInfo(log.currentFile()).fileName(),
             QStringLiteral("frames-20260302-100001-234-%1.jsonl")
                 .arg(QCoreApplication::applicationPid())); // The user's alone, like the diagnostic log.
    // Only the bits of the group and of others are masked out and must be zero; the owner's bits
    // are not compared.
    QCOMPARE(QFile::permissions(log.currentFile()) & (QFileDevice::ReadGroup | QFileDevice::WriteGroup |
                                                      QFileDevice::ReadOther | QFileDevice::WriteOther),
             QFileDevice::Permissions());
}

void FrameStatsLogTest::firstRecordOpensTheWindow() {
    FrameStatsLog log(m_folder, m_clock.get());
    // There is no earlier record to measure against, so the window is 0 ms long and no rates are
    // given, instead of rates from a division by zero.
    const QJsonObject first = log.append(QStringLiteral("idle"), snapshot(10, 5, 3));
    QCOMPARE(first.value("window_ms").toInt(), 0);
    QVERIFY(!first.contains("observed_window"));
    QVERIFY(!first.contains("startup"));
    m_clock->advance(5000);
    // The state changes from "idle" to "running" between the two records, and the window still
    // spans the full 5 seconds.
    const QJsonObject second = log.append(QStringLiteral("running"), snapshot(160, 155, 153));
    QCOMPARE(second.value("window_ms").toInt(), 5000);
    QVERIFY(second.contains("observed_window"));
    QCOMPARE(lines(log.currentFile()).size(), 2);
}

void FrameStatsLogTest::observedRates_data() {
    QTest::addColumn<QJsonObject>("changes"); // applied to the second snapshot
    QTest::addColumn<double>("capture");
    QTest::addColumn<double>("decoded");
    QTest::addColumn<double>("virtualUnique");
    // The second snapshot is 5 s later with 150 more of each counter: 30 a second.
    QTest::newRow("counting") << QJsonObject() << 30.0 << 30.0 << 30.0;
    // The counter itself still moves from 10 to 160. With the observer off it must not be turned
    // into a rate.
    QTest::newRow("capture observer off")
        << QJsonObject{{"captureObserverEnabled", false}} << 0.0 << 30.0 << 30.0;
    // From 5 back to 2 would be -0.6 a second. A counter that went back gives 0, and the two other
    // rates are not affected.
    QTest::newRow("a counter went back") << QJsonObject{{"remoteSamples", 2}} << 30.0 << 0.0 << 30.0;
    // The text "153" is not converted into a number, so this counter counts as absent.
    QTest::newRow("a counter sent as text")
        << QJsonObject{{"outputWrittenFrames", "153"}} << 30.0 << 30.0 << 0.0;
    // A null stands for "remove this member" and is carried out by the loop in the test below.
    QTest::newRow("a counter missing")
        << QJsonObject{{"captureSamples", QJsonValue()}} << 0.0 << 30.0 << 30.0;
    // "same" copies the stamp of the first snapshot, so the elapsed time for the written frames is
    // 0 and their rate has to be 0. The two other rates stay at 30 and so do not depend on this
    // stamp.
    QTest::newRow("no time passed on the output clock")
        << QJsonObject{{"outputSampleUs", "same"}} << 30.0 << 30.0 << 0.0;
}

void FrameStatsLogTest::observedRates() {
    QFETCH(QJsonObject, changes);
    QFETCH(double, capture);
    QFETCH(double, decoded);
    QFETCH(double, virtualUnique);
    FrameStatsLog log(m_folder, m_clock.get());
    // The first snapshot is kept, because the "same" row needs its stamp after the clock has moved
    // on.
    const QJsonObject first = snapshot(10, 5, 3);
    log.append(QStringLiteral("running"), first);
    m_clock->advance(5000);
    // Against the first snapshot this gives (160 - 10) / 5, (155 - 5) / 5 and (153 - 3) / 5, which
    // is 30 each. The row then changes one member.
    QJsonObject second = snapshot(160, 155, 153);
    for (auto it = changes.begin(); it != changes.end(); ++it) {
        if (it.value().isUndefined() || it.value().isNull())
            second.remove(it.key());
        else if (it.value() == QJsonValue(QStringLiteral("same")))
            second.insert(it.key(), first.value(it.key()));
        else
            second.insert(it.key(), it.value());
    }
    const QJsonObject window =
        log.append(QStringLiteral("running"), second).value("observed_window").toObject();
    QCOMPARE(window.value("capture_observer_fps").toDouble(), capture);
    QCOMPARE(window.value("decoded_observer_fps").toDouble(), decoded);
    QCOMPARE(window.value("virtual_unique_fps").toDouble(), virtualUnique);
}

void FrameStatsLogTest::startupRecordsLeaveTheWindowAlone() {
    FrameStatsLog log(m_folder, m_clock.get());
    log.append(QStringLiteral("connecting"), snapshot(10, 5, 3));
    m_clock->advance(2000);
    const QJsonObject startup{{"stage", "rtc_start"}, {"attempt", "a-1"}, {"ms", 2000}};
    // The counters of 1000 are far above those of the next record. If this record opened a new
    // window, the next one would see them go back and report 0 over 3 seconds.
    const QJsonObject stage =
        log.append(QStringLiteral("startup_stage"), snapshot(1000, 1000, 1000), startup);
    QCOMPARE(stage.value("window_ms").toInt(), 0);
    QVERIFY(!stage.contains("observed_window"));
    QCOMPARE(stage.value("startup").toObject(), startup);
    m_clock->advance(3000);
    // The window still runs from the first record, and its counters are the first record's.
    const QJsonObject next = log.append(QStringLiteral("running"), snapshot(160, 155, 153));
    // 2000 + 3000 ms since the first record, and (160 - 10) / 5 = 30 against its counters.
    QCOMPARE(next.value("window_ms").toInt(), 5000);
    QCOMPARE(next.value("observed_window").toObject().value("capture_observer_fps").toDouble(), 30.0);
}

void FrameStatsLogTest::snapshotAge_data() {
    QTest::addColumn<QJsonValue>("sampleUs"); // relative to now, in microseconds; text = special
    QTest::addColumn<double>("ageMs");
    QTest::addColumn<bool>("stale");
    // The age keeps its fraction: 250500 microseconds are 250.5 ms.
    QTest::newRow("fresh") << QJsonValue(-250500.0) << 250.5 << false;
    // The limit itself is still fresh; a snapshot is stale only when it is older than 1500 ms.
    QTest::newRow("1500 ms") << QJsonValue(-1500000.0) << 1500.0 << false;
    QTest::newRow("1501 ms") << QJsonValue(-1501000.0) << 1501.0 << true;
    // A stamp ahead of the clock gives an age of 0 and not a negative one.
    QTest::newRow("from the future") << QJsonValue(+3000000.0) << 0.0 << false;
    // Without a usable stamp, be it missing or 0, the age is a fixed very large figure and the
    // snapshot counts as stale.
    QTest::newRow("missing") << QJsonValue(QStringLiteral("missing")) << 1000000000.0 << true;
    QTest::newRow("zero") << QJsonValue(QStringLiteral("zero")) << 1000000000.0 << true;
}

void FrameStatsLogTest::snapshotAge() {
    QFETCH(QJsonValue, sampleUs);
    QFETCH(double, ageMs);
    QFETCH(bool, stale);
    FrameStatsLog log(m_folder, m_clock.get());
    // This record opens the window, so that the next one could observe rates if its snapshot is
    // fresh.
    log.append(QStringLiteral("running"), snapshot(0, 0, 0));
    m_clock->advance(5000);
    QJsonObject current = snapshot(150, 150, 150);
    if (sampleUs.isString() && sampleUs.toString() == QLatin1String("missing"))
        current.remove("snapshotSampleUs");
    else if (sampleUs.isString())
        current.insert("snapshotSampleUs", 0);
    else
        current.insert("snapshotSampleUs",
                       static_cast<double>(m_clock->monotonicMicroseconds()) + sampleUs.toDouble());
    const QJsonObject record = log.append(QStringLiteral("running"), current);
    QCOMPARE(record.value("snapshot_age_ms").toDouble(), ageMs);
    QCOMPARE(record.value("snapshot_stale").toBool(), stale);
    // The counters rose by 150 in 5 s, which would be 30 a second, so the 0 can only come from the
    // staleness.
    if (stale) // a stale snapshot observes no rates
        QCOMPARE(record.value("observed_window").toObject().value("decoded_observer_fps").toDouble(), 0.0);
}

void FrameStatsLogTest::fileIsLeftOnlyAboveTenMebibytes() {
    FrameStatsLog log(m_folder, m_clock.get());
    log.append(QStringLiteral("idle"), snapshot(1, 1, 1));
    const QString first = log.currentFile();
    {
        QFile file(first);
        // Resizing brings the file to the limit without writing thousands of records.
        QVERIFY(file.resize(FrameStatsLog::kRotateAboveBytes)); // exactly 10 MiB
    }
    m_clock->advance(5000);
    log.append(QStringLiteral("idle"), snapshot(2, 2, 2));
    // The size is looked at before the record is written. At exactly the limit the record still
    // goes into the old file and takes it above; the next one then opens a new file.
    QCOMPARE(log.currentFile(), first); // still appended to
    QVERIFY(QFileInfo(first).size() > FrameStatsLog::kRotateAboveBytes);
    // The file name holds the time to the millisecond. The first file was opened at 10:00:00.000
    // and this record comes 10 seconds later, so the two names differ.
    m_clock->advance(5000);
    log.append(QStringLiteral("idle"), snapshot(3, 3, 3));
    QVERIFY(log.currentFile() != first);
    QCOMPARE(frameFiles(m_folder).size(), 2);
    QCOMPARE(lines(log.currentFile()).size(), 1);
}

void FrameStatsLogTest::pruningKeepsSevenCalendarDays_data() {
    QTest::addColumn<QDateTime>("modified");
    QTest::addColumn<bool>("kept");
    // Now is 2026-03-02 10:00 UTC.
    QTest::newRow("7 days ago") << QDateTime(QDate(2026, 2, 23), QTime(10, 0), Qt::UTC) << true;
    QTest::newRow("7 days ago, at 00:00") << QDateTime(QDate(2026, 2, 23), QTime(0, 0), Qt::UTC) << true;
    QTest::newRow("8 days ago, at 23:59") << QDateTime(QDate(2026, 2, 22), QTime(23, 59), Qt::UTC) << false;
    QTest::newRow("30 days ago") << QDateTime(QDate(2026, 1, 31), QTime(12, 0), Qt::UTC) << false;
    QTest::newRow("today") << QDateTime(QDate(2026, 3, 2), QTime(9, 0), Qt::UTC) << true;
}

void FrameStatsLogTest::pruningKeepsSevenCalendarDays() {
    QFETCH(QDateTime, modified);
    QFETCH(bool, kept);
    // The log has not run yet, so the folder has to be made here for the old files.
    QVERIFY(QDir().mkpath(m_folder));
    // The date in the name is the same in each row and long past. That the file of the "today" row
    // stays shows that the modification time decides.
    const QString old = m_folder + QStringLiteral("/frames-20260101-000000-000-1.jsonl");
    const QString other = m_folder + QStringLiteral("/notes.txt"); // not a frames file: never touched
    for (const QString& path : {old, other}) {
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("{}\n");
        QVERIFY(file.flush()); // before the time is set, or closing would write it anew
        QVERIFY(file.setFileTime(modified, QFileDevice::FileModificationTime));
    }
    FrameStatsLog log(m_folder, m_clock.get());
    // The first record of a new log already prunes, so no time has to pass here.
    log.append(QStringLiteral("idle"), snapshot(1, 1, 1));
    QCOMPARE(QFile::exists(old), kept);
    QVERIFY(QFile::exists(other));
}

void FrameStatsLogTest::pruningRunsAtMostHourly() {
    FrameStatsLog log(m_folder, m_clock.get());
    // This first record does the pruning that starts the hour. The old file is put in place only
    // afterwards, or it would be deleted at once.
    log.append(QStringLiteral("idle"), snapshot(1, 1, 1));
    const QString old = m_folder + QStringLiteral("/frames-20260101-000000-000-1.jsonl");
    {
        QFile file(old);
        QVERIFY(file.open(QIODevice::WriteOnly));
        QVERIFY(file.setFileTime(QDateTime(QDate(2026, 1, 1), QTime(0, 0), Qt::UTC),
                                 QFileDevice::FileModificationTime));
    }
    // One millisecond short of an hour leaves the old file alone; the one added below makes it
    // 3600000 ms and the next record prunes.
    m_clock->advance(3600000 - 1);
    log.append(QStringLiteral("idle"), snapshot(2, 2, 2));
    QVERIFY(QFile::exists(old));
    m_clock->advance(1);
    log.append(QStringLiteral("idle"), snapshot(3, 3, 3));
    QVERIFY(!QFile::exists(old));
}

void FrameStatsLogTest::aFolderThatCannotBeMadeIsSilent() {
    // The path is the same as m_folder, so making the folder fails. The record must still be
    // returned in full, with nothing written and no error for the caller to handle.
    QFile blocker(m_root->path() + QStringLiteral("/diagnostics"));
    QVERIFY(blocker.open(QIODevice::WriteOnly)); // a file where the folder should be
    blocker.close();
    FrameStatsLog log(m_folder, m_clock.get());
    const QJsonObject record = log.append(QStringLiteral("idle"), snapshot(1, 1, 1));
    QCOMPARE(record.value("state").toString(), QStringLiteral("idle"));
    QVERIFY(!QFile::exists(log.currentFile()));
}

// These tests need neither a window nor a clipboard, so a QCoreApplication is enough and they run
// without a display.
QTEST_GUILESS_MAIN(FrameStatsLogTest)
#include "frame_stats_log_test.moc"
