// The billing flows' plain rules, as tables: the cashier address allow-list, the USDT wallet check,
// order states and routes, the order request body and its fingerprint, and the history's rows (page
// joins, credit-entry texts, filters on local dates, states, channels, currencies and keywords).
// Runs with TZ=CST-8, so a UTC evening is the next local day.

#include "controller/cashier_url.h"
#include "controller/gate_wallet.h"
#include "controller/history_rules.h"
#include "controller/payment_rules.h"
#include "support/test_environment.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QTest>
#include <limits>

namespace {

// Each role has its own host here, so a rule that mixes up the gateway, the micro-app and the page
// hosts fails a row. The configured hosts could not show this, as they are all the same.
const payment::CashierHosts kHosts{QStringLiteral("openapi.pay.test"),
                                   QStringLiteral("app.crypto.test"),
                                   {QStringLiteral("www.crypto.test"), QStringLiteral("pay.crypto.test")}};

// Malformed JSON gives an empty object and no error, so a typing mistake in a literal shows up
// only as a failed comparison later. The same happens when the text holds an array.
QJsonObject object(const char* json) {
    return QJsonDocument::fromJson(QByteArray(json)).object();
}

// The counterpart for arrays: text that is broken or holds an object gives an empty array.
QJsonArray array(const char* json) {
    return QJsonDocument::fromJson(QByteArray(json)).array();
}

// A wallet that passes for an order of 1000 minor units: 10.000 less 0.012 is 9.988, and the
// address has 34 characters starting with T. gateWalletValid() spoils one member of it per row, so
// it must itself stay valid.
QJsonObject validWallet() {
    return object(R"({"mode":"gate_wallet","chain":"TRX","address":"TXYZopqrstuvwxyz123456789ABCDEFGHJ",)"
                  R"("base_amount":"10.000","discount_amount":"0.012","amount":"9.988"})");
}

// Keeps the order of the rows, so comparing the result checks sorting as well as filtering. A row
// without an id gives an empty string instead of vanishing.
QStringList ids(const QVariantList& rows) {
    QStringList list;
    for (const QVariant& row : rows)
        list.append(row.toMap().value(QStringLiteral("id")).toString());
    return list;
}

// Orders around the local day 2026-03-02 (UTC+8): o-1 is 03-01 20:00 UTC, so 03-02 locally.
const char kOrders[] = R"([
  {"id":"o-1","state":"pending","channel":"alipay","currency":"CNY","package_code":"p-100",
   "created_at":"2026-03-01T20:00:00Z","server_time":"2026-03-01T20:00:00Z","expires_at":"2026-03-01T20:15:00Z",
   "_client_received_ms":1000},
  {"id":"o-2","state":"cancelled","channel":"wechat","package_code":"p-300","created_at":"2026-03-01T15:59:59Z"},
  {"id":"o-3","state":"paid","credit_posted_at":"2026-03-03T01:00:00Z","channel":"usdt","currency":"USD",
   "package_code":"p-500","created_at":"2026-03-03T00:30:00Z"},
  {"id":"o-4","state":"pending","channel":"alipay","package_code":"p-100"}
])";

} // namespace

// Each slot feeds literal input to a rule function and compares the result, with no service,
// controller or state kept between calls. The slots share only the constants and helpers above, so
// they can run alone or in another order.
class ControllerBillingRulesTest : public QObject {
    Q_OBJECT

public:
    // Called by Qt Test before the application object exists, so the folders are already separated
    // when the first test runs.
    static void initMain() { isolateUserFolders(); }

private slots:
    void cashierUrlAllowed_data();
    void cashierUrlAllowed();
    void configuredCashierHostsPointAtTheLocalService();
    void walletMicroAmount_data();
    void walletMicroAmount();
    void walletAmountsConsistent_data();
    void walletAmountsConsistent();
    void gateWalletValid_data();
    void gateWalletValid();
    void orderState_data();
    void orderState();
    void orderRoutesEncodeTheId_data();
    void orderRoutesEncodeTheId();
    void orderRequestBodyAndFingerprint();
    void pagesJoinByIdText();
    void firstPageReplacesInPlace();
    void cancelUntilUsesTheServiceClock_data();
    void cancelUntilUsesTheServiceClock();
    void billEntryDisplay_data();
    void billEntryDisplay();
    void orderFilters_data();
    void orderFilters();
    void billFiltersIgnoreChannelAndCurrency();
};

