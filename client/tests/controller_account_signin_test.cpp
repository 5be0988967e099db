// Sign-in against the service stand-in: the policy, the sign-in and registration requests and their
// answers, the registration code, recovery, the session probe, the password change, sign-out and the
// return to the signed-out state after an HTTP 401.

#include "network/api_client.h"
#include "preferences/login_preferences.h"
#include "preferences/settings_store.h"
#include "support/account_steps.h"
#include "support/local_service.h"
#include "zolte/build_settings.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QSignalSpy>
#include <QTest>

using namespace account_steps;

namespace {

// The proof carried by a promotion link. It differs from the 64 letters "e" used for the hand-off
// proof, so a request body shows which of the two was taken.
const QString kHex64 = QStringLiteral("0123456789abcdef0123456789abcdef0123456789abcdef0123456789abcdef");

// Every Qt message of the client (the stand-in's own log lines aside), for the secrets check.
QStringList& clientMessages() {
    // A function-local static is built on first use and can be reached from the message handler,
    // which is a plain function and can capture nothing. The list lives for the whole run, so a
    // test that uses it has to clear it first.
    static QStringList messages;
    return messages;
}

// The category pointer can be null, so it is replaced by an empty text before the comparison.
// Messages are kept and not passed on to the earlier handler, so they do not show in the test's
// output while this one is installed.
void collectMessage(QtMsgType, const QMessageLogContext& context, const QString& message) {
    if (QLatin1String(context.category ? context.category : "") != QLatin1String("zolte.standin"))
        clientMessages().append(message);
}

// The registration form as the sign-in page sends it.
QVariantMap registrationForm(const QString& password = QStringLiteral("Abcdefg1")) {
    // With the default policy this form passes the local checks: "Abcdefg1" has eight characters
    // with upper case, lower case and a digit, and the code has six digits once its spaces are
    // trimmed. Tests for a refusal change one field of it.
    return {{"identifier", "new@example.org"}, {"password", password},     {"email_code", " 123456 "},
            {"challenge_id", "c-1"},           {"termsAccepted", true},    {"keepSignedIn", false},
            {"rememberAccount", false},        {"rememberPassword", false}};
}

} // namespace

// Scripts an answer for a route, triggers a controller action as a page would, and compares the
// state map and the recorded requests. Replies of ScriptedReply::none() hold a request open,
// delayed ones let an action overtake the answer, and the rig's clock and hand-fired timers
// replace real waiting. Where nothing may happen, the whole state is compared before and after,
// and a short wait gives a wrongly sent request time to arrive. init() clears the stored settings
// and scripts the account reads, so each test begins signed out with an empty request record.
class ControllerAccountSignInTest : public QObject {
    Q_OBJECT

public:
    static void initMain() { ControllerRig::prepareApplication(); }

private slots:
    void init();
    void cleanup();

    void policyAnswers_data();
    void policyAnswers();
    void aFailedPolicyWhileSignedInLeavesTheHint();
    void loginBodyCarriesThePagesMap();
    void loginWhileBusySendsNothing();
    void successSignsInWithAuthenticatedLast();
    void successWithoutTokenNeedsVerification_data();
    void successWithoutTokenNeedsVerification();
    void aRejectedSignInShowsTheMessageAndStaysSignedOut();
    void aStaleAnswerOnlyClearsBusy();
    void registrationSignsInWithoutStoringTheLogin();
    void aFailedRememberStillSignsIn();
    void registrationChecks_data();
    void registrationChecks();
    void registrationCarriesTheRightProof_data();
    void registrationCarriesTheRightProof();
    void registrationCodeRetryAfter_data();
    void registrationCodeRetryAfter();
    void registrationCodeGates();
    void aCodeReplyForAnAbandonedAddressIsIgnored();
    void emailChangeClearsTheChallenges();
    void recoveryAndReset();
    void sessionProbeWarnsAfterThreeFailures();
    void unauthorizedSignsOut();
    void resetWhileSignedOutLeavesAccountKeys();
    void logoutSignsOutWhateverTheAnswer_data();
    void logoutSignsOutWhateverTheAnswer();
    void logoutDuringASessionStaysSignedIn();
    void changePassword();
    void secretsReachNoLog();

private:
    AppController& controller() { return m_rig->controller(); }
    [[nodiscard]] QVariant state(const char* key) { return controller().state().value(QLatin1String(key)); }

    std::unique_ptr<ControllerRig> m_rig;
};

void ControllerAccountSignInTest::init() {
    // Clears the stored settings before the controller is built, so that a login remembered by an
    // earlier test is not there for it to find.
    openSettings()->clear();
    m_rig = std::make_unique<ControllerRig>();
    scriptAccountReads(*m_rig); // what a sign-in reads answers without a status of its own
    QVERIFY(makeReady(*m_rig));
}

// The rig goes first, then the settings file is released. QtTest runs this after a failed test
// too, so the block set by aFailedRememberStillSignsIn() cannot last into the next test.
void ControllerAccountSignInTest::cleanup() {
    m_rig.reset();
    unblockSettingsFile();
}

// A policy counts only if the status is good and its fields make sense. The valid row has a
// minimum of 10, different from the 8 the rig starts with, so an accepted answer can be told from
// a kept old one.
void ControllerAccountSignInTest::policyAnswers_data() {
    QTest::addColumn<QByteArray>("reply");
    QTest::addColumn<int>("status");
    QTest::addColumn<bool>("valid");
    QTest::newRow("valid") << QByteArray(R"({"registrationEnabled":false,"verificationRequired":false,)"
                                         R"("minimumPasswordLength":10})")
                           << 200 << true;
    QTest::newRow("minimum 0") << QByteArray(R"({"registrationEnabled":true,"verificationRequired":true,)"
                                             R"("minimumPasswordLength":0})")
                               << 200 << false;
    QTest::newRow("verification missing")
        << QByteArray(R"({"registrationEnabled":true,"minimumPasswordLength":8})") << 200 << false;
    QTest::newRow("server error") << QByteArray(R"({"registrationEnabled":true})") << 500 << false;
}

