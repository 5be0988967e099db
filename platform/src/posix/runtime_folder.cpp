#include "runtime_folder.h"

#include <cerrno>
#include <cstdlib>
#include <fcntl.h>
#include <pwd.h>
#include <string>
#include <string_view>
#include <sys/file.h>
#include <sys/stat.h>
#include <system_error>
#include <unistd.h>

namespace zolte::platform::detail {
namespace {

namespace fs = std::filesystem;

// A folder of this user, not a link, with none of the `forbidden` mode bits.
bool isOwnFolder(const fs::path& folder, mode_t forbidden) {
    struct stat st {};
    return ::lstat(folder.c_str(), &st) == 0 && S_ISDIR(st.st_mode) && st.st_uid == ::geteuid() &&
           (st.st_mode & forbidden) == 0;
}

bool isUsersAlone(const fs::path& folder) {
    return isOwnFolder(folder, 0077);
}

bool fits(const fs::path& folder, std::size_t maxLength) {
    return folder.is_absolute() && folder.native().size() <= maxLength;
}

// The folder the system made for this user's session: only checked, never made here.
fs::path sessionFolder(std::size_t maxLength, const fs::path& base) {
    if (const char* runtime = std::getenv("XDG_RUNTIME_DIR");
        runtime && fits(runtime, maxLength) && isUsersAlone(runtime))
        return runtime;
    const fs::path perUser = base / std::to_string(::geteuid());
    return fits(perUser, maxLength) && isUsersAlone(perUser) ? perUser : fs::path();
}

// "<cache>/zolte-runtime", where cache is $XDG_CACHE_HOME or "<home>/.cache": inside the user's home,
// so no other user can take its name first, and every process of the user finds it.
fs::path homeRecordFolder() {
    fs::path cache;
    if (const char* xdgCache = std::getenv("XDG_CACHE_HOME"); xdgCache && *xdgCache == '/') {
        cache = xdgCache;
    } else {
        const char* home = std::getenv("HOME");
        if (!home || *home != '/') {
            const passwd* user = ::getpwuid(::geteuid());
            home = user ? user->pw_dir : nullptr;
        }
        if (!home || *home != '/')
            return {};
        cache = fs::path(home) / ".cache";
    }
    if (::mkdir(cache.c_str(), 0700) != 0 && errno != EEXIST)
        return {};
    const fs::path record = cache / "zolte-runtime";
    return isPrivateFolder(record, 0077) ? record : fs::path();
}

// A folder under /tmp with a name made at random, so no one can take it first, and short enough for a
// socket address whatever the home or $TMPDIR hold; /tmp is sticky, so no other user can move it away.
// The link "folder" in the home record names it, so a second start finds the same one; a new one is
// made when the link is missing or names no folder of the user's alone (the system cleared /tmp).
fs::path recordedShortFolder(std::size_t maxLength) {
    std::string made = "/tmp/zolte-XXXXXX";
    const fs::path record = made.size() <= maxLength ? homeRecordFolder() : fs::path();
    if (record.empty())
        return {};
    const int lock = ::open(record.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (lock < 0)
        return {};
    ::flock(lock, LOCK_EX); // two starts at once make one folder
    const fs::path link = record / "folder";
    std::error_code error;
    fs::path folder = fs::read_symlink(link, error);
    if (error || !folder.is_absolute() || !isUsersAlone(folder)) {
        folder = ::mkdtemp(made.data()) != nullptr ? fs::path(made) : fs::path();
        fs::remove(link, error);
        if (!folder.empty() && ::symlink(folder.c_str(), link.c_str()) != 0) {
            fs::remove(folder, error);
            folder.clear();
        }
    }
    ::close(lock);
    return folder.native().size() <= maxLength ? folder : fs::path();
}

} // namespace

bool isPrivateFolder(const fs::path& folder, mode_t forbidden) {
    return (::mkdir(folder.c_str(), 0700) == 0 || errno == EEXIST) && isOwnFolder(folder, forbidden);
}

fs::path privateRuntimeFolder(std::size_t maxLength, const fs::path& sessionFolderBase) {
    const fs::path session = sessionFolder(maxLength, sessionFolderBase);
    return session.empty() ? recordedShortFolder(maxLength) : session;
}

} // namespace zolte::platform::detail