void ControllerBillingRulesTest::cashierUrlAllowed_data() {
    QTest::addColumn<QString>("url");
    QTest::addColumn<QString>("channel");
    QTest::addColumn<bool>("allowed");
    QTest::newRow("alipay gateway") << "https://openapi.pay.test/gateway.do?sign=x"
                                    << "alipay" << true;
    QTest::newRow("alipay any path") << "https://openapi.pay.test/"
                                     << "alipay" << true;
    // 443 is the default port of https, so naming it changes nothing, while another port is
    // refused even on the right host.
    QTest::newRow("explicit port 443") << "https://openapi.pay.test:443/gateway.do"
                                       << "alipay" << true;
    QTest::newRow("port 8443") << "https://openapi.pay.test:8443/gateway.do"
                               << "alipay" << false;
    QTest::newRow("plain http") << "http://openapi.pay.test/gateway.do"
                                << "alipay" << false;
    QTest::newRow("ftp") << "ftp://openapi.pay.test/"
                         << "alipay" << false;
    // Any user information in the address is refused, with or without a password, although the
    // host itself is right.
    QTest::newRow("user name") << "https://user@openapi.pay.test/gateway.do"
                               << "alipay" << false;
    QTest::newRow("user and password") << "https://user:pw@openapi.pay.test/gateway.do"
                                       << "alipay" << false;
    // Everything before the @ is the user name, so the host really addressed is evil.test. A
    // search for the gateway's name in the text would be fooled here.
    QTest::newRow("gateway as user name") << "https://openapi.pay.test@evil.test/gateway.do"
                                          << "alipay" << false;
    QTest::newRow("fragment") << "https://openapi.pay.test/gateway.do#pay"
                              << "alipay" << false;
    // QUrl tells an empty fragment from a missing one, so a lone # counts. Looking only at whether
    // the fragment's text is empty would let this row pass.
    QTest::newRow("empty fragment") << "https://openapi.pay.test/gateway.do#"
                                    << "alipay" << false;
    QTest::newRow("other host") << "https://evil.test/gateway.do"
                                << "alipay" << false;
    // The host must match as a whole. This row rules out a test on how the name ends, and the next
    // one a test on how it begins.
    QTest::newRow("sub-domain of the gateway") << "https://x.openapi.pay.test/"
                                               << "alipay" << false;
    QTest::newRow("gateway host with a suffix") << "https://openapi.pay.test.evil.test/"
                                                << "alipay" << false;
    QTest::newRow("no host") << "https:///gateway.do"
                             << "alipay" << false;
    // Parses as a relative path without scheme or host, so it fails without any special case for
    // bad input.
    QTest::newRow("not an address") << "gateway"
                                    << "alipay" << false;
    QTest::newRow("empty") << ""
                           << "alipay" << false;
    // The micro-app host accepts exactly two paths, with and without the final slash. Anything
    // longer, differently cased or belonging to the page hosts is refused.
    QTest::newRow("micro-app /webpay") << "https://app.crypto.test/webpay?order=1"
                                       << "usdt" << true;
    QTest::newRow("micro-app /webpay/") << "https://app.crypto.test/webpay/"
                                        << "usdt" << true;
    QTest::newRow("micro-app /webpay/x") << "https://app.crypto.test/webpay/x"
                                         << "usdt" << false;
    QTest::newRow("micro-app /WebPay") << "https://app.crypto.test/WebPay"
                                       << "usdt" << false;
    QTest::newRow("micro-app /webpayx") << "https://app.crypto.test/webpayx"
                                        << "usdt" << false;
    QTest::newRow("micro-app /cashier/x") << "https://app.crypto.test/cashier/x"
                                          << "usdt" << false;
    // The page hosts work by prefix instead: the path must begin with "/cashier/", and the query
    // plays no part.
    QTest::newRow("first page host /cashier/…") << "https://www.crypto.test/cashier/abc?x=1"
                                                << "usdt" << true;
    // The prefix alone is enough; nothing has to follow the slash. Without that slash, as in "page
    // host /cashier", the address is refused.
    QTest::newRow("second page host /cashier/") << "https://pay.crypto.test/cashier/"
                                                << "usdt" << true;
    QTest::newRow("page host /Cashier/…") << "https://www.crypto.test/Cashier/abc"
                                          << "usdt" << false;
    QTest::newRow("page host /cashier") << "https://www.crypto.test/cashier"
                                        << "usdt" << false;
    QTest::newRow("page host /webpay") << "https://www.crypto.test/webpay"
                                       << "usdt" << false;
    QTest::newRow("page host, port 8443") << "https://www.crypto.test:8443/cashier/abc"
                                          << "usdt" << false;
    QTest::newRow("page host, fragment") << "https://www.crypto.test/cashier/abc#x"
                                         << "usdt" << false;
    // %63 is the letter c, so the path is compared in decoded form and this address counts as
    // /cashier/abc.
    QTest::newRow("page path, encoded") << "https://www.crypto.test/%63ashier/abc"
                                        << "usdt" << true;
    // A known host does not help under the wrong channel: each channel has its own hosts, as this
    // row and the next show from both sides.
    QTest::newRow("usdt on the alipay gateway") << "https://openapi.pay.test/cashier/abc"
                                                << "usdt" << false;
    QTest::newRow("alipay on a crypto page") << "https://www.crypto.test/cashier/abc"
                                             << "alipay" << false;
    // WeChat has no cashier address at all, so it is refused on hosts that are valid for the other
    // channels.
    QTest::newRow("wechat never") << "https://openapi.pay.test/gateway.do"
                                  << "wechat" << false;
    QTest::newRow("wechat on a crypto page") << "https://www.crypto.test/cashier/abc"
                                             << "wechat" << false;
    // The channel name is matched exactly; other capitals or an empty name allow nothing.
    QTest::newRow("channel in capitals") << "https://openapi.pay.test/gateway.do"
                                         << "ALIPAY" << false;
    QTest::newRow("no channel") << "https://openapi.pay.test/gateway.do"
                                << "" << false;
}

void ControllerBillingRulesTest::cashierUrlAllowed() {
    QFETCH(QString, url);
    QFETCH(QString, channel);
    QFETCH(bool, allowed);
    // The hosts are passed in, so these rows do not depend on how the build is configured.
    QCOMPARE(payment::cashierUrlAllowed(QUrl(url), channel, kHosts), allowed);
}

