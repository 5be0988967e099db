/*
 * Takes a purchase from the chosen package to an opened cashier page, a wallet address or a QR
 * code. createOrder() fixes the choice in a draft and waits for policy(); sendOrder() posts the
 * draft if the refreshed state still matches it, and applyOrderReply() loads the order through
 * applyOrder() and may go on to checkout(). A checkout waits for the policy in the same way before
 * requestCheckout() asks the service. The flag m_orderInFlight spans the policy wait and the
 * request of both flows, so an exit from their continuations has to clear it together with "busy".
 */
#include "controller/app_controller.h"
#include "controller/cashier_url.h"
#include "controller/gate_wallet.h"
#include "controller/interface_rules.h"
#include "network/api_client.h"
#include "network/service_text.h"
#include "ui_text.h"

// Orders: the purchase after a fresh policy, the order reply, loading an order into the payment dialog,
// its checkout and the cashier page.

namespace {

constexpr int kOrderTimeoutMs = 15000;
constexpr qint64 kCustomMinimumMinor = 10000; // ¥100.00
constexpr qint64 kReopenGuardMs = 3000;       // a second open of the same cashier page within this is ignored

const QString kPending = QStringLiteral("pending");
const QString kAlipay = QStringLiteral("alipay");
const QString kPayment = QStringLiteral("payment");

// Gives an empty text for a missing key or a value that is not a string, so a comparison with a
// channel name or a mode then fails.
QString textOf(const QJsonObject& object, const char* key) {
    return object.value(QLatin1String(key)).toString();
}

} // namespace

// The checkout continuations capture this text and compare it again later to learn whether another
// order was loaded while they waited.
QString AppController::currentOrderId() const {
    return payment::idText(m_currentOrder.value(QLatin1String("id")));
}

// The map is keyed by the order's id text. The presence of the key decides; its value is not
// looked at.
bool AppController::isClosingOrder(const QString& id) const {
    return m_state.value(QStringLiteral("closingOrders")).toMap().contains(id);
}

// Runs the checks that need no network, then freezes currency, channel, package code, quote key
// and coupon in the draft. The draft is captured by value, so sendOrder() can compare it with
// whatever the state holds after the policy reply.
void AppController::createOrder(const QVariantMap& args) {
    if (m_orderInFlight)
        return;
    if (!m_state.value(QStringLiteral("purchaseAgreementAccepted")).toBool()) {
        setStatus(uiText(QT_TRANSLATE_NOOP("ZolteUI", "请先阅读并同意积分购买协议")));
        return;
    }
    const QVariantMap package = m_state.value(QStringLiteral("selectedPackage")).toMap();
    payment::OrderDraft draft;
    draft.custom = package.value(QStringLiteral("custom")).toBool();
    // A missing amount reads as 0, which the minimum below turns away for a custom package: 9999
    // is refused, 10000 passes.
    draft.amountMinor = args.value(QStringLiteral("custom_amount_minor")).toLongLong();
    if (draft.custom && draft.amountMinor < kCustomMinimumMinor) {
        setStatus(uiText(QT_TRANSLATE_NOOP("ZolteUI", "最低充值 ¥100")));
        return;
    }
    // Set before the policy is asked, not just before the order request, so a second call during
    // the wait returns at the top.
    m_orderInFlight = true;
    setState(QStringLiteral("busy"), true);
    // A custom amount never carries a coupon. The state keeps the trimmed text as typed and the
    // draft takes it in capitals: " save10 " is stored as "save10" and sent as "SAVE10".
    const QString coupon =
        draft.custom ? QString() : args.value(QStringLiteral("coupon")).toString().trimmed();
    setState(QStringLiteral("purchaseCoupon"), coupon);
    const QString currency = m_state.value(QStringLiteral("currency")).toString();
    draft.currency = currency.isEmpty() ? QStringLiteral("CNY") : currency;
    draft.channel = m_state.value(QStringLiteral("channel")).toString();
    draft.code = package.value(QStringLiteral("code")).toString();
    draft.quoteKey =
        package.value(QStringLiteral("pricing")).toMap().value(QStringLiteral("quote_key")).toString();
    draft.coupon = coupon.toUpper();
    // The price, the promotion and the channels are read again before money moves.
    policy([this, draft](bool purchaseEnabled) { sendOrder(draft, purchaseEnabled); });
}

