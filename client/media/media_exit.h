#pragma once

#include <chrono>

class MediaService;

// A program that ends by exit() without leaving main (Qt's X11 plugin ends it so when its display goes
// away) runs the libraries' finalizers while the media threads still run, and those threads would use
// what the finalizers free. Every media service whose engine runs is stopped first, from a handler that
// the first engine start registers with the process, so that it runs before the finalizers of whatever
// was made until then. An engine stuck in its teardown does not hang the exit: after kStopLimit the
// process ends at once with kStuckExitCode, saying so on standard error.
namespace media_exit {

inline constexpr std::chrono::seconds kStopLimit{5};
// EX_SOFTWARE: the process could not end as it should.
inline constexpr int kStuckExitCode = 70;

// The service's engine runs: stop it at the process's exit (unless it is forgotten first).
void watch(MediaService* service);
// The service is going away.
void forget(MediaService* service);

} // namespace media_exit
