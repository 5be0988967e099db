#pragma once

// The demo server program: exports one device with the usbferry server until its standard input
// ends or says "quit".

#include <cstdint>
#include <iosfwd>
#include <string>
#include <vector>

namespace usbferry_demo {

struct DemoOptions {
    std::string address = "127.0.0.1";
    std::uint16_t port = 3247;   // 0 lets the system choose; the ready line tells which
    std::string device = "test"; // "test", "none" (nothing to export) or "camera"
    std::string log_level = "info";
};

// Returns an error text for an argument list it cannot use.
[[nodiscard]] std::string parse_demo_options(const std::vector<std::string>& args, DemoOptions& options);

// Serves until `input` ends; prints "listening on <port>" to `out` once ready. Returns the exit code.
int run_demo_server(const DemoOptions& options, std::istream& input, std::ostream& out);

} // namespace usbferry_demo
