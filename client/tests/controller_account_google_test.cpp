// Google sign-in against the service stand-in: the claim pair, the address checks before anything opens in
// the browser (the URL seam records what opens), polling with and without the terms, transient and final
// failures, completion into a session and the 10-minute end.

#include "support/account_steps.h"
#include "support/local_service.h"
#include "zolte/build_settings.h"

#include <QCryptographicHash>
#include <QJsonDocument>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTest>

using namespace account_steps;

namespace {

// Has the form of a UUID because the controller refuses a start answer whose flow id does not; the
// row "flow id not a UUID" sends "flow-7" to show it.
const QString kFlowId = QStringLiteral("3f2504e0-4f89-41d3-9a0c-0305e82c3301");
// Serves as the proof in a promotion link, so it has to be 64 lower-case hex digits.
const QString kHex64 = QStringLiteral("0123456789abcdef0123456789abcdef0123456789abcdef0123456789abcdef");

QString googleHost() {
    return QString::fromLatin1(zolte::build::googleAuthorizationHost);
}

// An address that passes the controller's checks as it stands: https, the configured host, the
// exact path, and no port, user information or fragment. Changing any of these parts here would
// turn the default start answer into a refused one.
QString authorizationUrl() {
    return "https://" + googleHost() + "/o/oauth2/v2/auth?client_id=zolte&state=1";
}

// The query is passed with its question mark, so that entryUrl(QString()) yields the bare path,
// which the controller does not open.
QString entryUrl(const QString& query = QStringLiteral("?flow=1")) {
    return "https://" + QString::fromLatin1(zolte::build::apiHost) + "/next/api/site/google-entry" + query;
}

// Both defaults are acceptable to the controller. A test that replaces one of them therefore knows
// which value caused a refusal.
QJsonObject startPayload(const QString& url = authorizationUrl(), const QString& flowId = kFlowId) {
    return {{"authorization_url", url}, {"flow_id", flowId}};
}

} // namespace

// QtTest runs init() and cleanup() around each data row as well as each plain test, so no flow,
// scripted reply or recorded address passes from one row to the next. Most tests call start()
// first and then poll(), which needs a running flow: a tick without one sends no request and
// poll() returns false.
class ControllerAccountGoogleTest : public QObject {
    Q_OBJECT

public:
    // QTEST_MAIN calls this static hook before it creates the application object, which makes it
    // the place for settings that must be in force by then.
    static void initMain() { ControllerRig::prepareApplication(); }

private slots:
    void init();
    // QtTest calls this after a failed test too, so a flow left pending by a failed check ends
    // with its rig.
    void cleanup() { m_rig.reset(); }

    void claimPairAndStartRequest();
    void refusedStarts_data();
    void refusedStarts();
    void authorizationAddressChecks_data();
    void authorizationAddressChecks();
    void theServiceEntryPageOnlyWithAQuery_data();
    void theServiceEntryPageOnlyWithAQuery();
    void aBrowserThatDoesNotOpenKeepsTheFlow();
    void aFailedStartEndsTheFlow();
    void needsTermsThenCompleted();
    void pollsCarryOnlyTheLinkProof();
    void pollFailures_data();
    void pollFailures();
    void pollStates_data();
    void pollStates();
    void theFlowEndsAfterTenMinutes();
    void anAnswerAfterTheCancelChangesNothing();

private:
    AppController& controller() { return m_rig->controller(); }
    // A missing key gives an invalid QVariant, which reads as false or as an empty string. A
    // misspelt key would thus satisfy a comparison with false or QString(), so keys must match the
    // controller's exactly.
    [[nodiscard]] QVariant state(const char* key) { return controller().state().value(QLatin1String(key)); }
    // Starts a flow whose start answer is `payload`; true once the answer was handled.
    bool start(const QJsonObject& payload = startPayload());
    // One tick of the poll timer with `reply` as the answer; true once it was handled.
    bool poll(const ScriptedReply& reply, bool termsAccepted = false);

    // Holds a rig only between init() and cleanup(); the helpers dereference it without a check.
    std::unique_ptr<ControllerRig> m_rig;
};

