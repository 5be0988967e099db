#include "helper_sandbox.h"
#include "media_json.h"
#include "media_service.h"
#include "scripted_rtc_bridge.h"
#include "system_camera.h"

#include <QElapsedTimer>
#include <QJsonArray>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTest>
#include <atomic>
#include <climits>
#include <memory>

namespace {

// Compared as part of whole "ready" events, so both texts must equal the service's own wording
// character for character.
const QString kReadyText = "摄像头已就绪";
const QString kFailureText = "摄像头暂时无法启动，请重试；仍失败请导出诊断并联系客服。";

// A snapshot the service accepts as a running capture: samples have arrived, the newest is 20 ms
// old and no failure is flagged.
QJsonObject freshCapture() {
    return {{"previewSamples", 3}, {"captureAgeMs", 20}, {"captureFailed", false}};
}

} // namespace

// init() and cleanup() renew the bridge, the sandbox and the counters around each test row, so no
// row depends on another. The service is made only when a test first asks for it.
class MediaServiceTest : public QObject {
    Q_OBJECT

private:
    std::shared_ptr<ScriptedRtcBridge> m_bridge;
    std::unique_ptr<HelperSandbox> m_sandbox;
    std::atomic<int> m_privacyChecks{0};
    // Number of the first privacy check that answers "denied": 1 denies from the start, 2 lets one
    // check pass first, and INT_MAX in practice never denies.
    std::atomic<int> m_deniedFromCheck{INT_MAX};
    std::unique_ptr<MediaService> m_service;
    QStringList m_events; // every signal in the order it arrived
    // The service's clock: it stands still until a test moves it on, so the capture deadline passes
    // when the test says, never because the machine was slow.
    std::atomic<qint64> m_nowMs{0};

    // Creates the service on first use, which must come after init() has made the bridge and the
    // sandbox. The recording is connected before the caller gets the service, so m_events misses
    // no signal.
    MediaService& service() {
        if (!m_service) {
            // The privacy probe counts before it compares. With m_deniedFromCheck at 2, the first
            // call tests 1 >= 2 and allows, the second tests 2 >= 2 and denies, and later calls
            // stay denied.
            MediaServiceSetup setup{m_bridge,
                                    [this] { return ++m_privacyChecks >= m_deniedFromCheck.load(); },
                                    m_sandbox->host(), [this] { return m_nowMs.load(); }};
            m_service = std::make_unique<MediaService>(std::move(setup));
            record(*m_service);
        }
        return *m_service;
    }

    // Turns each signal into one line of text, with a bool printed as 1 or 0, so "virtualArmed 1
    // 0" means enabled but not ok. The test object is the receiver, so signals raised on another
    // thread are queued to the test's thread and m_events needs no lock.
    void record(MediaService& media) {
        connect(&media, &MediaService::ready, this, [this](bool ok, const QString& message) {
            m_events << QString("ready %1 %2").arg(ok).arg(message);
        });
        connect(&media, &MediaService::snapshot, this, [this] { m_events << "snapshot"; });
        connect(&media, &MediaService::previewConfigured, this,
                [this](CameraPreviewResult result) { m_events << QString("preview %1").arg(int(result)); });
        connect(&media, &MediaService::virtualArmed, this, [this](bool enabled, bool ok) {
            m_events << QString("virtualArmed %1 %2").arg(enabled).arg(ok);
        });
        connect(&media, &MediaService::started, this,
                [this](bool ok) { m_events << QString("started %1").arg(ok); });
        connect(&media, &MediaService::stopped, this, [this] { m_events << "stopped"; });
    }

    // An initialized service whose first answers are consumed.
    MediaService& initializedService() {
        service().initialize(11, 22);
        // On failure QTRY_VERIFY returns without a value, which a function returning a reference
        // cannot do. The lambda takes that return instead; the failure is recorded, but this
        // function carries on.
        [&] { QTRY_VERIFY(service().initialized()); }();
        m_events.clear();
        return service();
    }

    // Waits until every answer the worker sent so far has reached the GUI thread: an arming asked for now
    // is answered after them. Its own answer is left out of the events.
    void allAnswersArrived(MediaService& media) {
        // Events are only appended while this waits, so the old size marks where the new answer
        // can first appear.
        const auto before = m_events.size();
        // Sending the state the supervisor already has leaves it unchanged; just the answer
        // matters here.
        media.setVirtualOutput(media.systemCamera().isEnabled());
        const auto armedAt = [&] {
            return m_events.indexOf(QRegularExpression("virtualArmed .*"), static_cast<qsizetype>(before));
        };
        [&] { QTRY_VERIFY_WITH_TIMEOUT(armedAt() >= 0, 60000); }();
        // A time-out above leaves only the lambda, so the index can still be -1 here and must be
        // checked before removing.
        if (armedAt() >= 0)
            m_events.removeAt(armedAt());
    }

    // Everything but the polls' "snapshot" entries, which arrive on their own clock.
    QStringList answers() const {
        QStringList result = m_events;
        result.removeAll("snapshot");
        return result;
    }

private slots:
    void initTestCase() {
        // Redirects the standard locations to test folders, so the service's log folder does not
        // land among the user's real data.
        QStandardPaths::setTestModeEnabled(true);
        captured_log::install();
    }

