// The start of an AI live session against the service stand-in, with the scripted media service: the
// start request and what reaches the media service, the gates before it, the virtual output armed
// first, the start replies that stop the attempt, the reference uploaded again after the service lost
// it, a cancel during the reference's upload, the first-frame watchdog, the start-up deadlines A and B
// and the output confirmation.

#include "controller/reference_upload_cache.h"
#include "controller/rtc_credentials.h"
#include "support/account_steps.h"
#include "support/live_steps.h"
#include "support/local_service.h"

#include <QJsonDocument>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QTest>
#include <QUuid>

using namespace live_steps;

namespace {

// Every Qt message of the client, for the check that the RTC token reaches no log.
QStringList& messages() {
    // Built on the first call and then shared by the whole run, so entries last from one test to
    // the next until init() clears them.
    static QStringList collected;
    return collected;
}

// Takes the place of Qt's current message handler, so what arrives here is kept in messages() and
// printed nowhere by this function. The message type is ignored: a debug line counts as much as a
// warning in the token check.
void collectMessage(QtMsgType, const QMessageLogContext& context, const QString& message) {
    // One logging category is left out of the collected list, so text logged under it cannot trip
    // the token check. A message without a category is compared as empty text and is therefore
    // kept.
    if (QLatin1String(context.category ? context.category : "") != QLatin1String("zolte.standin"))
        messages().append(message);
}

// Expected both from the 12 s first-frame watchdog and from deadline A, whether its timer fires or
// the picture comes too late.
const QString kNoPicture = QStringLiteral("暂未收到 AI 画面，请重试");
// Expected wherever the start-up guard is not satisfied: a start reply with no guard or another
// version, deadline B, and an output confirmation that is refused or fails for good.
const QString kUnconfirmed = QStringLiteral("本次连接未完成确认，已停止并核账，请稍后重试。");
// Expected when the start reply itself cannot be used: another start's key, bad credentials or no
// session id.
const QString kMediaFailed = QStringLiteral("媒体连接失败，正在核账");

} // namespace

// Each test plays the three sides around the controller: it scripts the service's replies, emits
// the media service's signals by hand and triggers user actions through action(). Time is driven
// by hand too, by advancing the rig's clock and firing timers by name, so most deadlines are
// checked without waiting for them. Shared state is the rig, made anew for every test and data
// row, and the message list, which init() empties.
class ControllerLiveStartTest : public QObject {
    Q_OBJECT

public:
    // QTEST_MAIN calls initMain() before it creates the application object, so this is the place
    // for set-up that must come earlier than that object.
    static void initMain() { ControllerRig::prepareApplication(); }

private slots:
    // Runs once, ahead of the first test. The handler installed before it is not kept or restored,
    // so failed log checks print the collected messages themselves.
    void initTestCase() { qInstallMessageHandler(collectMessage); }
    void init();
    // Runs after every test and data row, failed ones included, so the old rig with its service
    // and controller is gone before init() makes the next one.
    void cleanup() { m_rig.reset(); }

    void startRequestAndMediaStart();
    void packedCredentialsAreUnpacked();
    void aSecondStartSendsNothing();
    // QTest pairs a slot whose name ends in _data with the slot of the same name without it and
    // runs that one once per row, with init() and cleanup() around each row. Renaming one of a
    // pair means renaming both.
    void gates_data();
    void gates();
    void theVirtualOutputIsArmedFirst_data();
    void theVirtualOutputIsArmedFirst();
    void startRepliesThatStop_data();
    void startRepliesThatStop();
    void aLostReferenceIsUploadedOnce_data();
    void aLostReferenceIsUploadedOnce();
    void aTooLargeReference();
    void aCancelEndsTheUploadItsStartBegan();
    void aStartAfterACancelAsksAfresh_data();
    void aStartAfterACancelAsksAfresh();
    void aWalletReadItsUploadStarvedStopsNoStart();
    void aPendingSessionIsSettled();
    void firstFrameWatchdog_data();
    void firstFrameWatchdog();
    void startupDeadlines_data();
    void startupDeadlines();
    void aPictureAfterDeadlineAStops();
    void outputConfirmation_data();
    void outputConfirmation();

private:
    // Asks the controller again on every call, so a QTRY macro or a wait built on it sees the
    // value change while the event loop runs.
    [[nodiscard]] QVariant state(const char* key) { return m_rig->controller().state().value(key); }
    [[nodiscard]] ControllerTestAccess& access() { return m_rig->access(); }
    // Takes entry 0 of the recorded stop requests and gives an empty object while there is none.
    // The tests therefore wait on stopSent() first; without that wait a missing request would show
    // up as an empty reason.
    [[nodiscard]] QJsonObject lastStopBody() { return bodies(*m_rig, "account/live/stop").value(0); }
    // The stop request travels over the event loop, so it is not there yet when action() or a
    // signal returns. The wait ends as soon as one body has arrived and gives false after 10 s.
    bool stopSent() {
        return QTest::qWaitFor([&] { return !bodies(*m_rig, "account/live/stop").isEmpty(); }, 10000);
    }

    std::unique_ptr<ControllerRig> m_rig;
};

// If a check in here fails, QTest skips the test function for that row, so the tests may rely on a
// ready rig.
void ControllerLiveStartTest::init() {
    // Without this a warning logged by an earlier row could satisfy the log check of a later one.
    messages().clear();
    m_rig = std::make_unique<ControllerRig>();
    QVERIFY(m_rig->makeReady());
    // By default a stop request gets no answer, which leaves a stopped attempt in "stopping" where
    // its status and reason can be read. Tests that follow the settlement through to "idle"
    // replace this reply.
    m_rig->service().setReply("POST", target("account/live/stop"), ScriptedReply::none());
}

