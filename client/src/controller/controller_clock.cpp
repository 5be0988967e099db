/*
 * Supplies the machine's clocks through one object without state, created at the first call of
 * system() and shared by all callers until the program ends.
 */
#include "controller/controller_clock.h"

#include "media_json.h"

namespace {

class SystemClock final : public ControllerClock {
public:
    [[nodiscard]] qint64 monotonicMicroseconds() const override {
        return static_cast<qint64>(media_json::monotonicMicroseconds());
    }
    [[nodiscard]] QDateTime utcNow() const override { return QDateTime::currentDateTimeUtc(); }
    [[nodiscard]] QDate today() const override { return QDate::currentDate(); }
};

} // namespace

std::shared_ptr<ControllerClock> ControllerClock::system() {
    static const auto clock = std::make_shared<SystemClock>();
    return clock;
}
