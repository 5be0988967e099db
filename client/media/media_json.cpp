/*
 * Parses bridge texts into Qt values that no longer depend on the bridge's buffer, and reads the
 * steady clock for sample ages.
 */
#include "media_json.h"

#include <QJsonDocument>
#include <chrono>

namespace media_json {

QJsonObject objectFrom(const char* text) {
    if (!text)
        return {};
    const QJsonDocument document = QJsonDocument::fromJson(QByteArray(text));
    // A parse error leaves a null document, so malformed text and a valid JSON array both end here
    // as an empty object.
    return document.isObject() ? document.object() : QJsonObject();
}

QJsonArray arrayFrom(const char* text) {
    if (!text)
        return {};
    const QJsonDocument document = QJsonDocument::fromJson(QByteArray(text));
    return document.isArray() ? document.array() : QJsonArray();
}

void merge(QJsonObject& target, const QJsonObject& keys) {
    for (auto it = keys.begin(); it != keys.end(); ++it)
        target.insert(it.key(), it.value());
}

std::uint64_t monotonicMicroseconds() {
    const auto now = std::chrono::steady_clock::now().time_since_epoch();
    return static_cast<std::uint64_t>(std::chrono::duration_cast<std::chrono::microseconds>(now).count());
}

} // namespace media_json
