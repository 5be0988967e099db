// Incident reports and frame-statistics samples of a running controller, on the fake clock and against
// the service stand-in: what a record holds, the rate windows, the bounded queue, the back-off after each
// kind of answer, and that no token reaches a record or a file.

#include "controller/frame_stats_log.h"
#include "controller/incident_queue.h"
#include "network/api_client.h"
#include "support/controller_rig.h"
#include "support/local_service.h"

#include <QDirIterator>
#include <QJsonArray>
#include <QJsonDocument>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTest>

namespace {

// Drives incident recording and frame sampling in a running controller by setting its state,
// moving a fake clock and firing its timers by hand. An accepted incident enters a bounded queue
// and is uploaded to the scripted local service, whose answer decides whether the record leaves
// the queue and when the next upload may go. Frame samples take another path and are appended to a
// local file. Queue sizes can be read at once after a call, whereas uploads need real waiting, so
// the tests combine fake time for rate limits with short real pauses for network traffic.
const QByteArray kIncidents = "/next/api/account/incidents";

// A body that is not a JSON object yields an empty object, so the value comparisons that follow
// fail instead of crashing.
QJsonObject bodyOf(const RecordedRequest& request) {
    return QJsonDocument::fromJson(request.body).object();
}

// Mixes numbers and booleans with three text values, one of which contains the token string used
// in noTokenInAnyFileOrRecord. The texts let the tests see whether any string gets through, and
// rotation 0 differs on purpose from the 90 that recordHoldsFiguresOnly sets on the controller.
QJsonObject snapshotWithTexts() {
    return {{"sourceWidth", 1280},     {"sourceHeight", 720},
            {"rotation", 0},           {"active", true},
            {"captureSamples", 40},    {"snapshotSampleUs", 999000000.0},
            {"captureFormat", "NV12"}, {"lastError", "join failed: token=very-secret-token"},
            {"remoteUid", "ai-peer"}};
}

} // namespace

class ControllerIncidentsTest : public QObject {
    Q_OBJECT

public:
    // Runs before QTEST_MAIN constructs the application object.
    static void initMain() { ControllerRig::prepareApplication(); }

private slots:
    void init();
    void cleanup() { m_rig.reset(); }

    void nothingWhileSignedOut();
    void recordHoldsFiguresOnly();
    void rateWindowOnTheClock_data();
    void rateWindowOnTheClock();
    void scopeIsSessionThenStartKeyThenPreflight();
    void sessionSamplesWhileRunning();
    void twentyRecordsWaitAtMost();
    void answerDecidesTheNextUpload_data();
    void answerDecidesTheNextUpload();
    void successDrainsTheQueueOneByOne();
    void answerFromBeforeASignInOrOutIsIgnored();
    void framesSampleOnlyWithAMediaEngine();
    void noTokenInAnyFileOrRecord();

private:
    // Lists requests as the service received them, including those it has not answered yet.
    [[nodiscard]] QList<RecordedRequest> uploads() const {
        return m_rig->apiRequests(QStringLiteral("account/incidents"));
    }
    // Waits until `count` uploads were received and the last one is answered.
    bool waitForUploads(int count);

    // Rebuilt for each test and data row, so queue, clock and rate windows start afresh.
    std::unique_ptr<ControllerRig> m_rig;
};

void ControllerIncidentsTest::init() {
    m_rig = std::make_unique<ControllerRig>();
    // The default answer is success; tests that need a delay, an error or silence script their own
    // afterwards.
    m_rig->service().setReply("POST", kIncidents, jsonReply(200, R"({"success":true})"));
    QVERIFY(m_rig->makeReady());
}

// Reception alone is not enough: the controller handles the answer later, and queue size and
// back-off are settled only once the in-flight flag is down. The count is a minimum, so tests that
// need an exact number compare the size afterwards. Gives false after 10 s of real time.
bool ControllerIncidentsTest::waitForUploads(int count) {
    return QTest::qWaitFor(
        [&] { return uploads().size() >= count && !m_rig->access().incidents().uploadInFlight(); }, 10000);
}

void ControllerIncidentsTest::nothingWhileSignedOut() {
    // State and session id are what a running sample needs, which leaves the missing sign-in as
    // the only reason for recording nothing.
    m_rig->access().setState(QStringLiteral("liveState"), QStringLiteral("running"));
    m_rig->access().setState(QStringLiteral("liveSessionId"), QStringLiteral("s1"));
    m_rig->access().recordIncident(QStringLiteral("rtc_error"));
    m_rig->access().fire(QStringLiteral("sessionSampleTimer"));
    // Signed-out incidents are not even queued, so a later sign-in has nothing to send from
    // before.
    QCOMPARE(m_rig->access().incidents().size(), 0);
    // Gives a wrongly sent upload time to arrive before the list is checked.
    QTest::qWait(200);
    QVERIFY(uploads().isEmpty());
}

