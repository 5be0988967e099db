/*
 * Fills a buffer from the kernel's random source, asking again after a signal or a short read
 * until it is full.
 */
#include "zolte/platform/secure_random.h"

#include <cerrno>
#include <sys/random.h>

namespace zolte::platform {

bool secureRandomBytes(std::span<std::byte> out) noexcept {
    std::size_t done = 0;
    while (done < out.size()) {
        const ssize_t n = ::getrandom(out.data() + done, out.size() - done, 0);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        // getrandom may return fewer bytes than asked.
        done += static_cast<std::size_t>(n);
    }
    return true;
}

} // namespace zolte::platform