// Compares the draft with the state the policy reply has just rewritten. A changed price is not
// detected here: sendOrder() compares the quote key itself, because that case has its own message
// and also withdraws the consent.
bool AppController::orderDraftStillValid(const payment::OrderDraft& draft, bool purchaseEnabled) const {
    const QVariantMap package = m_state.value(QStringLiteral("selectedPackage")).toMap();
    const QString currency = m_state.value(QStringLiteral("currency")).toString();
    if (!purchaseEnabled || (currency.isEmpty() ? QStringLiteral("CNY") : currency) != draft.currency ||
        !channelAvailable(draft.channel) || !package.value(QStringLiteral("eligible")).toBool() ||
        package.value(QStringLiteral("code")).toString() != draft.code)
        return false;
    // USDT needs the package's flag and also a quote with an amount; a missing quote reads as an
    // empty text and fails the check.
    return draft.channel != QLatin1String("usdt") ||
           (package.value(QStringLiteral("usdt_eligible")).toBool() &&
            !package.value(QStringLiteral("usdt_quote"))
                 .toMap()
                 .value(QStringLiteral("amount"))
                 .toString()
                 .isEmpty());
}

// Ends a purchase before its order request is sent. The stored request key and fingerprint stay as
// they are.
void AppController::endOrderPreparation(const QString& message) {
    m_orderInFlight = false;
    setState(QStringLiteral("busy"), false);
    setStatus(message);
}

// The continuation of a purchase once the policy is fresh: the same choice still on offer at the same
// price, then the order request under the purchase's idempotency key.
void AppController::sendOrder(const payment::OrderDraft& draft, bool purchaseEnabled) {
    if (!orderDraftStillValid(draft, purchaseEnabled)) {
        endOrderPreparation(uiText(QT_TRANSLATE_NOOP("ZolteUI", "套餐或支付渠道已变化，请重新选择")));
        return;
    }
    // Read from the state again: reselectPackage() has replaced the selected package with the
    // entry of the new catalogue, so this is the current price, while the draft holds the one that
    // was on show.
    const QVariantMap pricing =
        m_state.value(QStringLiteral("selectedPackage")).toMap().value(QStringLiteral("pricing")).toMap();
    if (pricing.value(QStringLiteral("quote_key")).toString() != draft.quoteKey) {
        setState(QStringLiteral("purchaseAgreementAccepted"), false); // the new price needs a new consent
        endOrderPreparation(
            uiText(QT_TRANSLATE_NOOP("ZolteUI", "套餐价格或活动已变化，请核对新金额后重新确认")));
        return;
    }
    // Pricing without "promotion_allow_coupon" counts as allowing a coupon.
    if (!draft.coupon.isEmpty() && !pricing.value(QStringLiteral("promotion_allow_coupon"), true).toBool()) {
        endOrderPreparation(
            uiText(QT_TRANSLATE_NOOP("ZolteUI", "当前活动价不可叠加优惠码，请清空优惠码后重试")));
        return;
    }
    // An equal fingerprint reuses the stored key, so a retry after a failed reply goes out under
    // the same key. A changed draft gets a new key, and so does an equal one once
    // applyOrderReply() has cleared the key.
    const QString fingerprint = draft.fingerprint();
    if (fingerprint != m_orderFingerprint || m_orderRequestKey.isEmpty()) {
        m_orderRequestKey = rules::newRequestKey();
        m_orderFingerprint = fingerprint;
    }
    m_api->request(
        QStringLiteral("POST"), QStringLiteral("account/orders"), draft.requestBody(m_orderRequestKey),
        accountReply([this](const ApiResult& result) { applyOrderReply(result); }), kOrderTimeoutMs);
}

