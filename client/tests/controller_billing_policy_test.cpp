// The payment policy against the service stand-in: channels by currency, the custom top-up offer, the
// fall-back to an offered currency with its waiters served once, failures, one request for many callers,
// and the dispatcher's currency, package and channel branches.

#include "support/account_steps.h"
#include "support/billing_fixture.h"
#include "support/controller_rig.h"

#include <QSignalSpy>
#include <QTest>

using namespace billing_replies;

// Each slot scripts the service's answer for one currency's package list, sets controller state
// directly, sends an action, and then reads back published state and recorded requests. Slots and
// data rows share nothing, because init() and cleanup() run around each of them and the rig is
// made anew.
class ControllerBillingPolicyTest : public BillingTest {
    Q_OBJECT

public:
    // Qt Test calls this static hook before QTEST_MAIN creates the application object, so
    // preparation that has to precede the application belongs here and not in initTestCase().
    static void initMain() { ControllerRig::prepareApplication(); }

private slots:
    // Runs once before the tests. Several of them compare status and package texts with English
    // literals, and a failure here makes Qt Test skip them all.
    void initTestCase() { QVERIFY(ControllerRig::installEnglish()); }
    void init();
    // Runs after each data row too, even a failed one, so a scripted reply or a pending request
    // never reaches the next row.
    void cleanup() { m_rig.reset(); }

    // Qt Test pairs a slot with its table by the "_data" suffix, so the two must be renamed
    // together.
    void channelsFollowTheCurrency_data();
    void channelsFollowTheCurrency();
    void customTopUpOnlyFromExactly100_data();
    void customTopUpOnlyFromExactly100();
    void unofferedCurrencyFallsBackAndServesWaitersOnce();
    void failureSuspendsNewPayments();
    void callsInFlightShareOneRequest();
    void currencyAction_data();
    void currencyAction();
    void packageChoiceReChoosesTheChannel();
    void usdtOnlyForAnEligiblePackage_data();
    void usdtOnlyForAnEligiblePackage();
    void reloadDropsAPackageNoLongerForSale();
    void longPackageTextsAreCut();
    void aReplyDroppedBySignInLeavesNoPolicyInFlight();
    void channelAllowedForAnOrderFollowsEveryCurrencyPolicy_data();
    void channelAllowedForAnOrderFollowsEveryCurrencyPolicy();

private:
    // Sends "paymentPolicy" and waits for its reply.
    bool loadPolicy();
    int packageRequests(const QString& currency) const;
};

// The rig must be running before signIn(), since cleanup() left m_rig empty. Tests that compare
// the whole request list depend on this setup leaving no API request on record.
void ControllerBillingPolicyTest::init() {
    QVERIFY(startRig());
    m_rig->access().signIn();
}

// Works only for the first policy of a test. It waits for channelPolicy to become non-empty, so
// with a policy already loaded it would return at once with the old one; later reads are awaited
// through a value that the new reply changes.
bool ControllerBillingPolicyTest::loadPolicy() {
    controller().action(QStringLiteral("paymentPolicy"));
    // qWaitFor keeps the event loop running, which the reply needs in order to arrive, and gives
    // false on timeout so that the caller's QVERIFY fails.
    return QTest::qWaitFor([&] { return !state("channelPolicy").toMap().isEmpty(); });
}

int ControllerBillingPolicyTest::packageRequests(const QString& currency) const {
    int count = 0;
    // The whole target is compared, so a request for another currency's packages is not counted.
    for (const RecordedRequest& request : m_rig->apiRequests())
        if (request.target == packagesTarget(currency))
            ++count;
    return count;
}

void ControllerBillingPolicyTest::channelsFollowTheCurrency_data() {
    QTest::addColumn<QString>("currency");
    QTest::addColumn<QString>("unavailable");
    QTest::addColumn<bool>("purchaseEnabled");
    QTest::addColumn<QVariantList>("offered"); // alipay, wechat, usdt
    // The service marks all three channels available in this row, so the missing usdt comes from
    // the currency alone.
    QTest::newRow("CNY: never usdt") << "CNY"
                                     << "" << true << QVariantList{true, true, false};
    QTest::newRow("USD: only usdt") << "USD"
                                    << "" << true << QVariantList{false, false, true};
    QTest::newRow("CNY without wechat") << "CNY"
                                        << "wechat" << true << QVariantList{true, false, false};
    // With its one channel gone, USD offers nothing: alipay and wechat do not step in, although
    // purchases as such remain enabled.
    QTest::newRow("USD without usdt") << "USD"
                                      << "usdt" << true << QVariantList{false, false, false};
    // The closed shop overrides channels that the service still lists as available.
    QTest::newRow("purchases closed") << "CNY"
                                      << "" << false << QVariantList{false, false, false};
}

