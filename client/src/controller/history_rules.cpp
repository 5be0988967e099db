/*
 * Joins pages of orders and bill entries into the caller's array and turns the stored rows into
 * what the page shows. appendNewRows and mergeFirstPage stamp each incoming order with the local
 * receive time, which cancelUntilMs later needs to place the service's expiry on the local clock.
 * publishedRows sorts a copy and sends each row through shownRow, which decorates, filters and
 * converts it. The display members are therefore rebuilt on each call and are not written back to
 * the stored rows.
 */
#include "controller/history_rules.h"

#include "controller/payment_rules.h"
#include "network/service_text.h"
#include "ui_text.h"

#include <QDateTime>
#include <QJsonDocument>
#include <QLocale>
#include <QRegularExpression>
#include <QSet>
#include <algorithm>
#include <limits>
#include <optional>

namespace history_rules {

namespace {

const QString kOrders = QStringLiteral("orders");
const QString kBills = QStringLiteral("bills");
const QString kAll = QStringLiteral("all");

// A missing or non-string value reads as empty text and gives an invalid QDateTime, which
// cancelUntilMs checks for.
QDateTime isoDateTime(const QJsonValue& value) {
    return QDateTime::fromString(value.toString(), Qt::ISODateWithMs);
}

// Going through QVariant lets a number sent as text, such as "120", count as well; a missing or
// non-numeric member counts as 0.
qint64 integer(const QJsonObject& row, const char* key) {
    return row.value(QLatin1String(key)).toVariant().toLongLong();
}

QString entryTitle(const QString& kind) {
    if (kind == QLatin1String("credit"))
        return uiText(QT_TRANSLATE_NOOP("ZolteUI", "积分到账"));
    if (kind == QLatin1String("consume"))
        return uiText(QT_TRANSLATE_NOOP("ZolteUI", "AI 消耗"));
    if (kind == QLatin1String("reserve"))
        return uiText(QT_TRANSLATE_NOOP("ZolteUI", "会话预留"));
    if (kind == QLatin1String("release"))
        return uiText(QT_TRANSLATE_NOOP("ZolteUI", "预留退回"));
    if (kind == QLatin1String("expire"))
        return uiText(QT_TRANSLATE_NOOP("ZolteUI", "积分到期"));
    if (kind == QLatin1String("refund"))
        return uiText(QT_TRANSLATE_NOOP("ZolteUI", "退款调整"));
    return uiText(QT_TRANSLATE_NOOP("ZolteUI", "积分变动"));
}

// The service's English reason codes in the user's language; its own Chinese reasons as they are.
QString entryReason(const QString& kind, const QString& reason) {
    if (reason == QLatin1String("session reservation"))
        return uiText(QT_TRANSLATE_NOOP("ZolteUI", "为本次 AI 会话临时预留，不是实际扣费"));
    if (reason == QLatin1String("upstream confirmed settlement"))
        return uiText(QT_TRANSLATE_NOOP("ZolteUI", "已按上游确认的实际使用时长结算"));
    if (reason == QLatin1String("unused reservation released"))
        return uiText(QT_TRANSLATE_NOOP("ZolteUI", "未使用的预留积分已退回可用余额"));
    if (reason == QLatin1String("purchased points validity expired"))
        return uiText(QT_TRANSLATE_NOOP("ZolteUI", "积分已超过有效期"));
    // The known codes are tested first; other text passes only with at least one character from
    // U+4E00 to U+9FFF, and anything else is replaced by the general sentence below instead of
    // being shown raw.
    static const QRegularExpression chinese(QStringLiteral("[\\x{4e00}-\\x{9fff}]"));
    if (reason.contains(chinese))
        return reason;
    return kind == QLatin1String("credit") ? uiText(QT_TRANSLATE_NOOP("ZolteUI", "积分已到账"))
                                           : uiText(QT_TRANSLATE_NOOP("ZolteUI", "积分账户变动"));
}

QString pointsText(qint64 delta) {
    // A negative number brings its own minus sign from QLocale, so only a gain needs one added:
    // 1500 gives "+1,500", -30 keeps its minus, and 0 has no sign.
    const QString sign = delta > 0 ? QStringLiteral("+") : QString();
    // The plural form of the change's size: "−1 credit" as "+1 credit".
    const int size = static_cast<int>(std::min<qint64>(qAbs(delta), std::numeric_limits<int>::max()));
    return uiCount(QT_TRANSLATE_N_NOOP("ZolteUI", "%1 积分"), size)
        .arg(sign + QLocale(QLocale::Chinese, QLocale::China).toString(delta));
}

// ISO dates compare correctly as text, so "2024-03-09" comes before "2024-03-10". An empty bound
// is open. A row whose time can't be parsed has an empty date, which fails any lower bound but
// passes an upper one.
bool withinDates(const QJsonObject& row, const QString& from, const QString& to) {
    const QString date =
        isoDateTime(row.value(QLatin1String("created_at"))).toLocalTime().date().toString(Qt::ISODate);
    return !(!from.isEmpty() && date < from) && !(!to.isEmpty() && date > to);
}

bool matches(const QString& filter, const QString& value) {
    return filter == kAll || filter == value;
}

// One stored row as the page shows it, or nothing when the filters leave it out.
std::optional<QVariantMap> shownRow(const QString& kind, QJsonObject row, const QVariantMap& filters) {
    // Decorated before the filters run, so that the keyword below can also match the translated
    // title, reason and points of a bill.
    if (kind == kBills)
        row = billEntryDisplay(row);
    else
        row.insert(QStringLiteral("cancel_until_ms"), cancelUntilMs(row));
    if (!withinDates(row, filters.value(QStringLiteral("from")).toString(),
                     filters.value(QStringLiteral("to")).toString()))
        return std::nullopt;
    // The "state" filter means different things per kind: for orders the state that
    // payment::orderState derives from the row, for bills the entry's raw "kind".
    const QString display =
        kind == kOrders ? payment::orderState(row) : row.value(QLatin1String("kind")).toString();
    if (!matches(filters.value(QStringLiteral("state"), kAll).toString(), display))
        return std::nullopt;
    if (kind == kOrders) {
        // An order without a currency counts as CNY here, so it stays visible under that choice.
        if (!matches(filters.value(QStringLiteral("channel"), kAll).toString(),
                     row.value(QLatin1String("channel")).toString()) ||
            !matches(filters.value(QStringLiteral("currency"), kAll).toString(),
                     row.value(QLatin1String("currency")).toString(QStringLiteral("CNY"))))
            return std::nullopt;
    }
    const QString keyword = filters.value(QStringLiteral("keyword")).toString().trimmed();
    // Matched before "display_state" is added and before cutAll runs, so neither changes what a
    // keyword finds.
    if (!keyword.isEmpty() && !QString::fromUtf8(QJsonDocument(row).toJson(QJsonDocument::Indented))
                                   .contains(keyword, Qt::CaseInsensitive))
        return std::nullopt;
    row.insert(QStringLiteral("display_state"), display);
    return service_text::cutAll(row).toObject().toVariantMap();
}

} // namespace

bool isKind(const QString& kind) {
    return kind == kOrders || kind == kBills;
}

qsizetype appendNewRows(QJsonArray& rows, const QJsonArray& items, const QString& kind, qint64 nowMs) {
    // Ids are compared as text here, and each appended id joins the set, so an item repeated
    // within the same page is also added once only.
    QSet<QString> known;
    for (const QJsonValue& row : std::as_const(rows))
        known.insert(payment::idText(row.toObject().value(QLatin1String("id"))));
    const qsizetype before = rows.size();
    for (const QJsonValue& item : items) {
        QJsonObject row = item.toObject();
        const QString id = payment::idText(row.value(QLatin1String("id")));
        if (known.contains(id))
            continue;
        if (kind == kOrders)
            row.insert(QStringLiteral("_client_received_ms"), nowMs);
        rows.append(row);
        known.insert(id);
    }
    return rows.size() - before;
}

void mergeFirstPage(QJsonArray& rows, const QJsonArray& items, const QString& kind, qint64 nowMs) {
    for (const QJsonValue& value : items) {
        QJsonObject item = value.toObject();
        if (kind == kOrders)
            item.insert(QStringLiteral("_client_received_ms"), nowMs);
        const QJsonValue id = item.value(QLatin1String("id"));
        // Linear search for the stored row; ending at rows.size() means that none has this id.
        // Replacing in place keeps the row's position, which decides the order among equal
        // "created_at" values in publishedRows.
        qsizetype same = 0;
        while (same < rows.size() && rows.at(same).toObject().value(QLatin1String("id")) != id)
            ++same;
        if (same == rows.size())
            rows.append(item);
        else
            rows.replace(same, item);
    }
}

qint64 cancelUntilMs(const QJsonObject& order) {
    const QDateTime expires = isoDateTime(order.value(QLatin1String("expires_at")));
    // Both times come from the service, so only their difference is used and a wrong local clock
    // doesn't shift the deadline. Received at 1,000,000 ms with 15 minutes between "server_time"
    // and "expires_at", the result is 1,900,000 ms.
    const QDateTime server = isoDateTime(order.value(QLatin1String("server_time")));
    const qint64 received = integer(order, "_client_received_ms");
    if (!expires.isValid() || !server.isValid() || received <= 0)
        return 0;
    return received + server.msecsTo(expires);
}

QJsonObject billEntryDisplay(const QJsonObject& entry) {
    const QString kind = entry.value(QLatin1String("kind")).toString();
    const bool consume = kind == QLatin1String("consume");
    qint64 delta = integer(entry, "paid_delta") + integer(entry, "gift_delta");
    // A consume entry also moves held points, so both parts are summed to get the net change: a
    // "paid_held_delta" of -50 with a "paid_delta" of 20 gives -30. Other kinds leave the held
    // part out, so a reservation shows only its effect on the paid and gift balances.
    if (consume)
        delta += integer(entry, "paid_held_delta") + integer(entry, "gift_held_delta");
    QJsonObject shown = entry;
    shown.insert(QStringLiteral("display_title"), entryTitle(kind));
    // A consume entry whose net change is 0 says that nothing was charged, whatever reason the
    // service gave.
    shown.insert(QStringLiteral("display_reason"),
                 consume && delta == 0
                     ? uiText(QT_TRANSLATE_NOOP("ZolteUI", "本次会话已核验，未产生实际扣费"))
                     : entryReason(kind, entry.value(QLatin1String("reason")).toString()));
    shown.insert(QStringLiteral("display_points"), pointsText(delta));
    return shown;
}

QVariantList publishedRows(const QString& kind, const QJsonArray& rows, const QVariantMap& filters) {
    QList<QJsonObject> sorted;
    for (const QJsonValue& row : rows)
        sorted.append(row.toObject());
    // Compares the timestamps as text, without parsing them; a row lacking one sorts last. The
    // stable sort keeps rows with equal timestamps in stored order, so they don't swap places
    // between calls.
    std::stable_sort(sorted.begin(), sorted.end(), [](const QJsonObject& a, const QJsonObject& b) {
        return a.value(QLatin1String("created_at")).toString() >
               b.value(QLatin1String("created_at")).toString();
    });
    QVariantList shown;
    for (const QJsonObject& row : std::as_const(sorted))
        if (std::optional<QVariantMap> item = shownRow(kind, row, filters))
            shown.append(*item);
    return shown;
}

} // namespace history_rules