// The in-flight flag has to fall first, because checkout() at the end returns at once while it is
// set.
void AppController::applyOrderReply(const ApiResult& result) {
    m_orderInFlight = false;
    setState(QStringLiteral("busy"), false);
    if (!result.ok) {
        setStatus(result.message); // the same purchase again keeps its request key
        return;
    }
    const QJsonObject order = envelopePayload(result).toObject();
    if (!payment::isOrderObject(order)) {
        // Failed like an unreadable answer; the order may exist, so a retry keeps the request key.
        setStatus(uiText(QT_TRANSLATE_NOOP("ZolteUI", "请求未完成，请检查网络后重试")));
        return;
    }
    // Must come before the lines below: currentOrderId(), the order state and "remainingSeconds"
    // are all read from what it loads.
    applyOrder(order);
    // With the order loaded the purchase is complete. Buying the same package again has an equal
    // fingerprint, and the empty key is what makes sendOrder() create a new one.
    m_orderRequestKey.clear();
    const QString id = currentOrderId();
    if (payment::orderState(m_currentOrder) == kPending && !isClosingOrder(id)) {
        if (m_state.value(QStringLiteral("remainingSeconds")).toInt() <= 0)
            refreshOrder(id);
        else
            checkout(true);
    }
    refresh();
}

// Replaces the current order and resets the checkout fields of the previous one. The raised
// generation makes a checkout reply still under way count as outdated, and stopping the timer ends
// the polling for the old order; it is armed again at the end if this one is pending.
void AppController::applyOrder(const QJsonObject& order) {
    ++m_orderGeneration;
    m_paymentQueryTimer.stop();
    m_currentOrder = order;
    // The state receives the order after cutAll(), while m_currentOrder keeps it as received. The
    // decisions in this file read the latter.
    setState(QStringLiteral("order"), service_text::cutAll(order).toObject().toVariantMap());
    setState(QStringLiteral("checkoutCode"), QString());
    setState(QStringLiteral("checkoutUrl"), QString());
    setState(QStringLiteral("checkoutCurrency"), payment::orderCurrency(order));
    setState(QStringLiteral("checkoutQuote"),
             order.value(QLatin1String("usdt_quote")).toObject().toVariantMap());
    setState(QStringLiteral("checkoutWallet"),
             order.value(QLatin1String("wallet")).toObject().toVariantMap());
    setState(QStringLiteral("paymentFeedback"), QString());
    setState(QStringLiteral("paymentResumed"), order.value(QLatin1String("reused")).toBool() ||
                                                   order.value(QLatin1String("checkout_started")).toBool());
    const QString state = payment::orderState(order);
    const bool pending = state == kPending;
    const bool closing = isClosingOrder(currentOrderId());
    const bool settled = payment::isFinalState(state) && state != QLatin1String("refunded");
    // The order's own result wins over a closing in progress: an order in "manual_review" shows
    // that phase even while its id is in "closingOrders". Only without such a result does the
    // phase become "closing" or "pending".
    setState(QStringLiteral("paymentPhase"), settled || state == QLatin1String("manual_review") ? state
                                             : closing ? QStringLiteral("closing")
                                                       : kPending);
    const QString channel = textOf(order, "channel");
    // The order's currency is passed along, so the channel is judged by the policy for any
    // currency and not by the one the shop shows at the moment.
    setState(QStringLiteral("checkoutBlocked"),
             !pending || closing || !channelAllowed(channel, payment::orderCurrency(order)));
    // Has to run before "remainingSeconds" is read below; until then the value may still belong to
    // the previous order.
    applyCheckoutExpiry(order);
    // A cashier checkout with time left opens the browser or the dialog itself.
    const bool cashierNext = pending && !closing && payment::isCashierChannel(channel) &&
                             m_state.value(QStringLiteral("remainingSeconds")).toInt() > 0;
    setState(QStringLiteral("modal"), cashierNext ? QString() : kPayment);
    if (pending)
        armPaymentPoll();
}

