/*
 * Checks each page action against m_state and the order fields, then either changes state directly
 * or hands over to policy, checkout, refreshOrder or a history read. Generation counters sort out
 * late answers: accountReply compares m_accountGeneration, while cancelQueryAction and
 * resetBilling raise m_queryGeneration. The in-flight flags hold back actions that would clash
 * with a running request.
 */
#include "controller/app_controller.h"
#include "controller/cashier_url.h"
#include "ui_text.h"

// The billing and history pages' actions that are done here, before a flow takes over, and what the
// billing flows share.

namespace {

// At 0 the countdown is over; with 1 second left the page already opened still counts as payable.
constexpr int kLeastResumeSeconds = 1;

} // namespace

// Ties a handler to the account current at the time of wrapping. If the counter was 4 then and is
// 5 when the answer arrives, the handler is not called. The returned function keeps a plain
// pointer to this controller, so it must not outlive it.
std::function<void(ApiResult)> AppController::accountReply(std::function<void(const ApiResult&)> handler) {
    return [this, account = m_accountGeneration, handler = std::move(handler)](const ApiResult& result) {
        if (account == m_accountGeneration)
            handler(result);
    };
}

void AppController::currencyAction(const ActionArgs& args) {
    const QString code = args.text(QStringLiteral("currency"));
    if (code != QLatin1String("CNY") && code != QLatin1String("USD"))
        return;
    // Tested before the same-currency check, so picking the current currency during a request
    // gives this notice too.
    if (m_orderInFlight || m_policyInFlight) {
        setStatus(uiText(QT_TRANSLATE_NOOP("ZolteUI", "正在同步支付配置，请稍后切换币种")));
        return;
    }
    if (code == m_state.value(QStringLiteral("currency")).toString())
        return;
    if (!m_state.value(QStringLiteral("currencies")).toList().contains(QVariant(code))) {
        setStatus(uiText(QT_TRANSLATE_NOOP("ZolteUI", "此币种暂未开售")));
        return;
    }
    // Choices made under the old currency go first, consent and coupon included, and purchasing is
    // off with an empty list, so old packages are not on offer while the policy is fetched.
    setState(QStringLiteral("selectedPackage"), QVariantMap());
    setState(QStringLiteral("currency"), code);
    setState(QStringLiteral("currencyFeedback"), QString());
    setState(QStringLiteral("channel"), QString());
    setState(QStringLiteral("purchaseAgreementAccepted"), false);
    setState(QStringLiteral("purchaseCoupon"), QString());
    setState(QStringLiteral("purchaseEnabled"), false);
    setState(QStringLiteral("packages"), QVariantList());
    policy({}); // the packages of the new currency
}

void AppController::selectPackageAction(const ActionArgs& args) {
    const QVariantMap package = args.map(QStringLiteral("package"));
    if (!package.value(QStringLiteral("eligible")).toBool()) {
        setStatus(uiText(QT_TRANSLATE_NOOP("ZolteUI", "该套餐当前不可购买")));
        return;
    }
    // Must be worked out before selectedPackage is overwritten below. With nothing selected, the
    // stored code is an invalid value, so a first pick with a code counts as changed.
    const bool changed =
        package.value(QStringLiteral("code")) !=
        m_state.value(QStringLiteral("selectedPackage")).toMap().value(QStringLiteral("code"));
    setState(QStringLiteral("selectedPackage"), package);
    setState(QStringLiteral("currencyFeedback"), QString());
    pickChannel(changed);
}

void AppController::channelAction(const ActionArgs& args) {
    const QString channel = args.text(QStringLiteral("channel"));
    if (channelAvailable(channel))
        setState(QStringLiteral("channel"), channel);
    else
        setStatus(uiText(QT_TRANSLATE_NOOP("ZolteUI", "该支付方式当前不可用")));
}