void ControllerIncidentsTest::recordHoldsFiguresOnly() {
    m_rig->media().setInitialized(true);
    emit m_rig->media().snapshot(snapshotWithTexts(), {});
    m_rig->access().signIn();
    m_rig->access().setRotation(90);
    m_rig->access().setPreviewOn(true);
    // Only the second of the four slots holds an image, and the index set next is zero-based, so 1
    // selects it and "referenceSelected" becomes true.
    m_rig->access().setReferences(
        {QString(), QStringLiteral("data:image/jpeg;base64,AAAA"), QString(), QString()});
    m_rig->access().setState(QStringLiteral("referenceIndex"), 1);
    // Comes back in the record as the "httpStatus" metric.
    m_rig->access().setState(QStringLiteral("diagnosticHttpStatus"), 413);
    m_rig->access().recordIncident(QStringLiteral("start_rejected"));
    QVERIFY(waitForUploads(1));
    const RecordedRequest upload = uploads().first();
    QCOMPARE(upload.method, QByteArray("POST"));
    // The token is carried by the request header; the record's key list below leaves no field for
    // it.
    QCOMPARE(upload.header("Authorization"), QByteArray("Bearer test-token"));
    const QJsonObject record = bodyOf(upload);
    // QJsonObject returns its keys sorted, so this is an exact check of the field set and not of
    // the order in which they were written.
    QCOMPARE(record.keys(),
             (QStringList{"event_id", "kind", "metrics", "platform", "session_id", "version"}));
    // A lower-case UUID without braces: 8, then three groups of 4, then 12 hexadecimal digits.
    QVERIFY(QRegularExpression(QStringLiteral("^[0-9a-f]{8}(-[0-9a-f]{4}){3}-[0-9a-f]{12}$"))
                .match(record.value("event_id").toString())
                .hasMatch());
    // No session was set, and the field is still present, as an empty string.
    QCOMPARE(record.value("session_id").toString(), QString());
    QCOMPARE(record.value("version").toString(), QStringLiteral("1.2.32"));
    QCOMPARE(record.value("platform").toString(), QStringLiteral("Windows"));
    QCOMPARE(record.value("kind").toString(), QStringLiteral("start_rejected"));
    const QJsonObject metrics = record.value("metrics").toObject();
    QCOMPARE(metrics.value("rotation").toInt(), 90); // the controller's, not the snapshot's
    QCOMPARE(metrics.value("mediaReady").toBool(), true);
    QCOMPARE(metrics.value("cameraOn").toBool(), true);
    QCOMPARE(metrics.value("referenceSelected").toBool(), true);
    QCOMPARE(metrics.value("httpStatus").toInt(), 413);
    QCOMPARE(metrics.value("sourceWidth").toInt(), 1280);
    // Checks the type of each metric instead of a list of names, so a text value added to the
    // snapshot later is caught as well.
    for (auto it = metrics.begin(); it != metrics.end(); ++it)
        QVERIFY2(it.value().isDouble() || it.value().isBool(), qPrintable(it.key()));
    // Searches the raw body, which also covers fields outside "metrics".
    QVERIFY(!upload.body.contains("secret"));
    QVERIFY(!upload.body.contains("NV12"));
    // The result is published to the state when the answer is handled, hence the polling; a
    // successful answer also removes the record from the queue.
    QTRY_COMPARE(m_rig->controller().state().value("diagnosticUploadOk"), QVariant(true));
    QCOMPARE(m_rig->access().incidents().size(), 0);
}

// The two rows lie on either side of a one-minute window for the same kind in the same scope.
void ControllerIncidentsTest::rateWindowOnTheClock_data() {
    QTest::addColumn<qint64>("gapMs");
    QTest::addColumn<int>("records");
    QTest::newRow("59 s apart: one record") << qint64(59000) << 1;
    QTest::newRow("61 s apart: two records") << qint64(61000) << 2;
}

