#pragma once

#include <QJsonObject>
#include <QLatin1String>
#include <QList>

// Figures taken from a media snapshot for diagnostics. Only JSON numbers and booleans are copied, so no
// text the snapshot may carry (errors, device names) reaches a log file or an incident.
namespace metrics {

// The 54 keys common to incident records and frame-statistics records, in their order.
[[nodiscard]] const QList<QLatin1String>& commonKeys();
// The 80 further keys of a frame-statistics record (23 of them are also common keys), in their order.
[[nodiscard]] const QList<QLatin1String>& frameKeys();

// Copies into `target` the values of `keys` that are JSON numbers or booleans in `snapshot`.
void copyFigures(QJsonObject& target, const QJsonObject& snapshot, const QList<QLatin1String>& keys);

// The common keys' figures of a snapshot (`compactMetrics`).
[[nodiscard]] QJsonObject compactMetrics(const QJsonObject& snapshot);

} // namespace metrics
