#include "reader_os.h"

#include <atomic>
#include <cstdio>
#include <cstring>

namespace zolte::detail {

void logRegionRefusal(const char* reason) noexcept {
    // Once per change of reason: readers retry at every frame and must not repeat themselves.
    static std::atomic<const char*> last{nullptr};
    const char* previous = last.exchange(reason);
    if (previous != nullptr && std::strcmp(previous, reason) == 0)
        return;
    std::fprintf(stderr, "shared frame region not used: %s\n", reason);
    std::fflush(stderr);
}

} // namespace zolte::detail