void AppController::continueOrderAction(const ActionArgs& args) {
    QJsonObject order = args.object(QStringLiteral("order"));
    const QString id = payment::idText(order.value(QLatin1String("id")));
    // An order being closed must not be opened for payment again.
    if (m_orderInFlight || isClosingOrder(id))
        return;
    // The Alipay page opened for this order is still valid: show the dialog, request nothing.
    const bool resumable =
        !m_currentOrder.isEmpty() && currentOrderId() == id &&
        order.value(QLatin1String("channel")).toString() == QLatin1String("alipay") &&
        payment::orderState(order) == QLatin1String("pending") &&
        payment::orderState(m_currentOrder) == QLatin1String("pending") &&
        !m_state.value(QStringLiteral("checkoutBlocked")).toBool() &&
        m_state.value(QStringLiteral("remainingSeconds")).toInt() >= kLeastResumeSeconds &&
        payment::cashierUrlAllowed(QUrl(m_state.value(QStringLiteral("checkoutUrl")).toString()),
                                   QStringLiteral("alipay"));
    if (resumable) {
        setState(QStringLiteral("paymentFeedback"),
                 uiText(QT_TRANSLATE_NOOP("ZolteUI", "请在浏览器完成付款")));
        setState(QStringLiteral("modal"), QStringLiteral("payment"));
        return;
    }
    // A server_time in the page's copy is as old as that copy, so it is taken out before
    // applyOrder sees it.
    order.remove(QStringLiteral("server_time"));
    order.insert(QStringLiteral("reused"), true);
    applyOrder(order);
    // Pending with 90 seconds left goes to checkout; pending with 0 left, or any other state, goes
    // to refreshOrder.
    if (payment::orderState(order) == QLatin1String("pending") &&
        m_state.value(QStringLiteral("remainingSeconds")).toInt() > 0)
        checkout(false);
    else
        refreshOrder(id);
}

void AppController::retryRechargeAction() {
    if (payment::orderState(m_currentOrder) != QLatin1String("closed"))
        return;
    setState(QStringLiteral("modal"), QString());
    // The closed order's key must not carry over to the next purchase.
    m_orderRequestKey.clear();
    emit navigate(QStringLiteral("billing"), 0);
    setStatus(uiText(QT_TRANSLATE_NOOP("ZolteUI", "请选择套餐重新充值")));
}

void AppController::cancelQueryAction() {
    ++m_queryGeneration; // the pages of a read under way end it unanswered
    setState(QStringLiteral("queryBusy"), false);
    setStatus(uiText(QT_TRANSLATE_NOOP("ZolteUI", "已取消查询，保留上次结果")));
}

// The history read waits for the policy answer; when purchasing is off the chain ends there, with
// nothing read.
void AppController::repeatPurchaseAction() {
    policy([this](bool purchaseEnabled) {
        if (purchaseEnabled)
            readHistory(
                QStringLiteral("orders"), [this](bool ok) { onRepeatPurchaseHistory(ok); }, 1, {}, -1, -1);
    });
}

void AppController::pendingOrdersAction() {
    emit navigate(QStringLiteral("billing"), 1);
    history(QStringLiteral("orders"), {{QStringLiteral("state"), QStringLiteral("pending")},
                                       {QStringLiteral("channel"), QStringLiteral("all")}});
}

// Counters are raised, not zeroed, so a number held by an old request cannot become current again.
// The flags are cleared by hand: m_policyInFlight left set would keep currencyAction refusing.
// Currency, packages and the selected package stay as they are, and so does m_accountGeneration.
void AppController::resetBilling() {
    m_pendingPolicyCallbacks.clear(); // dropped without a call
    m_policyInFlight = false;
    m_orderInFlight = false;
    m_orderQueryInFlight = false;
    ++m_orderGeneration;
    m_currentOrder = {};
    m_orderRequestKey.clear();
    m_orderFingerprint.clear();
    m_paymentQueryTimer.stop();
    m_countdownTimer.stop();
    m_orderHistory = {};
    m_billHistory = {};
    ++m_queryGeneration; // a read under way is never answered now: the next account may query at once
    setState(QStringLiteral("queryBusy"), false);
    setState(QStringLiteral("closingOrders"), QVariantMap());
    setState(QStringLiteral("orderCloseBusyId"), QString());
    setState(QStringLiteral("orderCloseFeedback"), QString());
    setState(QStringLiteral("paymentFeedback"), QString());
    setState(QStringLiteral("checkoutWallet"), QVariantMap());
    setState(QStringLiteral("checkoutCode"), QString());
    setState(QStringLiteral("checkoutUrl"), QString());
    setState(QStringLiteral("orders"), QVariantList());
    setState(QStringLiteral("bills"), QVariantList());
}
