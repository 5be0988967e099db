/*
 * Locates the diagnostics root, appends to files through a POSIX descriptor and prepares folders
 * with std::filesystem.
 */
#include "../os_slice.h"

#include <cerrno>
#include <fcntl.h>
#include <unistd.h>
#include <zolte/platform/user_paths.h>

namespace zolte::os {

std::filesystem::path diagnosticsRoot() {
    return platform::localDataFolder();
}

bool appendToFile(const std::filesystem::path& file, std::string_view bytes) {
    // O_APPEND puts each write at the current end of the file, even when another process has
    // appended meanwhile.
    const int fd = ::open(file.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0600);
    if (fd < 0)
        return false;
    std::size_t done = 0;
    while (done < bytes.size()) {
        // A write may take only part of the bytes, so the loop resumes at `done`. After a failure
        // the part already written stays in the file.
        const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            break;
        done += static_cast<std::size_t>(n);
    }
    ::close(fd);
    return done == bytes.size();
}

FolderResult prepareFolder(std::string_view utf8Folder, std::string& absoluteUtf8, unsigned long& errorCode) {
    std::error_code ec;
    const auto absolute = std::filesystem::absolute(std::filesystem::path(std::string(utf8Folder)), ec);
    if (!ec)
        std::filesystem::create_directories(absolute, ec);
    if (ec || !std::filesystem::is_directory(absolute)) {
        // ENOTDIR is reported when no call failed but the path is still not a folder.
        errorCode = static_cast<unsigned long>(ec ? ec.value() : ENOTDIR);
        return FolderResult::NotPrepared;
    }
    absoluteUtf8 = absolute.lexically_normal().string();
    return FolderResult::Ready;
}

} // namespace zolte::os
