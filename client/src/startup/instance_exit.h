#pragma once

#include <chrono>
#include <memory>
#include <string_view>

namespace zolte::platform {
class InstanceMarker;
}

namespace startup::instance_exit {

// An exiting instance keeps the instance marker until its process ends, seconds after its window went
// (its media stops, zolte media_exit.h): a start meanwhile must not hand itself to it. So the first
// instance keeps a small named section for its whole life, its exit included, that holds 0 while it runs
// and, once its exit began, the moment (zolte/platform/tick.h milliseconds) by which it will be gone.

// The section's name.
inline constexpr const char* kSectionName = "Local\\ZolteDesktopQuenloInstanceExit";

// The first instance: makes the section, saying that nothing is exiting, and keeps it until the process
// ends; an exit by the display's loss announces itself from then on as its media stops begin. Without the
// section (a refused one) later starts treat this instance as running.
void hold();
// This instance's exit began: it will be gone within `limit`. Safe in an exit handler; nothing before
// `hold`.
void announce(std::chrono::milliseconds limit) noexcept;

enum class Outcome {
    Running,   // the instance that holds the marker is not exiting
    Gone,      // it ended: `marker` is this process's own now
    Outlasted, // it is still there past its own limit
};
// A later start: when the instance that holds the marker is exiting, waits until it is gone or its limit
// (and kEndGrace) passed. `marker` is made anew as the wait tries to take it.
[[nodiscard]] Outcome waitForExit(std::unique_ptr<zolte::platform::InstanceMarker>& marker,
                                  std::string_view markerName);

// Past an exit's limit, the time its process is given to be gone: the cut's own clean-up and the
// system's end of the process.
inline constexpr std::chrono::milliseconds kEndGrace{2000};

} // namespace startup::instance_exit