// Here the hosts are left out of the calls, so the configured ones apply. All four are localhost
// in this setup, which means only scheme, port and path still tell addresses apart.
void ControllerBillingRulesTest::configuredCashierHostsPointAtTheLocalService() {
    const payment::CashierHosts hosts = payment::CashierHosts::configured();
    QCOMPARE(hosts.alipayGateway, QStringLiteral("localhost"));
    QCOMPARE(hosts.cryptoApp, QStringLiteral("localhost"));
    QCOMPARE(hosts.cryptoPages[0], QStringLiteral("localhost"));
    QCOMPARE(hosts.cryptoPages[1], QStringLiteral("localhost"));
    QVERIFY(payment::cashierUrlAllowed(QUrl(QStringLiteral("https://localhost/gateway.do")),
                                       QStringLiteral("alipay")));
    QVERIFY(payment::cashierUrlAllowed(QUrl(QStringLiteral("https://localhost/webpay/")),
                                       QStringLiteral("usdt")));
    // The gateway accepts any path on this host, but usdt keeps its own path rules even though
    // both share the name.
    QVERIFY(
        !payment::cashierUrlAllowed(QUrl(QStringLiteral("https://localhost/other")), QStringLiteral("usdt")));
    QVERIFY(!payment::cashierUrlAllowed(QUrl(QStringLiteral("https://localhost:8443/")),
                                        QStringLiteral("alipay")));
    // Hosts are compared as text without resolving them, so the numeric address of the same
    // machine is refused.
    QVERIFY(
        !payment::cashierUrlAllowed(QUrl(QStringLiteral("https://127.0.0.1/")), QStringLiteral("alipay")));
}

void ControllerBillingRulesTest::walletMicroAmount_data() {
    // The column is a JSON value and not a string, so the table can also hold a number and a
    // missing member.
    QTest::addColumn<QJsonValue>("text");
    QTest::addColumn<qint64>("micro");
    // One unit is 1,000,000 micro, so three decimals become thousandths times 1000: 10.000 is
    // 10000 thousandths, which gives 10000000.
    QTest::newRow("10.000") << QJsonValue("10.000") << qint64(10000000);
    QTest::newRow("0.012") << QJsonValue("0.012") << qint64(12000);
    // Zero is a readable amount. Unreadable text gives -1, so callers can tell the two apart.
    QTest::newRow("0.000") << QJsonValue("0.000") << qint64(0);
    // The largest accepted text gives 9,999,999,999,999,000, far below the limit of a 64-bit
    // integer. One more digit is refused by its form, before any arithmetic matters.
    QTest::newRow("ten integer digits") << QJsonValue("9999999999.999") << qint64(9999999999999000);
    QTest::newRow("eleven integer digits") << QJsonValue("10000000000.000") << qint64(-1);
    // A zero may stand alone before the point, as in 0.012, but not in front of other digits.
    QTest::newRow("leading zero") << QJsonValue("01.000") << qint64(-1);
    // Exactly three decimals are required, so fewer or more are refused even when the value would
    // be the same.
    QTest::newRow("two decimals") << QJsonValue("1.00") << qint64(-1);
    QTest::newRow("four decimals") << QJsonValue("1.0000") << qint64(-1);
    QTest::newRow("no point") << QJsonValue("1") << qint64(-1);
    QTest::newRow("negative") << QJsonValue("-1.000") << qint64(-1);
    // A regular expression that ends in a plain $ also matches before a final line feed, so this
    // row requires the match to cover the whole text.
    QTest::newRow("trailing line feed") << QJsonValue("1.000\n") << qint64(-1);
    QTest::newRow("comma") << QJsonValue("1,000") << qint64(-1);
    // Only a JSON string is read; a number and a missing member both give -1.
    QTest::newRow("a JSON number") << QJsonValue(1.5) << qint64(-1);
    QTest::newRow("missing") << QJsonValue(QJsonValue::Undefined) << qint64(-1);
}

void ControllerBillingRulesTest::walletMicroAmount() {
    QFETCH(QJsonValue, text);
    QFETCH(qint64, micro);
    QCOMPARE(payment::walletMicroAmount(text), micro);
}

