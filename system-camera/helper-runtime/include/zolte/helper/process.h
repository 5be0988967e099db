#pragma once

// The helper's ties to the outside: the console-control handler and the parent-process watch.

#include <memory>

namespace zolte::helper {

// Any console control event (Ctrl+C, Ctrl+Break, close, log-off, shut-down; on POSIX SIGINT, SIGTERM
// and SIGHUP) sets the process's stop flag and counts as handled.
bool installConsoleControlHandler() noexcept;

// A handle on the process that started the helper, opened for waiting only and kept for the helper's
// life.
class ParentWatch {
public:
    // Null when the process cannot be opened (it has ended, or the id is not a process).
    static std::unique_ptr<ParentWatch> open(unsigned long processId);
    virtual ~ParentWatch() = default;
    // True once the parent has ended, or when its state can no longer be read.
    [[nodiscard]] virtual bool parentGone() = 0;
};

} // namespace zolte::helper
