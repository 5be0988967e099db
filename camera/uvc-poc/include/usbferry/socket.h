#pragma once

// The TCP socket of the USB/IP records and transfer operators: the one part of asio that the
// libraries' public headers carry. Event loops, timers and coroutines stay inside the libraries.

// asio picks its allocator from the standard library's configuration macros: they must be seen
// before asio's own, or translation units (and the library and its users) would disagree about how
// asio memory is freed.
#include <cstddef>

// GCC's flow-based null-dereference check misfires inside asio once inlined: asio's headers are
// included between these two, which silence it for asio's own code only.
#if defined(__GNUC__) && !defined(__clang__)
#define USBFERRY_ASIO_HEADERS_BEGIN                                                                          \
    _Pragma("GCC diagnostic push") _Pragma("GCC diagnostic ignored \"-Wnull-dereference\"")
#define USBFERRY_ASIO_HEADERS_END _Pragma("GCC diagnostic pop")
#else
#define USBFERRY_ASIO_HEADERS_BEGIN
#define USBFERRY_ASIO_HEADERS_END
#endif

USBFERRY_ASIO_HEADERS_BEGIN
#include <asio/ip/tcp.hpp>
USBFERRY_ASIO_HEADERS_END
