/*
 * Takes a purchase from a checked and priced draft to points in the wallet. Creating stores the
 * order, checkout hands out the means of payment and starts the automatic payment clock, and the
 * points are posted either by the periodic advance or by a visit to the cashier page. A pending
 * order ends as credited or closed and does not come back from either. Expiry takes effect through
 * advance, so it has to be called regularly. Orders live in a hash, with a separate list keeping
 * the sequence in which they were created.
 */
#include "service/order_desk.h"

#include "service/service_reply.h"

#include <QJsonArray>
#include <QLoggingCategory>
#include <QRandomGenerator>
#include <algorithm>

Q_LOGGING_CATEGORY(orderLog, "zolte.standin.orders")

namespace {

constexpr int kPageSize = 10;

QString tronAddress() {
    static const QString alphabet =
        QStringLiteral("123456789ABCDEFGHJKLMNPQRSTUVWXYZabcdefghijkmnopqrstuvwxyz");
    QString address = QStringLiteral("T");
    for (int i = 0; i < 33; ++i)
        address += alphabet.at(int(QRandomGenerator::system()->bounded(alphabet.size())));
    return address;
}

// Micro-units of a USDT amount as the text "12.345".
QString usdtText(qint64 micro) {
    // The fraction is cut to three digits and padded with zeros: 12,345,678 becomes "12.345" and
    // 5,007,000 becomes "5.007".
    return QStringLiteral("%1.%2")
        .arg(micro / 1'000'000)
        .arg((micro % 1'000'000) / 1000, 3, 10, QLatin1Char('0'));
}

} // namespace

OrderDesk::OrderDesk(const ServiceSettings& settings, const Catalogue& catalogue, WalletBook& wallets)
    : m_settings(settings)
    , m_catalogue(catalogue)
    , m_wallets(wallets) {}

void OrderDesk::addRoutes(RouteTable& routes) {
    using Access = RouteTable::Access;
    // The placeholder in a path captures the order id, which the handlers read as the first
    // capture. The cashier page is public because it is opened through a link; the ticket in that
    // link takes the place of a session.
    routes.add("GET", QStringLiteral("account/packages"), Access::Account, this, &OrderDesk::packages);
    routes.add("POST", QStringLiteral("account/orders"), Access::Account, this, &OrderDesk::create);
    routes.add("GET", QStringLiteral("account/orders"), Access::Account, this, &OrderDesk::history);
    routes.add("POST", QStringLiteral("account/orders/{}/checkout"), Access::Account, this,
               &OrderDesk::checkout);
    routes.add("POST", QStringLiteral("account/orders/{}/refresh"), Access::Account, this,
               &OrderDesk::refresh);
    routes.add("POST", QStringLiteral("account/orders/{}/cancel"), Access::Account, this, &OrderDesk::cancel);
    routes.add("GET", QStringLiteral("/cashier/{}"), Access::Public, this, &OrderDesk::cashierPage);
}

void OrderDesk::advance(qint64 now) {
    for (Order& order : m_orders) {
        if (order.state != QLatin1String("pending"))
            continue;
        // Automatic payment needs a checkout and a setting that is not negative, and it must fall
        // strictly before the expiry. It is booked at its due time, so a late call gives the same
        // result: checkout at 1,000 with a delay of 5,000 and expiry at 8,000 is credited at 6,000
        // even when noticed at 9,000. With the expiry at 6,000 the order is closed instead.
        const qint64 payAt = order.checkoutMs + m_settings.autoPayMs;
        if (order.checkoutMs >= 0 && m_settings.autoPayMs >= 0 && payAt <= now && payAt < order.expiresMs)
            pay(order, payAt);
        else if (order.expiresMs <= now)
            order.state = QStringLiteral("closed");
    }
}

// The pointer leads into the hash and may be invalid once another order is created.
const Order* OrderDesk::find(const QString& id) const {
    const auto found = m_orders.constFind(id);
    return found == m_orders.cend() ? nullptr : &*found;
}

