// A running AI live session against the service stand-in, with the scripted media service: heartbeats
// and their answers, the stop and the settlement in either order of the stop answer and the native stop,
// the settlement poll and the repeated stop, the reference switch and its reports, and quit.

#include "support/account_steps.h"
#include "support/live_steps.h"
#include "support/local_service.h"

#include <QCryptographicHash>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QTest>
#include <QTranslator>

using namespace live_steps;

Q_DECLARE_METATYPE(ScriptedReply)

namespace {

const QString kInterrupted = QStringLiteral("连接中断，AI 已停止，账单核实中");
const QString kSettled = QStringLiteral("会话已停止，实际扣费已核验");
const QString kStillSettling = QStringLiteral("画面已停止，正在核实实际扣费；未用预留将退回");
const QString kUnconfirmedSwitch = QStringLiteral("切换结果暂未确认，请留意画面变化。");
const QString kSendingSwitch = QStringLiteral("正在发送参考方案…");
const QString kNotCompleted = QStringLiteral("请求未完成，请检查网络后重试");
const QString kPolicyNotSynchronized = QStringLiteral("支付配置暂未同步，已暂停新支付");

} // namespace

class ControllerLiveSessionTest : public QObject {
    Q_OBJECT

public:
    static void initMain() { ControllerRig::prepareApplication(); }

private slots:
    void init();
    void cleanup() { m_rig.reset(); }

    void heartbeatsCarryTheBinding();
    void heartbeatAnswers_data();
    void heartbeatAnswers();
    void aConfirmedSessionToleratesOneMiss();
    void heartbeatsStarvedByTheOwnUploadAreNoMiss();
    void aHeartbeatSentBehindTheUploadIsNoMissWhenItFailsAfterIt();
    void heartbeatConfirmsTheStart_data();
    void heartbeatConfirmsTheStart();
    void stopAnswerAndNativeStopInEitherOrder_data();
    void stopAnswerAndNativeStopInEitherOrder();
    void aCameraChangeAfterTheStopKeepsTheResumedPreview();
    void anAnswerAboutAnotherSessionSettlesByPolling();
    void anAnswerNamingNoSessionSettlesNothing_data();
    void anAnswerNamingNoSessionSettlesNothing();
    void theStopIsAskedAgainOnly10SecondsLater_data();
    void theStopIsAskedAgainOnly10SecondsLater();
    void theFinalStatusIsInTheInterfaceLanguage_data();
    void theFinalStatusIsInTheInterfaceLanguage();
    void billedPointsAsTextAreNotShown();
    void anOutageKeepsTheStopCauseOnShow_data();
    void anOutageKeepsTheStopCauseOnShow();
    void aStopDuringTheStartSettlesInsteadOfStarting();
    void referenceSwitchReports();
    void aSwitchUnconfirmedAfter15Seconds();
    void switchFailuresKeepTheSessionRunning_data();
    void switchFailuresKeepTheSessionRunning();
    void aFailedSwitchSelectsTheReferenceInUse_data();
    void aFailedSwitchSelectsTheReferenceInUse();
    void aFailedSwitchUploadSelectsTheReferenceInUse();
    void aSwitchSaysSoFromTheStartOfItsUpload();
    void aBackgroundFailureKeepsAFreshSwitchFailure_data();
    void aBackgroundFailureKeepsAFreshSwitchFailure();
    void aBackgroundFailureLeavesASwitchSending_data();
    void aBackgroundFailureLeavesASwitchSending();
    void quitWhileIdle();
    void quitWhileStopping();
    void quitWhileSettling();
    void quitWhenTheStopIsAnswered401();

private:
    [[nodiscard]] QVariant state(const char* key) { return m_rig->controller().state().value(key); }
    [[nodiscard]] ControllerTestAccess& access() { return m_rig->access(); }
    void scriptHeartbeat(const QJsonObject& payload) {
        m_rig->service().setReply("POST", target("account/live/heartbeat"), reply(payload));
    }
    // Fires the heartbeat timer and waits until the heartbeat's answer was handled.
    bool heartbeat();
    bool waitForStops(int count) { return account_steps::waitForRoute(*m_rig, "account/live/stop", count); }
    // A reference report of command "c-1" as a heartbeat answer carries it.
    [[nodiscard]] QJsonObject report(const QString& commandState, bool confirmationExpected = true) const;
    // A running session switching to the reference in slot 1, its command "c-1" reported as "queued".
    bool switching();
    // A running session switching to the reference in slot 1 whose switch request the service holds
    // unanswered (the upload takes its time); heartbeats, sent by hand, and the stop are never answered.
    bool switchHeldByTheService();
    // The running session's switch to slot 1, which uploads the new reference first, `upload` its answer;
    // true once the upload was asked for.
    bool switchingThroughAnUpload(const ScriptedReply& upload);
    // The answer to an upload of slot 1's reference ("ABC") that the service stored, held if `held`.
    [[nodiscard]] ScriptedReply storedReference(bool held) const;
    // The payment policy's refresh nobody waits for fails; true once its failure was handled.
    bool aPaymentRefreshFails();

    std::unique_ptr<ControllerRig> m_rig;
};

void ControllerLiveSessionTest::init() {
    m_rig = std::make_unique<ControllerRig>();
    QVERIFY(m_rig->makeReady());
}

bool ControllerLiveSessionTest::heartbeat() {
    const int before = m_rig->apiRequests("account/live/heartbeat").size();
    access().fire("heartbeatTimer");
    return account_steps::waitForRoute(*m_rig, "account/live/heartbeat", before + 1) &&
           QTest::qWaitFor([&] { return !access().heartbeatInFlight(); }, 10000);
}

QJsonObject ControllerLiveSessionTest::report(const QString& commandState, bool confirmationExpected) const {
    return {{"session_id", kSessionId},
            {"state", "running"},
            {"reference_command", QJsonObject{{"command_id", "c-1"},
                                              {"session_id", kSessionId},
                                              {"command_state", commandState},
                                              {"confirmation_expected", confirmationExpected}}}};
}