void ControllerBillingRulesTest::walletAmountsConsistent_data() {
    QTest::addColumn<qint64>("orderMinor");
    QTest::addColumn<qint64>("base");
    QTest::addColumn<qint64>("discount");
    QTest::addColumn<qint64>("amount");
    QTest::addColumn<bool>("consistent");
    // One minor unit is 0.01, or 10000 micro. This is the largest order amount whose product with
    // 10000 still fits in a qint64.
    const qint64 maxOrder = std::numeric_limits<qint64>::max() / 10000;
    QTest::newRow("10.00 less 0.012")
        << qint64(1000) << qint64(10000000) << qint64(12000) << qint64(9988000) << true;
    // In the four rows on the discount's limits, the amount always equals base less discount, so
    // only the discount can fail. It must lie between 1000 and 99000 micro, that is 0.001 to
    // 0.099, both included.
    QTest::newRow("discount 999") << qint64(1000) << qint64(10000000) << qint64(999) << qint64(9999001)
                                  << false;
    QTest::newRow("discount 1000") << qint64(1000) << qint64(10000000) << qint64(1000) << qint64(9999000)
                                   << true;
    QTest::newRow("discount 99000") << qint64(1000) << qint64(10000000) << qint64(99000) << qint64(9901000)
                                    << true;
    QTest::newRow("discount 99001") << qint64(1000) << qint64(10000000) << qint64(99001) << qint64(9900999)
                                    << false;
    // 1001 minor units are 10,010,000 micro, not the 10,000,000 given as base.
    QTest::newRow("base is not the order")
        << qint64(1001) << qint64(10000000) << qint64(12000) << qint64(9988000) << false;
    // 10,000,000 less 12,000 is 9,988,000, so an amount that is 1000 micro too high is refused. No
    // tolerance is allowed.
    QTest::newRow("amount is not base less discount")
        << qint64(1000) << qint64(10000000) << qint64(12000) << qint64(9989000) << false;
    // The base matches and the discount is within its limits, yet the amount left is 0, and it
    // must be above zero.
    QTest::newRow("nothing to pay") << qint64(1) << qint64(10000) << qint64(10000) << qint64(0) << false;
    QTest::newRow("order amount 0") << qint64(0) << qint64(0) << qint64(1000) << qint64(-1000) << false;
    // The arithmetic agrees in this row, so the refusal comes from the sign of the amounts.
    QTest::newRow("negative order amount")
        << qint64(-1000) << qint64(-10000000) << qint64(1000) << qint64(-10001000) << false;
    // -1 is what walletMicroAmount() gives for unreadable text, so its failures can be passed on
    // here and still be refused.
    QTest::newRow("unreadable amounts") << qint64(1000) << qint64(-1) << qint64(-1) << qint64(-1) << false;
    QTest::newRow("largest order that fits")
        << maxOrder << maxOrder * 10000 << qint64(1000) << maxOrder * 10000 - 1000 << true;
    // The product wraps to a value the amounts could match: the overflow itself must fail the check.
    const qint64 wrapped = static_cast<qint64>(static_cast<quint64>(maxOrder + 1) * 10000u);
    // 922337203685478 times 10000 is 9,223,372,036,854,780,000, just above the qint64 limit of
    // 9,223,372,036,854,775,807. The test multiplies unsigned because signed overflow is undefined
    // in C++.
    QTest::newRow("order amount times 10000 overflows")
        << maxOrder + 1 << wrapped << qint64(1000) << wrapped - 1000 << false;
}

void ControllerBillingRulesTest::walletAmountsConsistent() {
    QFETCH(qint64, orderMinor);
    QFETCH(qint64, base);
    QFETCH(qint64, discount);
    QFETCH(qint64, amount);
    QFETCH(bool, consistent);
    QCOMPARE(payment::walletAmountsConsistent(orderMinor, base, discount, amount), consistent);
}

// Each row replaces one member of validWallet() or changes the order amount. An undefined value
// removes the member, and an empty member name leaves the wallet whole.
void ControllerBillingRulesTest::gateWalletValid_data() {
    QTest::addColumn<QString>("member");
    QTest::addColumn<QJsonValue>("value");
    QTest::addColumn<qint64>("orderMinor");
    QTest::addColumn<bool>("valid");
    QTest::newRow("valid") << "" << QJsonValue() << qint64(1000) << true;
    // 999 minor units are 9,990,000 micro, while the wallet's base is 10,000,000, so a wallet that
    // is correct in itself is refused for another order.
    QTest::newRow("another order amount") << "" << QJsonValue() << qint64(999) << false;
    // The address must have exactly 34 characters, so one too few and one too many are both tried.
    QTest::newRow("address of 33 characters")
        << "address" << QJsonValue("TXYZopqrstuvwxyz123456789ABCDEFGH") << qint64(1000) << false;
    QTest::newRow("address of 35 characters")
        << "address" << QJsonValue("TXYZopqrstuvwxyz123456789ABCDEFGHJK") << qint64(1000) << false;
    QTest::newRow("address with 0") << "address" << QJsonValue("TXYZopqrstuvwxyz123456789ABCDEFGH0")
                                    << qint64(1000) << false;
    QTest::newRow("address with O") << "address" << QJsonValue("TXYZopqrstuvwxyz123456789ABCDEFGHO")
                                    << qint64(1000) << false;
    QTest::newRow("address with I") << "address" << QJsonValue("TXYZopqrstuvwxyz123456789ABCDEFGHI")
                                    << qint64(1000) << false;
    QTest::newRow("address with l") << "address" << QJsonValue("TXYZopqrstuvwxyz123456789ABCDEFGHl")
                                    << qint64(1000) << false;
    QTest::newRow("address starting with t")
        << "address" << QJsonValue("tXYZopqrstuvwxyz123456789ABCDEFGHJ") << qint64(1000) << false;
    // The valid address followed by a line feed, again to catch a pattern that stops before the
    // end of the text.
    QTest::newRow("address and a line feed")
        << "address" << QJsonValue("TXYZopqrstuvwxyz123456789ABCDEFGHJ\n") << qint64(1000) << false;
    // The chain is matched with its capitals, and a missing chain is not taken to be TRX.
    QTest::newRow("chain trx") << "chain" << QJsonValue("trx") << qint64(1000) << false;
    QTest::newRow("chain missing") << "chain" << QJsonValue(QJsonValue::Undefined) << qint64(1000) << false;
    QTest::newRow("another mode") << "mode" << QJsonValue("cashier") << qint64(1000) << false;
    QTest::newRow("base with 2 decimals") << "base_amount" << QJsonValue("10.00") << qint64(1000) << false;
    // 9.9880 has the right value but the wrong form, so the text rule decides before any sum is
    // compared.
    QTest::newRow("amount with 4 decimals") << "amount" << QJsonValue("9.9880") << qint64(1000) << false;
    // Changing only the discount also breaks the sum of the three amounts, so this row and the
    // next do not isolate its limits. The table of walletAmountsConsistent() does.
    QTest::newRow("discount 0.000") << "discount_amount" << QJsonValue("0.000") << qint64(1000) << false;
    QTest::newRow("discount 0.100") << "discount_amount" << QJsonValue("0.100") << qint64(1000) << false;
    QTest::newRow("amount missing") << "amount" << QJsonValue(QJsonValue::Undefined) << qint64(1000) << false;
    // The smallest order amount whose conversion to micro no longer fits, one above maxOrder in
    // the other table.
    QTest::newRow("order amount that overflows") << "" << QJsonValue() << qint64(922337203685478) << false;
}