    // Qt Test calls this before every data row as well as every plain test. The scripted results
    // live in the bridge, so a new bridge also drops any result an earlier row left unused.
    void init() {
        m_bridge = std::make_shared<ScriptedRtcBridge>();
        m_sandbox = std::make_unique<HelperSandbox>();
        m_sandbox->toolInstalled = false; // no helper starts unless a test asks for it
        m_privacyChecks = 0;
        m_deniedFromCheck = INT_MAX;
        m_events.clear();
        m_nowMs = 0;
        captured_log::clear();
    }

    void cleanup() {
        // The release comes first because destroying the service waits for its worker, and a
        // worker still held inside a bridge call, for instance after a failed check, would never
        // finish.
        m_bridge->release();
        // The service goes before the sandbox, since the host's probes it was given point into the
        // sandbox.
        m_service.reset();
        m_sandbox.reset();
    }

    void initializeAnswersReadyThenTheBridgesOwnSnapshot() {
        m_bridge->setSnapshot({{"cameraOn", false}, {"sourceWidth", 0}});
        m_bridge->setCameras(R"([{"id":"cam-1","name":"Desk","usb":true}])");
        // Created before the request, so the spy also sees the very first snapshot.
        QSignalSpy snapshots(&service(), &MediaService::snapshot);
        service().initialize(11, 22);
        // initialize() only queues the work; the flag changes once the worker's answer has been
        // handled on this thread.
        QVERIFY(!service().initialized());
        // value() gives an empty string while the list is still too short, so the retries can
        // start before any event exists.
        QTRY_COMPARE(m_events.value(0), "ready 1 " + kReadyText);
        QTRY_COMPARE(m_events.value(1), QString("snapshot"));
        QVERIFY(service().initialized());

        const auto state = snapshots.first().at(0).toJsonObject();
        // An exact comparison: the first snapshot holds what was scripted plus the number of the
        // engine that produced it, and no poll timing or stop results.
        QCOMPARE(state, (QJsonObject{{"cameraOn", false}, {"sourceWidth", 0}, {"engine", 1}}));
        QCOMPARE(snapshots.first().at(1).toJsonArray().first().toObject().value("name").toString(), "Desk");

        const QString logDir =
            QStandardPaths::writableLocation(QStandardPaths::AppLocalDataLocation) + "/rtc";
        // Only the first two calls are compared, as polls may already have followed them.
        QCOMPARE(m_bridge->calls().mid(0, 2), (QStringList{"create", "initialize 1 11 22 " + logDir}));
        // Every bridge call runs on one thread, and it is not the GUI thread.
        QTRY_VERIFY(m_bridge->callsOf("snapshot").size() >= 2);
        QCOMPARE(m_bridge->callingThreads().size(), std::size_t{1});
        QVERIFY(*m_bridge->callingThreads().begin() != std::this_thread::get_id());
    }

    void failedInitializeReportsAndLeavesThePollIdle_data() {
        QTest::addColumn<bool>("createFails");
        QTest::addColumn<QStringList>("bridgeCalls");
        QTest::addColumn<bool>("logged");
        // A failed create still leads to a destroy, with the handle 0 that create gave back, while
        // the refusing bridge has a real engine 1 to free. The warning belongs to the failed
        // create alone.
        QTest::newRow("no engine") << true << QStringList{"create", "destroy 0"} << true;
        QTest::newRow("bridge refuses")
            << false << QStringList{"create", "initialize 1 11 22", "destroy 1"} << false;
    }

    void failedInitializeReportsAndLeavesThePollIdle() {
        QFETCH(bool, createFails);
        QFETCH(QStringList, bridgeCalls);
        QFETCH(bool, logged);
        m_bridge->setCreateFails(createFails);
        m_bridge->setInitializeResults({-1});
        service().initialize(11, 22);
        QTRY_COMPARE(m_events, QStringList{"ready 0 " + kFailureText});
        QVERIFY(!service().initialized());
        QStringList calls = m_bridge->calls();
        // Cuts the log folder off the initialize call: fields 0 to 3 are the word, the engine and
        // the two numbers passed in. For other calls the end index -1 keeps the whole text.
        for (auto& call : calls)
            call = call.section(' ', 0, call.startsWith("initialize") ? 3 : -1);
        QCOMPARE(calls, bridgeCalls);
        QCOMPARE(captured_log::lines().contains("warning Could not create RTC bridge instance"), logged);

        QTest::qWait(700); // more than a poll period: nothing may poll an engine that is not there
        QVERIFY(m_bridge->callsOf("snapshot").isEmpty());

        // A later initialize tries again from the start.
        m_bridge->setCreateFails(false);
        // In the "no engine" row the bridge was never asked to initialize, so its -1 is still
        // waiting and would fail this second attempt.
        m_bridge->setInitializeResults({});
        service().initialize(11, 22);
        QTRY_VERIFY(service().initialized());
    }