void ControllerBillingPolicyTest::channelsFollowTheCurrency() {
    QFETCH(QString, currency);
    QFETCH(QString, unavailable);
    QFETCH(bool, purchaseEnabled);
    QFETCH(QVariantList, offered);
    QJsonObject policy = currency == "CNY" ? cnyPolicy() : usdPolicy();
    policy.insert("purchase_enabled", purchaseEnabled);
    QJsonArray channels;
    // Exactly one channel can differ per row: "wechat" as the unavailable one gives true, false,
    // true, and an empty name matches none, so all three stay available.
    for (const QString channel : {"alipay", "wechat", "usdt"})
        channels.append(QJsonObject{{"channel", channel}, {"available", channel != unavailable}});
    policy.insert("payment_channels", channels);
    m_rig->service().setReply("GET", packagesTarget(currency), ok(policy));
    // The currency must be set before the action, because it decides which package list is
    // requested and so which scripted reply is used.
    m_rig->access().setState("currency", currency);
    controller().action("paymentPolicy");
    QTRY_VERIFY(!state("channelPolicy").toMap().isEmpty());
    // The outer parentheses keep the commas of the braced list from splitting the macro's
    // arguments.
    QCOMPARE((QVariantList{state("alipay"), state("wechat"), state("usdt")}), offered);
    QCOMPARE(state("purchaseEnabled").toBool(), purchaseEnabled);
    // channelPolicy holds a channel's own availability before the currency rule is applied. In the
    // row "USD: only usdt" its alipay entry is true while the published "alipay" key is false;
    // closing purchases turns the entry false as well.
    QCOMPARE(state("channelPolicy").toMap().value(unavailable.isEmpty() ? "alipay" : unavailable).toBool(),
             unavailable.isEmpty() && purchaseEnabled);
    QCOMPARE(packageRequests(currency), 1);
}

// Each row changes one member of the fixture's offer, so a refusal can be traced to that member.
// An empty member name leaves the offer as it is.
void ControllerBillingPolicyTest::customTopUpOnlyFromExactly100_data() {
    QTest::addColumn<QString>("member");
    QTest::addColumn<QJsonValue>("value");
    QTest::addColumn<bool>("offered");
    QTest::newRow("minimum 10000") << "" << QJsonValue() << true;
    // The amounts are minor units, so 10000 is 100.00 yuan. Rows on both sides of it show a test
    // for equality, not a lower or upper limit.
    QTest::newRow("minimum 9999") << "minimum_minor" << QJsonValue(9999) << false;
    QTest::newRow("minimum 10001") << "minimum_minor" << QJsonValue(10001) << false;
    QTest::newRow("minimum 20000") << "minimum_minor" << QJsonValue(20000) << false;
    QTest::newRow("minimum 5000") << "minimum_minor" << QJsonValue(5000) << false;
    // The right digits in the wrong JSON type are refused, so the minimum is not converted from
    // text.
    QTest::newRow("minimum as text") << "minimum_minor" << QJsonValue("10000") << false;
    QTest::newRow("another code") << "code" << QJsonValue("custom") << false;
    // An offer whose terms are zero is dropped as a whole instead of being shown with a zero in
    // it.
    QTest::newRow("no points per yuan") << "points_per_yuan" << QJsonValue(0) << false;
    QTest::newRow("no validity") << "validity_months" << QJsonValue(0) << false;
    QTest::newRow("no quote key") << "quote_key" << QJsonValue("") << false;
}

