#pragma once

// The asio pieces of the libraries' own event loops: the server's accept loop and watchdog
// (coroutines) and the transfer scheduler's timer. Private to the libraries' sources.

#include "usbferry/asio.h"

USBFERRY_ASIO_HEADERS_BEGIN
#include <asio/awaitable.hpp>
#include <asio/co_spawn.hpp>
#include <asio/detail/socket_option.hpp>
#include <asio/executor_work_guard.hpp>
#include <asio/experimental/as_tuple.hpp>
#include <asio/ip/v6_only.hpp>
#include <asio/post.hpp>
#include <asio/steady_timer.hpp>
#include <asio/use_awaitable.hpp>
USBFERRY_ASIO_HEADERS_END