QString OrderDesk::cashierUrl(const Order& order) const {
    return QStringLiteral("https://%1/cashier/%2?ticket=%3")
        .arg(m_settings.cashierHost, order.id, order.ticket);
}

int OrderDesk::purchases(qint64 account, const QString& code) const {
    // Only credited orders count towards a purchase limit; pending and closed ones do not.
    return int(std::count_if(m_orders.cbegin(), m_orders.cend(), [&](const Order& order) {
        return order.account == account && order.packageCode == code &&
               order.state == QLatin1String("credited");
    }));
}

ScriptedReply OrderDesk::packages(ServiceCall& call) {
    const QString currency = call.queryText(QStringLiteral("currency"));
    const qint64 account = call.account->id;
    // The callback refers to locals of this call, so it is good only while the policy is being
    // built.
    return service_reply::data(
        m_catalogue.policy(currency.isEmpty() ? QStringLiteral("CNY") : currency,
                           [&](const QString& code) { return purchases(account, code); }));
}

std::variant<Order, ScriptedReply> OrderDesk::draft(const ServiceCall& call) const {
    // Nothing is stored here: the result is either a priced order without id, times or ticket, or
    // the refusal to send.
    Order order;
    order.account = call.account->id;
    order.currency = call.text(QStringLiteral("currency"));
    order.channel = call.text(QStringLiteral("channel"));
    order.packageCode = call.text(QStringLiteral("package_code"));
    // Normalising first makes " abc " and "ABC" the same coupon, both for the lookup and for the
    // fingerprint.
    order.couponCode = call.text(QStringLiteral("coupon_code")).trimmed().toUpper();
    // Consent must be a JSON true and name the current agreement version; consent to another
    // version is refused.
    if (call.body.value(QStringLiteral("purchase_agreement_accepted")) != QJsonValue(true) ||
        call.text(QStringLiteral("purchase_agreement_version")) !=
            QLatin1String(Catalogue::kAgreementVersion))
        return service_reply::invalid(QStringLiteral("请先阅读并同意积分购买协议"),
                                      {QStringLiteral("purchase_agreement_accepted")});
    if (!Catalogue::channelFits(order.channel, order.currency))
        return service_reply::invalid(QStringLiteral("此币种不支持该支付渠道"), {QStringLiteral("channel")});
    if (order.packageCode == QLatin1String(Catalogue::kCustomCode)) {
        // A missing or unusable amount reads as -1 and fails the minimum below, so it needs no
        // check of its own.
        const qint64 amount = call.body.value(QStringLiteral("custom_amount_minor")).toInteger(-1);
        // Both limits are included, and the amount must be whole yuan: 10,000 passes, 10,050 does
        // not.
        if (order.currency != QLatin1String("CNY") || amount < Catalogue::kCustomMinimumMinor ||
            amount > Catalogue::kCustomMaximumMinor || amount % 100 != 0)
            return service_reply::invalid(QStringLiteral("自定义金额须为 ¥100 至 ¥50000 的整元金额"),
                                          {QStringLiteral("custom_amount_minor")});
        // The quote is optional, but one that is sent must match, so a client showing an old price
        // is told instead of charged differently.
        if (call.body.contains(QStringLiteral("price_quote")) &&
            call.text(QStringLiteral("price_quote")) != QLatin1String(Catalogue::kCustomQuoteKey))
            return service_reply::failure(409, QStringLiteral("充值价格已变化，请刷新后重试"),
                                          QStringLiteral("quote_changed"));
        order.packageName = QStringLiteral("自定义充值");
        order.amountMinor = amount;
        // The smallest amount, 10,000 minor units, is 100 yuan and gives 1,000 points.
        order.paidPoints = amount / 100 * Catalogue::kCustomPointsPerYuan;
        // A coupon sent with a custom recharge is dropped without an error; the amount takes its
        // place in the fingerprint.
        order.couponCode.clear();
        order.fingerprint =
            QStringLiteral("%1|%2|%3|%4").arg(order.packageCode, order.currency, order.channel).arg(amount);
        return order;
    }
    const Package* package = m_catalogue.find(order.packageCode, order.currency);
    // An unknown package and a used-up purchase limit get the same answer. A limit of 0 skips the
    // count.
    if (!package ||
        (package->purchaseLimit > 0 && purchases(order.account, package->code) >= package->purchaseLimit))
        return service_reply::failure(409, QStringLiteral("该套餐当前不可购买"),
                                      QStringLiteral("package_unavailable"));
    // The earlier channel check was about the currency; a package may accept fewer channels than
    // its currency does.
    if (!package->channels.contains(order.channel))
        return service_reply::invalid(QStringLiteral("该套餐不支持此支付渠道"), {QStringLiteral("channel")});
    if (call.body.contains(QStringLiteral("price_quote")) &&
        call.text(QStringLiteral("price_quote")) != package->quoteKey)
        return service_reply::failure(409, QStringLiteral("套餐价格已变化，请刷新后重试"),
                                      QStringLiteral("quote_changed"));
    int discount = 0;
    // An unknown coupon is reported before the package's own rule, so the second message appears
    // only for a valid one.
    if (!order.couponCode.isEmpty()) {
        const std::optional<int> percent = Catalogue::couponPercent(order.couponCode);
        if (!percent)
            return service_reply::invalid(QStringLiteral("优惠码无效或已过期"),
                                          {QStringLiteral("coupon_code")});
        if (!package->allowCoupon)
            return service_reply::invalid(QStringLiteral("当前活动价不可叠加优惠码"),
                                          {QStringLiteral("coupon_code")});
        discount = *percent;
    }
    order.packageName = package->name;
    // The division rounds down in the buyer's favour: 9,990 with 15 percent off is 8,491.5 and
    // becomes 8,491. The points are not reduced.
    order.amountMinor = package->amountMinor * (100 - discount) / 100;
    order.paidPoints = package->paidPoints;
    order.giftPoints = package->giftPoints;
    // The fingerprint holds what the buyer chose. The create step compares it to tell a repeated
    // request from a different one under the same key.
    order.fingerprint =
        QStringLiteral("%1|%2|%3|%4").arg(order.packageCode, order.currency, order.channel, order.couponCode);
    return order;
}