void ControllerAccountSignInTest::policyAnswers() {
    QFETCH(QByteArray, reply);
    QFETCH(int, status);
    QFETCH(bool, valid);
    const QVariantMap before = state("authPolicy").toMap();
    QCOMPARE(before.value("minimumPasswordLength").toInt(), 8); // the rig's policy, loaded at construction
    // The row's text is only the inner policy; the envelope with "success" and "data" is added
    // here, and it says success even in the row with status 500.
    m_rig->service().setReply("GET", ControllerRig::apiPath("account/policy"),
                              jsonReply(status, R"({"success":true,"data":)" + reply + "}"));
    m_rig->access().loadAuthPolicy();
    // The loading flag is set within the call, before an answer can arrive. The second call finds
    // it set and returns, which the count of one request confirms; the load at construction is no
    // longer in the record.
    QCOMPARE(state("authPolicyLoading").toBool(), true);
    m_rig->access().loadAuthPolicy(); // never doubled
    QTRY_COMPARE(state("authPolicyLoading").toBool(), false);
    QCOMPARE(m_rig->apiRequests("account/policy").size(), 1);
    QCOMPARE(state("authPolicyError").toBool(), !valid);
    if (valid) {
        QCOMPARE(state("authPolicy").toMap().value("minimumPasswordLength").toInt(), 10);
        QCOMPARE(state("authInfo").toString(), QString());
    } else {
        // A refused answer leaves the earlier policy as a whole. Its fields are not merged in, so
        // the registration checks go on working with the last good values.
        QCOMPARE(state("authPolicy").toMap(), before);
        QCOMPARE(state("authInfo").toString(),
                 QStringLiteral("注册配置读取失败，请检查网络后重新进入注册页重试。"));
    }
}

void ControllerAccountSignInTest::aFailedPolicyWhileSignedInLeavesTheHint() {
    // While signed in, a failed load raises authPolicyError but writes no hint, since authInfo
    // belongs to the sign-in page.
    QVERIFY(signIn(*m_rig));
    m_rig->service().setReply("GET", ControllerRig::apiPath("account/policy"), failure(500, "x"));
    m_rig->access().loadAuthPolicy();
    QTRY_COMPARE(state("authPolicyError").toBool(), true);
    QCOMPARE(state("authInfo").toString(), QString());

    // Signed out with an error on display: the hint does not replace it.
    m_rig->access().resetSignedOut(QStringLiteral("bye"));
    // resetSignedOut() has put "bye" into authInfo, and the error is set after it because the
    // reset clears authError. The failed load must then leave "bye" standing.
    m_rig->access().setState("authError", QStringLiteral("wrong password"));
    m_rig->access().loadAuthPolicy();
    // Waits for the loading flag and not for authPolicyError, which the first load has already
    // raised and which would not show that the second answer is in.
    QTRY_COMPARE(state("authPolicyLoading").toBool(), false);
    QCOMPARE(state("authInfo").toString(), QStringLiteral("bye"));
}

// The login body is the sign-in page's map as it is, remember flags included (they are no secret).
void ControllerAccountSignInTest::loginBodyCarriesThePagesMap() {
    // No answer is given, so the sign-in stays under way: busy remains set and the body can be
    // examined without a result changing the state.
    m_rig->service().setReply("POST", ControllerRig::apiPath("account/login"), ScriptedReply::none());
    controller().action("login", {{"identifier", " me@example.org "},
                                  {"password", "Secret123"},
                                  {"keepSignedIn", false},
                                  {"rememberAccount", true},
                                  {"rememberPassword", true}});
    QCOMPARE(state("busy").toBool(), true);
    QVERIFY(waitForRoute(*m_rig, "account/login"));
    const QJsonObject body = lastBody(*m_rig, "account/login");
    // The identifier goes out with its spaces. Trimming happens for the remembered login, as
    // successSignsInWithAuthenticatedLast() checks, and not for the request.
    QCOMPARE(body, (QJsonObject{{"identifier", " me@example.org "},
                                {"password", "Secret123"},
                                {"keepSignedIn", false},
                                {"rememberAccount", true},
                                {"rememberPassword", true}}));
    // There is no token before the sign-in, so the header must be missing.
    QVERIFY(m_rig->apiRequests("account/login").first().header("Authorization").isEmpty());
}

void ControllerAccountSignInTest::loginWhileBusySendsNothing() {
    // Sets busy by hand, as if another request were out. The action must return before it touches
    // the state, so that not even an earlier message is cleared.
    m_rig->access().setState("busy", true);
    const QVariantMap before = controller().state();
    controller().action("login", {{"identifier", "me@example.org"}, {"password", "Secret123"}});
    QCOMPARE(controller().state(), before);
    QTest::qWait(100);
    QVERIFY(m_rig->apiRequests().isEmpty());
}

void ControllerAccountSignInTest::successSignsInWithAuthenticatedLast() {
    m_rig->service().setReply("POST", ControllerRig::apiPath("account/login"), data(session("tok-A", 42)));
    // The answers that sign-in asks for stay out, so that nothing else changes the state meanwhile.
    m_rig->service().setReply("GET", ControllerRig::apiPath("account/client-experience"),
                              ScriptedReply::none());
    m_rig->service().setReply("GET", "/updates/latest.json", ScriptedReply::none());
    for (const QByteArray& target : accountReadTargets())
        m_rig->service().setReply("GET", target, ScriptedReply::none());
    QSignalSpy changed(&controller(), &AppController::changed);
    // A value of -1 means that the signal has not come yet; 0 would be a possible count of
    // changes.
    int changesAtAuthenticated = -1;
    QVariantMap stateAtAuthenticated;
    // Count and state are taken inside the slot, at the moment of the signal. Read later in the
    // test, they could include changes made after it, which is just what is to be ruled out.
    connect(&controller(), &AppController::authenticated, this, [&] {
        changesAtAuthenticated = changed.size();
        stateAtAuthenticated = controller().state();
    });
    controller().action("login", {{"identifier", " me@example.org "},
                                  {"password", "Secret123"},
                                  {"rememberAccount", true},
                                  {"rememberPassword", false}});
    QTRY_VERIFY(changesAtAuthenticated >= 0);
    // Leaves time for a late change. The count must still equal the one taken at the signal, so a
    // page that reacts to it finds the state complete.
    QTest::qWait(50);
    QCOMPARE(changed.size(), changesAtAuthenticated); // nothing changes after `authenticated`
    QCOMPARE(stateAtAuthenticated.value("loggedIn").toBool(), true);
    QCOMPARE(state("busy").toBool(), false);
    QCOMPARE(state("name").toString(), QStringLiteral("测试用户"));
    QCOMPARE(state("accountId").toLongLong(), qint64(42)); // a number stays a number
    QVERIFY(state("accountId").typeId() != QMetaType::QString);
    QCOMPARE(state("hasLocalPassword").toBool(), true); // absent: true
    QCOMPARE(state("status").toString(), QString());
    QCOMPARE(m_rig->access().api().token(), QStringLiteral("tok-A"));
    // The sign-in itself starts these three timers; unauthorizedSignsOut() checks the other end,
    // that a sign-out stops them.
    for (const char* timer : {"experienceTimer", "paymentRefreshTimer", "sessionProbeTimer"})
        QVERIFY2(m_rig->access().timer(timer)->isActive(), timer);
    // The account's experience is read with the token; the remembered login holds the trimmed identifier.
    QVERIFY(waitForRoute(*m_rig, "account/client-experience"));
    QCOMPARE(m_rig->apiRequests("account/client-experience").first().header("Authorization"),
             QByteArray("Bearer tok-A"));
    // A new LoginPreferences object reads back what was stored, so this shows that the login
    // reached the settings and not just the controller's memory.
    const QVariantMap remembered = LoginPreferences(false).restore();
    QCOMPARE(remembered.value("rememberAccount").toBool(), true);
    QCOMPARE(remembered.value("identifier").toString(), QStringLiteral("me@example.org"));
    QCOMPARE(remembered.value("rememberPassword").toBool(), false);
}

