// Orders and checkout against the service stand-in: the purchase after a fresh policy with its
// idempotency key, the refusals, and the checkout of each channel: the cashier address allow-list with
// the browser seam, WeChat's code, the USDT wallet check and the 3 s guard on opening a page again.

#include "support/billing_fixture.h"
#include "support/controller_rig.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QJsonArray>
#include <QSignalSpy>
#include <QTest>
#include <QUuid>

using namespace billing_replies;

namespace {

// Serves as the route for creating an order and as the prefix of each order's checkout route.
const QString kOrderRoute = QStringLiteral("account/orders");
// Has the scheme, host and path that cashierAddressesOnTheAllowList accepts for alipay; a change
// there would stop the tests that expect this page to open.
const QString kAlipayPage = QStringLiteral("https://localhost/gateway.do?order=o-1");

// Gives a reply with 900 s left to pay. The members are inserted last, so a test can also replace
// one of the three defaults.
QJsonObject checkoutReply(const QString& channel, const QJsonObject& members = {}) {
    QJsonObject reply{{"channel", channel}, {"server_time", isoAfter(0)}, {"expires_at", isoAfter(900)}};
    for (auto it = members.begin(); it != members.end(); ++it)
        reply.insert(it.key(), it.value());
    return reply;
}

// Builds a wallet that passes the check for an order of 1000 in USD: the base of 10.000 is the
// order's 10.00, and 10.000 - 0.012 = 9.988. The address has 34 characters. Naming one member
// changes that one alone, so a refused row in the table differs from the valid wallet in a single
// value.
QJsonObject wallet(const char* member = nullptr, const QJsonValue& value = {}) {
    QJsonObject object{{"mode", "gate_wallet"},
                       {"chain", "TRX"},
                       {"address", "TXYZopqrstuvwxyz123456789ABCDEFGHJ"},
                       {"base_amount", "10.000"},
                       {"discount_amount", "0.012"},
                       {"amount", "9.988"}};
    if (member)
        object.insert(QString::fromLatin1(member), value);
    return object;
}

} // namespace

// Each test starts one step before a purchase: signed in, packages loaded, p-100 selected and the
// agreement accepted. From there it scripts the order and checkout replies, runs an action and
// checks the state, the request log and the addresses handed to the browser seam. An order passes
// through creation, checkout and then either a browser page or a code, and several tests pin what
// must be left untouched when one of these steps is refused.
class ControllerBillingOrdersTest : public BillingTest {
    Q_OBJECT

public:
    static void initMain() { ControllerRig::prepareApplication(); }

private slots:
    void initTestCase() { QVERIFY(ControllerRig::installEnglish()); }
    void init();
    void cleanup() { m_rig.reset(); }

    void purchaseRefusals_data();
    void purchaseRefusals();
    void customTopUpFrom10000();
    void couponIsTrimmedAndUpperCased();
    void staleChoiceIsRefused_data();
    void staleChoiceIsRefused();
    void changedPriceNeedsConsentAgain();
    void couponExcludedByThePromotion();
    void requestKeyFollowsThePurchase();
    void malformedOrderFailsThePurchase_data();
    void malformedOrderFailsThePurchase();
    void alipayPurchaseOpensTheCashier();
    void cashierAddressesOnTheAllowList_data();
    void cashierAddressesOnTheAllowList();
    void wechatShowsItsCodeNeverABrowser();
    void gateWalletIsChecked_data();
    void gateWalletIsChecked();
    void checkoutReplyOfAnotherChannel();
    void secondOpenWithinThreeSecondsIsIgnored();
    void browserThatDoesNotOpenKeepsTheOrder();
    void continueOrderReopensOnlyAValidPage();
    void orderWithoutTimeIsQueriedNotCheckedOut();
    void retryRechargeOnlyAfterAClose();

private:
    void selectPackage(const QString& code);
    // Loads an order as the history's "continue" does and waits for its checkout reply.
    void continueOrder(const QJsonObject& order);
    QList<QJsonObject> orderBodies() const;
    void scriptCheckout(const QString& id, const QJsonObject& reply, int delayMs = 0);
};

void ControllerBillingOrdersTest::init() {
    QVERIFY(startRig());
    // Without an answer the order request stays open, so a test that scripts no order of its own
    // can inspect the request while the purchase is still busy.
    m_rig->service().setReply("POST", ControllerRig::apiPath(kOrderRoute), ScriptedReply::none());
    m_rig->access().signIn();
    controller().action("paymentPolicy");
    // selectPackage picks from the packages in the state, so they have to be there first.
    QTRY_COMPARE(state("packages").toList().size(), 5);
    selectPackage("p-100");
    // Accepted after the package is selected. Tests that select another package set the agreement
    // again in the same order.
    controller().action("purchaseAgreement", {{"accepted", true}});
    // Removes the requests made by this preparation, so the tests can count from zero. The
    // scripted replies stay in place.
    m_rig->service().clearRequests();
}

// Hands over the whole package from the state, as the action expects, and not just its code. An
// unknown code sends no action and fails at the comparison. A failed QCOMPARE leaves this helper
// but not the test that called it.
void ControllerBillingOrdersTest::selectPackage(const QString& code) {
    for (const QVariant& package : state("packages").toList())
        if (package.toMap().value("code") == code)
            controller().action("selectPackage", {{"package", package}});
    QCOMPARE(state("selectedPackage").toMap().value("code").toString(), code);
}