// A QVERIFY that fails here makes QtTest skip the test itself. The rig is left signed out with
// Google sign-in enabled and no API request on record, which refusedStarts() relies on when it
// expects an empty request list.
void ControllerAccountGoogleTest::init() {
    m_rig = std::make_unique<ControllerRig>();
    scriptAccountReads(*m_rig); // what a sign-in reads answers without a status of its own
    QVERIFY(makeReady(*m_rig));
    setPolicy(*m_rig, {{"googleEnabled", true}});
}

// Returns true for two different ends, an address handed to the browser or a flow that is no
// longer pending, so callers must check which one happened. The wait relies on the action setting
// googlePending before it returns; otherwise the second condition would hold at once.
bool ControllerAccountGoogleTest::start(const QJsonObject& payload) {
    m_rig->service().setReply("POST", ControllerRig::apiPath("account/google/start"), data(payload));
    // Without this, the address of an earlier flow in the same test would end the wait below
    // before the new answer arrived.
    m_rig->openedUrls.clear();
    controller().action("googleLogin");
    return QTest::qWaitFor([&] { return !m_rig->openedUrls.isEmpty() || !state("googlePending").toBool(); },
                           10000);
}

// Sends one poll by either of two routes, the acceptance of the terms or a timer tick fired by
// hand, so tests need not sit through the real interval. The reply is set first because the
// request may leave at once.
bool ControllerAccountGoogleTest::poll(const ScriptedReply& reply, bool termsAccepted) {
    m_rig->service().setReply("POST", ControllerRig::apiPath("account/google/poll"), reply);
    // Counted before the trigger, so that only a new request satisfies the wait. In a second poll
    // of the same flow this is 1 and the wait is for request number 2.
    const qsizetype before = m_rig->apiRequests("account/google/poll").size();
    if (termsAccepted)
        controller().action("googleAcceptTerms", {{"termsAccepted", true}});
    else
        m_rig->access().fire("googlePollTimer");
    // This shows only that the request reached the service. The in-flight flag below tells when
    // the controller has dealt with the answer, and a check made earlier could still see the old
    // state.
    if (!waitForRoute(*m_rig, "account/google/poll", int(before) + 1))
        return false;
    // Answered: another tick may poll again.
    return QTest::qWaitFor([&] { return !m_rig->access().googlePollInFlight(); }, 10000);
}

void ControllerAccountGoogleTest::claimPairAndStartRequest() {
    // Plants an error left from an earlier attempt, so that the empty authError checked below
    // proves that the start cleared it.
    m_rig->access().setState("authError", QStringLiteral("old"));
    const int authGeneration = m_rig->access().authGeneration();
    QVERIFY(start());
    QCOMPARE(state("googlePending").toBool(), true);
    QCOMPARE(state("authError").toString(), QString());
    QVERIFY(m_rig->access().authGeneration() > authGeneration); // an e-mail answer on the way is stale
    const QJsonObject started = lastBody(*m_rig, "account/google/start");
    // Comparing the whole key list proves that the verifier does not leave with the start request;
    // the service first sees it in a poll.
    QCOMPARE(started.keys(), QStringList{"claim_challenge"});
    const QString challenge = started.value("claim_challenge").toString();
    // \A and \z bind the match to the whole text, whereas $ would also accept a line feed after
    // the last digit.
    QVERIFY(QRegularExpression("\\A[0-9a-f]{64}\\z").match(challenge).hasMatch());
    QCOMPARE(m_rig->openedUrls, QList<QUrl>{QUrl(authorizationUrl())});
    QVERIFY(m_rig->access().timer("googlePollTimer")->isActive());
    QCOMPARE(m_rig->access().timer("googlePollTimer")->interval(), 2500);

    QVERIFY(poll(data({{"state", "pending"}})));
    const QJsonObject polled = lastBody(*m_rig, "account/google/poll");
    const QString verifier = polled.value("claim_verifier").toString();
    // 43 characters are what 32 bytes take in unpadded base64url: 256 bits at 6 bits a character
    // make 42.67, rounded up.
    QVERIFY(QRegularExpression("\\A[A-Za-z0-9_-]{43}\\z").match(verifier).hasMatch());
    // The challenge is the SHA-256 of the verifier's text, not of the bytes it may encode, written
    // as 64 lower-case hex digits.
    QCOMPARE(QString::fromLatin1(
                 QCryptographicHash::hash(verifier.toLatin1(), QCryptographicHash::Sha256).toHex()),
             challenge);
    // The body is compared as a whole, so an extra field such as a promotion proof would fail
    // here.
    QCOMPARE(polled,
             (QJsonObject{{"flow_id", kFlowId}, {"claim_verifier", verifier}, {"termsAccepted", false}}));

    // A new flow has a new verifier; the old flow is cancelled with the old one.
    controller().action("googleCancel");
    QVERIFY(waitForRoute(*m_rig, "account/google/cancel"));
    QCOMPARE(lastBody(*m_rig, "account/google/cancel"),
             (QJsonObject{{"flow_id", kFlowId}, {"claim_verifier", verifier}}));
    // The scripted answer gives the same flow id again, so the challenge is what tells the two
    // flows apart.
    QVERIFY(start());
    QVERIFY(lastBody(*m_rig, "account/google/start").value("claim_challenge").toString() != challenge);
}

