#pragma once

// The TCP socket of the USB/IP records and transfer operators: the one part of asio that the
// libraries' public headers carry. Event loops, timers and coroutines stay inside the libraries.
// GCC's flow-based null-dereference check misfires inside asio once inlined, so it is silenced for
// asio's own code only.

// asio picks its allocator from the standard library's configuration macros: they must be seen
// before asio's own, or translation units (and the library and its users) would disagree about how
// asio memory is freed.
#include <cstddef>

#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wnull-dereference"
#endif

#include <asio/ip/tcp.hpp>

#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic pop
#endif