void ControllerLiveSessionTest::heartbeatsCarryTheBinding() {
    QVERIFY(runSession(*m_rig));
    QVERIFY(heartbeat());
    QCOMPARE(bodies(*m_rig, "account/live/heartbeat").first(), binding(*m_rig));
    QCOMPARE(state("liveState").toString(), QStringLiteral("running"));

    // While stopping, a tick sends nothing.
    m_rig->service().setReply("POST", target("account/live/stop"), ScriptedReply::none());
    m_rig->controller().action("stopLive");
    QVERIFY(!access().timer("heartbeatTimer")->isActive());
    const int sent = m_rig->apiRequests("account/live/heartbeat").size();
    access().fire("heartbeatTimer");
    QVERIFY(waitForStops(1));
    QCOMPARE(m_rig->apiRequests("account/live/heartbeat").size(), sent);
}

void ControllerLiveSessionTest::heartbeatAnswers_data() {
    QTest::addColumn<QJsonObject>("answer");
    QTest::addColumn<QString>("status"); // empty: the session runs on
    QTest::addColumn<QString>("reason"); // of the stop request
    QTest::newRow("ended: the budget is used up") << QJsonObject{{"session_id", kSessionId},
                                                                 {"state", "ended"},
                                                                 {"stop_reason", "session_budget_exhausted"}}
                                                  << "本次可用时长已结束，AI 已停止"
                                                  << "user_stop";
    QTest::newRow("stopping") << QJsonObject{{"session_id", kSessionId}, {"state", "stopping"}}
                              << "服务端正在核账"
                              << "user_stop";
    QTest::newRow("reconcile required after a start-up time-out")
        << QJsonObject{{"session_id", kSessionId},
                       {"state", "reconcile_required"},
                       {"stop_reason", "startup_timeout"}}
        << "暂未收到 AI 画面，请重试"
        << "startup_timeout";
    QTest::newRow("another session's end is not ours")
        << QJsonObject{{"session_id", "s-2"}, {"state", "ended"}} << ""
        << "";
    QTest::newRow("another start's key is not ours") << QJsonObject{{"session_id", kSessionId},
                                                                    {"start_request_key", "bound-v1:other"},
                                                                    {"state", "ended"}}
                                                     << ""
                                                     << "";
}

void ControllerLiveSessionTest::heartbeatAnswers() {
    QFETCH(QJsonObject, answer);
    QFETCH(QString, status);
    QFETCH(QString, reason);
    QVERIFY(runSession(*m_rig));
    m_rig->service().setReply("POST", target("account/live/stop"), ScriptedReply::none());
    scriptHeartbeat(answer);
    QVERIFY(heartbeat());
    if (status.isEmpty()) {
        QCOMPARE(state("liveState").toString(), QStringLiteral("running"));
        return;
    }
    QCOMPARE(state("liveState").toString(), QStringLiteral("stopping"));
    QCOMPARE(state("status").toString(), status);
    QVERIFY(waitForStops(1));
    QCOMPARE(bodies(*m_rig, "account/live/stop").first().value("reason").toString(), reason);
}

void ControllerLiveSessionTest::aConfirmedSessionToleratesOneMiss() {
    QVERIFY(runSession(*m_rig));
    access().timer("heartbeatTimer")->stop(); // each heartbeat of the queued answers is sent by hand
    m_rig->service().setReply("POST", target("account/live/stop"), ScriptedReply::none());
    scriptHeartbeat({{"session_id", kSessionId}, {"state", "running"}});
    m_rig->service().queueReply("POST", target("account/live/heartbeat"), failure(503, "busy"));
    QVERIFY(heartbeat()); // missed once: tolerated
    QCOMPARE(state("liveState").toString(), QStringLiteral("running"));
    QVERIFY(heartbeat()); // answered: the miss is forgotten
    m_rig->service().queueReply("POST", target("account/live/heartbeat"), failure(503, "busy"));
    QVERIFY(heartbeat());
    QCOMPARE(state("liveState").toString(), QStringLiteral("running"));
    m_rig->service().queueReply("POST", target("account/live/heartbeat"), failure(503, "busy"));
    QVERIFY(heartbeat()); // twice in a row
    QCOMPARE(state("liveState").toString(), QStringLiteral("stopping"));
    QCOMPARE(state("status").toString(), kInterrupted);
}

// The person's own reference switch holds the link (its answer is long in coming): heartbeats sent
// meanwhile get no answer in their time, starved behind the upload, and the session runs on however many
// there are. Once the switch is answered, two missed heartbeats in a row stop it again.
void ControllerLiveSessionTest::heartbeatsStarvedByTheOwnUploadAreNoMiss() {
    QVERIFY(switchHeldByTheService());

    for (int starved = 0; starved < 3; ++starved) {
        QVERIFY(heartbeat());
        QCOMPARE(state("liveState").toString(), QStringLiteral("running"));
    }
    m_rig->service().releaseHeld();
    QTRY_VERIFY(!state("referenceSwitchSubmitting").toBool());
    QVERIFY(heartbeat());
    QCOMPARE(state("liveState").toString(), QStringLiteral("running"));
    QVERIFY(heartbeat());
    QCOMPARE(state("liveState").toString(), QStringLiteral("stopping"));
    QCOMPARE(state("status").toString(), kInterrupted);
}

// A heartbeat that left while the person's own reference switch held the link, and whose failure comes
// only after the switch was answered, waited behind the upload all the same: no miss. The first missed
// heartbeat after it is tolerated as ever.
void ControllerLiveSessionTest::aHeartbeatSentBehindTheUploadIsNoMissWhenItFailsAfterIt() {
    QVERIFY(switchHeldByTheService());

    const int sent = m_rig->apiRequests("account/live/heartbeat").size();
    access().fire("heartbeatTimer");
    QVERIFY(account_steps::waitForRoute(*m_rig, "account/live/heartbeat", sent + 1));
    m_rig->service().releaseHeld();
    QTRY_VERIFY(!state("referenceSwitchSubmitting").toBool());
    QVERIFY2(access().heartbeatInFlight(), "the heartbeat failed before the switch was answered");
    QTRY_VERIFY_WITH_TIMEOUT(!access().heartbeatInFlight(), 10000);
    QCOMPARE(state("liveState").toString(), QStringLiteral("running"));
    QVERIFY(heartbeat()); // the first miss
    QCOMPARE(state("liveState").toString(), QStringLiteral("running"));
}

