/*
 * Shares memory between processes by mapping a named file with MAP_SHARED. createWritable makes or
 * grows the file and maps it for writing, while openReadOnly maps an existing one that has a
 * holder and is long enough. Both first turn the name into a path, then open, check the size and
 * map, giving a refusal through an optional out parameter. The resulting section keeps the file,
 * the mapping and a truncation guard together until it is destroyed.
 */
#include "zolte/platform/shared_section.h"

#include "ipc_path.h"
#include "presence_file.h"
#include "truncation_guard.h"

#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

namespace zolte::platform {
namespace {

class PosixSharedSection final : public SharedSection {
public:
    PosixSharedSection(std::unique_ptr<detail::PresenceFile> file, void* view, std::size_t size,
                       bool writable)
        : m_file(std::move(file))
        , m_view(view)
        , m_size(size)
        , m_writable(writable)
        , m_guard(detail::TruncationGuard::watch(view, size, writable)) {}
    // The guard forgets the range before it is unmapped, so a later mapping at the same address is
    // not taken for this view. m_file is released last, after this body.
    ~PosixSharedSection() override {
        detail::TruncationGuard::forget(m_guard);
        ::munmap(m_view, m_size);
    }

    const std::byte* data() const override { return static_cast<const std::byte*>(m_view); }
    // Null for a read-only section, whose pages are mapped without PROT_WRITE.
    std::byte* writableData() override { return m_writable ? static_cast<std::byte*>(m_view) : nullptr; }
    std::size_t size() const override { return m_size; }
    // Checked before each use by readers: the file's real size, and whether a cut already struck.
    bool intact() const override {
        struct stat st {};
        // A struck view stays unusable even if the file grows back, because its replaced pages no
        // longer show the file. Without a guard slot only the size check counts.
        return !detail::TruncationGuard::struck(m_guard) && ::fstat(m_file->fd(), &st) == 0 &&
               static_cast<std::size_t>(st.st_size) >= m_size;
    }

private:
    std::unique_ptr<detail::PresenceFile> m_file;
    void* m_view;
    std::size_t m_size;
    bool m_writable;
    int m_guard;
};

std::unique_ptr<SharedSection> map(std::unique_ptr<detail::PresenceFile> file, std::size_t size,
                                   bool writable) {
    void* view =
        ::mmap(nullptr, size, writable ? PROT_READ | PROT_WRITE : PROT_READ, MAP_SHARED, file->fd(), 0);
    if (view == MAP_FAILED)
        return nullptr;
    return std::make_unique<PosixSharedSection>(std::move(file), view, size, writable);
}

// A failed fstat counts as size 0, so the creator tries to grow the file and a reader refuses it
// as too small.
std::size_t fileSize(int fd) {
    struct stat st {};
    return ::fstat(fd, &st) == 0 ? static_cast<std::size_t>(st.st_size) : 0;
}

void report(NamedObjectRefusal* out, NamedObjectRefusal refusal) {
    if (out != nullptr)
        *out = refusal;
}

} // namespace

std::unique_ptr<SharedSection> SharedSection::createWritable(std::string_view name, std::size_t size,
                                                             NamedObjectRefusal* refusal) {
    report(refusal, NamedObjectRefusal::none);
    if (size == 0)
        return nullptr;
    const auto place = detail::ipcObjectPlace(name, "section");
    report(refusal, place.refusal);
    if (place.path.empty())
        return nullptr;
    auto file = std::make_unique<detail::PresenceFile>(place.path, detail::PresenceFile::Mode::Create);
    if (file->fd() < 0) {
        // The refusal already reported for the place is kept unless the file has one of its own.
        if (file->refusal() != NamedObjectRefusal::none)
            report(refusal, file->refusal());
        return nullptr;
    }
    // Like a pagefile section: zero-filled on creation, never shrunk by a later opener.
    if (fileSize(file->fd()) < size && ::ftruncate(file->fd(), static_cast<off_t>(size)) != 0)
        return nullptr;
    // Maps only the requested size, even when the file is already longer.
    return map(std::move(file), size, true);
}

std::unique_ptr<SharedSection> SharedSection::openReadOnly(std::string_view name, std::size_t size,
                                                           NamedObjectRefusal* refusal) {
    report(refusal, NamedObjectRefusal::none);
    if (size == 0)
        return nullptr;
    const auto place = detail::ipcObjectPlace(name, "section");
    report(refusal, place.refusal);
    if (place.path.empty())
        return nullptr; // the refusal of the folder stands: the object's own check never ran
    NamedObjectRefusal found = NamedObjectRefusal::none;
    // A file that exists but has no holder is refused here, before it is opened.
    if (!detail::PresenceFile::anyHolder(place.path, &found)) {
        report(refusal, found);
        return nullptr;
    }
    auto file = std::make_unique<detail::PresenceFile>(place.path, detail::PresenceFile::Mode::OpenExisting);
    if (file->fd() < 0) {
        report(refusal, file->refusal());
        return nullptr;
    }
    // mmap would accept a file that is too short and the first touch past its end would raise
    // SIGBUS: with 4096-byte pages, a 4096-byte file mapped as 8192 faults in its second page.
    if (fileSize(file->fd()) < size) {
        report(refusal, NamedObjectRefusal::tooSmall);
        return nullptr;
    }
    return map(std::move(file), size, false);
}

} // namespace zolte::platform
