/*
 * Tests and converts the values that account flows exchange with the service, the browser and the
 * user, and keeps no account state. The tests answer yes or no on links, proofs, addresses and
 * policies. The conversions turn unusable input into a defined result, such as a 60 second wait,
 * page 1 or an empty string. newClaimVerifier and claimChallenge belong together: the first draws
 * a random text, the second derives its hash.
 */
#include "controller/account_rules.h"

#include "zolte/build_settings.h"
#include "zolte/platform/secure_random.h"

#include <QCryptographicHash>
#include <QJsonObject>
#include <QRegularExpression>
#include <QUuid>
#include <array>
#include <cmath>

namespace account_rules {

namespace {

constexpr qint64 kDefaultRetryAfterSeconds = 60;
constexpr qsizetype kVerifierBytes = 32;

// Tests the entire text only because the patterns passed in are anchored at both ends; hasMatch
// alone would accept a match in the middle.
bool matchesWhole(const QRegularExpression& pattern, const QString& text) {
    return pattern.match(text).hasMatch();
}

// https on `host`, port 443 given or implied, no user information and no fragment. Parsed strictly: a
// malformed address is no address.
bool plainHttpsOn(const QUrl& url, const QString& host) {
    // QUrl reports port -1 when the address names none, which for https means 443.
    return url.isValid() && url.scheme() == QLatin1String("https") && url.host() == host &&
           url.userInfo().isEmpty() && !url.hasFragment() && (url.port() == -1 || url.port() == 443);
}

QUrl strictUrl(const QString& text) {
    return QUrl(text, QUrl::StrictMode);
}

QString apiHost() {
    return QString::fromLatin1(zolte::build::apiHost);
}

} // namespace

// Returns the 64 characters after the prefix, or an empty string if anything differs, including
// upper-case hex digits or a trailing slash.
QString promotionProofFromLink(const QString& link) {
    // \z, not $: a line feed at the end is no part of a link.
    static const QRegularExpression pattern(QStringLiteral("\\Azolte://promotion/([a-f0-9]{64})\\z"));
    const QRegularExpressionMatch match = pattern.match(link);
    return match.hasMatch() ? match.captured(1) : QString();
}

bool isPromotionProof(const QString& proof) {
    static const QRegularExpression pattern(QStringLiteral("\\A[a-f0-9]{64}\\z"));
    return matchesWhole(pattern, proof);
}

bool handoffBrowserUrlAllowed(const QString& text) {
    static const QRegularExpression path(
        QStringLiteral("\\A/next/api/site/app-registration/[a-f0-9-]{36}\\z"));
    const QUrl url = strictUrl(text);
    // The path is compared in encoded form: an escaped character keeps its percent sign, which the
    // pattern does not admit. The 36 characters are the length of a UUID with hyphens.
    return plainHttpsOn(url, apiHost()) && !url.hasQuery() &&
           matchesWhole(path, url.path(QUrl::FullyEncoded));
}

bool googleAuthorizationUrlAllowed(const QString& text, const QString& flowId) {
    const QUrl url = strictUrl(text);
    // The flow id only has to be a well-formed, non-null UUID; it is not compared with the
    // address. A query is allowed here.
    return !QUuid::fromString(flowId).isNull() &&
           plainHttpsOn(url, QString::fromLatin1(zolte::build::googleAuthorizationHost)) &&
           url.path(QUrl::FullyEncoded) == QLatin1String("/o/oauth2/v2/auth");
}

bool googleEntryUrlAllowed(const QString& text) {
    const QUrl url = strictUrl(text);
    return plainHttpsOn(url, apiHost()) && url.hasQuery() &&
           url.path(QUrl::FullyEncoded) == QLatin1String("/next/api/site/google-entry");
}

// Looser than plainHttpsOn: any host and port, a query and a fragment are accepted, but https and
// an address without user information remain required.
bool contactUrlAllowed(const QString& text) {
    const QUrl url = strictUrl(text);
    return url.isValid() && url.scheme() == QLatin1String("https") && !url.host().isEmpty() &&
           url.userInfo().isEmpty();
}

QString normalisedEmail(const QString& identifier) {
    return identifier.trimmed().toLower();
}

bool plausibleEmail(const QString& normalised) {
    static const QRegularExpression pattern(QStringLiteral("^[^@\\s]+@[^@\\s]+\\.[^@\\s]+$"));
    return matchesWhole(pattern, normalised);
}

// A JSON number 30 gives 30; 1.5, the string "30" or a missing value gives 60. Negative whole
// numbers pass through, so a caller that needs a floor applies it itself.
qint64 retryAfterSeconds(const QJsonValue& value) {
    if (!value.isDouble())
        return kDefaultRetryAfterSeconds;
    const double seconds = value.toDouble();
    // Whole numbers only, and within what milliseconds since the epoch can carry.
    if (std::trunc(seconds) != seconds || std::fabs(seconds) > 1e12)
        return kDefaultRetryAfterSeconds;
    return static_cast<qint64>(seconds);
}

bool validAuthPolicy(const QJsonValue& payload) {
    if (!payload.isObject())
        return false;
    const QJsonObject policy = payload.toObject();
    // The two switches only have to be present, since false is a valid setting, while the length
    // must be above 0.
    return policy.contains(QLatin1String("registrationEnabled")) &&
           policy.contains(QLatin1String("verificationRequired")) &&
           policy.value(QLatin1String("minimumPasswordLength")).toVariant().toInt() > 0;
}

// 32 random bytes become 43 characters of unpadded Base64url. The result is empty when the random
// source fails, so callers must test for that.
QString newClaimVerifier() {
    std::array<std::byte, kVerifierBytes> bytes{};
    if (!zolte::platform::secureRandomBytes(bytes))
        return {};
    const QByteArray raw(reinterpret_cast<const char*>(bytes.data()), kVerifierBytes);
    return QString::fromLatin1(raw.toBase64(QByteArray::Base64UrlEncoding | QByteArray::OmitTrailingEquals));
}

// Hashes the characters of the verifier text, not the 32 bytes behind it, and returns 64
// lower-case hex digits.
QString claimChallenge(const QString& verifier) {
    return QString::fromLatin1(
        QCryptographicHash::hash(verifier.toLatin1(), QCryptographicHash::Sha256).toHex());
}

// Keeps a value within one path segment: "a/b" becomes "a%2Fb". The encoded result is plain ASCII,
// so Latin-1 loses nothing.
QString routePart(const QVariant& value) {
    return QString::fromLatin1(QUrl::toPercentEncoding(value.toString()));
}

int pageNumber(const QVariant& value) {
    // Pages start at 1: a missing value, 0, a negative number or text that is no number all give
    // 1.
    return value.isValid() ? qMax(1, value.toInt()) : 1;
}

} // namespace account_rules