void ControllerLiveSessionTest::heartbeatConfirmsTheStart_data() {
    QTest::addColumn<QJsonObject>("guard");
    QTest::addColumn<bool>("confirms");
    QTest::newRow("confirmed") << QJsonObject{{"version", 1}, {"output_confirmed", true}} << true;
    QTest::newRow("confirmed but timed out")
        << QJsonObject{{"version", 1}, {"output_confirmed", true}, {"timed_out", true}} << false;
}

// Before the output confirmation answers, a heartbeat may confirm the start; a failure stops it.
void ControllerLiveSessionTest::heartbeatConfirmsTheStart() {
    QFETCH(QJsonObject, guard);
    QFETCH(bool, confirms);
    QVERIFY(runSession(*m_rig, false));
    scriptHeartbeat(withBinding(*m_rig, {{"state", "running"}, {"startup_guard", guard}}));
    QVERIFY(heartbeat());
    QCOMPARE(access().startupGuard(), !confirms);
    QCOMPARE(state("liveState").toString(), QStringLiteral("running"));
    if (confirms)
        return;
    m_rig->service().setReply("POST", target("account/live/stop"), ScriptedReply::none());
    m_rig->service().queueReply("POST", target("account/live/heartbeat"), failure(400, "bad"));
    QVERIFY(heartbeat());
    QCOMPARE(state("status").toString(), kInterrupted);
}

void ControllerLiveSessionTest::stopAnswerAndNativeStopInEitherOrder_data() {
    QTest::addColumn<bool>("answerFirst");
    QTest::newRow("the stop answer first") << true;
    QTest::newRow("the native stop first") << false;
}

void ControllerLiveSessionTest::stopAnswerAndNativeStopInEitherOrder() {
    QFETCH(bool, answerFirst);
    QVERIFY(runSession(*m_rig));
    m_rig->service().setReply("POST", target("account/live/stop"), reply(ended(*m_rig, 37)));
    m_rig->service().clearRequests();
    m_rig->controller().action("stopLive");
    QCOMPARE(state("liveState").toString(), QStringLiteral("stopping"));
    QCOMPARE(state("status").toString(), QStringLiteral("正在停止 AI 并核账"));
    QVERIFY(m_rig->media().operations().contains("stopSession"));
    if (answerFirst) {
        QTRY_VERIFY(access().stopReplyReceived()); // the native stop is still out
        QCOMPARE(state("liveState").toString(), QStringLiteral("stopping"));
        emit m_rig->media().stopped();
    } else {
        emit m_rig->media().stopped();
        QCOMPARE(state("liveState").toString(), QStringLiteral("stopping"));
    }
    QTRY_COMPARE(state("liveState").toString(), QStringLiteral("idle"));
    QCOMPARE(state("sessionBilledPoints").toDouble(), 37.0);
    QCOMPARE(state("status").toString(), kSettled);
    QCOMPARE(bodies(*m_rig, "account/live/stop").first(), withBinding(*m_rig, {{"reason", "user_stop"}}));
    // The wallet is read again after the stop.
    QVERIFY(account_steps::waitForRoute(*m_rig, "account/wallet"));
    const QStringList order = routes(*m_rig);
    QVERIFY(order.indexOf("account/live/stop") < order.lastIndexOf("account/wallet"));
}

// The preview comes back after a stop; turning the picture afterwards must not switch the camera off.
void ControllerLiveSessionTest::aCameraChangeAfterTheStopKeepsTheResumedPreview() {
    QVERIFY(runSession(*m_rig));
    access().setCameraId(QStringLiteral("usb-camera"));
    m_rig->service().setReply("POST", target("account/live/stop"), reply(ended(*m_rig, 37)));
    m_rig->controller().action("stopLive");
    emit m_rig->media().stopped();
    QTRY_COMPARE(state("liveState").toString(), QStringLiteral("idle"));
    QCOMPARE(state("cameraOn").toBool(), true);

    m_rig->media().calls.clear();
    m_rig->controller().action("camera", {{"rotation", 90}});
    QCOMPARE(state("rotation").toInt(), 90);
    QCOMPARE(state("cameraOn").toBool(), true);
    QCOMPARE(m_rig->media().operations().count("configurePreview"), 1);
    const auto preview = m_rig->media().calls.at(m_rig->media().operations().indexOf("configurePreview"));
    QCOMPARE(preview.arguments.at(1).toBool(), true); // enabled
    QCOMPARE(preview.arguments.at(3).toInt(), 90);
}

// The service names another session: "settling" polls every 1.5 s and asks again to stop after 10 s.
void ControllerLiveSessionTest::anAnswerAboutAnotherSessionSettlesByPolling() {
    QVERIFY(runSession(*m_rig));
    m_rig->service().setReply("POST", target("account/live/stop"),
                              reply({{"session_id", "s-2"}, {"state", "ended"}, {"billed_points", 5}}));
    m_rig->service().setReply("GET", target("account/live/current"),
                              reply(withBinding(*m_rig, {{"state", "running"}})));
    m_rig->controller().action("stopLive");
    emit m_rig->media().stopped();
    QTRY_COMPARE(state("liveState").toString(), QStringLiteral("settling"));
    QCOMPARE(state("sessionBilledPoints"), QVariant());
    QCOMPARE(state("status").toString(), kStillSettling);
    QTimer* settle = access().timer("settleTimer");
    QVERIFY(settle->isActive());
    QCOMPARE(settle->interval(), 1500);

    // Still running on the service 9.9 s after the stop: no new stop yet.
    m_rig->clock().advance(9900);
    access().fire("settleTimer");
    QVERIFY(account_steps::waitForRoute(*m_rig, "account/live/current"));
    QTRY_VERIFY(!access().settlePollInFlight());
    const RecordedRequest poll = m_rig->apiRequests("account/live/current").first();
    QCOMPARE(poll.queryItems().queryItemValue("session_id", QUrl::FullyDecoded), kSessionId);
    QCOMPARE(poll.queryItems().queryItemValue("start_request_key", QUrl::FullyDecoded),
             access().startRequestKey());
    QVERIFY(poll.query().contains("bound-v1%3A")); // fully percent-encoded
    QCOMPARE(m_rig->apiRequests("account/live/stop").size(), 1);

    // 10 s after it: the stop is sent again (its answer names the other session once more).
    m_rig->clock().advance(100);
    access().fire("settleTimer"); // or the timer's own next tick, should a poll still be out
    QVERIFY(waitForStops(2));
    QTRY_VERIFY(!access().stopLatch());
    QCOMPARE(state("liveState").toString(), QStringLiteral("settling"));

    // Closed on the service: settled with the points it billed.
    m_rig->service().setReply("GET", target("account/live/current"), reply(ended(*m_rig, 37)));
    access().fire("settleTimer");
    QTRY_COMPARE(state("liveState").toString(), QStringLiteral("idle"));
    QCOMPARE(state("sessionBilledPoints").toDouble(), 37.0);
    QCOMPARE(state("status").toString(), kSettled);
    QVERIFY(!settle->isActive());
}

