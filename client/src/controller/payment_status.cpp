/*
 * Moves the payment entries of m_state as timers tick and replies arrive. Polls and manual queries
 * go through refreshOrder, and its reply reaches applyOrderState, which brings the history, the
 * current order and the closingOrders map to the same state. cancelOrder puts an order into that
 * map, applyCancelReply settles it or leaves it for the poll, and a final state takes it out. In a
 * status reply the state is applied before the expiry, because the countdown tick reads the
 * current order's state, and the checkout is reopened only from the seconds that tick publishes.
 */
#include "controller/app_controller.h"
#include "network/api_client.h"
#include "ui_text.h"

#include <limits>

// Where a payment stands: the countdown on the service's clock, the status queries (by hand and every
// 25 s) and the close of an order, which stays open until the payment platform confirms it.

namespace {

constexpr int kStatusTimeoutMs = 15000;
constexpr qint64 kQueryGapMs = 21000;    // between two status queries
// At one tick every 25 s, 48 ticks make 1200 s and 84 make 2100 s.
constexpr int kPollTicks = 48;           // 20 minutes of automatic queries
constexpr int kGateWalletPollTicks = 84; // 35 minutes for a wallet transfer

const QString kPending = QStringLiteral("pending");
// This and kUnknown serve both as payment phases and as values in closingOrders, whose third value
// is the literal "retry".
const QString kClosing = QStringLiteral("closing");
const QString kUnknown = QStringLiteral("unknown");
const QString kManualReview = QStringLiteral("manual_review");

QDateTime isoDateTime(const QJsonValue& value) {
    return QDateTime::fromString(value.toString(), Qt::ISODateWithMs);
}

} // namespace

// Counts down on the service's clock: only the time since its last "server_time" is measured here.
void AppController::applyCheckoutExpiry(const QJsonObject& object) {
    const QDateTime expires = isoDateTime(object.value(QLatin1String("expires_at")));
    const QDateTime server = isoDateTime(object.value(QLatin1String("server_time")));
    setState(QStringLiteral("checkoutExpires"), object.value(QLatin1String("expires_at")).toString());
    // Without a valid "server_time" the earlier service clock runs on; if there never was one, the
    // local UTC time stands in below.
    if (server.isValid()) {
        m_serverTime = server;
        m_serverClock.restart();
    }
    const QDateTime now =
        m_serverClock.isValid() ? m_serverTime.addMSecs(m_serverClock.elapsedMs()) : m_clock->utcNow();
    // A missing, unreadable or past expiry gives 0, which the tick below takes as time up. With
    // server time 12:00:00 and expiry 12:15:00 the base is 900; 60.5 s later the tick shows 840.
    m_countdownBase = expires.isValid() ? qMax<qint64>(0, now.secsTo(expires)) : 0;
    m_countdownClock.restart();
    m_countdownTimer.start();
    tickCheckoutCountdown();
}

void AppController::tickCheckoutCountdown() {
    const qint64 remaining = qMax<qint64>(0, m_countdownBase - m_countdownClock.elapsedMs() / 1000);
    setState(QStringLiteral("remainingSeconds"),
             static_cast<int>(qMin<qint64>(remaining, std::numeric_limits<int>::max())));
    if (remaining > 0 || m_currentOrder.isEmpty() || payment::orderState(m_currentOrder) != kPending)
        return;
    blockCheckout(); // time is up: the page or code may no longer be used
    // These phases say more than a run-out timer, so "verifying" must not replace them.
    const QString phase = m_state.value(QStringLiteral("paymentPhase")).toString();
    if (phase == kUnknown || phase == kManualReview || isClosingOrder(currentOrderId()))
        return;
    setState(QStringLiteral("paymentPhase"), QStringLiteral("verifying"));
}

void AppController::blockCheckout() {
    setState(QStringLiteral("checkoutBlocked"), true);
    setState(QStringLiteral("checkoutCode"), QString());
    setState(QStringLiteral("checkoutUrl"), QString());
}

void AppController::refreshOrder(const QString& id) {
    // One query at a time for all orders: a second call is dropped without a message.
    if (m_orderQueryInFlight || id.isEmpty())
        return;
    // The gap is shared by all orders and counted from sending, so a failed query uses it up too:
    // after a query at 0 s, a call at 20 s is refused and one at 21 s goes out.
    if (m_orderRefreshClock.isValid() && m_orderRefreshClock.elapsedMs() < kQueryGapMs) {
        setStatus(uiText(QT_TRANSLATE_NOOP("ZolteUI", "支付结果正在同步，请稍后查询")));
        return;
    }
    m_orderRefreshClock.restart();
    m_orderQueryInFlight = true;
    setState(QStringLiteral("paymentQueryBusy"), true);
    m_api->request(QStringLiteral("POST"), payment::orderRoute(id, QStringLiteral("refresh")), {},
                   accountReply([this, id](const ApiResult& result) { applyOrderRefreshReply(id, result); }),
                   kStatusTimeoutMs);
}

