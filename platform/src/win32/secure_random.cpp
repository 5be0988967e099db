/*
 * Fills a buffer from the system's preferred random number generator.
 */
#include "zolte/platform/secure_random.h"

#include <windows.h>

#include <bcrypt.h>

namespace zolte::platform {

bool secureRandomBytes(std::span<std::byte> out) noexcept {
    // BCryptGenRandom takes a ULONG count: feed large requests in pieces.
    std::size_t done = 0;
    // A request of 2.5 GiB takes three calls: 1, 1 and 0.5 GiB. An empty buffer succeeds without a
    // call.
    while (done < out.size()) {
        const auto chunk = static_cast<ULONG>(std::min<std::size_t>(out.size() - done, 1u << 30));
        // A failure can leave the buffer partly filled.
        if (!BCRYPT_SUCCESS(::BCryptGenRandom(nullptr, reinterpret_cast<PUCHAR>(out.data() + done), chunk,
                                              BCRYPT_USE_SYSTEM_PREFERRED_RNG)))
            return false;
        done += chunk;
    }
    return true;
}

} // namespace zolte::platform
