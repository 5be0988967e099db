// The action dispatcher of a running controller: its table is the whole name chain, names match exactly,
// the route check holds back sign-in, and the branches that are plain state changes or re-enter the
// dispatcher do so synchronously.

#include "controller/action_names.h"
#include "network/api_client.h"
#include "support/controller_rig.h"
#include "support/local_service.h"

#include <QJsonDocument>
#include <QSignalSpy>
#include <QTest>

// Sends actions to a running controller by name and judges them from outside, mostly by taking a
// snapshot of the state map before the call and comparing it afterwards. A new rig is built and
// made ready before each test function and data row and destroyed after it, so a state key set in
// one case cannot leak into the next. Effects that leave the controller are read elsewhere:
// requests from the local service's log, navigation from a signal spy, and calls already handed
// over from the API client's pending count. Checks made straight after the call prove synchronous
// behaviour; those that poll or wait cover replies and network traffic.
class ControllerDispatcherTest : public QObject {
    Q_OBJECT

public:
    // QTEST_MAIN calls initMain before it constructs the application object, so preparation that
    // has to precede the application belongs here and not in initTestCase.
    static void initMain() { ControllerRig::prepareApplication(); }

private slots:
    // A failure here ends the run before the first test. The English status text expected in
    // namesMatchExactly depends on this step.
    void initTestCase() { QVERIFY(ControllerRig::installEnglish()); }
    void init();
    void cleanup() { m_rig.reset(); }

    void tableIsTheWholeChainInOrder();
    void namesMatchExactly_data();
    void namesMatchExactly();
    void routeCheckHoldsBackSignIn();
    void oneArgumentFormIsAnEmptyMap();
    void openNoticeReadsTheNoticeSynchronously_data();
    void openNoticeReadsTheNoticeSynchronously();
    void aFailedNoticeReadShowsTheMessage();
    void plainStateBranches_data();
    void plainStateBranches();
    void closeModalAdvancesTheOrderGeneration();
    void pendingOrdersNavigatesToTheHistory();
    void updateActionsReachTheUpdateService();

private:
    // The keys that differ between two snapshots of `state`.
    static QStringList changedKeys(const QVariantMap& before, const QVariantMap& after);

    // Owns the rig and with it the controller under test; references taken from it are valid only
    // until cleanup resets it.
    std::unique_ptr<ControllerRig> m_rig;
};

// Qt Test runs this before each data row as well as before each plain test. If the check fails,
// that test body is skipped.
void ControllerDispatcherTest::init() {
    m_rig = std::make_unique<ControllerRig>();
    QVERIFY(m_rig->makeReady());
}

// Walks `after` only, so a key that disappeared is not reported. Keys come out in ascending order
// because QVariantMap is sorted: {a:1} against {a:2, b:3} gives "a", "b". The separate contains
// check matters for a new key holding an invalid value, which would otherwise equal the default
// that value() returns.
QStringList ControllerDispatcherTest::changedKeys(const QVariantMap& before, const QVariantMap& after) {
    QStringList keys;
    for (auto it = after.cbegin(); it != after.cend(); ++it)
        if (!before.contains(it.key()) || before.value(it.key()) != it.value())
            keys.append(it.key());
    return keys;
}

void ControllerDispatcherTest::tableIsTheWholeChainInOrder() {
    // Comparing the lists whole makes a missing, extra or reordered name fail, not just an unknown
    // one.
    QCOMPARE(m_rig->access().actionTableNames(), actions::chain());
}

void ControllerDispatcherTest::namesMatchExactly_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("handled");
    QTest::newRow("preview") << "preview" << true;
    QTest::newRow("Preview") << "Preview" << false;
    QTest::newRow("PREVIEW") << "PREVIEW" << false;
    // The trailing space shows that names are not trimmed before the lookup.
    QTest::newRow("preview with a space") << "preview " << false;
    QTest::newRow("unknown") << "deleteEverything" << false;
    QTest::newRow("empty") << "" << false;
}

void ControllerDispatcherTest::namesMatchExactly() {
    QFETCH(QString, name);
    QFETCH(bool, handled);
    AppController& controller = m_rig->controller();
    const QVariantMap before = controller.state();
    // The rows share the same arguments, so the name alone decides the outcome.
    controller.action(name, {{"route", 2}, {"id", "x"}});
    const QStringList changed = changedKeys(before, controller.state());
    // The rig is signed out, so a handled "preview" shows itself by the sign-in hint in "status"
    // and by no other key. An unmatched name must leave the whole map as it was.
    QCOMPARE(changed, handled ? QStringList{"status"} : QStringList{});
    if (handled)
        QCOMPARE(controller.view()->value("status").toString(),
                 QStringLiteral("Register or sign in to use this"));
    // No writing request may be waiting in the API client, whether the name matched or not.
    QCOMPARE(m_rig->access().api().pendingMutations(), 0);
}

