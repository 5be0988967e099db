// The billing history against the service stand-in: complete reads page by page with their consistency
// checks and the 1000-page limit, the routes only "orders" and "bills" reach, date ranges, cancelling,
// the quick reload of the first pages, the repeat purchase and the order routes' encoded ids.
// Runs with TZ=CST-8 like the rules test.

#include "support/billing_fixture.h"
#include "support/controller_rig.h"

#include <QSignalSpy>
#include <QTest>

using namespace billing_replies;

namespace {

// Builds an order row whose server_time and expires_at both equal created_at, so the row has zero
// seconds left to pay. That is why threePagesMakeOneList expects cancel_until_ms to equal the
// arrival time itself. The channel is fixed to alipay; a test that needs another one replaces the
// member afterwards.
QJsonObject row(const QString& id, const QString& createdAt, const QString& state = "pending",
                const QString& package = "p-100") {
    return QJsonObject{{"id", id},
                       {"state", state},
                       {"channel", "alipay"},
                       {"currency", "CNY"},
                       {"package_code", package},
                       {"created_at", createdAt},
                       {"server_time", createdAt},
                       {"expires_at", createdAt}};
}

// Takes total as a QJsonValue rather than an int so that a test can also send a wrong type, such
// as the text "2", or leave the member out by passing Undefined.
QJsonObject page(const QJsonArray& items, const QJsonValue& total) {
    QJsonObject payload{{"items", items}};
    if (!total.isUndefined())
        payload.insert("total", total);
    return payload;
}

// Gives the target under which a page's reply is scripted. For "orders" and 1 the tests see it
// requested as /next/api/account/orders?page=1.
QByteArray pageTarget(const QString& kind, int number) {
    return ControllerRig::apiPath(QStringLiteral("account/%1?page=%2").arg(kind).arg(number));
}

// Keeps the order of the rows, so comparing the result with a list checks the sorting as well as
// the content.
QStringList ids(const QVariantList& rows) {
    QStringList list;
    for (const QVariant& entry : rows)
        list.append(entry.toMap().value("id").toString());
    return list;
}

} // namespace

// Each test scripts page replies through setPage, starts a read through an action, waits for
// queryBusy to fall and then compares the controller's state and the list of requested targets.
// The rig is created again for each test, so rows, filters and scripted replies of one test can't
// reach the next. Slots ending in _data fill the table for the slot of the same name, which then
// runs once per row.
class ControllerBillingHistoryTest : public BillingTest {
    Q_OBJECT

public:
    // Qt Test calls initMain before it creates the application object, which is earlier than
    // initTestCase could run.
    static void initMain() { ControllerRig::prepareApplication(); }

private slots:
    // Expectations written out in English, such as "Loaded 5 of 5 records", depend on this. If it
    // fails, Qt Test runs none of the tests.
    void initTestCase() { QVERIFY(ControllerRig::installEnglish()); }
    void init();
    void cleanup() { m_rig.reset(); }

    void threePagesMakeOneList();
    void inconsistentReadsFail_data();
    void inconsistentReadsFail();
    void page1001IsNeverAsked();
    void onlyOrdersAndBillsReachARoute_data();
    void onlyOrdersAndBillsReachARoute();
    void dateRangeIsChecked_data();
    void dateRangeIsChecked();
    void oneReadAtATime();
    void cancelledReadChangesNothing();
    void filtersApplyToTheReadRows();
    void billsShowTheirTexts();
    void refreshMergesTheFirstPages();
    void aPendingOrderStaysClosableAcrossARefresh();
    void repeatPurchaseSelectsTheLastPackage_data();
    void repeatPurchaseSelectsTheLastPackage();
    void pendingOrdersOpenTheOrderHistory();
    void orderIdsAreEncodedInEveryRoute_data();
    void orderIdsAreEncodedInEveryRoute();
    void billingResetForgetsTheAccountsRows();
    void aSignOutDuringAReadLetsTheNextAccountQuery();
    void moneyForThePages();

private:
    void setPage(const QString& kind, int number, const QJsonObject& payload, int delayMs = 0);
    // Runs "history" and waits for its end; true when the read succeeded.
    bool read(const QString& kind, const QVariantMap& filters = {});
    QStringList targets() const;
};

