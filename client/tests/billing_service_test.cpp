// The billing page wired to the real controller and the local service stand-in: a package bought from
// the page becomes an order request with the choices made on the page, and a history read page by page
// from the service shows newest first.

#include "support/billing_fixture.h"
#include "support/controller_rig.h"
#include "support/local_service.h"
#include "support/qml_scene.h"

#include <QJSValue>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>
#include <QUuid>

using namespace billing_replies;

namespace {

// Runs two user journeys through a live QML window whose page, controller and service are joined
// by a rig. Each test registers its replies first, brings the rig to ready, signs in, and only
// then opens the scene, finding items by their object names. The results are read from both ends:
// the requests the service recorded, and the controller's view map and item properties. Network
// and interface work finishes later, so steps that depend on it are polled with the QTRY macros,
// and plain checks follow once the state has settled.
const QByteArray kBillingScene = R"(
import QtQuick
import Zolte
Window {
    width: 1268
    height: 900
    visible: true
    BillingPage {
        objectName: "billingPage"
        anchors.fill: parent
    }
}
)";

// The CNY offer as the page shows it: two packages with prices and points, Alipay and WeChat open.
QJsonObject catalogue() {
    // The two packages differ in quote key, and only p-100 allows a coupon, so an order built from
    // the wrong entry shows up in the posted price_quote.
    return object(R"({"currencies":["CNY"],"purchase_enabled":true,
      "payment_channels":[{"channel":"alipay","available":true},{"channel":"wechat","available":true}],
      "items":[{"code":"p-100","currency":"CNY","name":"Starter","amount_minor":10000,"paid_points":3000,
                "gift_points":600,"eligible":true,"validity_months":12,
                "pricing":{"quote_key":"q-100","promotion_allow_coupon":true}},
               {"code":"p-200","currency":"CNY","name":"Plus","amount_minor":20000,"paid_points":6500,
                "eligible":true,"validity_months":12,"pricing":{"quote_key":"q-200"}}]})");
}

// All four time fields carry the same stamp, so the expected order of rows does not depend on
// which of them is sorted by. The id goes into package_name, which is how a row is recognised on
// screen.
QJsonObject historyRow(const QString& id, const QString& createdAt) {
    return QJsonObject{{"id", id},
                       {"state", "paid"},
                       {"channel", "alipay"},
                       {"currency", "CNY"},
                       {"amount_minor", 10000},
                       {"paid_points", 3000},
                       {"package_name", "Order " + id},
                       {"package_code", "p-100"},
                       {"credit_posted_at", createdAt},
                       {"created_at", createdAt},
                       {"server_time", createdAt},
                       {"expires_at", createdAt}};
}

// The total is the same on every page and must equal the rows of all pages together, here 3 + 3 +
// 1.
QJsonObject historyPage(const QJsonArray& items) {
    return QJsonObject{{"items", items}, {"total", 7}};
}

// The package names of the order rows the list shows, top to bottom.
QStringList shownOrders(const QmlScene& scene) {
    QStringList names;
    auto* records = qobject_cast<QQuickItem*>(scene.find(QStringLiteral("historyRecords")));
    // An empty list instead of a failure lets a polling comparison call this again until the rows
    // exist.
    if (!records || records->childItems().isEmpty())
        return names;
    // The rows sit one level down, inside the first child of historyRecords. Their sequence is
    // that of childItems, not of their y positions.
    const QList<QQuickItem*> rows = records->childItems().constFirst()->childItems();
    for (QQuickItem* row : rows) {
        if (row->objectName() == QLatin1String("historyRow"))
            names.append(
                row->property("row").value<QJSValue>().property(QStringLiteral("package_name")).toString());
    }
    return names;
}

// The order requests the service received (the order list is read from the same route by GET).
QList<RecordedRequest> orderPosts(const ControllerRig& rig) {
    QList<RecordedRequest> posts;
    const QList<RecordedRequest> requests = rig.apiRequests(QStringLiteral("account/orders"));
    for (const RecordedRequest& request : requests) {
        if (request.method == "POST")
            posts.append(request);
    }
    return posts;
}

} // namespace

class BillingServiceTest : public QObject {
    Q_OBJECT

public:
    // Qt Test calls initMain before it creates the application object, the last moment for
    // settings that must precede it.
    static void initMain() {
        ControllerRig::prepareApplication();
        QmlScene::prepareApplication();
    }

private slots:
    void initTestCase() { QmlScene::registerTypes(); }

