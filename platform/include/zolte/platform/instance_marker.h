#pragma once

#include <memory>
#include <string_view>

namespace zolte::platform {

// The marker of a program's running instance: a named mutex that every instance creates and nobody
// waits on. The first instance keeps it for its whole life; a later one learns from the creation that
// it is not the first and closes it again. Windows: a kernel mutex, "not first" when the creation reports
// that it already existed. POSIX: the named mutex's lock file, "not first" when another process owns it,
// so two instances starting together can never both be first.
class InstanceMarker {
public:
    // Never fails: when the marker cannot be made the process counts as the first instance.
    explicit InstanceMarker(std::string_view name);
    ~InstanceMarker();
    InstanceMarker(const InstanceMarker&) = delete;
    InstanceMarker& operator=(const InstanceMarker&) = delete;

    // True when another process had made the marker first.
    [[nodiscard]] bool alreadyExisted() const { return m_alreadyExisted; }
    // Lets go of the marker (no-op when already closed).
    void close();

private:
    struct Handle;
    std::unique_ptr<Handle> m_handle;
    bool m_alreadyExisted = false;
};

} // namespace zolte::platform