void ControllerBillingRulesTest::gateWalletValid() {
    QFETCH(QString, member);
    QFETCH(QJsonValue, value);
    QFETCH(qint64, orderMinor);
    QFETCH(bool, valid);
    QJsonObject wallet = validWallet();
    // Removal is handled first so that "missing" means an absent key. The default QJsonValue() is
    // null, not undefined, but rows using it have no member name and so reach neither branch.
    if (value.isUndefined() && !member.isEmpty())
        wallet.remove(member);
    else if (!member.isEmpty())
        wallet.insert(member, value);
    QCOMPARE(payment::gateWalletValid(wallet, orderMinor), valid);
}

void ControllerBillingRulesTest::orderState_data() {
    QTest::addColumn<QString>("order");
    QTest::addColumn<QString>("state");
    QTest::newRow("pending") << R"({"state":"pending"})"
                             << "pending";
    // The service's word for a cancelled order is mapped to the state the client shows and filters
    // by.
    QTest::newRow("cancelled reads closed") << R"({"state":"cancelled"})"
                                            << "closed";
    // A credit time outweighs the state sent with it: the order says paid and still reads
    // credited.
    QTest::newRow("credited by its time") << R"({"state":"paid","credit_posted_at":"2026-03-02T10:00:00Z"})"
                                          << "credited";
    // The one state in this table that a credit time does not override, so refunded has to be
    // checked first.
    QTest::newRow("refunded wins over credited")
        << R"({"state":"refunded","credit_posted_at":"2026-03-02T10:00:00Z"})"
        << "refunded";
    // Only a non-empty string counts as a credit time; a number, an empty string and null leave
    // the order's own state in force.
    QTest::newRow("a number is not a credit time") << R"({"state":"paid","credit_posted_at":1700000000})"
                                                   << "paid";
    QTest::newRow("an empty credit time") << R"({"state":"pending","credit_posted_at":""})"
                                          << "pending";
    QTest::newRow("a null credit time") << R"({"state":"cancelled","credit_posted_at":null})"
                                        << "closed";
    // A missing state gives an empty string, not a guess such as pending.
    QTest::newRow("no state") << R"({})"
                              << "";
}

void ControllerBillingRulesTest::orderState() {
    QFETCH(QString, order);
    QFETCH(QString, state);
    QCOMPARE(payment::orderState(QJsonDocument::fromJson(order.toUtf8()).object()), state);
}

void ControllerBillingRulesTest::orderRoutesEncodeTheId_data() {
    QTest::addColumn<QString>("id");
    QTest::addColumn<QString>("action");
    QTest::addColumn<QString>("route");
    // The slash has to be encoded, or the id would add a path segment and the request would reach
    // another route.
    QTest::newRow("space and slash") << "a b/c"
                                     << "refresh"
                                     << "account/orders/a%20b%2Fc/refresh";
    // Letters, digits and - . _ ~ are the unreserved characters of a URL and pass through
    // unchanged.
    QTest::newRow("unreserved stay") << "AZaz09-._~"
                                     << "cancel"
                                     << "account/orders/AZaz09-._~/cancel";
    // Left bare, the ? and # would start a query and a fragment, and the action after the id would
    // no longer be part of the path.
    QTest::newRow("query and fragment") << "x?y#z"
                                        << "checkout"
                                        << "account/orders/x%3Fy%23z/checkout";
    // The percent sign is encoded too, so an id that contains one is read back by the service as
    // it was.
    QTest::newRow("percent") << "100%"
                             << "refresh"
                             << "account/orders/100%25/refresh";
    // Other characters are encoded as their UTF-8 bytes: three for each of the two here, so six
    // escapes.
    QTest::newRow("non-ASCII") << QString::fromUtf8("订单") << "refresh"
                               << "account/orders/%E8%AE%A2%E5%8D%95/refresh";
}

void ControllerBillingRulesTest::orderRoutesEncodeTheId() {
    QFETCH(QString, id);
    QFETCH(QString, action);
    QFETCH(QString, route);
    QCOMPARE(payment::orderRoute(id, action), route);
}