// The token is empty in the first row and absent in the second, and both count as no token. The
// service's message is shown if there is one, otherwise the client's fixed text.
void ControllerAccountSignInTest::successWithoutTokenNeedsVerification_data() {
    QTest::addColumn<QByteArray>("reply");
    QTest::addColumn<QString>("info");
    QTest::newRow("no message") << QByteArray(R"({"success":true,"data":{"accessToken":""}})")
                                << QStringLiteral("请先完成账号验证");
    QTest::newRow("the service's message")
        << QByteArray(R"({"success":true,"message":"请查收验证邮件","data":{"displayName":"x"}})")
        << QStringLiteral("请查收验证邮件");
}

void ControllerAccountSignInTest::successWithoutTokenNeedsVerification() {
    QFETCH(QByteArray, reply);
    QFETCH(QString, info);
    m_rig->service().setReply("POST", ControllerRig::apiPath("account/login"), jsonReply(200, reply));
    QSignalSpy authenticated(&controller(), &AppController::authenticated);
    controller().action("login", {{"identifier", "me@example.org"}, {"password", "Secret123"}});
    // A success without a token is not an error: the text lands in authInfo, busy ends, and
    // neither the signal nor a token may follow.
    QTRY_COMPARE(state("authInfo").toString(), info);
    QCOMPARE(state("loggedIn").toBool(), false);
    QCOMPARE(state("busy").toBool(), false);
    QCOMPARE(authenticated.size(), 0);
    QCOMPARE(m_rig->access().api().token(), QString());
}

void ControllerAccountSignInTest::aRejectedSignInShowsTheMessageAndStaysSignedOut() {
    m_rig->service().setReply("POST", ControllerRig::apiPath("account/login"), failure(401, "密码错误"));
    // Listens to the API client itself. The controller is signed out before and after, so its
    // state could not tell whether the 401 was treated as the end of a session.
    QSignalSpy unauthorized(&m_rig->access().api(), &ApiClient::unauthorized);
    controller().action("login", {{"identifier", "me@example.org"}, {"password", "Wrong1234"}});
    QTRY_COMPARE(state("authError").toString(), QStringLiteral("密码错误"));
    QCOMPARE(state("busy").toBool(), false);
    QCOMPARE(state("loggedIn").toBool(), false);
    QCOMPARE(unauthorized.size(), 0); // a wrong password signs nobody out
}

// The answer is a successful one with a token, held back for 300 ms. Clearing the feedback in the
// meantime makes the attempt outdated, so the late answer may end busy but must not sign in or set
// the token.
void ControllerAccountSignInTest::aStaleAnswerOnlyClearsBusy() {
    ScriptedReply slow = data(session());
    slow.delayMs = 300;
    m_rig->service().setReply("POST", ControllerRig::apiPath("account/login"), slow);
    controller().action("login", {{"identifier", "me@example.org"}, {"password", "Secret123"}});
    controller().action("clearAuthFeedback");
    QTRY_COMPARE(state("busy").toBool(), false);
    QCOMPARE(state("loggedIn").toBool(), false);
    QCOMPARE(m_rig->access().api().token(), QString());
}

// A registration with a token in its answer signs in like a login, but skips the storing step even
// with rememberAccount set. The body shows two rules as well: the code " 123456 " is trimmed to
// "123456", and without a proof the promotion_proof key is left out instead of being sent empty.
void ControllerAccountSignInTest::registrationSignsInWithoutStoringTheLogin() {
    LoginPreferences(false).setPolicy(true, false);
    m_rig->service().setReply("POST", ControllerRig::apiPath("account/register"), data(session("tok-R")));
    QVariantMap form = registrationForm();
    form.insert("rememberAccount", true); // sent along, but nothing is remembered for a registration
    controller().action("register", form);
    QTRY_COMPARE(state("loggedIn").toBool(), true);
    QCOMPARE(state("status").toString(), QString());
    QCOMPARE(LoginPreferences(false).restore().value("identifier").toString(), QString());
    const QJsonObject body = lastBody(*m_rig, "account/register");
    QCOMPARE(body.value("email_code").toString(), QStringLiteral("123456"));
    QCOMPARE(body.value("rememberAccount"), QJsonValue(true));
    QVERIFY(!body.contains("promotion_proof"));
}

void ControllerAccountSignInTest::aFailedRememberStillSignsIn() {
    // The block comes before the sign-in, so saving the login fails after the service has accepted
    // it. The sign-in stands, and the status tells the user that nothing was saved; cleanup()
    // lifts the block.
    blockSettingsFile();
    m_rig->service().setReply("POST", ControllerRig::apiPath("account/login"), data(session()));
    controller().action("login", {{"identifier", "me@example.org"},
                                  {"password", "Secret123"},
                                  {"rememberAccount", true},
                                  {"rememberPassword", true}});
    QTRY_COMPARE(state("loggedIn").toBool(), true);
    QCOMPARE(state("status").toString(), QStringLiteral("已登录，但本机登录信息保存失败，请下次手动输入。"));
}