// The checkout reply has to be scripted before this call, since the helper returns only when the
// controller is no longer busy.
void ControllerBillingOrdersTest::continueOrder(const QJsonObject& order) {
    controller().action("continueOrder", {{"order", order.toVariantMap()}});
    QTRY_COMPARE(state("busy").toBool(), false);
}

// Returns the bodies in the order of the log, so at(0) belongs to the first attempt and at(1) to
// the next request.
QList<QJsonObject> ControllerBillingOrdersTest::orderBodies() const {
    QList<QJsonObject> bodies;
    for (const RecordedRequest& request : m_rig->apiRequests(kOrderRoute))
        bodies.append(bodyOf(request));
    return bodies;
}

// Puts the id into the path unencoded, so it suits plain ids such as "o-1" and not one with a
// space or a slash.
void ControllerBillingOrdersTest::scriptCheckout(const QString& id, const QJsonObject& reply, int delayMs) {
    m_rig->service().setReply("POST", ControllerRig::apiPath(kOrderRoute + "/" + id + "/checkout"),
                              ok(reply, delayMs));
}

// Custom amounts are in hundredths: 9999 is ¥99.99, one step below the minimum of ¥100. An invalid
// QVariant stands for a call without an amount, which is refused with the same text.
void ControllerBillingOrdersTest::purchaseRefusals_data() {
    QTest::addColumn<bool>("agreed");
    QTest::addColumn<QString>("package");
    QTest::addColumn<QVariant>("amount");
    QTest::addColumn<QString>("status");
    QTest::newRow("agreement not accepted") << false << "p-100" << QVariant() << "请先阅读并同意积分购买协议";
    QTest::newRow("custom 9999") << true << "custom-recharge" << QVariant(9999) << "最低充值 ¥100";
    QTest::newRow("custom without an amount") << true << "custom-recharge" << QVariant() << "最低充值 ¥100";
}

void ControllerBillingOrdersTest::purchaseRefusals() {
    QFETCH(bool, agreed);
    QFETCH(QString, package);
    QFETCH(QVariant, amount);
    QFETCH(QString, status);
    selectPackage(package);
    // Set after the selection so that the agreement has exactly the value from the table when the
    // purchase starts.
    controller().action("purchaseAgreement", {{"accepted", agreed}});
    QVariantMap args{{"coupon", "X"}};
    if (amount.isValid())
        args.insert("custom_amount_minor", amount);
    controller().action("purchase", args);
    // Checked without waiting: these refusals are decided locally, before the policy is asked for
    // again, and the empty log below confirms that no request goes out.
    QCOMPARE(state("status").toString(), shown(status.toUtf8().constData()));
    QCOMPARE(state("busy").toBool(), false);
    QTest::qWait(100);
    QVERIFY(m_rig->apiRequests().isEmpty());
}

// 10000 is exactly ¥100, the lowest accepted amount and one above the refused 9999. A custom
// top-up takes no coupon, so the given one is dropped from both the state and the request.
void ControllerBillingOrdersTest::customTopUpFrom10000() {
    selectPackage("custom-recharge");
    controller().action("purchaseAgreement", {{"accepted", true}});
    controller().action("purchase", {{"coupon", " spring10 "}, {"custom_amount_minor", 10000}});
    // The purchase is busy as soon as the action returns, before the order request is sent. This
    // is what makes the second purchase below a no-op.
    QCOMPARE(state("busy").toBool(), true);
    QCOMPARE(state("purchaseCoupon").toString(), QString());
    QTRY_COMPARE(orderBodies().size(), 1);
    const QJsonObject body = orderBodies().first();
    QCOMPARE(body.value("package_code").toString(), QStringLiteral("custom-recharge"));
    QCOMPARE(body.value("custom_amount_minor").toInteger(), 10000);
    QVERIFY(!body.contains("coupon_code"));
    // The quote comes from the package in the policy. It tells the service which price the user
    // agreed to.
    QCOMPARE(body.value("price_quote").toString(), QStringLiteral("q-custom"));
    QCOMPARE(body.value("currency").toString(), QStringLiteral("CNY"));
    QCOMPARE(body.value("channel").toString(), QStringLiteral("alipay"));
    QCOMPARE(body.value("purchase_agreement_accepted").toBool(), true);
    QCOMPARE(body.value("purchase_agreement_version").toString(), QStringLiteral("2026-11-01"));
    const QString key = body.value("request_key").toString();
    QVERIFY(!QUuid::fromString(key).isNull());
    // 36 characters are 32 hex digits and 4 hyphens. QUuid also reads the form in braces, which
    // has 38, so the parse above wouldn't tell the two apart.
    QCOMPARE(key.size(), 36);
    // One preparation at a time.
    controller().action("purchase", {{"custom_amount_minor", 10000}});
    QTest::qWait(100);
    QCOMPARE(orderBodies().size(), 1);
}