// Follows one start from the request to the first picture. The order matters: started(true) arms
// the first-frame watchdog, and the picture snapshot then ends it, turns the state to "running"
// and asks for the output confirmation.
void ControllerLiveStartTest::startRequestAndMediaStart() {
    QVERIFY(startSession(*m_rig, reply(startPayload())));
    const QJsonObject body = bodies(*m_rig, "account/live/start").value(0);
    // QJsonObject::keys() gives the names in alphabetical order, so the expected list has to be
    // written that way. The whole list is compared, so a field added to the request fails here
    // until it is listed.
    QCOMPARE(body.keys(), (QStringList{"editing_type", "idempotency_key", "image_url",
                                       "startup_guard_version", "startup_remaining_ms"}));
    // The pattern is anchored at both ends: the prefix, then a UUID in lower-case hex with groups
    // of 8, 4, 4, 4 and 12 and no braces. "bound-v1:00000000-0000-4000-8000-000000000000" would
    // pass; the same UUID in braces would not.
    QVERIFY(QRegularExpression("^bound-v1:[0-9a-f]{8}(-[0-9a-f]{4}){3}-[0-9a-f]{12}$")
                .match(body.value("idempotency_key").toString())
                .hasMatch());
    // The controller has to keep the very key it sent: the reply's start_request_key is held
    // against it, and a stop request names the attempt by it.
    QCOMPARE(body.value("idempotency_key").toString(), access().startRequestKey());
    QCOMPARE(body.value("editing_type").toString(), QStringLiteral("subject_replacement"));
    QCOMPARE(body.value("startup_guard_version").toInt(), 1);
    // The value is what remains of the 15 s start-up time, so it may be anything from 1 to 15000
    // ms; zero would mean asking for a start that has already run out.
    QVERIFY(body.value("startup_remaining_ms").toInt() >= 1 &&
            body.value("startup_remaining_ms").toInt() <= 15000);
    // Here the start carries the reference itself in image_url. Where the capability reply says
    // the image store is enabled, the tests further down look for image_id instead.
    QCOMPARE(body.value("image_url").toString(), access().references().first());

    // The media service gets the checked credentials, the AI peer, the capture and the rotation.
    const ScriptedMediaService::Call start = m_rig->media().calls.last();
    QCOMPARE(start.operation, QStringLiteral("startSession"));
    // The expected value comes from the client's own flattenRtcCredentials(), so this shows that
    // its result is what gets passed on, not that the result is right.
    // packedCredentialsAreUnpacked() checks single fields against literals.
    QCOMPARE(start.arguments.value(0).toJsonObject(), flattenRtcCredentials(directCredentials()));
    QCOMPARE(start.arguments.value(1).toString(), QStringLiteral("ai-peer"));
    QCOMPARE(start.arguments.value(2).toJsonObject(), access().lastSnapshot());
    QCOMPARE(start.arguments.value(3).toInt(), 0);
    QCOMPARE(m_rig->media().operations().first(), QStringLiteral("setOutput")); // the AI picture goes out
    QCOMPARE(state("liveState").toString(), QStringLiteral("connecting"));
    QCOMPARE(state("liveSessionId").toString(), kSessionId);
    QCOMPARE(state("virtualEnabled").toBool(), true);
    // The heartbeat already runs while the state is "connecting", before the media service has
    // reported anything.
    QTimer* heartbeat = access().timer("heartbeatTimer");
    QVERIFY(heartbeat->isActive());
    QCOMPARE(heartbeat->interval(), 5000);
    QVERIFY(account_steps::waitForRoute(*m_rig, "account/wallet")); // the wallet is read again

    // The media session starts: the watchdog waits 5 s for the first packet.
    emit m_rig->media().started(true);
    QVERIFY(access().timer("firstFrameTimer")->isActive());
    QCOMPARE(access().timer("firstFrameTimer")->interval(), 5000);

    // The first AI picture: running, deadline B in force, the output confirmation asked for.
    m_rig->service().setReply("POST", target("account/live/output-ready"), ScriptedReply::none());
    // The clock has to move before the picture arrives, because the time left to deadline B is
    // worked out at that moment. The output-ready request is left unanswered above since a
    // confirmation would stop the deadline timer that is checked next.
    m_rig->clock().advance(2000);
    emit m_rig->media().snapshot(pictureSnapshot(), {});
    // It is the picture that makes the session "running"; after started(true) alone the watchdog
    // was still waiting.
    QCOMPARE(state("liveState").toString(), QStringLiteral("running"));
    QCOMPARE(state("remote").toBool(), true);
    QCOMPARE(state("status").toString(), QStringLiteral("AI 已连接，停止后以服务端核账为准"));
    QVERIFY(!access().timer("firstFrameTimer")->isActive());
    QTimer* deadline = access().timer("startupDeadlineTimer");
    QVERIFY(deadline->isActive());
    QCOMPARE(deadline->interval(), 16000); // B: 15 s + 3 s after the start, 2 s of it gone
    QVERIFY(account_steps::waitForRoute(*m_rig, "account/live/output-ready"));
    // The whole body is compared, so any field beyond the session's binding would fail.
    QCOMPARE(bodies(*m_rig, "account/live/output-ready").first(), binding(*m_rig));
}

// Credentials packed into the token as Base64 JSON reach the media service unpacked.
void ControllerLiveStartTest::packedCredentialsAreUnpacked() {
    // The inner values differ in form from what the media service expects: "appid" must come out
    // as "app_id", the number 7 as the text "7", and the text "1767225600" as an integer.
    const QJsonObject inner{{"appid", "app-1"}, {"channel_id", "channel-1"},
                            {"user_id", 7},     {"token", "rtc-token-inner"},
                            {"nonce", "n-2"},   {"timestamp", "1767225600"}};
    // The outer object carries a timestamp of its own, "0". Since 1767225600 is expected below,
    // the test also shows that the packed value wins over the outer one.
    const QJsonObject packed{{"token", QString::fromLatin1(QJsonDocument(inner).toJson().toBase64())},
                             {"timestamp", "0"},
                             {"role", "publisher"}};
    QVERIFY(startSession(*m_rig, reply(startPayload(packed))));
    const QJsonObject credentials = m_rig->media().calls.last().arguments.value(0).toJsonObject();
    QCOMPARE(credentials.value("token").toString(), QStringLiteral("rtc-token-inner"));
    QCOMPARE(credentials.value("app_id").toString(), QStringLiteral("app-1"));
    QCOMPARE(credentials.value("user_id").toString(), QStringLiteral("7"));
    QCOMPARE(credentials.value("timestamp").toInteger(), 1767225600);
    QCOMPARE(credentials.value("nonce").toString(), QStringLiteral("n-2"));
}