void ControllerBillingHistoryTest::init() {
    QVERIFY(startRig());
}

// Calling it again for the same page changes what the next read finds. The tests use this to
// replace a first, good history with a changed one.
void ControllerBillingHistoryTest::setPage(const QString& kind, int number, const QJsonObject& payload,
                                           int delayMs) {
    m_rig->service().setReply("GET", pageTarget(kind, number), ok(payload, delayMs));
}

bool ControllerBillingHistoryTest::read(const QString& kind, const QVariantMap& filters) {
    // Clears the status first: a text left by an earlier successful read would otherwise make a
    // failed one look complete.
    m_rig->access().setState("status", QString());
    controller().action("history", {{"kind", kind}, {"filters", filters}});
    // A refused query never becomes busy, so the wait ends at once. A timeout returns false just
    // as a failed read does, so a caller that expects a failure should check the status too.
    if (!QTest::qWaitFor([&] { return !state("queryBusy").toBool(); }, 10000))
        return false;
    return state("status").toString() == shown("查询完成");
}

// Lists the targets in the order of the log. Comparing the whole list also proves that no further
// page was requested.
QStringList ControllerBillingHistoryTest::targets() const {
    QStringList list;
    for (const RecordedRequest& request : m_rig->apiRequests())
        list.append(QString::fromUtf8(request.target));
    return list;
}

// The pages hold 2 + 3 + 1 = 6 rows, but b comes twice, so 5 distinct ids match the total of 5 and
// the read ends after page 3. The expected order is newest first across page borders: d (March 2),
// b (05:00), c (03:00), a (01:00), e (February 28).
void ControllerBillingHistoryTest::threePagesMakeOneList() {
    setPage("orders", 1, page({row("a", "2026-03-01T01:00:00Z"), row("b", "2026-03-01T05:00:00Z")}, 5));
    // The second page repeats b (a new row shifted the paging): it is kept once.
    setPage("orders", 2,
            page({row("b", "2026-03-01T05:00:00Z"), row("c", "2026-03-01T03:00:00Z"),
                  row("d", "2026-03-02T00:00:00Z")},
                 5));
    setPage("orders", 3, page({row("e", "2026-02-28T23:00:00Z")}, 5));
    controller().action("history", {{"kind", "orders"}, {"filters", QVariantMap()}});
    // Checked without waiting: the action must mark the query as busy before it returns, which is
    // what lets a second query be refused at once.
    QCOMPARE(state("queryBusy").toBool(), true);
    QCOMPARE(state("queryProgress").toString(), shown("正在读取完整历史…"));
    QTRY_COMPARE(state("queryBusy").toBool(), false);
    QCOMPARE(state("status").toString(), shown("查询完成"));
    QCOMPARE(state("queryProgress").toString(), QStringLiteral("Loaded 5 of 5 records"));
    QCOMPARE(ids(state("orders").toList()), (QStringList{"d", "b", "c", "a", "e"}));
    QCOMPARE(state("ordersCount").toInt(), 5);
    QCOMPARE(state("ordersTotal").toInt(), 5);
    QCOMPARE(state("ordersFilters").toMap(), QVariantMap());
    QCOMPARE(targets(), (QStringList{"/next/api/account/orders?page=1", "/next/api/account/orders?page=2",
                                     "/next/api/account/orders?page=3"}));
    // Each row carries when it arrived and, from it, until when it may be closed.
    const QVariantMap first = state("orders").toList().first().toMap();
    // The exact comparison needs the rig's clock to stand still between the arrival of the page
    // and this check.
    QCOMPARE(first.value("_client_received_ms").toLongLong(), m_rig->clock().epochMilliseconds());
    // The deadline is the arrival time plus expires_at minus server_time, here plus 0.
    QCOMPARE(first.value("cancel_until_ms").toLongLong(), m_rig->clock().epochMilliseconds());
    QCOMPARE(first.value("display_state").toString(), QStringLiteral("pending"));
}