// The spaces and the tab around the coupon are removed in both places, but the state keeps the
// user's lower case while the request carries capitals. The amount of 0 belongs to no custom
// package and must not be sent.
void ControllerBillingOrdersTest::couponIsTrimmedAndUpperCased() {
    controller().action("purchase", {{"coupon", "  spring10\t"}, {"custom_amount_minor", 0}});
    QCOMPARE(state("purchaseCoupon").toString(), QStringLiteral("spring10"));
    QTRY_COMPARE(orderBodies().size(), 1);
    const QJsonObject body = orderBodies().first();
    QCOMPARE(body.value("coupon_code").toString(), QStringLiteral("SPRING10"));
    QCOMPARE(body.value("package_code").toString(), QStringLiteral("p-100"));
    QCOMPARE(body.value("price_quote").toString(), QStringLiteral("q-100"));
    QVERIFY(!body.contains("custom_amount_minor"));
}

// Except for "failure", each value names what the test alters in the policy that the purchase
// fetches: purchases as a whole, the selected package, or its channel.
void ControllerBillingOrdersTest::staleChoiceIsRefused_data() {
    QTest::addColumn<QString>("change");
    QTest::newRow("purchases closed") << "purchase_enabled";
    QTest::newRow("package no longer eligible") << "eligible";
    QTest::newRow("channel no longer offered") << "alipay";
    QTest::newRow("policy failed") << "failure";
}

void ControllerBillingOrdersTest::staleChoiceIsRefused() {
    QFETCH(QString, change);
    // init has already loaded an unchanged policy and chosen from it. This copy is changed
    // afterwards, so the choice is valid on screen and stale once the purchase reads the policy
    // again.
    QJsonObject policy = cnyPolicy();
    if (change == "purchase_enabled")
        policy.insert("purchase_enabled", false);
    if (change == "eligible") {
        QJsonArray items = policy.value("items").toArray();
        // Item 0 is p-100, the package selected in init. QJsonArray hands out copies, so the
        // changed item has to be put back into the array and the array into the policy.
        QJsonObject first = items.at(0).toObject();
        first.insert("eligible", false);
        items.replace(0, first);
        policy.insert("items", items);
    }
    // Leaves wechat as the one channel on offer while alipay is still the chosen one.
    if (change == "alipay")
        policy.insert("payment_channels",
                      QJsonArray{QJsonObject{{"channel", "wechat"}, {"available", true}}});
    m_rig->service().setReply("GET", packagesTarget("CNY"), change == "failure" ? failure() : ok(policy));
    controller().action("purchase", {{"coupon", ""}});
    QTRY_COMPARE(state("busy").toBool(), false);
    // A policy that can't be read ends like one that has changed: the purchase doesn't fall back
    // on the packages loaded earlier.
    QCOMPARE(state("status").toString(), shown("套餐或支付渠道已变化，请重新选择"));
    QTest::qWait(100);
    QVERIFY(orderBodies().isEmpty());
}

// The quote key moves from q-100 to q-100-spring between the selection and the purchase. The user
// agreed to the old price, so the purchase stops and the agreement is withdrawn. Sending the order
// with the new quote would charge an amount the user hasn't confirmed.
void ControllerBillingOrdersTest::changedPriceNeedsConsentAgain() {
    QJsonObject policy = cnyPolicy();
    QJsonArray items = policy.value("items").toArray();
    QJsonObject first = items.at(0).toObject();
    first.insert("pricing", object(R"({"quote_key":"q-100-spring","promotion_allow_coupon":true})"));
    items.replace(0, first);
    policy.insert("items", items);
    m_rig->service().setReply("GET", packagesTarget("CNY"), ok(policy));
    controller().action("purchase", {{"coupon", ""}});
    QTRY_COMPARE(state("busy").toBool(), false);
    QCOMPARE(state("status").toString(), shown("套餐价格或活动已变化，请核对新金额后重新确认"));
    // The user has to accept again before another attempt can pass the agreement check.
    QCOMPARE(state("purchaseAgreementAccepted").toBool(), false);
    QTest::qWait(100);
    QVERIFY(orderBodies().isEmpty());
}

void ControllerBillingOrdersTest::couponExcludedByThePromotion() {
    QJsonObject policy = cnyPolicy();
    QJsonArray items = policy.value("items").toArray();
    QJsonObject first = items.at(0).toObject();
    // The quote key stays q-100. With another key the purchase would stop at the changed price and
    // never get to the coupon rule.
    first.insert("pricing", object(R"({"quote_key":"q-100","promotion_allow_coupon":false})"));
    items.replace(0, first);
    policy.insert("items", items);
    m_rig->service().setReply("GET", packagesTarget("CNY"), ok(policy));
    // Loads the new terms before the purchase, so the selected package already carries them and
    // the purchase finds no difference between its two policies.
    controller().action("paymentPolicy");
    QTRY_COMPARE(
        state("selectedPackage").toMap().value("pricing").toMap().value("promotion_allow_coupon").toBool(),
        false);
    controller().action("purchase", {{"coupon", "spring10"}});
    QTRY_COMPARE(state("busy").toBool(), false);
    QCOMPARE(state("status").toString(), shown("当前活动价不可叠加优惠码，请清空优惠码后重试"));
    QVERIFY(orderBodies().isEmpty());
    // A coupon of spaces is empty after trimming. The agreement isn't given again here, so the
    // refusal above must have left it in place, unlike a changed price.
    controller().action("purchase", {{"coupon", "  "}}); // no coupon: the order goes out
    QTRY_COMPARE(orderBodies().size(), 1);
}

