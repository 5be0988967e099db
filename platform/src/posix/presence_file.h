#pragma once

#include "zolte/platform/named_object.h"

#include <filesystem>

namespace zolte::platform::detail {

// An open file that marks a named object as present for as long as some process keeps it open, like a
// Windows kernel object that lives while a handle is open. Each holder keeps a shared lock on byte 0;
// the last one to close (the one that can take that byte exclusively) removes the file.
//
// A new file is made exclusively (O_EXCL) with mode 0600. An existing one is used only when it is a
// regular file of this user that no one else may open; opening never follows a link and never blocks
// (a FIFO planted at the name is refused, not waited on).
//
// A process that ends by exit() without destroying its holders (as Qt's X11 plugin ends a program whose
// display went away), or whose exit is cut short after runExitCleanup, still lets go as a Windows
// process's handles do: an exit clean-up step removes every file it was the last holder of.
class PresenceFile {
public:
    enum class Mode { Create, OpenExisting };

    // Opens (or creates) the file read-write and registers presence; fd() is -1 on failure.
    PresenceFile(const std::filesystem::path& path, Mode mode);
    ~PresenceFile();
    PresenceFile(const PresenceFile&) = delete;
    PresenceFile& operator=(const PresenceFile&) = delete;

    [[nodiscard]] int fd() const { return m_fd; }
    // Why an existing file was not used; none when it was, or when there was none.
    [[nodiscard]] NamedObjectRefusal refusal() const { return m_refusal; }
    // True when any process (this one included) holds presence on the file at `path`; a file that is not
    // one of the user's own counts as absent, and `refusal`, when given, says why.
    [[nodiscard]] static bool anyHolder(const std::filesystem::path& path,
                                        NamedObjectRefusal* refusal = nullptr);

private:
    std::filesystem::path m_path;
    int m_fd = -1;
    NamedObjectRefusal m_refusal = NamedObjectRefusal::none;
};

// Open-file-description locks: they belong to the descriptor, not the process, and die with it.
[[nodiscard]] bool ofdLock(int fd, short type, off_t start, bool wait = false);

// What keeps an open file from being one of the user's named objects; none when it is one.
[[nodiscard]] NamedObjectRefusal checkOwnFile(int fd);

} // namespace zolte::platform::detail