// Each row scripts two pages and names the status the read must end with. An empty status means
// that some message is required but its text isn't fixed here. Rows a and b on the first page give
// each case two records to compare with the total.
void ControllerBillingHistoryTest::inconsistentReadsFail_data() {
    QTest::addColumn<QJsonObject>("first");
    QTest::addColumn<QJsonObject>("second"); // empty: the page fails
    QTest::addColumn<QString>("status");
    const QJsonArray ab{row("a", "2026-03-01T01:00:00Z"), row("b", "2026-03-01T02:00:00Z")};
    QTest::newRow("total changes") << page(ab, 3) << page({row("c", "2026-03-01T03:00:00Z")}, 4)
                                   << "记录已发生变化，请重新查询";
    // A total that is absent on the first page gets the same message as one that changes between
    // pages, 3 to 4 in the row above.
    QTest::newRow("total missing") << page(ab, QJsonValue::Undefined) << page({}, 3)
                                   << "记录已发生变化，请重新查询";
    // The text "2" would match the two rows if it were converted, yet it must not count as a
    // number.
    QTest::newRow("total as text") << page(ab, "2") << page({}, 2) << "记录已发生变化，请重新查询";
    // Page 2 repeats a and b, so the read still has 2 of 3 records. Without this check a service
    // that keeps repeating a page would keep the read going up to the page limit.
    QTest::newRow("a page without progress") << page(ab, 3) << page(ab, 3) << "历史返回不完整，请重试";
    // Two rows against a total of 1: the read fails because it has more records than were
    // announced, and doesn't stop as complete.
    QTest::newRow("more rows than the total") << page(ab, 1) << page({}, 1) << "历史记录数量变化，请重试";
    QTest::newRow("a failed page") << page(ab, 3) << QJsonObject() << "";
}

void ControllerBillingHistoryTest::inconsistentReadsFail() {
    QFETCH(QJsonObject, first);
    QFETCH(QJsonObject, second);
    QFETCH(QString, status);
    // A good read comes first, so that there is a list the failing read could damage: one row x
    // with a total of 1.
    setPage("orders", 1, page({row("x", "2026-02-01T00:00:00Z")}, 1));
    QVERIFY(read("orders"));
    const QVariantList before = state("orders").toList();
    setPage("orders", 1, first);
    // An empty second page object is the table's mark for a failing request, since a real page
    // always has its items member here.
    if (second.isEmpty())
        m_rig->service().setReply("GET", pageTarget("orders", 2), failure(503));
    else
        setPage("orders", 2, second);
    QVERIFY(!read("orders"));
    if (status.isEmpty())
        QVERIFY(!state("status").toString().isEmpty()); // the API client's message
    else
        QCOMPARE(state("status").toString(), shown(status.toUtf8().constData()));
    // Rows of the first page must not show up after a failure. The list is replaced as a whole
    // after a complete read or not at all.
    QCOMPARE(state("orders").toList(), before);
    QCOMPARE(state("ordersTotal").toInt(), 1);
}

// Calls readHistory directly with a page number, because getting to page 1001 through the action
// would need 1000 scripted pages. The limit is inclusive: 1000 is still requested, 1001 is
// refused.
void ControllerBillingHistoryTest::page1001IsNeverAsked() {
    QList<bool> outcomes;
    m_rig->access().readHistory("bills", 1001, [&](bool ok) { outcomes.append(ok); });
    // The refusal calls the callback before readHistory returns, so no wait is needed here.
    QCOMPARE(outcomes, QList<bool>{false});
    QCOMPARE(state("status").toString(), shown("历史记录过多，请缩小查询范围后重试"));
    // Page 1000 gets no answer, so its callback doesn't run and outcomes keeps the single false
    // from the refused page.
    m_rig->service().setReply("GET", pageTarget("bills", 1000), ScriptedReply::none());
    m_rig->access().readHistory("bills", 1000, [&](bool ok) { outcomes.append(ok); });
    QTRY_COMPARE(targets(), QStringList{"/next/api/account/bills?page=1000"});
    QCOMPARE(outcomes.size(), 1);
}

