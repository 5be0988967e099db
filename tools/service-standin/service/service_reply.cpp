/*
 * Builds the replies the route handlers return, and reads the values they take from a request. The
 * JSON errors all go through failure, so they share one shape, while pagedList only makes a
 * payload that a handler still has to wrap with data. The ServiceCall readers at the end turn
 * missing or unusable input into an empty string or page 1, so handlers can test for empty text
 * instead of checking JSON types.
 */
#include "service/service_reply.h"

#include "service/service_call.h"

#include <QCryptographicHash>
#include <QDateTime>
#include <QJsonArray>
#include <QJsonDocument>
#include <QRandomGenerator>
#include <QUuid>
#include <algorithm>

namespace service_reply {

ScriptedReply data(const QJsonValue& payload, int status) {
    const QJsonObject envelope{{QStringLiteral("success"), true}, {QStringLiteral("data"), payload}};
    return {status, QJsonDocument(envelope).toJson(QJsonDocument::Compact), {}, "application/json"};
}

ScriptedReply failure(int status, const QString& message, const QString& code, const QJsonObject& extra) {
    // The envelope starts as a copy of extra and the fixed members go in afterwards, so extra
    // can't replace "success" or "message". A "code" inside extra survives only when the code
    // argument is empty.
    QJsonObject envelope = extra;
    envelope.insert(QStringLiteral("success"), false);
    envelope.insert(QStringLiteral("message"), message);
    if (!code.isEmpty())
        envelope.insert(QStringLiteral("code"), code);
    return {status, QJsonDocument(envelope).toJson(QJsonDocument::Compact), {}, "application/json"};
}

ScriptedReply invalid(const QString& message, const QStringList& fields) {
    QJsonObject errors;
    // Every field gets the same message in an array of its own: title and body give {"title":
    // [message], "body": [message]}.
    for (const QString& field : fields)
        errors.insert(field, QJsonArray{message});
    return failure(422, message, QStringLiteral("validation_failed"), {{QStringLiteral("errors"), errors}});
}

ScriptedReply notFound() {
    return failure(404, QStringLiteral("未找到"), QStringLiteral("not_found"));
}

ScriptedReply unauthorized(const QString& code) {
    return failure(401,
                   code == QLatin1String("SESSION_REPLACED") ? QStringLiteral("账号已在另一台设备登录")
                                                             : QStringLiteral("登录已失效，请重新登录"),
                   code);
}

ScriptedReply page(int status, const QString& title, const QString& text) {
    const QByteArray html = "<!DOCTYPE html><html lang=\"zh-CN\"><head><meta charset=\"utf-8\"><title>" +
                            title.toHtmlEscaped().toUtf8() + "</title></head><body><h1>" +
                            title.toHtmlEscaped().toUtf8() + "</h1><p>" + text.toHtmlEscaped().toUtf8() +
                            "</p></body></html>\n";
    return {status, html, {}, "text/html; charset=utf-8"};
}

ScriptedReply bytes(const QByteArray& body, const QByteArray& contentType) {
    return {200, body, {}, contentType};
}

QJsonObject pagedList(const QJsonArray& rows, int page, int pageSize) {
    QJsonArray items;
    // With 7 rows and a page size of 5, page 2 starts at index 5 and takes rows 5 and 6. A page
    // past the end gives no items but still the full total; the i >= 0 test does the same for a
    // page below 1.
    for (qsizetype i = qsizetype(page - 1) * pageSize; i >= 0 && i < rows.size() && items.size() < pageSize;
         ++i)
        items.append(rows.at(i));
    return {{QStringLiteral("items"), items},
            {QStringLiteral("total"), rows.size()},
            {QStringLiteral("page"), page}};
}

} // namespace service_reply

namespace service_text {

QString isoTime(qint64 msSinceEpoch) {
    return QDateTime::fromMSecsSinceEpoch(msSinceEpoch, Qt::UTC).toString(Qt::ISODateWithMs);
}

QString uuid() {
    return QUuid::createUuid().toString(QUuid::WithoutBraces);
}

QString randomToken(int bytes) {
    QByteArray random(bytes, Qt::Uninitialized);
    // Fills the buffer completely, which matters because it was created uninitialised. The default
    // 32 bytes become 43 characters once the padding is dropped.
    QRandomGenerator::system()->generate(random.begin(), random.end());
    return QString::fromLatin1(
        random.toBase64(QByteArray::Base64UrlEncoding | QByteArray::OmitTrailingEquals));
}

QString sha256Hex(const QByteArray& bytes) {
    return QString::fromLatin1(QCryptographicHash::hash(bytes, QCryptographicHash::Sha256).toHex());
}

} // namespace service_text

QString ServiceCall::text(const QString& key) const {
    const QJsonValue value = body.value(key);
    if (value.isString())
        return value.toString();
    // toInteger gives 0 for a number with a fraction, so 1.5 fails the comparison and ends up
    // empty, while 3.0 passes and becomes "3".
    if (value.isDouble() && value.toDouble() == double(value.toInteger()))
        return QString::number(value.toInteger());
    return {};
}

QString ServiceCall::queryText(const QString& key) const {
    return query.queryItemValue(key, QUrl::FullyDecoded);
}

int ServiceCall::pageNumber() const {
    // toInt gives 0 for missing or non-numeric text, so "abc", "0" and "-3" all become page 1.
    return std::max(1, queryText(QStringLiteral("page")).toInt());
}