    void initializeRunsOnceAtATimeAndNeverAfterShutdown() {
        // Keeps the worker inside the first initialize, so the second request is certain to arrive
        // while the first is unfinished.
        m_bridge->hold("initialize");
        service().initialize(11, 22);
        QTRY_VERIFY(m_bridge->isHeld());
        service().initialize(33, 44); // still initializing
        m_bridge->release();
        QTRY_VERIFY(service().initialized());
        service().initialize(55, 66); // already initialized
        service().shutdown();
        service().initialize(77, 88); // after shutdown
        // An output switch is answered from the worker after anything queued there before it.
        QSignalSpy outputs(&service(), &MediaService::outputConfigured);
        service().setOutput(false, false);
        QTRY_VERIFY_WITH_TIMEOUT(!outputs.isEmpty(), 60000);
        // Four requests, one engine. A request that slipped through would have run on the worker
        // before the output's answer, and would show here as a second create.
        QCOMPARE(m_bridge->callsOf("create").size(), 1);
    }

    void pollPublishesTheSnapshotWithTimingKeysEvery500Ms() {
        // A sample 200 ms old.
        m_bridge->setSnapshot({{"snapshotSampleUs", double(media_json::monotonicMicroseconds() - 200'000)}});
        auto& media = initializedService();
        QSignalSpy snapshots(&media, &MediaService::snapshot);
        QElapsedTimer clock;
        clock.start();
        // Polls come no faster than every 500 ms; how much later they come depends on the machine's load.
        QTRY_COMPARE_WITH_TIMEOUT(snapshots.size(), 3, 30000);
        const auto elapsed = clock.elapsed();
        // The first of the three snapshots may come at once, but the other two each need a full
        // period: 2 x 500 = 1000 ms.
        QVERIFY2(elapsed >= 1000, qPrintable(QString::number(elapsed)));

        const auto state = snapshots.last().at(0).toJsonObject();
        QVERIFY(state.value("pollQueueMs").toDouble() >= 0);
        QVERIFY(state.value("pollDurationMs").toDouble() >= 0);
        // The scripted sample time stays fixed while polls go on, so 200 ms is the least age and
        // the real one is larger.
        QVERIFY(state.value("snapshotAgeMs").toDouble() >= 200);
        QVERIFY(!state.contains("systemRequestedRotation"));
        QVERIFY(!state.contains("nativeStopResult")); // no stop yet
    }

    // The sample lies 60 s ahead, far enough to be still in the future when the poll reads it.
    // Plain subtraction would give about -60000 ms; the published age stops at 0.
    void sampleFromTheFutureHasAgeZero() {
        m_bridge->setSnapshot(
            {{"snapshotSampleUs", double(media_json::monotonicMicroseconds() + 60'000'000)}});
        QSignalSpy snapshots(&initializedService(), &MediaService::snapshot);
        QTRY_VERIFY(!snapshots.isEmpty());
        QCOMPARE(snapshots.first().at(0).toJsonObject().value("snapshotAgeMs").toDouble(), 0.0);
    }

    void aSlowBridgeNeverPilesUpPolls() {
        auto& media = initializedService();
        m_bridge->hold("snapshot");
        QTRY_VERIFY(m_bridge->isHeld());
        // Drops the record of the poll that is now held, so the counting below starts from zero.
        m_bridge->clearCalls();
        // Each answer is published before the next tick can poll again, so a backlog of ticks shows as
        // more bridge calls than answers.
        QList<qsizetype> callsAtAnswer;
        QSignalSpy snapshots(&media, &MediaService::snapshot);
        // Declared after callsAtAnswer and so destroyed before it, which disconnects the lambda
        // before the list it writes to is gone. The service itself lives on until cleanup().
        const QObject scope;
        connect(&media, &MediaService::snapshot, &scope,
                [&] { callsAtAnswer << m_bridge->callsOf("snapshot").size(); });
        // Long enough for three 500 ms ticks to pass while the held poll is still unanswered.
        QTest::qWait(1600); // ticks while the worker is stuck
        m_bridge->release();
        QTRY_VERIFY_WITH_TIMEOUT(snapshots.size() >= 2, 60000);
        // The held poll's answer sees 0 recorded calls, and the poll after it is the first one
        // recorded, so its answer sees 1. Queued-up polls would make the second number larger.
        QCOMPARE(callsAtAnswer.mid(0, 2), (QList<qsizetype>{0, 1})); // the held call was cleared
        // "pollQueueMs" tells nothing stuck here; "pollDurationMs" shows the wait inside the bridge.
        QVERIFY(snapshots.first().at(0).toJsonObject().value("pollDurationMs").toDouble() >= 1500);
    }

    // The expected numbers are 0 for done, 1 for access denied, 2 for no camera chosen and 3 for a
    // failure. Denial outranks the other two: without a camera the answer is 2, but 1 when access
    // is denied as well.
    void previewAnswers_data() {
        QTest::addColumn<bool>("enable");
        QTest::addColumn<QString>("cameraId");
        QTest::addColumn<int>("deniedFromCheck");
        QTest::addColumn<int>("bridgeResult");
        QTest::addColumn<int>("expected");
        QTest::addColumn<QStringList>("previewCalls");
        // The call that switches the preview off. Its camera id is empty, hence the two spaces;
        // each row ends with it, so no refused request leaves a preview on.
        const QString off = "preview  0 0 0";
        QTest::newRow("switched off") << false << "cam-1" << INT_MAX << 0 << 0 << QStringList{off};
        QTest::newRow("no camera") << true << "" << INT_MAX << 0 << 2 << QStringList{off};
        QTest::newRow("no camera, denied") << true << "" << 1 << 0 << 1 << QStringList{off};
        QTest::newRow("denied") << true << "cam-1" << 1 << 0 << 1 << QStringList{off};
        QTest::newRow("bridge fails")
            << true << "cam-1" << INT_MAX << -1 << 3 << QStringList{"preview cam-1 1 1 90", off};
        // The check before the bridge call is number 1 and passes. After the bridge has failed,
        // check number 2 denies, so the answer is 1 where the row above gets 3.
        QTest::newRow("bridge fails, then denied")
            << true << "cam-1" << 2 << -1 << 1 << QStringList{"preview cam-1 1 1 90", off};
    }

    void previewAnswers() {
        QFETCH(bool, enable);
        QFETCH(QString, cameraId);
        QFETCH(int, deniedFromCheck);
        QFETCH(int, bridgeResult);
        QFETCH(int, expected);
        QFETCH(QStringList, previewCalls);
        auto& media = initializedService();
        m_deniedFromCheck = deniedFromCheck;
        m_bridge->setPreviewResult(bridgeResult);
        media.configurePreview(cameraId, enable, true, 90);
        QTRY_COMPARE(answers(), QStringList{QString("preview %1").arg(expected)});
        QCOMPARE(m_bridge->callsOf("preview"), previewCalls);
    }

    void acceptedPreviewIsAnsweredByTheFirstFreshCapture() {
        auto& media = initializedService();
        QSignalSpy snapshots(&media, &MediaService::snapshot);
        media.configurePreview("cam-1", true, false, 0);
        QTRY_VERIFY_WITH_TIMEOUT(snapshots.size() >= 2, 60000); // no capture yet: polls go on, no answer
        QVERIFY(answers().isEmpty());

        // No new request is made: the next poll reads this snapshot and confirms the capture.
        m_bridge->setSnapshot(freshCapture());
        QTRY_COMPARE(answers(), QStringList{"preview 0"});
        // The poll that confirmed the capture still publishes its snapshot, after the answer.
        QTRY_COMPARE(m_events.last(), QString("snapshot"));
        // Still a single call, so confirming the capture did not configure the preview again.
        QCOMPARE(m_bridge->callsOf("preview"), QStringList{"preview cam-1 1 0 0"});
    }

    void captureThatFailsStopsThePreview_data() {
        QTest::addColumn<QJsonObject>("snapshot");
        QTest::addColumn<int>("deniedFromCheck");
        QTest::addColumn<int>("expected");
        QTest::newRow("capture failed") << QJsonObject{{"captureFailed", true}} << INT_MAX << 3;
        // Check 1 passes when the preview is requested; check 2 comes after the capture failed and
        // denies, which turns the failure's 3 into 1.
        QTest::newRow("capture failed, denied") << QJsonObject{{"captureFailed", true}} << 2 << 1;
        // Having 5 samples does not hide the failure when the newest is already 1000 ms old.
        QTest::newRow("old samples, capture failed")
            << QJsonObject{{"captureFailed", true}, {"previewSamples", 5}, {"captureAgeMs", 1000}} << INT_MAX
            << 3;
    }

    void captureThatFailsStopsThePreview() {
        QFETCH(QJsonObject, snapshot);
        QFETCH(int, deniedFromCheck);
        QFETCH(int, expected);
        auto& media = initializedService();
        m_deniedFromCheck = deniedFromCheck;
        media.configurePreview("cam-1", true, false, 0);
        QTRY_COMPARE(m_bridge->callsOf("preview").size(), 1);
        // The next poll, held inside the bridge, answers after the preview's answer: every earlier poll
        // has been answered (never two in flight), and the worker answers in order.
        m_bridge->hold("snapshot");
        QTRY_VERIFY(m_bridge->isHeld());
        // The held poll reads the scripted state after its release, so this very poll reports the
        // failure. Had it read the earlier state, a "snapshot" event would come first.
        m_bridge->setSnapshot(snapshot);
        m_events.clear();
        m_bridge->release();
        const QString answer = QString("preview %1").arg(expected);
        QTRY_VERIFY_WITH_TIMEOUT(m_events.contains(answer), 60000);
        QCOMPARE(m_events.first(), answer); // the poll that failed the capture published no snapshot
        // A failed capture also switches the preview off in the bridge, so the camera is not left
        // running behind an error.
        QCOMPARE(m_bridge->callsOf("preview").last(), QString("preview  0 0 0"));
    }

    void captureThatNeverArrivesFailsAfter3500Ms() {
        auto& media = initializedService();
        QSignalSpy snapshots(&media, &MediaService::snapshot);
        media.configurePreview("cam-1", true, false, 0);
        // A poll's snapshot comes after the preview's answer, which started the watch at 0.
        QTRY_VERIFY_WITH_TIMEOUT(!snapshots.isEmpty(), 60000);
        // The limit itself still counts as in time: at 3500 ms the watch goes on, and at 3501 ms
        // it fails.
        m_nowMs = 3500;
        const auto polled = snapshots.size();
        // One of these polls may have been under way when the clock moved. Waiting for three makes
        // sure that some were judged at exactly 3500 ms.
        QTRY_VERIFY_WITH_TIMEOUT(snapshots.size() >= polled + 3, 60000); // polls at the deadline itself
        QVERIFY2(answers().isEmpty(), qPrintable(answers().join(", ")));

        m_nowMs = 3501;
        QTRY_COMPARE_WITH_TIMEOUT(answers(), QStringList{"preview 3"}, 60000);
        QCOMPARE(m_bridge->callsOf("preview").last(), QString("preview  0 0 0"));
    }

    // In the second row the camera's call is refused, which adds one switch-off, and the later
    // request adds the other: three calls in all. In the first row the camera's call never reaches
    // the bridge.
    void onlyTheLastOfTwoQuickPreviewsIsAnswered_data() {
        QTest::addColumn<QString>("heldIn");
        QTest::addColumn<QStringList>("previewCalls");
        // The first request still queued: the worker skips it.
        QTest::newRow("skipped on the worker") << "snapshot" << QStringList{"preview  0 0 0"};
        // The first request already inside the bridge: its answer is dropped on the way back.
        QTest::newRow("dropped on the way back")
            << "preview" << QStringList{"preview cam-1 1 0 0", "preview  0 0 0", "preview  0 0 0"};
    }

    void onlyTheLastOfTwoQuickPreviewsIsAnswered() {
        QFETCH(QString, heldIn);
        QFETCH(QStringList, previewCalls);
        auto& media = initializedService();
        // Makes the first request answer 3 if its answer got through, so a lone "preview 0" shows
        // that it was dropped. Switching off answers 0 even though the bridge returns -1.
        m_bridge->setPreviewResult(-1);
        m_bridge->clearCalls();
        m_bridge->hold(heldIn.toStdString());
        if (heldIn == "snapshot")
            QTRY_VERIFY(m_bridge->isHeld()); // a poll occupies the worker
        media.configurePreview("cam-1", true, false, 0);
        if (heldIn == "preview")
            QTRY_VERIFY(m_bridge->isHeld());
        // Made while the worker is held, so it outdates the first request before that one can be
        // answered.
        media.configurePreview("cam-1", false, false, 0);
        m_bridge->release();
        QTRY_COMPARE(answers(), QStringList{"preview 0"});
        // The comparison above passes as soon as one answer is there; this wait gives a late
        // second one the time to show up.
        allAnswersArrived(media);
        QCOMPARE(answers(), QStringList{"preview 0"});
        QCOMPARE(m_bridge->callsOf("preview"), previewCalls);
    }

    // The answer is ok only when there is an engine and the bridge accepts. Without an engine the
    // answer still comes, but no bridge call is made.
    void virtualOutputArmsTheSupervisorAndReportsTheBridge_data() {
        QTest::addColumn<bool>("initialize");
        QTest::addColumn<int>("bridgeResult");
        QTest::addColumn<bool>("ok");
        QTest::newRow("accepted") << true << 0 << true;
        QTest::newRow("refused") << true << -1 << false;
        QTest::newRow("no engine") << false << 0 << false;
    }

    void virtualOutputArmsTheSupervisorAndReportsTheBridge() {
        QFETCH(bool, initialize);
        QFETCH(int, bridgeResult);
        QFETCH(bool, ok);
        auto& media = initialize ? initializedService() : service();
        m_bridge->setOutputResult(bridgeResult);
        media.setVirtualOutput(true);
        QVERIFY(media.systemCamera().isEnabled()); // armed whatever the bridge says
        QTRY_COMPARE(answers(), QStringList{QString("virtualArmed 1 %1").arg(ok)});
        media.setVirtualOutput(false);
        QVERIFY(!media.systemCamera().isEnabled());
        QTRY_COMPARE(answers().size(), 2);
        // The first number chooses the output, 1 for the virtual camera and 0 for the local
        // picture; the second switches it on or off.
        QCOMPARE(m_bridge->callsOf("output"),
                 initialize ? (QStringList{"output 1 1", "output 1 0"}) : QStringList{});
    }

    // The bridge accepts the output here, but the preview requested meanwhile outdates the arming.
    // Unlike an outdated preview or start, it is still answered, with ok as 0, so whoever waits
    // for it is not left hanging.
    void virtualOutputAnswerOvertakenByAPreviewReportsFailure() {
        auto& media = initializedService();
        m_bridge->hold("output");
        media.setVirtualOutput(true);
        QTRY_VERIFY(m_bridge->isHeld());
        media.configurePreview("", false, false, 0);
        m_bridge->release();
        QTRY_VERIFY(answers().contains("virtualArmed 1 0"));
    }

    void outputSwitchIsAnsweredFromTheWorkerThread() {
        auto& media = initializedService();
        QThread* answeredOn = nullptr;
        QList<QVariantList> answersSeen;
        // The direct connection runs this lambda on the thread that emits, which is what makes
        // that thread visible. A queued one would show the test's own thread.
        connect(
            &media, &MediaService::outputConfigured, this,
            [&](bool remote, bool enabled, bool ok) {
                answeredOn = QThread::currentThread();
                answersSeen.append({remote, enabled, ok});
            },
            Qt::DirectConnection);
        media.setOutput(false, true); // the local picture: the supervisor is left alone
        QTRY_COMPARE(answersSeen.size(), 1);
        QVERIFY(!media.systemCamera().isEnabled());
        QVERIFY(answeredOn != QThread::currentThread());
        QCOMPARE(answersSeen.first(), (QVariantList{false, true, true}));

        media.setOutput(true, true);
        QVERIFY(media.systemCamera().isEnabled());
        QTRY_COMPARE(answersSeen.size(), 2);
        QCOMPARE(m_bridge->callsOf("output"), (QStringList{"output 0 1", "output 1 1"}));

        media.shutdown(); // still answered, as a failure
        media.setOutput(true, false);
        QTRY_COMPARE(answersSeen.size(), 3);
        QCOMPARE(answersSeen.last(), (QVariantList{true, false, false}));
    }

    // The recorded call joins the arguments with "|": the engine, eight texts from the
    // credentials, the id "ai-7", the timestamp, width, height and frame rate, then the last two
    // numbers given to startSession(). A QJsonObject sorts its keys, so the order must come from
    // the service's side and not from these literals.
    void startPassesTheSixteenArgumentsInOrder_data() {
        QTest::addColumn<QJsonObject>("credentials");
        QTest::addColumn<QJsonObject>("capture");
        QTest::addColumn<QString>("call");
        const QJsonObject full{{"app_id", "app"},   {"channel_id", "chan"}, {"user_id", "user"},
                               {"nonce", "n0"},     {"token", "tok"},       {"role", "pub"},
                               {"session", "sess"}, {"token_type", "jwt"},  {"timestamp", "1700000000123"}};
        const QJsonObject capture{{"sourceWidth", 1280}, {"sourceHeight", 720}, {"requestedFps", 30}};
        QTest::newRow("timestamp as text")
            << full << capture
            << "start 1|app|chan|user|n0|tok|pub|sess|jwt|ai-7|1700000000123|1280|"
               "720|30|90|2";
        QJsonObject numeric = full;
        // JSON numbers are doubles, which hold whole numbers exactly up to 2^53. This value is
        // well below that, so it must arrive with every digit.
        numeric.insert("timestamp", 1700000000123.0);
        QTest::newRow("timestamp as number")
            << numeric << capture
            << "start 1|app|chan|user|n0|tok|pub|sess|jwt|ai-7|1700000000123|1280|720|30|90|2";
        QJsonObject negative = full;
        // A timestamp below zero is passed on as 0, not wrapped to a huge number.
        negative.insert("timestamp", -5);
        QTest::newRow("negative timestamp")
            << negative << capture << "start 1|app|chan|user|n0|tok|pub|sess|jwt|ai-7|0|1280|720|30|90|2";
        // Missing texts become empty and missing numbers 0; the start still reaches the bridge,
        // which is left to judge it.
        QTest::newRow("everything missing")
            << QJsonObject{} << QJsonObject{} << "start 1|||||||||ai-7|0|0|0|0|90|2";
    }

    void startPassesTheSixteenArgumentsInOrder() {
        QFETCH(QJsonObject, credentials);
        QFETCH(QJsonObject, capture);
        QFETCH(QString, call);
        auto& media = initializedService();
        media.startSession(credentials, "ai-7", capture, 90, 2);
        // Checked without waiting: the system camera is switched to live by the request itself,
        // ahead of the bridge's answer.
        QVERIFY(media.systemCamera().isLive());
        QTRY_COMPARE(answers(), QStringList{"started 1"});
        QCOMPARE(m_bridge->callsOf("start"), QStringList{call});
    }

    void startAnswersWithASnapshotThenTheOutcome_data() {
        QTest::addColumn<bool>("initialize");
        QTest::addColumn<int>("bridgeResult");
        QTest::addColumn<bool>("ok");
        QTest::newRow("joined") << true << 0 << true;
        QTest::newRow("refused") << true << -1 << false;
        QTest::newRow("no engine") << false << 0 << false;
    }

    void startAnswersWithASnapshotThenTheOutcome() {
        QFETCH(bool, initialize);
        QFETCH(int, bridgeResult);
        QFETCH(bool, ok);
        auto& media = initialize ? initializedService() : service();
        m_bridge->setStartResult(bridgeResult);
        m_bridge->hold("start"); // keeps polls out of the way until the answer is on its way
        media.startSession({}, "ai", {}, 0, 0);
        // Without an engine the bridge's start is never entered, so there is no held call to wait
        // for or release.
        if (initialize) {
            QTRY_VERIFY(m_bridge->isHeld());
            m_events.clear();
            m_bridge->release();
        }
        QTRY_VERIFY(m_events.contains(QString("started %1").arg(ok)));
        const auto at = m_events.indexOf(QString("started %1").arg(ok));
        // Guards the lookup of the entry before it, since at(-1) would be out of range if the
        // outcome came first.
        QVERIFY(at >= 1);
        QCOMPARE(m_events.at(at - 1), QString("snapshot"));
        QCOMPARE(m_bridge->callsOf("start").size(), initialize ? 1 : 0);
    }

    void startAnsweredAfterAStopIsDropped() {
        auto& media = initializedService();
        m_bridge->hold("start");
        media.startSession({}, "ai", {}, 0, 0);
        QTRY_VERIFY(m_bridge->isHeld());
        // The start succeeds inside the bridge, but this newer request outdates it. A "started"
        // after it would announce a session that is already being ended.
        media.stopSession();
        m_bridge->release();
        QTRY_COMPARE(answers(), QStringList{"stopped"});
        allAnswersArrived(media);
        QCOMPARE(answers(), QStringList{"stopped"});
    }

    // The name signals_ ends in an underscore because Qt defines signals as a macro. The first
    // initialize result is for the engine each row starts with, the second for the engine that
    // replaces it after a failed stop.
    void stopOutcomes_data() {
        QTest::addColumn<std::deque<int>>("stopResults");
        QTest::addColumn<std::deque<int>>("initializeResults");
        QTest::addColumn<QJsonObject>("recoveryKeys");
        QTest::addColumn<QStringList>("signals_");
        QTest::addColumn<QStringList>("lifecycle");
        QTest::addColumn<bool>("initialized");
        // The call names engine 1 and the 5000 ms it may take to leave.
        QTest::newRow("clean stop") << std::deque<int>{0} << std::deque<int>{0}
                                    << QJsonObject{{"nativeStopResult", 0}, {"stopRecoveryReady", true}}
                                    << QStringList{"stopped"} << QStringList{"stop 1 5000"} << true;
        QTest::newRow("failed stop, engine re-created")
            << std::deque<int>{-1} << std::deque<int>{0, 0}
            << QJsonObject{{"nativeStopResult", -1}, {"stopRecoveryReady", true}, {"stopRecoveryCount", 1}}
            << QStringList{"stopped"}
            << QStringList{"stop 1 5000", "destroy 1", "create", "initialize 2 11 22"} << true;
        // Engine 2 is created but refuses to initialize, so it is destroyed too. The failed
        // "ready" is sent before "stopped", so a listener knows there is no engine by the time the
        // stop is reported.
        QTest::newRow("failed stop, recovery fails")
            << std::deque<int>{-1} << std::deque<int>{0, -1}
            << QJsonObject{{"nativeStopResult", -1}, {"stopRecoveryReady", false}, {"stopRecoveryCount", 1}}
            << QStringList{"ready 0 " + kFailureText, "stopped"}
            << QStringList{"stop 1 5000", "destroy 1", "create", "initialize 2 11 22", "destroy 2"} << false;
    }

    void stopOutcomes() {
        QFETCH(std::deque<int>, stopResults);
        QFETCH(std::deque<int>, initializeResults);
        QFETCH(QJsonObject, recoveryKeys);
        QFETCH(QStringList, signals_);
        QFETCH(QStringList, lifecycle);
        QFETCH(bool, initialized);
        m_bridge->setInitializeResults(initializeResults);
        m_bridge->setStopResults(stopResults);
        auto& media = initializedService();
        // Forgets how engine 1 was set up, so the lifecycle compared below starts with the stop.
        m_bridge->clearCalls();
        QSignalSpy snapshots(&media, &MediaService::snapshot);
        // While the worker is held no poll can answer, so after the clear the first event has to
        // be the stop's own snapshot.
        m_bridge->hold("stop");
        media.stopSession();
        QTRY_VERIFY(m_bridge->isHeld());
        m_events.clear();
        m_bridge->release();
        QTRY_COMPARE(answers(), signals_);
        QCOMPARE(media.initialized(), initialized);
        QCOMPARE(m_events.first(), QString("snapshot"));

        // The stop's snapshot comes from the engine that stopped, with the recovery keys merged.
        auto state = snapshots.last().at(0).toJsonObject();
        QCOMPARE(snapshots.last().at(1).toJsonArray(), QJsonArray());
        QCOMPARE(state.value("engine").toInt(), 1);
        // With the engine number gone, the exact comparison also shows that a stop's snapshot
        // carries no poll timing.
        state.remove("engine");
        QCOMPARE(state, recoveryKeys);
        QStringList calls = m_bridge->calls().filter(QRegularExpression("^(stop|destroy|create|initialize)"));
        for (auto& call : calls)
            call = call.section(' ', 0, call.startsWith("initialize") ? 3 : -1);
        QCOMPARE(calls, lifecycle);
        QCOMPARE(captured_log::lines().contains("warning RTC stop required engine recovery"),
                 recoveryKeys.contains("stopRecoveryCount"));

        // Later polls carry the same keys, or there are none when no engine is left.
        snapshots.clear();
        if (initialized) {
            QTRY_VERIFY(!snapshots.isEmpty());
            auto polled = snapshots.first().at(0).toJsonObject();
            // Compared key by key, because a poll's snapshot has timing values and the new
            // engine's number besides these.
            for (auto it = recoveryKeys.begin(); it != recoveryKeys.end(); ++it)
                QCOMPARE(polled.value(it.key()), it.value());
        } else {
            QTest::qWait(700);
            QVERIFY(snapshots.isEmpty());
        }
    }

    void recoveryCountAddsUpAcrossStops() {
        // The first stop fails and replaces engine 1 with 2, the second is clean and keeps 2, and
        // the third fails on 2. The count therefore goes 1, 1, 2.
        m_bridge->setStopResults({-1, 0, -1});
        auto& media = initializedService();
        QSignalSpy stops(&media, &MediaService::stopped);
        QSignalSpy snapshots(&media, &MediaService::snapshot);
        for (int i = 1; i <= 3; ++i) {
            media.stopSession();
            QTRY_COMPARE(stops.size(), i);
        }
        // The wait ended with the third "stopped", which follows its own snapshot, so the last one
        // recorded belongs to that stop.
        const auto state = snapshots.last().at(0).toJsonObject();
        QCOMPARE(state.value("stopRecoveryCount").toInt(), 2);
        QCOMPARE(state.value("engine").toInt(), 2); // the engine that the third stop found
    }

    void stopWithoutAnEngineReportsNotReady() {
        auto& media = service();
        QSignalSpy snapshots(&media, &MediaService::snapshot);
        media.stopSession();
        QTRY_COMPARE(answers(), (QStringList{"ready 0 " + kFailureText, "stopped"}));
        // The 0 is not a bridge result, as no stop was called. The missing recovery count tells
        // this case from a recovery that failed.
        QCOMPARE(snapshots.first().at(0).toJsonObject(),
                 (QJsonObject{{"nativeStopResult", 0}, {"stopRecoveryReady", false}}));
        QVERIFY(m_bridge->callsOf("stop").isEmpty());
    }

    void lateStopAnswerOnlyUpdatesTheEngineFlag() {
        m_bridge->setStopResults({-1});
        m_bridge->setInitializeResults({0, -1}); // the recovery fails
        auto& media = initializedService();
        m_bridge->hold("stop");
        media.stopSession();
        QTRY_VERIFY(m_bridge->isHeld());
        media.configurePreview("", false, false, 0);
        m_bridge->release();
        // The engine is gone although the stop's answer is outdated, so the flag has to follow.
        // Otherwise initialized() would go on claiming an engine that no longer exists.
        QTRY_VERIFY(!media.initialized());
        allAnswersArrived(media);
        QCOMPARE(answers(),
                 QStringList{"preview 0"}); // neither "stopped" nor "ready" nor the stop's snapshot
    }

    void sessionWordsReachTheRunningCameraServer() {
        // The probe reads this when the supervisor looks for the tool, so it must be set before
        // the output is armed.
        m_sandbox->toolInstalled = true;
        auto& media = initializedService();
        media.setVirtualOutput(true);
        // Entry 0 holds the program's arguments. A fresh server is told "black" first, because no
        // session is live yet.
        QTRY_COMPARE(m_sandbox->recorded("ZolteUvcPoc").value(1), QString("in black"));
        media.startSession({}, "ai", {}, 0, 0);
        media.stopSession();
        QTRY_COMPARE(m_sandbox->recorded("ZolteUvcPoc").mid(2), (QStringList{"in live", "in black"}));
        media.shutdown();
        // No retry is needed: shutdown() returns only after the server has been told to quit and
        // has recorded its exit.
        QCOMPARE(m_sandbox->recorded("ZolteUvcPoc").mid(4), (QStringList{"in quit", "exit"}));
    }

    void snapshotsTurnTheSystemCameraWithTheRequestedRotation() {
        m_bridge->setSnapshot({{"sourceWidth", 1920}, {"sourceHeight", 1080}});
        auto& media = initializedService();
        QSignalSpy snapshots(&media, &MediaService::snapshot);
        // The rotation counts even with the preview off: 270 degrees turn 1920 x 1080 into 1080 x
        // 1920, which is portrait. The session below starts with 0, and the same source is
        // landscape again.
        media.configurePreview("", false, false, 270);
        QTRY_COMPARE(media.systemCamera().orientation(), zolte::CameraOrientation::Portrait);
        QTRY_VERIFY(!snapshots.isEmpty());
        // The requested rotation steers the system camera but is kept out of the published state.
        QVERIFY(!snapshots.last().at(0).toJsonObject().contains("systemRequestedRotation"));
        media.startSession({}, "ai", {}, 0, 0);
        QTRY_COMPARE(media.systemCamera().orientation(), zolte::CameraOrientation::Landscape);
    }

    void shutdownStopsAndFreesTheEngineWhileTheCallerWaits() {
        auto& media = initializedService();
        // Its answer cannot be handled before shutdown(), as the event loop does not run in
        // between, so it too must be missing from the answers below.
        media.setVirtualOutput(true);
        m_bridge->clearCalls();
        media.shutdown();
        // Blocking: by now the engine is stopped and gone.
        QCOMPARE(m_bridge->calls().filter(QRegularExpression("^(stop|destroy)")),
                 (QStringList{"stop 1 5000", "destroy 1"}));
        QVERIFY(!media.initialized());
        QVERIFY(!media.systemCamera().isEnabled());

        media.shutdown();
        media.configurePreview("", false, false, 0);
        media.startSession({}, "ai", {}, 0, 0);
        media.stopSession();
        media.setVirtualOutput(true);
        QTest::qWait(700);
        QVERIFY(answers().isEmpty()); // every answer after shutdown is dropped
        // The second shutdown() found nothing left to free; a repeated destroy would act on a dead
        // engine.
        QVERIFY(m_bridge->callsOf("destroy").size() == 1);
        QVERIFY(!media.systemCamera().isEnabled());
    }

    void destructorTearsTheEngineDownWhenShutdownWasNotCalled() {
        initializedService();
        m_bridge->clearCalls();
        // The calls are compared without a retry, so the destructor must have waited for the
        // worker to stop and free the engine. The later reset in cleanup() then finds no service
        // and does nothing.
        m_service.reset();
        QCOMPARE(m_bridge->calls().filter(QRegularExpression("^(stop|destroy)")),
                 (QStringList{"stop 1 5000", "destroy 1"}));
    }
};

// Timers and queued signals need an event loop but no window, so a core application is enough and
// the tests run without a display.
QTEST_GUILESS_MAIN(MediaServiceTest)
#include "media_service_test.moc"