// The kind becomes part of the request path, so it is matched exactly. "Orders" fails on its case
// alone, "wallet" is a plain but different word, and the others would change the path or add a
// query if they were inserted as they are.
void ControllerBillingHistoryTest::onlyOrdersAndBillsReachARoute_data() {
    QTest::addColumn<QString>("kind");
    QTest::newRow("../wallet") << "../wallet";
    QTest::newRow("wallet") << "wallet";
    QTest::newRow("Orders") << "Orders";
    QTest::newRow("orders/../wallet") << "orders/../wallet";
    QTest::newRow("bills with a query") << "bills?page=2&x=1";
    QTest::newRow("empty") << "";
}

void ControllerBillingHistoryTest::onlyOrdersAndBillsReachARoute() {
    QFETCH(QString, kind);
    const QVariantMap before = controller().state();
    controller().action("history", {{"kind", kind}, {"filters", QVariantMap()}});
    // The complete state is compared: an unknown kind sets neither a status nor queryBusy.
    QCOMPARE(controller().state(), before);
    // The second half skips the action and calls readHistory itself, so the check must hold at
    // that level too and not just where the action is handled.
    QList<bool> outcomes;
    m_rig->access().readHistory(kind, 1, [&](bool ok) { outcomes.append(ok); });
    QCOMPARE(outcomes, QList<bool>{false});
    // Requests reach the log through the event loop. Without this pause the list would be empty
    // even if one had been sent.
    QTest::qWait(100);
    QVERIFY(m_rig->apiRequests().isEmpty());
}

// An empty text leaves that side of the range open. February 30 has the right format but is no
// calendar date, and equal dates are a valid range of one day.
void ControllerBillingHistoryTest::dateRangeIsChecked_data() {
    QTest::addColumn<QString>("from");
    QTest::addColumn<QString>("to");
    QTest::addColumn<bool>("accepted");
    QTest::newRow("February 30") << "2026-02-30"
                                 << "" << false;
    QTest::newRow("from after to") << "2026-03-02"
                                   << "2026-03-01" << false;
    QTest::newRow("slashes") << "2026/03/01"
                             << "" << false;
    QTest::newRow("a bad end") << ""
                               << "tomorrow" << false;
    QTest::newRow("open start") << ""
                                << "2026-03-01" << true;
    QTest::newRow("one day") << "2026-03-01"
                             << "2026-03-01" << true;
    QTest::newRow("open range") << ""
                                << "" << true;
}

void ControllerBillingHistoryTest::dateRangeIsChecked() {
    QFETCH(QString, from);
    QFETCH(QString, to);
    QFETCH(bool, accepted);
    // Total 0 with no rows lets the accepted ranges finish after one page.
    setPage("bills", 1, page({}, 0));
    const bool succeeded = read("bills", {{"from", from}, {"to", to}});
    QCOMPARE(succeeded, accepted);
    if (!accepted) {
        QCOMPARE(state("status").toString(), shown("日期请使用 YYYY-MM-DD，且开始日期不晚于结束日期"));
        QTest::qWait(100);
        // The range is checked before the first page is requested, so a bad date costs no request.
        QVERIFY(m_rig->apiRequests().isEmpty());
        return;
    }
    QCOMPARE(targets(), QStringList{"/next/api/account/bills?page=1"});
    QCOMPARE(state("billsCount").toInt(), 0); // an empty history is a complete one
    // The filters are kept as they were given, including empty texts for open ends.
    QCOMPARE(state("billsFilters").toMap(), (QVariantMap{{"from", from}, {"to", to}}));
}

// The 300 ms delay keeps the orders read running while the bills query is asked for. That second
// query is dropped, not queued: once the first has ended, the log still holds the orders page
// alone.
void ControllerBillingHistoryTest::oneReadAtATime() {
    setPage("orders", 1, page({row("a", "2026-03-01T01:00:00Z")}, 1), 300);
    controller().action("history", {{"kind", "orders"}, {"filters", QVariantMap()}});
    controller().action("history", {{"kind", "bills"}, {"filters", QVariantMap()}});
    QTRY_COMPARE(state("queryBusy").toBool(), false);
    QCOMPARE(targets(), QStringList{"/next/api/account/orders?page=1"});
}

