/*
 * Connects ErrorType to std::error_code: make_error_code pairs a value with one shared category,
 * and that category turns the value back into text.
 */
#include "usbferry/error.h"

namespace usbferry {

const char* TransferErrorCategory::name() const noexcept {
    return "UsbIp Error Category";
}

std::string TransferErrorCategory::message(int value) const {
    // No default case is needed: a number that matches no enumerator falls through to the final
    // return.
    switch (static_cast<ErrorType>(value)) {
    case ErrorType::ok:
        return "OK";
    case ErrorType::unknown_version:
        return "Unknown UsbIp Version";
    case ErrorType::unknown_command:
        return "Unknown Command";
    case ErrorType::protocol_error:
        return "Protocol Error";
    case ErrorType::no_device:
        return "No Device";
    case ErrorType::connection_closed:
        return "Connection closed by peer";
    case ErrorType::socket_error:
        return "Connection err";
    case ErrorType::internal_error:
        return "Internal Error";
    case ErrorType::invalid_argument:
        return "Invalid Argument";
    case ErrorType::unimplemented:
        return "Unimplemented";
    case ErrorType::transfer_error:
        return "Transfer Error";
    }
    return "Unknown Error";
}

std::error_code make_error_code(ErrorType value) {
    // Error codes keep a pointer to their category and compare it by address, so there must be a
    // single instance that outlives them.
    static const TransferErrorCategory category;
    return {static_cast<int>(value), category};
}

} // namespace usbferry