// The length required is the larger of 8 and the policy's minimum: 12 gives 12, while 6 gives 8,
// so the seven characters of "Abcdef1" are refused although the policy would take them. The
// message names the number that was applied.
void ControllerAccountSignInTest::registrationChecks_data() {
    QTest::addColumn<QVariantMap>("policy");
    QTest::addColumn<QVariantMap>("form");
    QTest::addColumn<QString>("error"); // empty: sent
    const QVariantMap form = registrationForm();
    // Returns a copy of the valid form with one field replaced, so a row can fail for that field
    // alone and the shared form stays unchanged for the rows after it.
    auto with = [&](const char* key, const QVariant& value) {
        QVariantMap changed = form;
        changed.insert(key, value);
        return changed;
    };
    QTest::newRow("policy minimum 12, eight characters")
        << QVariantMap{{"minimumPasswordLength", 12}} << form
        << QStringLiteral("密码至少 12 位，须包含大写字母、小写字母和数字。");
    QTest::newRow("policy minimum 6, seven characters")
        << QVariantMap{{"minimumPasswordLength", 6}} << with("password", "Abcdef1")
        << QStringLiteral("密码至少 8 位，须包含大写字母、小写字母和数字。");
    QTest::newRow("policy minimum 6, eight characters")
        << QVariantMap{{"minimumPasswordLength", 6}} << form << QString();
    QTest::newRow("registration closed")
        << QVariantMap{{"registrationEnabled", false}} << form
        << QStringLiteral("注册服务暂不可用，请稍后重试；已有账号可正常登录。");
    QTest::newRow("five-digit code") << QVariantMap() << with("email_code", "12345")
                                     << QStringLiteral("请先获取并输入六位邮箱验证码。");
    QTest::newRow("no challenge") << QVariantMap() << with("challenge_id", "")
                                  << QStringLiteral("请先获取并输入六位邮箱验证码。");
    // The same form without a challenge is refused one row earlier. It passes here because a
    // policy without verification asks for neither code nor challenge.
    QTest::newRow("no code needed") << QVariantMap{{"verificationRequired", false}}
                                    << with("challenge_id", "") << QString();
    QTest::newRow("terms not accepted") << QVariantMap() << with("termsAccepted", false)
                                        << QStringLiteral("请先阅读并勾选用户协议和隐私政策。");
    // "Abcdefgh" is long enough and has both cases, so the missing digit is the one reason for the
    // refusal.
    QTest::newRow("no digit") << QVariantMap() << with("password", "Abcdefgh")
                              << QStringLiteral("密码至少 8 位，须包含大写字母、小写字母和数字。");
}

void ControllerAccountSignInTest::registrationChecks() {
    QFETCH(QVariantMap, policy);
    QFETCH(QVariantMap, form);
    QFETCH(QString, error);
    setPolicy(*m_rig, policy);
    m_rig->service().setReply("POST", ControllerRig::apiPath("account/register"), ScriptedReply::none());
    // Taken after setPolicy(), so the changed policy is part of both sides of the comparison and
    // does not count as an effect of the action.
    const QVariantMap before = controller().state();
    controller().action("register", form);
    // Rows without an error end here: the request has reached the service, and the open reply
    // keeps the registration from going further.
    if (error.isEmpty()) {
        QVERIFY(waitForRoute(*m_rig, "account/register"));
        return;
    }
    QVariantMap expected = before;
    expected.insert("authError", error);
    QCOMPARE(controller().state(), expected); // one message, nothing else
    QTest::qWait(50);
    QVERIFY(m_rig->apiRequests().isEmpty());
}

// The proof of a link goes before that of a hand-off, and the hand-off's is used in registration
// mode alone. An empty "sent" means that no proof goes out.
void ControllerAccountSignInTest::registrationCarriesTheRightProof_data() {
    QTest::addColumn<bool>("linkProof");
    QTest::addColumn<bool>("handoffProof");
    QTest::addColumn<bool>("registrationMode");
    QTest::addColumn<QString>("sent");
    const QString handoff = QString(64, QLatin1Char('e'));
    QTest::newRow("both: the link's") << true << true << true << kHex64;
    QTest::newRow("hand-off in registration mode") << false << true << true << handoff;
    QTest::newRow("hand-off outside registration mode") << false << true << false << QString();
    QTest::newRow("none") << false << false << true << QString();
}

void ControllerAccountSignInTest::registrationCarriesTheRightProof() {
    QFETCH(bool, linkProof);
    QFETCH(bool, handoffProof);
    QFETCH(bool, registrationMode);
    QFETCH(QString, sent);
    setPolicy(*m_rig);
    // The mode is set before the proofs and the registration, since it decides whether a hand-off
    // proof is used.
    controller().action("authModeChanged", {{"mode", registrationMode ? 1 : 0}});
    // Leaves a hand-off status request without an answer, so that no reply can alter the proof
    // between here and the registration.
    m_rig->service().setReply("POST", ControllerRig::apiPath("account/promotion-handoff/status"),
                              ScriptedReply::none());
    if (linkProof)
        controller().acceptPromotionUrl("zolte://promotion/" + kHex64);
    if (handoffProof)
        m_rig->access().setHandoffProof(QString(64, QLatin1Char('e')));
    m_rig->service().setReply("POST", ControllerRig::apiPath("account/register"), ScriptedReply::none());
    controller().action("register", registrationForm());
    QVERIFY(waitForRoute(*m_rig, "account/register"));
    // A missing key reads as an empty string, so the rows without a proof can be compared in the
    // same way as the others.
    QCOMPARE(lastBody(*m_rig, "account/register").value("promotion_proof").toString(), sent);
}

// The wait comes in seconds and is kept in milliseconds: 30 gives 30000. A missing value counts as
// 60 seconds and a negative one as none. Recovery treats a negative value differently, see
// recoveryAndReset().
void ControllerAccountSignInTest::registrationCodeRetryAfter_data() {
    QTest::addColumn<QByteArray>("payload");
    QTest::addColumn<qint64>("waitMs");
    QTest::newRow("missing") << QByteArray(R"({"challenge_id":"ch-1"})") << qint64(60000);
    QTest::newRow("-5") << QByteArray(R"({"challenge_id":"ch-1","retry_after":-5})") << qint64(0);
    QTest::newRow("30") << QByteArray(R"({"challenge_id":"ch-1","retry_after":30})") << qint64(30000);
}