// A stop answer that names neither the session nor the cancel of its start says nothing about this
// session: it is settled by polling, whatever state the answer reports.
void ControllerLiveSessionTest::anAnswerNamingNoSessionSettlesNothing_data() {
    QTest::addColumn<QJsonObject>("answer");
    QTest::newRow("no session named") << QJsonObject{{"state", "ended"}, {"billed_points", 5}};
    QTest::newRow("a cancel without the start's key") << QJsonObject{{"cancelled", true}, {"state", "ended"}};
    QTest::newRow("only the start's key, not cancelled")
        << QJsonObject{{"start_request_key", "<key>"}, {"state", "ended"}, {"billed_points", 5}};
}

void ControllerLiveSessionTest::anAnswerNamingNoSessionSettlesNothing() {
    QFETCH(QJsonObject, answer);
    QVERIFY(runSession(*m_rig));
    if (answer.contains("start_request_key"))
        answer.insert("start_request_key", access().startRequestKey());
    m_rig->service().setReply("POST", target("account/live/stop"), reply(answer));
    m_rig->service().setReply("GET", target("account/live/current"), ScriptedReply::none());
    m_rig->controller().action("stopLive");
    emit m_rig->media().stopped();
    QTRY_VERIFY(!access().stopLatch());
    QCOMPARE(state("liveState").toString(), QStringLiteral("settling"));
    QCOMPARE(state("sessionBilledPoints"), QVariant());
    QCOMPARE(state("status").toString(), kStillSettling);
    QVERIFY(access().timer("settleTimer")->isActive());
}

// A session the service still holds is asked again to stop 10 s after the last stop request, not sooner.
void ControllerLiveSessionTest::theStopIsAskedAgainOnly10SecondsLater_data() {
    QTest::addColumn<int>("afterMs");
    QTest::addColumn<bool>("askedAgain");
    QTest::newRow("5 s") << 5000 << false;
    QTest::newRow("9.999 s") << 9999 << false;
    QTest::newRow("10 s") << 10000 << true;
}

void ControllerLiveSessionTest::theStopIsAskedAgainOnly10SecondsLater() {
    QFETCH(int, afterMs);
    QFETCH(bool, askedAgain);
    QVERIFY(runSession(*m_rig));
    m_rig->service().setReply("POST", target("account/live/stop"), failure(500, "down"));
    m_rig->service().setReply("GET", target("account/live/current"),
                              reply(withBinding(*m_rig, {{"state", "running"}})));
    m_rig->controller().action("stopLive");
    emit m_rig->media().stopped();
    QTRY_COMPARE(state("liveState").toString(), QStringLiteral("settling"));
    QVERIFY(!access().stopLatch());
    // A repeated stop stays unanswered: its failure would clear the latch before the check below.
    m_rig->service().setReply("POST", target("account/live/stop"), ScriptedReply::none());
    m_rig->clock().advance(afterMs);
    access().fire("settleTimer");
    QVERIFY(account_steps::waitForRoute(*m_rig, "account/live/current"));
    QTRY_VERIFY(!access().settlePollInFlight());
    // Asking again latches the stop at once, before its request goes out.
    QCOMPARE(access().stopLatch(), askedAgain);
    QVERIFY(waitForStops(askedAgain ? 2 : 1));
}

// The final status gives the cause of the stop as the view shows messages: in the interface language,
// with a number in it kept.
void ControllerLiveSessionTest::theFinalStatusIsInTheInterfaceLanguage_data() {
    QTest::addColumn<bool>("startRefused"); // else a heartbeat fails while running
    QTest::addColumn<QString>("status");
    QTest::newRow("a lost connection") << false << "Connection interrupted; AI stopped; verifying the bill";
    QTest::newRow("a start refused for credits")
        << true
        << "At least 30 available credits are required. Top up before starting AI.; verifying the bill";
}

void ControllerLiveSessionTest::theFinalStatusIsInTheInterfaceLanguage() {
    QFETCH(bool, startRefused);
    QFETCH(QString, status);
    QTranslator english;
    QVERIFY(english.load(QStringLiteral(":/i18n/zolte_en.qm")));
    QCoreApplication::installTranslator(&english);
    const auto keepChinese = qScopeGuard([&] { QCoreApplication::removeTranslator(&english); });
    m_rig->service().setReply("POST", target("account/live/stop"), failure(500, "down"));
    if (startRefused) {
        QVERIFY(startSession(*m_rig, failure(402, "At least 30 points are required")));
    } else {
        QVERIFY(runSession(*m_rig));
        m_rig->service().setReply("POST", target("account/live/heartbeat"), failure(400, "bad"));
        QVERIFY(heartbeat());
    }
    QVERIFY(waitForStops(1));
    emit m_rig->media().stopped();
    QTRY_COMPARE(state("liveState").toString(), QStringLiteral("settling"));
    QCOMPARE(state("status").toString(), status);
}

void ControllerLiveSessionTest::billedPointsAsTextAreNotShown() {
    QVERIFY(runSession(*m_rig));
    m_rig->service().setReply("POST", target("account/live/stop"), reply(ended(*m_rig, "37")));
    m_rig->controller().action("stopLive");
    emit m_rig->media().stopped();
    QTRY_COMPARE(state("liveState").toString(), QStringLiteral("idle"));
    QCOMPARE(state("sessionBilledPoints"), QVariant());
}

