// The API route switch against the service stand-in on both addresses: the probe reaches the fixed
// address with the host name as TLS server name, the choice is stored and the next controller starts on
// it; refusals before and after the probe, a failed probe and an unwritable setting keep the old route.

#include "network/api_client.h"
#include "preferences/settings_store.h"
#include "support/account_steps.h"
#include "support/local_service.h"
#include "zolte/build_settings.h"

#include <QTest>

using namespace account_steps;

namespace {

const QString kSwitched = QStringLiteral("线路已切换。");
const QString kAfterCurrentWork = QStringLiteral("当前操作完成后可切换线路。");
const QString kStopFirst = QStringLiteral("请先停止 AI 并完成核账后再切换。");
const QHostAddress kRoute2Address(QStringLiteral("127.0.0.2"));

} // namespace

// QTest runs init before and cleanup after each test function and each table row, so every case
// gets its own rig, service log and empty settings. Tests steer the controller through action()
// and read the result from state(), from the rig's access() and from the recorded requests.
class ControllerAccountRouteTest : public QObject {
    Q_OBJECT

public:
    // QTEST_MAIN calls this before it builds the application object. It stands outside the slots
    // section, so QTest does not run it as a test.
    static void initMain() { ControllerRig::prepareApplication(); }

private slots:
    void init();
    void cleanup();

    void ignoredChoices_data();
    void ignoredChoices();
    void refusedWhileWorkRuns_data();
    void refusedWhileWorkRuns();
    void switchWhileSignedOut();
    void theNextControllerStartsOnTheStoredRoute();
    void switchWhileSignedInReadsTheWallet();
    void workThatStartedDuringTheProbe_data();
    void workThatStartedDuringTheProbe();
    void aFailedProbeKeepsTheRoute();
    void anUnwritableSettingKeepsTheRoute();
    void aProbeAnswerAfterASignInOnlyEndsTheCheck();

private:
    AppController& controller() { return m_rig->controller(); }
    // A key that is absent gives an invalid QVariant, which reads as false, 0 or an empty string.
    // A mistyped key would therefore pass a check against false.
    [[nodiscard]] QVariant state(const char* key) { return controller().state().value(QLatin1String(key)); }
    // Opens the settings on every call, so the answer comes from the store and not from the
    // controller's own copy. The result is invalid when no route was ever saved, which the refusal
    // tests rely on.
    [[nodiscard]] QVariant storedRoute() { return openSettings()->value("network/apiRoute"); }

    std::unique_ptr<ControllerRig> m_rig;
};

// The settings are cleared before the rig is built because a controller takes its starting route
// from them; the other order would let one test's route 2 leak into the next.
void ControllerAccountRouteTest::init() {
    openSettings()->clear();
    m_rig = std::make_unique<ControllerRig>();
    QVERIFY(makeReady(*m_rig));
}

// Runs after a failed test too, so a settings file blocked by one test never stays blocked for the
// next. Most tests block nothing, so the unblocking has to cope with a file that is already free.
void ControllerAccountRouteTest::cleanup() {
    m_rig.reset();
    unblockSettingsFile();
}

// With cleared settings the controller starts on route 1, so picking 1 changes nothing. The other
// rows lie just outside the valid pair 1 and 2, or below zero.
void ControllerAccountRouteTest::ignoredChoices_data() {
    QTest::addColumn<int>("route");
    QTest::newRow("the route in use") << 1;
    QTest::newRow("0") << 0;
    QTest::newRow("3") << 3;
    QTest::newRow("-1") << -1;
}

void ControllerAccountRouteTest::ignoredChoices() {
    QFETCH(int, route);
    const QVariantMap before = controller().state();
    controller().action("apiRoute", {{"route", route}});
    // Comparing the whole state map catches a change under any key, including the checking flag
    // and the toast.
    QCOMPARE(controller().state(), before); // not even a toast
    // A request leaves only once the event loop runs, so the log is read after a short wait; read
    // at once it would be empty even if a probe were on its way.
    QTest::qWait(50);
    QVERIFY(m_rig->service().requestLog().isEmpty());
}