void ControllerAccountSignInTest::registrationCodeRetryAfter() {
    QFETCH(QByteArray, payload);
    QFETCH(qint64, waitMs);
    setPolicy(*m_rig);
    m_rig->service().setReply("POST", ControllerRig::apiPath("account/registration-code"),
                              jsonReply(200, R"({"success":true,"data":)" + payload + "}"));
    // The test's clock does not run by itself, so the resend time can be compared exactly: with a
    // wait of 30 it is now + 30000.
    const qint64 now = m_rig->clock().epochMilliseconds();
    controller().action("sendRegistrationCode", {{"identifier", "  New@Example.org "}});
    QCOMPARE(state("registrationCodeSending").toBool(), true);
    QTRY_COMPARE(state("registrationCodeSending").toBool(), false);
    // The address is trimmed and put in lower case before it is sent, and the body carries nothing
    // else.
    QCOMPARE(lastBody(*m_rig, "account/registration-code"), (QJsonObject{{"identifier", "new@example.org"}}));
    QCOMPARE(state("registrationResendAt").toLongLong(), now + waitMs);
    QCOMPARE(state("registrationChallenge").toString(), QStringLiteral("ch-1"));
    QCOMPARE(state("registrationCodeInfo").toString(),
             QStringLiteral("验证码已提交发送，请查看邮箱及垃圾邮件，5分钟内有效。"));
}

void ControllerAccountSignInTest::registrationCodeGates() {
    // No policy yet: a policy load starts and the form says so.
    m_rig->access().setState("authPolicy", QVariantMap());
    controller().action("sendRegistrationCode", {{"identifier", "a@b.co"}});
    QCOMPARE(state("registrationCodeError").toString(),
             QStringLiteral("注册配置尚未加载，请稍后重试或重新进入注册页。"));
    QVERIFY(m_rig->access().authPolicyLoading());
    // Lets the load finish before a policy is set by hand; an answer still on its way would
    // overwrite that policy.
    QTRY_VERIFY(!m_rig->access().authPolicyLoading());

    setPolicy(*m_rig, {{"registrationEnabled", false}});
    controller().action("sendRegistrationCode", {{"identifier", "a@b.co"}});
    QCOMPARE(state("registrationCodeError").toString(), QStringLiteral("注册服务暂不可用，请稍后重试。"));

    setPolicy(*m_rig);
    // "me@example" has no dot after the @ and is refused before a request is made.
    controller().action("sendRegistrationCode", {{"identifier", "me@example"}});
    QCOMPARE(state("registrationCodeError").toString(), QStringLiteral("请先填写有效邮箱"));

    // Sent once; a second one while it is out, and one before the resend time, change nothing.
    m_rig->service().setReply("POST", ControllerRig::apiPath("account/registration-code"),
                              data({{"challenge_id", "c"}, {"retry_after", 60}}));
    controller().action("sendRegistrationCode", {{"identifier", "a@b.co"}});
    // The state with the request under way is kept for comparison. A second press must change
    // nothing at all, not even show an error.
    const QVariantMap sending = controller().state();
    controller().action("sendRegistrationCode", {{"identifier", "a@b.co"}});
    QCOMPARE(controller().state(), sending);
    QTRY_COMPARE(state("registrationCodeSending").toBool(), false);
    const QVariantMap sent = controller().state();
    // The resend time is 60 seconds after the first request. At 59 seconds the action is ignored;
    // one more second reaches the limit exactly, and that is already enough.
    m_rig->clock().advance(59000);
    controller().action("sendRegistrationCode", {{"identifier", "a@b.co"}});
    QCOMPARE(controller().state(), sent);
    m_rig->clock().advance(1000);
    controller().action("sendRegistrationCode", {{"identifier", "a@b.co"}});
    QCOMPARE(state("registrationCodeSending").toBool(), true);
    // Four attempts were made for this address: the first, one while it was out, one a second too
    // early and one on time. Two of them reached the service.
    QTRY_COMPARE(m_rig->apiRequests("account/registration-code").size(), 2);

    // Without verification no code is requested at all.
    setPolicy(*m_rig, {{"verificationRequired", false}});
    // The second request has to be finished first, or its sending flag would still be set and the
    // last check would say nothing. A different address is used after it, so the resend time of
    // the first cannot be what stops the request.
    QTRY_COMPARE(state("registrationCodeSending").toBool(), false);
    controller().action("sendRegistrationCode", {{"identifier", "c@d.co"}});
    QCOMPARE(state("registrationCodeSending").toBool(), false);
}

void ControllerAccountSignInTest::aCodeReplyForAnAbandonedAddressIsIgnored() {
    setPolicy(*m_rig);
    ScriptedReply slow = data({{"challenge_id", "late"}, {"retry_after", 30}});
    // The answer takes 300 ms, long enough for both address changes below to overtake it.
    slow.delayMs = 300;
    m_rig->service().setReply("POST", ControllerRig::apiPath("account/registration-code"), slow);
    controller().action("sendRegistrationCode", {{"identifier", "a@b.co"}});
    controller().action("registrationEmailChanged", {{"identifier", "x@y.co"}});
    // At the end the form shows the address the code was asked for, so a comparison of addresses
    // alone would accept the late challenge.
    controller().action("registrationEmailChanged", {{"identifier", "a@b.co"}}); // back: the generation moved
    QVERIFY(waitForRoute(*m_rig, "account/registration-code"));
    // Outlasts the 300 ms delay, so the answer has come in by the time the fields are found
    // unchanged.
    QTest::qWait(500);
    QCOMPARE(state("registrationChallenge").toString(), QString());
    QCOMPARE(state("registrationResendAt").toLongLong(), qint64(0));
}

// The challenge and its hint belong to the address in the form and are dropped when it changes.
// The resend time is kept per address, so going to another address and back does not shorten the
// wait.
void ControllerAccountSignInTest::emailChangeClearsTheChallenges() {
    setPolicy(*m_rig);
    m_rig->service().setReply("POST", ControllerRig::apiPath("account/registration-code"),
                              data({{"challenge_id", "c-9"}, {"retry_after", 45}}));
    controller().action("registrationEmailChanged", {{"identifier", "a@b.co"}});
    controller().action("sendRegistrationCode", {{"identifier", "a@b.co"}});
    QTRY_COMPARE(state("registrationChallenge").toString(), QStringLiteral("c-9"));
    const qint64 resendAt = state("registrationResendAt").toLongLong();

    // The same address, written differently: nothing changes.
    const QVariantMap before = controller().state();
    controller().action("registrationEmailChanged", {{"identifier", "  A@B.CO "}});
    QCOMPARE(controller().state(), before);

    controller().action("registrationEmailChanged", {{"identifier", "other@b.co"}});
    QCOMPARE(state("registrationChallenge").toString(), QString());
    QCOMPARE(state("registrationCodeInfo").toString(), QString());
    // No code has been asked for at the new address, so its resend time is 0 and a request may go
    // out at once.
    QCOMPARE(state("registrationResendAt").toLongLong(), qint64(0));
    controller().action("registrationEmailChanged", {{"identifier", "a@b.co"}});
    QCOMPARE(state("registrationResendAt").toLongLong(), resendAt); // its stored resend time comes back
}

