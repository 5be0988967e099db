#pragma once

// Both libraries log through the default logger that usbferry sees (see usbferry/logging.h), with
// source file, line and function.

#include "usbferry/logging.h"

#include <spdlog/spdlog.h>

#define UF_TRACE(...) SPDLOG_LOGGER_TRACE(::usbferry::library_logger(), __VA_ARGS__)
#define UF_DEBUG(...) SPDLOG_LOGGER_DEBUG(::usbferry::library_logger(), __VA_ARGS__)
#define UF_INFO(...) SPDLOG_LOGGER_INFO(::usbferry::library_logger(), __VA_ARGS__)
#define UF_WARN(...) SPDLOG_LOGGER_WARN(::usbferry::library_logger(), __VA_ARGS__)
#define UF_ERROR(...) SPDLOG_LOGGER_ERROR(::usbferry::library_logger(), __VA_ARGS__)
#define UF_CRITICAL(...) SPDLOG_LOGGER_CRITICAL(::usbferry::library_logger(), __VA_ARGS__)