void ControllerBillingRulesTest::orderRequestBodyAndFingerprint() {
    payment::OrderDraft fixed{"CNY", "alipay", "p-100", "q-1", "SPRING10", false, 0};
    // The fingerprint is built from the draft alone. The request key is handed only to
    // requestBody(), so the same draft has the same fingerprint whichever key it is sent with.
    QCOMPARE(fixed.fingerprint(), QStringLiteral("p-100|CNY|alipay|SPRING10|q-1"));
    const QJsonObject body = fixed.requestBody(QStringLiteral("key-1"));
    // The whole body is compared, so a custom_amount_minor sent for a fixed package would fail
    // here.
    QCOMPARE(body,
             object(R"({"package_code":"p-100","currency":"CNY","channel":"alipay","coupon_code":"SPRING10",)"
                    R"("request_key":"key-1","purchase_agreement_accepted":true,)"
                    R"("purchase_agreement_version":"2026-11-01","price_quote":"q-1"})"));

    payment::OrderDraft custom{"CNY", "wechat", "custom-recharge", "", "", true, 25000};
    // An empty coupon and an empty quote keep their separators, hence the three bars in a row.
    // Without them a value could move into its neighbour's place and make two different drafts
    // look equal.
    QCOMPARE(custom.fingerprint(), QStringLiteral("custom-recharge|CNY|wechat|||25000"));
    const QJsonObject customBody = custom.requestBody(QStringLiteral("key-2"));
    QCOMPARE(customBody.value("custom_amount_minor").toInteger(), 25000);
    QVERIFY(!customBody.contains("coupon_code"));
    QVERIFY(!customBody.contains("price_quote")); // an empty quote key is not sent
}

void ControllerBillingRulesTest::pagesJoinByIdText() {
    QJsonArray rows;
    // The result is the number of rows added, not the number received.
    QCOMPARE(history_rules::appendNewRows(rows, array(R"([{"id":"a"},{"id":1}])"), "orders", 5000), 2);
    // "1" is the row 1 already read; "a" again too.
    QCOMPARE(history_rules::appendNewRows(rows, array(R"([{"id":"1"},{"id":"a"},{"id":"b"},{"id":"b"}])"),
                                          "orders", 6000),
             1);
    // The second page had four rows, but "1" and "a" were known and "b" came twice, so one was
    // added to the first two. Ids are compared as text, which makes the number 1 and the string
    // "1" the same row.
    QCOMPARE(rows.size(), 3);
    // The first row keeps the time of its own page although "a" came again at 6000. The receive
    // time is paired with the server time of the same reply, so mixing the two would shift the
    // cancel deadline.
    QCOMPARE(rows.at(0).toObject().value("_client_received_ms").toInteger(), 5000);
    QCOMPARE(rows.at(2).toObject().value("_client_received_ms").toInteger(), 6000);
    QJsonArray bills;
    QCOMPARE(history_rules::appendNewRows(bills, array(R"([{"id":"e-1"}])"), "bills", 5000), 1);
    // Bills have no deadline to work out, so they are not stamped with a receive time.
    QVERIFY(!bills.at(0).toObject().contains("_client_received_ms"));
}

void ControllerBillingRulesTest::firstPageReplacesInPlace() {
    QJsonArray rows = array(R"([{"id":"a","state":"pending","_client_received_ms":1},{"id":"b"}])");
    history_rules::mergeFirstPage(rows, array(R"([{"id":"c"},{"id":"a","state":"paid"}])"), "orders", 7000);
    // "a" is replaced where it stood and gets the new time, "b" stays although the page lacks it,
    // and "c" goes to the end although it came first. The order shown to the user is made later by
    // publishedRows().
    QCOMPARE(rows, array(R"([{"id":"a","state":"paid","_client_received_ms":7000},{"id":"b"},)"
                         R"({"id":"c","_client_received_ms":7000}])"));
    QJsonArray bills = array(R"([{"id":"e-1","kind":"credit"}])");
    history_rules::mergeFirstPage(bills, array(R"([{"id":"e-2"}])"), "bills", 7000);
    // Bills merge by the same rule, again without the receive time.
    QCOMPARE(bills, array(R"([{"id":"e-1","kind":"credit"},{"id":"e-2"}])"));
}

void ControllerBillingRulesTest::cancelUntilUsesTheServiceClock_data() {
    QTest::addColumn<QString>("order");
    QTest::addColumn<qint64>("until");
    // The time left is taken from the service's two times and added to the local receive time:
    // 1000 + 300000 = 301000. A wrong local clock therefore does not matter.
    QTest::newRow("five minutes")
        << R"({"server_time":"2026-03-02T10:00:00Z","expires_at":"2026-03-02T10:05:00Z",)"
           R"("_client_received_ms":1000})"
        << qint64(301000);
    // Fractions of a second count: from 00.250 to 01.000 is 750 ms, plus 10 gives 760.
    QTest::newRow("with milliseconds")
        << R"({"server_time":"2026-03-02T10:00:00.250Z","expires_at":"2026-03-02T10:00:01Z","_client_received_ms":10})"
        << qint64(760);
    // If any of the three times is missing or unreadable, the result is 0 and not a deadline based
    // on the rest.
    QTest::newRow("no receive time")
        << R"({"server_time":"2026-03-02T10:00:00Z","expires_at":"2026-03-02T10:05:00Z"})" << qint64(0);
    QTest::newRow("no server time") << R"({"expires_at":"2026-03-02T10:05:00Z","_client_received_ms":1000})"
                                    << qint64(0);
    QTest::newRow("invalid deadline")
        << R"({"server_time":"2026-03-02T10:00:00Z","expires_at":"soon","_client_received_ms":1000})"
        << qint64(0);
}