// Follows the recovery from the closed gate through the code request to the new password. The
// first refusal leaves an authError behind on purpose, so that the next request can be seen to
// clear it.
void ControllerAccountSignInTest::recoveryAndReset() {
    setPolicy(*m_rig, {{"recoveryEnabled", false}});
    controller().action("recover", {{"identifier", "a@b.co"}});
    QCOMPARE(state("authError").toString(), QStringLiteral("密码找回暂未开放"));

    setPolicy(*m_rig);
    m_rig->service().setReply("POST", ControllerRig::apiPath("account/recovery"),
                              data({{"challenge_id", "r-1"}, {"retry_after", -5}}));
    // The whole map of the sign-in page, empty fields included, with both remember flags set so
    // that their removal shows in the body.
    const QVariantMap form{{"identifier", "a@b.co"},  {"password", ""},          {"email_code", ""},
                           {"challenge_id", ""},      {"termsAccepted", false},  {"keepSignedIn", false},
                           {"rememberAccount", true}, {"rememberPassword", true}};
    const qint64 now = m_rig->clock().epochMilliseconds();
    controller().action("recover", form);
    QCOMPARE(state("authError").toString(), QString());
    QTRY_COMPARE(state("recoverySent").toBool(), true);
    QCOMPARE(state("recoveryChallenge").toString(), QStringLiteral("r-1"));
    // The five seconds are subtracted as they come: now + (-5 * 1000). The result lies in the
    // past, so it does not hold back a new request.
    QCOMPARE(state("recoveryResendAt").toLongLong(), now - 5000); // not held at 0
    QCOMPARE(state("authInfo").toString(),
             QStringLiteral("如该邮箱已注册，验证码将发送至邮箱，请检查收件箱或垃圾邮件（5分钟内有效）。"));
    const QJsonObject body = lastBody(*m_rig, "account/recovery");
    // Unlike the login, recovery takes the two remember flags out of the body. QJsonObject returns
    // its keys sorted, hence the alphabetical list.
    QCOMPARE(body.keys(), (QStringList{"challenge_id", "email_code", "identifier", "keepSignedIn", "password",
                                       "termsAccepted"}));

    // The new password is checked by the same rule as in the registration, before a request is
    // made.
    controller().action("resetPassword", {{"new_password", "short"}});
    QCOMPARE(state("authError").toString(),
             QStringLiteral("密码至少 8 位，须包含大写字母、小写字母和数字。"));
    m_rig->service().setReply("POST", ControllerRig::apiPath("account/password/reset"), data({}));
    // A reset does not sign in. It ends the recovery step and leaves a message that asks for a
    // login with the new password.
    controller().action("resetPassword", {{"identifier", "a@b.co"}, {"new_password", "Newpass12"}});
    QTRY_COMPARE(state("authInfo").toString(), QStringLiteral("密码已重置，请重新登录"));
    QCOMPARE(state("recoverySent").toBool(), false);
}

// Counts failures in a row, not in total. Two failures and a success start the count again, so of
// the next three failures the third raises the warning, and the success after it takes the warning
// back.
void ControllerAccountSignInTest::sessionProbeWarnsAfterThreeFailures() {
    QVERIFY(signIn(*m_rig));
    // Each row: the probe's answer and the warning afterwards.
    const QList<QPair<bool, bool>> rounds = {{false, false}, {false, false}, {true, false}, {false, false},
                                             {false, false}, {false, true},  {true, false}};
    int sent = 0;
    for (const auto& [ok, warning] : rounds) {
        m_rig->service().setReply("GET", ControllerRig::apiPath("account/session"),
                                  ok ? data({}) : failure(503, "busy"));
        m_rig->access().fire("sessionProbeTimer");
        m_rig->access().fire("sessionProbeTimer"); // one is out: nothing more is sent
        // Waits for the request with the running number of this round; without the number, the
        // request of an earlier round would satisfy the wait.
        QVERIFY(waitForRoute(*m_rig, "account/session", ++sent));
        QTRY_VERIFY(!m_rig->access().sessionProbeInFlight());
        // Looked at after the answer is in, so a request from the second firing would have been
        // counted by now.
        QCOMPARE(m_rig->apiRequests("account/session").size(), sent);
        QCOMPARE(state("connectionWarning").toBool(), warning);
    }
    // A probe that fails with 503 may warn, but it is not a reason to sign out; a 401 is, as the
    // next test shows.
    QCOMPARE(state("loggedIn").toBool(), true);
}

