#pragma once

#include <QJsonArray>
#include <QJsonObject>
#include <cstdint>

// Copies of the bridge's JSON texts (the bridge reuses its buffers) and the clock its samples use.
namespace media_json {

// The text as an object or array; anything that does not parse (or no text) gives an empty one.
[[nodiscard]] QJsonObject objectFrom(const char* text);
[[nodiscard]] QJsonArray arrayFrom(const char* text);

// Inserts every key of `keys` into `target`, replacing what was there.
void merge(QJsonObject& target, const QJsonObject& keys);

// Microseconds of the monotonic clock the bridge stamps "snapshotSampleUs" with.
[[nodiscard]] std::uint64_t monotonicMicroseconds();

} // namespace media_json