// While the reference is prepared and while the start waits for its reply, a second start does nothing.
void ControllerLiveStartTest::aSecondStartSendsNothing() {
    // Calls startLive four times, once in each stage: idle, preparing the reference, waiting for
    // the start's reply, and after the media service was started. At the end there must still be
    // one capability read, one start request and one startSession.
    QVERIFY(readyToStart(*m_rig));
    ScriptedReply slowCapability = failure(404, "not found");
    // The 300 ms delays on this reply and on the start's reply hold each stage open long enough
    // for the repeated action to land in it. The 404 itself does not stop the start, which goes on
    // without a stored image.
    slowCapability.delayMs = 300;
    m_rig->service().setReply("GET", target("account/reference-images/capabilities"), slowCapability);
    ScriptedReply slowStart = reply(startPayload());
    slowStart.delayMs = 300;
    m_rig->service().setReply("POST", target("account/live/start"), slowStart);
    m_rig->controller().action("startLive");
    QCOMPARE(state("busy").toBool(), true);
    QCOMPARE(state("startupPreparing").toBool(), true);
    m_rig->controller().action("startLive");
    // The state turns to "connecting" before the delayed start reply has come, so the next
    // startLive falls into the wait for that reply.
    QTRY_COMPARE(state("liveState").toString(), QStringLiteral("connecting"));
    m_rig->controller().action("startLive");
    QTRY_VERIFY(m_rig->media().operations().contains("startSession"));
    m_rig->controller().action("startLive");
    QCOMPARE(m_rig->apiRequests("account/reference-images/capabilities").size(), 1);
    QCOMPARE(m_rig->apiRequests("account/live/start").size(), 1);
    QCOMPARE(m_rig->media().operations().count("startSession"), 1);
}

// A row names only what differs from a startable rig: an absent "preview" or "reference" counts as
// present. The test empties the status before it starts, so an empty expected status means that
// the gate wrote nothing there.
void ControllerLiveStartTest::gates_data() {
    QTest::addColumn<QJsonObject>("capture"); // the last snapshot
    QTest::addColumn<QVariantMap>("setup");   // "preview", "reference", and state keys
    QTest::addColumn<QString>("status");
    QTest::addColumn<QString>("cameraError");
    QTest::addColumn<QString>("referenceError");
    const QString noPreview = "请先开启本地预览，再开始 AI 创作。";
    const QString noReference = "请先上传并选中参考图，再开始创作。";
    const QJsonObject capture = cameraSnapshot();
    // Both gates report in the same attempt, each in its own field, so the person sees everything
    // that is missing at once.
    QTest::newRow("preview off, no reference")
        << capture << QVariantMap{{"preview", false}, {"reference", false}} << "" << noPreview << noReference;
    // The error that explains why the camera is off must survive the attempt; the general "open
    // the preview first" text may not overwrite it.
    QTest::newRow("preview off: an earlier camera error stays")
        << capture << QVariantMap{{"preview", false}, {"cameraError", "摄像头被占用"}} << ""
        << "摄像头被占用"
        << "";
    QTest::newRow("no reference") << capture << QVariantMap{{"reference", false}} << ""
                                  << "" << noReference;
    // A missing age must not be read as 0, which would make a picture of unknown age look fresh.
    // It gets the same answer as one that is 1501 ms old.
    QJsonObject ageless = capture;
    ageless.remove("captureAgeMs");
    QTest::newRow("a picture without an age") << ageless << QVariantMap{} << "正在等待摄像头画面，请稍后重试"
                                              << ""
                                              << "";
    QJsonObject old = capture;
    old["captureAgeMs"] = 1501;
    QTest::newRow("a picture 1501 ms old") << old << QVariantMap{} << "正在等待摄像头画面，请稍后重试"
                                           << ""
                                           << "";
    QJsonObject noFps = capture;
    noFps["requestedFps"] = 0;
    QTest::newRow("no frame rate yet")
        << noFps << QVariantMap{} << "正在确认摄像头支持的帧率，请稍后重试或重新选择设备"
        << ""
        << "";
    // This row ends in the general message, and it is the one for which the test also expects a
    // "preflight_error" incident report.
    QJsonObject noSize = capture;
    noSize["sourceWidth"] = 0;
    QTest::newRow("no capture size") << noSize << QVariantMap{} << "请开启摄像头预览并选择参考图"
                                     << ""
                                     << "";
    // The size in the message is built from the snapshot, so 640 and 480 must both appear in the
    // status text.
    QJsonObject small = capture;
    small["sourceWidth"] = 640;
    small["sourceHeight"] = 480;
    QTest::newRow("below 720p") << small << QVariantMap{}
                                << "当前画面为 640 × 480，可继续本地预览。请换用支持 720p（1280 × 720）或更高"
                                   "分辨率的摄像头，再开始 AI 创作。"
                                << ""
                                << "";
    QTest::newRow("the wallet is being confirmed")
        << capture << QVariantMap{{"walletConfirming", true}} << "正在确认余额…"
        << ""
        << "";
}

// A start that a gate holds back prepares nothing and sends nothing.
void ControllerLiveStartTest::gates() {
    // First makes everything startable, then breaks the one condition the row is about. A refused
    // start can then be put down to that gate.
    QFETCH(QJsonObject, capture);
    QFETCH(QVariantMap, setup);
    QFETCH(QString, status);
    QFETCH(QString, cameraError);
    QFETCH(QString, referenceError);
    QVERIFY(readyToStart(*m_rig));
    emit m_rig->media().snapshot(capture, {});
    // Forgets the media calls made while getting ready, so that the check for startSession covers
    // the attempt alone.
    m_rig->media().calls.clear();
    access().setPreviewOn(setup.value("preview", true).toBool());
    // Four empty slots, the size of the reference list elsewhere in these tests, leave nothing
    // selected to start with.
    if (!setup.value("reference", true).toBool())
        access().setReferences(QStringList(4, QString()));
    for (const char* key : {"cameraError", "walletConfirming"})
        if (setup.contains(key))
            access().setState(key, setup.value(key));
    // Clears the text left over from getting ready; otherwise rows that expect no status would
    // compare against it.
    access().setState("status", QString());

    m_rig->controller().action("startLive");
    QCOMPARE(state("status").toString(), status);
    QCOMPARE(state("cameraError").toString(), cameraError);
    QCOMPARE(state("referenceError").toString(), referenceError);
    QCOMPARE(state("busy").toBool(), false); // nothing is being prepared
    QCOMPARE(state("startupPreparing").toBool(), false);
    QCOMPARE(state("liveState").toString(), QStringLiteral("idle"));
    QVERIFY(!m_rig->media().operations().contains("startSession"));
    if (setup.contains("walletConfirming")) // the wallet is asked again
        QVERIFY(account_steps::waitForRoute(*m_rig, "account/wallet"));
    // The incident report goes over the network, hence the retrying comparison. Comparing the
    // whole list also rules out a second report.
    if (status == QStringLiteral("请开启摄像头预览并选择参考图"))
        QTRY_COMPARE(incidentKinds(*m_rig), QStringList{"preflight_error"});
    QVERIFY(m_rig->apiRequests("account/live/start").isEmpty());
}

void ControllerLiveStartTest::theVirtualOutputIsArmedFirst_data() {
    QTest::addColumn<bool>("armed");
    QTest::newRow("armed: the start goes on by itself") << true;
    QTest::newRow("arming failed: the start is dropped") << false;
}

