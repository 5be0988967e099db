#include "zolte/platform/usbip_tool.h"

#include <cstdlib>
#include <string_view>
#include <sys/stat.h>
#include <unistd.h>

namespace zolte::platform {
namespace {

bool isExecutableFile(const std::filesystem::path& path) {
    struct stat info {};
    return ::stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode) && ::access(path.c_str(), X_OK) == 0;
}

} // namespace

std::filesystem::path installedUsbipTool() {
    // PATH first, so a user's (or a test's) own build wins; then where distributions put the admin tool,
    // which a normal user's PATH often lacks.
    std::string_view path = std::getenv("PATH") ? std::getenv("PATH") : "";
    while (!path.empty()) {
        const auto colon = path.find(':');
        const auto dir = path.substr(0, colon);
        path = colon == std::string_view::npos ? std::string_view{} : path.substr(colon + 1);
        if (dir.empty() || dir.front() != '/')
            continue; // a relative entry would depend on the current folder
        if (auto candidate = std::filesystem::path(dir) / "usbip"; isExecutableFile(candidate))
            return candidate;
    }
    for (const char* dir : {"/usr/local/sbin", "/usr/sbin", "/sbin"})
        if (auto candidate = std::filesystem::path(dir) / "usbip"; isExecutableFile(candidate))
            return candidate;
    return {};
}

} // namespace zolte::platform