// The key is a state entry to set, except for "order" and "mutation", which the test sets up in
// branches of their own. The toast column separates a session that must be stopped first, running
// or settling, from work that ends by itself.
void ControllerAccountRouteTest::refusedWhileWorkRuns_data() {
    QTest::addColumn<QString>("key");
    QTest::addColumn<QVariant>("value");
    QTest::addColumn<QString>("toast");
    QTest::newRow("a sign-in in flight") << "busy" << QVariant(true) << kAfterCurrentWork;
    QTest::newRow("a registration code request")
        << "registrationCodeSending" << QVariant(true) << kAfterCurrentWork;
    QTest::newRow("a Google sign-in") << "googlePending" << QVariant(true) << kAfterCurrentWork;
    QTest::newRow("a start being prepared") << "startupPreparing" << QVariant(true) << kAfterCurrentWork;
    QTest::newRow("a running session") << "liveState" << QVariant("running") << kStopFirst;
    QTest::newRow("a settling session") << "liveState" << QVariant("settling") << kStopFirst;
    QTest::newRow("an order in flight") << "order" << QVariant(true) << kAfterCurrentWork;
    QTest::newRow("a state-changing request") << "mutation" << QVariant(true) << kAfterCurrentWork;
}

void ControllerAccountRouteTest::refusedWhileWorkRuns() {
    QFETCH(QString, key);
    QFETCH(QVariant, value);
    QFETCH(QString, toast);
    if (key == QLatin1String("order")) {
        m_rig->access().setOrderInFlight(true);
    } else if (key == QLatin1String("mutation")) {
        // With no reply scripted the read request stays open, so it still counts as a running
        // change when the route is picked.
        m_rig->service().setReply("POST", ControllerRig::apiPath("account/announcements/1/read"),
                                  ScriptedReply::none());
        controller().action("readNotice", {{"id", "1"}});
        // The request has to arrive before the log is cleared. Cleared too early, it would show up
        // later and fail the check that no API request followed the pick.
        QVERIFY(waitForRoute(*m_rig, "account/announcements/1/read"));
        m_rig->service().clearRequests();
    } else {
        m_rig->access().setState(key, value);
    }
    // The refusal is expected within this call, so the toast is compared at once, without waiting.
    controller().action("apiRoute", {{"route", 2}});
    QCOMPARE(state("toast").toString(), toast);
    QCOMPARE(state("apiRouteChecking").toBool(), false);
    QVERIFY(m_rig->access().timer("toastTimer")->isActive());
    QCOMPARE(m_rig->access().timer("toastTimer")->interval(), 2200);
    // Firing the timer by hand stands for the 2200 ms passing and shows that its handler empties
    // the toast.
    m_rig->access().fire("toastTimer");
    QCOMPARE(state("toast").toString(), QString());
    QTest::qWait(50);
    QVERIFY(m_rig->apiRequests().isEmpty());
    QCOMPARE(m_rig->access().api().route(), 1);
}