// With the virtual output off, startLive first asks the media service to arm it and waits for
// virtualArmed. The reference is prepared only after that, which is why a failed arming leaves no
// capability read behind.
void ControllerLiveStartTest::theVirtualOutputIsArmedFirst() {
    QFETCH(bool, armed);
    QVERIFY(readyToStart(*m_rig));
    m_rig->service().setReply("POST", target("account/live/start"), reply(startPayload()));
    access().setState("virtualEnabled", false);
    m_rig->controller().action("startLive");
    QCOMPARE(state("status").toString(), QStringLiteral("正在准备虚拟摄像头，准备好后自动连接 AI"));
    QCOMPARE(state("startupPreparing").toBool(), true);
    QCOMPARE(m_rig->media().operations(), QStringList{"setVirtualOutput"});
    QVERIFY(access().armingOutput());
    // The list of operations must still hold one setVirtualOutput afterwards: a repeated start
    // does not arm the output twice.
    m_rig->controller().action("startLive"); // held back while it prepares
    QCOMPARE(m_rig->media().operations(), QStringList{"setVirtualOutput"});

    // The second argument carries the outcome. On success the waiting start goes on with no
    // further action from the test; on failure it is dropped and the controller is free again.
    emit m_rig->media().virtualArmed(true, armed);
    if (armed) {
        QTRY_VERIFY(m_rig->media().operations().contains("startSession"));
        QCOMPARE(m_rig->apiRequests("account/live/start").size(), 1);
        return;
    }
    QCOMPARE(state("startupPreparing").toBool(), false);
    QCOMPARE(state("status").toString(), QStringLiteral("虚拟摄像头暂不可用，本地预览仍可使用"));
    QCOMPARE(state("busy").toBool(), false);
    QVERIFY(m_rig->apiRequests("account/reference-images/capabilities").isEmpty());
}

// The status, stop reason and log columns are compared only in rows that stop; for the one row
// that starts they are left empty.
void ControllerLiveStartTest::startRepliesThatStop_data() {
    QTest::addColumn<QJsonObject>("payload");
    QTest::addColumn<bool>("starts");
    QTest::addColumn<QString>("status");
    QTest::addColumn<QString>("stopReason");
    QTest::addColumn<QString>("logged"); // the warning the client writes, empty for none
    // The key has the right form but is not the one this start sent, so the reply belongs to
    // another attempt and its credentials must not be used.
    QJsonObject otherKey = startPayload();
    otherKey["start_request_key"] = "bound-v1:00000000-0000-4000-8000-000000000000";
    QTest::newRow("another start's key") << otherKey << false << kMediaFailed << ""
                                         << "";
    // An empty key is treated as not stated rather than as a mismatch, and the start goes through.
    QJsonObject emptyKey = startPayload();
    emptyKey["start_request_key"] = "";
    QTest::newRow("an empty key is accepted") << emptyKey << true << ""
                                              << ""
                                              << "";
    // The request offers startup_guard_version 1, so a reply under version 2 is as good as no
    // guard at all: both rows end with the same status and stop reason.
    QJsonObject guard2 = startPayload();
    guard2["startup_guard"] = QJsonObject{{"version", 2}};
    QTest::newRow("guard version 2") << guard2 << false << kUnconfirmed << "startup_unconfirmed"
                                     << "";
    QJsonObject noGuard = startPayload();
    noGuard.remove("startup_guard");
    QTest::newRow("no guard") << noGuard << false << kUnconfirmed << "startup_unconfirmed"
                              << "";
    // "appid" is a second spelling of "app_id". When both are present and disagree, the parameters
    // are refused instead of one being picked. The distinct token text lets the test search the
    // log for it.
    QJsonObject aliases = directCredentials();
    aliases["appid"] = "app-2";
    aliases["token"] = "secret-rtc-token";
    QTest::newRow("credentials that disagree") << startPayload(aliases) << false << kMediaFailed << ""
                                               << "RTC parameters rejected (identity_alias_mismatch)";
    QJsonObject tokenless = directCredentials();
    tokenless.remove("token");
    QTest::newRow("credentials without a token") << startPayload(tokenless) << false << kMediaFailed << ""
                                                 << "RTC parameters rejected (token_missing)";
    // Without a session id the stop request can still name the attempt, through the
    // start_request_key that the test checks.
    QJsonObject noSession = startPayload();
    noSession.remove("session_id");
    QTest::newRow("no session id") << noSession << false << kMediaFailed << ""
                                   << "";
}

// The service may already hold the session: every stopped attempt asks it to stop.
void ControllerLiveStartTest::startRepliesThatStop() {
    // Even a reply that the client refuses may stand for a session opened at the service, so the
    // test expects both a media stop and a stop request in every row that does not start.
    QFETCH(QJsonObject, payload);
    QFETCH(bool, starts);
    QFETCH(QString, status);
    QFETCH(QString, stopReason);
    QFETCH(QString, logged);
    QVERIFY(startSession(*m_rig, reply(payload)));
    QCOMPARE(m_rig->media().operations().contains("startSession"), starts);
    if (starts) {
        QCOMPARE(state("liveState").toString(), QStringLiteral("connecting"));
        return;
    }
    QCOMPARE(state("liveState").toString(), QStringLiteral("stopping"));
    QCOMPARE(state("status").toString(), status);
    QCOMPARE(access().stopReason(), stopReason);
    QVERIFY(m_rig->media().operations().contains("stopSession"));
    QVERIFY(stopSent());
    // The reason sent is "user_stop" in all of these rows, although stopReason() is
    // "startup_unconfirmed" or empty. The two are separate values: "startup_timeout", in the
    // deadline tests, is sent as it stands.
    QCOMPARE(lastStopBody().value("reason").toString(), QStringLiteral("user_stop"));
    QCOMPARE(lastStopBody().value("start_request_key").toString(), access().startRequestKey());
    // contains() on a string list matches a whole entry, so the warning has to read exactly as in
    // the row, with nothing added to it.
    if (!logged.isEmpty())
        QVERIFY2(messages().contains(logged), qPrintable(messages().join('\n')));
    // Checks every collected message against both token texts, whichever row is running, so a
    // token logged on the way to any refusal is caught.
    for (const QString& message : messages())
        QVERIFY2(!message.contains("secret-rtc-token") && !message.contains("rtc-token-direct"),
                 qPrintable(message));
}

void ControllerLiveStartTest::aLostReferenceIsUploadedOnce_data() {
    QTest::addColumn<int>("misses");
    QTest::newRow("one miss: uploaded and sent again") << 1;
    QTest::newRow("a second miss reaches the start") << 2;
}