    void buyingAPackagePostsTheOrder() {
        ControllerRig rig;
        QVERIFY(rig.listening());
        rig.service().setReply("GET", packagesTarget("CNY"), ok(catalogue()));
        rig.service().setReply("POST", ControllerRig::apiPath(QStringLiteral("account/orders")),
                               ok(pendingOrder("o-77", "alipay")));
        QVERIFY(rig.makeReady());
        rig.access().signIn();

        QmlScene scene(rig.controller(), kBillingScene);
        QVERIFY(scene.window());
        QVERIFY(QTest::qWaitForWindowExposed(scene.window()));
        // Showing the page asks for the payment policy at once.
        QTRY_VERIFY(!rig.apiRequests(QStringLiteral("account/packages")).isEmpty());
        // The item must exist before the next line dereferences it, since it appears only after
        // the catalogue reply has arrived.
        QTRY_VERIFY(scene.find(QStringLiteral("packageChoice_p-100")));
        QTRY_VERIFY(scene.find(QStringLiteral("packageChoice_p-100"))->property("enabled").toBool());

        QVERIFY(scene.click(QStringLiteral("packageChoice_p-100")));
        const QQmlPropertyMap* view = rig.controller().view();
        // No channel is clicked anywhere in this test, so alipay, the first channel in the
        // catalogue, has to be selected without the user's help.
        QTRY_COMPARE(view->value(QStringLiteral("channel")).toString(), QStringLiteral("alipay"));
        QVERIFY(scene.find(QStringLiteral("packageChoice_p-100"))->property("chosen").toBool());
        // The spaces and lower case are deliberate: " spring10 " has to reach the service as
        // "SPRING10".
        scene.find(QStringLiteral("couponField"))->setProperty("text", QStringLiteral(" spring10 "));
        QVERIFY(scene.click(QStringLiteral("purchaseAgreementConsent")));
        QTRY_VERIFY(view->value(QStringLiteral("purchaseAgreementAccepted")).toBool());
        QTRY_VERIFY(scene.find(QStringLiteral("purchaseContinueButton"))->property("enabled").toBool());
        QCOMPARE(scene.find(QStringLiteral("purchaseDisabledReason"))->property("text").toString(),
                 QString());

        QVERIFY(scene.click(QStringLiteral("purchaseContinueButton")));
        // The expression is evaluated again on each poll, so it picks up the request when it
        // arrives; a second POST recorded by then would fail the count.
        QTRY_COMPARE(orderPosts(rig).size(), 1);
        const QJsonObject order = bodyOf(orderPosts(rig).constFirst());
        QCOMPARE(order.value("package_code").toString(), QStringLiteral("p-100"));
        QCOMPARE(order.value("currency").toString(), QStringLiteral("CNY"));
        QCOMPARE(order.value("channel").toString(), QStringLiteral("alipay"));
        QCOMPARE(order.value("coupon_code").toString(), QStringLiteral("SPRING10"));
        QCOMPARE(order.value("price_quote").toString(), QStringLiteral("q-100"));
        QCOMPARE(order.value("purchase_agreement_accepted").toBool(), true);
        QVERIFY(!order.contains("custom_amount_minor"));
        // QUuid::fromString gives a null id for missing or malformed text, so one check covers
        // both.
        QVERIFY(!QUuid::fromString(order.value("request_key").toString()).isNull());
        QTRY_COMPARE(view->value(QStringLiteral("modal")).toString(), QStringLiteral("payment"));
    }

    void threePagesOfOrdersShowNewestFirst() {
        ControllerRig rig;
        QVERIFY(rig.listening());
        rig.service().setReply("GET", packagesTarget("CNY"), ok(catalogue()));
        const auto pageTarget = [](int number) {
            return ControllerRig::apiPath(QStringLiteral("account/orders?page=%1").arg(number));
        };
        // Rows are out of order within pages and across them: D, the newest, is on page 2, and G
        // on page 3 belongs between B and E. Sorting each page alone, or joining pages as they
        // come, would not give the expected list.
        rig.service().setReply(
            "GET", pageTarget(1),
            ok(historyPage({historyRow("A", "2026-02-27T09:00:00Z"), historyRow("B", "2026-03-01T09:00:00Z"),
                            historyRow("C", "2026-02-20T09:00:00Z")})));
        rig.service().setReply(
            "GET", pageTarget(2),
            ok(historyPage({historyRow("D", "2026-03-02T08:00:00Z"), historyRow("E", "2026-02-28T09:00:00Z"),
                            historyRow("F", "2026-01-31T09:00:00Z")})));
        rig.service().setReply("GET", pageTarget(3),
                               ok(historyPage({historyRow("G", "2026-02-28T20:00:00Z")})));
        QVERIFY(rig.makeReady());
        rig.access().signIn();

        QmlScene scene(rig.controller(), kBillingScene);
        QVERIFY(scene.window());
        QVERIFY(QTest::qWaitForWindowExposed(scene.window()));
        QVERIFY(scene.click(QStringLiteral("billingTab1")));
        QObject* history = scene.find(QStringLiteral("historyPage"));
        QVERIFY(history);
        QCOMPARE(history->property("kind").toString(), QStringLiteral("orders"));

        QVERIFY(scene.click(QStringLiteral("historyQueryButton")));
        const QQmlPropertyMap* view = rig.controller().view();
        QTRY_COMPARE(view->value(QStringLiteral("ordersTotal")).toInt(), 7);
        // The total may be known before the last page is in, so the request count is checked only
        // once the query is no longer busy.
        QTRY_VERIFY(!view->value(QStringLiteral("queryBusy")).toBool());
        QCOMPARE(rig.apiRequests(QStringLiteral("account/orders")).size(), 3);
        // With room for fewer than seven rows the list could not show every order at once, and the
        // comparison below would fail for a reason unrelated to sorting.
        QVERIFY(history->property("capacity").toInt() >= 7);
        // By date: D 2 March, B 1 March, G 28 February 20:00, E the same day 09:00, A 27 February,
        // C 20 February, F 31 January.
        QTRY_COMPARE(shownOrders(scene), (QStringList{"Order D", "Order B", "Order G", "Order E", "Order A",
                                                      "Order C", "Order F"}));
        QCOMPARE(scene.find(QStringLiteral("historyFooterCaption"))->property("text").toString(),
                 QStringLiteral("共 7 条 · 每页 %1 条").arg(history->property("capacity").toInt()));
        // Every row is paid and has a credit time, so it does not matter which row's status item
        // the lookup returns.
        QCOMPARE(scene.find(QStringLiteral("historyRowStatus"))->property("text").toString(),
                 QStringLiteral("积分已到账"));
    }
};

QTEST_MAIN(BillingServiceTest)
#include "billing_service_test.moc"