// Follows one complete switch: probe, stored choice, new route in the client, cleared error, then
// the policy read again over the new route.
void ControllerAccountRouteTest::switchWhileSignedOut() {
    // Planted so that the empty authError after the switch proves it was cleared and not merely
    // never set.
    m_rig->access().setState("authError", QStringLiteral("old error"));
    const int authGeneration = m_rig->access().authGeneration();
    controller().action("apiRoute", {{"route", 2}});
    QCOMPARE(state("apiRouteChecking").toBool(), true);
    controller().action("apiRoute", {{"route", 2}}); // a second pick while probing is ignored
    controller().action("login", {{"identifier", "a@b.co"}, {"password", "Secret123"}}); // held back
    // The toast is the signal to wait for. The flag, the route and the stored value are compared
    // right after it without a retry, so they must be in place by the time it shows.
    QTRY_COMPARE(state("toast").toString(), kSwitched);
    QCOMPARE(state("apiRouteChecking").toBool(), false);
    QCOMPARE(state("apiRoute").toInt(), 2);
    QCOMPARE(m_rig->access().api().route(), 2);
    QCOMPARE(storedRoute().toInt(), 2);
    QCOMPARE(state("authError").toString(), QString());
    // Only growth is required, so the test does not depend on how many steps one switch takes.
    QVERIFY(m_rig->access().authGeneration() > authGeneration);
    // The login was asked for during the probe and must be dropped, not queued until the switch is
    // done.
    QVERIFY(m_rig->apiRequests("account/login").isEmpty());

    // The probe, then the policy again, both at the fixed address with the host name as TLS name.
    QTRY_COMPARE(m_rig->apiRequests("account/policy").size(), 2);
    // The connection goes to a loopback address while the TLS name and Host header keep the API
    // host. The loop checks this for the probe and for the second read alike.
    for (const RecordedRequest& request : m_rig->apiRequests("account/policy")) {
        QCOMPARE(request.localAddress, kRoute2Address);
        QCOMPARE(request.tlsName, QString::fromLatin1(zolte::build::apiHost));
        QCOMPARE(request.header("Host"), QByteArray(zolte::build::apiHost));
    }
    QTRY_COMPARE(state("authPolicyLoading").toBool(), false);
    QCOMPARE(state("authPolicy").toMap().value("minimumPasswordLength").toInt(), 8);
}

void ControllerAccountRouteTest::theNextControllerStartsOnTheStoredRoute() {
    controller().action("apiRoute", {{"route", 2}});
    QTRY_COMPARE(state("toast").toString(), kSwitched);
    // The old controller goes before the log is cleared, so whatever is recorded from here on
    // comes from the new one. The settings stay, since init does not run in the middle of a test.
    m_rig->destroyController();
    m_rig->service().clearRequests();
    m_rig->make();
    QVERIFY(m_rig->waitForApiRequests(1));
    AppController& next = m_rig->controller();
    QCOMPARE(next.state().value("apiRoute").toInt(), 2);
    QCOMPARE(m_rig->access().api().route(), 2);
    // The very first request must already use route 2; a controller that began on route 1 and
    // moved over later would fail here.
    const RecordedRequest policy = m_rig->apiRequests().first();
    QCOMPARE(ControllerRig::routeOf(policy), QStringLiteral("account/policy"));
    QCOMPARE(policy.localAddress, kRoute2Address);
    QCOMPARE(policy.tlsName, QString::fromLatin1(zolte::build::apiHost));
}

void ControllerAccountRouteTest::switchWhileSignedInReadsTheWallet() {
    QVERIFY(signIn(*m_rig));
    // Kept for comparison: when signed in, the switch must leave the loaded policy as it is and
    // read the wallet instead.
    const QVariantMap policy = state("authPolicy").toMap();
    m_rig->service().clearRequests();
    controller().action("apiRoute", {{"route", 2}});
    QTRY_COMPARE(state("toast").toString(), kSwitched);
    QVERIFY(waitForRoute(*m_rig, "account/wallet"));
    const RecordedRequest wallet = m_rig->apiRequests("account/wallet").first();
    QCOMPARE(wallet.localAddress, kRoute2Address);
    // The old token on the new address shows that the session outlives the switch.
    QCOMPARE(wallet.header("Authorization"), QByteArray("Bearer token-1"));
    QCOMPARE(state("authPolicy").toMap(), policy);
    QCOMPARE(m_rig->apiRequests("account/policy").size(), 1); // the probe only
    QCOMPARE(state("loggedIn").toBool(), true);
}

// Here the work begins after the pick was accepted, so the check made before the probe cannot see
// it and a second one after the answer has to.
void ControllerAccountRouteTest::workThatStartedDuringTheProbe_data() {
    QTest::addColumn<QString>("work");
    QTest::newRow("a live start") << "start";
    QTest::newRow("a payment order") << "order";
    QTest::newRow("a reference being prepared") << "reference";
}

