#pragma once

#include <QJsonArray>
#include <QJsonObject>
#include <QString>
#include <QVariantList>
#include <QVariantMap>

// The billing history's plain rules: which kinds exist, how pages join, and what the page shows of the
// stored rows.
namespace history_rules {

// "orders" and "bills": the only kinds that reach a route.
[[nodiscard]] bool isKind(const QString& kind);

// Appends the items whose "id" (as text) is not among `rows` yet; order rows get "_client_received_ms"
// = `nowMs` first. Returns how many were appended.
qsizetype appendNewRows(QJsonArray& rows, const QJsonArray& items, const QString& kind, qint64 nowMs);
// A first page merged into the stored rows: an item replaces the first row with an equal "id" (JSON
// equality) in place, or is appended. Nothing is removed. Order rows are stamped like a complete read's
// ("_client_received_ms" = `nowMs`), so a refreshed pending order keeps its close deadline.
void mergeFirstPage(QJsonArray& rows, const QJsonArray& items, const QString& kind, qint64 nowMs);

// The local time (ms since the epoch) until which an order may still be closed: its
// "_client_received_ms" plus the time from its "server_time" to its "expires_at"; 0 when unknown.
[[nodiscard]] qint64 cancelUntilMs(const QJsonObject& order);

// A credit entry with "display_title", "display_reason" and "display_points" added, translated.
[[nodiscard]] QJsonObject billEntryDisplay(const QJsonObject& entry);

// The rows of a kind as the page shows them: newest "created_at" first, decorated ("cancel_until_ms"
// for orders, the display members for bills), filtered by "from"/"to" (inclusive local dates), "state",
// "channel", "currency" (orders only) and "keyword" (case-insensitive, anywhere in the row's JSON text),
// each with "display_state".
[[nodiscard]] QVariantList publishedRows(const QString& kind, const QJsonArray& rows,
                                         const QVariantMap& filters);

} // namespace history_rules
