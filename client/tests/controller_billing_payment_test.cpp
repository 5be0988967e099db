// Where a payment stands, against the service stand-in and a fake clock: the countdown on the service's
// clock, the status queries (by hand, 21 s apart, and the 25 s poll with its tick limits and turns), the
// replies' states, and the close of an order through "closing", "unknown" and "retry".

#include "support/billing_fixture.h"
#include "support/controller_rig.h"

#include <QTest>

using namespace billing_replies;

namespace {

// The request target a status query for the order posts to. Tests use it both to script the reply
// and to count what was sent, so the two can't drift apart.
QByteArray refreshTarget(const QString& id) {
    return ControllerRig::apiPath(QStringLiteral("account/orders/") + id + QStringLiteral("/refresh"));
}

QByteArray cancelTarget(const QString& id) {
    return ControllerRig::apiPath(QStringLiteral("account/orders/") + id + QStringLiteral("/cancel"));
}

} // namespace

// Tests move time by hand: they advance the fake clock and then fire a timer by name, so half an
// hour of polling costs no real waiting. Real waits (QTRY_COMPARE, qWait, qWaitFor) are there for
// requests and replies, which do travel asynchronously.
class ControllerBillingPaymentTest : public BillingTest {
    Q_OBJECT

public:
    // Qt Test calls initMain() from QTEST_MAIN before the application object exists, so anything
    // that must be set ahead of it belongs here and not in initTestCase().
    static void initMain() { ControllerRig::prepareApplication(); }

private slots:
    // Runs once, before the first test. If it fails, Qt Test skips all the tests.
    void initTestCase() { QVERIFY(ControllerRig::installEnglish()); }
    void init();
    // Runs after each test function and each data row, failed ones too, so no order, timer or
    // recorded request carries over into the next.
    void cleanup() { m_rig.reset(); }

    void countdownRunsOnTheServiceClock();
    void withoutServerTimeTheLocalClockCounts_data();
    void withoutServerTimeTheLocalClockCounts();
    void zeroKeepsUnknownReviewAndClosingPhases_data();
    void zeroKeepsUnknownReviewAndClosingPhases();
    void pollStopsAfterItsLastTick_data();
    void pollStopsAfterItsLastTick();
    void pollTakesTurns();
    void queriesAre21SecondsApart();
    void statusReplies_data();
    void statusReplies();
    void paidOrderReloadsTheLists();
    void closeGoesClosingUnknownRetry();
    void closeReplyOfAnotherAccountIsIgnored();
    void closeDuringCheckoutHidesThePaymentTarget();
    void policyFailureDisablesThePendingCheckout();

private:
    int requestsTo(const QByteArray& target) const;
    // Fires the poll timer once the clock moved on by its interval, and waits for the query it sends.
    bool pollTick();
};

// Each test function and each data row starts with a rig of its own, which is why the request
// counts below can be absolute numbers. If the rig doesn't start, Qt Test skips the body of that
// test.
void ControllerBillingPaymentTest::init() {
    QVERIFY(startRig());
}

// Counts the requests recorded since the rig started whose whole target matches exactly. A request
// still on its way isn't counted, so callers that expect one wait with QTRY_COMPARE.
int ControllerBillingPaymentTest::requestsTo(const QByteArray& target) const {
    int count = 0;
    for (const RecordedRequest& request : m_rig->apiRequests())
        count += request.target == target ? 1 : 0;
    return count;
}

// True means the tick is over, not that a query went out: a tick that sends nothing also returns
// true. Callers therefore compare request counts or the timer's state afterwards. The 25 s step is
// longer than the 21 s spacing between queries, so a tick that follows another is never held back
// by it.
bool ControllerBillingPaymentTest::pollTick() {
    const qsizetype before = m_rig->apiRequests().size();
    m_rig->clock().advance(25000);
    m_rig->access().fire("paymentQueryTimer");
    // Both conditions are needed. A query just sent may not have reached the service yet, so an
    // unchanged count alone proves nothing; the busy flag tells that one is under way.
    if (m_rig->apiRequests().size() == before && !state("paymentQueryBusy").toBool())
        return true; // nothing was sent
    return QTest::qWaitFor([&] { return !state("paymentQueryBusy").toBool(); }, 10000);
}

