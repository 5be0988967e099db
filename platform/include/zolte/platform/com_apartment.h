#pragma once

#include <cstdint>

namespace zolte::platform {

// The calling thread's membership of the COM multithreaded apartment for the life of the object. It
// leaves only an apartment it joined, and must end on the thread that made it. Systems without COM
// count every thread as a member.
class MultithreadedComApartment {
public:
    MultithreadedComApartment() noexcept;
    ~MultithreadedComApartment();
    MultithreadedComApartment(const MultithreadedComApartment&) = delete;
    MultithreadedComApartment& operator=(const MultithreadedComApartment&) = delete;

    // The join's HRESULT: 0 or 1 when the thread is in the apartment, negative when it could not join
    // (for example because the thread already lives in a single-threaded one).
    [[nodiscard]] std::int32_t result() const noexcept { return m_result; }
    [[nodiscard]] bool joined() const noexcept { return m_result >= 0; }

private:
    std::int32_t m_result;
};

} // namespace zolte::platform
