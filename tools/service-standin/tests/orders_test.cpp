// Packages and orders of the service stand-in: the catalogue per currency, idempotent orders and their
// refusals, the checkout of each channel, payment by the cashier page or by delay, expiry, closing and
// the history pages.

#include "service_client.h"

#include <QJsonArray>
#include <QRegularExpression>
#include <QTest>
#include <QUrl>
#include <QUrlQuery>

namespace {

// Builds an order that is accepted as it stands for a package on sale, so a test changes just the
// field it is about. The quote is put together from code and currency: "starter" and "CNY" give
// "q-starter-cny-2026". Orders made with the default key within one test count as repeats.
QJsonObject orderBody(const QString& code, const QString& currency, const QString& channel,
                      const QString& key = QStringLiteral("key-1"), const QString& coupon = {}) {
    QJsonObject body{{"package_code", code},
                     {"currency", currency},
                     {"channel", channel},
                     {"request_key", key},
                     {"purchase_agreement_accepted", true},
                     {"purchase_agreement_version", "2026-11-01"},
                     {"price_quote", QStringLiteral("q-%1-%2-2026").arg(code, currency.toLower())}};
    // A custom recharge is sent without the coupon field; other packages send it even when it is
    // empty.
    if (code != QLatin1String("custom-recharge"))
        body.insert("coupon_code", coupon);
    return body;
}

// The client's rule for USDT receiving details (amounts in thousandths, micro-units compared).
bool walletMatches(const QJsonObject& wallet, qint64 amountMinor) {
    static const QRegularExpression decimal(QStringLiteral("^(0|[1-9][0-9]{0,9})\\.[0-9]{3}$"));
    // Removing the point gives thousandths only because the pattern insists on exactly three
    // decimals. A text of another shape gives -1, which fails the checks below. Thirteen digits
    // times 1000 still fit into 64 bits.
    const auto micro = [&](const char* key) {
        const QString text = wallet.value(key).toString();
        return decimal.match(text).hasMatch() ? QString(text).remove('.').toLongLong() * 1000 : -1;
    };
    const qint64 base = amountMinor * 10000;
    const qint64 discount = micro("discount_amount");
    return wallet.value("mode") == "gate_wallet" && wallet.value("chain") == "TRX" &&
           QRegularExpression("^T[1-9A-HJ-NP-Za-km-z]{33}$")
               .match(wallet.value("address").toString())
               .hasMatch() &&
           micro("base_amount") == base && discount >= 1000 && discount <= 99000 &&
           base - discount == micro("amount") && micro("amount") > 0;
}

} // namespace

// Qt Test calls init() before each test and each data row, so a row starts with a new service, no
// orders and an empty wallet. The `_data` slots run before init(), so they may build bodies but
// must not call client().
class OrdersTest : public QObject {
    Q_OBJECT

private slots:
    void init();
    void catalogueByCurrency();
    void orderRefusals_data();
    void orderRefusals();
    void orderIsIdempotent();
    void priceOfCouponAndCustomAmount_data();
    void priceOfCouponAndCustomAmount();
    void checkoutByChannel_data();
    void checkoutByChannel();
    void cashierPagePaysOnce();
    void paidByDelayOrClosedWhenExpired_data();
    void paidByDelayOrClosedWhenExpired();
    void closeAndHistory();
    void purchaseLimit();

private:
    // Held by pointer because init() replaces the whole client, and with it the service and its
    // clock. client() dereferences it unchecked, so it is valid from init() on.
    std::unique_ptr<ServiceClient> m_client;
    ServiceClient& client() { return *m_client; }
    // Keeps just the data of the reply. A test that expects a refusal has to post by itself to see
    // the status and the code.
    QJsonObject create(const QJsonObject& body) { return client().post("account/orders", body).data(); }
};