void ControllerBillingPaymentTest::countdownRunsOnTheServiceClock() {
    m_rig->clock().setUtc(m_rig->clock().utcNow().addSecs(3600)); // this machine's clock is an hour fast
    QJsonObject order = pendingOrder("o-1", "wechat");
    // isoAfter() counts from the service's time and doesn't follow the shift above. Measured on
    // the local clock, this order would have run out 3300 s ago; 300 s left shows that
    // "server_time" is the base.
    order.insert("expires_at", isoAfter(300));
    m_rig->access().applyOrder(order);
    QCOMPARE(state("remainingSeconds").toInt(), 300);
    QCOMPARE(state("checkoutExpires").toString(), isoAfter(300));
    QVERIFY(m_rig->access().timer("countdownTimer")->isActive());
    m_rig->clock().advance(1000);
    m_rig->access().fire("countdownTimer");
    QCOMPARE(state("remainingSeconds").toInt(), 299);
    m_rig->clock().advance(900);
    m_rig->access().fire("countdownTimer");
    // 298.1 s are really left, and the countdown shows 299.
    QCOMPARE(state("remainingSeconds").toInt(), 299); // 1.9 s are one whole second
    // The same order again 60 s on, without "server_time": the service's clock goes on from before.
    m_rig->clock().advance(58100);
    // 1 + 0.9 + 58.1 s have passed since the first reply, so 300 - 60 = 240. Falling back to the
    // local clock here would give 0, since it runs an hour ahead.
    order.remove("server_time");
    m_rig->access().applyOrder(order);
    QCOMPARE(state("remainingSeconds").toInt(), 240);
    // Put in by hand so that its clearing at zero can be seen further down.
    m_rig->access().setState("checkoutCode", "weixin://pay/o-1");
    m_rig->clock().advance(239000);
    m_rig->access().fire("countdownTimer");
    QCOMPARE(state("remainingSeconds").toInt(), 1);
    QCOMPARE(state("paymentPhase").toString(), QStringLiteral("pending"));
    // One second was left, so this goes 4 s past the expiry and would give -4 without the lower
    // bound.
    m_rig->clock().advance(5000);
    m_rig->access().fire("countdownTimer");
    QCOMPARE(state("remainingSeconds").toInt(), 0); // never below 0
    QCOMPARE(state("paymentPhase").toString(), QStringLiteral("verifying"));
    QCOMPARE(state("checkoutBlocked").toBool(), true);
    QCOMPARE(state("checkoutCode").toString(), QString());
    QCOMPARE(state("checkoutUrl").toString(), QString());
    QVERIFY(m_rig->access().timer("countdownTimer")->isActive()); // it keeps ticking at zero
}

void ControllerBillingPaymentTest::withoutServerTimeTheLocalClockCounts_data() {
    QTest::addColumn<qint64>("localOffset");
    QTest::addColumn<int>("remaining");
    QTest::addColumn<QString>("phase");
    // The order expires 120 s after the service's now. With no service time to correct it, the
    // local error goes straight into the result: an hour fast gives 120 - 3600, held at 0 and so
    // "verifying"; an hour slow gives 120 + 3600 = 3720.
    QTest::newRow("local clock right") << qint64(0) << 120 << "pending";
    QTest::newRow("local clock an hour fast") << qint64(3600) << 0 << "verifying";
    QTest::newRow("local clock an hour slow") << qint64(-3600) << 3720 << "pending";
}

void ControllerBillingPaymentTest::withoutServerTimeTheLocalClockCounts() {
    QFETCH(qint64, localOffset);
    QFETCH(int, remaining);
    QFETCH(QString, phase);
    m_rig->clock().setUtc(m_rig->clock().utcNow().addSecs(localOffset));
    QJsonObject order = pendingOrder("o-1", "wechat");
    order.remove("server_time");
    order.insert("expires_at", isoAfter(120));
    m_rig->access().applyOrder(order);
    QCOMPARE(state("remainingSeconds").toInt(), remaining);
    QCOMPARE(state("paymentPhase").toString(), phase);
}

