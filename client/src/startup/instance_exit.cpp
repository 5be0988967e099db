#include "startup/instance_exit.h"

#include "media_exit.h"
#include "zolte/platform/instance_marker.h"
#include "zolte/platform/shared_section.h"
#include "zolte/platform/tick.h"

#include <atomic>
#include <cstdint>
#include <optional>
#include <thread>

namespace startup::instance_exit {
namespace {

// How often a waiting start tries the marker again.
constexpr std::chrono::milliseconds kPollPause{50};

// Never freed: the exit handlers announce through it, and it must outlast them.
std::atomic<zolte::platform::SharedSection*> heldSection{nullptr};

std::atomic_ref<std::uint64_t> deadlineIn(const zolte::platform::SharedSection& section) {
    return std::atomic_ref<std::uint64_t>(
        *reinterpret_cast<std::uint64_t*>(const_cast<std::byte*>(section.data())));
}

// The running instance's deadline: 0 while it is not exiting; none without an instance's section.
std::optional<std::uint64_t> exitDeadline() {
    const auto section = zolte::platform::SharedSection::openReadOnly(kSectionName, sizeof(std::uint64_t));
    if (!section || !section->intact())
        return std::nullopt;
    return deadlineIn(*section).load();
}

} // namespace

void hold() {
    if (heldSection.load())
        return;
    auto section = zolte::platform::SharedSection::createWritable(kSectionName, sizeof(std::uint64_t));
    if (!section)
        return;
    deadlineIn(*section).store(0); // one an earlier instance left, killed as it exited, is over
    heldSection.store(section.release());
    media_exit::onStopsBegin(announce);
}

void announce(std::chrono::milliseconds limit) noexcept {
    if (zolte::platform::SharedSection* section = heldSection.load())
        deadlineIn(*section).store(zolte::platform::monotonicMilliseconds() +
                                   static_cast<std::uint64_t>(limit.count()));
}

Outcome waitForExit(std::unique_ptr<zolte::platform::InstanceMarker>& marker, std::string_view markerName) {
    std::optional<std::uint64_t> deadline = exitDeadline();
    if (!deadline || *deadline == 0)
        return Outcome::Running;
    for (;;) {
        marker.reset(); // on Windows this process's own handle would keep the marker in existence
        marker = std::make_unique<zolte::platform::InstanceMarker>(markerName);
        if (!marker->alreadyExisted())
            return Outcome::Gone;
        if (const std::optional<std::uint64_t> now = exitDeadline()) {
            if (*now == 0)
                return Outcome::Running; // it ended, and another start took its place first
            deadline = now;
        }
        if (zolte::platform::monotonicMilliseconds() >=
            *deadline + static_cast<std::uint64_t>(kEndGrace.count()))
            return Outcome::Outlasted;
        std::this_thread::sleep_for(kPollPause);
    }
}

} // namespace startup::instance_exit
