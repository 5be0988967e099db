/*
 * Reads order and bill lists from the service, keeps them in memory and publishes filtered views
 * of them. history() starts a complete read in which readHistory() asks for a page and
 * onHistoryPage() checks it, then asks for the next or stores the result; rows, total and
 * generation travel along in a HistoryRead. The stored list is replaced only when the read is
 * complete, so a failed read leaves the old rows in place. refresh() instead merges the first page
 * into the stored rows and publishes with the last used filters.
 */
#include "controller/app_controller.h"
#include "controller/history_rules.h"
#include "network/api_client.h"
#include "ui_text.h"

#include <QDate>

// The billing history: complete reads page by page, the quick reload of the first pages, and what the
// page shows of the stored rows.

namespace {

constexpr int kHistoryTimeoutMs = 15000;
// Bounds the chain of requests: asking for page 1001 fails the read.
constexpr int kLastPage = 1000;

const QString kOrders = QStringLiteral("orders");
const QString kBills = QStringLiteral("bills");

// An empty date is open; anything else must be a real date written YYYY-MM-DD (the ISO reader alone
// would take any punctuation between the parts, and the rows are compared with the text as written).
bool badDate(const QString& date) {
    if (date.isEmpty())
        return false;
    const QDate parsed = QDate::fromString(date, Qt::ISODate);
    return !parsed.isValid() || parsed.toString(Qt::ISODate) != date;
}

} // namespace

void AppController::history(const QString& kind, const QVariantMap& filters) {
    if (!history_rules::isKind(kind))
        return; // the kind names the route: nothing else is ever asked for
    const QString from = filters.value(QStringLiteral("from")).toString();
    const QString to = filters.value(QStringLiteral("to")).toString();
    // Both texts have passed as YYYY-MM-DD, where text order equals date order, so "2024-02-28"
    // sorts before "2024-03-01". An open end skips the comparison.
    if (badDate(from) || badDate(to) || (!from.isEmpty() && !to.isEmpty() && from > to)) {
        setStatus(uiText(QT_TRANSLATE_NOOP("ZolteUI", "日期请使用 YYYY-MM-DD，且开始日期不晚于结束日期")));
        return;
    }
    if (m_state.value(QStringLiteral("queryBusy")).toBool())
        return;
    setState(QStringLiteral("queryBusy"), true);
    setState(QStringLiteral("queryProgress"), uiText(QT_TRANSLATE_NOOP("ZolteUI", "正在读取完整历史…")));
    // Starts at page 1 with no rows. The first -1 means that no total is known yet, the second
    // that the read takes the current query generation.
    readHistory(
        kind, [this, kind, filters](bool ok) { finishHistoryQuery(kind, filters, ok); }, 1, {}, -1, -1);
}

// Each path ends in one call of done or hands it on to the next page; a path without it would
// leave queryBusy set after history().
void AppController::readHistory(const QString& kind, std::function<void(bool)> done, int page,
                                const QJsonArray& rows, int expectedTotal, int generation) {
    if (!history_rules::isKind(kind)) {
        done(false);
        return;
    }
    if (page > kLastPage) {
        setStatus(uiText(QT_TRANSLATE_NOOP("ZolteUI", "历史记录过多，请缩小查询范围后重试")));
        done(false);
        return;
    }
    // Later pages pass on the generation of the first one. Taking the current number again would
    // let a replaced read continue as if it were new.
    HistoryRead read{kind, std::move(done), page,
                     rows, expectedTotal,   generation < 0 ? m_queryGeneration : generation};
    const QString route =
        QStringLiteral("account/") + kind + QStringLiteral("?page=") + QString::number(page);
    m_api->request(
        QStringLiteral("GET"), route, {},
        [this, read = std::move(read), account = m_accountGeneration](const ApiResult& result) {
            // After an account change the rows are not looked at, but done still runs so that the
            // caller can finish.
            if (account == m_accountGeneration)
                onHistoryPage(read, result);
            else
                read.done(false);
        },
        kHistoryTimeoutMs);
}

// Every page must report the total of the first, and together they must hold exactly that many rows.
void AppController::onHistoryPage(HistoryRead read, const ApiResult& result) {
    if (read.generation != m_queryGeneration) {
        read.done(false); // cancelled or replaced
        return;
    }
    if (!result.ok) {
        setStatus(result.message);
        read.done(false);
        return;
    }
    const QJsonObject payload = envelopePayload(result).toObject();
    // A missing or non-numeric total becomes -1 and fails the check below, while 0 is a valid
    // total for an empty history.
    const int total = payload.value(QLatin1String("total")).toInt(-1);
    // If page 1 reported 120 and page 2 reports 121, the list changed during the read and the
    // pages may no longer fit together, so the read stops.
    if (total < 0 || (read.expectedTotal >= 0 && total != read.expectedTotal)) {
        setStatus(uiText(QT_TRANSLATE_NOOP("ZolteUI", "记录已发生变化，请重新查询")));
        read.done(false);
        return;
    }
    const qsizetype added = history_rules::appendNewRows(
        read.rows, payload.value(QLatin1String("items")).toArray(), read.kind, m_clock->epochMilliseconds());
    const qsizetype collected = read.rows.size();
    setState(QStringLiteral("queryProgress"),
             uiCount(QT_TRANSLATE_N_NOOP("ZolteUI", "已读取 %1 / %n 条"), total).arg(collected));
    if (collected < total) {
        // A page that adds nothing while rows are still due would otherwise lead to request after
        // request up to the page limit.
        if (added == 0) {
            setStatus(uiText(QT_TRANSLATE_NOOP("ZolteUI", "历史返回不完整，请重试")));
            read.done(false);
            return;
        }
        readHistory(read.kind, std::move(read.done), read.page + 1, read.rows, total, read.generation);
        return;
    }
    // Equality is the only success: with a total of 45, holding 46 rows fails just as a shortfall
    // does.
    if (collected > total) {
        setStatus(uiText(QT_TRANSLATE_NOOP("ZolteUI", "历史记录数量变化，请重试")));
        read.done(false);
        return;
    }
    // Stored before done runs, because the callbacks read the rows from the member lists and not
    // from an argument.
    storeCompleteHistory(read.kind, read.rows, total);
    read.done(true);
}