void ControllerAccountSignInTest::unauthorizedSignsOut() {
    QVERIFY(signIn(*m_rig));
    ScriptedMediaService& media = m_rig->media();
    m_rig->access().setCameraId(QStringLiteral("cam-1"));
    // The account's data and the work of a signed-in client, all of which must go.
    const QVariantMap accountKeys{{"orders", QVariantList{QVariantMap{{"id", "o1"}}}},
                                  {"bills", QVariantList{1}},
                                  {"contacts", QVariantList{QVariantMap{{"id", "c"}}}},
                                  {"ticker", QVariantList{1}},
                                  {"supportEnabled", true},
                                  {"modal", QStringLiteral("payment")},
                                  {"modalFeedback", QStringLiteral("x")},
                                  {"toast", QStringLiteral("t")},
                                  {"closingOrders", QVariantMap{{"o1", "closing"}}},
                                  {"checkoutCode", QStringLiteral("code")},
                                  {"checkoutUrl", QStringLiteral("https://pay")},
                                  {"checkoutWallet", QVariantMap{{"a", 1}}},
                                  {"feedbackItems", QVariantList{1}},
                                  {"feedbackDetail", QVariantMap{{"id", 1}}},
                                  {"feedbackBusy", true},
                                  {"walletReady", true},
                                  {"walletStale", true},
                                  {"walletConfirming", true},
                                  {"minimumStartPoints", 10},
                                  {"sessionBilledPoints", 3},
                                  {"totalConsumedPoints", 9},
                                  {"liveState", QStringLiteral("running")},
                                  {"liveSessionId", QStringLiteral("s-1")},
                                  {"cameraOn", true},
                                  {"remote", true},
                                  {"virtualEnabled", true},
                                  {"purchaseAgreementAccepted", true},
                                  {"referenceIndex", 2},
                                  {"noticeDismissed", true},
                                  {"cameraQualityBlocked", true}};
    for (auto it = accountKeys.cbegin(); it != accountKeys.cend(); ++it)
        m_rig->access().setState(it.key(), it.value());
    // Kept across a sign-out: the pages hide them by "loggedIn".
    const QVariantMap keptKeys{{"paid", 12.0},
                               {"announcements", QVariantList{1}},
                               {"noticeCount", 1},
                               {"devices", QVariantList{1}},
                               {"connectionWarning", true},
                               {"currency", QStringLiteral("USD")},
                               {"documentTitle", QStringLiteral("d")}};
    for (auto it = keptKeys.cbegin(); it != keptKeys.cend(); ++it)
        m_rig->access().setState(it.key(), it.value());
    // Starts all timers, also those a sign-in leaves idle, so that each of them has to be stopped.
    // The 60 seconds keep them from firing during the test.
    for (const QString& name : m_rig->access().timerNames())
        m_rig->access().timer(name)->start(60000);
    // Forgets the media calls made so far, so that the list checked at the end holds those of the
    // sign-out alone.
    media.calls.clear();

    // The probe's 401 carries a code, and the text shown depends on it: SESSION_REPLACED gives the
    // client's own sentence about another device, not the service's "elsewhere".
    m_rig->service().setReply("GET", ControllerRig::apiPath("account/session"),
                              failure(401, "elsewhere", "SESSION_REPLACED"));
    m_rig->access().fire("sessionProbeTimer");
    QTRY_COMPARE(state("loggedIn").toBool(), false);

    const QString message = QStringLiteral("账号已在另一台设备登录");
    QCOMPARE(state("status").toString(), message);
    QCOMPARE(state("authInfo").toString(), message);
    QCOMPARE(state("authError").toString(), QString());
    // The three point values go back to an invalid QVariant, which means unknown, and not to 0,
    // which would be a real amount.
    const QVariantMap expected{{"orders", QVariantList()},
                               {"bills", QVariantList()},
                               {"contacts", QVariantList()},
                               {"ticker", QVariantList()},
                               {"supportEnabled", false},
                               {"modal", QString()},
                               {"modalFeedback", QString()},
                               {"toast", QString()},
                               {"closingOrders", QVariantMap()},
                               {"checkoutCode", QString()},
                               {"checkoutUrl", QString()},
                               {"checkoutWallet", QVariantMap()},
                               {"feedbackItems", QVariantList()},
                               {"feedbackDetail", QVariantMap()},
                               {"feedbackBusy", false},
                               {"walletReady", false},
                               {"walletStale", false},
                               {"walletConfirming", false},
                               {"minimumStartPoints", QVariant()},
                               {"sessionBilledPoints", QVariant()},
                               {"totalConsumedPoints", QVariant()},
                               {"liveState", QStringLiteral("idle")},
                               {"liveSessionId", QString()},
                               {"cameraOn", false},
                               {"remote", false},
                               {"virtualEnabled", false},
                               {"purchaseAgreementAccepted", false},
                               {"referenceIndex", 0},
                               {"references", QVariantList{"", "", "", ""}},
                               {"noticeDismissed", false},
                               {"cameraQualityBlocked", false},
                               {"busy", false}};
    // Validity is compared as well as the value, so that an unknown amount cannot pass for an
    // empty or zero one.
    for (auto it = expected.cbegin(); it != expected.cend(); ++it)
        QVERIFY2(controller().state().value(it.key()) == it.value() &&
                     controller().state().value(it.key()).isValid() == it.value().isValid(),
                 qPrintable(it.key()));
    for (auto it = keptKeys.cbegin(); it != keptKeys.cend(); ++it)
        QVERIFY2(controller().state().value(it.key()) == it.value(), qPrintable(it.key()));
    // Name and id stay in the state like the kept keys above; "loggedIn" is what tells the pages
    // that they no longer apply.
    QCOMPARE(state("name").toString(), QStringLiteral("测试用户"));
    QCOMPARE(state("accountId").toLongLong(), qint64(42));

    // No timer of the signed-in state runs; the two that always run still do.
    for (const QString& name : m_rig->access().timerNames()) {
        // These two must go on running after the sign-out, so the check demands activity for them
        // and a stop for all others.
        const bool always =
            name == QLatin1String("framesTimer") || name == QLatin1String("sessionSampleTimer");
        QVERIFY2(m_rig->access().timer(name)->isActive() == always, qPrintable(name));
    }
    // The order counts: the session is stopped before the output and the preview are set up again.
    QCOMPARE(media.operations(), (QStringList{"stopSession", "setOutput", "configurePreview"}));
    QCOMPARE(media.calls.at(1).arguments, (QVariantList{true, false}));
    // The camera chosen before is still named here, so the choice outlives the sign-out although
    // the camera itself is off.
    QCOMPARE(media.calls.at(2).arguments, (QVariantList{"cam-1", false, false, 0}));
    // The token is gone: the next request goes without it.
    QCOMPARE(m_rig->access().api().token(), QString());
}

// A reset without a signed-in account touches the messages and the live-start part and nothing
// else. Orders and an open dialog stay, and the media service is not called, since there is no
// account's work to stop.
void ControllerAccountSignInTest::resetWhileSignedOutLeavesAccountKeys() {
    m_rig->access().setState("status", QStringLiteral("before"));
    m_rig->access().setState("orders", QVariantList{1});
    m_rig->access().setState("modal", QStringLiteral("document"));
    m_rig->access().setState("liveSessionId", QStringLiteral("s"));
    m_rig->access().setState("authError", QStringLiteral("wrong password"));
    m_rig->access().resetSignedOut(QStringLiteral("登录已失效，请重新登录"));
    // The message shows all the same.
    QCOMPARE(state("status").toString(), QStringLiteral("登录已失效，请重新登录"));
    QCOMPARE(state("authInfo").toString(), QStringLiteral("登录已失效，请重新登录"));
    QCOMPARE(state("authError").toString(), QString());
    QCOMPARE(state("orders").toList().size(), 1);
    QCOMPARE(state("modal").toString(), QStringLiteral("document"));
    QCOMPARE(state("liveSessionId").toString(), QString()); // the live-start part always runs
    QCOMPARE(m_rig->media().calls.size(), 0);
}

// A failed logout must still sign out on this machine. The row with 401 matters on its own: that
// status elsewhere means a lost session with a message of its own, but here the plain logout text
// has to be shown.
void ControllerAccountSignInTest::logoutSignsOutWhateverTheAnswer_data() {
    QTest::addColumn<int>("status");
    QTest::newRow("500") << 500;
    QTest::newRow("401: the session had already ended") << 401;
}

