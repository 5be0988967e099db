#include "ipc_path.h"

#include "runtime_folder.h"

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
bool isObjectFolder(const std::filesystem::path& folder) {
    return isPrivateFolder(folder, 0022);
}

// Something at the name that another user made (a folder, a link, a file), so the name is theirs.
bool takenByAnotherUser(const std::filesystem::path& path) {
    struct stat st {};
    return ::lstat(path.c_str(), &st) == 0 && st.st_uid != ::geteuid();
}

} // namespace

IpcPlace ipcObjectPlace(std::string_view name, std::string_view kind,
                        const std::filesystem::path& sessionFolderBase) {
    const char* dir = std::getenv("ZOLTE_IPC_DIR");
    const std::filesystem::path base = (dir && *dir) ? dir : "/dev/shm";
    if (name.starts_with("Global\\")) {
        name.remove_prefix(7);
        return {base / ("zolte-global-" + std::string(kind) + "-" + safeFileName(name))};
    }
    if (name.starts_with("Local\\"))
        name.remove_prefix(6);
    const std::string file = std::string(kind) + "-" + safeFileName(name);
    const auto folder = base / ("zolte-u" + std::to_string(::geteuid()));
    if (isObjectFolder(folder))
        return {folder / file};
    // Another user who took the shared name first cannot keep this user's objects from working: they
    // move to the user's runtime folder, which every process of the user finds the same way.
    if (!takenByAnotherUser(folder))
        return {{}, NamedObjectRefusal::unsafeFolder};
    const auto runtime = privateRuntimeFolder(std::string::npos, sessionFolderBase);
    if (runtime.empty() || !isObjectFolder(runtime / "zolte-ipc"))
        return {{}, NamedObjectRefusal::unsafeFolder};
    return {runtime / "zolte-ipc" / file};
}

} // namespace zolte::platform::detail

namespace zolte::platform {

std::filesystem::path namedObjectFile(std::string_view name, std::string_view kind) {
    return detail::ipcObjectPlace(name, kind).path;
}

} // namespace zolte::platform