void AppController::storeCompleteHistory(const QString& kind, const QJsonArray& rows, int total) {
    if (kind == kOrders) {
        m_orderHistory = rows;
        // Orders that the service now reports in a final state leave the closingOrders map;
        // entries for other orders stay.
        QVariantMap closing = m_state.value(QStringLiteral("closingOrders")).toMap();
        for (const QJsonValue& row : rows)
            if (payment::isFinalState(payment::orderState(row.toObject())))
                closing.remove(payment::idText(row.toObject().value(QLatin1String("id"))));
        setState(QStringLiteral("closingOrders"), closing);
    } else {
        m_billHistory = rows;
    }
    setState(kind + QStringLiteral("Total"), total);
}

void AppController::finishHistoryQuery(const QString& kind, const QVariantMap& filters, bool ok) {
    // Cleared on failure too, or no further query could start. The published rows and filters then
    // remain those of the last success.
    setState(QStringLiteral("queryBusy"), false);
    if (!ok)
        return;
    publishHistory(kind, filters);
    setStatus(uiText(QT_TRANSLATE_NOOP("ZolteUI", "查询完成")));
}

void AppController::publishHistory(const QString& kind, const QVariantMap& filters) {
    // The filters are saved with the rows so that onHistoryRefresh() can apply the same ones
    // again. Count is the number of rows after filtering, while Total is set elsewhere from the
    // service's figure.
    setState(kind + QStringLiteral("Filters"), filters);
    const QVariantList shown =
        history_rules::publishedRows(kind, kind == kOrders ? m_orderHistory : m_billHistory, filters);
    setState(kind, shown);
    setState(kind + QStringLiteral("Count"), static_cast<qint64>(shown.size()));
}

// After payments, sessions and sign-in: the policy, the wallet and the newest page of both lists.
void AppController::refresh() {
    if (!m_state.value(QStringLiteral("loggedIn")).toBool())
        return;
    policy({});
    refreshWallet();
    for (const QString& kind : {kOrders, kBills})
        m_api->request(
            QStringLiteral("GET"), QStringLiteral("account/") + kind + QStringLiteral("?page=1"), {},
            accountReply([this, kind](const ApiResult& result) { onHistoryRefresh(kind, result); }),
            kHistoryTimeoutMs);
}

// A first page adds new rows and updates known ones; only a complete read removes any.
void AppController::onHistoryRefresh(const QString& kind, const ApiResult& result) {
    // A failed refresh stays silent and keeps the rows already shown.
    if (!result.ok)
        return;
    const QJsonObject payload = envelopePayload(result).toObject();
    history_rules::mergeFirstPage(kind == kOrders ? m_orderHistory : m_billHistory,
                                  payload.value(QLatin1String("items")).toArray(), kind,
                                  m_clock->epochMilliseconds());
    // This is the service's total, which can be larger than the number of rows held here, since
    // only one page was read.
    setState(kind + QStringLiteral("Total"), payload.value(QLatin1String("total")).toInt(0));
    publishHistory(kind, m_state.value(kind + QStringLiteral("Filters")).toMap());
}

// The package of the latest successful purchase, selected again when it is still for sale.
void AppController::onRepeatPurchaseHistory(bool ok) {
    if (!ok)
        return;
    QJsonObject latest;
    for (const QJsonValue& value : std::as_const(m_orderHistory)) {
        const QJsonObject row = value.toObject();
        const QString state = payment::orderState(row);
        // The created_at values are compared as text, and of two equal ones the earlier row in the
        // list wins. The empty check lets the first successful order in even without a date.
        if ((state == QLatin1String("paid") || state == QLatin1String("credited")) &&
            (latest.isEmpty() || row.value(QLatin1String("created_at")).toString() >
                                     latest.value(QLatin1String("created_at")).toString()))
            latest = row;
    }
    if (latest.isEmpty()) {
        setStatus(uiText(QT_TRANSLATE_NOOP("ZolteUI", "暂无成功充值记录，请选择套餐")));
        return;
    }
    const QVariant code = latest.value(QLatin1String("package_code")).toVariant();
    for (const QVariant& entry : m_state.value(QStringLiteral("packages")).toList()) {
        const QVariantMap package = entry.toMap();
        // The entry is taken from the current packages state and not from the old order, so the
        // selection carries today's package data.
        if (package.value(QStringLiteral("code")) == code &&
            package.value(QStringLiteral("eligible")).toBool()) {
            setState(QStringLiteral("selectedPackage"), package);
            pickChannel(true);
            setStatus(uiText(QT_TRANSLATE_NOOP("ZolteUI", "已选择最近套餐，请核对当前价格及支付方式")));
            emit navigate(QStringLiteral("billing"), 0);
            return;
        }
    }
    // Reached when no package has that code or the one that has it is not eligible; the current
    // selection is left as it was.
    setStatus(uiText(QT_TRANSLATE_NOOP("ZolteUI", "上次套餐已下架或不可购买，请重新选择")));
}
