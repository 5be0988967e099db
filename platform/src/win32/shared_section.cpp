#include "zolte/platform/shared_section.h"

#include "zolte/platform/win/mapped_view.h"
#include "zolte/platform/win/unicode.h"
#include "zolte/platform/win/unique_handle.h"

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

private:
    win::UniqueHandle m_mapping;
    win::MappedView m_view;
    std::size_t m_size;
    bool m_writable;
};

} // namespace

std::unique_ptr<SharedSection> SharedSection::createWritable(std::string_view name, std::size_t size) {
    if (size == 0)
        return nullptr;
    const auto size64 = static_cast<unsigned long long>(size);
    win::UniqueHandle mapping(::CreateFileMappingW(INVALID_HANDLE_VALUE, nullptr, PAGE_READWRITE,
                                                   static_cast<DWORD>(size64 >> 32),
                                                   static_cast<DWORD>(size64), win::widen(name).c_str()));
    if (!mapping.valid())
        return nullptr;
    win::MappedView view(::MapViewOfFile(mapping.get(), FILE_MAP_WRITE, 0, 0, size));
    if (!view.valid())
        return nullptr;
    return std::make_unique<WinSharedSection>(std::move(mapping), std::move(view), size, true);
}

std::unique_ptr<SharedSection> SharedSection::openReadOnly(std::string_view name, std::size_t size) {
    if (size == 0)
        return nullptr;
    win::UniqueHandle mapping(::OpenFileMappingW(FILE_MAP_READ, FALSE, win::widen(name).c_str()));
    if (!mapping.valid())
        return nullptr;
    win::MappedView view(::MapViewOfFile(mapping.get(), FILE_MAP_READ, 0, 0, size));
    if (!view.valid())
        return nullptr;
    return std::make_unique<WinSharedSection>(std::move(mapping), std::move(view), size, false);
}

} // namespace zolte::platform