// Starts or repeats the checkout of the current pending order. `autoOpen` travels through both
// waits to applyCashierCheckout(), where it allows the Alipay page to open without a further
// click.
void AppController::checkout(bool autoOpen) {
    const QString id = currentOrderId();
    if (m_currentOrder.isEmpty() || m_orderInFlight || payment::orderState(m_currentOrder) != kPending ||
        isClosingOrder(id))
        return;
    // With no time left no checkout is requested; the order is read again and the dialog shows it.
    if (m_state.value(QStringLiteral("remainingSeconds")).toInt() <= 0) {
        setState(QStringLiteral("modal"), kPayment);
        refreshOrder(id);
        return;
    }
    m_orderInFlight = true;
    setState(QStringLiteral("busy"), true);
    setState(QStringLiteral("paymentFeedback"), QString());
    setState(QStringLiteral("paymentPhase"), QStringLiteral("preparing"));
    // For Alipay the dialog is not brought up yet, because the browser may open directly. If the
    // request fails, applyCheckoutReply() shows it.
    if (textOf(m_currentOrder, "channel") != kAlipay)
        setState(QStringLiteral("modal"), kPayment);
    // The former code and address are dropped before new ones are asked for, so a failed attempt
    // leaves none behind.
    setState(QStringLiteral("checkoutCode"), QString());
    setState(QStringLiteral("checkoutUrl"), QString());
    // The raised value is the one captured. If the counter stood at 4, this checkout holds 5, and
    // an applyOrder() in the meantime makes it 6, so the reply is no longer current.
    const int generation = ++m_orderGeneration;
    policy([this, id, generation, autoOpen](bool purchaseEnabled) {
        requestCheckout(id, generation, autoOpen, purchaseEnabled);
    });
}

// Continues checkout() after the policy reply, so the order has to be checked again: it may have
// been replaced or begun closing during the wait.
void AppController::requestCheckout(const QString& id, int generation, bool autoOpen, bool purchaseEnabled) {
    // Only the flag and "busy" are released. The phase and the dialog may by now belong to another
    // order and stay untouched.
    if (currentOrderId() != id || isClosingOrder(id)) {
        m_orderInFlight = false;
        setState(QStringLiteral("busy"), false);
        return;
    }
    // No checkout is requested when purchases are off or the channel was withdrawn. The order
    // itself is kept, with its phase set to "disabled".
    if (!purchaseEnabled ||
        !channelAllowed(textOf(m_currentOrder, "channel"), payment::orderCurrency(m_currentOrder))) {
        m_orderInFlight = false;
        setState(QStringLiteral("busy"), false);
        setState(QStringLiteral("checkoutBlocked"), true);
        setState(QStringLiteral("paymentPhase"), QStringLiteral("disabled"));
        setState(QStringLiteral("modal"), kPayment);
        return;
    }
    m_api->request(QStringLiteral("POST"), payment::orderRoute(id, QStringLiteral("checkout")), {},
                   accountReply([this, id, generation, autoOpen](const ApiResult& result) {
                       applyCheckoutReply(id, generation, autoOpen, result);
                   }),
                   kOrderTimeoutMs);
}

// For a checkout whose outcome can't be told. The phase matters beyond its display:
// refreshCheckoutGate() keeps the checkout blocked while it reads "unknown", so a later policy
// refresh does not reopen it.
void AppController::markCheckoutUnknown(const QString& feedback) {
    setState(QStringLiteral("paymentPhase"), QStringLiteral("unknown"));
    setState(QStringLiteral("checkoutBlocked"), true);
    setState(QStringLiteral("paymentFeedback"), feedback);
}

