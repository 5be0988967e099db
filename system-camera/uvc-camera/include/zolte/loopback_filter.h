#pragma once

// USB/IP carries no authentication: the camera server accepts connections from this machine only,
// even if its listener were ever bound wider than the loopback address.

#include <usbferry/asio.h>

namespace zolte {

// True for 127.0.0.0/8, ::1 and IPv4-mapped loopback peers.
[[nodiscard]] bool isLoopbackPeer(const asio::ip::tcp::endpoint& peer);

} // namespace zolte
