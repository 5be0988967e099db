#pragma once

#include <string>

namespace zolte::platform {

// One argument of a Windows command line, read back exactly by the C runtime (CommandLineToArgvW): in
// quotes, with backslashes doubled only before a quote and quotes escaped.
[[nodiscard]] std::string quotedWindowsArgument(const std::string& argument);

// As quotedWindowsArgument, but an argument that needs no quotes stays as it is.
[[nodiscard]] std::string quoteWindowsArgument(const std::string& argument);

} // namespace zolte::platform