void ControllerLiveSessionTest::anOutageKeepsTheStopCauseOnShow_data() {
    QTest::addColumn<qint64>("later"); // ms between the stop's notice and the periodic reads' failure
    QTest::newRow("at once") << qint64(0);
    // Past the 10 s that keep any fresh message: the stop's notice stays for as long as the outage.
    QTest::newRow("10 s later") << qint64(10000);
    QTest::newRow("an hour later") << qint64(3600000);
}

// In an outage every request fails: the reads that follow the stop (payment policy, wallet) and the
// periodic ones fail too, and the stop's cause stays on show, however long ago it was shown. A purchase
// that waits for the policy still hears why it cannot go on.
void ControllerLiveSessionTest::anOutageKeepsTheStopCauseOnShow() {
    QFETCH(qint64, later);
    QVERIFY(runSession(*m_rig));
    access().timer("heartbeatTimer")->stop(); // each heartbeat is sent by hand
    m_rig->service().setHandler([](const RecordedRequest&) { return jsonReply(503, "{}"); });
    QVERIFY(heartbeat()); // missed once: tolerated
    QVERIFY(heartbeat());
    QCOMPARE(state("status").toString(), kInterrupted);
    m_rig->service().clearRequests();
    emit m_rig->media().stopped();
    QTRY_COMPARE(state("liveState").toString(), QStringLiteral("settling"));
    const QString notice = QStringLiteral("连接中断，AI 已停止；账单核验中");
    QCOMPARE(state("status").toString(), notice);
    const auto readsFailed = [&](int count) {
        return account_steps::waitForRoute(*m_rig, "account/packages", count) &&
               account_steps::waitForRoute(*m_rig, "account/wallet", count) &&
               QTest::qWaitFor([&] { return !access().policyInFlight() && state("walletStale").toBool(); });
    };
    QVERIFY(readsFailed(1));
    QCOMPARE(state("purchaseEnabled").toBool(), false);
    QCOMPARE(state("status").toString(), notice);
    access().setState("walletStale", false);
    m_rig->clock().advance(later);
    access().fire("paymentRefreshTimer");
    QVERIFY(readsFailed(2));
    QCOMPARE(state("status").toString(), notice);

    m_rig->controller().action("repeatPurchase");
    QTRY_COMPARE(state("status").toString(), QStringLiteral("支付配置暂未同步，已暂停新支付"));
}

// The stop comes while the start has no reply: the stop goes out with the start's key, and the late
// start reply stops the session it opened instead of starting the media.
void ControllerLiveSessionTest::aStopDuringTheStartSettlesInsteadOfStarting() {
    QVERIFY(readyToStart(*m_rig));
    ScriptedReply slowStart = reply(startPayload());
    slowStart.delayMs = 2000; // answered after the stop below has settled
    m_rig->service().setReply("POST", target("account/live/start"), slowStart);
    m_rig->controller().action("startLive");
    QTRY_COMPARE(state("liveState").toString(), QStringLiteral("connecting"));
    m_rig->service().setReply(
        "POST", target("account/live/stop"),
        reply({{"cancelled", true}, {"start_request_key", access().startRequestKey()}, {"state", "ended"}}));
    m_rig->controller().action("stopLive");
    QVERIFY(waitForStops(1));
    QCOMPARE(bodies(*m_rig, "account/live/stop").first(),
             (QJsonObject{{"start_request_key", access().startRequestKey()}, {"reason", "user_stop"}}));
    emit m_rig->media().stopped();
    QTRY_COMPARE(state("liveState").toString(), QStringLiteral("idle")); // the cancel settled it

    m_rig->service().setReply("POST", target("account/live/stop"), reply(ended(*m_rig, 0)));
    QVERIFY(waitForStops(2)); // the start reply named session "s-1": it is stopped too
    QCOMPARE(bodies(*m_rig, "account/live/stop").last().value("session_id").toString(), kSessionId);
    QVERIFY(!m_rig->media().operations().contains("startSession"));
}

bool ControllerLiveSessionTest::switching() {
    if (!runSession(*m_rig))
        return false;
    QStringList references = access().references();
    references[1] = QStringLiteral("data:image/jpeg;base64,QUJD");
    access().setReferences(references);
    m_rig->service().setReply("POST", target("account/live/switch"),
                              reply({{"command_id", "c-1"},
                                     {"session_id", kSessionId},
                                     {"command_state", "queued"},
                                     {"confirmation_expected", true}}));
    m_rig->controller().action("reference", {{"index", 1}});
    return account_steps::waitForRoute(*m_rig, "account/live/switch") &&
           QTest::qWaitFor([&] { return !state("referenceSwitchSubmitting").toBool(); }, 10000);
}

bool ControllerLiveSessionTest::switchHeldByTheService() {
    if (!runSession(*m_rig))
        return false;
    access().timer("heartbeatTimer")->stop();
    m_rig->service().setReply("POST", target("account/live/stop"), ScriptedReply::none());
    QStringList references = access().references();
    references[1] = QStringLiteral("data:image/jpeg;base64,QUJD");
    access().setReferences(references);
    ScriptedReply switched =
        reply({{"command_id", "c-1"}, {"session_id", kSessionId}, {"command_state", "queued"}});
    switched.delivery = ScriptedReply::Delivery::Held;
    m_rig->service().setReply("POST", target("account/live/switch"), switched);
    m_rig->service().setReply("POST", target("account/live/heartbeat"), ScriptedReply::none());
    m_rig->controller().action("reference", {{"index", 1}});
    return QTest::qWaitFor([&] { return m_rig->service().heldReplies() == 1; }, 10000);
}

