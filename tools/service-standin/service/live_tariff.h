#pragma once

#include "service/service_settings.h"

#include <algorithm>

// The price of running time: whole points per started second at the settings' rate per minute.
struct LiveTariff {
    int pointsPerMinute = 60;
    int minimumStartSeconds = 10;
    int reservationSeconds = 300;

    explicit LiveTariff(const ServiceSettings& settings)
        : pointsPerMinute(std::max(1, settings.pointsPerMinute))
        , minimumStartSeconds(settings.minimumStartSeconds)
        , reservationSeconds(settings.reservationSeconds) {}

    // The points `runningMs` of AI time cost (rounded up, so a started second is paid).
    [[nodiscard]] qint64 pointsFor(qint64 runningMs) const {
        return runningMs <= 0 ? 0 : (runningMs * pointsPerMinute + 59'999) / 60'000;
    }
    // The running time `points` pay for, in milliseconds (rounded down).
    [[nodiscard]] qint64 msFor(qint64 points) const {
        return points <= 0 ? 0 : points * 60'000 / pointsPerMinute;
    }
    [[nodiscard]] qint64 minimumPoints() const { return pointsFor(qint64(minimumStartSeconds) * 1000); }
    [[nodiscard]] qint64 reservationPoints() const { return pointsFor(qint64(reservationSeconds) * 1000); }
};
