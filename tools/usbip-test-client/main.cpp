// Command-line front of the test client for scripts:
//   usbip-test-client hold-import <port> <busid>   imports, prints "import status N", holds until stdin ends
#include "usbip_test/client.h"

#include <iostream>
#include <string>

int main(int argc, char** argv) {
    const std::string usage = "usage: usbip-test-client hold-import <port> <busid>";
    if (argc < 2) {
        std::cerr << usage << "\n";
        return 2;
    }
    const std::string command = argv[1];
    try {
        if (command == "hold-import" && argc == 4) {
            usbip_test::Connection c("127.0.0.1", static_cast<std::uint16_t>(std::stoul(argv[2])));
            const auto reply = c.import_device(argv[3]);
            std::cout << "import status " << reply.status << std::endl;
            std::string line;
            while (std::getline(std::cin, line)) {
            }
            return 0;
        }
    } catch (const std::exception& e) {
        std::cerr << command << " failed: " << e.what() << "\n";
        return 1;
    }
    std::cerr << usage << "\n";
    return 2;
}
