#include "controller/app_controller.h"
#include "network/api_client.h"
#include "ui_text.h"

#include <cmath>

// The signed-in account's points: paid, gift and held by unsettled sessions. One request at a time;
// refreshes asked for meanwhile fold into one more request after the answer, and an answer that a
// settlement or a sign-out made outdated is replaced by a fresh request instead of being shown.

namespace {

constexpr int kWalletTimeoutMs = 15000;
// Held points whose paid and gift parts add up within this are known in their composition.
constexpr double kCompositionTolerance = 0.01;
// The largest magnitude of points the interface shows exactly (2^53 - 1): beyond it a double holds
// digits the service never sent.
constexpr double kMaxPoints = 9007199254740991.0;

bool isPointsValue(double value) {
    return std::fabs(value) <= kMaxPoints;
}

bool isPoints(const QJsonValue& value) {
    return value.isDouble() && isPointsValue(value.toDouble());
}

double clampedPoints(const QJsonObject& wallet, const char* key) {
    return qMax(0.0, wallet.value(QLatin1String(key)).toDouble());
}

// "paid", "gift" and "held" are points, and so is the account's total of them.
bool usableWallet(const QJsonObject& wallet) {
    for (const char* key : {"paid", "gift", "held"})
        if (!isPoints(wallet.value(QLatin1String(key))))
            return false;
    return clampedPoints(wallet, "paid") + clampedPoints(wallet, "gift") + clampedPoints(wallet, "held") <=
           kMaxPoints;
}

// The value when it is a number that `accept` takes, else the null value (the key holds nothing).
template <typename Accept> QVariant numberOrNull(const QJsonValue& value, Accept accept) {
    return value.isDouble() && accept(value.toDouble()) ? QVariant(value.toDouble()) : QVariant();
}

bool compositionKnown(const QJsonObject& wallet, double held) {
    if (held == 0)
        return true;
    const QJsonValue paidHeld = wallet.value(QLatin1String("paid_held"));
    const QJsonValue giftHeld = wallet.value(QLatin1String("gift_held"));
    return isPoints(paidHeld) && isPoints(giftHeld) && paidHeld.toDouble() >= 0 && giftHeld.toDouble() >= 0 &&
           std::fabs(paidHeld.toDouble() + giftHeld.toDouble() - held) < kCompositionTolerance;
}

} // namespace

void AppController::refreshWallet() {
    if (!m_state.value(QStringLiteral("loggedIn")).toBool())
        return;
    if (m_walletRequestInFlight) {
        m_walletRefreshAgain = true;
        return;
    }
    m_walletRequestInFlight = true;
    const int accountGeneration = m_accountGeneration;
    const int walletGeneration = m_walletGeneration;
    m_api->request(
        QStringLiteral("GET"), QStringLiteral("account/wallet"), {},
        [this, accountGeneration, walletGeneration](const ApiResult& result) {
            onWalletReply(result, accountGeneration, walletGeneration);
        },
        kWalletTimeoutMs);
}

void AppController::onWalletReply(const ApiResult& result, int accountGeneration, int walletGeneration) {
    if (accountGeneration != m_accountGeneration)
        return; // another account, or signed out
    m_walletRequestInFlight = false;
    const bool again = std::exchange(m_walletRefreshAgain, false);
    if (walletGeneration != m_walletGeneration || again)
        QTimer::singleShot(0, this, &AppController::refreshWallet);
    if (walletGeneration != m_walletGeneration)
        return; // outdated: the new request answers instead
    if (!result.ok && result.retryable && result.status == 0 && m_referencePreparing) {
        // No answer while the person's own reference image was uploading: the read starved behind it and
        // tells nothing of the balance, so the start that waits on the upload goes on. Asked again after.
        m_walletAfterReference = true;
        return;
    }
    if (!result.ok) {
        setState(QStringLiteral("walletStale"), true);
        setBackgroundStatus(result.message);
        return;
    }
    const QJsonObject wallet = envelopePayload(result).toObject();
    if (!usableWallet(wallet)) {
        setState(QStringLiteral("walletStale"), true);
        setBackgroundStatus(uiText(QT_TRANSLATE_NOOP("ZolteUI", "余额数据暂不可用，请稍后刷新")));
        return;
    }
    applyWallet(wallet);
    setState(QStringLiteral("walletStale"), false);
    setState(QStringLiteral("walletReady"), true);
}

void AppController::applyWallet(const QJsonObject& wallet) {
    const double paid = clampedPoints(wallet, "paid");
    const double gift = clampedPoints(wallet, "gift");
    const double held = clampedPoints(wallet, "held");
    const bool known = compositionKnown(wallet, held);
    setState(QStringLiteral("paid"), paid);
    setState(QStringLiteral("gift"), gift);
    setState(QStringLiteral("held"), held);
    setState(QStringLiteral("accountPoints"), paid + gift + held);
    setState(QStringLiteral("balanceCompositionKnown"), known);
    // A missing part of "held" counts 0 (it can only be missing when nothing is held).
    setState(QStringLiteral("accountPaid"),
             known ? QVariant(wallet.value(QLatin1String("paid_held")).toDouble() + paid) : QVariant());
    setState(QStringLiteral("accountGift"),
             known ? QVariant(wallet.value(QLatin1String("gift_held")).toDouble() + gift) : QVariant());
    setState(QStringLiteral("totalConsumedPoints"),
             numberOrNull(wallet.value(QLatin1String("total_consumed_points")), isPointsValue));
    const QJsonObject liveStart = wallet.value(QLatin1String("live_start")).toObject();
    setState(QStringLiteral("minimumStartPoints"),
             numberOrNull(liveStart.value(QLatin1String("minimum_points")),
                          [](double v) { return v > 0 && isPointsValue(v); }));
    setState(
        QStringLiteral("startBudgetSeconds"),
        numberOrNull(liveStart.value(QLatin1String("estimated_seconds")), [](double v) { return v >= 0; }));
    setState(QStringLiteral("startSafetyPoints"),
             numberOrNull(liveStart.value(QLatin1String("safety_points")),
                          [](double v) { return v >= 0 && isPointsValue(v); }));
    setState(QStringLiteral("walletConfirming"), false);
    updateStartEligibility();
}