void OrdersTest::init() {
    ServiceSettings settings;
    // The account starts with no points, so what the wallet shows later comes from the orders of
    // the test.
    settings.accounts = {demoAccount(0)};
    m_client = std::make_unique<ServiceClient>(settings);
    QVERIFY(client().signIn("demo@zolte.local", "Zolte2026demo"));
}

// Reads the catalogue in both currencies. Several checks go by position, so the order of the
// packages and of the channels is part of what is tested.
void OrdersTest::catalogueByCurrency() {
    const QJsonObject cny = client().get("account/packages?validity_months=1&currency=CNY").data();
    QCOMPARE(cny.value("currencies").toArray(), (QJsonArray{"CNY", "USD"}));
    QCOMPARE(cny.value("purchase_enabled"), true);
    QStringList codes;
    for (const QJsonValue& item : cny.value("items").toArray())
        codes << item.toObject().value("code").toString();
    QCOMPARE(codes, (QStringList{"trial", "starter", "standard", "pro"}));
    // A channel that does not take the currency stays in the list, marked as not available.
    QCOMPARE(cny.value("payment_channels").toArray().at(2).toObject(),
             (QJsonObject{{"channel", "usdt"}, {"available", false}}));
    // In the minor unit: 10000 is ¥100, the limit the refusal rows below go under.
    QCOMPARE(cny.value("custom_recharge").toObject().value("minimum_minor").toInteger(), 10000);
    const QJsonObject standard = cny.value("items").toArray().at(2).toObject();
    QCOMPARE(standard.value("pricing").toObject().value("promotion_active"), true);
    // The price before the promotion. An order pays 19800, as the price rows below show.
    QCOMPARE(standard.value("pricing").toObject().value("original_amount_minor").toInteger(), 24800);

    const QJsonObject usd = client().get("account/packages?validity_months=1&currency=USD").data();
    // A free amount can be bought in CNY but not in USD.
    QVERIFY(!usd.contains("custom_recharge"));
    const QJsonObject starter = usd.value("items").toArray().first().toObject();
    QCOMPARE(starter.value("payment_channels").toArray(), QJsonArray{"usdt"});
    QCOMPARE(starter.value("usdt_eligible"), true);
    QCOMPARE(starter.value("usdt_quote").toObject().value("amount").toString(), "9.900");
}

// Each row spoils one field of a valid order. A 422 is judged by the field it blames and other
// refusals by their code, so a single column serves both.
void OrdersTest::orderRefusals_data() {
    QTest::addColumn<QJsonObject>("body");
    QTest::addColumn<int>("status");
    QTest::addColumn<QString>("field"); // the failed field of a 422, else the code
    QJsonObject unaccepted = orderBody("starter", "CNY", "alipay");
    unaccepted.insert("purchase_agreement_accepted", false);
    QTest::newRow("agreement not accepted") << unaccepted << 422 << "purchase_agreement_accepted";
    QJsonObject oldAgreement = orderBody("starter", "CNY", "alipay");
    oldAgreement.insert("purchase_agreement_version", "2025-01-01");
    // Consent to an older text counts as no consent: the flag is true here and is blamed all the
    // same.
    QTest::newRow("older agreement") << oldAgreement << 422 << "purchase_agreement_accepted";
    QTest::newRow("USDT in CNY") << orderBody("starter", "CNY", "usdt") << 422 << "channel";
    QTest::newRow("WeChat in USD") << orderBody("starter", "USD", "wechat") << 422 << "channel";
    // The quote names the unknown package as well, yet the answer must be about the package and
    // not about a changed price.
    QTest::newRow("unknown package") << orderBody("gold", "CNY", "alipay") << 409 << "package_unavailable";
    QJsonObject oldQuote = orderBody("starter", "CNY", "alipay");
    oldQuote.insert("price_quote", "q-starter-cny-2025");
    QTest::newRow("price changed") << oldQuote << 409 << "quote_changed";
    QTest::newRow("unknown coupon") << orderBody("starter", "CNY", "alipay", "k", "NOPE") << 422
                                    << "coupon_code";
    // The same coupon is accepted for the starter package in the price rows, so the refusal is due
    // to the promotion.
    QTest::newRow("coupon on a promotion")
        << orderBody("standard", "CNY", "alipay", "k", "ZOLTE10") << 422 << "coupon_code";
    QJsonObject small = orderBody("custom-recharge", "CNY", "wechat");
    // Replaces the quote from orderBody, because a custom recharge has one without a currency in
    // it.
    small.insert("price_quote", "q-custom-recharge-2026");
    small.insert("custom_amount_minor", 9900);
    QTest::newRow("custom below ¥100") << small << 422 << "custom_amount_minor";
    // ¥100.50 is above the minimum, so it fails for not being a whole yuan. The row above keeps
    // its 9900, since the body was copied when the row was filled.
    small.insert("custom_amount_minor", 10050);
    QTest::newRow("custom with cents") << small << 422 << "custom_amount_minor";
    QJsonObject noKey = orderBody("starter", "CNY", "alipay");
    noKey.remove("request_key");
    QTest::newRow("no request key") << noKey << 422 << "request_key";
}