ScriptedReply OrderDesk::create(ServiceCall& call) {
    std::variant<Order, ScriptedReply> drafted = draft(call);
    if (auto* refusal = std::get_if<ScriptedReply>(&drafted))
        return *refusal;
    Order order = std::get<Order>(std::move(drafted));
    order.requestKey = call.text(QStringLiteral("request_key"));
    if (order.requestKey.isEmpty())
        return service_reply::invalid(QStringLiteral("缺少请求标识"), {QStringLiteral("request_key")});
    // Request keys are unique per account. The same key with the same choice returns the earlier
    // order, marked as reused and in whatever state it has reached; with another choice it is a
    // conflict. Without this a client's retry would create a second order.
    for (const Order& earlier : m_orders) {
        if (earlier.account != order.account || earlier.requestKey != order.requestKey)
            continue;
        if (earlier.fingerprint != order.fingerprint)
            return service_reply::failure(409, QStringLiteral("请求标识已用于其他订单"),
                                          QStringLiteral("idempotency_conflict"));
        return service_reply::data(orderJson(earlier, call.now, true));
    }
    order.id = QStringLiteral("ord-") + service_text::uuid().left(18);
    order.createdMs = call.now;
    order.expiresMs = call.now + m_settings.orderLifetimeMs;
    order.ticket = service_text::randomToken(18);
    // The hash and the sequence must be filled together: the history looks each listed id up with
    // operator[], which would add an empty order for an id the hash lacks.
    m_orders.insert(order.id, order);
    m_sequence.append(order.id);
    qCInfo(orderLog).noquote() << "order" << order.id << order.packageCode << order.currency
                               << order.amountMinor << order.channel;
    return service_reply::data(orderJson(order, call.now));
}

