#include "zolte/platform/send_backlog.h"

namespace zolte::platform {

// Windows sizes each connection's send queue to what its link carries in a round trip (its ideal send
// backlog) unless a program fixes the size itself: nothing to bound here.

std::vector<ConnectionId> connectionsToPeerPort(std::uint16_t, bool) {
    return {};
}

void SendBacklog::adopt(ConnectionId) {}
void SendBacklog::beginBody() {}
void SendBacklog::follow() {}

// Nor does Windows tell what a connection delivered: the body's own progress judges it (BodyStall).
std::optional<ConnectionSample> SendBacklog::sampleOf(ConnectionId) const {
    return std::nullopt;
}

int SendBacklog::boundOf(ConnectionId) const {
    return 0;
}

} // namespace zolte::platform
