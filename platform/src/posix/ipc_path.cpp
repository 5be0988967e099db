#include "ipc_path.h"

#include <cctype>
#include <cerrno>
#include <cstdlib>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace zolte::platform::detail {
namespace {

// Only characters that are safe in a file name survive; the rest become '_'.
std::string safeFileName(std::string_view text) {
    std::string name;
    for (char c : text)
        name += (std::isalnum(static_cast<unsigned char>(c)) || c == '-' || c == '.') ? c : '_';
    return name;
}

// The user's own folder: made with mode 0700 when missing; refused when it is a link, not a folder,
// another user's, or writable by others (then anyone could plant or remove objects in it).
bool isPrivateFolder(const std::filesystem::path& folder) {
    if (::mkdir(folder.c_str(), 0700) != 0 && errno != EEXIST)
        return false;
    struct stat st {};
    return ::lstat(folder.c_str(), &st) == 0 && S_ISDIR(st.st_mode) && st.st_uid == ::geteuid() &&
           (st.st_mode & 0022) == 0;
}

} // namespace

IpcPlace ipcObjectPlace(std::string_view name, std::string_view kind) {
    const char* dir = std::getenv("ZOLTE_IPC_DIR");
    const std::filesystem::path base = (dir && *dir) ? dir : "/dev/shm";
    if (name.starts_with("Global\\")) {
        name.remove_prefix(7);
        return {base / ("zolte-global-" + std::string(kind) + "-" + safeFileName(name))};
    }
    if (name.starts_with("Local\\"))
        name.remove_prefix(6);
    const auto folder = base / ("zolte-u" + std::to_string(::geteuid()));
    if (!isPrivateFolder(folder))
        return {{}, NamedObjectRefusal::unsafeFolder};
    return {folder / (std::string(kind) + "-" + safeFileName(name))};
}

} // namespace zolte::platform::detail

namespace zolte::platform {

std::filesystem::path namedObjectFile(std::string_view name, std::string_view kind) {
    return detail::ipcObjectPlace(name, kind).path;
}

} // namespace zolte::platform
