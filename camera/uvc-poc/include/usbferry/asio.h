#pragma once

// What a program built on the libraries uses of asio besides the socket: an event loop to own its
// sockets and the blocking read and write calls. The libraries' public headers do not include it.

#include "usbferry/socket.h"

USBFERRY_ASIO_HEADERS_BEGIN
#include <asio/connect.hpp>
#include <asio/io_context.hpp>
#include <asio/read.hpp>
#include <asio/write.hpp>
USBFERRY_ASIO_HEADERS_END
