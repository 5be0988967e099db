#pragma once

#include <string>
#include <system_error>

namespace usbferry_test {

// On Windows each DLL has its own generic category object, so generic errors raised inside the
// library are matched by category name and value rather than by identity.
inline bool is_generic(const std::error_code& ec, std::errc expected) {
    return std::string(ec.category().name()) == std::generic_category().name() &&
           ec.value() == static_cast<int>(expected);
}

} // namespace usbferry_test