void ControllerAccountRouteTest::workThatStartedDuringTheProbe() {
    QFETCH(QString, work);
    ScriptedReply slowPolicy = jsonReply(200, R"({"success":true,"data":{"registrationEnabled":true,)"
                                              R"("verificationRequired":true,"minimumPasswordLength":8}})");
    // Leaves 300 ms between the probe's arrival and its answer, in which the work below is
    // started. With an instant answer the switch could finish first.
    slowPolicy.delayMs = 300;
    m_rig->service().setReply("GET", ControllerRig::apiPath("account/policy"), slowPolicy);
    controller().action("apiRoute", {{"route", 2}});
    QVERIFY(waitForRoute(*m_rig, "account/policy"));
    if (work == QLatin1String("start"))
        m_rig->access().setState("liveState", QStringLiteral("connecting"));
    else if (work == QLatin1String("order"))
        m_rig->access().setOrderInFlight(true);
    else
        m_rig->access().setReferencePreparing(true);
    // Once the check ends, the interface state, the client and the store must all still be on the
    // old route.
    QTRY_COMPARE(state("apiRouteChecking").toBool(), false);
    QCOMPARE(state("toast").toString(), kAfterCurrentWork);
    QCOMPARE(state("apiRoute").toInt(), 1);
    QCOMPARE(m_rig->access().api().route(), 1);
    QVERIFY(!storedRoute().isValid());
}

// The service answers, but with status 503, so an address that can be reached is not enough: the
// probe itself must succeed.
void ControllerAccountRouteTest::aFailedProbeKeepsTheRoute() {
    m_rig->service().setReply("GET", ControllerRig::apiPath("account/policy"), failure(503, "down"));
    controller().action("apiRoute", {{"route", 2}});
    QTRY_COMPARE(state("toast").toString(), QStringLiteral("无法连接所选线路，仍使用当前线路。"));
    QCOMPARE(state("apiRouteChecking").toBool(), false);
    QCOMPARE(m_rig->access().api().route(), 1);
    QVERIFY(!storedRoute().isValid());
}

void ControllerAccountRouteTest::anUnwritableSettingKeepsTheRoute() {
    // Blocked only now because init has to clear the settings first. The probe succeeds in this
    // test, and saving is the step that fails.
    blockSettingsFile();
    controller().action("apiRoute", {{"route", 2}});
    QTRY_COMPARE(state("toast").toString(), QStringLiteral("无法保存线路，仍使用当前线路。"));
    QCOMPARE(state("apiRoute").toInt(), 1);
    QCOMPARE(m_rig->access().api().route(), 1);
}

void ControllerAccountRouteTest::aProbeAnswerAfterASignInOnlyEndsTheCheck() {
    ScriptedReply slowPolicy = jsonReply(200, R"({"success":true,"data":{"registrationEnabled":true,)"
                                              R"("verificationRequired":true,"minimumPasswordLength":8}})");
    // The 500 ms delay lets the sign-in below come before the probe's answer.
    slowPolicy.delayMs = 500;
    m_rig->service().setReply("GET", ControllerRig::apiPath("account/policy"), slowPolicy);
    controller().action("apiRoute", {{"route", 2}});
    m_rig->access().signIn(); // stands in for a sign-in that lands meanwhile
    // Moves the account on from the one the probe was started for, so its answer is out of date
    // when it arrives.
    m_rig->access().advanceAccountGeneration();
    QTRY_COMPARE(state("apiRouteChecking").toBool(), false);
    // A late toast would come through the event loop, so it gets time to appear before the toast
    // is checked to be empty.
    QTest::qWait(50);
    QCOMPARE(state("toast").toString(), QString());
    QCOMPARE(m_rig->access().api().route(), 1);
}

// The moc include after this line is needed because the Q_OBJECT class is defined in a .cpp file.
QTEST_MAIN(ControllerAccountRouteTest)
#include "controller_account_route_test.moc"