// A purchase repeated after a lost reply carries the same key, so the service makes one order; a changed
// purchase carries a new one.
void ControllerBillingOrdersTest::requestKeyFollowsThePurchase() {
    ScriptedReply dropped;
    // The service takes the request but the connection ends without a reply, so the client can't
    // know whether an order was made.
    dropped.delivery = ScriptedReply::Delivery::Drop;
    m_rig->service().setReply("POST", ControllerRig::apiPath(kOrderRoute), dropped);
    auto purchase = [&] {
        // Remembering the length of the log lets mid(before) return the bodies of this purchase
        // alone. There may be more than one, because the network layer can resend after a dropped
        // connection.
        const qsizetype before = orderBodies().size();
        controller().action("purchase", {{"coupon", "a1"}});
        // Both conditions are needed: the purchase isn't over while it is busy, and the new body
        // shows that it got as far as the order request.
        const bool answered =
            QTest::qWaitFor([&] { return orderBodies().size() > before && !state("busy").toBool(); }, 20000);
        QList<QJsonObject> sent = orderBodies().mid(before);
        // Keeps the list non-empty, as the callers use first(), which must not be called on an
        // empty list. The placeholder key then makes their comparison fail with a readable value.
        if (!answered || sent.isEmpty())
            sent.append(QJsonObject{{"request_key", "<none sent>"}});
        return sent;
    };
    const QList<QJsonObject> first = purchase();
    QVERIFY(!state("status").toString().isEmpty()); // the failure's message
    const QList<QJsonObject> second = purchase();
    const QString key = first.first().value("request_key").toString();
    QVERIFY(!key.isEmpty());
    // Covers resent requests as well as the second purchase: the same intention has one key
    // however often it is sent.
    for (const QJsonObject& body : first + second)
        QCOMPARE(body.value("request_key").toString(), key);
    QVERIFY(first.size() + second.size() >= 2); // in the log twice at least (Qt resends a dropped POST)

    // The channel is part of what is bought. Reusing the old key here could return the order made
    // for alipay.
    controller().action("channel", {{"channel", "wechat"}});
    const QList<QJsonObject> third = purchase();
    const QString wechatKey = third.first().value("request_key").toString();
    QVERIFY(wechatKey != key);
    QCOMPARE(third.first().value("channel").toString(), QStringLiteral("wechat"));
    // The new key is kept in turn when the wechat purchase is repeated.
    QCOMPARE(purchase().first().value("request_key").toString(), wechatKey);

    // A created order ends the key: the next purchase gets a new one.
    m_rig->service().setReply("POST", ControllerRig::apiPath(kOrderRoute), ok(pendingOrder("o-9", "wechat")));
    scriptCheckout("o-9", checkoutReply("wechat", {{"code_url", "weixin://pay/o-9"}}));
    // This is still the purchase whose replies were lost, so it must send the known key. The key
    // ends with the answer, not with the attempt.
    QCOMPARE(purchase().first().value("request_key").toString(), wechatKey);
    // Waits for the checkout of the first order to finish before buying again.
    QTRY_COMPARE(state("checkoutCode").toString(), QStringLiteral("weixin://pay/o-9"));
    const QString next = purchase().first().value("request_key").toString();
    // Package, channel and coupon are unchanged. The created order alone makes this a new
    // purchase, and the old key would lead back to o-9.
    QVERIFY(next != wechatKey);
}

// An order answer whose members are missing or of the wrong type opens no dialog: the purchase fails as
// an unreadable answer does, and a retry keeps its request key (the order may exist on the service).
void ControllerBillingOrdersTest::malformedOrderFailsThePurchase_data() {
    QTest::addColumn<QString>("member");
    QTest::addColumn<QJsonValue>("value"); // undefined: the member is left out
    QTest::newRow("number id") << "id" << QJsonValue(123);
    QTest::newRow("empty id") << "id" << QJsonValue("");
    QTest::newRow("no state") << "state" << QJsonValue(QJsonValue::Undefined);
    QTest::newRow("state as a list") << "state" << QJsonValue(QJsonArray{"pending"});
    QTest::newRow("amount as text") << "amount_minor" << QJsonValue("10000");
    // Amounts are whole hundredths, so 100.5 is no amount even though it is a number.
    QTest::newRow("fractional amount") << "amount_minor" << QJsonValue(100.5);
    // Above 2^53 - 1 a double no longer holds each whole number exactly, so such an amount can't
    // be relied on.
    QTest::newRow("amount past 2^53 - 1") << "amount_minor" << QJsonValue(1e30);
    QTest::newRow("channel as a number") << "channel" << QJsonValue(1);
    QTest::newRow("points as text") << "paid_points" << QJsonValue("300");
    QTest::newRow("wallet as text") << "wallet" << QJsonValue("T...");
    QTest::newRow("reused as a number") << "reused" << QJsonValue(1);
    QTest::newRow("expiry as a number") << "expires_at" << QJsonValue(900);
}