void ControllerBillingPolicyTest::customTopUpOnlyFromExactly100() {
    QFETCH(QString, member);
    QFETCH(QJsonValue, value);
    QFETCH(bool, offered);
    QJsonObject policy = cnyPolicy();
    QJsonObject custom = policy.value("custom_recharge").toObject();
    if (!member.isEmpty())
        custom.insert(member, value);
    policy.insert("custom_recharge", custom);
    m_rig->service().setReply("GET", packagesTarget("CNY"), ok(policy));
    controller().action("paymentPolicy");
    // Four packages come with or without the custom offer, so waiting for at least four ends in
    // both cases. Waiting for five would time out in the refused rows; the exact count follows
    // below.
    QTRY_COMPARE(state("packages").toList().size() >= 4, true);
    const QVariantList packages = state("packages").toList();
    QCOMPARE(packages.size(), offered ? 5 : 4);
    if (!offered)
        return;
    const QVariantMap expected{
        {"code", "custom-recharge"},
        {"currency", "CNY"},
        {"name", shown("自定义充值")},
        {"custom", true},
        {"eligible", true},
        {"minimum_minor", 10000},
        {"points_per_yuan", 10},
        {"validity_months", 12},
        {"payment_channels", QVariantList{"alipay", "wechat"}},
        {"pricing", QVariantMap{{"quote_key", "q-custom"}, {"promotion_allow_coupon", false}}}};
    // Going through JSON removes differences between integer types inside the variants, such as
    // int against a 64-bit integer. Whole objects are compared, so an extra or missing member
    // fails too.
    QCOMPARE(QJsonObject::fromVariantMap(packages.last().toMap()), QJsonObject::fromVariantMap(expected));
    // The expected name above went through shown() as well, so only this literal proves that the
    // English text is really in use.
    QCOMPARE(packages.last().toMap().value("name").toString(), QStringLiteral("Custom recharge"));
}

void ControllerBillingPolicyTest::unofferedCurrencyFallsBackAndServesWaitersOnce() {
    // USD is asked for while the service sells CNY only.
    QJsonObject onlyCny = cnyPolicy();
    onlyCny.insert("currencies", QJsonArray{"CNY"});
    // This reply is held back, so both repeatPurchase calls are waiting when it arrives. It names
    // CNY as the sole currency, which sends the controller on to a second request.
    m_rig->service().setReply("GET", packagesTarget("USD"), ok(onlyCny, 200));
    m_rig->service().setReply("GET", packagesTarget("CNY"), ok(onlyCny));
    m_rig->service().setReply("GET", ControllerRig::apiPath("account/orders?page=1"),
                              ok(object(R"({"items":[],"total":0})")));
    m_rig->access().setState("currency", "USD");
    // The selection and the accepted agreement are set only so that the checks below can see the
    // fall-back clear them.
    m_rig->access().setState("selectedPackage", QVariantMap{{"code", "u-10"}, {"eligible", true}});
    m_rig->access().setState("purchaseAgreementAccepted", true);
    controller().action("repeatPurchase"); // a waiter of the policy
    controller().action("repeatPurchase"); // a second one, while the request is out
    QTRY_COMPARE(state("status").toString(), shown("暂无成功充值记录，请选择套餐"));
    // Gives a surplus request time to show up; without the pause the exact list below could pass
    // too early.
    QTest::qWait(100);
    QStringList targets;
    for (const RecordedRequest& request : m_rig->apiRequests())
        targets.append(QString::fromUtf8(request.target));
    // The order matters: the waiters are held through the USD reply and go on only after the CNY
    // one. Two waiters make two order reads, so neither was lost and neither was served by both
    // replies.
    QCOMPARE(targets,
             (QStringList{QString::fromUtf8(packagesTarget("USD")), QString::fromUtf8(packagesTarget("CNY")),
                          "/next/api/account/orders?page=1", "/next/api/account/orders?page=1"}));
    QCOMPARE(state("currency").toString(), QStringLiteral("CNY"));
    QCOMPARE(state("currencies").toList(), QVariantList{"CNY"});
    // A package chosen under the old currency and the agreement accepted for it do not carry over
    // to the new one.
    QCOMPARE(state("selectedPackage").toMap(), QVariantMap());
    QCOMPARE(state("purchaseAgreementAccepted").toBool(), false);
    QCOMPARE(state("purchaseEnabled").toBool(), true); // from the CNY reply
}

