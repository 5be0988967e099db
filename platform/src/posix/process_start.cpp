/*
 * Here the library search is left unchanged and reported as success, and a notice becomes one
 * flushed line on stderr.
 */
#include "zolte/platform/process_start.h"

#include <cstdio>
#include <string>

namespace zolte::platform {

bool restrictLibrarySearch() noexcept {
    return true;
}

void showOwnerlessNotice(std::string_view caption, std::string_view text) {
    const std::string line = std::string(caption) + ": " + std::string(text) + "\n";
    std::fwrite(line.data(), 1, line.size(), stderr);
    std::fflush(stderr);
}

} // namespace zolte::platform
