/*
 * Gets and sets spdlog's process-wide default logger, so a replacement affects its other users
 * too.
 */
#include "usbferry/logging.h"

#include <spdlog/spdlog.h>

namespace usbferry {

void set_default_logger(std::shared_ptr<spdlog::logger> logger) {
    spdlog::set_default_logger(std::move(logger));
}

std::shared_ptr<spdlog::logger> library_logger() {
    return spdlog::default_logger();
}

} // namespace usbferry
