// The media service over the real bridge library and the stand-in RTC engine with its loopback AI peer.

#include "build_tree_rtc_bridge.h"
#include "helper_sandbox.h"
#include "media_json.h"
#include "media_service.h"
#include "rtc_sdk/standin_control.h"
#include "system_camera.h"
#include "zolte/shared_frame_reader.h"

#include <QElapsedTimer>
#include <QJsonArray>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <atomic>
#include <cstdio>
#include <memory>

namespace standin = zolte::rtc_standin;

namespace {

const QJsonObject kCredentials{{"app_id", "app"},     {"channel_id", "channel-1"}, {"user_id", "user-1"},
                               {"nonce", "nonce"},    {"token", "token"},          {"role", "publisher"},
                               {"session", "sess-1"}, {"token_type", "rtc"},       {"timestamp", 0}};

} // namespace

class RealBridgeTest : public QObject {
    Q_OBJECT

private:
    QTemporaryDir m_dataHome;
    std::unique_ptr<HelperSandbox> m_sandbox;
    std::atomic<bool> m_denied{false};
    std::unique_ptr<MediaService> m_service;
    // The service's clock stands still until a test moves it on: only a test lets the capture deadline
    // pass, so a camera slow to start on a busy machine is never failed by it.
    std::atomic<qint64> m_nowMs{0};
    QStringList m_events;
    QJsonObject m_lastSnapshot;

    MediaService& service() {
        if (!m_service) {
            MediaServiceSetup setup{buildTreeRtcBridge(), [this] { return m_denied.load(); },
                                    m_sandbox->host(), [this] { return m_nowMs.load(); }};
            m_service = std::make_unique<MediaService>(std::move(setup));
            auto* media = m_service.get();
            connect(media, &MediaService::ready, this,
                    [this](bool ok) { m_events << QString("ready %1").arg(ok); });
            connect(media, &MediaService::previewConfigured, this,
                    [this](CameraPreviewResult r) { m_events << QString("preview %1").arg(int(r)); });
            connect(media, &MediaService::virtualArmed, this,
                    [this](bool e, bool ok) { m_events << QString("virtualArmed %1 %2").arg(e).arg(ok); });
            connect(media, &MediaService::started, this,
                    [this](bool ok) { m_events << QString("started %1").arg(ok); });
            connect(media, &MediaService::stopped, this, [this] { m_events << "stopped"; });
            connect(media, &MediaService::snapshot, this,
                    [this](const QJsonObject& state) { m_lastSnapshot = state; });
        }
        return *m_service;
    }

    QString firstCameraId() {
        QSignalSpy snapshots(&service(), &MediaService::snapshot);
        [&] { QTRY_VERIFY(!snapshots.isEmpty()); }();
        return snapshots.first().at(1).toJsonArray().first().toObject().value("id").toString();
    }

    // An initialized service whose camera preview runs and delivers.
    MediaService& previewing() {
        auto& media = service();
        media.initialize(0x101, 0x102);
        [&] { QTRY_COMPARE(m_events, QStringList{"ready 1"}); }();
        media.configurePreview(firstCameraId(), true, false, 0);
        [&] { QTRY_COMPARE(m_events.value(1), QString("preview 0")); }();
        [&] { QTRY_VERIFY(m_lastSnapshot.value("sourceWidth").toInt() > 0); }();
        m_events.clear();
        return media;
    }

    QJsonObject capture() const {
        return {{"sourceWidth", m_lastSnapshot.value("sourceWidth")},
                {"sourceHeight", m_lastSnapshot.value("sourceHeight")},
                {"requestedFps", 30}};
    }

private slots:
    void initTestCase() {
        QStandardPaths::setTestModeEnabled(true);
        qputenv("XDG_DATA_HOME", QFile::encodeName(m_dataHome.path())); // the bridge's error log goes here
        captured_log::install();
    }

    void init() {
        standin::reset();
        m_sandbox = std::make_unique<HelperSandbox>();
        m_sandbox->toolInstalled = false;
        m_denied = false;
        m_nowMs = 0;
        m_events.clear();
        m_lastSnapshot = {};
    }

    void cleanup() {
        standin::releaseWithheldLeave();
        m_service.reset();
        QCOMPARE(standin::engineCount(), 0); // shutdown freed every engine
    }