void ControllerBillingRulesTest::cancelUntilUsesTheServiceClock() {
    QFETCH(QString, order);
    QFETCH(qint64, until);
    QCOMPARE(history_rules::cancelUntilMs(QJsonDocument::fromJson(order.toUtf8()).object()), until);
}

void ControllerBillingRulesTest::billEntryDisplay_data() {
    QTest::addColumn<QString>("entry");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("reason");
    QTest::addColumn<QString>("points");
    // The sign is always shown and thousands are grouped, and the known English reason is replaced
    // by a Chinese text.
    QTest::newRow("reserve") << R"({"kind":"reserve","paid_delta":-1200,"reason":"session reservation"})"
                             << "会话预留"
                             << "为本次 AI 会话临时预留，不是实际扣费"
                             << "-1,200 积分";
    // An empty reason, like a missing one in the next row, gets a text that belongs to the kind.
    QTest::newRow("credit") << R"({"kind":"credit","paid_delta":5000,"reason":""})"
                            << "积分到账"
                            << "积分已到账"
                            << "+5,000 积分";
    // Paid and gift points are added before formatting: 1000000 + 234567 = 1234567.
    QTest::newRow("credit with gift") << R"({"kind":"credit","paid_delta":1000000,"gift_delta":234567})"
                                      << "积分到账"
                                      << "积分已到账"
                                      << "+1,234,567 积分";
    // The reason is the same as in the next row, but nothing was charged, so another text is
    // chosen by the total. Zero is written without a sign.
    QTest::newRow("consume of nothing") << R"({"kind":"consume","reason":"upstream confirmed settlement"})"
                                        << "AI 消耗"
                                        << "本次会话已核验，未产生实际扣费"
                                        << "0 积分";
    // A consume entry also counts what is taken from held points: -10 - 5 - 1 = -16.
    QTest::newRow("consume counts the held parts")
        << R"({"kind":"consume","paid_delta":-10,"paid_held_delta":-5,"gift_held_delta":-1,)"
           R"("reason":"upstream confirmed settlement"})"
        << "AI 消耗"
        << "已按上游确认的实际使用时长结算"
        << "-16 积分";
    // Counting the held part here would give 30 - 30 = 0 and hide the points returned, so held
    // parts are left out for this kind.
    QTest::newRow("release ignores the held parts")
        << R"({"kind":"release","paid_delta":30,"paid_held_delta":-30,"reason":"unused reservation released"})"
        << "预留退回"
        << "未使用的预留积分已退回可用余额"
        << "+30 积分";
    QTest::newRow("expire")
        << R"({"kind":"expire","gift_delta":-7,"reason":"purchased points validity expired"})"
        << "积分到期"
        << "积分已超过有效期"
        << "-7 积分";
    // A reason already in Chinese is shown as it came, while an unknown English one, as in the
    // next row, gives way to a general text.
    QTest::newRow("refund keeps a Chinese reason")
        << R"({"kind":"refund","paid_delta":-100,"reason":"订单退款"})"
        << "退款调整"
        << "订单退款"
        << "-100 积分";
    QTest::newRow("an unknown English reason")
        << R"({"kind":"refund","paid_delta":-100,"reason":"chargeback"})"
        << "退款调整"
        << "积分账户变动"
        << "-100 积分";
    // A kind the client does not know still gets a title, a reason and its points, so the entry is
    // not lost.
    QTest::newRow("an unknown kind") << R"({"kind":"bonus","gift_delta":3})"
                                     << "积分变动"
                                     << "积分账户变动"
                                     << "+3 积分";
}

void ControllerBillingRulesTest::billEntryDisplay() {
    QFETCH(QString, entry);
    QFETCH(QString, title);
    QFETCH(QString, reason);
    QFETCH(QString, points);
    const QJsonObject shown =
        history_rules::billEntryDisplay(QJsonDocument::fromJson(entry.toUtf8()).object());
    QCOMPARE(shown.value("display_title").toString(), title);
    QCOMPARE(shown.value("display_reason").toString(), reason);
    QCOMPARE(shown.value("display_points").toString(), points);
}

