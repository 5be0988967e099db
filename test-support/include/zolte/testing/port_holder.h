#pragma once

// Test support: who holds a local TCP port, for a test whose server could not listen on a fixed port.

#include <cstdint>
#include <string>

namespace zolte::testing {

// The programs listening on TCP `port` on this machine (any local address), as "name (pid N)" joined by
// ", "; a sentence saying so when no listener or no holding process can be seen (another user's process,
// or a system without /proc).
[[nodiscard]] std::string tcpPortHolders(std::uint16_t port);

} // namespace zolte::testing
