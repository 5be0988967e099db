#include "zolte/platform/shared_section.h"

#include "token_sid.h"
#include "zolte/platform/win/committed_range.h"
#include "zolte/platform/win/mapped_view.h"
#include "zolte/platform/win/system_memory.h"
#include "zolte/platform/win/unicode.h"
#include "zolte/platform/win/unique_handle.h"

#include <aclapi.h>
#include <vector>

namespace zolte::platform {
namespace {

class WinSharedSection final : public SharedSection {
public:
    WinSharedSection(win::UniqueHandle mapping, win::MappedView view, std::size_t size, bool writable)
        : m_mapping(std::move(mapping))
        , m_view(std::move(view))
        , m_size(size)
        , m_writable(writable) {}

    const std::byte* data() const override { return static_cast<const std::byte*>(m_view.get()); }
    std::byte* writableData() override {
        return m_writable ? static_cast<std::byte*>(m_view.get()) : nullptr;
    }
    std::size_t size() const override { return m_size; }
    // A pagefile section keeps its size for as long as it exists.
    bool intact() const override { return true; }

private:
    win::UniqueHandle m_mapping;
    win::MappedView m_view;
    std::size_t m_size;
    bool m_writable;
};

void report(NamedObjectRefusal* out, NamedObjectRefusal refusal) {
    if (out != nullptr)
        *out = refusal;
}

// An existing section must have been made by this user: a section another user planted first could
// show them every frame. Windows gives every section an owner; Wine records none for sections made
// with default security, and there only the committed check applies.
bool ownedByThisUser(HANDLE mapping) {
    PSID owner = nullptr;
    win::LocalMemory<PSECURITY_DESCRIPTOR> descriptor;
    if (::GetSecurityInfo(mapping, SE_KERNEL_OBJECT, OWNER_SECURITY_INFORMATION, &owner, nullptr, nullptr,
                          nullptr, descriptor.put()) != ERROR_SUCCESS)
        return false;
    bool ours = owner == nullptr;
    for (const TOKEN_INFORMATION_CLASS kind : {TokenUser, TokenOwner}) {
        auto sid = win::tokenSid(::GetCurrentProcess(), kind);
        ours = ours || (!sid.empty() && ::EqualSid(owner, sid.data()));
    }
    return ours;
}

} // namespace

std::unique_ptr<SharedSection> SharedSection::createWritable(std::string_view name, std::size_t size,
                                                             NamedObjectRefusal* refusal) {
    report(refusal, NamedObjectRefusal::none);
    if (size == 0)
        return nullptr;
    const auto size64 = static_cast<unsigned long long>(size);
    win::UniqueHandle mapping(::CreateFileMappingW(INVALID_HANDLE_VALUE, nullptr, PAGE_READWRITE,
                                                   static_cast<DWORD>(size64 >> 32),
                                                   static_cast<DWORD>(size64), win::widen(name).c_str()));
    if (!mapping.valid())
        return nullptr;
    // The section may outlive its writer while readers keep it: a new writer takes it over only when it
    // is that, this user's own and fully committed.
    const bool existed = ::GetLastError() == ERROR_ALREADY_EXISTS;
    if (existed && !ownedByThisUser(mapping.get())) {
        report(refusal, NamedObjectRefusal::otherOwner);
        return nullptr;
    }
    win::MappedView view(::MapViewOfFile(mapping.get(), FILE_MAP_WRITE, 0, 0, size));
    if (!view.valid()) {
        report(refusal, existed ? NamedObjectRefusal::tooSmall : NamedObjectRefusal::none);
        return nullptr;
    }
    if (existed && !win::isCommittedRange(view.get(), size)) {
        report(refusal, NamedObjectRefusal::notCommitted);
        return nullptr;
    }
    return std::make_unique<WinSharedSection>(std::move(mapping), std::move(view), size, true);
}

std::unique_ptr<SharedSection> SharedSection::openReadOnly(std::string_view name, std::size_t size,
                                                           NamedObjectRefusal* refusal) {
    report(refusal, NamedObjectRefusal::none);
    if (size == 0)
        return nullptr;
    win::UniqueHandle mapping(::OpenFileMappingW(FILE_MAP_READ, FALSE, win::widen(name).c_str()));
    if (!mapping.valid())
        return nullptr;
    win::MappedView view(::MapViewOfFile(mapping.get(), FILE_MAP_READ, 0, 0, size));
    if (!view.valid()) {
        report(refusal, NamedObjectRefusal::tooSmall);
        return nullptr;
    }
    // Reading a reserved page would fault in this process.
    if (!win::isCommittedRange(view.get(), size)) {
        report(refusal, NamedObjectRefusal::notCommitted);
        return nullptr;
    }
    return std::make_unique<WinSharedSection>(std::move(mapping), std::move(view), size, false);
}

} // namespace zolte::platform