void ControllerBillingRulesTest::orderFilters_data() {
    QTest::addColumn<QVariantMap>("filters");
    QTest::addColumn<QStringList>("shown");
    // Sorting is by creation time, newest first. o-4 has none and goes last, although it is
    // pending.
    QTest::newRow("none: newest first, no date last")
        << QVariantMap() << QStringList{"o-3", "o-1", "o-2", "o-4"};
    // "all" has the same effect as leaving the filter out; it is not compared with the rows'
    // values.
    QTest::newRow("all of everything")
        << QVariantMap{{"state", "all"}, {"channel", "all"}, {"currency", "all"}}
        << QStringList{"o-3", "o-1", "o-2", "o-4"};
    // o-1 was made at 20:00 UTC on 1 March, which is 04:00 local time on the 2nd. o-2, at 15:59:59
    // UTC, is 23:59:59 local time on the 1st and misses the day by one second.
    QTest::newRow("one local day, inclusive")
        << QVariantMap{{"from", "2026-03-02"}, {"to", "2026-03-02"}} << QStringList{"o-1"};
    // A row without a date stays unless "from" is set.
    QTest::newRow("to the UTC day of a local next day")
        << QVariantMap{{"to", "2026-03-01"}} << QStringList{"o-2", "o-4"};
    // o-4 disappears here because a row without a date cannot be shown to lie after the start.
    QTest::newRow("from a local day") << QVariantMap{{"from", "2026-03-02"}} << QStringList{"o-3", "o-1"};
    QTest::newRow("pending") << QVariantMap{{"state", "pending"}} << QStringList{"o-1", "o-4"};
    // The filter works on the state as displayed, so the word sent by the service, cancelled, is
    // not what is compared. The same holds for credited below.
    QTest::newRow("cancelled reads closed") << QVariantMap{{"state", "closed"}} << QStringList{"o-2"};
    QTest::newRow("credited") << QVariantMap{{"state", "credited"}} << QStringList{"o-3"};
    QTest::newRow("channel with every state")
        << QVariantMap{{"state", "all"}, {"channel", "wechat"}} << QStringList{"o-2"};
    // o-2 and o-4 carry no currency and are treated as CNY, so older rows without the member are
    // still found.
    QTest::newRow("missing currency is CNY")
        << QVariantMap{{"currency", "CNY"}} << QStringList{"o-1", "o-2", "o-4"};
    QTest::newRow("USD") << QVariantMap{{"currency", "USD"}} << QStringList{"o-3"};
    // The keyword is trimmed and compared without regard to case before it is looked for in the
    // row.
    QTest::newRow("keyword in another case") << QVariantMap{{"keyword", "  P-300 "}} << QStringList{"o-2"};
    // The search runs over member names as well as values, so a name that all four rows have
    // matches all of them.
    QTest::newRow("keyword of a member name")
        << QVariantMap{{"keyword", "PACKAGE_CODE"}} << QStringList{"o-3", "o-1", "o-2", "o-4"};
    // The deadline is added before the search, so it is found even in rows where it is 0.
    QTest::newRow("keyword of an added member")
        << QVariantMap{{"keyword", "cancel_until_ms"}} << QStringList{"o-3", "o-1", "o-2", "o-4"};
    // display_state is added only after the search, unlike the deadline in the row above, so the
    // order of these two steps is visible in the results.
    QTest::newRow("display_state is not searched")
        << QVariantMap{{"keyword", "display_state"}} << QStringList{};
    // o-4 passes the state and channel filters but has no dates, so nothing in it contains 2026. A
    // row must pass every filter that is set.
    QTest::newRow("filters together")
        << QVariantMap{{"state", "pending"}, {"channel", "alipay"}, {"keyword", "2026"}}
        << QStringList{"o-1"};
}

void ControllerBillingRulesTest::orderFilters() {
    QFETCH(QVariantMap, filters);
    QFETCH(QStringList, shown);
    const QVariantList rows = history_rules::publishedRows("orders", array(kOrders), filters);
    QCOMPARE(ids(rows), shown);
    // The members added for display must be on each published row, whichever filter was used,
    // since the view reads them without knowing the filter.
    for (const QVariant& row : rows) {
        const QVariantMap map = row.toMap();
        QVERIFY(map.contains("display_state"));
        QVERIFY(map.contains("cancel_until_ms"));
        // A filter may have removed this order, so its value is checked only where it appears.
        if (map.value("id") == "o-1")
            QCOMPARE(map.value("cancel_until_ms").toLongLong(), 901000); // 1000 + 15 minutes
        if (map.value("id") == "o-2")
            QCOMPARE(map.value("display_state").toString(), QStringLiteral("closed"));
    }
}

void ControllerBillingRulesTest::billFiltersIgnoreChannelAndCurrency() {
    const QJsonArray bills =
        array(R"([{"id":"e-1","kind":"reserve","paid_delta":-1200,"created_at":"2026-03-02T01:00:00Z"},
                                      {"id":"e-2","kind":"credit","paid_delta":5000,"created_at":"2026-03-02T02:00:00Z"}])");
    // The bills have neither channel nor currency, so applying those two filters would drop both
    // rows. The state filter is compared with the entry's kind.
    const QVariantList rows = history_rules::publishedRows(
        "bills", bills, {{"channel", "wechat"}, {"currency", "USD"}, {"state", "reserve"}});
    QCOMPARE(ids(rows), QStringList{"e-1"});
    const QVariantMap row = rows.first().toMap();
    QCOMPARE(row.value("display_state").toString(), QStringLiteral("reserve"));
    QCOMPARE(row.value("display_points").toString(), QStringLiteral("-1,200 积分"));
    // The cancel deadline belongs to orders and is not added to bills.
    QVERIFY(!row.contains("cancel_until_ms"));
    // The decoration is searched too.
    QCOMPARE(ids(history_rules::publishedRows("bills", bills, {{"keyword", "+5,000"}})), QStringList{"e-2"});
}

// Uses a core application without a graphical platform, which is enough because these rules open
// no window.
QTEST_GUILESS_MAIN(ControllerBillingRulesTest)
#include "controller_billing_rules_test.moc"