void ControllerBillingPolicyTest::failureSuspendsNewPayments() {
    // A good policy is loaded first, so the false values checked later are a change made by the
    // failure and not the starting state.
    QVERIFY(loadPolicy());
    QTRY_COMPARE(state("alipay").toBool(), true);
    const QVariantList packages = state("packages").toList();
    m_rig->service().setReply("GET", packagesTarget("CNY"), failure(502));
    // Forgets the first policy read, so the final count covers only what repeatPurchase causes.
    m_rig->service().clearRequests();
    // This action is used instead of "paymentPolicy" because it leaves a waiter behind, and the
    // waiter must also learn of the failure.
    controller().action("repeatPurchase");
    QTRY_COMPARE(state("status").toString(), shown("支付配置暂未同步，已暂停新支付"));
    // The line above would still hold if the translation were missing, so the English text is
    // checked literally.
    QCOMPARE(state("status").toString(),
             QStringLiteral("Payment configuration is not synchronized, new payments are suspended."));
    QCOMPARE(state("purchaseEnabled").toBool(), false);
    QCOMPARE((QVariantList{state("alipay"), state("wechat"), state("usdt")}),
             (QVariantList{false, false, false}));
    QCOMPARE(state("packages").toList(), packages); // the catalogue stays
    QTest::qWait(100);
    QCOMPARE(m_rig->apiRequests().size(), 1); // the waiter heard false: no history read
}

void ControllerBillingPolicyTest::callsInFlightShareOneRequest() {
    // The delay keeps the request open while the three calls below are made.
    m_rig->service().setReply("GET", packagesTarget("CNY"), ok(cnyPolicy(), 300));
    for (int i = 0; i < 3; ++i)
        controller().action("paymentPolicy");
    // purchaseEnabled turning true marks the moment the shared reply has been applied.
    QTRY_COMPARE(state("purchaseEnabled").toBool(), true);
    // A second or third request might be sent only after the first answer, so the count is read
    // after a pause.
    QTest::qWait(100);
    QCOMPARE(packageRequests("CNY"), 1);
    controller().action("paymentPolicy"); // answered: the next call asks again
    QTRY_COMPARE(packageRequests("CNY"), 2);
}

void ControllerBillingPolicyTest::currencyAction_data() {
    QTest::addColumn<QString>("code");
    QTest::addColumn<QVariantList>("currencies");
    QTest::addColumn<bool>("policyOut");
    QTest::addColumn<QString>("status");
    QTest::addColumn<QString>("currency");
    // EUR is refused although the list contains it: the accepted codes do not come from the
    // service's list alone. No status is shown, unlike for USD when it is not on sale.
    QTest::newRow("not a currency of the shop") << "EUR" << QVariantList{"CNY", "EUR"} << false << ""
                                                << "CNY";
    // Codes are matched exactly, without folding case.
    QTest::newRow("lower case") << "usd" << QVariantList{"CNY", "USD"} << false << ""
                                << "CNY";
    QTest::newRow("USD not on sale") << "USD" << QVariantList{"CNY"} << false << "此币种暂未开售"
                                     << "CNY";
    // Choosing the current currency again must not clear the package, channel or coupon, nor start
    // a request.
    QTest::newRow("unchanged") << "CNY" << QVariantList{"CNY", "USD"} << false << ""
                               << "CNY";
    QTest::newRow("while the policy is read")
        << "USD" << QVariantList{"CNY", "USD"} << true << "正在同步支付配置，请稍后切换币种"
        << "CNY";
    QTest::newRow("USD on sale") << "USD" << QVariantList{"CNY", "USD"} << false << ""
                                 << "USD";
}

void ControllerBillingPolicyTest::currencyAction() {
    QFETCH(QString, code);
    QFETCH(QVariantList, currencies);
    QFETCH(bool, policyOut);
    QFETCH(QString, status);
    QFETCH(QString, currency);
    if (policyOut) {
        // The request is never answered, so the policy stays in flight for the whole row. The wait
        // below makes sure it has really gone out before the switch is tried.
        m_rig->service().setReply("GET", packagesTarget("CNY"), ScriptedReply::none());
        controller().action("paymentPolicy");
        QVERIFY(m_rig->waitForApiRequests(1));
    }
    // Set after the request went out and before the snapshot. Package, channel and coupon get
    // values so that both a reset and the lack of one can be seen.
    m_rig->access().setState("currencies", currencies);
    m_rig->access().setState("selectedPackage", QVariantMap{{"code", "p-100"}, {"eligible", true}});
    m_rig->access().setState("channel", "alipay");
    m_rig->access().setState("purchaseCoupon", "SPRING");
    const QVariantMap before = controller().state();
    controller().action("currency", {{"currency", code}});
    QCOMPARE(state("status").toString(), status.isEmpty() ? QString() : shown(status.toUtf8().constData()));
    QCOMPARE(state("currency").toString(), currency);
    const bool switched = currency != "CNY";
    if (!switched) {
        // The status may change on a refusal, so its old value is put back before comparing. Every
        // other key of the state must then be untouched.
        QVariantMap after = controller().state();
        after.insert("status", before.value("status"));
        QCOMPARE(after, before);
        QTest::qWait(100);
        QCOMPARE(packageRequests("USD"), 0);
        return;
    }
    // These are plain comparisons without waiting: the switch clears the old currency's choices
    // and catalogue at once, before the USD reply arrives.
    QCOMPARE(state("selectedPackage").toMap(), QVariantMap());
    QCOMPARE(state("channel").toString(), QString());
    QCOMPARE(state("purchaseCoupon").toString(), QString());
    QCOMPARE(state("packages").toList(), QVariantList());
    QTRY_COMPARE(packageRequests("USD"), 1);
    // Turns true only after the USD policy has been applied, which shows that the switch also
    // loaded the new currency.
    QTRY_COMPARE(state("usdt").toBool(), true);
}