void ControllerBillingPaymentTest::zeroKeepsUnknownReviewAndClosingPhases_data() {
    QTest::addColumn<QString>("phase");
    QTest::addColumn<bool>("closing");
    QTest::addColumn<QString>("after");
    // Reaching zero moves just the pending order on to "verifying". The other phases already say
    // something more exact about the order, and the countdown must not overwrite them. Blocking
    // the checkout and dropping its URL applies to all four rows.
    QTest::newRow("pending") << "pending" << false << "verifying";
    QTest::newRow("unknown") << "unknown" << false << "unknown";
    QTest::newRow("manual review") << "manual_review" << false << "manual_review";
    QTest::newRow("closing") << "closing" << true << "closing";
}

void ControllerBillingPaymentTest::zeroKeepsUnknownReviewAndClosingPhases() {
    QFETCH(QString, phase);
    QFETCH(bool, closing);
    QFETCH(QString, after);
    m_rig->access().applyOrder(pendingOrder("o-1", "alipay"));
    // Set after applyOrder(), which works out a phase of its own and would replace this one.
    m_rig->access().setState("paymentPhase", phase);
    if (closing)
        m_rig->access().setState("closingOrders", QVariantMap{{"o-1", "closing"}});
    m_rig->access().setState("checkoutUrl", "https://localhost/gateway.do");
    // 15 minutes, enough to take the fixture's order to its expiry: the "pending" row would not
    // turn to "verifying" otherwise.
    m_rig->clock().advance(900000);
    m_rig->access().fire("countdownTimer");
    QCOMPARE(state("paymentPhase").toString(), after);
    QCOMPARE(state("checkoutBlocked").toBool(), true);
    QCOMPARE(state("checkoutUrl").toString(), QString());
}

void ControllerBillingPaymentTest::pollStopsAfterItsLastTick_data() {
    QTest::addColumn<QString>("mode");
    QTest::addColumn<int>("ticks");
    // At 25 s a tick, 48 queries cover 20 minutes and 84 cover 35 minutes.
    QTest::newRow("cashier order: 48 queries") << "" << 48;
    QTest::newRow("wallet transfer: 84 queries") << "gate_wallet" << 84;
}

void ControllerBillingPaymentTest::pollStopsAfterItsLastTick() {
    QFETCH(QString, mode);
    QFETCH(int, ticks);
    // A pending reply keeps the order open, so that the tick limit is the one thing left to end
    // the poll.
    m_rig->service().setReply("POST", refreshTarget("o-1"), ok(object(R"({"state":"pending"})")));
    QJsonObject order = pendingOrder("o-1", "usdt", "USD", 1000);
    if (!mode.isEmpty())
        order.insert("payment_mode", mode);
    m_rig->access().applyOrder(order);
    QVERIFY(m_rig->access().timer("paymentQueryTimer")->isActive());
    for (int tick = 1; tick <= ticks; ++tick) {
        QVERIFY(pollTick());
        QCOMPARE(requestsTo(refreshTarget("o-1")), tick);
    }
    // The last query allowed doesn't stop the timer or show a message. That is left to the tick
    // after it, which finds the limit reached.
    QVERIFY(m_rig->access().timer("paymentQueryTimer")->isActive());
    QVERIFY(state("status").toString().isEmpty());
    // Tick 49 or 85: it sends nothing, stops the timer and tells the user that automatic queries
    // are paused.
    QVERIFY(pollTick());
    QCOMPARE(requestsTo(refreshTarget("o-1")), ticks);
    QVERIFY(!m_rig->access().timer("paymentQueryTimer")->isActive());
    QCOMPARE(state("status").toString(), shown("自动查询已暂停，可手动查询支付结果"));
    // A manual query still works.
    m_rig->clock().advance(21000);
    // The last query was 25 + 21 = 46 s ago, so the spacing rule lets this one through. The tick
    // limit binds the poll and not the user.
    controller().action("queryOrder", {{"id", "o-1"}});
    QTRY_COMPARE(requestsTo(refreshTarget("o-1")), ticks + 1);
}

