/*
 * Builds a mutex between processes from a file lock: holding the file open makes the name exist,
 * and locking one more byte of it makes the holder the owner. Creating or opening never takes
 * ownership; tryLock does.
 */
#include "zolte/platform/named_mutex.h"

#include "ipc_path.h"
#include "presence_file.h"

#include <fcntl.h>

namespace zolte::platform {
namespace {

// Byte 0 carries the shared presence lock, so ownership needs a byte of its own.
constexpr off_t kOwnerByte = 1;

class PosixNamedMutex final : public NamedMutex {
public:
    explicit PosixNamedMutex(std::unique_ptr<detail::PresenceFile> file)
        : m_file(std::move(file)) {}
    ~PosixNamedMutex() override { unlock(); }

    bool tryLock() override {
        // Not counted: a second tryLock by the owner returns true, and one unlock still releases
        // it.
        if (!m_owned)
            m_owned = detail::ofdLock(m_file->fd(), F_WRLCK, kOwnerByte);
        return m_owned;
    }
    void unlock() override {
        if (m_owned)
            (void)detail::ofdLock(m_file->fd(), F_UNLCK, kOwnerByte);
        m_owned = false;
    }
    bool owned() const override { return m_owned; }

private:
    std::unique_ptr<detail::PresenceFile> m_file;
    bool m_owned = false;
};

std::unique_ptr<NamedMutex> open(std::string_view name, detail::PresenceFile::Mode mode) {
    auto file = std::make_unique<detail::PresenceFile>(detail::ipcObjectPlace(name, "mutex").path, mode);
    // A refused place has an empty path, which also ends here with no descriptor.
    if (file->fd() < 0)
        return nullptr;
    return std::make_unique<PosixNamedMutex>(std::move(file));
}

} // namespace

std::unique_ptr<NamedMutex> NamedMutex::create(std::string_view name) {
    return open(name, detail::PresenceFile::Mode::Create);
}

std::unique_ptr<NamedMutex> NamedMutex::openExisting(std::string_view name) {
    if (!exists(name))
        return nullptr;
    return open(name, detail::PresenceFile::Mode::OpenExisting);
}

bool NamedMutex::exists(std::string_view name) {
    return detail::PresenceFile::anyHolder(detail::ipcObjectPlace(name, "mutex").path);
}

} // namespace zolte::platform