void ControllerBillingPolicyTest::packageChoiceReChoosesTheChannel() {
    QVERIFY(loadPolicy());
    QTRY_COMPARE(state("packages").toList().size(), 5);
    // The list is copied once, so the indexes used by select() refer to the same packages
    // throughout.
    const QVariantList packages = state("packages").toList();
    auto select = [&](int index) { controller().action("selectPackage", {{"package", packages.at(index)}}); };
    // No channel has been chosen yet, so the first one usable for this package is taken.
    select(0); // p-100
    QCOMPARE(state("channel").toString(), QStringLiteral("alipay"));
    controller().action("channel", {{"channel", "wechat"}});
    QCOMPARE(state("channel").toString(), QStringLiteral("wechat"));
    select(0); // the same package keeps a channel that still works
    QCOMPARE(state("channel").toString(), QStringLiteral("wechat"));
    select(1); // another package: chosen afresh
    QCOMPARE(state("channel").toString(), QStringLiteral("alipay"));
    select(2); // p-300 is paid by WeChat only
    QCOMPARE(state("channel").toString(), QStringLiteral("wechat"));
    // A refused channel reports its reason and leaves the working choice in place.
    controller().action("channel", {{"channel", "alipay"}});
    QCOMPARE(state("status").toString(), shown("该支付方式当前不可用"));
    QCOMPARE(state("channel").toString(), QStringLiteral("wechat"));
    controller().action("channel", {{"channel", "usdt"}}); // never in CNY
    QCOMPARE(state("channel").toString(), QStringLiteral("wechat"));
    m_rig->access().setState("status", QString());
    select(3); // p-old
    QCOMPARE(state("status").toString(), shown("该套餐当前不可购买"));
    QCOMPARE(state("selectedPackage").toMap().value("code").toString(), QStringLiteral("p-300"));
    // The next refusal gives the same text as the last one, so without clearing it the check below
    // would pass on the old status.
    m_rig->access().setState("status", QString());
    // A package without the "eligible" field counts as not for sale, and the earlier selection of
    // p-300 stays.
    controller().action("selectPackage", {{"package", QVariantMap{{"code", "p-200"}}}}); // no "eligible"
    QCOMPARE(state("status").toString(), shown("该套餐当前不可购买"));
    QCOMPARE(state("selectedPackage").toMap().value("code").toString(), QStringLiteral("p-300"));
}

void ControllerBillingPolicyTest::usdtOnlyForAnEligiblePackage_data() {
    QTest::addColumn<QJsonValue>("eligible"); // undefined: the package lacks the field
    QTest::addColumn<bool>("offered");
    QTest::newRow("eligible") << QJsonValue(true) << true;
    QTest::newRow("not eligible") << QJsonValue(false) << false;
    QTest::newRow("field missing") << QJsonValue(QJsonValue::Undefined) << false;
}