void ControllerIncidentsTest::rateWindowOnTheClock() {
    QFETCH(qint64, gapMs);
    QFETCH(int, records);
    m_rig->access().signIn();
    m_rig->access().setState(QStringLiteral("liveSessionId"), QStringLiteral("s1"));
    m_rig->access().recordIncident(QStringLiteral("rtc_error"));
    QVERIFY(waitForUploads(1));
    // Moves only the fake clock, so the window passes without real waiting.
    m_rig->clock().advance(gapMs);
    m_rig->access().recordIncident(QStringLiteral("rtc_error"));
    // In the 59 s row one upload already exists and this returns at once; the pause and the exact
    // count after it are what show that no second one follows.
    QVERIFY(waitForUploads(records));
    QTest::qWait(100);
    QCOMPARE(uploads().size(), records);
    for (const RecordedRequest& upload : uploads())
        QCOMPARE(bodyOf(upload).value("session_id").toString(), QStringLiteral("s1"));
}

void ControllerIncidentsTest::scopeIsSessionThenStartKeyThenPreflight() {
    m_rig->access().signIn();
    // No session, no start key: "preflight|rtc_error".
    m_rig->access().recordIncident(QStringLiteral("rtc_error"));
    QVERIFY(waitForUploads(1));
    // The clock stands still throughout this test, so a repeated kind can pass only through a
    // change of scope. Of the five records the first, third and fourth are uploaded, while the
    // second and fifth are held back.
    m_rig->access().recordIncident(QStringLiteral("rtc_error")); // same scope, inside the window
    // A start key gives a scope of its own, and so does a session.
    m_rig->access().setStartRequestKey(QStringLiteral("bound-v1:k"));
    m_rig->access().recordIncident(QStringLiteral("rtc_error"));
    QVERIFY(waitForUploads(2));
    // The start key is still set, so the new upload shows that the session id takes precedence
    // over it as the scope.
    m_rig->access().setState(QStringLiteral("liveSessionId"), QStringLiteral("s1"));
    m_rig->access().recordIncident(QStringLiteral("rtc_error"));
    QVERIFY(waitForUploads(3));
    m_rig->access().recordIncident(QStringLiteral("rtc_error"));
    // Time for a wrongly accepted fifth record to reach the service.
    QTest::qWait(100);
    QCOMPARE(uploads().size(), 3);
}

void ControllerIncidentsTest::sessionSamplesWhileRunning() {
    m_rig->access().signIn();
    m_rig->access().setState(QStringLiteral("liveSessionId"), QStringLiteral("s1"));
    m_rig->access().setState(QStringLiteral("liveState"), QStringLiteral("connecting"));
    // Runs the timer's handler directly; the test does not wait for its real interval.
    m_rig->access().fire(QStringLiteral("sessionSampleTimer"));
    QCOMPARE(m_rig->access().incidents().size(), 0); // not running yet
    m_rig->access().setState(QStringLiteral("liveState"), QStringLiteral("running"));
    m_rig->access().fire(QStringLiteral("sessionSampleTimer"));
    QVERIFY(waitForUploads(1));
    QCOMPARE(bodyOf(uploads().first()).value("kind").toString(), QStringLiteral("session_sample"));
    // One millisecond short of 15 s no sample is taken; the single millisecond added afterwards
    // reaches 15000 exactly, so the limit itself counts as due.
    m_rig->clock().advance(14999);
    m_rig->access().fire(QStringLiteral("sessionSampleTimer"));
    QCOMPARE(m_rig->access().incidents().size(), 0);
    m_rig->clock().advance(1);
    m_rig->access().fire(QStringLiteral("sessionSampleTimer"));
    QVERIFY(waitForUploads(2));
    // Without a session id a running sample is not recorded.
    m_rig->clock().advance(15000);
    // The full 15 s have passed and the state is still "running", so only the empty id can stop
    // the sample.
    m_rig->access().setState(QStringLiteral("liveSessionId"), QString());
    m_rig->access().fire(QStringLiteral("sessionSampleTimer"));
    QTest::qWait(100);
    QCOMPARE(uploads().size(), 2);
}

void ControllerIncidentsTest::twentyRecordsWaitAtMost() {
    ScriptedReply hang;
    // The service takes the request but gives no answer, so the first record stays in flight and
    // the queue cannot drain while it is being filled.
    hang.delivery = ScriptedReply::Delivery::Withhold;
    m_rig->service().setReply("POST", kIncidents, hang);
    m_rig->access().signIn();
    // The kinds differ, kind_0 to kind_21, so the rate window rejects none of them and only the
    // queue's limit is tested.
    for (int i = 0; i < 22; ++i)
        m_rig->access().recordIncident(QStringLiteral("kind_%1").arg(i));
    // The record in flight still counts towards the limit, because it leaves the queue only when
    // its answer allows it.
    QCOMPARE(m_rig->access().incidents().size(), 20); // the 21st and 22nd were dropped
    QVERIFY(m_rig->access().incidents().uploadInFlight());
    QVERIFY(QTest::qWaitFor([&] { return uploads().size() == 1; }, 5000));
    QCOMPARE(bodyOf(uploads().first()).value("kind").toString(), QStringLiteral("kind_0"));
}

