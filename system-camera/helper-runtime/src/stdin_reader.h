#pragma once

#include <cstddef>

namespace zolte::helper::detail {

// Reads raw bytes from the process's standard input, bypassing the C runtime: no text-mode line-end
// translation (a carriage return must reach the command check) and no stream lock that exit() could
// wait on while this thread is blocked. Returns the count, 0 at the end, negative on error.
std::ptrdiff_t readStandardInput(char* buffer, std::size_t size) noexcept;

} // namespace zolte::helper::detail
