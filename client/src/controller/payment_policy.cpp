/*
 * Fetches what the service sells at present and turns the reply into the state that decides which
 * package, channel and checkout are possible. policy() gathers its callers behind one request;
 * applyPaymentPolicy() stores the purchase flag, channels and packages, fits the selection, the
 * channel and the checkout gate to them, and calls the waiting callers last. The order matters,
 * since each step reads state written by an earlier one. Orders already made are judged by the
 * policy for any currency, new ones by that of the requested currency.
 */
#include "controller/app_controller.h"
#include "network/api_client.h"
#include "network/service_text.h"
#include "ui_text.h"

#include <utility>

// The payment policy of the service (currencies, channels, packages), the channel rules and the choice
// of a channel.

namespace {

constexpr int kPolicyTimeoutMs = 15000;
constexpr qint64 kCustomMinimumMinor = 10000; // the only custom offer the client shows: ¥100.00 at least

const QString kCny = QStringLiteral("CNY");
const QString kUsd = QStringLiteral("USD");
const QString kUsdt = QStringLiteral("usdt");

// "CNY" when the state holds no currency.
QString currencyOf(const QVariantMap& state) {
    const QString currency = state.value(QStringLiteral("currency")).toString();
    return currency.isEmpty() ? kCny : currency;
}

// "usdt" is paid in USD, every other channel in anything but USD.
bool currencyFits(const QString& channel, const QString& currency) {
    return currency == kUsd ? channel == kUsdt : channel != kUsdt;
}

// Builds the offer in the shape of a catalogue entry, so that selection and ordering can treat it
// like one. "eligible" has to be set for reselectPackage() to keep it, and the channel list is
// what makes channelAvailable() refuse USDT for it.
QVariantMap customRechargePackage(const QJsonObject& offer) {
    return {{QStringLiteral("code"), QStringLiteral("custom-recharge")},
            {QStringLiteral("currency"), kCny},
            {QStringLiteral("name"), uiText(QT_TRANSLATE_NOOP("ZolteUI", "自定义充值"))},
            {QStringLiteral("custom"), true},
            {QStringLiteral("eligible"), true},
            {QStringLiteral("minimum_minor"), offer.value(QLatin1String("minimum_minor")).toInteger()},
            {QStringLiteral("points_per_yuan"), offer.value(QLatin1String("points_per_yuan")).toInteger()},
            {QStringLiteral("validity_months"), offer.value(QLatin1String("validity_months")).toInteger()},
            {QStringLiteral("payment_channels"),
             QVariantList{QStringLiteral("alipay"), QStringLiteral("wechat")}},
            {QStringLiteral("pricing"),
             QVariantMap{{QStringLiteral("quote_key"), offer.value(QLatin1String("quote_key")).toString()},
                         {QStringLiteral("promotion_allow_coupon"), false}}}};
}

// The minimum must be exactly 10000: an offer with 20000 is not shown, and a missing value reads
// as -1. createOrder() checks amounts against its own constant of the same value, so the two have
// to change together.
bool customRechargeOffered(const QJsonObject& offer) {
    return offer.value(QLatin1String("code")).toString() == QLatin1String("custom-recharge") &&
           offer.value(QLatin1String("minimum_minor")).toInteger(-1) == kCustomMinimumMinor &&
           offer.value(QLatin1String("points_per_yuan")).toInteger(0) >= 1 &&
           offer.value(QLatin1String("validity_months")).toInteger(0) >= 1 &&
           !offer.value(QLatin1String("quote_key")).toString().isEmpty();
}

} // namespace

// An empty `done` just refreshes the state. A callback is queued before the in-flight check, so a
// caller arriving during a request is served by that request's reply.
void AppController::policy(std::function<void(bool)> done) {
    if (done)
        m_pendingPolicyCallbacks.append(std::move(done));
    if (m_policyInFlight)
        return; // the outstanding reply serves every waiter
    m_policyInFlight = true;
    // Captured along with the request, because the state's currency may change before the reply
    // arrives.
    const QString currency = currencyOf(m_state);
    m_api->request(
        QStringLiteral("GET"), QStringLiteral("account/packages?validity_months=1&currency=") + currency, {},
        accountReply([this, currency](const ApiResult& result) { applyPaymentPolicy(result, currency); }),
        kPolicyTimeoutMs);
}