void ControllerBillingHistoryTest::cancelledReadChangesNothing() {
    // A total of 2 with one row means that an uncancelled read would go on to page 2. Its absence
    // from the targets below shows that the late page was dropped.
    setPage("orders", 1, page({row("a", "2026-03-01T01:00:00Z")}, 2), 300);
    controller().action("history", {{"kind", "orders"}, {"filters", QVariantMap()}});
    controller().action("cancelQuery");
    // Cancelling frees the query at once, without waiting for the reply that is still on its way.
    QCOMPARE(state("queryBusy").toBool(), false);
    QCOMPARE(state("status").toString(), shown("已取消查询，保留上次结果"));
    QTest::qWait(600); // the page arrives and ends the cancelled read
    QCOMPARE(targets(), QStringList{"/next/api/account/orders?page=1"});
    QCOMPARE(state("orders").toList(), QVariantList());
    QCOMPARE(state("status").toString(), shown("已取消查询，保留上次结果"));
    // Cancelling leaves the progress text alone; the status is what tells the user about it.
    QCOMPARE(state("queryProgress").toString(), shown("正在读取完整历史…"));
    // A new read runs again.
    setPage("orders", 1, page({row("a", "2026-03-01T01:00:00Z")}, 1));
    QVERIFY(read("orders"));
}

// Each row passes or fails for its own reason: a is 09:00 on March 1 in UTC+8 and so before the
// start date, p is paid, and w passes, with "WECHAT" matching its channel regardless of case. The
// count covers the filtered rows, 1, while the total stays the service's 3.
void ControllerBillingHistoryTest::filtersApplyToTheReadRows() {
    QJsonObject wechat = row("w", "2026-03-01T18:00:00Z");
    wechat.insert("channel", "wechat");
    setPage("orders", 1,
            page({row("a", "2026-03-01T01:00:00Z"), row("p", "2026-03-01T02:00:00Z", "paid"), wechat}, 3));
    // 18:00 UTC on the 1st is the 2nd in UTC+8.
    QVERIFY(read("orders", {{"state", "pending"}, {"from", "2026-03-02"}, {"keyword", "WECHAT"}}));
    QCOMPARE(ids(state("orders").toList()), QStringList{"w"});
    QCOMPARE(state("ordersCount").toInt(), 1);
    QCOMPARE(state("ordersTotal").toInt(), 3);
}

// The display texts are derived when the bills are read: -1200 becomes "-1,200 credits" with its
// sign and digit grouping, and both the title and the reason get readable wording in place of the
// service's words.
void ControllerBillingHistoryTest::billsShowTheirTexts() {
    setPage("bills", 1,
            page({QJsonObject{{"id", "e-1"},
                              {"kind", "reserve"},
                              {"paid_delta", -1200},
                              {"reason", "session reservation"},
                              {"created_at", "2026-03-01T01:00:00Z"}}},
                 1));
    QVERIFY(read("bills"));
    const QVariantMap entry = state("bills").toList().first().toMap();
    QCOMPARE(entry.value("display_points").toString(), QStringLiteral("-1,200 credits"));
    QCOMPARE(entry.value("display_title").toString(), QStringLiteral("Reserved credits"));
    QCOMPARE(entry.value("display_reason").toString(),
             QStringLiteral("Held for this AI session. No charge has been made."));
    QCOMPARE(entry.value("display_state").toString(), QStringLiteral("reserve"));
    // The arrival stamp belongs to orders, which need it for their close deadline. Bills have
    // none.
    QVERIFY(!entry.contains("_client_received_ms"));
}

