#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace zolte::platform {

// Starts a program detached from this process (never waited for), without a console window and with
// its window hidden; returns its process id. Used to hand work over to a program that must outlive the
// caller. Windows: CreateProcessW. Elsewhere nothing is started: the start is recorded as one JSON line
// {"program": ..., "arguments": [...]} appended to <local data>/Zolte/hidden-process.log, and the
// result is 0.
[[nodiscard]] std::optional<std::uint32_t> startHiddenDetached(const std::filesystem::path& program,
                                                               const std::vector<std::string>& arguments);

} // namespace zolte::platform