void OrdersTest::orderRefusals() {
    QFETCH(QJsonObject, body);
    QFETCH(int, status);
    QFETCH(QString, field);
    const ServiceAnswer answer = client().post("account/orders", body);
    QCOMPARE(answer.status, status);
    if (status == 422)
        QCOMPARE(answer.json.value("errors").toObject().keys(), QStringList{field});
    else
        QCOMPARE(answer.code(), field);
    // A refused order must not show up in the history either.
    QCOMPARE(client().get("account/orders?page=1").data().value("total").toInt(), 0);
}

// The key stands for one purchase. The same key with the same content returns the existing order,
// marked as reused; with other content it is a conflict and not silently the old order. A new key
// makes a new order.
void OrdersTest::orderIsIdempotent() {
    const QJsonObject first = create(orderBody("starter", "CNY", "alipay"));
    QCOMPARE(first.value("state").toString(), "pending");
    QCOMPARE(first.value("reused"), false);
    const QJsonObject again = create(orderBody("starter", "CNY", "alipay"));
    QCOMPARE(again.value("id"), first.value("id"));
    QCOMPARE(again.value("reused"), true);
    const ServiceAnswer other = client().post("account/orders", orderBody("pro", "CNY", "alipay"));
    QCOMPARE(other.status, 409);
    QCOMPARE(other.code(), "idempotency_conflict");
    QVERIFY(create(orderBody("pro", "CNY", "alipay", "key-2")).value("id") != first.value("id"));
    // The starter order and the one under key-2; neither the repeat nor the conflict has added to
    // them.
    QCOMPARE(client().get("account/orders?page=1").data().value("total").toInt(), 2);
}

// Amounts are in the minor unit. The coupon takes a tenth off, 6800 less 680 is 6120, and leaves
// the points as they are. A custom ¥250 gives 2500 points, ten to the yuan, and no gift.
void OrdersTest::priceOfCouponAndCustomAmount_data() {
    QTest::addColumn<QJsonObject>("body");
    QTest::addColumn<qint64>("amount");
    QTest::addColumn<qint64>("paid");
    QTest::addColumn<qint64>("gift");
    QTest::newRow("starter") << orderBody("starter", "CNY", "alipay") << qint64(6800) << qint64(600)
                             << qint64(60);
    QTest::newRow("starter with ZOLTE10, in lower case")
        << orderBody("starter", "CNY", "wechat", "k", " zolte10 ") << qint64(6120) << qint64(600)
        << qint64(60);
    QTest::newRow("promotion price") << orderBody("standard", "CNY", "alipay") << qint64(19800)
                                     << qint64(2000) << qint64(300);
    QJsonObject custom = orderBody("custom-recharge", "CNY", "wechat");
    custom.insert("price_quote", "q-custom-recharge-2026");
    custom.insert("custom_amount_minor", 25000);
    QTest::newRow("custom ¥250") << custom << qint64(25000) << qint64(2500) << qint64(0);
    QTest::newRow("USD") << orderBody("pro", "USD", "usdt") << qint64(6990) << qint64(5500) << qint64(1000);
}

