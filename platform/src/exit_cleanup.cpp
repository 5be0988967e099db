/*
 * Keeps a list of steps that run at normal exit through atexit, or earlier when runExitCleanup is
 * called, last registered first.
 */
#include "zolte/platform/exit_cleanup.h"

#include <cstdlib>
#include <mutex>
#include <vector>

namespace zolte::platform {
namespace {

struct Steps {
    std::mutex lock;
    std::vector<void (*)()> steps;
};

// Never freed: it is read after other finalizers ran.
Steps& registered() {
    static auto* const steps = new Steps;
    return *steps;
}

} // namespace

void cleanUpAtExit(void (*step)()) {
    Steps& all = registered();
    const std::lock_guard guard(all.lock);
    all.steps.push_back(step);
    (void)std::atexit(step);
}

void runExitCleanup() {
    std::vector<void (*)()> steps;
    {
        Steps& all = registered();
        const std::lock_guard guard(all.lock);
        steps = all.steps;
    }
    // The lock is released by now, so a step may itself register another. The list stays filled,
    // so steps must bear a second run at exit.
    for (auto step = steps.crbegin(); step != steps.crend(); ++step)
        (*step)();
}

} // namespace zolte::platform
