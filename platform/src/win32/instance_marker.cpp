/*
 * Marks a running instance by holding a named mutex open, and records whether the name was already
 * in use.
 */
#include "zolte/platform/instance_marker.h"

#include "zolte/platform/win/unicode.h"
#include "zolte/platform/win/unique_handle.h"

namespace zolte::platform {

struct InstanceMarker::Handle {
    win::UniqueHandle mutex;
};

InstanceMarker::InstanceMarker(std::string_view name)
    : m_handle(std::make_unique<Handle>()) {
    // Unowned, default security: only its existence matters.
    m_handle->mutex.reset(::CreateMutexW(nullptr, FALSE, win::widen(name).c_str()));
    // An existing name still yields a valid handle; the last error alone tells the two cases
    // apart.
    m_alreadyExisted = m_handle->mutex.valid() && ::GetLastError() == ERROR_ALREADY_EXISTS;
}

InstanceMarker::~InstanceMarker() = default;

void InstanceMarker::close() {
    m_handle.reset();
}

} // namespace zolte::platform