void OrdersTest::priceOfCouponAndCustomAmount() {
    QFETCH(QJsonObject, body);
    QFETCH(qint64, amount);
    QFETCH(qint64, paid);
    QFETCH(qint64, gift);
    const QJsonObject order = create(body);
    QCOMPARE(order.value("amount_minor").toInteger(), amount);
    QCOMPARE(order.value("paid_points").toInteger(), paid);
    QCOMPARE(order.value("gift_points").toInteger(), gift);
    // 15 minutes after the server time below. Both are fixed texts, which works because a new
    // service starts at a set time.
    QCOMPARE(order.value("expires_at").toString(), "2026-03-02T10:15:00.000Z");
    QCOMPARE(order.value("server_time").toString(), "2026-03-02T10:00:00.000Z");
}

void OrdersTest::checkoutByChannel_data() {
    QTest::addColumn<QString>("code");
    QTest::addColumn<QString>("currency");
    QTest::addColumn<QString>("channel");
    // The channels return this under different keys: two hold an address to open or show as a
    // code, the third an object with the transfer details.
    QTest::addColumn<QString>("target"); // the key that holds what the user pays with
    QTest::newRow("Alipay cashier page") << "starter"
                                         << "CNY"
                                         << "alipay"
                                         << "url";
    QTest::newRow("WeChat Pay QR text") << "starter"
                                        << "CNY"
                                        << "wechat"
                                        << "code_url";
    QTest::newRow("USDT transfer") << "starter"
                                   << "USD"
                                   << "usdt"
                                   << "wallet";
}

// Checks out one order per channel. The USDT row ends early, because a wallet has no address of a
// cashier page to take apart.
void OrdersTest::checkoutByChannel() {
    QFETCH(QString, code);
    QFETCH(QString, currency);
    QFETCH(QString, channel);
    QFETCH(QString, target);
    const QJsonObject order = create(orderBody(code, currency, channel));
    const QString id = order.value("id").toString();
    client().advance(2000);
    const QJsonObject checkout = client().post("account/orders/" + id + "/checkout").data();
    QCOMPARE(checkout.value("channel").toString(), channel);
    // Two seconds have passed since the order, yet it expires at the same time: a checkout does
    // not extend the 15 minutes.
    QCOMPARE(checkout.value("expires_at").toString(), "2026-03-02T10:15:00.000Z");
    QCOMPARE(checkout.value("server_time").toString(), "2026-03-02T10:00:02.000Z");
    if (target == QLatin1String("wallet")) {
        QCOMPARE(checkout.value("payment_mode").toString(), "gate_wallet");
        QVERIFY(walletMatches(checkout.value("wallet").toObject(), order.value("amount_minor").toInteger()));
        QCOMPARE(checkout.value("usdt_quote").toObject().value("amount"),
                 checkout.value("wallet").toObject().value("amount"));
        // Checking out again shows the same transfer.
        QCOMPARE(client().post("account/orders/" + id + "/checkout").data().value("wallet"),
                 checkout.value("wallet"));
        return;
    }
    const QUrl address(checkout.value(target).toString());
    QCOMPARE(address.scheme(), "https");
    QCOMPARE(address.host(), "localhost");
    // QUrl returns -1 when the address names no port.
    QCOMPARE(address.port(), -1);
    QCOMPARE(address.path(), "/cashier/" + id);
    QCOMPARE(QUrlQuery(address).queryItemValue("ticket").size(), 24);
    // The refresh shows that a checkout has taken place, though the order has not been paid.
    QCOMPARE(client().post("account/orders/" + id + "/refresh").data().value("checkout_started"), true);
}