// `generation` still current: no other order was loaded and the dialog was not closed meanwhile.
void AppController::applyCheckoutReply(const QString& id, int generation, bool autoOpen,
                                       const ApiResult& result) {
    // Released before the id is compared, since the flag is shared by all orders; returning first
    // would block further purchases and checkouts.
    m_orderInFlight = false;
    setState(QStringLiteral("busy"), false);
    if (currentOrderId() != id)
        return;
    // A closing order takes precedence even over a successful reply: nothing of that reply is
    // shown.
    if (isClosingOrder(id)) {
        setState(QStringLiteral("paymentPhase"), QStringLiteral("closing"));
        blockCheckout();
        return;
    }
    const bool current = generation == m_orderGeneration;
    const QString channel = textOf(m_currentOrder, "channel");
    // A successful cashier reply is left out, because applyCashierCheckout() chooses between the
    // browser and the dialog.
    if (current && !(payment::isCashierChannel(channel) && result.ok))
        setState(QStringLiteral("modal"), kPayment);
    // A failed or timed-out request doesn't tell whether the service began the checkout, so the
    // phase becomes "unknown" rather than "pending".
    if (!result.ok) {
        markCheckoutUnknown(result.message);
        setStatus(result.message);
        return;
    }
    const QJsonObject payload = envelopePayload(result).toObject();
    // The reply must name the order's own channel. A reply without one reads as an empty text and
    // is refused too.
    if (textOf(payload, "channel") != channel) {
        markCheckoutUnknown(uiText(QT_TRANSLATE_NOOP("ZolteUI", "支付渠道返回异常，请查询订单状态")));
        if (current)
            setState(QStringLiteral("modal"), kPayment);
        setStatus(uiText(QT_TRANSLATE_NOOP("ZolteUI", "支付渠道返回异常")));
        return;
    }
    setState(QStringLiteral("paymentPhase"), kPending);
    setState(QStringLiteral("checkoutBlocked"), false);
    applyCheckoutExpiry(payload); // its first tick may close the gate again
    if (m_state.value(QStringLiteral("remainingSeconds")).toInt() <= 0)
        return;
    // The mode is tested before the channel, so a "gate_wallet" reply takes the wallet path
    // whatever isCashierChannel() says of its channel.
    if (textOf(payload, "payment_mode") == QLatin1String("gate_wallet"))
        applyGateWalletCheckout(payload, current);
    else if (payment::isCashierChannel(channel))
        applyCashierCheckout(payload, current, autoOpen);
    else { // WeChat Pay: a QR code of its text, never a browser
        setState(QStringLiteral("checkoutCode"), textOf(payload, "code_url"));
        armPaymentPoll();
    }
}

// Shows a wallet address to pay to. The amount and currency it is checked against come from the
// loaded order and not from this reply, so the reply can't vouch for itself.
void AppController::applyGateWalletCheckout(const QJsonObject& payload, bool current) {
    const QJsonObject wallet = payload.value(QLatin1String("wallet")).toObject();
    const bool valid =
        textOf(payload, "channel") == QLatin1String("usdt") &&
        payment::orderCurrency(m_currentOrder) == QLatin1String("USD") &&
        payment::gateWalletValid(wallet, m_currentOrder.value(QLatin1String("amount_minor")).toInteger());
    // Returns before anything of this reply's wallet is stored, so an address that failed the
    // check never becomes "checkoutCode".
    if (!valid) {
        markCheckoutUnknown(uiText(QT_TRANSLATE_NOOP("ZolteUI", "收款信息核验失败，请查询订单状态")));
        setState(QStringLiteral("modal"), kPayment);
        return;
    }
    setState(QStringLiteral("checkoutWallet"), wallet.toVariantMap());
    // The address goes into the same field as the WeChat code text. The page address is emptied
    // below, since this mode has no cashier page.
    setState(QStringLiteral("checkoutCode"), textOf(wallet, "address"));
    setState(QStringLiteral("checkoutQuote"),
             payload.value(QLatin1String("usdt_quote")).toObject().toVariantMap());
    setState(QStringLiteral("checkoutUrl"), QString());
    if (current)
        setState(QStringLiteral("modal"), kPayment);
    armPaymentPoll();
}

