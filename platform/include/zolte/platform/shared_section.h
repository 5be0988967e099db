#pragma once

#include "zolte/platform/named_object.h"

#include <cstddef>
#include <memory>
#include <string_view>

namespace zolte::platform {

// A named shared-memory section ("Local\Name"). Windows: a pagefile-backed file mapping. POSIX: a file
// in the user's private IPC folder (shared memory), removed when the last process closes it, as on
// Windows. A section that already exists is used only when it is sound: the user's own, fully backed,
// and (POSIX) a regular file no one else may open; `refusal`, when given, says why one was not.
class SharedSection {
public:
    // Creates the section (or opens the existing one) read-write with at least `size` bytes, mapped whole.
    static std::unique_ptr<SharedSection> createWritable(std::string_view name, std::size_t size,
                                                         NamedObjectRefusal* refusal = nullptr);
    // Opens an existing section read-only and maps `size` bytes; null when missing, smaller or refused.
    static std::unique_ptr<SharedSection> openReadOnly(std::string_view name, std::size_t size,
                                                       NamedObjectRefusal* refusal = nullptr);

    virtual ~SharedSection() = default;
    SharedSection(const SharedSection&) = delete;
    SharedSection& operator=(const SharedSection&) = delete;

    [[nodiscard]] virtual const std::byte* data() const = 0;
    // Null for a read-only section.
    [[nodiscard]] virtual std::byte* writableData() = 0;
    [[nodiscard]] virtual std::size_t size() const = 0;
    // False once the section lost bytes under the view (POSIX: another process cut the file short).
    // The lost part of the view then reads as zeros instead of ending the process.
    [[nodiscard]] virtual bool intact() const = 0;

protected:
    SharedSection() = default;
};

} // namespace zolte::platform
