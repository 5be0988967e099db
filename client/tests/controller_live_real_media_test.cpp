// The road of an AI live session with the shipped media service over the real bridge library and the
// stand-in RTC engine with its loopback AI peer, the real USB/IP camera server behind a recording proxy,
// and the service stand-in scripted per case: the start and its credentials (direct and packed) reaching
// the engine, the AI picture drawn and written into the shared frame region, the output confirmation,
// heartbeats, the stop and the settlement; an AI peer that returns nothing; a leave the engine withholds.

#include "build_tree_rtc_bridge.h"
#include "helper_sandbox.h"
#include "media_service.h"
#include "native/native_viewport.h"
#include "network/api_client.h"
#include "rtc_sdk/standin_control.h"
#include "support/account_steps.h"
#include "support/live_steps.h"
#include "support/local_service.h"
#include "support/test_environment.h"
#include "system_camera.h"
#include "zolte/shared_frame_reader.h"

#include <QDirIterator>
#include <QFile>
#include <QJsonDocument>
#include <QTest>
#include <cstddef>
#include <memory>

namespace standin = zolte::rtc_standin;
using namespace live_steps;

namespace {

const QByteArray kDirectToken = "rtc-token-direct";
const QByteArray kPackedToken = "rtc-token-inner-7f3a";

// The start reply's "rtc" object: the credentials as they are, or packed into the token.
QJsonObject credentials(bool packed) {
    if (!packed)
        return directCredentials();
    const QJsonObject inner{{"app_id", "app-1"},   {"channel_id", "channel-1"},
                            {"user_id", "user-1"}, {"token", QString(kPackedToken)},
                            {"nonce", "nonce-2"},  {"timestamp", 1767225600}};
    return {{"token", QString::fromLatin1(QJsonDocument(inner).toJson(QJsonDocument::Compact).toBase64())},
            {"timestamp", "0"},
            {"role", "publisher"}};
}

// The files under the test's private home that hold `secret`.
QStringList filesHolding(const QByteArray& secret) {
    QStringList holding;
    QDirIterator files(isolatedRoot(), QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (files.hasNext()) {
        QFile file(files.next());
        if (file.open(QIODevice::ReadOnly) && file.readAll().contains(secret))
            holding.append(file.fileName());
    }
    return holding;
}

// The lines "in live" and "in black" the camera server received, in order.
QStringList liveWords(const QStringList& recorded) {
    QStringList words;
    for (const QString& line : recorded)
        if (line == QLatin1String("in live") || line == QLatin1String("in black"))
            words.append(line);
    return words;
}

} // namespace

class ControllerLiveRealMediaTest : public QObject {
    Q_OBJECT

public:
    static void initMain() { ControllerRig::prepareApplication(); }

private slots:
    void init();
    void cleanup();
    void theRoad_data();
    void theRoad();
    void anAiPeerThatReturnsNothing();
    void aWithheldLeaveStillSettles();

private:
    [[nodiscard]] QVariant state(const char* key) { return m_rig->controller().state().value(key); }
    [[nodiscard]] ControllerTestAccess& access() { return m_rig->access(); }
    // Signed in, the engine started for the viewport, the USB camera previewing, the output armed, a
    // reference selected; the service takes it inline.
    bool previewing();
    // "startLive" answered with a start reply carrying `rtc`; the live routes scripted for session "s-1".
    bool started(const QJsonObject& rtc);