// Except for "closed", a situation is also the name of the state key that the test sets to true.
// An empty error means that the refusal must leave the state exactly as it was.
void ControllerAccountGoogleTest::refusedStarts_data() {
    QTest::addColumn<QString>("situation");
    QTest::addColumn<QString>("error");
    QTest::newRow("signed in") << "loggedIn" << QString();
    QTest::newRow("busy") << "busy" << QString();
    QTest::newRow("pending") << "googlePending" << QString();
    QTest::newRow("not open") << "closed" << QStringLiteral("Google 登录尚未开放，请使用邮箱登录。");
}

void ControllerAccountGoogleTest::refusedStarts() {
    QFETCH(QString, situation);
    QFETCH(QString, error);
    if (situation == QLatin1String("closed"))
        setPolicy(*m_rig, {{"googleEnabled", false}});
    else
        m_rig->access().setState(situation, true);
    // Taken after the situation is set up and before the action. Comparing the full map also
    // catches a change to a key that nobody thought of, for example googlePending switched on by a
    // refused start.
    QVariantMap expected = controller().state();
    if (!error.isEmpty())
        expected.insert("authError", error);
    controller().action("googleLogin");
    QCOMPARE(controller().state(), expected);
    // A request that must not come cannot be waited for, so this gives a wrongly sent one time to
    // reach the service before the list is checked.
    QTest::qWait(50);
    QVERIFY(m_rig->apiRequests().isEmpty());
}

// The refused rows each break one rule. Port 443 is accepted because it is the default port of
// https, while 8443 names a different endpoint on the same host.
void ControllerAccountGoogleTest::authorizationAddressChecks_data() {
    QTest::addColumn<QString>("url");
    QTest::addColumn<QString>("flowId");
    QTest::addColumn<bool>("accepted");
    const QString host = googleHost();
    QTest::newRow("port 443 and a query")
        << "https://" + host + ":443/o/oauth2/v2/auth?a=1" << kFlowId << true;
    QTest::newRow("scheme http") << "http://" + host + "/o/oauth2/v2/auth" << kFlowId << false;
    QTest::newRow("another host") << "https://accounts.example.org/o/oauth2/v2/auth" << kFlowId << false;
    QTest::newRow("another path") << "https://" + host + "/o/oauth2/auth" << kFlowId << false;
    // The host is still the right one here, so a check of the host alone would let this address
    // through.
    QTest::newRow("user information") << "https://me@" + host + "/o/oauth2/v2/auth" << kFlowId << false;
    QTest::newRow("fragment") << "https://" + host + "/o/oauth2/v2/auth#x" << kFlowId << false;
    QTest::newRow("port 8443") << "https://" + host + ":8443/o/oauth2/v2/auth" << kFlowId << false;
    QTest::newRow("flow id not a UUID") << authorizationUrl() << QStringLiteral("flow-7") << false;
}

// start() returns true for accepted and refused rows alike. For a refused one it is the end of
// googlePending, not an opened address, that finishes the wait.
void ControllerAccountGoogleTest::authorizationAddressChecks() {
    QFETCH(QString, url);
    QFETCH(QString, flowId);
    QFETCH(bool, accepted);
    QVERIFY(start(startPayload(url, flowId)));
    if (accepted) {
        QCOMPARE(m_rig->openedUrls, QList<QUrl>{QUrl(url)});
        QCOMPARE(state("googlePending").toBool(), true);
        return;
    }
    QVERIFY(m_rig->openedUrls.isEmpty());
    QCOMPARE(state("googlePending").toBool(), false);
    QCOMPARE(state("authError").toString(), QStringLiteral("Google 授权地址校验失败，请稍后重试。"));
    // The service is told to drop the flow it opened.
    QVERIFY(waitForRoute(*m_rig, "account/google/cancel"));
    // The flow id goes back as it was received, even when it is the reason for the refusal: the
    // last row expects "flow-7" here.
    QCOMPARE(lastBody(*m_rig, "account/google/cancel").value("flow_id").toString(), flowId);
    QCOMPARE(lastBody(*m_rig, "account/google/cancel").value("claim_verifier").toString().size(), 43);
    QVERIFY(!m_rig->access().timer("googlePollTimer")->isActive());
}