void ControllerBillingOrdersTest::malformedOrderFailsThePurchase() {
    QFETCH(QString, member);
    QFETCH(QJsonValue, value);
    QJsonObject order = pendingOrder("o-1", "alipay");
    if (value.isUndefined())
        order.remove(member);
    else
        order.insert(member, value);
    m_rig->service().setReply("POST", ControllerRig::apiPath(kOrderRoute), ok(order));
    // The checkout is ready although it must not be used: if the damaged order were accepted, the
    // purchase would go on and show up in the checks below.
    scriptCheckout("o-1", checkoutReply("alipay", {{"url", kAlipayPage}}));
    controller().action("purchase", {{"coupon", ""}});
    QTRY_COMPARE(orderBodies().size(), 1);
    QTRY_COMPARE(state("busy").toBool(), false);
    QCOMPARE(state("status").toString(), shown("请求未完成，请检查网络后重试"));
    QCOMPARE(state("modal").toString(), QString());
    // Neither the controller's current order nor its copy in the state may keep parts of the
    // damaged answer.
    QVERIFY(m_rig->access().currentOrder().isEmpty());
    QVERIFY(state("order").toMap().isEmpty());
    QVERIFY(m_rig->apiRequests(kOrderRoute + "/o-1/checkout").isEmpty());

    // The same purchase again, now with a valid answer. It runs through to the cashier, so the
    // failure has left nothing that blocks a retry.
    m_rig->service().setReply("POST", ControllerRig::apiPath(kOrderRoute), ok(pendingOrder("o-1", "alipay")));
    controller().action("purchase", {{"coupon", ""}});
    QTRY_COMPARE(m_rig->openedUrls, QList<QUrl>{QUrl(kAlipayPage)});
    QVERIFY(orderBodies().size() >= 2); // the order, then its checkout and the lists' refresh
    // The service may have made the order although its answer couldn't be read. The same key lets
    // it return that order instead of making a second one.
    QCOMPARE(orderBodies().at(1).value("request_key"), orderBodies().at(0).value("request_key"));
}

// Follows the complete path: order, checkout, address check, browser. Opening the page is what the
// test waits for, and the state is compared after it.
void ControllerBillingOrdersTest::alipayPurchaseOpensTheCashier() {
    QSignalSpy navigated(&controller(), &AppController::navigate);
    m_rig->service().setReply("POST", ControllerRig::apiPath(kOrderRoute), ok(pendingOrder("o-1", "alipay")));
    scriptCheckout("o-1", checkoutReply("alipay", {{"url", kAlipayPage}}));
    controller().action("purchase", {{"coupon", ""}});
    QTRY_COMPARE(m_rig->openedUrls, QList<QUrl>{QUrl(kAlipayPage)});
    QCOMPARE(state("checkoutUrl").toString(), kAlipayPage);
    QCOMPARE(state("paymentPhase").toString(), QStringLiteral("pending"));
    QCOMPARE(state("checkoutBlocked").toBool(), false);
    // No dialog is needed once the browser has taken over; it appears when the page is refused or
    // can't be opened.
    QCOMPARE(state("modal").toString(), QString());
    QCOMPARE(state("remainingSeconds").toInt(), 900);
    QCOMPARE(state("status").toString(), shown("请在浏览器完成付款"));
    QCOMPARE(state("paymentFeedback").toString(), shown("支付宝收银台已打开，请在浏览器中完成付款。"));
    QCOMPARE(state("cashierOpenedOrder").toString(), QStringLiteral("o-1"));
    // This time is what the 3 s guard against a second open measures from, so it has to be the
    // moment of the automatic open.
    QCOMPARE(state("cashierOpenedAt").toLongLong(), m_rig->clock().epochMilliseconds());
    QCOMPARE(navigated.size(), 1);
    QCOMPARE(navigated.first(), (QVariantList{"billing", 1}));
    // The payment happens outside the client, so from here on the order's state has to be asked
    // for repeatedly.
    QVERIFY(m_rig->access().timer("paymentQueryTimer")->isActive());
    QCOMPARE(m_rig->access().currentOrder().value("id").toString(), QStringLiteral("o-1"));
    // The order reply also reloads the lists.
    QTRY_COMPARE(m_rig->apiRequests("account/bills").size(), 1);
}

// Each refused alipay row changes one part of an accepted address: scheme, host, user information,
// fragment or port. Port 443 passes because it is the default of https. For usdt the path decides,
// and the alipay path isn't valid for it.
void ControllerBillingOrdersTest::cashierAddressesOnTheAllowList_data() {
    QTest::addColumn<QString>("channel");
    QTest::addColumn<QString>("url");
    QTest::addColumn<bool>("allowed");
    QTest::newRow("alipay gateway") << "alipay"
                                    << "https://localhost/gateway.do?order=o-1" << true;
    QTest::newRow("alipay, port 443") << "alipay"
                                      << "https://localhost:443/gateway.do" << true;
    QTest::newRow("alipay, http") << "alipay"
                                  << "http://localhost/gateway.do" << false;
    QTest::newRow("alipay, other host") << "alipay"
                                        << "https://pay.example.test/gateway.do" << false;
    QTest::newRow("alipay, user information") << "alipay"
                                              << "https://me@localhost/gateway.do" << false;
    QTest::newRow("alipay, fragment") << "alipay"
                                      << "https://localhost/gateway.do#top" << false;
    QTest::newRow("alipay, port 8443") << "alipay"
                                       << "https://localhost:8443/gateway.do" << false;
    QTest::newRow("usdt /webpay") << "usdt"
                                  << "https://localhost/webpay" << true;
    QTest::newRow("usdt /webpay/") << "usdt"
                                   << "https://localhost/webpay/" << true;
    // /webpay is an exact path with an optional final slash, while /cashier/ is a prefix that may
    // be followed by an order and a query.
    QTest::newRow("usdt /webpay/x") << "usdt"
                                    << "https://localhost/webpay/x" << false;
    QTest::newRow("usdt /cashier/…") << "usdt"
                                     << "https://localhost/cashier/o-1?lang=en" << true;
    // The path is compared with its case, so /Cashier/ isn't the same prefix.
    QTest::newRow("usdt /Cashier/…") << "usdt"
                                     << "https://localhost/Cashier/o-1" << false;
    QTest::newRow("usdt elsewhere") << "usdt"
                                    << "https://localhost/gateway.do" << false;
}