// A visit to the cashier page is the payment. The test makes a visit with a wrong ticket, a proper
// one and a repeat, and then looks at the order, the wallet and the bills.
void OrdersTest::cashierPagePaysOnce() {
    const QString id = create(orderBody("starter", "CNY", "wechat")).value("id").toString();
    const QUrl address(
        client().post("account/orders/" + id + "/checkout").data().value("code_url").toString());
    // The ticket has to match; without it, knowing the order id would be enough to pay the order.
    QCOMPARE(client().get("/cashier/" + id + "?ticket=wrong").status, 404);
    QCOMPARE(client().get("account/wallet").data().value("paid").toInteger(), 0);
    client().advance(30000);
    // Passes the path and query alone, since the client's get() is given paths throughout, not
    // full addresses.
    const ServiceAnswer page = client().get(address.path() + "?" + address.query());
    QCOMPARE(page.status, 200);
    QVERIFY(QString::fromUtf8(page.body).contains("支付成功"));
    client().get(address.path() + "?" + address.query()); // a second visit pays nothing more
    const QJsonObject refreshed = client().post("account/orders/" + id + "/refresh").data();
    QCOMPARE(refreshed.value("state").toString(), "credited");
    // The time of the visit, 30 s after the order was made, and not the time of the refresh being
    // answered or of the order itself.
    QCOMPARE(refreshed.value("credit_posted_at").toString(), "2026-03-02T10:00:30.000Z");
    const QJsonObject wallet = client().get("account/wallet").data();
    // The points of one purchase; a second credit would make it 1200 and 120.
    QCOMPARE(wallet.value("paid").toInteger(), 600);
    QCOMPARE(wallet.value("gift").toInteger(), 60);
    const QJsonArray bills = client().get("account/bills?page=1").data().value("items").toArray();
    // One entry covers the paid and the gift points of the order.
    QCOMPARE(bills.size(), 1);
    QCOMPARE(bills.first().toObject().value("kind").toString(), "credit");
    QCOMPARE(bills.first().toObject().value("reason").toString(), "积分套餐购买：入门包");
    QCOMPARE(client().post("account/orders/" + id + "/checkout").status, 409); // paid: no checkout any more
}

// The delay counts from the checkout, so an order that was not checked out stays pending long
// after 8000 ms. Both limits apply at the exact millisecond: 7999 is too early, 8000 pays, and 15
// minutes close the order. A delay of -1 switches the automatic payment off.
void OrdersTest::paidByDelayOrClosedWhenExpired_data() {
    QTest::addColumn<qint64>("autoPayMs");
    QTest::addColumn<bool>("checkedOut");
    QTest::addColumn<qint64>("after");
    QTest::addColumn<QString>("state");
    QTest::newRow("paid after the delay") << qint64(8000) << true << qint64(8000) << "credited";
    QTest::newRow("not yet") << qint64(8000) << true << qint64(7999) << "pending";
    QTest::newRow("no delay set") << qint64(-1) << true << qint64(14 * 60000) << "pending";
    QTest::newRow("never checked out") << qint64(8000) << false << qint64(60000) << "pending";
    QTest::newRow("expired") << qint64(-1) << true << qint64(15 * 60000) << "closed";
    // At 17 minutes both moments have passed, and the earlier one must win: the order closed at 15
    // minutes and cannot be paid at 16.
    QTest::newRow("delay beyond the expiry") << qint64(16 * 60000) << true << qint64(17 * 60000) << "closed";
}

// Moves the clock in one step and asks once, so the state has to follow from the times and not
// from requests made in between.
void OrdersTest::paidByDelayOrClosedWhenExpired() {
    QFETCH(qint64, autoPayMs);
    QFETCH(bool, checkedOut);
    QFETCH(qint64, after);
    QFETCH(QString, state);
    ServiceSettings settings;
    settings.accounts = {demoAccount(0)};
    settings.autoPayMs = autoPayMs;
    // A client of its own, because the delay is a setting of the service and init() has already
    // built one without it.
    ServiceClient delayed(settings);
    QVERIFY(delayed.signIn("demo@zolte.local", "Zolte2026demo"));
    const QString id =
        delayed.post("account/orders", orderBody("starter", "CNY", "alipay")).data().value("id").toString();
    if (checkedOut)
        delayed.post("account/orders/" + id + "/checkout");
    delayed.advance(after);
    QCOMPARE(delayed.post("account/orders/" + id + "/refresh").data().value("state").toString(), state);
    QCOMPARE(delayed.get("account/wallet").data().value("paid").toInteger(), state == "credited" ? 600 : 0);
}