void ControllerAccountSignInTest::logoutSignsOutWhateverTheAnswer() {
    QFETCH(int, status);
    QVERIFY(signIn(*m_rig));
    m_rig->service().setReply("POST", ControllerRig::apiPath("account/logout"), failure(status, "down"));
    controller().action("logout");
    QTRY_COMPARE(state("status").toString(), QStringLiteral("已退出登录"));
    QCOMPARE(state("loggedIn").toBool(), false);
    QCOMPARE(state("authInfo").toString(), QStringLiteral("已退出登录"));
    QCOMPARE(lastBody(*m_rig, "account/logout"), QJsonObject());
    // The request still carries the token, so the token may be dropped only after the request has
    // been built.
    QCOMPARE(m_rig->apiRequests("account/logout").first().header("Authorization"),
             QByteArray("Bearer token-1"));
}

void ControllerAccountSignInTest::logoutDuringASessionStaysSignedIn() {
    QVERIFY(signIn(*m_rig));
    m_rig->service().clearRequests();
    // A live state of "running" is enough to hold back the logout; no session has to be started
    // for it.
    m_rig->access().setState("liveState", QStringLiteral("running"));
    controller().action("logout");
    // Gives a request that should not have been sent the time to arrive.
    QTest::qWait(100);
    QVERIFY(m_rig->apiRequests("account/logout").isEmpty());
    QCOMPARE(state("loggedIn").toBool(), true);
}

// Goes through the refusals in the order in which the action checks them: first the new password's
// form, then a running session, then the service's answer. Only a success signs out.
void ControllerAccountSignInTest::changePassword() {
    QVERIFY(signIn(*m_rig));
    m_rig->access().setState("liveState", QStringLiteral("running"));
    // The live state is already "running", yet the weak password is what gets reported, and in the
    // dialog's feedback instead of the status. This shows that the password rule is checked first.
    controller().action("changePassword", {{"current_password", "Secret123"}, {"new_password", "weak"}});
    QCOMPARE(state("modalFeedback").toString(),
             QStringLiteral("密码至少 8 位，须包含大写字母、小写字母和数字。"));
    QCOMPARE(state("status").toString(), QString());
    controller().action("changePassword", {{"current_password", "Secret123"}, {"new_password", "Strong123"}});
    QCOMPARE(state("status").toString(), QStringLiteral("请先停止 AI 并完成核账"));

    // The session has to be over before the action sends anything, so from here on the service's
    // answers decide.
    m_rig->access().setState("liveState", QStringLiteral("idle"));
    m_rig->service().setReply("POST", ControllerRig::apiPath("account/password"),
                              failure(400, "当前密码错误"));
    controller().action("changePassword", {{"current_password", "x"}, {"new_password", "Strong123"}});
    QCOMPARE(state("busy").toBool(), true);
    // The service's own message appears in the dialog, and the account stays signed in, so the
    // user can try again.
    QTRY_COMPARE(state("modalFeedback").toString(), QStringLiteral("当前密码错误"));
    QCOMPARE(state("busy").toBool(), false);
    QCOMPARE(state("loggedIn").toBool(), true);

    m_rig->service().setReply("POST", ControllerRig::apiPath("account/password"), data({}));
    controller().action("changePassword", {{"current_password", "Secret123"}, {"new_password", "Strong123"}});
    // The account is signed out after the change and has to sign in again with the new password.
    // The status gives that reason instead of the usual logout text.
    QTRY_COMPARE(state("loggedIn").toBool(), false);
    QCOMPARE(state("status").toString(), QStringLiteral("密码已修改，请重新登录"));
    QCOMPARE(lastBody(*m_rig, "account/password"),
             (QJsonObject{{"current_password", "Secret123"}, {"new_password", "Strong123"}}));
}

void ControllerAccountSignInTest::secretsReachNoLog() {
    // The list is shared by the whole run, so messages of earlier tests are dropped before the
    // handler is put in place.
    clientMessages().clear();
    const QtMessageHandler previous = qInstallMessageHandler(collectMessage);
    setPolicy(*m_rig, {{"googleEnabled", true}});
    m_rig->service().setReply("POST", ControllerRig::apiPath("account/login"), data(session("tok-secret-1")));
    controller().action("login", {{"identifier", "me@example.org"},
                                  {"password", "Pw-secret-9X"},
                                  {"rememberAccount", true},
                                  {"rememberPassword", true}});
    // From here to the restored handler, results are kept as booleans. A failing QVERIFY would
    // return at once and leave the collecting handler installed for the tests that follow.
    const bool signedIn = QTest::qWaitFor([&] { return state("loggedIn").toBool(); }, 10000);
    controller().action("logout");
    const bool signedOut = QTest::qWaitFor([&] { return !state("loggedIn").toBool(); }, 10000);
    // A Google flow up to its cancellation, which carries the verifier.
    m_rig->service().setReply(
        "POST", ControllerRig::apiPath("account/google/start"),
        data({{"flow_id", "3f2504e0-4f89-41d3-9a0c-0305e82c3301"},
              {"authorization_url", "https://" + QString::fromLatin1(zolte::build::googleAuthorizationHost) +
                                        "/o/oauth2/v2/auth?x=1"}}));
    controller().action("googleLogin");
    // The flow has to get as far as opening the authorization page before it is cancelled, or no
    // cancel request with a verifier may follow.
    const bool opened = QTest::qWaitFor([&] { return !m_rig->openedUrls.isEmpty(); }, 10000);
    controller().action("googleCancel");
    const bool cancelled = waitForRoute(*m_rig, "account/google/cancel");
    qInstallMessageHandler(previous);
    // Checked only now that the earlier handler is back. All four steps must have happened, since
    // a login or flow that never ran would leave no secret that could be logged.
    QVERIFY(signedIn && signedOut && opened && cancelled);
    // The client makes the verifier itself, so the test learns it from the cancel request and can
    // search the messages only after the flow has ended.
    const QString verifier = lastBody(*m_rig, "account/google/cancel").value("claim_verifier").toString();
    // Also rules out an empty verifier: QString::contains() is true for an empty text, so the
    // search below would then fail on any message at all.
    QCOMPARE(verifier.size(), 43);
    for (const QString& message : clientMessages())
        for (const QString& secret :
             {QStringLiteral("Pw-secret-9X"), QStringLiteral("tok-secret-1"), verifier})
            QVERIFY2(!message.contains(secret), qPrintable(message));
}

QTEST_MAIN(ControllerAccountSignInTest)
#include "controller_account_signin_test.moc"
