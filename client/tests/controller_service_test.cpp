// The controller against the service stand-in answering as the service (no script): sign-in with a seeded
// account and what the client reads next, registration with the mailed code, Google sign-in finished by
// fetching the authorization address with curl, a WeChat top-up paid by fetching its QR address, and the
// faults laid on routes as the client meets them.

#include "service/service_standin.h"
#include "support/account_steps.h"
#include "support/local_service.h"
#include "zolte/build_settings.h"

#include <QJsonArray>
#include <QProcess>
#include <QTest>
#include <QUrl>
#include <memory>

namespace {

// These two are both the seeded account and the defaults of signInForm, so changing them here
// keeps service and client in step. wrongPasswordIsRefused spells out its own near copy and has to
// follow by hand.
const QString kEmail = QStringLiteral("demo@zolte.local");
const QString kPassword = QStringLiteral("Zolte2026demo");

// The one seeded account holds 500 paid and 100 gift points, the figures the wallet and top-up
// tests count from.
ServiceSettings serviceSettings() {
    ServiceSettings settings;
    settings.accounts = {{kEmail, kPassword, QStringLiteral("演示用户"), 500, 100}};
    return settings;
}

// Used in two ways: as the argument of the controller's "login" action and, turned into a JSON
// object, as the body of a direct login request from a second client.
QVariantMap signInForm(const QString& identifier = kEmail, const QString& password = kPassword) {
    return {{"identifier", identifier},
            {"password", password},
            {"keepSignedIn", false},
            {"rememberAccount", false},
            {"rememberPassword", false}};
}

// What a person does with an address in the browser: fetch it (the test authority is the one the
// build's service certificate comes from). True for a 2xx answer.
bool fetchWithCurl(const QString& address) {
    QProcess curl;
    // The arguments go to curl as a list without a shell, so the & signs in an address need no
    // quoting. -f turns an HTTP error status into a failing exit code, which the return value
    // relies on.
    curl.start(QStringLiteral("curl"),
               {QStringLiteral("-fsS"), QStringLiteral("-o"), QStringLiteral("/dev/null"),
                QStringLiteral("--cacert"), localServiceFile(QStringLiteral("test-authority.pem")), address});
    // waitForFinished is also false when curl couldn't be started or takes longer than 15 seconds,
    // so these cases count as a failed fetch. The exit status is looked at only after the process
    // has ended.
    return curl.waitForFinished(15000) && curl.exitStatus() == QProcess::NormalExit && curl.exitCode() == 0;
}

} // namespace

// Every test gets its own service and controller from init(), so points, orders and sessions don't
// carry over. The tests act through controller actions and then wait for entries of the state to
// change, since the answers arrive through the event loop.
class ControllerServiceTest : public QObject {
    Q_OBJECT

public:
    static void initMain() { ControllerRig::prepareApplication(); }

private slots:
    void init();
    void cleanup();

    void signInReadsTheAccount();
    void wrongPasswordIsRefused();
    void registrationWithTheMailedCode();
    void googleSignInFinishedByFetchingTheAddress();
    void weChatTopUpPaidByItsQrAddress();
    void faultsOnTheWallet_data();
    void faultsOnTheWallet();
    void aSecondSignInElsewhereEndsThisOne();

private:
    // An absent key gives an invalid QVariant, which reads as false, 0 or an empty text. Where
    // absent and false must differ, compare with QVariant(false) instead of calling toBool().
    [[nodiscard]] QVariant state(const char* key) const { return m_rig->controller().state().value(key); }
    bool signIn();
    // The packages entry of the state with that code.
    [[nodiscard]] QVariantMap package(const QString& code) const;

    // Declared before the rig because members are destroyed in reverse order: the rig, which uses
    // the service's handler, goes first here too.
    std::unique_ptr<ServiceStandin> m_service;
    std::unique_ptr<ControllerRig> m_rig;
};

void ControllerServiceTest::init() {
    m_service = std::make_unique<ServiceStandin>(serviceSettings());
    m_rig = std::make_unique<ControllerRig>();
    m_rig->service().clearReplies(); // the rig's scripted policy: the service answers instead
    // The handler has to be in place before makeReady, whose requests are to be answered by this
    // service.
    m_rig->service().setService(m_service->handler());
    QVERIFY(account_steps::makeReady(*m_rig));
    QCOMPARE(state("authPolicy").toMap().value("googleEnabled"), QVariant(true));
}

// The rig goes first, since it still holds the handler taken from the service.
void ControllerServiceTest::cleanup() {
    m_rig.reset();
    m_service.reset();
}

// Returns as soon as the state says signed in, or false after 10 seconds. The wallet and the
// packages are read afterwards, so a test that needs them has to wait for them separately.
bool ControllerServiceTest::signIn() {
    m_rig->controller().action("login", signInForm());
    return QTest::qWaitFor([&] { return state("loggedIn").toBool(); }, 10000);
}

