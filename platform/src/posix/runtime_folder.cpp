#include "runtime_folder.h"

#include <cerrno>
#include <cstdlib>
#include <string>
#include <string_view>
#include <sys/stat.h>
#include <unistd.h>

namespace zolte::platform::detail {

bool isPrivateFolder(const std::filesystem::path& folder, mode_t forbidden) {
    if (::mkdir(folder.c_str(), 0700) != 0 && errno != EEXIST)
        return false;
    struct stat st {};
    return ::lstat(folder.c_str(), &st) == 0 && S_ISDIR(st.st_mode) && st.st_uid == ::geteuid() &&
           (st.st_mode & forbidden) == 0;
}

std::filesystem::path privateRuntimeFolder(std::size_t maxLength) {
    // The session's folder is made by the system: only checked, never made here.
    if (const char* runtime = std::getenv("XDG_RUNTIME_DIR");
        runtime && *runtime == '/' && std::string_view(runtime).size() <= maxLength) {
        struct stat st {};
        if (::lstat(runtime, &st) == 0 && S_ISDIR(st.st_mode) && st.st_uid == ::geteuid() &&
            (st.st_mode & 0077) == 0)
            return runtime;
    }
    const char* temp = std::getenv("TMPDIR");
    const std::filesystem::path base = (temp && *temp == '/') ? temp : "/tmp";
    const auto folder = base / ("zolte-runtime-" + std::to_string(::geteuid()));
    return folder.native().size() <= maxLength && isPrivateFolder(folder, 0077) ? folder
                                                                                : std::filesystem::path();
}

} // namespace zolte::platform::detail
