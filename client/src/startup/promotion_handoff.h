#pragma once

#include <QString>

namespace startup {

// A later instance hands its promotion link to the running one over the local socket `serverName`:
// connects (trying for at most 1500 ms, so an instance that is still starting can be reached), writes
// the link's 82 Latin-1 bytes and waits at most 1000 ms for them to leave. A server that runs as another
// user gets nothing. The exit code: 0 when every byte was written, 1 when the instance could not be
// reached, was another user's, or bytes were left.
[[nodiscard]] int handOverPromotionLink(const QString& serverName, const QString& link);

inline constexpr int kHandOffConnectMs = 1500;
inline constexpr int kHandOffWriteMs = 1000;

} // namespace startup