void ControllerBillingHistoryTest::refreshMergesTheFirstPages() {
    setPage("orders", 1, page({row("a", "2026-03-01T01:00:00Z"), row("b", "2026-03-01T02:00:00Z")}, 2));
    QVERIFY(read("orders", {{"state", "all"}}));
    // Drops the requests of the full read, so the empty log below speaks for the refresh alone.
    m_rig->service().clearRequests();
    controller().action("refresh"); // signed out: nothing
    QTest::qWait(100);
    QVERIFY(m_rig->apiRequests().isEmpty());

    m_rig->access().signIn();
    // The new first page lacks b and brings a changed a. The merge must keep b, replace a with its
    // paid form and add c, which sorted newest first gives c, b, a.
    setPage("orders", 1,
            page({row("c", "2026-03-01T03:00:00Z"), row("a", "2026-03-01T01:00:00Z", "paid")}, 3));
    // One row with a total of 7: the refresh takes the total over and doesn't go on to further
    // pages.
    setPage("bills", 1, page({QJsonObject{{"id", "e-1"}, {"kind", "credit"}, {"paid_delta", 5000}}}, 7));
    controller().action("refresh");
    QTRY_COMPARE(state("billsTotal").toInt(), 7);
    QTRY_COMPARE(state("ordersTotal").toInt(), 3);
    QCOMPARE(ids(state("orders").toList()), (QStringList{"c", "b", "a"}));
    const QVariantMap updated = state("orders").toList().last().toMap();
    QCOMPARE(updated.value("state").toString(), QStringLiteral("paid"));
    // A first page is stamped on arrival like a complete read.
    QCOMPARE(updated.value("_client_received_ms").toLongLong(), m_rig->clock().epochMilliseconds());
    // A refresh keeps the filters of the last full read, as it brings no filters of its own.
    QCOMPARE(state("ordersFilters").toMap(), (QVariantMap{{"state", "all"}}));
    QCOMPARE(state("bills").toList().first().toMap().value("display_points").toString(),
             QStringLiteral("+5,000 credits"));
    QCOMPARE(m_rig->apiRequests("account/packages").size(), 1);

    // A failed first page changes nothing.
    m_rig->service().setReply("GET", pageTarget("orders", 1), failure(503));
    controller().action("refresh");
    // A failed refresh changes no state that could be waited for, hence the fixed pause.
    QTest::qWait(300);
    QCOMPARE(ids(state("orders").toList()), (QStringList{"c", "b", "a"}));
    QCOMPARE(state("ordersTotal").toInt(), 3);
}

// The automatic state check ends in a refresh: the newest pending order must keep its close deadline.
void ControllerBillingHistoryTest::aPendingOrderStaysClosableAcrossARefresh() {
    m_rig->access().signIn();
    const QJsonObject order = pendingOrder("o-1", "alipay"); // 15 minutes to pay
    setPage("orders", 1, page({order}, 1));
    QVERIFY(read("orders"));
    // 15 minutes are 900000 ms, counted from the arrival of the order.
    const qint64 deadline = m_rig->clock().epochMilliseconds() + 900000;
    QCOMPARE(state("orders").toList().first().toMap().value("cancel_until_ms").toLongLong(), deadline);
    m_rig->clock().advance(25000);
    QJsonObject later = order;
    // Both clocks move by 25 s. The order now has 900 - 25 = 875 s left, counted from an arrival
    // 25 s later, which gives the same deadline.
    later.insert("server_time", isoAfter(25));
    setPage("orders", 1, page({later}, 1));
    // The total is already 1 and would be 1 again after the refresh. Setting it to 0 gives the
    // wait below a change to see.
    m_rig->access().setState("ordersTotal", 0);
    controller().action("refresh");
    QTRY_COMPARE(state("ordersTotal").toInt(), 1);
    QCOMPARE(state("orders").toList().first().toMap().value("cancel_until_ms").toLongLong(), deadline);
}

