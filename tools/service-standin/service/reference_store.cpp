/*
 * Keeps an id and an expiry for each account's images, not their bytes, and checks images sent
 * inline. An upload passes the inline check first and then creates or renews the entry, which is
 * later looked up by hash or by id. Expired entries stay in the map until they are renewed,
 * removed or cleared, so lookups must compare the expiry with the current time.
 */
#include "service/reference_store.h"

#include "service/service_reply.h"

#include <QJsonValue>

namespace {

// The bytes of a "data:image/...;base64," URL of a PNG, JPEG or WebP picture; empty when it is not one.
QByteArray imageBytes(const QString& dataUrl) {
    // For "data:image/png;base64,AAAA" the head is "data:image/png;base64". Without a comma the
    // index is -1 and the head is the whole text, which the next test refuses.
    const qsizetype comma = dataUrl.indexOf(QLatin1Char(','));
    const QString head = dataUrl.left(comma);
    if (comma < 0 || !head.startsWith(QLatin1String("data:image/")) ||
        !head.endsWith(QLatin1String(";base64")))
        return {};
    // By default Qt skips characters that are not Base64 and would return altered bytes; this
    // option makes such input fail instead.
    const auto decoded = QByteArray::fromBase64Encoding(dataUrl.mid(comma + 1).toLatin1(),
                                                        QByteArray::AbortOnBase64DecodingErrors);
    const QByteArray& bytes = decoded.decoded;
    // The leading bytes decide, not the type named in the URL: a JPEG labelled image/png passes. A
    // WebP file has "RIFF", four length bytes, then "WEBP" at offset 8.
    const bool png = bytes.startsWith("\x89PNG\r\n\x1a\n");
    const bool jpeg = bytes.startsWith("\xff\xd8\xff");
    const bool webp = bytes.size() >= 12 && bytes.startsWith("RIFF") && bytes.mid(8, 4) == "WEBP";
    return decoded.decodingStatus == QByteArray::Base64DecodingStatus::Ok && (png || jpeg || webp)
               ? bytes
               : QByteArray();
}

} // namespace

ReferenceStore::ReferenceStore(const ServiceSettings& settings)
    : m_settings(settings) {}

void ReferenceStore::addRoutes(RouteTable& routes) {
    using Access = RouteTable::Access;
    routes.add("GET", QStringLiteral("account/reference-images/capabilities"), Access::Account,
               [](ServiceCall&) {
                   return service_reply::data(
                       QJsonObject{{QStringLiteral("version"), 1}, {QStringLiteral("enabled"), true}});
               });
    routes.add("POST", QStringLiteral("account/reference-images/resolve"), Access::Account, this,
               &ReferenceStore::resolve);
    routes.add("POST", QStringLiteral("account/reference-images"), Access::Account, this,
               &ReferenceStore::upload);
    routes.add("DELETE", QStringLiteral("account/reference-images"), Access::Account, this,
               &ReferenceStore::remove);
}

bool ReferenceStore::holds(qint64 account, const QString& imageId, qint64 now) const {
    // The images are keyed by hash, so an id needs a search. An unknown account yields an empty
    // map and thus false.
    for (const Image& image : m_images.value(account))
        if (image.id == imageId)
            return image.expiresMs > now;
    return false;
}

std::optional<ScriptedReply> ReferenceStore::refuseInline(const QString& dataUrl,
                                                          const QString& sha256) const {
    const QByteArray bytes = imageBytes(dataUrl);
    // The limit applies to the decoded bytes: a picture of 3000000 bytes may arrive as 4000000
    // Base64 characters. An unreadable URL has zero bytes and is refused by the next test.
    if (bytes.size() > m_settings.referenceMaxBytes)
        return service_reply::failure(413, QStringLiteral("参考图过大"),
                                      QStringLiteral("reference_too_large"));
    if (bytes.isEmpty())
        return service_reply::invalid(QStringLiteral("参考图无法识别"), {QStringLiteral("image_url")});
    // An empty hash means there is nothing to compare, so the check is skipped.
    if (!sha256.isEmpty() && service_text::sha256Hex(bytes) != sha256)
        return service_reply::invalid(QStringLiteral("参考图校验值不符"), {QStringLiteral("sha256")});
    return std::nullopt;
}

QJsonObject ReferenceStore::entryJson(const QString& sha256, const Image& image) {
    return {{QStringLiteral("sha256"), sha256},
            {QStringLiteral("image_id"), image.id},
            {QStringLiteral("expires_at"), service_text::isoTime(image.expiresMs)}};
}

ScriptedReply ReferenceStore::resolve(ServiceCall& call) {
    const QString sha256 = call.text(QStringLiteral("sha256"));
    // An unknown account or hash gives a default image with an empty id. Like an expired one, it
    // is answered with null data rather than an error.
    const auto image = m_images.value(call.account->id).value(sha256);
    if (image.id.isEmpty() || image.expiresMs <= call.now)
        return service_reply::data(QJsonValue::Null);
    return service_reply::data(entryJson(sha256, image));
}

ScriptedReply ReferenceStore::upload(ServiceCall& call) {
    const QString sha256 = call.text(QStringLiteral("sha256"));
    if (const auto refusal = refuseInline(call.text(QStringLiteral("image_url")), sha256))
        return *refusal;
    // The reference points into the map, which creates missing entries, so the changes below are
    // stored. A live image keeps its id, leaving ids already handed out valid; a new or expired
    // one gets a fresh id.
    Image& image = m_images[call.account->id][sha256];
    if (image.id.isEmpty() || image.expiresMs <= call.now)
        image.id = service_text::uuid();
    image.expiresMs = call.now + m_settings.referenceLifetimeMs;
    return service_reply::data(entryJson(sha256, image));
}

ScriptedReply ReferenceStore::remove(ServiceCall& call) {
    // Removing a hash that is not held changes no image and gets the same reply.
    m_images[call.account->id].remove(call.text(QStringLiteral("sha256")));
    return service_reply::data(QJsonObject{{QStringLiteral("deleted"), true}});
}