void ControllerBillingPolicyTest::usdtOnlyForAnEligiblePackage() {
    QFETCH(QJsonValue, eligible);
    QFETCH(bool, offered);
    QJsonObject policy = usdPolicy();
    QJsonArray items = policy.value("items").toArray();
    QJsonObject package = items.at(0).toObject();
    package.remove("usdt_eligible");
    // The field was removed just above, so the "field missing" row sends a package that really
    // lacks it, not one holding null or false.
    if (!eligible.isUndefined())
        package.insert("usdt_eligible", eligible);
    items.replace(0, package);
    policy.insert("items", items);
    m_rig->service().setReply("GET", packagesTarget("USD"), ok(policy));
    m_rig->access().setState("currency", QStringLiteral("USD"));
    QVERIFY(loadPolicy());
    // usdt is open for the currency in all three rows, so the differences below come from the
    // package alone.
    QTRY_COMPARE(state("usdt").toBool(), true);
    controller().action("selectPackage", {{"package", package.toVariantMap()}});
    // For an ineligible package no channel is chosen at all, since USD has no other to fall back
    // to.
    QCOMPARE(state("channel").toString(), offered ? QStringLiteral("usdt") : QString());
    m_rig->access().setState("status", QString());
    // Asking for the channel by hand follows the same rule as the automatic choice, and here the
    // refusal also gives a status.
    controller().action("channel", {{"channel", "usdt"}});
    QCOMPARE(state("channel").toString(), offered ? QStringLiteral("usdt") : QString());
    QCOMPARE(state("status").toString(), offered ? QString() : shown("该支付方式当前不可用"));
}

void ControllerBillingPolicyTest::reloadDropsAPackageNoLongerForSale() {
    QVERIFY(loadPolicy());
    QTRY_COMPARE(state("packages").toList().size(), 5);
    controller().action("selectPackage", {{"package", state("packages").toList().at(0)}});
    QJsonObject policy = cnyPolicy();
    QJsonArray items = policy.value("items").toArray();
    QJsonObject first = items.at(0).toObject();
    // The package stays in the list under the same code and only loses its eligibility, so finding
    // the code again is not enough to keep the selection.
    first.insert("eligible", false);
    items.replace(0, first);
    policy.insert("items", items);
    m_rig->service().setReply("GET", packagesTarget("CNY"), ok(policy));
    controller().action("paymentPolicy");
    QTRY_COMPARE(state("selectedPackage").toMap(), QVariantMap());
    QCOMPARE(state("currencyFeedback").toString(), shown("此币种下原套餐暂未开售，请重新选择套餐。"));
    // The channel was chosen for the dropped package, so it goes with it.
    QCOMPARE(state("channel").toString(), QString());
}

// A package's texts of about a mebibyte each reach the view cut to what a card can show, in whole code
// points ending with the cut's mark, and the rest of the package as the service sent it.
void ControllerBillingPolicyTest::longPackageTextsAreCut() {
    // One repeat is 3 code points, 4 UTF-16 units and 10 UTF-8 bytes, so the name is 1,000,000
    // bytes. The description has 2 code points and 5 bytes per repeat and reaches the same size.
    const QString name = QStringLiteral("套餐😀").repeated(100000);
    const QString description = QStringLiteral("x😀").repeated(200000);
    QJsonObject policy = cnyPolicy();
    QJsonArray items = policy.value("items").toArray();
    QJsonObject first = items.at(0).toObject();
    first.insert("name", name);
    first.insert("description", description);
    first.insert("pricing", QJsonObject{{"quote_key", "q"}, {"badge_text", name}});
    items.replace(0, first);
    policy.insert("items", items);
    m_rig->service().setReply("GET", packagesTarget("CNY"), ok(policy));
    QVERIFY(loadPolicy());
    QTRY_COMPARE(state("packages").toList().size(), 5);
    const QVariantMap shownPackage = state("packages").toList().at(0).toMap();
    const QString shownName = shownPackage.value("name").toString();
    const QString shownDescription = shownPackage.value("description").toString();
    // toUcs4() counts code points, not UTF-16 units. The limit of 4000 includes the mark, so 3999
    // are kept: 1333 whole repeats of the name, which makes 5333 units with the mark.
    QCOMPARE(shownName.toUcs4().size(), 4000);
    QVERIFY(shownName.endsWith(u'…'));
    // The mark is a single UTF-16 unit, so chopped(1) removes exactly it and leaves a true prefix
    // of the original.
    QVERIFY(name.startsWith(shownName.chopped(1)));
    QCOMPARE(shownDescription.toUcs4().size(), 4000);
    QVERIFY(shownDescription.endsWith(u'…'));
    QVERIFY(description.startsWith(shownDescription.chopped(1)));
    // A cut made by UTF-16 units could split an emoji and leave half of its surrogate pair at the
    // end.
    QVERIFY(!shownDescription.chopped(1).back().isHighSurrogate());
    // The cut reaches into the nested pricing map, while the short quote key beside it arrives
    // unchanged.
    QCOMPARE(shownPackage.value("pricing").toMap().value("badge_text").toString(), shownName);
    QCOMPARE(shownPackage.value("pricing").toMap().value("quote_key").toString(), QStringLiteral("q"));
    QCOMPARE(shownPackage.value("code"), first.value("code").toVariant());
}