// The choice is the newest order that was paid, by created_at. In the first row o-3 is newer than
// o-2 but still pending, so o-2 with p-300 wins over the older p-200.
void ControllerBillingHistoryTest::repeatPurchaseSelectsTheLastPackage_data() {
    QTest::addColumn<QJsonArray>("orders");
    QTest::addColumn<QString>("selected");
    QTest::addColumn<QString>("status");
    QJsonObject credited = row("o-2", "2026-03-02T01:00:00Z", "paid", "p-300");
    credited.insert("credit_posted_at", "2026-03-02T01:01:00Z");
    QTest::newRow("the latest of paid and credited")
        << QJsonArray{row("o-1", "2026-03-01T01:00:00Z", "paid", "p-200"), credited,
                      row("o-3", "2026-03-03T01:00:00Z", "pending", "p-100")}
        << "p-300"
        << "已选择最近套餐，请核对当前价格及支付方式";
    // Only a strictly later time replaces the candidate, so at equal times the order listed first
    // stays.
    QTest::newRow("equal times: the first wins")
        << QJsonArray{row("o-1", "2026-03-01T01:00:00Z", "paid", "p-200"),
                      row("o-2", "2026-03-01T01:00:00Z", "paid", "p-100")}
        << "p-200"
        << "已选择最近套餐，请核对当前价格及支付方式";
    QTest::newRow("no successful purchase")
        << QJsonArray{row("o-1", "2026-03-01T01:00:00Z", "cancelled")} << ""
        << "暂无成功充值记录，请选择套餐";
    QTest::newRow("package no longer for sale")
        << QJsonArray{row("o-1", "2026-03-01T01:00:00Z", "paid", "p-old")} << ""
        << "上次套餐已下架或不可购买，请重新选择";
}

void ControllerBillingHistoryTest::repeatPurchaseSelectsTheLastPackage() {
    QFETCH(QJsonArray, orders);
    QFETCH(QString, selected);
    QFETCH(QString, status);
    m_rig->access().signIn();
    QSignalSpy navigated(&controller(), &AppController::navigate);
    setPage("orders", 1, page(orders, orders.size()));
    controller().action("repeatPurchase");
    QTRY_COMPARE(state("status").toString(), shown(status.toUtf8().constData()));
    // Without a selection the map is empty and its code reads as an empty text, which matches the
    // empty column of the table.
    QCOMPARE(state("selectedPackage").toMap().value("code").toString(), selected);
    QCOMPARE(state("queryBusy").toBool(), false);
    if (selected.isEmpty()) {
        QVERIFY(navigated.isEmpty());
        return;
    }
    // The scripted orders were all made with alipay, so the wechat expected for p-300 shows that
    // the channel isn't simply copied from the old order.
    QCOMPARE(state("channel").toString(),
             selected == "p-300" ? QStringLiteral("wechat") : QStringLiteral("alipay"));
    QCOMPARE(navigated.size(), 1);
    // Index 0 within "billing" is where a new purchase is made; pendingOrders navigates to index 1
    // instead.
    QCOMPARE(navigated.first(), (QVariantList{"billing", 0}));
}

void ControllerBillingHistoryTest::pendingOrdersOpenTheOrderHistory() {
    QSignalSpy navigated(&controller(), &AppController::navigate);
    setPage("orders", 1,
            page({row("a", "2026-03-01T01:00:00Z"), row("p", "2026-03-01T02:00:00Z", "paid")}, 2));
    controller().action("pendingOrders");
    // Navigation comes at once, before the rows have been read, so the page opens while the query
    // is still running.
    QCOMPARE(navigated.size(), 1);
    QCOMPARE(navigated.first(), (QVariantList{"billing", 1}));
    QTRY_COMPARE(state("queryBusy").toBool(), false);
    QCOMPARE(ids(state("orders").toList()), QStringList{"a"});
    // The action sets these filters itself, and they are what removes the paid order p from the
    // list.
    QCOMPARE(state("ordersFilters").toMap(), (QVariantMap{{"state", "pending"}, {"channel", "all"}}));
}

// The id "a b/c" has a space and a slash. They must arrive as %20 and %2F, since a bare slash
// would split the id into two path segments and reach another route.
void ControllerBillingHistoryTest::orderIdsAreEncodedInEveryRoute_data() {
    QTest::addColumn<QString>("action");
    QTest::addColumn<QString>("target");
    QTest::newRow("query") << "queryOrder"
                           << "/next/api/account/orders/a%20b%2Fc/refresh";
    QTest::newRow("close") << "cancelOrder"
                           << "/next/api/account/orders/a%20b%2Fc/cancel";
    QTest::newRow("checkout") << "continueOrder"
                              << "/next/api/account/orders/a%20b%2Fc/checkout";
}

