#pragma once

// How long a test waits for something it expects: far beyond any machine's delay (a loaded machine can
// hold a program under Wine for seconds), so only a failing check ever waits that long; and far below
// the request deadline of the tests' servers (an hour), so a connection closed within it was closed by
// what the test did.

#include <chrono>

namespace usbferry_test {

inline constexpr std::chrono::seconds kFarBound{60};

} // namespace usbferry_test
