#pragma once

#include "usbferry/export.h"

#include <string>
#include <system_error>

namespace usbferry {

// Failures that cross the USB/IP layer. The values travel in logs and in error codes of handlers.
enum class ErrorType : int {
    ok = 0,
    unknown_version = 1,
    unknown_command = 2,
    protocol_error = 3,
    no_device = 4,
    connection_closed = 5,
    socket_error = 6,
    internal_error = 7,
    invalid_argument = 8,
    unimplemented = 9,
    transfer_error = 10,
};

class USBFERRY_EXPORT TransferErrorCategory final : public std::error_category {
public:
    [[nodiscard]] const char* name() const noexcept override;
    [[nodiscard]] std::string message(int value) const override;
};

// Pairs the value with the one category object of the library.
USBFERRY_EXPORT std::error_code make_error_code(ErrorType value);

} // namespace usbferry

template <> struct std::is_error_code_enum<usbferry::ErrorType> : std::true_type {};
