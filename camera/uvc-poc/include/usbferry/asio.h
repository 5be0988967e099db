#pragma once

// What a program built on the libraries uses of asio besides the socket: an event loop to own its
// sockets and the blocking read and write calls. The libraries' public headers do not include it.

#include "usbferry/socket.h"

#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wnull-dereference"
#endif

#include <asio/connect.hpp>
#include <asio/io_context.hpp>
#include <asio/read.hpp>
#include <asio/write.hpp>

#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic pop
#endif