// The entry page is an optional extra in the start answer. If it passes the check it is opened in
// place of the authorization address; if not, the flow goes on with the authorization address
// instead of failing.
void ControllerAccountGoogleTest::theServiceEntryPageOnlyWithAQuery_data() {
    QTest::addColumn<QString>("entry");
    QTest::addColumn<QString>("opened");
    QTest::newRow("with a query") << entryUrl() << entryUrl();
    QTest::newRow("without a query") << entryUrl(QString()) << authorizationUrl();
    QTest::newRow("on another host") << "https://evil.example/next/api/site/google-entry?flow=1"
                                     << authorizationUrl();
}

void ControllerAccountGoogleTest::theServiceEntryPageOnlyWithAQuery() {
    QFETCH(QString, entry);
    QFETCH(QString, opened);
    QJsonObject payload = startPayload();
    payload.insert("promotion_browser_url", entry);
    QVERIFY(start(payload));
    QCOMPARE(m_rig->openedUrls, QList<QUrl>{QUrl(opened)});
}

void ControllerAccountGoogleTest::aBrowserThatDoesNotOpenKeepsTheFlow() {
    // The seam records an address even when it reports failure, which is why start() still returns
    // true and why the list below holds two entries, the failed attempt and the reopening.
    m_rig->openUrlResult = false;
    QVERIFY(start());
    QCOMPARE(state("authInfo").toString(), QStringLiteral("未能打开默认浏览器，请点击重新打开浏览器。"));
    QCOMPARE(state("googlePending").toBool(), true);
    QVERIFY(m_rig->access().timer("googlePollTimer")->isActive());
    m_rig->openUrlResult = true;
    controller().action("googleReopen");
    QCOMPARE(m_rig->openedUrls, (QList<QUrl>{QUrl(authorizationUrl()), QUrl(authorizationUrl())}));
    controller().action("googleCancel");
    QCOMPARE(state("authInfo").toString(), QString());
    controller().action("googleReopen"); // nothing to reopen any more
    // Still 2: the cancel made the controller forget the address, so the last googleReopen opened
    // nothing.
    QCOMPARE(m_rig->openedUrls.size(), 2);
}

// Calls the action directly because start() would replace the failure with a successful reply.
void ControllerAccountGoogleTest::aFailedStartEndsTheFlow() {
    m_rig->service().setReply("POST", ControllerRig::apiPath("account/google/start"),
                              failure(400, "服务繁忙"));
    controller().action("googleLogin");
    // A start refused on the spot would pass this line too; the service's own text in authError
    // shows that the request was made and failed.
    QTRY_COMPARE(state("googlePending").toBool(), false);
    QCOMPARE(state("authError").toString(), QStringLiteral("服务繁忙"));
    QTest::qWait(50);
    QVERIFY(m_rig->apiRequests("account/google/cancel").isEmpty()); // no flow id: nothing to drop
}

