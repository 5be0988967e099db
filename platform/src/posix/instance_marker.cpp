#include "zolte/platform/instance_marker.h"

#include "zolte/platform/named_mutex.h"

namespace zolte::platform {

// The first instance owns the named mutex for as long as it lives; the lock dies with the process.
struct InstanceMarker::Handle {
    std::unique_ptr<NamedMutex> mutex;
};

InstanceMarker::InstanceMarker(std::string_view name)
    : m_handle(std::make_unique<Handle>()) {
    m_handle->mutex = NamedMutex::create(name);
    m_alreadyExisted = m_handle->mutex && !m_handle->mutex->tryLock();
}

InstanceMarker::~InstanceMarker() = default;

void InstanceMarker::close() {
    m_handle.reset();
}

} // namespace zolte::platform
