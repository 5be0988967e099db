/*
 * Turns a test's method, route and JSON body into a RecordedRequest, passes it to the service by a
 * direct call and unpacks the ScriptedReply into a ServiceAnswer. Every request goes through send,
 * which adds the stored token, so calls made after a successful signIn carry it.
 */
#include "service_client.h"

#include "service/service_reply.h"

#include <QDateTime>
#include <QJsonDocument>

namespace {

// SOI, a comment and EOI: enough for the service, which looks at the signature only.
const QByteArray kJpeg = QByteArray::fromHex("ffd8fffe0004aaaaffd9");

} // namespace

ServiceClient::ServiceClient(ServiceSettings settings)
    : service(std::move(settings))
    , now(QDateTime(QDate(2026, 3, 2), QTime(10, 0), Qt::UTC).toMSecsSinceEpoch()) {
    // The lambda captures this, so the service reads `now` from this very object, which must stay
    // at its address while the service is in use.
    service.setClock([this] { return now; });
}

ServiceAnswer ServiceClient::send(const QByteArray& method, const QString& route, const QJsonObject& body) {
    RecordedRequest request;
    request.method = method;
    request.target =
        (route.startsWith(QLatin1Char('/')) ? route : QStringLiteral("/next/api/") + route).toUtf8();
    if (!token.isEmpty())
        request.headers.append(qMakePair(QByteArray("Authorization"), "Bearer " + token.toLatin1()));
    request.headers.append(qMakePair(QByteArray("X-Zolte-Installation"), QByteArray("0123456789abcdef")));
    // A body passed with GET is dropped; with other methods an empty object still goes out as
    // "{}".
    if (method != "GET")
        request.body = QJsonDocument(body).toJson(QJsonDocument::Compact);
    const ScriptedReply reply = service.answer(request);
    // A reply that is not a JSON object leaves json empty, so the raw body is kept for pages.
    return {reply.status, QJsonDocument::fromJson(reply.body).object(), reply.body};
}

ServiceAnswer ServiceClient::get(const QString& route) {
    return send("GET", route);
}

ServiceAnswer ServiceClient::post(const QString& route, const QJsonObject& body) {
    return send("POST", route, body);
}

bool ServiceClient::signIn(const QString& email, const QString& password) {
    const ServiceAnswer answer =
        post(QStringLiteral("account/login"), {{"identifier", email}, {"password", password}});
    // The token is replaced even when the sign-in is refused: a reply without accessToken clears
    // the earlier one.
    token = answer.data().value(QStringLiteral("accessToken")).toString();
    return answer.status == 200 && !token.isEmpty();
}

SeedAccount demoAccount(qint64 paidPoints, qint64 giftPoints) {
    return {QStringLiteral("demo@zolte.local"), QStringLiteral("Zolte2026demo"), QStringLiteral("Demo"),
            paidPoints, giftPoints};
}

QString referenceDataUrl() {
    return QStringLiteral("data:image/jpeg;base64,") + QString::fromLatin1(kJpeg.toBase64());
}

QString referenceSha256() {
    return service_text::sha256Hex(kJpeg);
}