void ControllerBillingPaymentTest::pollTakesTurns() {
    for (const char* id : {"o-1", "c-a", "c-b", "c-c"})
        m_rig->service().setReply("POST", refreshTarget(id), failure(503));
    // The failed queries settle nothing, so the orders stay in the rotation for the next turn.
    m_rig->access().applyOrder(pendingOrder("o-1", "alipay"));
    m_rig->access().setState("closingOrders",
                             QVariantMap{{"c-a", "unknown"}, {"c-b", "closing"}, {"c-c", "retry"}});
    QStringList queried;
    for (int tick = 0; tick < 4; ++tick) {
        const qsizetype before = m_rig->apiRequests().size();
        QVERIFY(pollTick());
        QCOMPARE(m_rig->apiRequests().size(), before + 1);
        // The order's id is the third part of the route: account/orders/<id>/refresh.
        queried.append(ControllerRig::routeOf(m_rig->apiRequests().last()).section('/', 2, 2));
    }
    // The current order comes first, then the closing ones, and the fourth tick starts over. "c-c"
    // is passed by: in "retry" the service has already answered that the order is pending, and the
    // next step is the user's.
    QCOMPARE(queried, (QStringList{"o-1", "c-a", "c-b", "o-1"}));
    // Nothing left to ask about: the poll stops by itself.
    m_rig->access().setState("closingOrders", QVariantMap());
    QJsonObject paid = pendingOrder("o-1", "alipay");
    paid.insert("state", "paid");
    m_rig->access().applyOrder(paid);
    // Started by hand, so that the stop checked below has to come from the tick itself and not
    // from applying the paid order.
    m_rig->access().timer("paymentQueryTimer")->start();
    QVERIFY(pollTick());
    QVERIFY(!m_rig->access().timer("paymentQueryTimer")->isActive());
}

void ControllerBillingPaymentTest::queriesAre21SecondsApart() {
    // The delayed reply keeps the first query in flight long enough for the second action to meet
    // it.
    m_rig->service().setReply("POST", refreshTarget("o-1"), ok(object(R"({"state":"pending"})"), 200));
    m_rig->access().applyOrder(pendingOrder("o-1", "wechat"));
    controller().action("queryOrder", {{"id", "o-1"}});
    QCOMPARE(state("paymentQueryBusy").toBool(), true);
    controller().action("queryOrder", {{"id", "o-1"}}); // one at a time, without a word
    QCOMPARE(state("status").toString(), QString());
    QTRY_COMPARE(state("paymentQueryBusy").toBool(), false);
    QCOMPARE(requestsTo(refreshTarget("o-1")), 1);
    m_rig->clock().advance(10000);
    controller().action("queryOrder", {{"id", "o-1"}});
    QCOMPARE(state("status").toString(), shown("支付结果正在同步，请稍后查询"));
    controller().action("queryOrder", {{"id", ""}});
    // A poll tick 10 s after a manual query shows the same.
    m_rig->access().setState("status", QString());
    m_rig->clock().advance(5000);
    m_rig->access().fire("paymentQueryTimer");
    QCOMPARE(state("status").toString(), shown("支付结果正在同步，请稍后查询"));
    // Gives a request sent by mistake the time to arrive before the count.
    QTest::qWait(100);
    QCOMPARE(requestsTo(refreshTarget("o-1")), 1);
    m_rig->access().setState("status", QString());
    // 10000 + 5000 + 5999 = 20999 ms since the query. The refused tries at 10 s and 15 s don't
    // start the wait anew; it runs from the last query really sent.
    m_rig->clock().advance(5999); // 1 ms short of 21 s after the query
    controller().action("queryOrder", {{"id", "o-1"}});
    QCOMPARE(state("paymentQueryBusy").toBool(), false);
    QCOMPARE(state("status").toString(), shown("支付结果正在同步，请稍后查询"));
    m_rig->clock().advance(1); // 21 s after the query
    controller().action("queryOrder", {{"id", "o-1"}});
    QCOMPARE(state("paymentQueryBusy").toBool(), true);
    QTRY_COMPARE(requestsTo(refreshTarget("o-1")), 2);
}

