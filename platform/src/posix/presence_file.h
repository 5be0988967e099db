#pragma once

#include <filesystem>

namespace zolte::platform::detail {

// An open file that marks a named object as present for as long as some process keeps it open, like a
// Windows kernel object that lives while a handle is open. Each holder keeps a shared lock on byte 0;
// the last one to close (the one that can take that byte exclusively) removes the file.
class PresenceFile {
public:
    enum class Mode { Create, OpenExisting };

    // Opens (or creates) the file read-write and registers presence; fd() is -1 on failure.
    PresenceFile(const std::filesystem::path& path, Mode mode);
    ~PresenceFile();
    PresenceFile(const PresenceFile&) = delete;
    PresenceFile& operator=(const PresenceFile&) = delete;

    [[nodiscard]] int fd() const { return m_fd; }
    // True when any process (this one included) holds presence on the file at `path`.
    [[nodiscard]] static bool anyHolder(const std::filesystem::path& path);

private:
    std::filesystem::path m_path;
    int m_fd = -1;
};

// Open-file-description locks: they belong to the descriptor, not the process, and die with it.
[[nodiscard]] bool ofdLock(int fd, short type, off_t start, bool wait = false);

} // namespace zolte::platform::detail
