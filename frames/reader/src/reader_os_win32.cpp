#include <windows.h>

#include "reader_os.h"

#include <string>
#include <zolte/camera_contract.h>
#include <zolte/platform/win/committed_range.h>
#include <zolte/platform/win/mapped_view.h>
#include <zolte/platform/win/unique_handle.h>

namespace zolte::detail {
namespace {

class Win32MappedRegion final : public MappedRegion {
public:
    Win32MappedRegion(platform::win::UniqueHandle mapping, platform::win::MappedView view)
        : m_mapping(std::move(mapping))
        , m_view(std::move(view)) {}
    const std::byte* data() const noexcept override { return static_cast<const std::byte*>(m_view.get()); }

private:
    platform::win::UniqueHandle m_mapping;
    platform::win::MappedView m_view;
};

} // namespace

std::unique_ptr<MappedRegion> MappedRegion::open() {
    static const std::wstring name(kSharedFrameRegionNameW);
    platform::win::UniqueHandle mapping(::OpenFileMappingW(FILE_MAP_READ, FALSE, name.c_str()));
    if (!mapping.valid())
        return nullptr;
    // A section smaller than the whole region (not the client's) fails to map and is let go.
    platform::win::MappedView view(
        ::MapViewOfFile(mapping.get(), FILE_MAP_READ, 0, 0, kSharedFrameRegionSize));
    if (!view.valid())
        return nullptr;
    // Reading a reserved page would fault in the host application: a section made that way is refused.
    if (!platform::win::isCommittedRange(view.get(), kSharedFrameRegionSize)) {
        logRegionRefusal("pages not committed");
        return nullptr;
    }
    return std::make_unique<Win32MappedRegion>(std::move(mapping), std::move(view));
}

std::uint64_t tickNow() noexcept {
    return ::GetTickCount64();
}

void yieldTimeSlice() noexcept {
    ::SwitchToThread();
}

} // namespace zolte::detail