void ControllerAccountGoogleTest::needsTermsThenCompleted() {
    QVERIFY(start());
    QVERIFY(poll(data({{"state", "needs_terms"}, {"email", "me@gmail.example"}})));
    QCOMPARE(state("googleNeedsTerms").toBool(), true);
    QCOMPARE(state("googleEmail").toString(), QStringLiteral("me@gmail.example"));

    // The timer keeps ticking but sends nothing while the terms are awaited.
    const qsizetype polls = m_rig->apiRequests("account/google/poll").size();
    // Two triggers that must both stay silent: a plain tick, and an acceptance whose termsAccepted
    // is false.
    m_rig->access().fire("googlePollTimer");
    controller().action("googleAcceptTerms", {{"termsAccepted", false}});
    QTest::qWait(100);
    QCOMPARE(m_rig->apiRequests("account/google/poll").size(), polls);

    ScriptedReply completed = data({{"state", "completed"}, {"session", session("tok-G", "acc-7")}});
    // The delay holds the answer back long enough for googleSubmitting to be seen as true. It is
    // also why this step does not use poll(), which returns only after the answer was handled.
    completed.delayMs = 200;
    // The spy must exist before the action, since it records only signals emitted after its
    // creation.
    QSignalSpy authenticated(&controller(), &AppController::authenticated);
    m_rig->service().setReply("POST", ControllerRig::apiPath("account/google/poll"), completed);
    controller().action("googleAcceptTerms", {{"termsAccepted", true}});
    QCOMPARE(state("googleSubmitting").toBool(), true);
    QVERIFY(waitForRoute(*m_rig, "account/google/poll", int(polls) + 1));
    QCOMPARE(lastBody(*m_rig, "account/google/poll").value("termsAccepted").toBool(), true);
    QTRY_COMPARE(state("loggedIn").toBool(), true);
    QCOMPARE(authenticated.size(), 1);
    QCOMPARE(state("googleSubmitting").toBool(), false);
    QCOMPARE(state("googlePending").toBool(), false);
    QCOMPARE(state("googleNeedsTerms").toBool(), false);
    QCOMPARE(state("accountId").toString(), QStringLiteral("acc-7"));
    QCOMPARE(state("status").toString(), QString()); // nothing to remember, nothing failed
    QCOMPARE(m_rig->access().api().token(), QStringLiteral("tok-G"));
    QVERIFY(!m_rig->access().timer("googlePollTimer")->isActive());
    QTest::qWait(50);
    QVERIFY(m_rig->apiRequests("account/google/cancel").isEmpty()); // a completed flow is not cancelled
}

// Runs two flows in one rig. The first has only a hand-off proof and must not send it; the second
// has a link proof and must send that one.
void ControllerAccountGoogleTest::pollsCarryOnlyTheLinkProof() {
    m_rig->access().setHandoffProof(QString(64, QLatin1Char('e')));
    QVERIFY(start());
    QVERIFY(poll(data({{"state", "pending"}})));
    QVERIFY(!lastBody(*m_rig, "account/google/poll").contains("promotion_proof"));

    controller().action("googleCancel");
    // The status request gets no answer, so the link is still unconfirmed when the poll runs. The
    // proof is sent all the same.
    m_rig->service().setReply("POST", ControllerRig::apiPath("account/promotion-handoff/status"),
                              ScriptedReply::none());
    controller().acceptPromotionUrl("zolte://promotion/" + kHex64);
    QVERIFY(start());
    QVERIFY(poll(data({{"state", "verifying"}})));
    QCOMPARE(lastBody(*m_rig, "account/google/poll").value("promotion_proof").toString(), kHex64);
}

// 429 and the 5xx codes leave the flow running, the other codes end it. Every row gets the same
// service text, so the 401 row shows that the sign-out message takes its place and appears under
// authInfo instead of authError.
void ControllerAccountGoogleTest::pollFailures_data() {
    QTest::addColumn<int>("status");
    QTest::addColumn<bool>("keepsTheFlow");
    QTest::addColumn<QString>("messageKey"); // where an ended flow says why
    QTest::addColumn<QString>("message");
    QTest::newRow("429") << 429 << true << ""
                         << "";
    QTest::newRow("500") << 500 << true << ""
                         << "";
    QTest::newRow("503") << 503 << true << ""
                         << "";
    QTest::newRow("400") << 400 << false << "authError"
                         << "流程已失效";
    QTest::newRow("403") << 403 << false << "authError"
                         << "流程已失效";
    QTest::newRow("410") << 410 << false << "authError"
                         << "流程已失效";
    QTest::newRow("401: the sign-out message") << 401 << false << "authInfo"
                                               << "登录已失效，请重新登录";
}