// An empty map means that no package has this code, which is also the answer while the packages
// are still being loaded.
QVariantMap ControllerServiceTest::package(const QString& code) const {
    for (const QVariant& entry : state("packages").toList())
        if (entry.toMap().value("code") == code)
            return entry.toMap();
    return {};
}

void ControllerServiceTest::signInReadsTheAccount() {
    QVERIFY(signIn());
    QCOMPARE(state("name").toString(), "演示用户");
    QCOMPARE(state("accountId").toLongLong(), 10001);
    // Once the wallet is ready its figures are there together, so the lines below can read them
    // without waiting.
    QTRY_VERIFY(state("walletReady").toBool());
    QCOMPARE(state("paid").toDouble(), 500.0);
    QCOMPARE(state("gift").toDouble(), 100.0);
    QCOMPARE(state("minimumStartPoints").toDouble(), 10.0);
    // 500 + 100 = 600 points against a minimum of 10 allows a start.
    QVERIFY(state("liveStartAllowed").toBool());
    QTRY_COMPARE(state("packages").toList().size(), 5); // four packages and the custom recharge
    QCOMPARE(state("packages").toList().last().toMap().value("code"), QVariant("custom-recharge"));
    QTRY_VERIFY(!state("contacts").toList().isEmpty());
    QCOMPARE(state("noticeCount").toInt(), 2);
    QCOMPARE(state("status").toString(), QString());
    // The token the service granted is the one every later request carries.
    QTRY_VERIFY(!m_rig->apiRequests("account/wallet").isEmpty());
    QVERIFY(m_rig->apiRequests("account/wallet").last().header("Authorization").startsWith("Bearer "));
}

void ControllerServiceTest::wrongPasswordIsRefused() {
    m_rig->controller().action("login", signInForm(kEmail, "Zolte2026demO"));
    // The state is read directly and holds the Chinese source text, not an English translation, so
    // the messages are compared in that form throughout these tests.
    QTRY_COMPARE(state("authError").toString(), "账号或密码不正确");
    QVERIFY(!state("loggedIn").toBool());
}

void ControllerServiceTest::registrationWithTheMailedCode() {
    AppController& controller = m_rig->controller();
    controller.action("authModeChanged", {{"mode", 1}});
    controller.action("registrationEmailChanged", {{"identifier", "new.user@example.org"}});
    controller.action("sendRegistrationCode", {{"identifier", "new.user@example.org"}});
    // The challenge appears when the request for a code has been answered, so the mail can be
    // looked up from here on.
    QTRY_VERIFY(!state("registrationChallenge").toString().isEmpty());
    QCOMPARE(state("registrationCodeError").toString(), QString());
    const QList<Mail> mails = m_service->mails();
    // Must come before first(), which may not be called on an empty list.
    QCOMPARE(mails.size(), 1);
    QCOMPARE(mails.first().challengeId, state("registrationChallenge").toString());
    // The code is sent with a blank on either side, as a pasted one may have, and the registration
    // has to succeed all the same.
    controller.action("register", {{"identifier", "new.user@example.org"},
                                   {"password", "Abcdefg1"},
                                   {"email_code", " " + mails.first().code + " "},
                                   {"challenge_id", mails.first().challengeId},
                                   {"termsAccepted", true},
                                   {"keepSignedIn", false},
                                   {"rememberAccount", false},
                                   {"rememberPassword", false}});
    QTRY_VERIFY(state("loggedIn").toBool());
    QCOMPARE(state("accountId").toLongLong(), 10002);
    // Without this wait the 0 below could simply be a wallet that hasn't been read yet.
    QTRY_VERIFY(state("walletReady").toBool());
    QCOMPARE(state("paid").toDouble(), 0.0);
}

// The first poll finds the sign-in pending, fetching the address completes it, and the second poll
// reports the account. Signing in still waits until the terms are accepted.
void ControllerServiceTest::googleSignInFinishedByFetchingTheAddress() {
    m_rig->controller().action("googleLogin");
    QTRY_COMPARE(m_rig->openedUrls.size(), 1);
    QCOMPARE(state("authError").toString(), QString());
    const QUrl address = m_rig->openedUrls.first();
    QCOMPARE(address.host(), QString::fromLatin1(zolte::build::googleAuthorizationHost));
    QCOMPARE(address.path(), "/o/oauth2/v2/auth");
    QVERIFY(state("googlePending").toBool());
    // The poll timer is fired by hand, so the test decides when a poll happens and doesn't wait
    // for the interval.
    m_rig->access().fire("googlePollTimer");
    QVERIFY(account_steps::waitForRoute(*m_rig, "account/google/poll"));
    // The first poll must be over before its result is judged; otherwise the next check would pass
    // merely because no answer had come, and the second poll could meet one still in flight.
    QTRY_VERIFY(!m_rig->access().googlePollInFlight());
    QVERIFY(!state("googleNeedsTerms").toBool()); // pending until the page is visited

    QVERIFY(fetchWithCurl(address.toString(QUrl::FullyEncoded)));
    m_rig->access().fire("googlePollTimer");
    QTRY_VERIFY(state("googleNeedsTerms").toBool());
    QCOMPARE(state("googleEmail").toString(), "google.user@example.com");
    m_rig->controller().action("googleAcceptTerms", {{"termsAccepted", true}});
    QTRY_VERIFY(state("loggedIn").toBool());
    // Compared as a QVariant because an absent key would also read as false through toBool().
    QCOMPARE(state("hasLocalPassword"), QVariant(false));
    QVERIFY(!state("googlePending").toBool());
}