void ControllerDispatcherTest::routeCheckHoldsBackSignIn() {
    AppController& controller = m_rig->controller();
    // Sets the flag directly, so the check stays in progress for the whole test without a real
    // probe.
    m_rig->access().setState(QStringLiteral("apiRouteChecking"), true);
    const QVariantMap before = controller.state();
    // The arguments form a complete sign-in input, so missing fields cannot be the reason that
    // nothing happens.
    for (const QString& name : actions::droppedWhileRouteChecking())
        controller.action(name, {{"identifier", "a@b.c"}, {"password", "Abcdefg1"}, {"mode", 1}});
    QCOMPARE(changedKeys(before, controller.state()), QStringList());
    // Everything else still runs while the route is checked.
    controller.action(QStringLiteral("dismissNotice"));
    QCOMPARE(controller.state().value("noticeDismissed").toBool(), true);
    // Requests reach the local service through the event loop; without this pause the empty list
    // below would prove nothing.
    QTest::qWait(100);
    QVERIFY(m_rig->apiRequests().isEmpty());
}

void ControllerDispatcherTest::oneArgumentFormIsAnEmptyMap() {
    AppController& controller = m_rig->controller();
    // Starts from true, because a missing "accepted" gives false and would be invisible from a
    // false start.
    m_rig->access().setState(QStringLiteral("purchaseAgreementAccepted"), true);
    // Looks the method up by name at run time with one argument, and returns false if the
    // meta-object has no such form.
    QVERIFY(QMetaObject::invokeMethod(&controller, "action",
                                      Q_ARG(QString, QStringLiteral("purchaseAgreement"))));
    QCOMPARE(controller.state().value("purchaseAgreementAccepted").toBool(), false); // "accepted" reads false
    controller.action(QStringLiteral("purchaseAgreement"), {{"accepted", true}});
    QCOMPARE(controller.state().value("purchaseAgreementAccepted").toBool(), true);
    controller.action(QStringLiteral("purchaseAgreement"), {});
    QCOMPARE(controller.state().value("purchaseAgreementAccepted").toBool(), false);
}

void ControllerDispatcherTest::openNoticeReadsTheNoticeSynchronously_data() {
    QTest::addColumn<QVariant>("id");
    QTest::addColumn<QByteArray>("target");
    // The id is a number here: it becomes text in the path but must remain a number in the state.
    QTest::newRow("42 as a number") << QVariant(42) << QByteArray("/next/api/account/announcements/42/read");
    QTest::newRow("a slash and a space")
        << QVariant("a b/c") << QByteArray("/next/api/account/announcements/a%20b%2Fc/read");
    QTest::newRow("unreserved characters stay")
        << QVariant("n-1._~") << QByteArray("/next/api/account/announcements/n-1._~/read");
    // Dots are unreserved and stay, while the slash becomes %2F, so the id remains a single path
    // segment and cannot lead to another route.
    QTest::newRow("a path step") << QVariant("../wallet")
                                 << QByteArray("/next/api/account/announcements/..%2Fwallet/read");
    // Each character is three bytes in UTF-8 and each byte is escaped, giving six escapes for two
    // characters.
    QTest::newRow("UTF-8") << QVariant(QString::fromUtf8("公告"))
                           << QByteArray("/next/api/account/announcements/%E5%85%AC%E5%91%8A/read");
}

void ControllerDispatcherTest::openNoticeReadsTheNoticeSynchronously() {
    QFETCH(QVariant, id);
    QFETCH(QByteArray, target);
    AppController& controller = m_rig->controller();
    // Scripted for the exact encoded target, before the action can send anything.
    m_rig->service().setReply("POST", target, jsonReply(200, R"({"success":true})"));
    controller.action(QStringLiteral("openNotice"), {{"id", id}});
    // The read was handed to the API client before `action` returned.
    QCOMPARE(m_rig->access().api().pendingMutations(), 1);
    QCOMPARE(controller.state().value("selectedNoticeId"), id); // the value as it came
    QCOMPARE(controller.state().value("modal").toString(), QStringLiteral("announcements"));
    QVERIFY(m_rig->waitForApiRequests(1));
    const RecordedRequest read = m_rig->apiRequests().first();
    QCOMPARE(read.method, QByteArray("POST"));
    QCOMPARE(read.target, target);
    // The id travels in the path alone; the body is an empty JSON object.
    QCOMPARE(read.body, QByteArray("{}"));
}

