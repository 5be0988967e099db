/*
 * Issues signed tokens for a channel and user as JSON, either flat or packed into one text. The
 * signature is an HMAC-SHA256 under a secret drawn when the object is built, so tokens can only be
 * verified with that instance's secret.
 */
#include "service/rtc_grant.h"

#include "service/service_reply.h"

#include <QJsonDocument>
#include <QMessageAuthenticationCode>

namespace {
constexpr qint64 kTokenLifetimeSeconds = 24 * 3600;
}

RtcGrant::RtcGrant()
    : m_secret(service_text::randomToken().toLatin1()) {}

QJsonObject RtcGrant::issue(const ServiceSettings& settings, bool packed, const QString& channel,
                            const QString& userId, qint64 now) const {
    const QString nonce = service_text::randomToken(12);
    // The timestamp is the expiry in seconds, not the time of issue: now = 1700000000000 ms gives
    // 1700000000 + 86400 = 1700086400.
    const qint64 timestamp = now / 1000 + kTokenLifetimeSeconds;
    // The order of the fields and the separators are part of what is signed; a verifier must
    // rebuild exactly this text.
    const QByteArray signedText = QStringLiteral("%1|%2|%3|%4|%5")
                                      .arg(settings.rtcAppId, channel, userId, nonce)
                                      .arg(timestamp)
                                      .toUtf8();
    const QString token = QString::fromLatin1(
        QMessageAuthenticationCode::hash(signedText, m_secret, QCryptographicHash::Sha256).toHex());
    const QJsonObject passThrough{{QStringLiteral("role"), "publisher"},
                                  {QStringLiteral("session"), channel},
                                  {QStringLiteral("token_type"), "app_token"}};
    if (!packed) {
        QJsonObject direct = passThrough;
        direct.insert(QStringLiteral("app_id"), settings.rtcAppId);
        direct.insert(QStringLiteral("channel_id"), channel);
        direct.insert(QStringLiteral("user_id"), userId);
        direct.insert(QStringLiteral("token"), token);
        direct.insert(QStringLiteral("nonce"), nonce);
        direct.insert(QStringLiteral("timestamp"), timestamp);
        return direct;
    }
    const QJsonObject inner{{QStringLiteral("appid"), settings.rtcAppId},
                            {QStringLiteral("channelid"), channel},
                            {QStringLiteral("userid"), userId},
                            {QStringLiteral("token"), token},
                            {QStringLiteral("nonce"), nonce},
                            {QStringLiteral("timestamp"), timestamp}};
    // In the packed form "token" is the Base64 of the compact inner JSON, which holds the
    // signature under its own "token" key. The inner names have no underscores, unlike "app_id",
    // "channel_id" and "user_id" in the flat form.
    QJsonObject outer = passThrough;
    outer.insert(QStringLiteral("token"),
                 QString::fromLatin1(QJsonDocument(inner).toJson(QJsonDocument::Compact).toBase64()));
    return outer;
}
