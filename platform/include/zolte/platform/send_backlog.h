#pragma once

#include <cstdint>

namespace zolte::platform {

// Keeps the TCP connections this process holds to a peer port from hoarding what they are to send: each
// keeps at most about `seconds` of what it currently delivers in the system's send queue, never less than
// `floorBytes`, and is reset when it is closed, so the system drops what it still held of it. A body
// abandoned midway then leaves next to nothing on its way, and another request to the same peer never
// queues behind more than those seconds of it, on the connection or in the link. Connections opened
// later need another call; a call while a connection delivers faster lets its queue grow with it.
// Windows sizes every send queue to its connection's link by itself: there this does nothing.
void boundSendBacklog(std::uint16_t peerPort, double seconds, int floorBytes) noexcept;

} // namespace zolte::platform