void ControllerDispatcherTest::aFailedNoticeReadShowsTheMessage() {
    AppController& controller = m_rig->controller();
    m_rig->service().setReply("POST", "/next/api/account/announcements/7/read",
                              jsonReply(404, R"({"success":false,"message":"公告不存在"})"));
    controller.action(QStringLiteral("readNotice"), {{"id", "7"}});
    // The reply arrives later through the event loop, hence the polling. The service's own text is
    // shown unchanged although English is installed.
    QTRY_COMPARE(controller.state().value("status").toString(), QStringLiteral("公告不存在"));
}

// `before` is written into the state first; `after` lists the keys the action must leave at the
// given values.
void ControllerDispatcherTest::plainStateBranches_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QVariantMap>("args");
    QTest::addColumn<QVariantMap>("before");
    QTest::addColumn<QVariantMap>("after");
    QTest::newRow("dismissNotice") << "dismissNotice" << QVariantMap() << QVariantMap()
                                   << QVariantMap{{"noticeDismissed", true}};
    QTest::newRow("notices") << "notices" << QVariantMap() << QVariantMap{{"selectedNoticeId", "9"}}
                             << QVariantMap{{"selectedNoticeId", ""}, {"modal", "announcements"}};
    QTest::newRow("support") << "support" << QVariantMap() << QVariantMap{{"contactFeedback", "x"}}
                             << QVariantMap{{"contactFeedback", ""}, {"modal", "support"}};
    QTest::newRow("closeModal") << "closeModal" << QVariantMap()
                                << QVariantMap{{"modal", "payment"}, {"modalFeedback", "x"}}
                                << QVariantMap{{"modal", ""}, {"modalFeedback", ""}};
    QTest::newRow("googleCancel clears the info line")
        << "googleCancel" << QVariantMap() << QVariantMap{{"authInfo", "x"}} << QVariantMap{{"authInfo", ""}};
    // Empty maps on both sides demand that the action changes no key at all.
    QTest::newRow("paymentPolicy while signed out: nothing")
        << "paymentPolicy" << QVariantMap() << QVariantMap() << QVariantMap();
}

void ControllerDispatcherTest::plainStateBranches() {
    QFETCH(QString, name);
    QFETCH(QVariantMap, args);
    QFETCH(QVariantMap, before);
    QFETCH(QVariantMap, after);
    AppController& controller = m_rig->controller();
    for (auto it = before.cbegin(); it != before.cend(); ++it)
        m_rig->access().setState(it.key(), it.value());
    // Taken after the presets are written, so they do not count as changes made by the action.
    const QVariantMap start = controller.state();
    controller.action(name, args);
    QStringList expected = after.keys();
    for (auto it = after.cbegin(); it != after.cend(); ++it) {
        QCOMPARE(controller.state().value(it.key()), it.value());
        // A key already at its final value cannot show up as changed, so it leaves the expected
        // list. If "modal" were "" both before and after, only its value would be checked.
        if (start.value(it.key()) == it.value())
            expected.removeOne(it.key());
    }
    // Both lists are in ascending key order, so they compare directly, and a side effect on an
    // unlisted key fails the row.
    QCOMPARE(changedKeys(start, controller.state()), expected);
}

void ControllerDispatcherTest::closeModalAdvancesTheOrderGeneration() {
    const int before = m_rig->access().orderGeneration();
    m_rig->controller().action(QStringLiteral("closeModal"));
    // Exactly one step, even though no modal was opened first.
    QCOMPARE(m_rig->access().orderGeneration(), before + 1);
}

void ControllerDispatcherTest::pendingOrdersNavigatesToTheHistory() {
    // The spy records only emissions after its construction, so it has to exist before the action
    // runs.
    QSignalSpy navigate(&m_rig->controller(), &AppController::navigate);
    m_rig->controller().action(QStringLiteral("pendingOrders"));
    QCOMPARE(navigate.size(), 1);
    QCOMPARE(navigate.first(), (QVariantList{QStringLiteral("billing"), 1}));
}

void ControllerDispatcherTest::updateActionsReachTheUpdateService() {
    m_rig->controller().action(QStringLiteral("checkUpdate"));
    // Returns as soon as the request is in the log and gives false on time-out, which fails the
    // test.
    QVERIFY(QTest::qWaitFor(
        [&] {
            for (const RecordedRequest& request : m_rig->service().requestLog())
                if (request.target == "/updates/latest.json")
                    return true;
            return false;
        },
        2000)); // well before the service's own first check at 2.5 s
}

// The generated moc include below is required because the Q_OBJECT class is declared in this
// source file; Qt Test finds the private slots through it.
QTEST_MAIN(ControllerDispatcherTest)
#include "controller_dispatcher_test.moc"