// Applied for the currency the request asked for, whatever the state holds now.
void AppController::applyPaymentPolicy(const ApiResult& result, const QString& currency) {
    const QJsonObject payload = envelopePayload(result).toObject();
    const QVariantList currencies = payload.value(QLatin1String("currencies")).toArray().toVariantList();
    // Here a second request is already under way, so the waiting callers must not run yet.
    if (result.ok && fallBackToOfferedCurrency(currencies, currency))
        return;
    // A failed reply counts as purchases switched off, which also turns the channels off below.
    const bool purchaseEnabled = result.ok && payload.value(QLatin1String("purchase_enabled")).toBool();
    setState(QStringLiteral("purchaseEnabled"), purchaseEnabled);
    applyChannelPolicy(payload, purchaseEnabled, currency);
    const QVariantList packages = offeredPackages(payload, purchaseEnabled, currency);
    // After a failure the previous catalogue and selection stay in the state. The packages are
    // stored before reselectPackage() is called, since it searches the state.
    if (result.ok) {
        setState(QStringLiteral("packages"), packages);
        setState(QStringLiteral("currencies"), currencies);
        reselectPackage();
    }
    // Follows the reselection because a channel's availability depends on the selected package.
    // After a failed reply no channel is available, so the choice becomes empty.
    pickChannel(false);
    refreshCheckoutGate();
    if (!result.ok) {
        // A purchase waiting for the policy hears why it stops; a refresh alone is a background read.
        const QString message = uiText(QT_TRANSLATE_NOOP("ZolteUI", "支付配置暂未同步，已暂停新支付"));
        // Has to be tested before runPolicyCallbacks() empties the list.
        if (m_pendingPolicyCallbacks.isEmpty())
            setBackgroundStatus(message);
        else
            setStatus(message);
    }
    runPolicyCallbacks(purchaseEnabled);
}

// The asked currency is not sold: start over in the first one offered. The waiters stay for the reply
// in that currency.
bool AppController::fallBackToOfferedCurrency(const QVariantList& currencies, const QString& requested) {
    // An empty list gives nothing to fall back to, so the reply is applied for the requested
    // currency.
    if (currencies.isEmpty() || currencies.contains(QVariant(requested)))
        return false;
    const QString first = currencies.first().toString();
    if (first != kCny && first != kUsd)
        return false;
    // Whatever was chosen under the old currency is dropped, the consent included. If USD was
    // asked and only CNY is sold, a purchase waiting with a USD draft then fails
    // orderDraftStillValid() after the second reply.
    setState(QStringLiteral("selectedPackage"), QVariantMap());
    setState(QStringLiteral("packages"), QVariantList());
    setState(QStringLiteral("currencies"), currencies);
    setState(QStringLiteral("currency"), first);
    setState(QStringLiteral("channel"), QString());
    setState(QStringLiteral("purchaseAgreementAccepted"), false);
    setState(QStringLiteral("purchaseCoupon"), QString());
    setState(QStringLiteral("purchaseEnabled"), false);
    // Must be cleared first, or policy() would return at its in-flight check and the waiting
    // callers would never be called.
    m_policyInFlight = false;
    policy({});
    return true;
}

// Writes three views of the channels: "channelPolicy" for the requested currency,
// "globalChannelPolicy" for orders already made, and one boolean under each channel's own name,
// which new orders go by.
void AppController::applyChannelPolicy(const QJsonObject& payload, bool purchaseEnabled,
                                       const QString& currency) {
    QVariantMap channelPolicy;
    for (const QJsonValue& entry : payload.value(QLatin1String("payment_channels")).toArray()) {
        const QJsonObject channel = entry.toObject();
        channelPolicy.insert(channel.value(QLatin1String("channel")).toString(),
                             purchaseEnabled && channel.value(QLatin1String("available")).toBool());
    }
    setState(QStringLiteral("channelPolicy"), channelPolicy);
    // Without an object here, the policy for the requested currency stands in for all currencies.
    const QJsonValue everyCurrency = payload.value(QLatin1String("all_payment_channels"));
    setState(QStringLiteral("globalChannelPolicy"),
             everyCurrency.isObject() ? everyCurrency.toObject().toVariantMap() : channelPolicy);
    // The channel name itself is the state key. For CNY the key "usdt" becomes false even if the
    // service lists that channel as available.
    for (const QString& channel : payment::channels())
        setState(channel,
                 purchaseEnabled && channelPolicy.value(channel).toBool() && currencyFits(channel, currency));
}

// Returns the service's items after cutList(), with the custom recharge appended last when
// purchases are on, the currency is CNY and the offer passes its checks.
QVariantList AppController::offeredPackages(const QJsonObject& payload, bool purchaseEnabled,
                                            const QString& currency) const {
    QVariantList packages = service_text::cutList(payload.value(QLatin1String("items")));
    const QJsonObject custom = payload.value(QLatin1String("custom_recharge")).toObject();
    if (purchaseEnabled && currency == kCny && customRechargeOffered(custom))
        packages.append(customRechargePackage(custom));
    return packages;
}