    void readyThenASnapshotAboutEvery500Ms() {
        auto& media = service();
        QSignalSpy snapshots(&media, &MediaService::snapshot);
        media.initialize(0x101, 0x102);
        QTRY_COMPARE(m_events, QStringList{"ready 1"});
        QTRY_VERIFY_WITH_TIMEOUT(snapshots.size() >= 4, 60000);
        const auto first = snapshots.first();
        QVERIFY(
            !first.at(0).toJsonObject().contains("pollQueueMs")); // the initialize answer: bridge keys only
        QVERIFY(first.at(0).toJsonObject().contains("snapshotSampleUs"));
        QVERIFY(first.at(1).toJsonArray().size() >= 1);

        QElapsedTimer clock;
        clock.start();
        const double sinceUs = double(media_json::monotonicMicroseconds());
        const auto before = snapshots.size();
        // Polls come no faster than every 500 ms; how much later they come depends on the machine's load.
        QTRY_VERIFY_WITH_TIMEOUT(snapshots.size() >= before + 4, 60000);
        QVERIFY2(clock.elapsed() >= 1400, qPrintable(QString::number(clock.elapsed())));
        const double untilUs = double(media_json::monotonicMicroseconds());
        const auto state = snapshots.at(before + 3).at(0).toJsonObject();
        // The bridge stamps its samples with the service's clock: a poll's sample was taken while the
        // test watched, and its age is no more than the test watched for.
        const double sampleUs = state.value("snapshotSampleUs").toDouble();
        QVERIFY2(sampleUs >= sinceUs && sampleUs <= untilUs,
                 qPrintable(QString("%1 not in %2..%3").arg(sampleUs).arg(sinceUs).arg(untilUs)));
        QVERIFY(state.value("snapshotAgeMs").toDouble() >= 0);
        QVERIFY(state.value("snapshotAgeMs").toDouble() <= (untilUs - sampleUs) / 1000);
        QVERIFY(state.contains("pollQueueMs") && state.contains("pollDurationMs"));
        QCOMPARE(snapshots.last().at(1).toJsonArray(), first.at(1).toJsonArray());
    }

    void previewConfiguredWithEachResult_data() {
        QTest::addColumn<QString>("camera"); // "*": the first listed camera
        QTest::addColumn<bool>("denied");
        QTest::addColumn<bool>("captureFails");
        QTest::addColumn<int>("expected");
        QTest::newRow("running") << "*" << false << false << 0;
        QTest::newRow("denied") << "*" << true << false << 1;
        QTest::newRow("no camera") << "" << false << false << 2;
        QTest::newRow("unknown camera") << "no-such-camera" << false << false << 3;
        QTest::newRow("capture reports an error") << "*" << false << true << 3;
        QTest::newRow("capture goes silent") << "silent" << false << false << 3;
    }

    void previewConfiguredWithEachResult() {
        QFETCH(QString, camera);
        QFETCH(bool, denied);
        QFETCH(bool, captureFails);
        QFETCH(int, expected);
        auto script = standin::script();
        script.captureFails = captureFails;
        standin::setScript(script);
        // A camera that starts but never delivers a frame, and never reports why.
        standin::Camera silent;
        std::snprintf(silent.id, sizeof silent.id, "silent");
        std::snprintf(silent.name, sizeof silent.name, "Silent Cam");
        silent.deviceType = 3;
        standin::addCamera(silent);
        auto& media = service();
        media.initialize(0x101, 0x102);
        QTRY_COMPARE(m_events, QStringList{"ready 1"});
        const QString id = camera == "*" ? firstCameraId() : camera;
        m_denied = denied;
        QSignalSpy snapshots(&media, &MediaService::snapshot);
        media.configurePreview(id, true, false, 0);
        if (camera == "silent") {
            // Only the watchdog can tell: nothing answers while its clock stands still, polls go on.
            QTRY_VERIFY_WITH_TIMEOUT(snapshots.size() >= 4, 60000);
            QCOMPARE(m_events, QStringList{"ready 1"});
            m_nowMs = 3501;
        }
        // With the clock standing still, a capture error fails the preview by itself.
        QTRY_COMPARE_WITH_TIMEOUT(m_events, (QStringList{"ready 1", QString("preview %1").arg(expected)}),
                                  60000);
        if (expected != 0) // whatever failed is not left running
            QTRY_VERIFY(!m_lastSnapshot.value("previewRequested").toBool(true));
    }

