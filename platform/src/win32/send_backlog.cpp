#include "zolte/platform/send_backlog.h"

namespace zolte::platform {

// Windows sizes each connection's send queue to what its link carries in a round trip (its ideal send
// backlog) unless a program fixes the size itself: nothing to bound here.
void boundSendBacklog(std::uint16_t, double, int) noexcept {}

} // namespace zolte::platform
