#pragma once

namespace zolte::platform {

// What a process owes the machine at its exit however it ends there (files it made for its session,
// say). Each step runs from an exit handler of its own, registered here, so the steps keep the usual
// reverse order among the other handlers. An exit cut short (one that ends the process at once because an
// exit handler hangs) calls runExitCleanup first, since the handlers registered before the hanging one
// never run. A step must be safe to run twice, from any thread, and after other finalizers ran.
void cleanUpAtExit(void (*step)());
// Runs every step, the newest first.
void runExitCleanup();

} // namespace zolte::platform
