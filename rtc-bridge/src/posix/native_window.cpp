#include "../os_slice.h"

namespace zolte::os {

// Window handles are opaque outside Windows: the views are drawn by the engine, not shown here.
bool windowVisible(std::uint64_t) {
    return false;
}

bool windowClientSize(std::uint64_t, int&, int&) {
    return false;
}

void repaintWindow(std::uint64_t) {}

} // namespace zolte::os