void ControllerBillingPaymentTest::statusReplies_data() {
    QTest::addColumn<QString>("reply"); // empty: the query fails
    QTest::addColumn<QString>("phase");
    QTest::addColumn<bool>("blocked");
    QTest::addColumn<QString>("status");
    // Qt Test calls a data function before init(), when there is no rig, so nothing in here may
    // use m_rig.
    const QString pending = QString(R"({"state":"pending","server_time":"%1","expires_at":"%2"})")
                                .arg(isoAfter(0), isoAfter(600));
    QTest::newRow("paid") << R"({"state":"paid"})"
                          << "paid" << true << "支付已确认，积分已到账";
    QTest::newRow("credited") << R"({"state":"credited"})"
                              << "credited" << true << "支付已确认，积分已到账";
    QTest::newRow("refunded") << R"({"state":"refunded"})"
                              << "refunded" << true << "";
    QTest::newRow("closed") << R"({"state":"closed"})"
                            << "closed" << true << "";
    QTest::newRow("manual review") << R"({"state":"manual_review"})"
                                   << "manual_review" << true << "";
    // A pending reply reopens the checkout only when it brings the service's time along. Without
    // it, as in the next row, the order goes to "verifying" and the payment target is withdrawn.
    QTest::newRow("pending with time") << pending << "pending" << false << "";
    QTest::newRow("pending without time") << R"({"state":"pending"})"
                                          << "verifying" << true << "";
    QTest::newRow("expired is not a state") << R"({"state":"expired"})"
                                            << "unknown" << true << "支付状态尚未确认，请稍后查询";
    QTest::newRow("no state") << R"({})"
                              << "unknown" << true << "支付状态尚未确认，请稍后查询";
    QTest::newRow("failure") << ""
                             << "unknown" << true << "";
}

void ControllerBillingPaymentTest::statusReplies() {
    QFETCH(QString, reply);
    QFETCH(QString, phase);
    QFETCH(bool, blocked);
    QFETCH(QString, status);
    m_rig->service().setReply("POST", refreshTarget("o-1"),
                              reply.isEmpty() ? failure()
                                              : ok(QJsonDocument::fromJson(reply.toUtf8()).object()));
    // The order's row, as a read of the history shows it.
    m_rig->service().setReply(
        "GET", ControllerRig::apiPath("account/orders?page=1"),
        ok(QJsonObject{{"items", QJsonArray{pendingOrder("o-1", "wechat")}}, {"total", 1}}));
    controller().action("history", {{"kind", "orders"}, {"filters", QVariantMap{{"state", "all"}}}});
    QTRY_COMPARE(state("ordersCount").toInt(), 1);
    m_rig->access().setState("wechat", true); // the channel is offered
    m_rig->access().applyOrder(pendingOrder("o-1", "wechat"));
    // Set after applyOrder() and before the query, so the check below can tell a code that was
    // kept from one that was cleared.
    m_rig->access().setState("checkoutCode", "weixin://pay/o-1");
    m_rig->access().setState("status", QString());
    controller().action("queryOrder", {{"id", "o-1"}});
    QTRY_COMPARE(state("paymentQueryBusy").toBool(), false);
    QCOMPARE(state("paymentPhase").toString(), phase);
    QCOMPARE(state("checkoutBlocked").toBool(), blocked);
    QCOMPARE(state("checkoutCode").toString(), blocked ? QString() : QStringLiteral("weixin://pay/o-1"));
    if (reply.isEmpty()) {
        QVERIFY(!state("status").toString().isEmpty()); // the API client's message
        QCOMPARE(state("paymentFeedback").toString(), state("status").toString());
    } else {
        QCOMPARE(state("status").toString(),
                 status.isEmpty() ? QString() : shown(status.toUtf8().constData()));
    }
    // "unknown" means the reply held no state the controller accepts. Nothing is then recorded as
    // reported: paymentState is empty, while the order and its row stay "pending".
    const bool reported = phase != "unknown";
    // The phase and the service's state differ in one case: "pending" without a time shows as
    // "verifying", but is stored as "pending".
    const QString serverState = phase == "verifying" ? QStringLiteral("pending") : phase;
    QCOMPARE(state("paymentState").toString(), reported ? serverState : QString());
    QCOMPARE(state("order").toMap().value("state").toString(),
             reported ? serverState : QStringLiteral("pending"));
    // The history's row follows a reported state; anything else leaves it alone.
    const QVariantMap row = state("orders").toList().value(0).toMap();
    QCOMPARE(row.value("state").toString(), reported ? serverState : QStringLiteral("pending"));
    QCOMPARE(row.value("display_state").toString(), reported ? serverState : QStringLiteral("pending"));
}