void ControllerBillingOrdersTest::cashierAddressesOnTheAllowList() {
    QFETCH(QString, channel);
    QFETCH(QString, url);
    QFETCH(bool, allowed);
    // usdt orders are in USD, the other channel here in CNY.
    const QString currency = channel == "usdt" ? "USD" : "CNY";
    scriptCheckout("o-1",
                   checkoutReply(channel, {{"url", url}, {"usdt_quote", object(R"({"amount":"10.000"})")}}));
    continueOrder(pendingOrder("o-1", channel, currency, 1000));
    // A continued order doesn't open its page by itself, so the action is what brings an accepted
    // address to the browser. For a refused one it must do nothing.
    controller().action("openCashier");
    // A refused address isn't stored at all, so no later action can pick it up from the state.
    QCOMPARE(state("checkoutUrl").toString(), allowed ? url : QString());
    QCOMPARE(m_rig->openedUrls, allowed ? QList<QUrl>{QUrl(url)} : QList<QUrl>{});
    // The order exists and may even have been paid, so a bad address makes its phase unknown and
    // not failed. The user is told to query it.
    QCOMPARE(state("paymentPhase").toString(),
             allowed ? QStringLiteral("pending") : QStringLiteral("unknown"));
    QCOMPARE(state("checkoutBlocked").toBool(), !allowed);
    if (allowed) {
        QCOMPARE(state("checkoutQuote").toMap().value("amount").toString(), QStringLiteral("10.000"));
        QVERIFY(m_rig->access().timer("paymentQueryTimer")->isActive());
        return;
    }
    QCOMPARE(state("paymentFeedback").toString(), shown("支付地址无效，请查询订单状态"));
    QCOMPARE(state("status").toString(), shown("支付地址无效"));
    QCOMPARE(state("modal").toString(), QStringLiteral("payment"));
    // Copying must not be a way around the check: the refused address doesn't reach the clipboard
    // either.
    controller().action("copyCashier");
    QVERIFY(QGuiApplication::clipboard()->text() != url);
}

// The reply carries both a code and an address that alipay would accept. For wechat the code is
// shown and the address is ignored.
void ControllerBillingOrdersTest::wechatShowsItsCodeNeverABrowser() {
    const QString code = QStringLiteral("weixin://wxpay/bizpayurl?pr=o1");
    scriptCheckout("o-1", checkoutReply("wechat", {{"code_url", code}, {"url", kAlipayPage}}));
    continueOrder(pendingOrder("o-1", "wechat"));
    QCOMPARE(state("checkoutCode").toString(), code);
    QCOMPARE(state("checkoutUrl").toString(), QString());
    QCOMPARE(state("modal").toString(), QStringLiteral("payment"));
    QVERIFY(m_rig->access().timer("paymentQueryTimer")->isActive());
    // Puts an acceptable address into the state by hand. openCashier still does nothing, so it
    // decides by the order's channel and not just by whether an address is there.
    m_rig->access().setState("checkoutUrl", kAlipayPage); // even an address on the list
    controller().action("openCashier");
    QVERIFY(m_rig->openedUrls.isEmpty());
}

// The valid row is an order of 1000, or 10.00 USD, with the wallet's base of 10.000. Each other
// row changes one thing, either in the wallet or in the order, and has to be refused.
void ControllerBillingOrdersTest::gateWalletIsChecked_data() {
    QTest::addColumn<QJsonObject>("wallet");
    QTest::addColumn<QString>("currency");
    QTest::addColumn<qint64>("amountMinor");
    QTest::addColumn<bool>("valid");
    QTest::newRow("valid") << wallet() << "USD" << qint64(1000) << true;
    QTest::newRow("CNY order") << wallet() << "CNY" << qint64(1000) << false;
    // The address must have exactly 34 characters; 33 and 35 are the nearest lengths on both
    // sides.
    QTest::newRow("address of 33") << wallet("address", "TXYZopqrstuvwxyz123456789ABCDEFGH") << "USD"
                                   << qint64(1000) << false;
    QTest::newRow("address of 35") << wallet("address", "TXYZopqrstuvwxyz123456789ABCDEFGHJK") << "USD"
                                   << qint64(1000) << false;
    QTest::newRow("address with 0") << wallet("address", "TXYZopqrstuvwxyz123456789ABCDEFGH0") << "USD"
                                    << qint64(1000) << false;
    QTest::newRow("address with O") << wallet("address", "TXYZopqrstuvwxyz123456789ABCDEFGHO") << "USD"
                                    << qint64(1000) << false;
    QTest::newRow("address with I") << wallet("address", "TXYZopqrstuvwxyz123456789ABCDEFGHI") << "USD"
                                    << qint64(1000) << false;
    QTest::newRow("address with l") << wallet("address", "TXYZopqrstuvwxyz123456789ABCDEFGHl") << "USD"
                                    << qint64(1000) << false;
    QTest::newRow("chain trx") << wallet("chain", "trx") << "USD" << qint64(1000) << false;
    QTest::newRow("discount 0.000") << wallet("discount_amount", "0.000") << "USD" << qint64(1000) << false;
    QTest::newRow("discount 0.100") << wallet("discount_amount", "0.100") << "USD" << qint64(1000) << false;
    // 10.00 equals 10.000 as a number, and in the next row 9.9880 equals 9.988. Both are refused,
    // because amounts must be written with exactly three decimals.
    QTest::newRow("base with 2 decimals") << wallet("base_amount", "10.00") << "USD" << qint64(1000) << false;
    QTest::newRow("amount with 4 decimals") << wallet("amount", "9.9880") << "USD" << qint64(1000) << false;
    // 922337203685478 times 10000 is 9223372036854780000, just above the largest qint64,
    // 9223372036854775807. Such an amount must be refused and not wrap around.
    QTest::newRow("amount_minor that overflows") << wallet() << "USD" << qint64(922337203685478) << false;
    // 1001 is 10.01, which differs from the wallet's base of 10.000. The wallet is consistent in
    // itself but belongs to another amount.
    QTest::newRow("another order amount") << wallet() << "USD" << qint64(1001) << false;
}

