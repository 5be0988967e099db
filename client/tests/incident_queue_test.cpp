// The incident bookkeeping on its own: rate windows, the bound of 20, the 15-minute age limit, one upload
// at a time and the back-off after each kind of answer.

#include "controller/incident_queue.h"

#include <QTest>

namespace {

// Tests pass their times to the queue as offsets in milliseconds from here, so none of them waits
// for a real clock.
constexpr qint64 kStart = 1772445600000; // 2026-03-02 10:00 UTC

QJsonObject record(const QString& id) {
    return {{QStringLiteral("event_id"), id}, {QStringLiteral("kind"), QStringLiteral("rtc_error")}};
}

QString idOf(const std::optional<QJsonObject>& upload) {
    return upload ? upload->value(QLatin1String("event_id")).toString() : QStringLiteral("<none>");
}

} // namespace

class IncidentQueueTest : public QObject {
    Q_OBJECT

private slots:
    void rateWindow_data();
    void rateWindow();
    void rateTableKeepsTheNewest256Keys();
    void twentyRecordsWaitAtMost();
    void recordsOlderThanFifteenMinutesAreDropped();
    void oneUploadAtATime();
    void answer_data();
    void answer();
    void anAnswerForAnotherRecordRemovesNothing();
    void resetForgetsEverything();
};

// Session samples have a 15 s window and other records 60 s. The rows sit on both sides of each
// edge: one millisecond short is refused, the exact length is admitted.
void IncidentQueueTest::rateWindow_data() {
    QTest::addColumn<bool>("sessionSample");
    QTest::addColumn<qint64>("gapMs");
    QTest::addColumn<bool>("admitted");
    QTest::newRow("59 s apart") << false << qint64(59000) << false;
    QTest::newRow("59.999 s apart") << false << qint64(59999) << false;
    QTest::newRow("60 s apart") << false << qint64(60000) << true;
    QTest::newRow("61 s apart") << false << qint64(61000) << true;
    QTest::newRow("sample 14.999 s apart") << true << qint64(14999) << false;
    QTest::newRow("sample 15 s apart") << true << qint64(15000) << true;
}

void IncidentQueueTest::rateWindow() {
    QFETCH(bool, sessionSample);
    QFETCH(qint64, gapMs);
    QFETCH(bool, admitted);
    IncidentQueue queue;
    // The key joins session and kind, while the window length is chosen by the separate flag.
    const QString key = QStringLiteral("s1|") + (sessionSample ? "session_sample" : "rtc_error");
    QVERIFY(queue.admit(key, sessionSample, kStart));
    QCOMPARE(queue.admit(key, sessionSample, kStart + gapMs), admitted);
    // A refused key keeps its older time: the window counts from the first record.
    if (!admitted)
        QVERIFY(queue.admit(key, sessionSample, kStart + (sessionSample ? 15000 : 60000)));
    // Other keys (another kind, another session) have windows of their own.
    QVERIFY(queue.admit(QStringLiteral("s1|low_fps"), false, kStart + 1));
    // In the rtc_error rows this key differs from the first one by its session alone.
    QVERIFY(queue.admit(QStringLiteral("s2|rtc_error"), false, kStart + 1));
}

void IncidentQueueTest::rateTableKeepsTheNewest256Keys() {
    IncidentQueue queue;
    // Keys k0 to k256 arrive one millisecond apart, so the 257th pushes out k0, the oldest.
    for (int i = 0; i < 257; ++i)
        QVERIFY(queue.admit(QStringLiteral("k%1|rtc_error").arg(i), false, kStart + i));
    QCOMPARE(queue.rateKeys(), 256);
    // The oldest key left the table, so it is admitted again; the second oldest is still in its window.
    QVERIFY(queue.admit(QStringLiteral("k0|rtc_error"), false, kStart + 300));
    // Admitting k0 again fills the table once more and can push out k1, so the check uses k2. It
    // was recorded at kStart + 2, only 298 ms earlier.
    QVERIFY(!queue.admit(QStringLiteral("k2|rtc_error"), false, kStart + 300));
}

void IncidentQueueTest::twentyRecordsWaitAtMost() {
    IncidentQueue queue;
    for (int i = 0; i < 20; ++i)
        QVERIFY(queue.enqueue(kStart + i, record(QString::number(i))));
    // A full queue refuses the newcomer instead of dropping its oldest record, so record 0 is
    // still the first to upload.
    QVERIFY(!queue.enqueue(kStart + 20, record(QStringLiteral("21st"))));
    QCOMPARE(queue.size(), 20);
    QCOMPARE(idOf(queue.takeUpload(kStart + 21)), QStringLiteral("0"));
}

void IncidentQueueTest::recordsOlderThanFifteenMinutesAreDropped() {
    IncidentQueue queue;
    queue.enqueue(kStart, record(QStringLiteral("old")));
    queue.enqueue(kStart + 20000, record(QStringLiteral("newer")));
    QCOMPARE(idOf(queue.takeUpload(kStart + 900000)), QStringLiteral("old")); // exactly 15 minutes: kept
    // An answer for another id frees the upload slot but leaves "old" in the queue. The 500 also
    // sets a 15 s wait, which ends at kStart + 915000.
    queue.finishUpload(QStringLiteral("other"), false, 500, kStart + 900000);
    // By now "old" has an age of 915001 ms, above the limit of 900000, and is dropped. "newer" has
    // an age of 895001 ms and is handed out.
    QCOMPARE(idOf(queue.takeUpload(kStart + 915001)), QStringLiteral("newer"));
    // takeUpload does not remove the record it hands out; it stays counted until finishUpload
    // settles it.
    QCOMPARE(queue.size(), 1);
}

