#pragma once

#include <cstdint>

namespace zolte::platform {

// Joins the calling thread to the COM multithreaded apartment. Returns the HRESULT: 0 or 1 when the
// thread is in the apartment (then `leaveComApartment` must follow once), negative when it could not join
// (for example because the thread already lives in a single-threaded one). Systems without COM answer 0.
[[nodiscard]] std::int32_t enterComMultithreadedApartment() noexcept;

// Leaves the apartment that a successful `enterComMultithreadedApartment` joined.
void leaveComApartment() noexcept;

} // namespace zolte::platform
