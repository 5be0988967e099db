#pragma once

#include "standin_server.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QJsonValue>
#include <QString>

// The replies of the service: the envelope {"success", "data"} for the API, small HTML pages for the
// browser, raw bytes for downloads.
namespace service_reply {

[[nodiscard]] ScriptedReply data(const QJsonValue& payload, int status = 200);
// {"success": false, "message", "code" (when given)} plus `extra`'s members.
[[nodiscard]] ScriptedReply failure(int status, const QString& message, const QString& code = {},
                                    const QJsonObject& extra = {});
// A 422 whose "errors" object names the fields that failed.
[[nodiscard]] ScriptedReply invalid(const QString& message, const QStringList& fields);
[[nodiscard]] ScriptedReply notFound();
[[nodiscard]] ScriptedReply unauthorized(const QString& code = QStringLiteral("unauthorized"));
// An HTML page with a heading and one paragraph (both escaped).
[[nodiscard]] ScriptedReply page(int status, const QString& title, const QString& text);
[[nodiscard]] ScriptedReply bytes(const QByteArray& body, const QByteArray& contentType);
// {"items": the rows of the 1-based page, "total": all rows, "page"}.
[[nodiscard]] QJsonObject pagedList(const QJsonArray& rows, int page, int pageSize);

} // namespace service_reply

// Time and identifiers as the service writes them.
namespace service_text {

// ISO 8601 in UTC with milliseconds ("2026-01-02T03:04:05.678Z").
[[nodiscard]] QString isoTime(qint64 msSinceEpoch);
[[nodiscard]] QString uuid();
// `bytes` random bytes from the system's secure source, Base64 URL-safe without padding.
[[nodiscard]] QString randomToken(int bytes = 32);
// Lower-case hexadecimal SHA-256.
[[nodiscard]] QString sha256Hex(const QByteArray& bytes);

} // namespace service_text