    void liveSessionWithTheLoopbackPeer() {
        auto& media = previewing();
        media.setVirtualOutput(true);
        QTRY_COMPARE(m_events, QStringList{"virtualArmed 1 1"});
        QSignalSpy outputs(&media, &MediaService::outputConfigured);
        media.setOutput(true, true);
        QTRY_COMPARE(outputs.size(), 1);
        QCOMPARE(outputs.first(), (QVariantList{true, true, true}));

        m_events.clear();
        media.startSession(kCredentials, "ai-peer", capture(), 0, 0);
        QTRY_COMPARE_WITH_TIMEOUT(m_events, QStringList{"started 1"}, 60000);
        QVERIFY(standin::waitRemoteFramesReturned(10, 60000));

        // The AI picture reaches the shared frame region that every virtual camera reads.
        zolte::SharedFrameReader reader;
        const auto accept = [](const zolte::RegionFrame&) { return true; };
        QTRY_VERIFY_WITH_TIMEOUT(reader.Poll(accept) == zolte::PollResult::Taken, 60000);
        QVERIFY(reader.width() >= 16 && reader.height() >= 16);
        QTRY_VERIFY(m_lastSnapshot.value("remoteWidth").toInt() > 0);

        media.stopSession();
        QTRY_COMPARE_WITH_TIMEOUT(m_events, (QStringList{"started 1", "stopped"}), 60000);
        QCOMPARE(m_lastSnapshot.value("nativeStopResult").toInt(-9), 0);
        QCOMPARE(m_lastSnapshot.value("stopRecoveryReady").toBool(), true);
        QVERIFY(!m_lastSnapshot.contains("stopRecoveryCount"));
        QVERIFY(media.initialized());
        QCOMPARE(standin::enginesCreated(), 1);
    }

    void withheldLeaveRecreatesTheEngine() {
        auto& media = previewing();
        media.startSession(kCredentials, "ai-peer", capture(), 0, 0);
        QTRY_COMPARE_WITH_TIMEOUT(m_events, QStringList{"started 1"}, 60000);
        auto script = standin::script();
        script.withholdLeave = true;
        standin::setScript(script);

        QElapsedTimer clock;
        clock.start();
        media.stopSession();
        QTRY_COMPARE_WITH_TIMEOUT(m_events, (QStringList{"started 1", "stopped"}), 60000);
        QVERIFY2(clock.elapsed() >= 5000, qPrintable(QString::number(clock.elapsed())));
        QCOMPARE(m_lastSnapshot.value("nativeStopResult").toInt(), -1);
        QCOMPARE(m_lastSnapshot.value("stopRecoveryCount").toInt(), 1);
        QCOMPARE(m_lastSnapshot.value("stopRecoveryReady").toBool(), true);
        QVERIFY(media.initialized());
        QCOMPARE(standin::enginesCreated(), 2);
        QTRY_VERIFY(captured_log::lines().contains("warning RTC stop required engine recovery"));

        // The new engine is polled, and the recovery keys stay on every snapshot.
        m_lastSnapshot = {};
        QTRY_VERIFY(m_lastSnapshot.contains("pollQueueMs"));
        QCOMPARE(m_lastSnapshot.value("stopRecoveryCount").toInt(), 1);
    }

    void serviceBuiltForThisMachineReachesTheLinkedBridge() {
        QObject owner;
        auto* media = new MediaService(&owner);
        QSignalSpy ready(media, &MediaService::ready);
        media->initialize(0x101, 0x102);
        QTRY_COMPARE(ready.size(), 1);
        QCOMPARE(ready.first().at(0).toBool(), true);
        QCOMPARE(standin::engineCount(), 1);
        QVERIFY(!media->systemCamera().isEnabled());
    } // the owner deletes the service, which tears the engine down (checked by cleanup)

    void lateAnswersOfOlderRequestsAreDropped() {
        auto& media = previewing();
        // The start's answer arrives after the stop was asked for: only the stop is answered.
        media.startSession(kCredentials, "ai-peer", capture(), 0, 0);
        media.stopSession();
        QTRY_COMPARE_WITH_TIMEOUT(m_events, QStringList{"stopped"}, 60000);

        // Two quick preview requests: only the second is answered.
        media.configurePreview("no-such-camera", true, false, 0);
        media.configurePreview("", false, false, 0);
        QTRY_COMPARE(m_events, (QStringList{"stopped", "preview 0"}));

        // An arming overtaken by a preview change reports failure although the bridge accepted it.
        media.setVirtualOutput(true);
        media.configurePreview("", false, false, 0);
        QTRY_COMPARE(m_events.size(), 4);
        QVERIFY(m_events.contains("virtualArmed 1 0"));
        // A last arming is answered after anything the worker answered before it, and nothing else came.
        media.setVirtualOutput(true);
        QTRY_COMPARE(m_events.size(), 5);
        QCOMPARE(m_events.last(), QString("virtualArmed 1 1"));
    }
};

QTEST_GUILESS_MAIN(RealBridgeTest)
#include "real_bridge_test.moc"
