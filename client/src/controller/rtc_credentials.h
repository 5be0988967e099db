#pragma once

#include <QJsonObject>
#include <QJsonValue>
#include <QString>

// The join record of an AI session (`RtcCredentials`): the start reply's "rtc" object checked and
// completed. Identity values may come under an alias ("appid", "channelid", "userid") and as text or a
// whole non-negative number; without a valid timestamp the token carries the credentials packed as
// Base64 JSON. Rejections name their rule by a code; the credentials themselves are never logged.

// An identity value as text: a string as it is, a whole non-negative number in decimal, else empty.
[[nodiscard]] QString rtcIdentityText(const QJsonValue& value);

// Merges the three identity pairs of `object` into their primary keys (as text); false when the two
// values of a pair are both non-empty and differ (the pairs before it stay merged).
[[nodiscard]] bool normalizeRtcIdentity(QJsonObject& object);

// A JSON string or number made of the digits 0-9 only, from 1 to 2^63 - 1; 0 for anything else.
[[nodiscard]] qint64 parseRtcTimestamp(const QJsonValue& value);

// The flattened credentials, or an empty object with `error` (emptied first) set to the rule's code:
// "identity_alias_mismatch", "packed_token_not_json", "packed_identity_alias_mismatch",
// "packed_identity_missing", "identity_mismatch", "identity_missing", "token_missing",
// "timestamp_invalid", "nonce_type_invalid".
[[nodiscard]] QJsonObject flattenRtcCredentials(QJsonObject rtc, QString* error = nullptr);