// The selection follows the new catalogue by its code, while it is still for sale.
void AppController::reselectPackage() {
    const QVariantMap selected = m_state.value(QStringLiteral("selectedPackage")).toMap();
    if (selected.isEmpty())
        return;
    for (const QVariant& entry : m_state.value(QStringLiteral("packages")).toList()) {
        const QVariantMap package = entry.toMap();
        if (package.value(QStringLiteral("code")) == selected.value(QStringLiteral("code")) &&
            package.value(QStringLiteral("eligible")).toBool()) {
            // The whole entry is replaced, not just kept, so that price and quote key are the new
            // ones; sendOrder() finds a changed price by this.
            setState(QStringLiteral("selectedPackage"), package);
            return;
        }
    }
    // The empty selection makes pickChannel() clear the channel, and a waiting purchase is refused
    // because its package is no longer eligible.
    setState(QStringLiteral("selectedPackage"), QVariantMap());
    setState(QStringLiteral("currencyFeedback"),
             uiText(QT_TRANSLATE_NOOP("ZolteUI", "此币种下原套餐暂未开售，请重新选择套餐。")));
}

// Whether the current order may still be paid from the dialog under the new policy.
void AppController::refreshCheckoutGate() {
    const QString state = payment::orderState(m_currentOrder);
    const bool closing = isClosingOrder(currentOrderId());
    const QString channel = m_currentOrder.value(QLatin1String("channel")).toString();
    // The order can no longer be paid through its channel, so its code is removed. The phase
    // changes only for a pending order, which keeps the result shown for a finished one.
    if (!m_currentOrder.isEmpty() && !channelAllowed(channel, payment::orderCurrency(m_currentOrder))) {
        setState(QStringLiteral("checkoutBlocked"), true);
        setState(QStringLiteral("checkoutCode"), QString());
        if (state == QLatin1String("pending"))
            setState(QStringLiteral("paymentPhase"),
                     closing ? QStringLiteral("closing") : QStringLiteral("disabled"));
        return;
    }
    // New policy data alone doesn't reopen a checkout whose outcome is unknown or under manual
    // review; the phase has to change first.
    const QString phase = m_state.value(QStringLiteral("paymentPhase")).toString();
    const bool open =
        state == QLatin1String("pending") && m_state.value(QStringLiteral("remainingSeconds")).toInt() >= 1 &&
        phase != QLatin1String("unknown") && phase != QLatin1String("manual_review") && !closing;
    setState(QStringLiteral("checkoutBlocked"), !open);
}

void AppController::runPolicyCallbacks(bool purchaseEnabled) {
    // The list is taken out and the flag cleared before the calls, because a callback may call
    // policy() again. That call then starts its own request and can't alter the list being walked.
    const QList<std::function<void(bool)>> waiting = std::exchange(m_pendingPolicyCallbacks, {});
    m_policyInFlight = false;
    for (const std::function<void(bool)>& done : waiting)
        done(purchaseEnabled);
}

// With a currency (an order already made): the policy for any currency decides, else the channel's key.
bool AppController::channelAllowed(const QString& channel, const QString& currency) const {
    if (!payment::channels().contains(channel))
        return false;
    const bool offered = m_state.value(channel).toBool();
    if (currency.isEmpty())
        return offered;
    // An entry that is present decides even when it is false; only a missing one falls back to the
    // channel's key. With the shop set to CNY the key "usdt" is false, yet a USD order stays
    // payable if the entry for "usdt" is true.
    const QVariantMap everyCurrency = m_state.value(QStringLiteral("globalChannelPolicy")).toMap();
    const auto entry = everyCurrency.constFind(channel);
    return entry == everyCurrency.cend() ? offered : entry->toBool();
}

// Whether a new order for the selected package may use the channel.
bool AppController::channelAvailable(const QString& channel) const {
    if (!m_state.value(QStringLiteral("purchaseEnabled")).toBool() || !channelAllowed(channel, {}))
        return false;
    const QString currency = currencyOf(m_state);
    // The channel keys follow the currency of the last reply, while the state's currency may have
    // changed since, so the pairing is tested again.
    if ((currency == kUsd && channel != kUsdt) || (currency == kCny && channel == kUsdt))
        return false;
    const QVariantMap package = m_state.value(QStringLiteral("selectedPackage")).toMap();
    // A package without a channel list is not restricted by it; an empty list excludes every
    // channel.
    const auto listed = package.constFind(QStringLiteral("payment_channels"));
    if (listed != package.cend() && !listed->toStringList().contains(channel))
        return false;
    // USDT needs a package that says so: a package without "usdt_eligible" is not paid in USDT.
    return channel != kUsdt || package.isEmpty() || package.value(QStringLiteral("usdt_eligible")).toBool();
}

// Keeps the present channel while it is still available, unless `afresh` asks for a new choice.
// Otherwise the first available one in the order of payment::channels() is taken, and none leaves
// the channel empty. Without a selected package there is no channel either.
void AppController::pickChannel(bool afresh) {
    if (m_state.value(QStringLiteral("selectedPackage")).toMap().isEmpty()) {
        setState(QStringLiteral("channel"), QString());
        return;
    }
    if (!afresh && channelAvailable(m_state.value(QStringLiteral("channel")).toString()))
        return;
    for (const QString& channel : payment::channels())
        if (channelAvailable(channel)) {
            setState(QStringLiteral("channel"), channel);
            return;
        }
    setState(QStringLiteral("channel"), QString());
}