// With two misses: the first start names the stored image and gets 410, the reference is uploaded,
// the second start names the uploaded image and gets 410 as well, and the attempt stops. With one
// miss the second start succeeds. Either way there are two starts and one upload.
void ControllerLiveStartTest::aLostReferenceIsUploadedOnce() {
    QFETCH(int, misses);
    QVERIFY(readyToStart(*m_rig));
    const QString reference = access().references().first();
    // Both the lookup and the upload answer in this form. The hash has to belong to the reference
    // in use, and the expiry is set an hour ahead on the rig's clock, the one the controller is
    // driven by.
    const auto record = [&](const QString& id) {
        return reply({{"sha256", referenceCacheKey(reference)},
                      {"image_id", id},
                      {"expires_at", m_rig->clock().utcNow().addSecs(3600).toString(Qt::ISODate)}});
    };
    // Two different ids make it possible to tell from each start's body whether its image came
    // from the lookup or from the fresh upload.
    const QString stored = QUuid::createUuid().toString(QUuid::WithoutBraces);
    const QString uploaded = QUuid::createUuid().toString(QUuid::WithoutBraces);
    m_rig->service().setReply("GET", target("account/reference-images/capabilities"),
                              reply({{"version", 1}, {"enabled", true}}));
    m_rig->service().setReply("POST", target("account/reference-images/resolve"), record(stored));
    m_rig->service().setReply("POST", target("account/reference-images"), record(uploaded));
    // Queued replies are used up one by one before the standing reply set below takes over, so the
    // number of misses is exactly the number queued.
    for (int miss = 0; miss < misses; ++miss)
        m_rig->service().queueReply("POST", target("account/live/start"),
                                    failure(410, "参考图已过期", "reference_cache_miss"));
    m_rig->service().setReply("POST", target("account/live/start"), reply(startPayload()));
    m_rig->controller().action("startLive");
    QVERIFY(account_steps::waitForRoute(*m_rig, "account/live/start", 2));
    QTRY_COMPARE(state("busy").toBool(), false);

    const QList<QJsonObject> starts = bodies(*m_rig, "account/live/start");
    QCOMPARE(starts.size(), 2); // never a third
    QCOMPARE(starts[0].value("image_id").toString(), stored);
    QCOMPARE(starts[1].value("image_id").toString(), uploaded);
    // The repeated request keeps its key, so it remains the same start to the service and not a
    // second one.
    QCOMPARE(starts[1].value("idempotency_key"), starts[0].value("idempotency_key"));
    // The start-up time is not granted anew in full without regard to its limit: the repeat must
    // still have at least 1 ms left to offer.
    QVERIFY(starts[1].value("startup_remaining_ms").toInt() >= 1);
    QCOMPARE(m_rig->apiRequests("account/reference-images").size(), 1);
    if (misses == 1) {
        QTRY_VERIFY(m_rig->media().operations().contains("startSession"));
        return;
    }
    QCOMPARE(state("liveState").toString(), QStringLiteral("stopping"));
    QCOMPARE(state("status").toString(), QStringLiteral("参考图已过期"));
    QCOMPARE(state("diagnosticHttpStatus").toInt(), 410);
    QCOMPARE(access().stopReason(), QStringLiteral("start_rejected"));
}

// The 413 shows in two places, next to the reference and in the status, and in both as a text the
// person can act on in place of "Payload Too Large".
void ControllerLiveStartTest::aTooLargeReference() {
    QVERIFY(startSession(*m_rig, failure(413, "Payload Too Large")));
    QCOMPARE(state("liveState").toString(), QStringLiteral("stopping"));
    const QString tooLarge = QStringLiteral("参考图过大，请压缩图片或换一张后重试。");
    QCOMPARE(state("referenceError").toString(), tooLarge);
    QCOMPARE(state("status").toString(), tooLarge); // the service's text, as the API client words it
    QCOMPARE(access().stopReason(), QStringLiteral("start_rejected"));
    QTRY_VERIFY(incidentKinds(*m_rig).contains("start_rejected"));
}

// "Cancel connection" while the reference's upload stalls on the network ends that upload, so the start
// tried again uploads afresh at once instead of waiting on the abandoned one and taking its failure.
void ControllerLiveStartTest::aCancelEndsTheUploadItsStartBegan() {
    QVERIFY(readyToStart(*m_rig));
    // Three bytes become four Base64 characters, so 3,145,728 bytes give 4,194,304 characters. The
    // buffer starts uninitialized and is filled completely below: its size divides by 4 without
    // remainder, into 786,432 words.
    QByteArray image(3 * 1024 * 1024, Qt::Uninitialized); // about 4 MB as a data URL
    // The fixed seed gives the same image, and so the same cache key, on every run.
    QRandomGenerator noise(59);
    noise.fillRange(reinterpret_cast<quint32*>(image.data()), image.size() / qsizetype{sizeof(quint32)});
    const QString reference =
        QStringLiteral("data:image/jpeg;base64,") + QString::fromLatin1(image.toBase64());
    access().setReferences({reference, {}, {}, {}});
    const QString imageId = QUuid::createUuid().toString(QUuid::WithoutBraces);
    m_rig->service().setReply("GET", target("account/reference-images/capabilities"),
                              reply({{"version", 1}, {"enabled", true}}));
    // A null record means that the service holds no such image, which forces the upload this test
    // is about.
    m_rig->service().setReply("POST", target("account/reference-images/resolve"),
                              jsonReply(200, R"({"success":true,"data":null})"));
    m_rig->service().setReply(
        "POST", target("account/reference-images"),
        reply({{"sha256", referenceCacheKey(reference)},
               {"image_id", imageId},
               {"expires_at", m_rig->clock().utcNow().addSecs(3600).toString(Qt::ISODate)}}));
    m_rig->service().setReply("POST", target("account/live/start"), reply(startPayload()));
    // The network carries the first 256 KiB of every connection, then stalls.
    m_rig->service().setReadPace({64 * 1024, 3600000, 256 * 1024}, PaceScope::EveryConnection);

    // The 256 KiB carried per connection are enough for the small requests before the upload, but
    // only about a sixteenth of the image's body. The upload therefore stays pending until it is
    // ended.
    m_rig->controller().action("startLive");
    QTRY_COMPARE(access().referencePath(), QStringLiteral("upload"));
    // Makes sure that the upload is really under way; otherwise the count of 0 after the cancel
    // would prove nothing.
    QCOMPARE(access().api().pendingMutations(), 1);
    m_rig->controller().action("stopLive");
    QCOMPARE(state("status").toString(), QStringLiteral("已取消连接"));
    QCOMPARE(state("startupPreparing").toBool(), false);
    QCOMPARE(access().api().pendingMutations(), 0); // the upload ended with its start

    // The network carries everything again: the retry's own upload goes through, and the start with it.
    m_rig->service().setReadPace({}, PaceScope::EveryConnection);
    m_rig->controller().action("startLive");
    QTRY_COMPARE(access().referencePath(), QStringLiteral("upload"));
    QVERIFY(account_steps::waitForRoute(*m_rig, "account/live/start"));
    // The start names the id from the upload's reply, so the retry's own upload went through and
    // was used.
    QCOMPARE(bodies(*m_rig, "account/live/start").first().value("image_id").toString(), imageId);
    QCOMPARE(m_rig->apiRequests("account/reference-images").size(), 1); // the abandoned body never came
}