// `waitMs` is the pause before the next upload may go; `kept` tells whether the failed record
// stays at the head of the queue to be sent again.
void ControllerIncidentsTest::answerDecidesTheNextUpload_data() {
    QTest::addColumn<int>("status");
    QTest::addColumn<qint64>("waitMs");
    QTest::addColumn<bool>("kept");
    QTest::newRow("429: kept, 60 s") << 429 << qint64(60000) << true;
    QTest::newRow("400: dropped, 15 s") << 400 << qint64(15000) << false;
    QTest::newRow("503: kept, 15 s") << 503 << qint64(15000) << true;
}

void ControllerIncidentsTest::answerDecidesTheNextUpload() {
    QFETCH(int, status);
    QFETCH(qint64, waitMs);
    QFETCH(bool, kept);
    m_rig->service().queueReply("POST", kIncidents, jsonReply(status, R"({"success":false,"message":"no"})"));
    m_rig->access().signIn();
    m_rig->access().recordIncident(QStringLiteral("rtc_error"));
    QVERIFY(waitForUploads(1));
    // Once the failure shows in the state, the answer has been handled and the queue size can be
    // trusted.
    QTRY_COMPARE(m_rig->controller().state().value("diagnosticUploadOk"), QVariant(false));
    QCOMPARE(m_rig->access().incidents().size(), kept ? 1 : 0);
    // A different kind, so the rate window does not hold it back. The queue now has two records if
    // the first was kept and one if it was dropped.
    m_rig->access().recordIncident(QStringLiteral("low_fps")); // queued behind the back-off
    // For 429 this puts the clock at 59999 ms, where an explicit flush must still send nothing;
    // the next millisecond ends the back-off.
    m_rig->clock().advance(waitMs - 1);
    m_rig->access().flushDiagnostics();
    QTest::qWait(100);
    QCOMPARE(uploads().size(), 1);
    m_rig->clock().advance(1);
    m_rig->access().fire(QStringLiteral("sessionSampleTimer")); // flushes even with no session running
    QVERIFY(waitForUploads(2));
    const QString first = bodyOf(uploads().at(0)).value("event_id").toString();
    const QJsonObject second = bodyOf(uploads().at(1));
    // The same event id means the very same record was sent again, not a new one of the same kind.
    // After a 400 the second upload has to be "low_fps" with an id of its own.
    QCOMPARE(second.value("event_id").toString() == first, kept);
    QCOMPARE(second.value("kind").toString(), kept ? QStringLiteral("rtc_error") : QStringLiteral("low_fps"));
}

void ControllerIncidentsTest::successDrainsTheQueueOneByOne() {
    ScriptedReply slow = jsonReply(200, R"({"success":true})");
    // The delay keeps the first upload in flight while the other two are recorded, so all three
    // are in the queue when it is counted.
    slow.delayMs = 150;
    m_rig->service().setReply("POST", kIncidents, slow);
    m_rig->access().signIn();
    for (const char* kind : {"rtc_error", "low_fps", "stream_stalled"})
        m_rig->access().recordIncident(QString::fromLatin1(kind));
    QCOMPARE(m_rig->access().incidents().size(), 3);
    // Neither the clock nor a timer is touched here, so each success must itself start the next
    // upload.
    QVERIFY(waitForUploads(3));
    QStringList kinds;
    for (const RecordedRequest& upload : uploads())
        kinds.append(bodyOf(upload).value("kind").toString());
    // Records leave in the order in which they were made.
    QCOMPARE(kinds, (QStringList{"rtc_error", "low_fps", "stream_stalled"}));
    QCOMPARE(m_rig->access().incidents().size(), 0);
}

void ControllerIncidentsTest::answerFromBeforeASignInOrOutIsIgnored() {
    ScriptedReply slow = jsonReply(200, R"({"success":true})");
    // Leaves time to advance the account generation after the upload has started but before its
    // answer arrives.
    slow.delayMs = 150;
    m_rig->service().setReply("POST", kIncidents, slow);
    m_rig->access().signIn();
    m_rig->access().recordIncident(QStringLiteral("rtc_error"));
    m_rig->access().advanceAccountGeneration();
    // Waits for reception only; waitForUploads would also need the in-flight flag to drop, which
    // this test expects no earlier than the reset.
    QVERIFY(QTest::qWaitFor([&] { return uploads().size() == 1; }, 5000));
    QTest::qWait(400); // the answer has come and gone
    // The key must be absent altogether: an ignored answer reports neither success nor failure.
    QVERIFY(!m_rig->controller().state().contains(QStringLiteral("diagnosticUploadOk")));
    // The success was not applied, so the record was not removed.
    QCOMPARE(m_rig->access().incidents().size(), 1);
    // The sign-out reset of the bookkeeping lets the queue start afresh.
    m_rig->access().resetIncidents();
    QVERIFY(!m_rig->access().incidents().uploadInFlight());
}