void ControllerLiveSessionTest::referenceSwitchReports() {
    QVERIFY(switching());
    const QJsonObject body = bodies(*m_rig, "account/live/switch").first();
    QCOMPARE(body.value("session_id").toString(), kSessionId);
    QCOMPARE(body.value("start_request_key").toString(), access().startRequestKey());
    QCOMPARE(body.value("editing_type").toString(), QStringLiteral("subject_replacement"));
    QCOMPARE(body.value("image_url").toString(), access().references().at(1));
    QVERIFY(!body.value("idempotency_key").toString().isEmpty());
    QCOMPARE(state("referenceSwitchState").toString(), QStringLiteral("queued"));
    QCOMPARE(state("status").toString(), QStringLiteral("正在发送参考方案…"));
    QVERIFY(access().timer("switchConfirmTimer")->isActive());
    QCOMPARE(access().timer("switchConfirmTimer")->interval(), 15000);

    struct Step {
        const char* reported;
        const char* state;
        const char* status;
    };
    const Step steps[] = {{"sending", "sending", "正在发送参考方案…"},
                          {"queued", "sending", "正在发送参考方案…"}, // backwards: ignored
                          {"sent", "sent", "参考方案已发送，正在确认切换…"},
                          {"sending", "sent", "参考方案已发送，正在确认切换…"},
                          {"applied", "applied", "参考方案已切换"},
                          {"failed", "applied", "参考方案已切换"}};
    for (const Step& step : steps) {
        scriptHeartbeat(report(QString::fromLatin1(step.reported)));
        QVERIFY(heartbeat());
        QCOMPARE(state("referenceSwitchState").toString(), QString::fromLatin1(step.state));
        QCOMPARE(state("status").toString(), QString::fromUtf8(step.status));
    }
    QVERIFY(!access().timer("switchConfirmTimer")->isActive());
    QCOMPARE(state("liveState").toString(), QStringLiteral("running"));
    // Once the command is known the heartbeat follows it by its id.
    QCOMPARE(bodies(*m_rig, "account/live/heartbeat").last().value("reference_command_id").toString(),
             QStringLiteral("c-1"));
}

void ControllerLiveSessionTest::aSwitchUnconfirmedAfter15Seconds() {
    QVERIFY(switching());
    scriptHeartbeat(report("sent"));
    QVERIFY(heartbeat());
    access().fire("switchConfirmTimer");
    QCOMPARE(state("referenceSwitchState").toString(), QStringLiteral("unknown"));
    QCOMPARE(state("referenceError").toString(), kUnconfirmedSwitch);
    QCOMPARE(state("status").toString(), kUnconfirmedSwitch);
    QVERIFY(heartbeat()); // "sent" again: ignored after the time-out
    QCOMPARE(state("referenceSwitchState").toString(), QStringLiteral("unknown"));
    scriptHeartbeat(report("applied"));
    QVERIFY(heartbeat());
    QCOMPARE(state("referenceSwitchState").toString(), QStringLiteral("applied"));
    QCOMPARE(state("status").toString(), QStringLiteral("参考方案已切换"));
    QCOMPARE(state("referenceError").toString(), QString());
}

void ControllerLiveSessionTest::switchFailuresKeepTheSessionRunning_data() {
    QTest::addColumn<ScriptedReply>("answer");
    QTest::addColumn<QString>("switchState");
    QTest::addColumn<QString>("text");
    QTest::newRow("429") << failure(429, "too many") << "failed"
                         << "切换过于频繁，请稍后重试。AI 仍在运行。";
    QTest::newRow("413") << failure(413, "too large") << "failed"
                         << "参考图过大，未能切换。请压缩图片或换一张；当前 AI 继续使用上一张参考图。";
    QTest::newRow("a server error: unknown") << failure(503, "busy") << "unknown" << kUnconfirmedSwitch;
    QTest::newRow("no command named: unknown")
        << reply({{"session_id", kSessionId}, {"command_state", "queued"}}) << "unknown"
        << kUnconfirmedSwitch;
}

void ControllerLiveSessionTest::switchFailuresKeepTheSessionRunning() {
    QFETCH(ScriptedReply, answer);
    QFETCH(QString, switchState);
    QFETCH(QString, text);
    QVERIFY(runSession(*m_rig));
    m_rig->service().setReply("POST", target("account/live/switch"), answer);
    m_rig->controller().action("mode", {{"mode", "style_transfer"}});
    QVERIFY(account_steps::waitForRoute(*m_rig, "account/live/switch"));
    QTRY_COMPARE(state("referenceSwitchState").toString(), switchState);
    QCOMPARE(state("referenceSwitchSubmitting").toBool(), false);
    QCOMPARE(state("referenceError").toString(), text);
    QCOMPARE(state("status").toString(), text);
    QCOMPARE(state("liveState").toString(), QStringLiteral("running"));
    QCOMPARE(bodies(*m_rig, "account/live/switch").first().value("editing_type").toString(),
             QStringLiteral("style_transfer"));
    QTRY_VERIFY(incidentKinds(*m_rig).contains("reference_switch_error"));
}

// The person picks the reference in slot 1 while the session runs on slot 0's. A switch that surely
// failed (the service refused it, or reported its command failed) leaves the session on slot 0's: slot 0
// is selected again. One whose outcome is unknown may have reached the session: slot 1 stays selected.
void ControllerLiveSessionTest::aFailedSwitchSelectsTheReferenceInUse_data() {
    QTest::addColumn<ScriptedReply>("answer");
    QTest::addColumn<QString>("reported"); // by the next heartbeat; empty: no report
    QTest::addColumn<QString>("switchState");
    QTest::addColumn<int>("selected");
    const ScriptedReply queued =
        reply({{"command_id", "c-1"}, {"session_id", kSessionId}, {"command_state", "queued"}});
    QTest::newRow("413: refused") << failure(413, "too large") << ""
                                  << "failed" << 0;
    QTest::newRow("422: refused") << failure(422, "unusable") << ""
                                  << "failed" << 0;
    QTest::newRow("command failed") << queued << "failed"
                                    << "failed" << 0;
    QTest::newRow("command applied") << queued << "applied"
                                     << "applied" << 1;
    QTest::newRow("a server error: unknown") << failure(503, "busy") << ""
                                             << "unknown" << 1;
}

