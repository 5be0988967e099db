#pragma once

#include "rtc_worker.h"
#include "system_camera.h"

#include <chrono>
#include <cstddef>

class MediaService;

// A program that ends by exit() without leaving main (Qt's X11 plugin ends it so when its display goes
// away) runs the libraries' finalizers while the media threads still run, and those threads would use
// what the finalizers free. Every media service whose engine runs is stopped first, from a handler that
// the first engine start registers with the process, so that it runs before the finalizers of whatever
// was made until then. An engine stuck in its teardown does not hang the exit: past stopLimit the
// process ends at once with kStuckExitCode, saying so on standard error, once the clean-up the other exit
// handlers owe is done (zolte/platform/exit_cleanup.h).
namespace media_exit {

// The waits one service's teardown is designed to make, as on a dead network: its camera helpers' stops,
// then the engine's leave.
inline constexpr std::chrono::milliseconds kTeardownWaits{SystemCamera::kShutdownWaitMs +
                                                          RtcWorker::kLeaveTimeoutMs};
// Beyond them: the engine's destroy, the threads' ends and a busy machine's scheduling, none of them
// bounded by design.
inline constexpr std::chrono::milliseconds kStopMargin{5000};
// How long the stops of `services` services may take before the exit counts them as stuck.
[[nodiscard]] constexpr std::chrono::milliseconds stopLimit(std::size_t services) {
    return static_cast<long long>(services) * kTeardownWaits + kStopMargin;
}
// EX_SOFTWARE: the process could not end as it should.
inline constexpr int kStuckExitCode = 70;

// The service's engine runs: stop it at the process's exit (unless it is forgotten first).
void watch(MediaService* service);
// Told as the exit's stops begin, before the first of them, with the limit they have: the process may
// take that long to end. One at a time; null tells nobody.
using StopsBegin = void (*)(std::chrono::milliseconds limit);
void onStopsBegin(StopsBegin told);
// The service is going away.
void forget(MediaService* service);

} // namespace media_exit