void ControllerBillingPaymentTest::paidOrderReloadsTheLists() {
    m_rig->access().signIn();
    m_rig->service().setReply("POST", refreshTarget("o-1"), ok(object(R"({"state":"paid"})")));
    m_rig->access().applyOrder(pendingOrder("o-1", "wechat"));
    controller().action("queryOrder", {{"id", "o-1"}});
    // Only the bills request is waited for. The other two are compared straight after it, so all
    // three reads have to go out together, and once each.
    QTRY_COMPARE(m_rig->apiRequests("account/bills").size(), 1);
    QCOMPARE(m_rig->apiRequests("account/orders").size(), 1);
    QCOMPARE(requestsTo(packagesTarget("CNY")), 1);
    QVERIFY(!m_rig->access().timer("paymentQueryTimer")->isActive());
}

void ControllerBillingPaymentTest::closeGoesClosingUnknownRetry() {
    const QJsonObject order = pendingOrder("o-1", "alipay");
    m_rig->access().applyOrder(order);
    m_rig->access().setState("checkoutUrl", "https://localhost/gateway.do");
    const int generation = m_rig->access().orderGeneration();
    m_rig->service().setReply("POST", cancelTarget("o-1"), failure(502));
    controller().action("cancelOrder", {{"order", order.toVariantMap()}});
    // These checks don't wait: the action itself must mark the order, block the checkout and raise
    // the generation by one, all before the service has answered.
    QCOMPARE(state("closingOrders").toMap(), (QVariantMap{{"o-1", "closing"}}));
    QCOMPARE(state("orderCloseBusyId").toString(), QStringLiteral("o-1"));
    QCOMPARE(state("orderCloseFeedback").toString(), shown("正在提交关闭申请，结果以支付平台核验为准。"));
    QCOMPARE(state("paymentPhase").toString(), QStringLiteral("closing"));
    QCOMPARE(state("checkoutBlocked").toBool(), true);
    QCOMPARE(state("checkoutUrl").toString(), QString());
    QCOMPARE(m_rig->access().orderGeneration(), generation + 1);
    controller().action("cancelOrder", {{"order", order.toVariantMap()}}); // one close at a time
    QTRY_COMPARE(state("orderCloseBusyId").toString(), QString());
    QCOMPARE(requestsTo(cancelTarget("o-1")), 1);
    // A 502 doesn't tell whether the close took effect, so the order is neither closed nor
    // released. The poll goes on to find out.
    QCOMPARE(state("closingOrders").toMap(), (QVariantMap{{"o-1", "unknown"}}));
    QCOMPARE(state("orderCloseFeedback").toString(), shown("暂未确认关闭结果，将继续查询。原订单仍保留。"));
    QVERIFY(m_rig->access().timer("paymentQueryTimer")->isActive());
    controller().action("cancelOrder", {{"order", order.toVariantMap()}}); // "unknown": not again
    QTest::qWait(100);
    QCOMPARE(requestsTo(cancelTarget("o-1")), 1);

    // The service still has it pending: the close may be asked for again.
    m_rig->service().setReply("POST", refreshTarget("o-1"), ok(object(R"({"state":"pending"})")));
    controller().action("queryOrder", {{"id", "o-1"}});
    // A pending answer turns "unknown" into "retry", which allows another close. The phase stays
    // "closing" and the checkout blocked, so that the order can't be paid in between.
    QTRY_COMPARE(state("closingOrders").toMap(), (QVariantMap{{"o-1", "retry"}}));
    QCOMPARE(state("paymentPhase").toString(), QStringLiteral("closing"));
    QCOMPARE(state("checkoutBlocked").toBool(), true);

    m_rig->service().setReply("POST", cancelTarget("o-1"), ok(object(R"({"state":"closed"})")));
    // Goes through this time because the entry is "retry"; the same action was ignored while it
    // was "closing" or "unknown".
    controller().action("cancelOrder", {{"order", order.toVariantMap()}});
    QTRY_COMPARE(state("orderCloseFeedback").toString(), shown("订单已关闭。"));
    QCOMPARE(state("closingOrders").toMap(), QVariantMap());
    QCOMPARE(state("paymentPhase").toString(), QStringLiteral("closed"));
    QVERIFY(!m_rig->access().timer("countdownTimer")->isActive());
    QVERIFY(!m_rig->access().timer("paymentQueryTimer")->isActive());
    // A closed order is not closed again.
    controller().action("cancelOrder", {{"order", m_rig->access().currentOrder().toVariantMap()}});
    // A close that starts sets the busy id within the action, as seen above, so an empty id right
    // after it shows that none was started.
    QCOMPARE(state("orderCloseBusyId").toString(), QString());
}

