#include "presence_file.h"

#include "zolte/platform/exit_cleanup.h"

#include <cerrno>
#include <fcntl.h>
#include <mutex>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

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

NamedObjectRefusal checkOwnFile(int fd) {
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode))
        return NamedObjectRefusal::notARegularFile;
    if (st.st_uid != ::geteuid())
        return NamedObjectRefusal::otherOwner;
    if ((st.st_mode & 0077) != 0)
        return NamedObjectRefusal::openToOthers;
    return NamedObjectRefusal::none;
}

namespace {

constexpr int kOpenFlags = O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK;

bool sameFile(int fd, const std::filesystem::path& path) {
    struct stat a {
    }, b{};
    return ::fstat(fd, &a) == 0 && ::lstat(path.c_str(), &b) == 0 && a.st_dev == b.st_dev &&
           a.st_ino == b.st_ino;
}

// A new file of our own, or -1 with errno EEXIST when something is at the name already.
int createExclusively(const std::filesystem::path& path) {
    return ::open(path.c_str(), O_RDWR | O_CREAT | O_EXCL | kOpenFlags, 0600);
}

// Upgrades to exclusive only when nobody else is present: then we are the last holder.
void removeIfLastHolder(int fd, const std::filesystem::path& path) {
    if (ofdLock(fd, F_WRLCK, 0) && sameFile(fd, path))
        ::unlink(path.c_str());
}

// The holders alive in this process, for the exit handler. Never freed: the handler may run after the
// other finalizers.
struct LiveHolder {
    int fd;
    std::filesystem::path path;
    pid_t process; // a forked child shares the descriptions, not the files
};

struct LiveHolders {
    std::mutex lock;
    std::vector<LiveHolder> files;
};

LiveHolders& liveHolders() {
    static auto* const holders = new LiveHolders;
    return *holders;
}

// Lets go of the holders still alive and removes the files nobody else holds. Their descriptors stay
// open (a thread that still uses one is not disturbed); the process is ending. Each one's presence goes
// as it is done, so that of two holders of one file in this process the second finds itself the last.
void releaseAtExit() {
    LiveHolders& holders = liveHolders();
    const std::lock_guard guard(holders.lock);
    const pid_t self = ::getpid();
    for (const LiveHolder& file : holders.files) {
        if (file.process != self)
            continue;
        removeIfLastHolder(file.fd, file.path);
        (void)ofdLock(file.fd, F_UNLCK, 0);
    }
    holders.files.clear();
}

void registerHolder(int fd, const std::filesystem::path& path) {
    static std::once_flag registered;
    std::call_once(registered, [] { cleanUpAtExit(releaseAtExit); });
    LiveHolders& holders = liveHolders();
    const std::lock_guard guard(holders.lock);
    holders.files.push_back({fd, path, ::getpid()});
}

void forgetHolder(int fd) {
    LiveHolders& holders = liveHolders();
    const std::lock_guard guard(holders.lock);
    std::erase_if(holders.files, [fd](const LiveHolder& file) { return file.fd == fd; });
}

} // namespace

PresenceFile::PresenceFile(const std::filesystem::path& path, Mode mode)
    : m_path(path) {
    if (path.empty())
        return;
    // A closing last holder may unlink the file between our open and our lock: retry on a fresh inode.
    for (int attempt = 0; attempt < 8; ++attempt) {
        int fd = mode == Mode::Create ? createExclusively(path) : -1;
        if (fd < 0 && (mode == Mode::OpenExisting || errno == EEXIST)) {
            fd = ::open(path.c_str(), O_RDWR | kOpenFlags);
            if (fd < 0 && errno == ELOOP)
                m_refusal = NamedObjectRefusal::notARegularFile; // a link at the name
            if (fd >= 0)
                m_refusal = checkOwnFile(fd);
            if (fd >= 0 && m_refusal != NamedObjectRefusal::none) {
                ::close(fd);
                return;
            }
        }
        if (fd < 0) {
            if (mode == Mode::Create && errno == ENOENT)
                continue; // the existing file went away between the two opens
            return;
        }
        if (ofdLock(fd, F_RDLCK, 0, true) && sameFile(fd, path)) {
            m_fd = fd;
            registerHolder(fd, path);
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
    forgetHolder(m_fd);
    removeIfLastHolder(m_fd, m_path);
    ::close(m_fd);
}

bool PresenceFile::anyHolder(const std::filesystem::path& path, NamedObjectRefusal* refusal) {
    if (path.empty())
        return false;
    const int fd = ::open(path.c_str(), O_RDONLY | kOpenFlags);
    if (fd < 0) {
        if (errno == ELOOP && refusal != nullptr)
            *refusal = NamedObjectRefusal::notARegularFile; // a link at the name
        return false;
    }
    bool held = false;
    const NamedObjectRefusal own = checkOwnFile(fd);
    if (refusal != nullptr)
        *refusal = own;
    if (own == NamedObjectRefusal::none) {
        struct flock probe {};
        probe.l_type = F_WRLCK;
        probe.l_whence = SEEK_SET;
        probe.l_start = 0;
        probe.l_len = 1;
        held = ::fcntl(fd, F_OFD_GETLK, &probe) == 0 && probe.l_type != F_UNLCK;
    }
    ::close(fd);
    return held;
}

} // namespace zolte::platform::detail