// Twelve orders are enough to fill a page of ten and begin a second one with two.
void OrdersTest::closeAndHistory() {
    QStringList ids;
    for (int i = 0; i < 12; ++i) {
        ids << create(orderBody("starter", "CNY", "alipay", QStringLiteral("key-%1").arg(i)))
                   .value("id")
                   .toString();
        // Gives the orders distinct times, so that newest first is a definite order. The twelve
        // seconds stay well within the 15 minutes.
        client().advance(1000);
    }
    // A closed order can no longer be checked out but stays in the history: the total below is
    // still twelve.
    QCOMPARE(client().post("account/orders/" + ids[3] + "/cancel").data().value("state").toString(),
             "closed");
    QCOMPARE(client().post("account/orders/" + ids[3] + "/checkout").status, 409);
    QCOMPARE(client().post("account/orders/ord-unknown/cancel").status, 404);
    const QJsonObject first = client().get("account/orders?page=1").data();
    const QJsonObject second = client().get("account/orders?page=2").data();
    QCOMPARE(first.value("total").toInt(), 12);
    QCOMPARE(first.value("items").toArray().size(), 10);
    QCOMPARE(second.value("items").toArray().size(), 2);
    QCOMPARE(first.value("items").toArray().first().toObject().value("id").toString(),
             ids.last()); // newest first
    // The oldest order ends the second page, so the pages follow on from each other in the same
    // direction.
    QCOMPARE(second.value("items").toArray().last().toObject().value("id").toString(), ids.first());
    QCOMPARE(second.value("items").toArray().size() + first.value("items").toArray().size(), 12);
    // Another account sees none of them.
    client().service.addAccount({"other@zolte.local", "Other2026x", {}, 0, 0});
    // Signs the same client in as the other account, so the requests from here on are made in its
    // name.
    QVERIFY(client().signIn("other@zolte.local", "Other2026x"));
    QCOMPARE(client().get("account/orders?page=1").data().value("total").toInt(), 0);
    // Answered like an order that does not exist, so the reply does not reveal that the id belongs
    // to somebody else.
    QCOMPARE(client().post("account/orders/" + ids[0] + "/refresh").status, 404);
}

// Buys the trial package and pays for it through the cashier page. The catalogue must then mark it
// as not eligible and give the reason, and the order itself must be refused too.
void OrdersTest::purchaseLimit() {
    const QString id = create(orderBody("trial", "CNY", "alipay")).value("id").toString();
    const QUrl address(client().post("account/orders/" + id + "/checkout").data().value("url").toString());
    client().get(address.path() + "?" + address.query());
    const QJsonObject trial = client()
                                  .get("account/packages?validity_months=1&currency=CNY")
                                  .data()
                                  .value("items")
                                  .toArray()
                                  .first()
                                  .toObject();
    QCOMPARE(trial.value("eligible"), false);
    QCOMPARE(trial.value("ineligible_reason").toString(), "每个账号限购 1 次");
    // The new key matters: under the old one the request would be a repeat of the first order and
    // would return it. The limit has the same code as an unknown package.
    QCOMPARE(client().post("account/orders", orderBody("trial", "CNY", "alipay", "key-2")).code(),
             "package_unavailable");
}

// The include that follows supplies the meta-object code Q_OBJECT needs for a class declared in a
// source file; without it the test does not link.
QTEST_GUILESS_MAIN(OrdersTest)
#include "orders_test.moc"
