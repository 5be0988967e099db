#pragma once

#include "usbferry/socket.h"

namespace usbferry::detail {

// True when the peer has closed its side (or the connection failed) and nothing is left to read.
// Never blocks and consumes nothing.
[[nodiscard]] bool peer_has_closed(asio::ip::tcp::socket& socket);

} // namespace usbferry::detail
