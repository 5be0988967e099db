#pragma once

namespace bench {

// Keeps a run of the benchmark from leaving anything behind. Call it once the command line is read and
// before anything starts: the benchmark goes on in a child process, while this process stays its guard.
// Every temporary folder the run and what it starts make lands in one folder of the run's own (TMPDIR),
// and the guard adopts whatever the run leaves. When the run ends, or the guard is stopped (SIGTERM,
// SIGINT), the guard ends every process below it (SIGTERM, SIGKILL after a grace), removes that folder
// and exits as the run did, or of the signal that stopped it. Returns in the child only.
void runGuarded();

} // namespace bench