// "Cancel connection" while the start's capability read hangs: a start after it asks afresh and goes on
// at once, instead of joining the abandoned read and failing at its time-out. Each row does what may
// come between the cancel and that start; the late answer of the abandoned read then changes nothing.
void ControllerLiveStartTest::aStartAfterACancelAsksAfresh_data() {
    // Each row lists steps by name, and the test carries them out between the first cancel and the
    // last start. A name the test does not know is passed over without an error, so a new step
    // needs its own branch there.
    QTest::addColumn<QStringList>("between");
    QTest::addColumn<int>("ownReads"); // capability reads the last start sends itself
    QTest::newRow("started again") << QStringList{} << 1;
    QTest::newRow("cancelled again during the retry's own read") << QStringList{"start held", "cancel"} << 1;
    QTest::newRow("signed out and in again") << QStringList{"sign out"} << 1;
    QTest::newRow("route switched") << QStringList{"route"} << 1;
    // Expects no further read: the retry in between had its capability read answered, and that
    // answer is reused. In the other rows no usable answer was left, so the last start reads once
    // itself.
    QTest::newRow("the retry stopped once it connects") << QStringList{"start", "stop"} << 0;
}

void ControllerLiveStartTest::aStartAfterACancelAsksAfresh() {
    QFETCH(QStringList, between);
    QFETCH(int, ownReads);
    QVERIFY(readyToStart(*m_rig));
    const QByteArray capabilities = target("account/reference-images/capabilities");
    // A held reply stays unsent until releaseHeld(), so the read neither succeeds nor fails by
    // itself while the steps run.
    ScriptedReply hanging = failure(404, "not found");
    hanging.delivery = ScriptedReply::Delivery::Held;
    const auto reads = [&] {
        return int(m_rig->apiRequests("account/reference-images/capabilities").size());
    };
    const auto startsSent = [&] { return int(m_rig->apiRequests("account/live/start").size()); };
    // A failing QCOMPARE in here leaves the lambda and not the test: the failure is recorded, but
    // the steps after the call still run.
    const auto cancel = [&] {
        m_rig->controller().action("stopLive");
        QCOMPARE(state("status").toString(), QStringLiteral("已取消连接"));
        QCOMPARE(state("startupPreparing").toBool(), false);
    };
    m_rig->service().setReply("POST", target("account/live/start"), reply(startPayload()));
    m_rig->service().setReply("POST", target("account/logout"), reply({}));

    // Queued, not set: one read uses it up, and the next gets the route's standing reply unless a
    // step queues another.
    m_rig->service().queueReply("GET", capabilities, hanging);
    m_rig->controller().action("startLive");
    // The cancel must meet a read that has already reached the service. Cancelling earlier would
    // test a request that was never sent.
    QTRY_COMPARE(m_rig->service().heldReplies(), 1);
    cancel();

    for (const QString& step : std::as_const(between)) {
        if (step == "start held") {
            // Reads are counted relative to this point, because the abandoned first read is
            // already in the list.
            const int readsBefore = reads();
            m_rig->service().queueReply("GET", capabilities, hanging);
            m_rig->controller().action("startLive");
            QTRY_COMPARE(reads(), readsBefore + 1);
            QTRY_VERIFY(m_rig->service().heldReplies() > 0);
        } else if (step == "cancel") {
            cancel();
        } else if (step == "sign out") {
            // Signing out also takes away what a start needs, so readyToStart() has to build it up
            // again before the last start.
            m_rig->controller().action("logout");
            QTRY_COMPARE(state("loggedIn").toBool(), false);
            QVERIFY(readyToStart(*m_rig));
        } else if (step == "route") {
            m_rig->controller().action("apiRoute", {{"route", 2}});
            QTRY_COMPARE(state("apiRoute").toInt(), 2);
        } else if (step == "start") {
            m_rig->controller().action("startLive");
            QTRY_COMPARE(state("liveState").toString(), QStringLiteral("connecting"));
        } else if (step == "stop") {
            // Replaces the unanswered stop from init(), since this step has to get back to "idle".
            // That takes the service's final account as well as the media service's stopped
            // signal.
            m_rig->service().setReply("POST", target("account/live/stop"), reply(ended(*m_rig)));
            m_rig->controller().action("stopLive");
            emit m_rig->media().stopped();
            QTRY_COMPARE(state("liveState").toString(), QStringLiteral("idle"));
            // After a session the start conditions have to be met again: the preview, a fresh
            // camera picture and the armed output. The wait for liveStartAllowed confirms it
            // before the test goes on.
            access().setPreviewOn(true); // the preview is back
            emit m_rig->media().snapshot(cameraSnapshot(), {});
            emit m_rig->media().virtualArmed(true, true);
            QTRY_VERIFY(state("liveStartAllowed").toBool());
        }
    }

    // Both counts are taken right before the last start, so the differences below belong to it and
    // not to the steps.
    const int readsBefore = reads();
    const int startsBefore = startsSent();
    m_rig->controller().action("startLive");
    QVERIFY2(QTest::qWaitFor([&] { return startsSent() > startsBefore; }, 60000),
             qPrintable(state("status").toString() + QStringLiteral("; routes: ") +
                        routes(*m_rig).join(QStringLiteral(", "))));
    QCOMPARE(reads() - readsBefore, ownReads);
    QTRY_COMPARE(state("liveState").toString(), QStringLiteral("connecting"));

    // The abandoned reads answer late: the start goes on as it was.
    m_rig->service().releaseHeld();
    // Once nothing is held any more the late answers are on their way; the state must still be
    // "connecting" and no second start may have been sent.
    QTRY_COMPARE(m_rig->service().heldReplies(), 0);
    QCOMPARE(state("liveState").toString(), QStringLiteral("connecting"));
    QCOMPARE(startsSent(), startsBefore + 1);
}