void IncidentQueueTest::oneUploadAtATime() {
    IncidentQueue queue;
    QVERIFY(!queue.takeUpload(kStart)); // nothing queued, nothing in flight
    QVERIFY(!queue.uploadInFlight());
    queue.enqueue(kStart, record(QStringLiteral("a")));
    queue.enqueue(kStart, record(QStringLiteral("b")));
    QCOMPARE(idOf(queue.takeUpload(kStart)), QStringLiteral("a"));
    QVERIFY(queue.uploadInFlight());
    // Record b is waiting, but nothing is handed out while a is in flight.
    QVERIFY(!queue.takeUpload(kStart + 10));
    QVERIFY(queue.finishUpload(QStringLiteral("a"), true, 200, kStart + 20)); // more waiting: flush again
    QCOMPARE(idOf(queue.takeUpload(kStart + 20)), QStringLiteral("b"));
    QVERIFY(!queue.finishUpload(QStringLiteral("b"), true, 200, kStart + 30)); // empty now
}

// A refusal in the 4xx range drops the record, since sending it again would not help, except for
// 429, which keeps it for 60 s. Other failures keep it for 15 s. Success depends on the ok flag,
// not on the status alone, as the failed 200 shows.
void IncidentQueueTest::answer_data() {
    QTest::addColumn<bool>("ok");
    QTest::addColumn<int>("status");
    QTest::addColumn<bool>("removed");
    QTest::addColumn<qint64>("waitMs");
    QTest::newRow("success") << true << 200 << true << qint64(0);
    QTest::newRow("400: refused, dropped") << false << 400 << true << qint64(15000);
    QTest::newRow("413: refused, dropped") << false << 413 << true << qint64(15000);
    QTest::newRow("499: refused, dropped") << false << 499 << true << qint64(15000);
    QTest::newRow("429: kept, 60 s") << false << 429 << false << qint64(60000);
    QTest::newRow("500: kept, 15 s") << false << 500 << false << qint64(15000);
    QTest::newRow("no answer: kept, 15 s") << false << 0 << false << qint64(15000);
    QTest::newRow("200 that failed: kept, 15 s") << false << 200 << false << qint64(15000);
}

void IncidentQueueTest::answer() {
    QFETCH(bool, ok);
    QFETCH(int, status);
    QFETCH(bool, removed);
    QFETCH(qint64, waitMs);
    IncidentQueue queue;
    queue.enqueue(kStart, record(QStringLiteral("a")));
    queue.enqueue(kStart, record(QStringLiteral("b")));
    QCOMPARE(idOf(queue.takeUpload(kStart)), QStringLiteral("a"));
    queue.finishUpload(QStringLiteral("a"), ok, status, kStart + 100);
    QVERIFY(!queue.uploadInFlight());
    // The wait counts from the time of the answer, not of the upload: a 429 at kStart + 100 allows
    // the next one at kStart + 60100.
    QCOMPARE(queue.nextUploadAt(), kStart + 100 + waitMs);
    QCOMPARE(queue.size(), removed ? 1 : 2);
    // One millisecond early nothing is handed out, and that refused take must not use up the
    // record expected next.
    if (waitMs > 0)
        QVERIFY(!queue.takeUpload(kStart + 100 + waitMs - 1));
    // A dropped record makes way for b; a kept one stays at the front and is tried again before b.
    QCOMPARE(idOf(queue.takeUpload(kStart + 100 + waitMs)),
             removed ? QStringLiteral("b") : QStringLiteral("a"));
}

void IncidentQueueTest::anAnswerForAnotherRecordRemovesNothing() {
    IncidentQueue queue;
    queue.enqueue(kStart, record(QStringLiteral("a")));
    QVERIFY(queue.takeUpload(kStart));
    // The answer is a success, yet record a stays, because removal goes by event id and not by
    // position.
    queue.finishUpload(QStringLiteral("posted-before"), true, 200, kStart);
    QCOMPARE(queue.size(), 1);
}

void IncidentQueueTest::resetForgetsEverything() {
    IncidentQueue queue;
    queue.admit(QStringLiteral("s|rtc_error"), false, kStart);
    queue.enqueue(kStart, record(QStringLiteral("a")));
    QVERIFY(queue.takeUpload(kStart));
    // The foreign id keeps record a queued and the 429 sets a back-off, so reset has records, rate
    // keys and a wait time to clear.
    queue.finishUpload(QStringLiteral("x"), false, 429, kStart);
    queue.reset();
    QCOMPARE(queue.size(), 0);
    QCOMPARE(queue.rateKeys(), 0);
    QVERIFY(!queue.uploadInFlight());
    QCOMPARE(queue.nextUploadAt(), 0);
    // Only 1 ms after the first record, this key would be refused if its window had survived the
    // reset.
    QVERIFY(queue.admit(QStringLiteral("s|rtc_error"), false, kStart + 1));
}

QTEST_GUILESS_MAIN(IncidentQueueTest)
#include "incident_queue_test.moc"
