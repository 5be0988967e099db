#pragma once

#include <cstddef>
#include <memory>
#include <string_view>

namespace zolte::platform {

// A named shared-memory section ("Local\Name"). Windows: a pagefile-backed file mapping. POSIX: a file
// in the session's IPC folder (shared memory), removed when the last process closes it, as on Windows.
class SharedSection {
public:
    // Creates the section (or opens the existing one) read-write with at least `size` bytes, mapped whole.
    static std::unique_ptr<SharedSection> createWritable(std::string_view name, std::size_t size);
    // Opens an existing section read-only and maps `size` bytes; null when missing or smaller.
    static std::unique_ptr<SharedSection> openReadOnly(std::string_view name, std::size_t size);

    virtual ~SharedSection() = default;
    SharedSection(const SharedSection&) = delete;
    SharedSection& operator=(const SharedSection&) = delete;

    [[nodiscard]] virtual const std::byte* data() const = 0;
    // Null for a read-only section.
    [[nodiscard]] virtual std::byte* writableData() = 0;
    [[nodiscard]] virtual std::size_t size() const = 0;

protected:
    SharedSection() = default;
};

} // namespace zolte::platform
