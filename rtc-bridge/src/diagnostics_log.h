#pragma once

#include <string_view>

namespace zolte {

// Appends "<unix seconds> <label>: <message>" to rtc-errors.log in the product's Diagnostics folder,
// rotating it to rtc-errors.log.1 at 1 MiB. Never fails: a line that cannot be written is lost.
void RtcDiagnosticsLog(std::string_view label, std::string_view message) noexcept;

} // namespace zolte
