#include "zolte/platform/com_apartment.h"

namespace zolte::platform {

// No COM here: every thread is as good as a member of the apartment.
MultithreadedComApartment::MultithreadedComApartment() noexcept
    : m_result(0) {}

MultithreadedComApartment::~MultithreadedComApartment() = default;

} // namespace zolte::platform