Order* OrderDesk::ownOrder(const ServiceCall& call) {
    // An order of another account looks the same as an unknown one, so callers answer both with
    // "not found".
    const auto found = m_orders.find(call.captures.value(0));
    return found == m_orders.end() || found->account != call.account->id ? nullptr : &*found;
}

QJsonObject OrderDesk::gateWallet(const Order& order) {
    // Minor units are hundredths, so 10,000 micro-units each: an amount of 990 becomes 9,900,000,
    // shown as "9.900".
    const qint64 base = order.amountMinor * 10000;
    // The random discount runs from 0.001 to 0.099 in steps of 0.001, so the three printed digits
    // lose nothing. A draw of 41 gives 0.042 and turns 9.900 into 9.858.
    const qint64 discount = 1000 * (1 + qint64(QRandomGenerator::system()->bounded(99)));
    return {{QStringLiteral("mode"), "gate_wallet"},
            {QStringLiteral("chain"), "TRX"},
            {QStringLiteral("address"), tronAddress()},
            {QStringLiteral("base_amount"), usdtText(base)},
            {QStringLiteral("discount_amount"), usdtText(discount)},
            {QStringLiteral("amount"), usdtText(base - discount)}};
}

ScriptedReply OrderDesk::checkout(ServiceCall& call) {
    Order* order = ownOrder(call);
    if (!order)
        return service_reply::notFound();
    if (order->state != QLatin1String("pending"))
        return service_reply::failure(409, QStringLiteral("订单已结束，无法支付"),
                                      QStringLiteral("order_closed"));
    // Only the first checkout sets the time; otherwise each repeat would push the automatic
    // payment further away.
    if (order->checkoutMs < 0)
        order->checkoutMs = call.now;
    QJsonObject reply{{QStringLiteral("channel"), order->channel},
                      {QStringLiteral("expires_at"), service_text::isoTime(order->expiresMs)},
                      {QStringLiteral("server_time"), service_text::isoTime(call.now)}};
    if (order->channel == QLatin1String("usdt")) {
        // The wallet is made once and kept. Its address and discount are random, so making it
        // again would show the buyer a different address and amount for the same order.
        if (order->wallet.isEmpty()) {
            order->wallet = gateWallet(*order);
            order->usdtQuote = {{QStringLiteral("amount"), order->wallet.value(QStringLiteral("amount"))},
                                {QStringLiteral("asset"), "USDT"}};
        }
        reply.insert(QStringLiteral("payment_mode"), "gate_wallet");
        reply.insert(QStringLiteral("wallet"), order->wallet);
        reply.insert(QStringLiteral("usdt_quote"), order->usdtQuote);
    } else {
        reply.insert(QStringLiteral("payment_mode"), "cashier");
        // Both fields carry the same cashier link; only the name depends on the channel.
        reply.insert(order->channel == QLatin1String("wechat") ? QStringLiteral("code_url")
                                                               : QStringLiteral("url"),
                     cashierUrl(*order));
    }
    // The link is logged for USDT orders too, and it pays them as well, since the cashier page
    // does not look at the channel.
    qCInfo(orderLog).noquote() << "checkout of" << order->id << "- pay at" << cashierUrl(*order);
    return service_reply::data(reply);
}

ScriptedReply OrderDesk::refresh(ServiceCall& call) {
    // This only reports the order; a payment shows up here once advance or the cashier page has
    // booked it.
    const Order* order = ownOrder(call);
    return order ? service_reply::data(orderJson(*order, call.now)) : service_reply::notFound();
}

ScriptedReply OrderDesk::cancel(ServiceCall& call) {
    Order* order = ownOrder(call);
    if (!order)
        return service_reply::notFound();
    // A credited order is left as it is and keeps its points; the reply then says "credited", so
    // the client sees that the cancel came too late.
    if (order->state == QLatin1String("pending"))
        order->state = QStringLiteral("closed");
    return service_reply::data(QJsonObject{{QStringLiteral("state"), order->state}});
}

