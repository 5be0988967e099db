/*
 * Turns the "rtc" object of a start reply into one flat record with fixed value types.
 * flattenRtcCredentials works on its own copy: it merges the identity names, takes a valid outer
 * timestamp as the sign that the record is already flat, and otherwise unpacks the token into it.
 * Both forms then pass directCheck. The first rule broken gives the code, and a broken rule yields
 * an empty object, so a half-merged record never reaches the caller.
 */
#include "controller/rtc_credentials.h"

#include <QJsonDocument>
#include <QLocale>
#include <array>
#include <cmath>
#include <limits>
#include <utility>

namespace {

// Primary name first, alias second. Merging, adopting the packed identity and the check for
// missing values all walk this table.
const std::array<std::pair<QLatin1String, QLatin1String>, 3> kIdentityPairs = {{
    {QLatin1String("app_id"), QLatin1String("appid")},
    {QLatin1String("channel_id"), QLatin1String("channelid")},
    {QLatin1String("user_id"), QLatin1String("userid")},
}};

const QLatin1String kToken("token");
const QLatin1String kNonce("nonce");
const QLatin1String kTimestamp("timestamp");

// Empty text fails, as do signs, spaces, points and exponents. The plain range test also refuses
// digits of other scripts, which QChar::isDigit would accept.
bool onlyDigits(const QString& text) {
    if (text.isEmpty())
        return false;
    for (const QChar c : text)
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return false;
    return true;
}

// The number as text: an integer in decimal, a fraction in its shortest form (which never passes as digits).
QString numberText(const QJsonValue& value) {
    // An integer is taken as a 64-bit value because a double would round it beyond 2^53.
    const QVariant number = value.toVariant();
    if (number.typeId() == QMetaType::LongLong)
        return QString::number(number.toLongLong());
    // 1.5 becomes "1.5" and 1e20 becomes "1e+20"; onlyDigits refuses both.
    return QString::number(value.toDouble(), 'g', QLocale::FloatingPointShortest);
}

// A token that is not a string, does not decode to JSON or holds something other than an object
// comes out as an empty object, which `unpack` reports.
QJsonObject packedCredentials(const QJsonValue& token) {
    const QByteArray json = QByteArray::fromBase64(token.toString().toLatin1());
    return QJsonDocument::fromJson(json).object();
}

// Takes the identity of the packed object into the outer one; an empty code when it fits.
QString adoptPackedIdentity(QJsonObject& outer, const QJsonObject& packed) {
    for (const auto& [primary, alias] : kIdentityPairs) {
        const QString inner = packed.value(primary).toString();
        if (inner.isEmpty())
            return QStringLiteral("packed_identity_missing");
        const QString current = outer.value(primary).toString();
        // The outer object may leave an identity out but may not contradict the packed one. Both
        // sides were normalized to text before, so an outer "12" agrees with a packed 12.
        if (!current.isEmpty() && current != inner)
            return QStringLiteral("identity_mismatch");
        outer.insert(primary, inner);
    }
    // These three belong together, so one missing from the packed object is removed from the outer
    // one rather than mixed with it. directCheck then reports a missing token or timestamp; the
    // nonce may be absent.
    for (const QLatin1String key : {kToken, kNonce, kTimestamp}) {
        if (packed.contains(key))
            outer.insert(key, packed.value(key));
        else
            outer.remove(key);
    }
    return {};
}

QString unpack(QJsonObject& rtc) {
    QJsonObject packed = packedCredentials(rtc.value(kToken));
    if (packed.isEmpty())
        return QStringLiteral("packed_token_not_json");
    if (!normalizeRtcIdentity(packed))
        return QStringLiteral("packed_identity_alias_mismatch");
    return adoptPackedIdentity(rtc, packed);
}

// The checks every form must pass, in their order.
QString directCheck(const QJsonObject& rtc) {
    for (const auto& pair : kIdentityPairs)
        if (rtc.value(pair.first).toString().isEmpty())
            return QStringLiteral("identity_missing");
    if (!rtc.value(kToken).isString() || rtc.value(kToken).toString().isEmpty())
        return QStringLiteral("token_missing");
    // Needed for the unpacked form, whose timestamp has not been looked at before this point.
    if (parseRtcTimestamp(rtc.value(kTimestamp)) == 0)
        return QStringLiteral("timestamp_invalid");
    const QJsonValue nonce = rtc.value(kNonce);
    if (!nonce.isUndefined() && !nonce.isNull() && !nonce.isString())
        return QStringLiteral("nonce_type_invalid");
    return {};
}

} // namespace

QString rtcIdentityText(const QJsonValue& value) {
    if (value.isString())
        return value.toString();
    if (!value.isDouble())
        return {};
    const QVariant number = value.toVariant();
    if (number.typeId() == QMetaType::LongLong)
        return number.toLongLong() >= 0 ? QString::number(number.toLongLong()) : QString();
    // Whole numbers beyond the 64-bit range arrive here as doubles.
    const double real = value.toDouble();
    if (!std::isfinite(real) || real < 0 || std::floor(real) != real)
        return {};
    // Fixed notation writes all digits: 1e20 gives "100000000000000000000", not an exponent.
    return QString::number(real, 'f', 0);
}

bool normalizeRtcIdentity(QJsonObject& object) {
    for (const auto& [primary, alias] : kIdentityPairs) {
        const QString first = rtcIdentityText(object.value(primary));
        const QString second = rtcIdentityText(object.value(alias));
        if (!first.isEmpty() && !second.isEmpty() && first != second)
            return false;
        // The primary key always ends up as a string, empty when neither name had a usable value;
        // the alias key stays in the object.
        object.insert(primary, first.isEmpty() ? second : first);
    }
    return true;
}

qint64 parseRtcTimestamp(const QJsonValue& value) {
    QString text;
    if (value.isString())
        text = value.toString();
    else if (value.isDouble())
        text = numberText(value);
    if (!onlyDigits(text))
        return 0;
    bool ok = false;
    const qulonglong number = text.toULongLong(&ok);
    // "9223372036854775808" is 2^63: it fits the unsigned type but not the signed result, so it
    // counts as invalid.
    if (!ok || number > static_cast<qulonglong>(std::numeric_limits<qint64>::max()))
        return 0;
    return static_cast<qint64>(number);
}

QJsonObject flattenRtcCredentials(QJsonObject rtc, QString* error) {
    QString code;
    if (!normalizeRtcIdentity(rtc))
        code = QStringLiteral("identity_alias_mismatch");
    else if (parseRtcTimestamp(rtc.value(kTimestamp)) == 0)
        code = unpack(rtc);
    if (code.isEmpty())
        code = directCheck(rtc);
    if (error)
        *error = code;
    if (!code.isEmpty())
        return {};
    // Gives the record fixed types: an absent or null nonce becomes an empty string, and a
    // timestamp sent as "1700000000" becomes a number.
    rtc.insert(kNonce, rtc.value(kNonce).toString());
    rtc.insert(kTimestamp, parseRtcTimestamp(rtc.value(kTimestamp)));
    return rtc;
}