void AppController::applyOrderRefreshReply(const QString& id, const ApiResult& result) {
    // Cleared ahead of the early returns; left set, it would stop all further queries.
    m_orderQueryInFlight = false;
    setState(QStringLiteral("paymentQueryBusy"), false);
    // The dialog may have moved to another order since the query was sent; its phase, feedback and
    // block are then left alone.
    const bool current = !m_currentOrder.isEmpty() && currentOrderId() == id;
    if (!result.ok) {
        if (current) {
            // A failed query tells nothing about the payment, so the phase becomes "unknown"
            // unless a close is under way.
            setState(QStringLiteral("paymentPhase"), isClosingOrder(id) ? kClosing : kUnknown);
            blockCheckout();
            setState(QStringLiteral("paymentFeedback"), result.message);
        }
        setStatus(result.message);
        return;
    }
    const QJsonObject payload = envelopePayload(result).toObject();
    const QString state = payload.value(QLatin1String("state")).toString();
    if (!payment::isReportedState(state)) { // the lists stay as they were
        if (current) {
            setState(QStringLiteral("paymentPhase"), kUnknown);
            blockCheckout();
        }
        setStatus(uiText(QT_TRANSLATE_NOOP("ZolteUI", "支付状态尚未确认，请稍后查询")));
        return;
    }
    applyOrderState(id, state);
    if (current) {
        setState(QStringLiteral("paymentState"), state);
        if (const QJsonValue wallet = payload.value(QLatin1String("wallet")); wallet.isObject())
            setState(QStringLiteral("checkoutWallet"), wallet.toObject().toVariantMap());
        // Publishes remainingSeconds at once, which the test below reads; a payload without a
        // valid "expires_at" yields 0 and keeps the checkout blocked.
        applyCheckoutExpiry(payload);
        const bool open = state == kPending &&
                          m_state.value(QStringLiteral("remainingSeconds")).toInt() >= 1 &&
                          channelAllowed(m_currentOrder.value(QLatin1String("channel")).toString(),
                                         payment::orderCurrency(m_currentOrder)) &&
                          !isClosingOrder(id);
        setState(QStringLiteral("checkoutBlocked"), !open);
    }
    if (state == QLatin1String("paid") || state == QLatin1String("credited")) {
        setStatus(uiText(QT_TRANSLATE_NOOP("ZolteUI", "支付已确认，积分已到账")));
        refreshWallet();
    }
    refresh();
}

void AppController::applyOrderState(const QString& id, const QString& state) {
    if (state.isEmpty())
        return;
    const bool final = payment::isFinalState(state);
    // A "closing" entry survives a "pending" answer and stays in the poll; "unknown" becomes
    // "retry", which the poll skips and cancelOrder accepts.
    QVariantMap closing = m_state.value(QStringLiteral("closingOrders")).toMap();
    if (final)
        closing.remove(id);
    else if (state == kPending && closing.value(id).toString() == kUnknown)
        closing.insert(id, QStringLiteral("retry")); // still payable: a new close may be asked for
    setState(QStringLiteral("closingOrders"), closing);
    for (qsizetype i = 0; i < m_orderHistory.size(); ++i) {
        QJsonObject row = m_orderHistory.at(i).toObject();
        if (payment::idText(row.value(QLatin1String("id"))) == id) {
            row.insert(QStringLiteral("state"), state);
            m_orderHistory.replace(i, row);
        }
    }
    publishHistory(QStringLiteral("orders"), m_state.value(QStringLiteral("ordersFilters")).toMap());
    if (m_currentOrder.isEmpty() || currentOrderId() != id)
        return;
    m_currentOrder.insert(QStringLiteral("state"), state);
    setState(QStringLiteral("order"), m_currentOrder.toVariantMap());
    const bool closingNow = closing.contains(id);
    setState(QStringLiteral("paymentPhase"), final || state == kManualReview ? state
                                             : closingNow                    ? kClosing
                                                                             : kPending);
    if (!final && state != kManualReview && !closingNow)
        return;
    blockCheckout();
    if (!final)
        return;
    // Other orders still being closed need the poll, so it stops only once the map is empty.
    if (closing.isEmpty())
        m_paymentQueryTimer.stop();
    m_countdownTimer.stop();
}

void AppController::armPaymentPoll() {
    m_paymentQueryCount = 0;
    m_paymentQueryTimer.start();
}

