#include "presence_file.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace zolte::platform::detail {

bool ofdLock(int fd, short type, off_t start, bool wait) {
    struct flock lock {};
    lock.l_type = type;
    lock.l_whence = SEEK_SET;
    lock.l_start = start;
    lock.l_len = 1;
    int rc;
    do {
        rc = ::fcntl(fd, wait ? F_OFD_SETLKW : F_OFD_SETLK, &lock);
    } while (rc != 0 && errno == EINTR);
    return rc == 0;
}

namespace {

bool sameFile(int fd, const std::filesystem::path& path) {
    struct stat a {
    }, b{};
    return ::fstat(fd, &a) == 0 && ::stat(path.c_str(), &b) == 0 && a.st_dev == b.st_dev &&
           a.st_ino == b.st_ino;
}

} // namespace

PresenceFile::PresenceFile(const std::filesystem::path& path, Mode mode)
    : m_path(path) {
    const int flags = mode == Mode::Create ? (O_RDWR | O_CREAT) : O_RDWR;
    // A closing last holder may unlink the file between our open and our lock: retry on a fresh inode.
    for (int attempt = 0; attempt < 8; ++attempt) {
        const int fd = ::open(path.c_str(), flags | O_CLOEXEC | O_NOFOLLOW, 0600);
        if (fd < 0)
            return;
        if (ofdLock(fd, F_RDLCK, 0, true) && sameFile(fd, path)) {
            m_fd = fd;
            return;
        }
        ::close(fd);
        if (mode != Mode::Create)
            return;
    }
}

PresenceFile::~PresenceFile() {
    if (m_fd < 0)
        return;
    // Upgrade to exclusive only when nobody else is present: then we are the last holder.
    if (ofdLock(m_fd, F_WRLCK, 0) && sameFile(m_fd, m_path))
        ::unlink(m_path.c_str());
    ::close(m_fd);
}

bool PresenceFile::anyHolder(const std::filesystem::path& path) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
    if (fd < 0)
        return false;
    struct flock probe {};
    probe.l_type = F_WRLCK;
    probe.l_whence = SEEK_SET;
    probe.l_start = 0;
    probe.l_len = 1;
    const bool held = ::fcntl(fd, F_OFD_GETLK, &probe) == 0 && probe.l_type != F_UNLCK;
    ::close(fd);
    return held;
}

} // namespace zolte::platform::detail
