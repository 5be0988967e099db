#include "ipc_path.h"

#include <cctype>
#include <cstdlib>
#include <string>
#include <unistd.h>

namespace zolte::platform::detail {

std::filesystem::path ipcObjectPath(std::string_view name, std::string_view kind) {
    const char* dir = std::getenv("ZOLTE_IPC_DIR");
    std::filesystem::path folder = (dir && *dir) ? dir : "/dev/shm";

    std::string scope = "u" + std::to_string(::getuid());
    std::string_view rest = name;
    if (rest.starts_with("Global\\")) {
        scope = "global";
        rest.remove_prefix(7);
    } else if (rest.starts_with("Local\\")) {
        rest.remove_prefix(6);
    }
    // Only characters that are safe in a file name survive; the rest become '_'.
    std::string file = "zolte-" + scope + "-" + std::string(kind) + "-";
    for (char c : rest)
        file += (std::isalnum(static_cast<unsigned char>(c)) || c == '-' || c == '.') ? c : '_';
    return folder / file;
}

} // namespace zolte::platform::detail