void ControllerAccountGoogleTest::pollFailures() {
    QFETCH(int, status);
    QFETCH(bool, keepsTheFlow);
    QFETCH(QString, messageKey);
    QFETCH(QString, message);
    QVERIFY(start());
    QVERIFY(poll(failure(status, "流程已失效")));
    QCOMPARE(state("googlePending").toBool(), keepsTheFlow);
    if (keepsTheFlow) {
        QCOMPARE(state("authInfo").toString(),
                 QStringLiteral("连接暂不可用，正在等待恢复；也可以取消后使用邮箱登录。"));
        QVERIFY(m_rig->access().timer("googlePollTimer")->isActive());
        // One good answer is enough to clear the waiting note, although the sign-in itself has not
        // moved on.
        QVERIFY(poll(data({{"state", "pending"}}))); // the next tick polls again
        QCOMPARE(state("authInfo").toString(), QString());
    } else {
        // The temporary byte array lives until the end of the full expression, so the pointer
        // stays valid while state() uses it.
        QCOMPARE(state(messageKey.toUtf8().constData()).toString(), message);
        // The cancel is sent although the service has itself reported the failure, whichever final
        // code it used.
        QVERIFY(waitForRoute(*m_rig, "account/google/cancel"));
    }
}

void ControllerAccountGoogleTest::pollStates_data() {
    QTest::addColumn<QJsonObject>("payload");
    QTest::addColumn<bool>("pending");
    QTest::addColumn<QString>("error");
    for (const char* waiting : {"pending", "verifying", "authorized"})
        QTest::newRow(waiting) << QJsonObject{{"state", waiting}} << true << QString();
    QTest::newRow("denied") << QJsonObject{{"state", "denied"}} << false
                            << QStringLiteral("Google 授权已取消或失效，请重新登录。");
    // A session object without a token must not count as a sign-in: the flow ends with an error
    // and loggedIn stays false.
    QTest::newRow("completed without a token")
        << QJsonObject{{"state", "completed"}, {"session", QJsonObject{{"displayName", "x"}}}} << false
        << QStringLiteral("Google 登录结果不完整，请重试。");
}

void ControllerAccountGoogleTest::pollStates() {
    QFETCH(QJsonObject, payload);
    QFETCH(bool, pending);
    QFETCH(QString, error);
    QVERIFY(start());
    QVERIFY(poll(data(payload)));
    QCOMPARE(state("googlePending").toBool(), pending);
    QCOMPARE(state("authError").toString(), error);
    QCOMPARE(state("loggedIn").toBool(), false);
}

void ControllerAccountGoogleTest::theFlowEndsAfterTenMinutes() {
    QVERIFY(start());
    // The limit is 10 x 60 x 1000 = 600000 ms on the rig's own clock. At 599999 a poll still goes
    // out; one millisecond more ends the flow.
    m_rig->clock().advance(599999);
    QVERIFY(poll(data({{"state", "pending"}})));
    m_rig->clock().advance(1);
    // Fired directly, because poll() would wait for a request that must not be sent. The state is
    // checked without waiting, so the tick itself has to end the flow.
    m_rig->access().fire("googlePollTimer");
    QCOMPARE(state("googlePending").toBool(), false);
    QCOMPARE(state("authError").toString(), QStringLiteral("Google 登录已超时，请重新发起。"));
    QVERIFY(waitForRoute(*m_rig, "account/google/cancel"));
    QCOMPARE(m_rig->apiRequests("account/google/poll").size(), 1); // the due poll was not sent
}

void ControllerAccountGoogleTest::anAnswerAfterTheCancelChangesNothing() {
    QVERIFY(start());
    // The answer would complete a sign-in if it were accepted, so a late answer that slipped
    // through would show up as a changed state.
    ScriptedReply slow = data({{"state", "completed"}, {"session", session()}});
    slow.delayMs = 300;
    m_rig->service().setReply("POST", ControllerRig::apiPath("account/google/poll"), slow);
    controller().action("googleAcceptTerms", {{"termsAccepted", true}});
    QCOMPARE(state("googleSubmitting").toBool(), true);
    controller().action("googleCancel");
    QCOMPARE(state("googleSubmitting").toBool(), false);
    const QVariantMap afterCancel = controller().state();
    // Proves that the poll did reach the service and that an answer was on its way. The 500 ms
    // that follow outlast its 300 ms delay.
    QVERIFY(waitForRoute(*m_rig, "account/google/poll"));
    QTest::qWait(500);
    QCOMPARE(controller().state(), afterCancel);
}

// Defines main(). The moc output is included after it because a class with Q_OBJECT declared in a
// .cpp file needs its generated code in the same file.
QTEST_MAIN(ControllerAccountGoogleTest)
#include "controller_account_google_test.moc"