// A policy read is still out when someone signs in (the currency was switched while signed out): its
// reply belongs to no account any more, and the sign-in's own policy read must go out instead of
// waiting for it.
void ControllerBillingPolicyTest::aReplyDroppedBySignInLeavesNoPolicyInFlight() {
    m_rig.reset(); // the stand-in's port is free again
    // The separate reset() above is needed because an assignment alone would build the new rig
    // before destroying the old one.
    m_rig = std::make_unique<ControllerRig>();
    // The slow reply is queued for the first USD request only; the one set below answers those
    // that follow.
    m_rig->service().queueReply("GET", packagesTarget("USD"), ok(usdPolicy(), 3000));
    m_rig->service().setReply("GET", packagesTarget("USD"), ok(usdPolicy()));
    QVERIFY(m_rig->makeReady()); // signed out
    m_rig->access().setState("currencies", QVariantList{"CNY", "USD"});
    controller().action("currency", {{"currency", "USD"}});
    // The signed-out request must be on its way before the sign-in starts, or there would be no
    // stale reply to drop.
    QVERIFY(account_steps::waitForRoute(*m_rig, "account/packages"));
    QVERIFY(account_steps::signIn(*m_rig)); // waits for the sign-in's policy answer
    // One request from the currency switch and one from the sign-in. A count of 1 would mean that
    // the sign-in had joined the abandoned request.
    QCOMPARE(packageRequests("USD"), 2);
    QCOMPARE(state("currencies").toList(), (QVariantList{"CNY", "USD"}));
}

void ControllerBillingPolicyTest::channelAllowedForAnOrderFollowsEveryCurrencyPolicy_data() {
    QTest::addColumn<QJsonValue>("everyCurrency");
    QTest::addColumn<bool>("blocked");
    // The selected currency is CNY, so the "usdt" key is false; a USD order made earlier still pays.
    QTest::newRow("usdt open for every currency") << QJsonValue(object(R"({"usdt":true})")) << false;
    QTest::newRow("usdt closed for every currency") << QJsonValue(object(R"({"usdt":false})")) << true;
    // An object without a usdt entry falls back to the published "usdt" key, which is false under
    // CNY, so the order is blocked.
    QTest::newRow("no entry: the usdt key decides") << QJsonValue(object(R"({"alipay":true})")) << true;
    QTest::newRow("an array is ignored")
        << QJsonValue(QJsonArray{"usdt"}) << false; // the CNY policy lists usdt
}

void ControllerBillingPolicyTest::channelAllowedForAnOrderFollowsEveryCurrencyPolicy() {
    QFETCH(QJsonValue, everyCurrency);
    QFETCH(bool, blocked);
    QJsonObject policy = cnyPolicy();
    policy.insert("all_payment_channels", everyCurrency);
    m_rig->service().setReply("GET", packagesTarget("CNY"), ok(policy));
    // The order is in place before the policy is read, so the block has to be worked out again
    // when the reply arrives.
    m_rig->access().applyOrder(pendingOrder("o-usd", "usdt", "USD", 1000));
    controller().action("paymentPolicy");
    QTRY_VERIFY(!state("channelPolicy").toMap().isEmpty());
    // The same in each row, which shows that checkoutBlocked for an existing order does not simply
    // repeat this key.
    QCOMPARE(state("usdt").toBool(), false);
    QCOMPARE(state("checkoutBlocked").toBool(), blocked);
    QCOMPARE(state("paymentPhase").toString(),
             blocked ? QStringLiteral("disabled") : QStringLiteral("pending"));
}

// Generates main(). The .moc include after it is needed because the Q_OBJECT class is declared in
// a .cpp file.
QTEST_MAIN(ControllerBillingPolicyTest)
#include "controller_billing_policy_test.moc"