ScriptedReply OrderDesk::history(ServiceCall& call) {
    QJsonArray rows;
    // Walking the sequence backwards puts the newest order first, an order the hash cannot give.
    for (auto id = m_sequence.crbegin(); id != m_sequence.crend(); ++id)
        if (m_orders[*id].account == call.account->id)
            rows.append(orderJson(m_orders[*id], call.now));
    // The rows are filtered by account before they are cut into pages, so page numbers count this
    // account's orders only.
    return service_reply::data(service_reply::pagedList(rows, call.pageNumber(), kPageSize));
}

// The cashier: a visit pays a pending order whose ticket it carries.
ScriptedReply OrderDesk::cashierPage(ServiceCall& call) {
    const auto found = m_orders.find(call.captures.value(0));
    // A wrong ticket gets the same page as an unknown order. An order without a ticket is turned
    // away first, as an empty query value would otherwise equal it.
    if (found == m_orders.end() || found->ticket.isEmpty() ||
        call.queryText(QStringLiteral("ticket")) != found->ticket)
        return service_reply::page(404, QStringLiteral("收银台"), QStringLiteral("支付链接无效。"));
    if (found->state == QLatin1String("closed"))
        return service_reply::page(410, QStringLiteral("收银台"), QStringLiteral("订单已关闭，请勿付款。"));
    // Reloading the page of a credited order shows the success text again without a second credit.
    if (found->state == QLatin1String("pending"))
        pay(*found, call.now);
    return service_reply::page(200, QStringLiteral("收银台"),
                               QStringLiteral("支付成功：%1，积分已到账。").arg(found->packageName));
}

// Callers must have checked that the order is pending, because nothing here stops a second credit.
// The state is set with the credit, so later calls see it as done. `now` may be a past due time
// when the automatic payment is booked.
void OrderDesk::pay(Order& order, qint64 now) {
    order.state = QStringLiteral("credited");
    order.creditedMs = now;
    m_wallets.credit(order.account, order.paidPoints, order.giftPoints,
                     QStringLiteral("积分套餐购买：") + order.packageName, order.id, now);
    qCInfo(orderLog).noquote() << "order" << order.id << "paid:" << order.paidPoints << "+"
                               << order.giftPoints << "points";
}

QJsonObject OrderDesk::orderJson(const Order& order, qint64 now, bool reused) const {
    QJsonObject json{
        {QStringLiteral("id"), order.id},
        {QStringLiteral("state"), order.state},
        {QStringLiteral("channel"), order.channel},
        {QStringLiteral("currency"), order.currency},
        {QStringLiteral("amount_minor"), order.amountMinor},
        {QStringLiteral("paid_points"), order.paidPoints},
        {QStringLiteral("gift_points"), order.giftPoints},
        {QStringLiteral("package_code"), order.packageCode},
        {QStringLiteral("package_name"), order.packageName},
        {QStringLiteral("coupon_code"), order.couponCode},
        {QStringLiteral("payment_mode"), order.channel == QLatin1String("usdt") ? "gate_wallet" : "cashier"},
        {QStringLiteral("created_at"), service_text::isoTime(order.createdMs)},
        {QStringLiteral("expires_at"), service_text::isoTime(order.expiresMs)},
        {QStringLiteral("server_time"), service_text::isoTime(now)},
        {QStringLiteral("reused"), reused},
        {QStringLiteral("checkout_started"), order.checkoutMs >= 0}};
    // The optional fields are left out rather than sent empty: the credit time appears after
    // payment, the wallet and the quote after a USDT checkout.
    if (order.creditedMs > 0)
        json.insert(QStringLiteral("credit_posted_at"), service_text::isoTime(order.creditedMs));
    if (!order.wallet.isEmpty())
        json.insert(QStringLiteral("wallet"), order.wallet);
    if (!order.usdtQuote.isEmpty())
        json.insert(QStringLiteral("usdt_quote"), order.usdtQuote);
    return json;
}