void ControllerBillingPaymentTest::closeReplyOfAnotherAccountIsIgnored() {
    const QJsonObject order = pendingOrder("o-2", "wechat");
    m_rig->service().setReply("POST", cancelTarget("o-2"), ok(object(R"({"state":"closed"})"), 300));
    // No order was applied before this: a close works on the order handed in, which needn't be the
    // current one.
    controller().action("cancelOrder", {{"order", order.toVariantMap()}});
    QTRY_COMPARE(requestsTo(cancelTarget("o-2")), 1);
    // Has to fall between the request's arrival and its reply 300 ms later; the wait below is
    // twice that delay.
    m_rig->access().advanceAccountGeneration(); // signed out and in again meanwhile
    QTest::qWait(600);
    // All three values stay as they were when the close was sent. A reply from the earlier account
    // generation may not even clear the busy id.
    QCOMPARE(state("orderCloseBusyId").toString(), QStringLiteral("o-2"));
    QCOMPARE(state("closingOrders").toMap(), (QVariantMap{{"o-2", "closing"}}));
    QCOMPARE(state("orderCloseFeedback").toString(), shown("正在提交关闭申请，结果以支付平台核验为准。"));
}

void ControllerBillingPaymentTest::closeDuringCheckoutHidesThePaymentTarget() {
    const QJsonObject order = pendingOrder("o-1", "alipay");
    m_rig->service().setReply("POST", ControllerRig::apiPath("account/orders/o-1/checkout"),
                              ok(QJsonObject{{"channel", "alipay"},
                                             {"url", "https://localhost/gateway.do"},
                                             {"expires_at", isoAfter(900)}},
                                 300));
    // The close gets no answer, so the order is still "closing" when the checkout's reply comes
    // in.
    m_rig->service().setReply("POST", cancelTarget("o-1"), ScriptedReply::none());
    controller().action("continueOrder", {{"order", order.toVariantMap()}});
    // The order of steps is the point: the checkout is already at the service when the close is
    // asked for, and its reply, with a valid URL, arrives afterwards. "busy" turning false marks
    // that reply as handled.
    QTRY_COMPARE(requestsTo(ControllerRig::apiPath("account/orders/o-1/checkout")), 1);
    controller().action("cancelOrder", {{"order", order.toVariantMap()}});
    QTRY_COMPARE(state("busy").toBool(), false);
    QCOMPARE(state("paymentPhase").toString(), QStringLiteral("closing"));
    QCOMPARE(state("checkoutBlocked").toBool(), true);
    QCOMPARE(state("checkoutUrl").toString(), QString());
    QCOMPARE(state("checkoutCode").toString(), QString());
    // Even a direct request to open the cashier must open nothing.
    controller().action("openCashier");
    QVERIFY(m_rig->openedUrls.isEmpty());
}

void ControllerBillingPaymentTest::policyFailureDisablesThePendingCheckout() {
    m_rig->access().signIn();
    // A first, successful read makes alipay available, so that the order below starts out
    // unblocked and the later change is due to the failure.
    controller().action("paymentPolicy");
    QTRY_COMPARE(state("alipay").toBool(), true);
    m_rig->access().applyOrder(pendingOrder("o-1", "alipay"));
    m_rig->access().setState("checkoutCode", "x");
    QCOMPARE(state("checkoutBlocked").toBool(), false);
    // The payment policy is read from the package list, so failing that request fails the policy.
    m_rig->service().setReply("GET", packagesTarget("CNY"), failure(503));
    controller().action("paymentPolicy");
    QTRY_COMPARE(state("paymentPhase").toString(), QStringLiteral("disabled"));
    QCOMPARE(state("checkoutBlocked").toBool(), true);
    QCOMPARE(state("checkoutCode").toString(), QString());
    // A closing order shows its close instead.
    m_rig->access().setState("closingOrders", QVariantMap{{"o-1", "closing"}});
    // The read fails again, but the closing entry now takes precedence over "disabled".
    controller().action("paymentPolicy");
    QTRY_COMPARE(state("paymentPhase").toString(), QStringLiteral("closing"));
}

QTEST_MAIN(ControllerBillingPaymentTest)
#include "controller_billing_payment_test.moc"
