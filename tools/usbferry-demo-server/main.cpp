/*
 * Parses the command line and runs the server on the standard streams, or prints the error with a
 * usage text and returns 2.
 */
#include "demo_server.h"

#include <iostream>

int main(int argc, char** argv) {
    usbferry_demo::DemoOptions options;
    const std::string error = usbferry_demo::parse_demo_options({argv + 1, argv + argc}, options);
    if (!error.empty()) {
        std::cerr << error
                  << "\nusage: usbferry-demo-server [--address A] [--port N] "
                     "[--device test|none|camera] [--log-level L]\n";
        return 2;
    }
    return usbferry_demo::run_demo_server(options, std::cin, std::cout);
}
