#pragma once

#include <string>
#include <vector>

namespace zolte::keeper {

using Command = std::vector<std::string>;

// The keeper's watcher, in a process of its own outside the caller's process tree: runs `command` as
// its child and, being a child subreaper, adopts every process below it whose parent ends. Once
// `command` ends, or the caller's end of the socket `caller` closes first, or the watcher is asked to
// stop (SIGTERM, SIGINT, SIGHUP), it ends every process still below it (giving up, within a bound, on
// one that SIGKILL does not end: the command then counts as failed), runs `cleanup` (when given) and
// writes the command's wait status (an int) to `caller`.
[[noreturn]] void watch(int caller, const Command& command, const Command& cleanup);

} // namespace zolte::keeper