void ControllerLiveSessionTest::aFailedSwitchSelectsTheReferenceInUse() {
    QFETCH(ScriptedReply, answer);
    QFETCH(QString, reported);
    QFETCH(QString, switchState);
    QFETCH(int, selected);
    QVERIFY(runSession(*m_rig));
    QCOMPARE(state("referenceIndex").toInt(), 0);
    QStringList references = access().references();
    references[1] = QStringLiteral("data:image/jpeg;base64,QUJD");
    access().setReferences(references);
    m_rig->service().setReply("POST", target("account/live/switch"), answer);
    m_rig->controller().action("reference", {{"index", 1}});
    QCOMPARE(state("referenceIndex").toInt(), 1);
    QVERIFY(account_steps::waitForRoute(*m_rig, "account/live/switch"));
    QTRY_VERIFY(!state("referenceSwitchSubmitting").toBool());
    if (!reported.isEmpty()) {
        scriptHeartbeat(report(reported));
        QVERIFY(heartbeat());
    }
    QCOMPARE(state("referenceSwitchState").toString(), switchState);
    QCOMPARE(state("referenceIndex").toInt(), selected);
    QCOMPARE(state("liveState").toString(), QStringLiteral("running"));
}

// The same when the new reference never reaches the service: its upload fails, no switch is sent, and
// the session goes on with slot 0's reference, selected again.
void ControllerLiveSessionTest::aFailedSwitchUploadSelectsTheReferenceInUse() {
    QVERIFY(runSession(*m_rig));
    access().referenceCache().reset(); // asks the capability again: this service stores references
    m_rig->service().setReply("GET", target("account/reference-images/capabilities"),
                              jsonReply(200, R"({"success":true,"data":{"version":1,"enabled":true}})"));
    m_rig->service().setReply("POST", target("account/reference-images/resolve"),
                              jsonReply(200, R"({"success":true,"data":null})"));
    m_rig->service().setReply("POST", target("account/reference-images"), failure(503, "busy"));
    QStringList references = access().references();
    references[1] = QStringLiteral("data:image/jpeg;base64,QUJD");
    access().setReferences(references);
    m_rig->controller().action("reference", {{"index", 1}});
    QCOMPARE(state("referenceIndex").toInt(), 1);
    QVERIFY(account_steps::waitForRoute(*m_rig, "account/reference-images"));
    QTRY_VERIFY(!state("busy").toBool());
    QCOMPARE(state("referenceIndex").toInt(), 0);
    QVERIFY(m_rig->apiRequests("account/live/switch").isEmpty());
    QCOMPARE(state("liveState").toString(), QStringLiteral("running"));
}

bool ControllerLiveSessionTest::switchingThroughAnUpload(const ScriptedReply& upload) {
    access().referenceCache().reset(); // asks the capability again: this service stores references
    m_rig->service().setReply("GET", target("account/reference-images/capabilities"),
                              jsonReply(200, R"({"success":true,"data":{"version":1,"enabled":true}})"));
    m_rig->service().setReply("POST", target("account/reference-images/resolve"),
                              jsonReply(200, R"({"success":true,"data":null})"));
    m_rig->service().setReply("POST", target("account/reference-images"), upload);
    QStringList references = access().references();
    references[1] = QStringLiteral("data:image/jpeg;base64,QUJD");
    access().setReferences(references);
    m_rig->controller().action("reference", {{"index", 1}});
    return account_steps::waitForRoute(*m_rig, "account/reference-images");
}

ScriptedReply ControllerLiveSessionTest::storedReference(bool held) const {
    const QJsonObject stored{
        {"image_id", "6f1c3a52-0b7e-4a8e-9d55-2f6c1f0a9b11"},
        {"sha256", QString::fromLatin1(QCryptographicHash::hash("ABC", QCryptographicHash::Sha256).toHex())},
        {"expires_at", m_rig->clock().utcNow().addDays(1).toString(Qt::ISODateWithMs)}};
    ScriptedReply uploaded = reply(stored);
    if (held)
        uploaded.delivery = ScriptedReply::Delivery::Held;
    return uploaded;
}

bool ControllerLiveSessionTest::aPaymentRefreshFails() {
    m_rig->service().setReply("GET", target("account/packages?validity_months=1&currency=CNY"),
                              failure(503, "busy"));
    const int reads = m_rig->apiRequests("account/packages").size();
    access().fire("paymentRefreshTimer");
    if (!account_steps::waitForRoute(*m_rig, "account/packages", reads + 1))
        return false;
    // the read failed, and its own marks say so
    return QTest::qWaitFor([this] { return !access().policyInFlight(); }) &&
           !state("purchaseEnabled").toBool();
}

// The upload of a new reference may take minutes on a slow link: the status line says the switch is
// being sent from its start, not only once the reference reached the service.
void ControllerLiveSessionTest::aSwitchSaysSoFromTheStartOfItsUpload() {
    const ScriptedReply uploaded = storedReference(true); // the body is still on its way
    QVERIFY(runSession(*m_rig));
    QVERIFY(state("status").toString() != kSendingSwitch);
    m_rig->service().setReply("POST", target("account/live/switch"),
                              reply({{"command_id", "c-1"},
                                     {"session_id", kSessionId},
                                     {"command_state", "queued"},
                                     {"confirmation_expected", true}}));
    QVERIFY(switchingThroughAnUpload(uploaded));
    QTRY_COMPARE(m_rig->service().heldReplies(), 1);
    QCOMPARE(state("status").toString(), kSendingSwitch);
    QVERIFY(m_rig->apiRequests("account/live/switch").isEmpty());

    m_rig->service().releaseHeld();
    QVERIFY(account_steps::waitForRoute(*m_rig, "account/live/switch"));
    QTRY_COMPARE(state("referenceSwitchState").toString(), QStringLiteral("queued"));
    QCOMPARE(state("status").toString(), kSendingSwitch);
}

void ControllerLiveSessionTest::aBackgroundFailureKeepsAFreshSwitchFailure_data() {
    QTest::addColumn<qint64>("later");   // ms between the switch's failure and the refresh's
    QTest::addColumn<QString>("status"); // what the status line says after the refresh
    QTest::newRow("0.8 s later: the switch's failure stays") << qint64(800) << kNotCompleted;
    QTest::newRow("9.9 s later: the switch's failure stays") << qint64(9900) << kNotCompleted;
    QTest::newRow("10 s later: the refresh's failure shows") << qint64(10000) << kPolicyNotSynchronized;
}