// One order a tick: the current pending order and the unresolved closes take turns.
void AppController::pollPaymentStatus() {
    // The current order's payment mode sets the limit for the whole poll, unresolved closes
    // included.
    const bool gateWallet =
        m_currentOrder.value(QLatin1String("payment_mode")).toString() == QLatin1String("gate_wallet");
    // Counted before the query, so tick 49 (or 85) stops the poll without sending; a tick that
    // refreshOrder turns away counts as well.
    if (++m_paymentQueryCount > (gateWallet ? kGateWalletPollTicks : kPollTicks)) {
        m_paymentQueryTimer.stop();
        setStatus(uiText(QT_TRANSLATE_NOOP("ZolteUI", "自动查询已暂停，可手动查询支付结果")));
        return;
    }
    QStringList ids;
    if (const QString current = currentOrderId();
        !current.isEmpty() && payment::orderState(m_currentOrder) == kPending)
        ids.append(current);
    const QVariantMap closing = m_state.value(QStringLiteral("closingOrders")).toMap();
    for (auto it = closing.cbegin(); it != closing.cend(); ++it)
        if ((it.value().toString() == kClosing || it.value().toString() == kUnknown) &&
            !ids.contains(it.key()))
            ids.append(it.key());
    if (ids.isEmpty()) {
        m_paymentQueryTimer.stop();
        return;
    }
    // The list is rebuilt each tick, with the current order first and the closes sorted by id. For
    // orders A, B and C, rotations 0, 1, 2 and 3 query A, B, C and A.
    refreshOrder(ids.at(m_paymentQueryRotation % ids.size()));
    ++m_paymentQueryRotation;
}

void AppController::cancelOrder(const QJsonObject& order) {
    const QString id = payment::idText(order.value(QLatin1String("id")));
    QVariantMap closing = m_state.value(QStringLiteral("closingOrders")).toMap();
    const QString entry = closing.value(id).toString();
    if (id.isEmpty() || payment::orderState(order) != kPending ||
        !m_state.value(QStringLiteral("orderCloseBusyId")).toString().isEmpty() || entry == kClosing ||
        entry == kUnknown)
        return; // an entry "retry" may be closed again
    // Entered before the request goes out, so the poll and the dialog treat the order as closing
    // while the reply is awaited.
    closing.insert(id, kClosing);
    setState(QStringLiteral("closingOrders"), closing);
    setState(QStringLiteral("orderCloseBusyId"), id);
    setState(QStringLiteral("orderCloseFeedback"),
             uiText(QT_TRANSLATE_NOOP("ZolteUI", "正在提交关闭申请，结果以支付平台核验为准。")));
    if (!m_currentOrder.isEmpty() && currentOrderId() == id) {
        ++m_orderGeneration; // a checkout reply under way leaves the dialog alone
        blockCheckout();
        setState(QStringLiteral("paymentPhase"), kClosing);
    }
    m_api->request(QStringLiteral("POST"), payment::orderRoute(id, QStringLiteral("cancel")), {},
                   accountReply([this, id](const ApiResult& result) { applyCancelReply(id, result); }),
                   kStatusTimeoutMs);
}

// A close is final only when the payment platform confirms it; until then the order is polled.
void AppController::applyCancelReply(const QString& id, const ApiResult& result) {
    setState(QStringLiteral("orderCloseBusyId"), QString());
    const QString state = envelopePayload(result).toObject().value(QLatin1String("state")).toString();
    const bool closed = state == QLatin1String("closed");
    // A reply of "paid" or "credited" means the payment came before the close; applyOrderState
    // drops the closing entry in each of these cases.
    if (result.ok && (closed || state == QLatin1String("paid") || state == QLatin1String("credited"))) {
        applyOrderState(id, state);
        setState(QStringLiteral("orderCloseFeedback"),
                 closed ? uiText(QT_TRANSLATE_NOOP("ZolteUI", "订单已关闭。"))
                        : uiText(QT_TRANSLATE_NOOP("ZolteUI", "订单已支付，请以最新积分和支付结果为准。")));
        if (!closed)
            refreshWallet();
        refresh();
        return;
    }
    if (result.ok && state == kClosing) {
        setState(QStringLiteral("orderCloseFeedback"),
                 uiText(QT_TRANSLATE_NOOP("ZolteUI", "关闭中，请稍后查询订单状态；请勿重复付款。")));
        armPaymentPoll();
        refresh();
        return;
    }
    // Failed requests and other states, such as "pending", end here. The map is read anew because
    // replies may have changed it since cancelOrder. A later query answered "pending" turns the
    // entry into "retry".
    QVariantMap closing = m_state.value(QStringLiteral("closingOrders")).toMap();
    closing.insert(id, kUnknown);
    setState(QStringLiteral("closingOrders"), closing);
    setState(QStringLiteral("orderCloseFeedback"),
             uiText(QT_TRANSLATE_NOOP("ZolteUI", "暂未确认关闭结果，将继续查询。原订单仍保留。")));
    armPaymentPoll();
}