    std::unique_ptr<HelperSandbox> m_sandbox;
    std::unique_ptr<ControllerRig> m_rig;
    std::unique_ptr<NativeViewport> m_viewport;
    MediaService* m_media = nullptr; // owned by the controller
};

void ControllerLiveRealMediaTest::init() {
    standin::reset();
    m_sandbox = std::make_unique<HelperSandbox>();
    m_sandbox->installHelper("ZolteUvcPoc", RECORDING_PROXY);
    qputenv("ZOLTE_TEST_PROXY_TARGET", REAL_UVC_SERVER);
    ControllerRig::Options options;
    options.media = [this](QObject* parent) {
        m_media = new MediaService(
            MediaServiceSetup{buildTreeRtcBridge(), [] { return false; }, m_sandbox->host()}, parent);
        return m_media;
    };
    m_rig = std::make_unique<ControllerRig>(options);
    QVERIFY(m_rig->makeReady());
}

void ControllerLiveRealMediaTest::cleanup() {
    standin::releaseWithheldLeave();
    m_viewport.reset();
    m_rig.reset();
    QCOMPARE(standin::engineCount(), 0);
    m_sandbox.reset();
}

bool ControllerLiveRealMediaTest::previewing() {
    m_viewport = std::make_unique<NativeViewport>();
    m_rig->controller().attach(m_viewport.get());
    if (!account_steps::signIn(*m_rig))
        return false;
    m_rig->service().setReply("GET", target("account/reference-images/capabilities"),
                              failure(404, "not found"));
    m_rig->service().setReply("POST", target("account/incidents"), reply({}));
    access().setReferences({QStringLiteral("data:image/jpeg;base64,QUJD"), {}, {}, {}});
    return QTest::qWaitFor(
        [&] {
            const QJsonObject snapshot = access().lastSnapshot();
            return state("virtualEnabled").toBool() && state("cameraOn").toBool() &&
                   snapshot.value("captureAgeMs").toDouble(1e9) <= 1500 &&
                   snapshot.value("requestedFps").toInt() > 0 && m_media->systemCamera().serverRunning();
        },
        20000);
}

bool ControllerLiveRealMediaTest::started(const QJsonObject& rtc) {
    ScriptedReply start = reply(startPayload(rtc));
    start.delayMs = 300; // the live routes are scripted for its key meanwhile
    m_rig->service().setReply("POST", target("account/live/start"), start);
    m_rig->controller().action("startLive");
    if (!account_steps::waitForRoute(*m_rig, "account/live/start"))
        return false;
    m_rig->service().setReply("POST", target("account/live/output-ready"),
                              reply(withBinding(*m_rig, {{"output_confirmed", true}})));
    m_rig->service().setReply("POST", target("account/live/heartbeat"),
                              reply(withBinding(*m_rig, {{"state", "running"}})));
    m_rig->service().setReply("POST", target("account/live/stop"), reply(ended(*m_rig, 37)));
    return QTest::qWaitFor([&] { return state("liveState").toString() != QLatin1String("idle"); }, 5000);
}

void ControllerLiveRealMediaTest::theRoad_data() {
    QTest::addColumn<bool>("packed");
    QTest::addColumn<QByteArray>("token");
    QTest::newRow("direct credentials") << false << kDirectToken;
    QTest::newRow("packed credentials") << true << kPackedToken;
}

void ControllerLiveRealMediaTest::theRoad() {
    QFETCH(bool, packed);
    QFETCH(QByteArray, token);
    QVERIFY(previewing());
    m_rig->service().clearRequests();
    QVERIFY(started(credentials(packed)));

    // The engine joins with the credentials' token; the AI picture is drawn: running.
    QTRY_COMPARE_WITH_TIMEOUT(state("liveState").toString(), QStringLiteral("running"), 20000);
    char joined[128] = {};
    QCOMPARE(standin::lastJoinKind(joined, sizeof joined), 2); // by the authentication record
    QCOMPARE(QByteArray(joined), token);
    QTRY_VERIFY(!access().startupGuard()); // the output confirmation answered
    QCOMPARE(bodies(*m_rig, "account/live/output-ready").first(), binding(*m_rig));

    // The AI picture reaches the shared frame region, and the camera server was told to go live.
    zolte::SharedFrameReader reader;
    const auto pictureTaken = [](const zolte::RegionFrame& frame) { // not black: some colour in it
        for (std::uint32_t y = 0; y < frame.height; ++y)
            for (std::uint32_t x = 0; x < frame.width * 4; ++x)
                if (x % 4 != 3 && frame.pixels[std::size_t(y) * frame.stride + x] != std::byte{0})
                    return true;
        return false;
    };
    QTRY_VERIFY_WITH_TIMEOUT(reader.Poll(pictureTaken) == zolte::PollResult::Taken, 10000);
    QVERIFY(reader.width() >= 16 && reader.height() >= 16);
    QTRY_VERIFY(liveWords(m_sandbox->recorded("ZolteUvcPoc")).contains("in live"));

    // Heartbeats every 5 s with the binding.
    QTimer* heartbeat = access().timer("heartbeatTimer");
    QVERIFY(heartbeat->isActive());
    QCOMPARE(heartbeat->interval(), 5000);
    access().fire("heartbeatTimer");
    QVERIFY(account_steps::waitForRoute(*m_rig, "account/live/heartbeat"));
    QCOMPARE(bodies(*m_rig, "account/live/heartbeat").first(), binding(*m_rig));
    QTRY_VERIFY(!access().heartbeatInFlight());
    QCOMPARE(state("liveState").toString(), QStringLiteral("running"));
    // It went the HTTP/3 way first; the stand-in has none, so the ordinary transport answered it.
    QVERIFY(access().api().curlOffUntil(1) > m_rig->clock().epochMilliseconds());

    // The stop: "black" to the camera server, the stop request, the native stop, then settled.
    m_rig->controller().action("stopLive");
    QTRY_COMPARE_WITH_TIMEOUT(state("liveState").toString(), QStringLiteral("idle"), 20000);
    QCOMPARE(state("sessionBilledPoints").toDouble(), 37.0);
    QCOMPARE(state("status").toString(), QStringLiteral("会话已停止，实际扣费已核验"));
    QCOMPARE(bodies(*m_rig, "account/live/stop").first(), withBinding(*m_rig, {{"reason", "user_stop"}}));
    QTRY_VERIFY(liveWords(m_sandbox->recorded("ZolteUvcPoc")).endsWith("in black"));
    const QStringList words = liveWords(m_sandbox->recorded("ZolteUvcPoc"));
    QCOMPARE(words.mid(words.lastIndexOf("in live")), (QStringList{"in live", "in black"}));
    QVERIFY(account_steps::waitForRoute(*m_rig, "account/wallet", 2));

    // The request log in the order of the road: start, confirmation, heartbeat, stop, the wallet again.
    const QStringList order = routes(*m_rig);
    const QStringList road = {"account/live/start", "account/live/output-ready", "account/live/heartbeat",
                              "account/live/stop"};
    for (int step = 1; step < road.size(); ++step)
        QVERIFY2(order.indexOf(road[step - 1]) < order.indexOf(road[step]), qPrintable(order.join(' ')));
    QVERIFY2(order.indexOf("account/live/stop") < order.lastIndexOf("account/wallet"),
             qPrintable(order.join(' ')));

    // The preview comes back after the stop; no file the client wrote holds the token.
    QTRY_COMPARE_WITH_TIMEOUT(state("cameraOn").toBool(), true, 10000);
    QVERIFY(!filesHolding("\"startup_stage\"").isEmpty()); // the scan reads what the client wrote
    QCOMPARE(filesHolding(token), QStringList());
}

// The AI peer returns no frame: deadline A stops the attempt as a start-up time-out.
void ControllerLiveRealMediaTest::anAiPeerThatReturnsNothing() {
    standin::Script script = standin::script();
    script.remoteFrames = false;
    standin::setScript(script);
    QVERIFY(previewing());
    QVERIFY(started(directCredentials()));
    QTRY_VERIFY_WITH_TIMEOUT(access().lastSnapshot().value("firstPacketSent").toBool(), 10000);
    QCOMPARE(state("liveState").toString(), QStringLiteral("connecting"));
    m_rig->clock().advance(15000);
    access().fire("startupDeadlineTimer");
    QCOMPARE(state("status").toString(), QStringLiteral("暂未收到 AI 画面，请重试"));
    QVERIFY(account_steps::waitForRoute(*m_rig, "account/live/stop"));
    QCOMPARE(bodies(*m_rig, "account/live/stop").first().value("reason").toString(),
             QStringLiteral("startup_timeout"));
    QTRY_VERIFY(incidentKinds(*m_rig).contains("no_first_frame"));
    QTRY_COMPARE_WITH_TIMEOUT(state("liveState").toString(), QStringLiteral("idle"), 20000);
    QCOMPARE(state("status").toString(), QStringLiteral("暂未收到 AI 画面，请重试；账单已核验"));
}

// The engine never confirms the leave: the media service recovers after its 5 s wait, and the session
// is settled all the same.
void ControllerLiveRealMediaTest::aWithheldLeaveStillSettles() {
    QVERIFY(previewing());
    QVERIFY(started(directCredentials()));
    QTRY_COMPARE_WITH_TIMEOUT(state("liveState").toString(), QStringLiteral("running"), 20000);
    standin::Script script = standin::script();
    script.withholdLeave = true;
    standin::setScript(script);
    m_rig->controller().action("stopLive");
    QVERIFY(account_steps::waitForRoute(*m_rig, "account/live/stop"));
    QTRY_VERIFY(access().stopReplyReceived());
    QCOMPARE(state("liveState").toString(), QStringLiteral("stopping")); // the native stop is still out
    QTRY_COMPARE_WITH_TIMEOUT(state("liveState").toString(), QStringLiteral("idle"), 20000);
    QCOMPARE(state("sessionBilledPoints").toDouble(), 37.0);
    QCOMPARE(access().lastSnapshot().value("stopRecoveryCount").toInt(), 1);
    QTRY_VERIFY(incidentKinds(*m_rig).contains("rtc_error")); // the failed native stop
    QVERIFY(m_media->initialized());
}

QTEST_MAIN(ControllerLiveRealMediaTest)
#include "controller_live_real_media_test.moc"