// The switch's upload fails on a dead link, and the payment policy's refresh nobody waits for fails
// beside it: the person still learns what became of the switch.
void ControllerLiveSessionTest::aBackgroundFailureKeepsAFreshSwitchFailure() {
    QFETCH(qint64, later);
    QFETCH(QString, status);
    QVERIFY(runSession(*m_rig));
    QVERIFY(switchingThroughAnUpload(failure(400, QString())));
    QTRY_VERIFY(!state("busy").toBool());
    QCOMPARE(state("status").toString(), kNotCompleted);

    m_rig->clock().advance(later);
    QVERIFY(state("purchaseEnabled").toBool());
    QVERIFY(aPaymentRefreshFails());
    QCOMPARE(state("status").toString(), status);
    QCOMPARE(state("liveState").toString(), QStringLiteral("running"));
}

void ControllerLiveSessionTest::aBackgroundFailureLeavesASwitchSending_data() {
    QTest::addColumn<bool>("uploading"); // the reference's upload is held, else the switch request is
    QTest::newRow("the reference is still uploading") << true;
    QTest::newRow("the switch request is still on its way") << false;
}

// A switch's upload runs for minutes on a slow link: a background failure 17.4 s into it leaves the
// switch's message, which is fresh for 10 s more from the service's answer.
void ControllerLiveSessionTest::aBackgroundFailureLeavesASwitchSending() {
    QFETCH(bool, uploading);
    QVERIFY(runSession(*m_rig));
    ScriptedReply queued = reply({{"command_id", "c-1"},
                                  {"session_id", kSessionId},
                                  {"command_state", "queued"},
                                  {"confirmation_expected", true}});
    if (!uploading)
        queued.delivery = ScriptedReply::Delivery::Held;
    m_rig->service().setReply("POST", target("account/live/switch"), queued);
    QVERIFY(switchingThroughAnUpload(storedReference(uploading)));
    if (!uploading)
        QVERIFY(account_steps::waitForRoute(*m_rig, "account/live/switch"));
    QTRY_COMPARE(m_rig->service().heldReplies(), 1);
    QCOMPARE(state("status").toString(), kSendingSwitch);

    m_rig->clock().advance(17400);
    QVERIFY(aPaymentRefreshFails());
    QCOMPARE(state("status").toString(), kSendingSwitch);

    m_rig->service().releaseHeld();
    QVERIFY(account_steps::waitForRoute(*m_rig, "account/live/switch"));
    QTRY_VERIFY(!state("referenceSwitchSubmitting").toBool());
    QCOMPARE(state("referenceSwitchState").toString(), QStringLiteral("queued"));
    QCOMPARE(state("status").toString(), kSendingSwitch);
    m_rig->clock().advance(9900);
    QVERIFY(aPaymentRefreshFails());
    QCOMPARE(state("status").toString(), kSendingSwitch);
    m_rig->clock().advance(100);
    QVERIFY(aPaymentRefreshFails());
    QCOMPARE(state("status").toString(), kPolicyNotSynchronized);
    QCOMPARE(state("liveState").toString(), QStringLiteral("running"));
}

void ControllerLiveSessionTest::quitWhileIdle() {
    QSignalSpy exitReady(&m_rig->controller(), &AppController::exitReady);
    m_rig->controller().quit();
    QCOMPARE(exitReady.size(), 1);
    m_rig->controller().quit();
    QCOMPARE(exitReady.size(), 1);
}

// A quit during a stop sends no second stop; the window may close once the stop is answered.
void ControllerLiveSessionTest::quitWhileStopping() {
    QVERIFY(runSession(*m_rig));
    ScriptedReply slowStop = reply(ended(*m_rig));
    slowStop.delayMs = 300;
    m_rig->service().setReply("POST", target("account/live/stop"), slowStop);
    QSignalSpy exitReady(&m_rig->controller(), &AppController::exitReady);
    m_rig->controller().action("stopLive");
    m_rig->controller().quit();
    m_rig->controller().quit();
    emit m_rig->media().stopped();
    QCOMPARE(exitReady.size(), 0);
    QTRY_COMPARE(exitReady.size(), 1);
    QCOMPARE(m_rig->apiRequests("account/live/stop").size(), 1);
}

// A quit while settling stops again; the window may close once that stop is answered, settled or not.
void ControllerLiveSessionTest::quitWhileSettling() {
    QVERIFY(runSession(*m_rig));
    m_rig->service().setReply("POST", target("account/live/stop"),
                              reply({{"session_id", "s-2"}, {"state", "ended"}}));
    m_rig->controller().action("stopLive");
    emit m_rig->media().stopped();
    QTRY_COMPARE(state("liveState").toString(), QStringLiteral("settling"));
    QSignalSpy exitReady(&m_rig->controller(), &AppController::exitReady);
    m_rig->controller().quit();
    QCOMPARE(state("status").toString(), QStringLiteral("正在停止并核账后退出"));
    QVERIFY(waitForStops(2));
    QTRY_COMPARE(exitReady.size(), 1);
    QCOMPARE(state("liveState").toString(), QStringLiteral("settling"));
}

// The stop is answered 401: the client signs out, which drops the answer; the quit still ends.
void ControllerLiveSessionTest::quitWhenTheStopIsAnswered401() {
    QVERIFY(runSession(*m_rig));
    m_rig->service().setReply("POST", target("account/live/stop"),
                              failure(401, "请重新登录", "SESSION_REPLACED"));
    QSignalSpy exitReady(&m_rig->controller(), &AppController::exitReady);
    m_rig->controller().quit();
    QCOMPARE(state("liveState").toString(), QStringLiteral("stopping"));
    QTRY_COMPARE(state("loggedIn").toBool(), false);
    QCOMPARE(exitReady.size(), 0); // the native stop is still out
    emit m_rig->media().stopped();
    QTRY_COMPARE(exitReady.size(), 1);
    QCOMPARE(state("liveState").toString(), QStringLiteral("idle"));
    QCOMPARE(m_rig->apiRequests("account/live/stop").size(), 1);
}

QTEST_MAIN(ControllerLiveSessionTest)
#include "controller_live_session_test.moc"