void ControllerBillingOrdersTest::gateWalletIsChecked() {
    // From here on the name wallet means the fetched object and hides the helper function of the
    // same name.
    QFETCH(QJsonObject, wallet);
    QFETCH(QString, currency);
    QFETCH(qint64, amountMinor);
    QFETCH(bool, valid);
    const QJsonObject quote = object(R"({"amount":"9.988","rate":"1.000"})");
    scriptCheckout(
        "o-1",
        checkoutReply("usdt", {{"payment_mode", "gate_wallet"}, {"wallet", wallet}, {"usdt_quote", quote}}));
    continueOrder(pendingOrder("o-1", "usdt", currency, amountMinor));
    // The dialog opens whether or not the wallet passes: it shows the address to pay to or the
    // reason for the refusal. This mode never uses the browser.
    QCOMPARE(state("modal").toString(), QStringLiteral("payment"));
    QCOMPARE(state("checkoutUrl").toString(), QString());
    QVERIFY(m_rig->openedUrls.isEmpty());
    if (valid) {
        // The address takes the place of a payment code, so the dialog can show it the same way as
        // wechat's.
        QCOMPARE(state("checkoutCode").toString(), wallet.value("address").toString());
        QCOMPARE(state("checkoutWallet").toMap(), wallet.toVariantMap());
        QCOMPARE(state("checkoutQuote").toMap(), quote.toVariantMap());
        QCOMPARE(state("paymentPhase").toString(), QStringLiteral("pending"));
        QVERIFY(m_rig->access().timer("paymentQueryTimer")->isActive());
        return;
    }
    // A refused address must not be shown, since a transfer sent to it couldn't be called back.
    QCOMPARE(state("checkoutCode").toString(), QString());
    QCOMPARE(state("paymentPhase").toString(), QStringLiteral("unknown"));
    QCOMPARE(state("checkoutBlocked").toBool(), true);
    QCOMPARE(state("paymentFeedback").toString(), shown("收款信息核验失败，请查询订单状态"));
}

// The code would be fine for a wechat order, but this order is for alipay. The reply's channel is
// compared with the order's before its content is used, so nothing of it reaches the state.
void ControllerBillingOrdersTest::checkoutReplyOfAnotherChannel() {
    scriptCheckout("o-1", checkoutReply("wechat", {{"code_url", "weixin://pay/x"}}));
    continueOrder(pendingOrder("o-1", "alipay"));
    QCOMPARE(state("paymentPhase").toString(), QStringLiteral("unknown"));
    QCOMPARE(state("checkoutBlocked").toBool(), true);
    QCOMPARE(state("checkoutCode").toString(), QString());
    QCOMPARE(state("paymentFeedback").toString(), shown("支付渠道返回异常，请查询订单状态"));
    QCOMPARE(state("status").toString(), shown("支付渠道返回异常"));
    QCOMPARE(state("modal").toString(), QStringLiteral("payment"));
}

void ControllerBillingOrdersTest::secondOpenWithinThreeSecondsIsIgnored() {
    m_rig->service().setReply("POST", ControllerRig::apiPath(kOrderRoute), ok(pendingOrder("o-1", "alipay")));
    scriptCheckout("o-1", checkoutReply("alipay", {{"url", kAlipayPage}}));
    controller().action("purchase", {{"coupon", ""}});
    QTRY_COMPARE(m_rig->openedUrls.size(), 1);
    // The automatic open after the checkout counts as the first one, so a click right after it
    // opens no second page.
    controller().action("openCashier");
    QCOMPARE(m_rig->openedUrls.size(), 1);
    controller().action("copyCashier"); // copying is never held back
    QCOMPARE(QGuiApplication::clipboard()->text(), kAlipayPage);
    QCOMPARE(state("toast").toString(), shown("已复制"));
    // At 2999 ms the open is still held back. One more millisecond makes 3000, and from there on
    // it is allowed.
    m_rig->clock().advance(2999);
    controller().action("openCashier");
    QCOMPARE(m_rig->openedUrls.size(), 1);
    m_rig->clock().advance(1);
    controller().action("openCashier");
    QCOMPARE(m_rig->openedUrls.size(), 2);
}

