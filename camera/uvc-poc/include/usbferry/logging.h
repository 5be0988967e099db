#pragma once

#include "usbferry/export.h"

#include <memory>

namespace spdlog {
class logger;
}

namespace usbferry {

// The libraries log through spdlog's default logger. On Windows every DLL carries its own copy of
// spdlog's registry (header-only build), so a program hands its default logger over with this call
// after making it; on Linux the registry is shared and the call changes nothing further.
USBFERRY_EXPORT void set_default_logger(std::shared_ptr<spdlog::logger> logger);

// The default logger as the libraries see it. A counted reference, so a logger replaced while a
// library thread is logging stays alive until that line is written.
USBFERRY_EXPORT std::shared_ptr<spdlog::logger> library_logger();

} // namespace usbferry