// The start's own reference upload holds the link, and the wallet read sent meanwhile gets no answer (it
// starved behind the upload): the balance shown stays as it was read, and the start goes on once the
// upload is answered, instead of ending on "balance temporarily unavailable".
void ControllerLiveStartTest::aWalletReadItsUploadStarvedStopsNoStart() {
    QVERIFY(readyToStart(*m_rig));
    // Large enough that its upload is given longer than a wallet read's time-out.
    QByteArray image(1024 * 1024, Qt::Uninitialized);
    QRandomGenerator noise(61);
    noise.fillRange(reinterpret_cast<quint32*>(image.data()), image.size() / qsizetype{sizeof(quint32)});
    const QString reference =
        QStringLiteral("data:image/jpeg;base64,") + QString::fromLatin1(image.toBase64());
    access().setReferences({reference, {}, {}, {}});
    m_rig->service().setReply("GET", target("account/reference-images/capabilities"),
                              reply({{"version", 1}, {"enabled", true}}));
    // No stored image, so the start has to upload and can be caught while it waits for that
    // upload.
    m_rig->service().setReply("POST", target("account/reference-images/resolve"),
                              jsonReply(200, R"({"success":true,"data":null})"));
    ScriptedReply upload =
        reply({{"sha256", referenceCacheKey(reference)},
               {"image_id", QUuid::createUuid().toString(QUuid::WithoutBraces)},
               {"expires_at", m_rig->clock().utcNow().addSecs(3600).toString(Qt::ISODate)}});
    upload.delivery = ScriptedReply::Delivery::Held; // the upload takes its time
    m_rig->service().setReply("POST", target("account/reference-images"), upload);
    m_rig->service().setReply("POST", target("account/live/start"), reply(startPayload()));
    const QByteArray wallet = target("account/wallet");
    // One unanswered reply for each of the two wallet reads below; with a single one queued, the
    // second read would be answered from the route's standing reply.
    m_rig->service().queueReply("GET", wallet, ScriptedReply::none());
    m_rig->service().queueReply("GET", wallet, ScriptedReply::none());

    m_rig->controller().action("startLive");
    // The upload has reached the service and its answer is held back, so the wallet reads that
    // follow fall into the time of the upload.
    QTRY_COMPARE(m_rig->service().heldReplies(), 1);
    access().refreshWallet();
    access().refreshWallet(); // asked again once the first read is over: its second request shows that
    // The limit is generous because the first read has to run into its real time-out before the
    // second request is sent.
    QTRY_VERIFY_WITH_TIMEOUT(m_rig->apiRequests("account/wallet").size() == 2, 60000);
    // A read that failed during the upload neither marks the balance as outdated nor takes back
    // the permission to start.
    QCOMPARE(state("walletStale").toBool(), false);
    QCOMPARE(state("liveStartAllowed").toBool(), true);

    m_rig->service().releaseHeld();
    QVERIFY2(account_steps::waitForRoute(*m_rig, "account/live/start"),
             qPrintable(state("status").toString() + QStringLiteral("; routes: ") +
                        routes(*m_rig).join(QStringLiteral(", "))));
    QTRY_COMPARE(state("liveState").toString(), QStringLiteral("connecting"));
}

// The service still holds a session of this account: it is named, stopped and settled.
void ControllerLiveStartTest::aPendingSessionIsSettled() {
    QVERIFY(readyToStart(*m_rig));
    // Gives the stop a final account in place of init()'s silence, so that the old session can be
    // settled and its 3 points shown.
    m_rig->service().setReply("POST", target("account/live/stop"),
                              reply({{"session_id", "s-old"}, {"state", "ended"}, {"billed_points", 3}}));
    QVERIFY(
        startSession(*m_rig, failure(409, "已有进行中的会话", "live_pending", {{"session_id", "s-old"}})));
    // The id comes from the data of the 409 reply, since this attempt was given no session of its
    // own.
    QCOMPARE(state("liveSessionId").toString(), QStringLiteral("s-old"));
    QCOMPARE(state("status").toString(), QStringLiteral("本次 AI 连接未完成"));
    QVERIFY(stopSent());
    QCOMPARE(lastStopBody().value("session_id").toString(), QStringLiteral("s-old"));
    // The service's answer alone does not finish the stop; the test also reports the media side as
    // stopped before it waits for "idle".
    emit m_rig->media().stopped();
    QTRY_COMPARE(state("liveState").toString(), QStringLiteral("idle"));
    QCOMPARE(state("sessionBilledPoints").toDouble(), 3.0);
    QCOMPARE(state("status").toString(), QStringLiteral("本次 AI 连接未完成；账单已核验"));
}

void ControllerLiveStartTest::firstFrameWatchdog_data() {
    QTest::addColumn<bool>("firstPacket");
    QTest::addColumn<int>("interval");
    QTest::addColumn<QString>("status");
    QTest::newRow("nothing sent within 5 s") << false << 5000 << "摄像头未能及时发送，已停止并核账";
    QTest::newRow("sent, no AI picture within 12 s") << true << 12000 << kNoPicture;
}

// The timer covers two stages in turn. It starts at 5 s, waiting for the first packet, and a
// snapshot with firstPacketSent moves it to 12 s, waiting for the AI picture. The interval is
// checked before the timer is fired by hand, so neither time is really waited for.
void ControllerLiveStartTest::firstFrameWatchdog() {
    QFETCH(bool, firstPacket);
    QFETCH(int, interval);
    QFETCH(QString, status);
    QVERIFY(startSession(*m_rig, reply(startPayload())));
    emit m_rig->media().started(true);
    if (firstPacket) {
        QJsonObject sending = cameraSnapshot();
        sending["active"] = true;
        sending["firstPacketSent"] = true;
        emit m_rig->media().snapshot(sending, {});
    }
    QCOMPARE(access().timer("firstFrameTimer")->interval(), interval);
    access().fire("firstFrameTimer");
    QCOMPARE(state("liveState").toString(), QStringLiteral("stopping"));
    QCOMPARE(state("status").toString(), status);
    QTRY_VERIFY(incidentKinds(*m_rig).contains("no_first_frame"));
}

// Deadline A is 15 s after the start and applies until the first picture; with a picture, deadline
// B at 18 s applies. The rows try each one at its exact limit and just before it.
void ControllerLiveStartTest::startupDeadlines_data() {
    QTest::addColumn<bool>("picture");   // the first AI picture came (before the deadline)
    QTest::addColumn<qint64>("laterMs"); // time since the start when the timer fires or the picture comes
    QTest::addColumn<bool>("stops");
    QTest::addColumn<QString>("status");
    QTest::addColumn<QString>("incident");
    QTest::newRow("no picture by A") << false << qint64(15000) << true << kNoPicture << "no_first_frame";
    QTest::newRow("the timer fired early") << false << qint64(14000) << false << ""
                                           << "";
    QTest::newRow("picture, unconfirmed by B")
        << true << qint64(18000) << true << kUnconfirmed << "rtc_error";
    QTest::newRow("picture, B not reached") << true << qint64(17900) << false << ""
                                            << "";
}