void ControllerServiceTest::weChatTopUpPaidByItsQrAddress() {
    QVERIFY(signIn());
    // The whole package entry is handed to the selection below, so the list has to be loaded
    // first.
    QTRY_VERIFY(!package("starter").isEmpty());
    AppController& controller = m_rig->controller();
    controller.action("selectPackage", {{"package", package("starter")}});
    controller.action("channel", {{"channel", "wechat"}});
    controller.action("purchaseAgreement", {{"accepted", true}});
    controller.action("purchase", {{"coupon", ""}});
    QTRY_VERIFY(!state("checkoutCode").toString().isEmpty());
    const QString orderId = state("order").toMap().value("id").toString();
    QCOMPARE(state("checkoutCode").toString(), m_service->cashierUrl(orderId));
    QCOMPARE(state("modal").toString(), "payment");
    QCOMPARE(state("paymentPhase").toString(), "pending");

    QVERIFY(fetchWithCurl(state("checkoutCode").toString())); // the payer scans and pays
    // Asks for the order at once, so the result doesn't hang on when the client would next look by
    // itself.
    controller.action("queryOrder", {{"id", orderId}});
    QTRY_COMPARE(state("paymentPhase").toString(), "credited");
    QCOMPARE(state("status").toString(), "支付已确认，积分已到账");
    // The starter package adds 600 paid points to the 500 and 60 gift points to the 100. The
    // credited phase can show before the wallet is read again, hence the wait.
    QTRY_COMPARE(state("paid").toDouble(), 1100.0);
    QCOMPARE(state("gift").toDouble(), 160.0);
    QCOMPARE(m_service->balance(kEmail)->paid, 1100);
}

// A 401 ends the session and explains it under authInfo, with a wording of its own when the code
// says the session was replaced. The other faults keep the user signed in and report under status.
void ControllerServiceTest::faultsOnTheWallet_data() {
    QTest::addColumn<RouteFault>("fault");
    QTest::addColumn<bool>("signedIn");
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("message");
    QTest::newRow("401") << RouteFault::fail(401, 1) << false << "authInfo"
                         << "登录已失效，请重新登录";
    QTest::newRow("401, replaced") << RouteFault::fail(401, 1, "SESSION_REPLACED") << false << "authInfo"
                                   << "账号已在另一台设备登录";
    QTest::newRow("429") << RouteFault::fail(429, 1) << true << "status"
                         << "操作较频繁，请稍后重试";
    QTest::newRow("503") << RouteFault::fail(503, 1) << true << "status"
                         << "服务暂时不可用，请稍后重试";
    QTest::newRow("dropped") << RouteFault::drop() << true << "status"
                             << "请求未完成，请检查网络后重试";
}

void ControllerServiceTest::faultsOnTheWallet() {
    QFETCH(RouteFault, fault);
    QFETCH(bool, signedIn);
    QFETCH(QString, key);
    QFETCH(QString, message);
    QVERIFY(signIn());
    QTRY_VERIFY(state("walletReady").toBool());
    // Laid on only after the first wallet has arrived, so the sign-in runs undisturbed and the
    // refresh below is what meets the fault.
    m_rig->service().addFault("GET", ControllerRig::apiPath("account/wallet"), fault);
    m_rig->access().refreshWallet();
    QTRY_COMPARE(state(key.toLatin1()).toString(), message);
    QCOMPARE(state("loggedIn").toBool(), signedIn);
    // The balance already read is marked stale, and a stale wallet doesn't allow a start.
    if (signedIn)
        QVERIFY(state("walletStale").toBool());
}

void ControllerServiceTest::aSecondSignInElsewhereEndsThisOne() {
    QVERIFY(signIn());
    QTRY_VERIFY(state("walletReady").toBool());
    ApiClient elsewhere; // another installation signs in to the same account
    QVERIFY(requestAndWait(elsewhere, "POST", "account/login", QJsonObject::fromVariantMap(signInForm())).ok);
    // The first client learns of the replaced session only from the answer to its next request, so
    // one is made here.
    m_rig->access().refreshWallet();
    QTRY_VERIFY(!state("loggedIn").toBool());
    QCOMPARE(state("authInfo").toString(), "账号已在另一台设备登录");
}

// moc's output for the class above has to be included in this same .cpp, after the class it refers
// to.
QTEST_MAIN(ControllerServiceTest)
#include "controller_service_test.moc"