void ControllerIncidentsTest::framesSampleOnlyWithAMediaEngine() {
    // The snapshot is there but the engine is not initialized, which makes the engine the only
    // missing condition for the first firing.
    emit m_rig->media().snapshot(snapshotWithTexts(), {});
    m_rig->access().fire(QStringLiteral("framesTimer"));
    QVERIFY(m_rig->access().frameStats().currentFile().isEmpty()); // no engine: nothing written
    m_rig->media().setInitialized(true);
    m_rig->access().fire(QStringLiteral("framesTimer"));
    m_rig->access().setState(QStringLiteral("liveState"), QStringLiteral("connecting"));
    // The fake time between the two written samples, which returns as "window_ms" in the second
    // record.
    m_rig->clock().advance(5000);
    m_rig->access().fire(QStringLiteral("framesTimer"));
    // The path is read after sampling, since it is empty until something has been written.
    QFile file(m_rig->access().frameStats().currentFile());
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QList<QByteArray> lines = file.readAll().split('\n');
    QCOMPARE(lines.size(), 3); // two records and the empty rest after the last line feed
    // The state is recorded as it was when the sample was taken; the later change to "connecting"
    // shows only in the second line.
    QCOMPARE(QJsonDocument::fromJson(lines[0]).object().value("state").toString(), QStringLiteral("idle"));
    const QJsonObject second = QJsonDocument::fromJson(lines[1]).object();
    QCOMPARE(second.value("state").toString(), QStringLiteral("connecting"));
    QCOMPARE(second.value("window_ms").toInt(), 5000);
    QCOMPARE(second.value("metrics").toObject().value("captureSamples").toInt(), 40);
    // Only the start of the name is checked, since the rest is left to the log.
    QVERIFY(
        file.fileName().startsWith(QStandardPaths::writableLocation(QStandardPaths::AppLocalDataLocation) +
                                   QStringLiteral("/diagnostics/frames-")));
}

void ControllerIncidentsTest::noTokenInAnyFileOrRecord() {
    const QByteArray token = "very-secret-token";
    m_rig->media().setInitialized(true);
    emit m_rig->media().snapshot(snapshotWithTexts(), {});
    // The same string is now the account token and part of the media engine's error text, so both
    // sources are covered.
    m_rig->access().signIn(QString::fromLatin1(token));
    m_rig->access().setState(QStringLiteral("liveSessionId"), QStringLiteral("s1"));
    m_rig->access().setState(QStringLiteral("liveState"), QStringLiteral("running"));
    // Goes to the local file, while the next two calls make one upload each, hence the two uploads
    // awaited below.
    m_rig->access().fire(QStringLiteral("framesTimer"));
    m_rig->access().fire(QStringLiteral("sessionSampleTimer"));
    m_rig->access().recordIncident(QStringLiteral("rtc_error"));
    QVERIFY(waitForUploads(2));
    // Only bodies are searched, because the Authorization header has to carry the token.
    for (const RecordedRequest& upload : uploads())
        QVERIFY(!upload.body.contains(token));
    const QString data = QStandardPaths::writableLocation(QStandardPaths::AppLocalDataLocation);
    int files = 0;
    // Visits the whole data folder with its subfolders, so files written by other parts of the
    // client are searched too.
    for (QDirIterator it(data, QDir::Files, QDirIterator::Subdirectories); it.hasNext();) {
        QFile file(it.next());
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QByteArray content = file.readAll();
        QVERIFY2(!content.contains(token), qPrintable(file.fileName()));
        // Also catches the token stored in Base64, where the plain search would find nothing.
        QVERIFY2(!content.contains(token.toBase64()), qPrintable(file.fileName()));
        ++files;
    }
    // Without this count an empty folder would let the loop pass with nothing searched.
    QVERIFY(files >= 1); // the frame-statistics file at least
}

// Generates main; the moc include after it supplies the meta-object code for the class declared in
// this source file.
QTEST_MAIN(ControllerIncidentsTest)
#include "controller_incidents_test.moc"