void ControllerLiveStartTest::startupDeadlines() {
    QFETCH(bool, picture);
    QFETCH(qint64, laterMs);
    QFETCH(bool, stops);
    QFETCH(QString, status);
    QFETCH(QString, incident);
    // runSession() brings the picture without moving the clock, so laterMs counts from the start
    // in both cases.
    if (picture)
        QVERIFY(runSession(*m_rig, false)); // the output confirmation never arrives
    else
        QVERIFY(startSession(*m_rig, reply(startPayload())));
    m_rig->service().setReply("POST", target("account/live/output-ready"), ScriptedReply::none());
    m_rig->clock().advance(laterMs);
    // The handler must go by the clock and not by the fact that the timer fired: called too early,
    // it has to arm the timer again.
    access().fire("startupDeadlineTimer");
    if (!stops) {
        QCOMPARE(state("liveState").toString(),
                 picture ? QStringLiteral("running") : QStringLiteral("connecting"));
        QVERIFY(access().timer("startupDeadlineTimer")->isActive()); // waits for the rest
        // The rest is the deadline minus the time gone: 15000 - 14000 = 1000 without a picture,
        // 18000 - 17900 = 100 with one.
        QCOMPARE(access().timer("startupDeadlineTimer")->interval(), picture ? 100 : 1000);
        return;
    }
    QCOMPARE(state("liveState").toString(), QStringLiteral("stopping"));
    QCOMPARE(state("status").toString(), status);
    QCOMPARE(access().stopReason(), QStringLiteral("startup_timeout"));
    QVERIFY(stopSent());
    QCOMPARE(lastStopBody().value("reason").toString(), QStringLiteral("startup_timeout"));
    QTRY_VERIFY(incidentKinds(*m_rig).contains(incident));
}

// The first AI picture comes when deadline A has passed: the attempt stops instead of running.
void ControllerLiveStartTest::aPictureAfterDeadlineAStops() {
    QVERIFY(startSession(*m_rig, reply(startPayload())));
    emit m_rig->media().started(true);
    // Exactly 15000 ms already counts as too late. The deadline timer is not fired here, so the
    // check must be made when the picture arrives.
    m_rig->clock().advance(15000);
    emit m_rig->media().snapshot(pictureSnapshot(), {});
    QCOMPARE(state("liveState").toString(), QStringLiteral("stopping"));
    QCOMPARE(state("status").toString(), kNoPicture);
    QCOMPARE(access().stopReason(), QStringLiteral("startup_timeout"));
    QVERIFY(m_rig->apiRequests("account/live/output-ready").isEmpty());
    QVERIFY(stopSent());
    QCOMPARE(lastStopBody().value("reason").toString(), QStringLiteral("startup_timeout"));
}

// A reply is accepted only when it confirms the output for this session. A 503 is worth another
// try, while a 400 or a reported time-out ends the session.
void ControllerLiveStartTest::outputConfirmation_data() {
    QTest::addColumn<QString>("answer");
    QTest::addColumn<QString>("outcome"); // "confirmed", "retry", "stopped"
    QTest::newRow("confirmed") << "confirmed"
                               << "confirmed";
    QTest::newRow("another session") << "other session"
                                     << "stopped";
    QTest::newRow("timed out") << "timed out"
                               << "stopped";
    QTest::newRow("a server error is tried again") << "503"
                                                   << "retry";
    QTest::newRow("a lasting failure") << "400"
                                       << "stopped";
}

void ControllerLiveStartTest::outputConfirmation() {
    QFETCH(QString, answer);
    QFETCH(QString, outcome);
    QVERIFY(startSession(*m_rig, reply(startPayload())));
    // Built after the session has started, because the reply has to repeat the binding that the
    // request carries.
    ScriptedReply confirmation = reply(withBinding(*m_rig, {{"output_confirmed", true}}));
    // Says confirmed, but for session "s-2": the flag alone must not be enough.
    if (answer == "other session")
        confirmation = reply({{"session_id", "s-2"}, {"output_confirmed", true}});
    else if (answer == "timed out")
        confirmation = reply(withBinding(*m_rig, {{"output_confirmed", false}, {"timed_out", true}}));
    else if (answer == "503" || answer == "400")
        confirmation = failure(answer.toInt(), "x");
    // Has to be in place before the picture is emitted below, since the picture sets off the
    // request.
    m_rig->service().setReply("POST", target("account/live/output-ready"), confirmation);
    emit m_rig->media().started(true);
    emit m_rig->media().snapshot(pictureSnapshot(), {});
    QVERIFY(account_steps::waitForRoute(*m_rig, "account/live/output-ready"));
    if (outcome == "confirmed") {
        // The confirmation lifts the guard and stops the deadline timer, so the session can no
        // longer be ended by deadline B.
        QTRY_VERIFY(!access().startupGuard());
        QVERIFY(!access().timer("startupDeadlineTimer")->isActive());
        QCOMPARE(state("liveState").toString(), QStringLiteral("running"));
        return;
    }
    if (outcome == "retry") {
        QTRY_VERIFY(access().timer("outputConfirmTimer")->isActive());
        QVERIFY(access().timer("outputConfirmTimer")->interval() <= 500);
        // The good answer is set before the retry timer is fired, so the second request meets it;
        // two requests in total show that one retry was enough.
        m_rig->service().setReply("POST", target("account/live/output-ready"),
                                  reply(withBinding(*m_rig, {{"output_confirmed", true}})));
        access().fire("outputConfirmTimer");
        QTRY_VERIFY(!access().startupGuard());
        QCOMPARE(m_rig->apiRequests("account/live/output-ready").size(), 2);
        QCOMPARE(state("liveState").toString(), QStringLiteral("running"));
        return;
    }
    QTRY_COMPARE(state("liveState").toString(), QStringLiteral("stopping"));
    QCOMPARE(state("status").toString(), kUnconfirmed);
    QCOMPARE(access().stopReason(), QStringLiteral("startup_unconfirmed"));
    QVERIFY(stopSent());
    // As with the refused start replies, "startup_unconfirmed" stays inside the client and the
    // service is told "user_stop".
    QCOMPARE(lastStopBody().value("reason").toString(), QStringLiteral("user_stop"));
}

QTEST_MAIN(ControllerLiveStartTest)
#include "controller_live_start_test.moc"
