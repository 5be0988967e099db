/*
 * Holds the rules of the interface state as functions of their arguments; only constant key lists
 * live here. `initialState` supplies the starting values, which `AppController::setState` then
 * changes: it drops a write that `sameValue` finds equal and passes a stored value through
 * `viewValue` for display. When the changed key is one of the eligibility triggers, the whole
 * state goes through `startEligibility`, and the three results are stored through the same setter.
 */
#include "controller/state_rules.h"

#include "ui_text.h"

#include <QRegularExpression>

namespace state_rules {

namespace {

QVariantMap canvasLayoutDefaults() {
    return {
        {QStringLiteral("preset"), 1},   {QStringLiteral("rotation"), 0}, {QStringLiteral("mirror"), false},
        {QStringLiteral("fill"), false}, {QStringLiteral("scale"), 1.0},  {QStringLiteral("x"), 0.0},
        {QStringLiteral("y"), 0.0},      {QStringLiteral("left"), 0.0},   {QStringLiteral("top"), 0.0},
        {QStringLiteral("right"), 0.0},  {QStringLiteral("bottom"), 0.0}, {QStringLiteral("locked"), false}};
}

void insertAll(QVariantMap& state, const QStringList& keys, const QVariant& value) {
    for (const QString& key : keys)
        state.insert(key, value);
}

// Tells an unknown figure, stored as an invalid variant, from a real 0, so that a missing minimum
// or budget is not judged as a number.
bool holdsValue(const QVariant& value) {
    return value.isValid() && !value.isNull();
}

// Bool and text are left out on purpose: `sameValue` lets numbers match across types, and adding
// either here would make a change from 0 to false look like no change.
bool isNumber(const QVariant& value) {
    switch (value.typeId()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Double:
    case QMetaType::Float:
        return true;
    default:
        return false;
    }
}

// The insufficient-points text the service sends, with its number (one a count holds).
QString insufficientPointsDisplay(const QString& message) {
    // The whole text: \z, not $, which would also accept a line feed at the end.
    static const QRegularExpression pattern(
        QStringLiteral("^当前可用积分不足 ([0-9]+)，请先充值后开始 AI\\z"));
    const QRegularExpressionMatch match = pattern.match(message);
    // Stays false both when the sentence does not match and when the digits overflow an int, such
    // as 99999999999. The empty result then sends `viewValue` to the plain translation, which
    // leaves the digits as they came.
    bool whole = false;
    const int points = match.hasMatch() ? match.captured(1).toInt(&whole) : 0;
    if (!whole)
        return {};
    return uiCount(QT_TRANSLATE_N_NOOP("ZolteUI", "当前可用积分不足 %n，请先充值后开始 AI"), points);
}

// A count as the notices show it: the value without decimals.
int wholeCount(const QVariant& value) {
    // Rounds rather than truncates: a budget of 29.6 seconds is below 30 and so gives a warning,
    // and the text says 30.
    return QString::number(value.toDouble(), 'f', 0).toInt();
}

} // namespace

QVariantMap initialState(const QString& updateStatus) {
    QVariantMap state;
    insertAll(state,
              {"loggedIn",
               "recoverySent",
               "connectionWarning",
               "preview",
               "googleSubmitting",
               "googlePending",
               "googleNeedsTerms",
               "mediaReady",
               "cameraOn",
               "remote",
               "cameraPreviewFailed",
               "cameraPrivacyHelp",
               "cameraQualityBlocked",
               "cameraPreparing",
               "mirror",
               "virtualEnabled",
               "startupPreparing",
               "walletReady",
               "walletStale",
               "walletConfirming",
               "purchaseAgreementAccepted",
               "purchaseEnabled",
               "alipay",
               "wechat",
               "usdt",
               "queryBusy",
               "supportEnabled",
               "formsEnabled",
               "experienceLoading",
               "experienceError",
               "noticeDismissed",
               "feedbackBusy",
               "updateReady",
               "updateAvailable",
               "nativeDialogOpen",
               "busy",
               "liveStartAllowed"},
              false);
    insertAll(state,
              {"hasLocalPassword", "previewControlsEnabled", "balanceCompositionKnown", "checkoutBlocked"},
              true);
    // Stored as ints, yet a later write of 0.0 counts as unchanged, because `sameValue` compares
    // numbers across numeric types.
    insertAll(state,
              {"rotation", "canvas", "elapsed", "referenceIndex", "paid", "gift", "held", "accountPoints",
               "accountPaid", "accountGift", "ordersTotal", "billsTotal", "noticeCount", "feedbackTotal",
               "updateProgress"},
              0);
    state.insert(QStringLiteral("feedbackPage"), 1);
    insertAll(state,
              {"name",
               "accountId",
               "status",
               "authError",
               "authInfo",
               "googleEmail",
               "cameraError",
               "cameraQualityNotice",
               "cameraId",
               "outputGeometryWarningText",
               "referenceError",
               "currencyFeedback",
               "orderCloseBusyId",
               "orderCloseFeedback",
               "paymentFeedback",
               "channel",
               "checkoutCode",
               "checkoutExpires",
               "queryProgress",
               "contactFeedback",
               "noticeTitle",
               "selectedNoticeId",
               "feedbackError",
               "feedbackFilter",
               "modal",
               "modalFeedback",
               "toast",
               "documentText",
               "documentTitle",
               "liveBalanceNotice",
               "liveBalanceSeverity"},
              QString());
    insertAll(state,
              {"cameras", "packages", "orders", "bills", "contacts", "ticker", "announcements",
               "feedbackItems", "devices"},
              QVariantList());
    insertAll(state,
              {"authPolicy", "media", "channelPolicy", "checkoutQuote", "checkoutWallet", "closingOrders",
               "selectedPackage", "order", "feedbackDetail"},
              QVariantMap());
    // These start as unknown, not 0. Until real values arrive `startEligibility` applies no
    // minimum and judges a low balance by points instead of seconds.
    insertAll(state,
              {"sessionBilledPoints", "totalConsumedPoints", "minimumStartPoints", "startBudgetSeconds",
               "startSafetyPoints"},
              QVariant());
    // The balance notices depend on this exact word: in any other live state `startEligibility`
    // returns an empty notice.
    state.insert(QStringLiteral("liveState"), QStringLiteral("idle"));
    state.insert(QStringLiteral("mode"), QStringLiteral("subject_replacement"));
    state.insert(QStringLiteral("currency"), QStringLiteral("CNY"));
    state.insert(QStringLiteral("checkoutCurrency"), QStringLiteral("CNY"));
    state.insert(QStringLiteral("currencies"), QVariantList{QStringLiteral("CNY")});
    state.insert(QStringLiteral("canvasLayout"), canvasLayoutDefaults());
    state.insert(QStringLiteral("updateStatus"), updateStatus);
    return state;
}

// A text stored under a key that is not listed here reaches the view as it is, so a new
// translatable message key has to be added. The list is built once and the returned reference
// stays valid.
const QStringList& messageKeys() {
    static const QStringList keys = {"authError",
                                     "authInfo",
                                     "cameraError",
                                     "cameraQualityNotice",
                                     "currencyFeedback",
                                     "feedbackError",
                                     "googleError",
                                     "liveBalanceNotice",
                                     "modalFeedback",
                                     "orderCloseFeedback",
                                     "outputGeometryWarningText",
                                     "paymentFeedback",
                                     "recoveryError",
                                     "recoveryInfo",
                                     "referenceError",
                                     "registrationCodeError",
                                     "registrationCodeInfo",
                                     "status",
                                     "toast",
                                     "updateStatus"};
    return keys;
}

// This list also limits how often the view is updated: `setState` compares the reduced map with
// the shown one and emits nothing when only other members of the snapshot changed.
const QStringList& mediaGeometryKeys() {
    static const QStringList keys = {"sourceWidth",  "sourceHeight", "captureFps",  "outputWidth",
                                     "outputHeight", "remoteWidth",  "remoteHeight"};
    return keys;
}

// The points, the minimum and the budget are read by `startEligibility` but are not triggers.
// Writing them through `setState` does not recompute the result by itself, so figures written
// after the last trigger count only from the next recomputation.
const QStringList& eligibilityTriggers() {
    static const QStringList keys = {"walletReady", "walletStale", "walletConfirming", "liveState",
                                     "loggedIn"};
    return keys;
}

QVariant viewValue(const QString& key, const QVariant& value) {
    if (key == QLatin1String("media")) {
        const QVariantMap snapshot = value.toMap();
        QVariantMap geometry;
        // A member the snapshot lacks is left out of the result rather than added with an empty
        // value.
        for (const QString& member : mediaGeometryKeys())
            if (const auto it = snapshot.constFind(member); it != snapshot.cend())
                geometry.insert(member, *it);
        return geometry;
    }
    // The type is checked too, so a value under a message key that is not a text passes through
    // unchanged.
    if (value.typeId() == QMetaType::QString && messageKeys().contains(key)) {
        const QString message = value.toString();
        if (message.isEmpty())
            return message;
        // Tried before the plain lookup because the sentence carries a varying number: "不足 50" has
        // no fixed catalogue entry, while the %n form has one for every count.
        const QString withNumber = insufficientPointsDisplay(message);
        // `translate` returns its source text when the catalogue has no entry, so a message that
        // is already translated, like the eligibility notice, comes through unchanged.
        return withNumber.isEmpty() ? QCoreApplication::translate("ZolteUI", message.toUtf8().constData())
                                    : withNumber;
    }
    return value;
}

bool sameValue(const QVariant& stored, const QVariant& value) {
    // Two invalid values are equal, and an invalid one differs from any valid one, so setting a
    // figure back to unknown is a real change.
    if (!stored.isValid() || !value.isValid())
        return stored.isValid() == value.isValid();
    if (isNumber(stored) && isNumber(value))
        return stored == value;
    // The type check comes first because Qt's equality converts between types and would find the
    // text "1" equal to the number 1.
    return stored.metaType() == value.metaType() && stored == value;
}

StartEligibility startEligibility(const QVariantMap& state) {
    const bool loggedIn = state.value(QStringLiteral("loggedIn")).toBool();
    const bool ready = state.value(QStringLiteral("walletReady")).toBool();
    const bool stale = state.value(QStringLiteral("walletStale")).toBool();
    const bool confirming = state.value(QStringLiteral("walletConfirming")).toBool();
    // Each part is clamped before adding, so a negative part does not eat into the other: paid -5
    // and gift 40 give 40, not 35.
    const double available = qMax(0.0, state.value(QStringLiteral("paid")).toDouble()) +
                             qMax(0.0, state.value(QStringLiteral("gift")).toDouble());
    const QVariant minimum = state.value(QStringLiteral("minimumStartPoints"));
    const QVariant budget = state.value(QStringLiteral("startBudgetSeconds"));
    // An unknown or zero minimum blocks nothing. With a minimum of 100, 80 points are insufficient
    // and exactly 100 are enough.
    const bool insufficient = holdsValue(minimum) && minimum.toDouble() > 0 && available < minimum.toDouble();

    StartEligibility result;
    // Worked out before the live state is looked at, so `allowed` can be true while a session
    // runs; only the notice is limited to idle.
    result.allowed = loggedIn && ready && !(stale || confirming || insufficient);
    if (!loggedIn || state.value(QStringLiteral("liveState")).toString() != QLatin1String("idle"))
        return result;
    // The order matters: the figures are judged only once the wallet is neither stale nor being
    // confirmed, so an old balance does not produce a "top up" notice.
    if (stale) {
        result.notice = uiText(QT_TRANSLATE_NOOP("ZolteUI", "余额暂不可用，请稍后刷新"));
        result.severity = QStringLiteral("warning");
    } else if (!ready || confirming) {
        result.notice = uiText(QT_TRANSLATE_NOOP("ZolteUI", "正在确认余额…"));
    } else if (insufficient) {
        result.notice =
            uiCount(QT_TRANSLATE_N_NOOP("ZolteUI", "当前可用积分不足 %n，请先充值"), wholeCount(minimum));
        result.severity = QStringLiteral("danger");
    } else if (holdsValue(budget)) {
        // A known budget alone decides the hint. With 45 seconds and 10 points nothing is shown,
        // as the points check below is not reached. A short budget only warns; the start stays
        // allowed.
        if (budget.toDouble() < 30) {
            result.notice =
                uiCount(QT_TRANSLATE_N_NOOP("ZolteUI", "本次预计约 %n 秒，建议先充值"), wholeCount(budget));
            result.severity = QStringLiteral("warning");
        }
    } else if (available < 30) {
        // Reached only without a budget: 25 points warn, 30 do not.
        result.notice = uiText(QT_TRANSLATE_NOOP("ZolteUI", "余额较少，建议先充值"));
        result.severity = QStringLiteral("warning");
    }
    return result;
}

} // namespace state_rules