void ControllerBillingHistoryTest::orderIdsAreEncodedInEveryRoute() {
    QFETCH(QString, action);
    QFETCH(QString, target);
    m_rig->access().setState("alipay", true);
    const QJsonObject order = pendingOrder("a b/c", "alipay");
    controller().action(action, {{"id", "a b/c"}, {"order", order.toVariantMap()}});
    QTRY_VERIFY(targets().contains(target));
    // Looks at each request sent, not just the expected one, so a follow-up request with the bare
    // id fails the test too.
    for (const QString& sent : targets())
        QVERIFY2(!sent.contains("a b") && !sent.contains("b/c"), qPrintable(sent));
}

// What a sign-out leaves behind must not reach the next account's lists.
void ControllerBillingHistoryTest::billingResetForgetsTheAccountsRows() {
    m_rig->access().signIn();
    setPage("orders", 1, page({row("a", "2026-03-01T01:00:00Z"), row("b", "2026-03-01T02:00:00Z")}, 2));
    QVERIFY(read("orders"));
    m_rig->access().applyOrder(pendingOrder("a", "alipay"));
    // Marks b as being closed, so there is an entry that the reset has to remove.
    m_rig->access().setState("closingOrders", QVariantMap{{"b", "unknown"}});
    m_rig->access().resetBilling();
    QCOMPARE(state("orders").toList(), QVariantList());
    QCOMPARE(state("closingOrders").toMap(), QVariantMap());
    QVERIFY(m_rig->access().currentOrder().isEmpty());
    QVERIFY(!m_rig->access().timer("paymentQueryTimer")->isActive());
    QVERIFY(!m_rig->access().timer("countdownTimer")->isActive());
    // A refresh merges its page into the rows already held. If a or b had survived the reset they
    // would appear beside c, so the single id proves that they are gone.
    setPage("orders", 1, page({row("c", "2026-03-01T03:00:00Z")}, 1));
    controller().action("refresh");
    QTRY_COMPARE(state("ordersTotal").toInt(), 1);
    QCOMPARE(ids(state("orders").toList()), QStringList{"c"});
}

void ControllerBillingHistoryTest::aSignOutDuringAReadLetsTheNextAccountQuery() {
    m_rig->access().signIn();
    setPage("orders", 1, page({row("a", "2026-03-01T01:00:00Z")}, 1), 2000);
    controller().action("history", {{"kind", "orders"}, {"filters", QVariantMap()}});
    // Waits until the request has really arrived; otherwise the sign-out could come before the
    // read had sent anything. The 2000 ms delay then keeps its reply outstanding.
    QVERIFY(m_rig->waitForApiRequests(1));
    QCOMPARE(state("queryBusy").toBool(), true);
    m_rig->access().resetSignedOut(QStringLiteral("bye"));
    // The sign-out has to free the query itself. If queryBusy stayed set, the next account's query
    // would be dropped as a second read.
    QCOMPARE(state("queryBusy").toBool(), false);
    m_rig->access().signIn(QStringLiteral("token-2"));
    setPage("orders", 1, page({row("b", "2026-03-01T02:00:00Z")}, 1));
    m_rig->service().clearRequests();
    QVERIFY(read("orders"));
    QCOMPARE(targets(), QStringList{"/next/api/account/orders?page=1"});
    QCOMPARE(ids(state("orders").toList()), QStringList{"b"});
}

// Amounts are in hundredths and are shown with two decimals and no digit grouping: -150 gives
// "-1.50" and 100000 gives "1000.00".
void ControllerBillingHistoryTest::moneyForThePages() {
    QString text;
    // Calls by name through the meta-object, which works only while money is exposed as invokable.
    // A direct call like the one below wouldn't notice that being lost.
    QVERIFY(
        QMetaObject::invokeMethod(&controller(), "money", Q_RETURN_ARG(QString, text), Q_ARG(double, -150)));
    QCOMPARE(text, QStringLiteral("-1.50"));
    QCOMPARE(controller().money(100000), QStringLiteral("1000.00"));
}

QTEST_MAIN(ControllerBillingHistoryTest)
#include "controller_billing_history_test.moc"