void ControllerBillingOrdersTest::browserThatDoesNotOpenKeepsTheOrder() {
    // The seam still records the address it was given but reports a failure, so openedUrls counts
    // attempts and not opened pages.
    m_rig->openUrlResult = false;
    m_rig->service().setReply("POST", ControllerRig::apiPath(kOrderRoute), ok(pendingOrder("o-1", "alipay")));
    scriptCheckout("o-1", checkoutReply("alipay", {{"url", kAlipayPage}}));
    controller().action("purchase", {{"coupon", ""}});
    QTRY_COMPARE(m_rig->openedUrls.size(), 1);
    QCOMPARE(state("paymentFeedback").toString(), shown("浏览器未打开，订单已保留。可重试或复制付款链接。"));
    QCOMPARE(state("modal").toString(), QStringLiteral("payment"));
    // The address stays in the state, because retrying and copying the link both need it.
    QCOMPARE(state("checkoutUrl").toString(), kAlipayPage);
    controller().action("openCashier"); // no open was recorded: a retry is not held back
    QCOMPARE(m_rig->openedUrls.size(), 2);
}

void ControllerBillingOrdersTest::continueOrderReopensOnlyAValidPage() {
    const QJsonObject order = pendingOrder("o-1", "alipay");
    m_rig->service().setReply("POST", ControllerRig::apiPath(kOrderRoute), ok(order));
    scriptCheckout("o-1", checkoutReply("alipay", {{"url", kAlipayPage}}));
    controller().action("purchase", {{"coupon", ""}});
    QTRY_COMPARE(m_rig->openedUrls.size(), 1);
    // Creating the order also reloads the lists. Clearing the log before those requests were made
    // would let them appear later and break the check that continuing sends none.
    QTRY_COMPARE(m_rig->apiRequests("account/bills").size(), 1);
    m_rig->service().clearRequests();
    controller().action("continueOrder", {{"order", order.toVariantMap()}});
    // The order still has a usable page, so continuing it shows the dialog at once, without a new
    // checkout.
    QCOMPARE(state("paymentFeedback").toString(), shown("请在浏览器完成付款"));
    QCOMPARE(state("modal").toString(), QStringLiteral("payment"));
    QTest::qWait(100);
    QVERIFY(m_rig->apiRequests().isEmpty());
    // A closed gate: the order is applied again and checked out again.
    m_rig->access().setState("checkoutBlocked", true);
    continueOrder(order);
    // The log was cleared before, so this one request comes from the second continuation.
    QCOMPARE(m_rig->apiRequests("account/orders/o-1/checkout").size(), 1);
    QVERIFY(m_rig->access().currentOrder().value("reused").toBool());
    QCOMPARE(state("paymentResumed").toBool(), true);
    // Still the one open from the purchase. A continuation leaves opening the page to the user.
    QCOMPARE(m_rig->openedUrls.size(), 1); // not opened by itself on a continuation
    QCOMPARE(state("modal").toString(), QStringLiteral("payment"));
}

void ControllerBillingOrdersTest::orderWithoutTimeIsQueriedNotCheckedOut() {
    QJsonObject order = pendingOrder("o-1", "alipay");
    // The order expired one second ago by the service's time. A checkout would offer a page that
    // can't be paid, while a query can still find a payment that was made in time.
    order.insert("expires_at", isoAfter(-1));
    // The query gets no answer, which holds the order in the "verifying" phase for the check
    // below.
    m_rig->service().setReply("POST", ControllerRig::apiPath("account/orders/o-1/refresh"),
                              ScriptedReply::none());
    controller().action("continueOrder", {{"order", order.toVariantMap()}});
    QTRY_COMPARE(m_rig->apiRequests("account/orders/o-1/refresh").size(), 1);
    QCOMPARE(state("paymentPhase").toString(), QStringLiteral("verifying"));
    QCOMPARE(state("modal").toString(), QStringLiteral("payment"));
    QVERIFY(m_rig->apiRequests("account/orders/o-1/checkout").isEmpty());
    QVERIFY(m_rig->apiRequests(QStringLiteral("account/packages")).isEmpty());
}

void ControllerBillingOrdersTest::retryRechargeOnlyAfterAClose() {
    QSignalSpy navigated(&controller(), &AppController::navigate);
    // Applies the order directly, without a purchase, because only its state matters to this
    // action.
    m_rig->access().applyOrder(pendingOrder("o-1", "wechat"));
    m_rig->access().setState("modal", "payment");
    controller().action("retryRecharge");
    // While the order is pending it could still be paid, so the action is ignored: the dialog
    // stays and nothing navigates. Starting over here could lead to paying twice.
    QCOMPARE(state("modal").toString(), QStringLiteral("payment"));
    QVERIFY(navigated.isEmpty());
    QJsonObject cancelled = pendingOrder("o-1", "wechat");
    cancelled.insert("state", "cancelled");
    // The same order, now cancelled, replaces the pending one. Nothing else changes, so its state
    // alone is what allows the retry.
    m_rig->access().applyOrder(cancelled);
    controller().action("retryRecharge");
    QCOMPARE(state("modal").toString(), QString());
    QCOMPARE(navigated.size(), 1);
    QCOMPARE(navigated.first(), (QVariantList{"billing", 0}));
    QCOMPARE(state("status").toString(), shown("请选择套餐重新充值"));
}

QTEST_MAIN(ControllerBillingOrdersTest)
#include "controller_billing_orders_test.moc"