// Only an address on the allow-list is kept, shown or opened.
void AppController::applyCashierCheckout(const QJsonObject& payload, bool current, bool autoOpen) {
    const QString channel = textOf(m_currentOrder, "channel");
    const QString url = textOf(payload, "url");
    if (!payment::cashierUrlAllowed(QUrl(url), channel)) {
        markCheckoutUnknown(uiText(QT_TRANSLATE_NOOP("ZolteUI", "支付地址无效，请查询订单状态")));
        if (current)
            setState(QStringLiteral("modal"), kPayment);
        setStatus(uiText(QT_TRANSLATE_NOOP("ZolteUI", "支付地址无效")));
        return;
    }
    setState(QStringLiteral("checkoutUrl"), url);
    setState(QStringLiteral("checkoutCode"), QString());
    // The quote is replaced only if the reply carries one; otherwise the one applyOrder() took
    // from the order stays.
    if (payload.contains(QLatin1String("usdt_quote")))
        setState(QStringLiteral("checkoutQuote"),
                 payload.value(QLatin1String("usdt_quote")).toObject().toVariantMap());
    // An outdated reply still stores its address but neither opens the browser nor brings the
    // dialog up. Cashier channels other than Alipay show the dialog first even with `autoOpen`.
    if (current) {
        if (autoOpen && channel == kAlipay)
            openCashier(false);
        else
            setState(QStringLiteral("modal"), kPayment);
    }
    armPaymentPoll();
}

// Opens the stored cashier address or, with `copy`, hands it to copy(). Both need an unblocked,
// pending order with at least one second left; copying skips the reopen interval and changes no
// payment state.
void AppController::openCashier(bool copy) {
    const QString id = currentOrderId();
    if (m_state.value(QStringLiteral("checkoutBlocked")).toBool() ||
        m_state.value(QStringLiteral("remainingSeconds")).toInt() < 1 ||
        payment::orderState(m_currentOrder) != kPending || isClosingOrder(id))
        return;
    const qint64 now = m_clock->epochMilliseconds();
    // Opened at 10000, a call for the same order at 12999 is ignored and one at 13000 goes
    // through. The time is stored only after the browser took the address, so a failed attempt can
    // be repeated at once.
    if (!copy && m_state.value(QStringLiteral("cashierOpenedOrder")).toString() == id &&
        now - m_state.value(QStringLiteral("cashierOpenedAt")).toLongLong() < kReopenGuardMs)
        return;
    const QString address = m_state.value(QStringLiteral("checkoutUrl")).toString();
    const QUrl url(address);
    const QString channel = textOf(m_currentOrder, "channel");
    // The address is checked again because it is read back from the state.
    if (!payment::cashierUrlAllowed(url, channel))
        return;
    if (copy) {
        this->copy(address);
        return;
    }
    // When the browser does not open, the order and its address stay, and the dialog returns so
    // that the user can retry or copy the link.
    if (!m_openUrl(url)) {
        setState(QStringLiteral("paymentFeedback"),
                 uiText(QT_TRANSLATE_NOOP("ZolteUI", "浏览器未打开，订单已保留。可重试或复制付款链接。")));
        setState(QStringLiteral("modal"), kPayment);
        return;
    }
    const bool usdt = channel == QLatin1String("usdt");
    setState(QStringLiteral("cashierOpenedAt"), now);
    setState(QStringLiteral("cashierOpenedOrder"), id);
    setState(QStringLiteral("paymentFeedback"),
             usdt ? uiText(QT_TRANSLATE_NOOP("ZolteUI", "Gate Pay 收银台已打开，请核对 USDT 金额后付款。"))
                  : uiText(QT_TRANSLATE_NOOP("ZolteUI", "支付宝收银台已打开，请在浏览器中完成付款。")));
    setState(QStringLiteral("modal"), QString());
    emit navigate(QStringLiteral("billing"), 1);
    setStatus(usdt ? uiText(QT_TRANSLATE_NOOP("ZolteUI", "Gate Pay 已打开，支付后将核验并更新积分"))
                   : uiText(QT_TRANSLATE_NOOP("ZolteUI", "请在浏览器完成付款")));
}
