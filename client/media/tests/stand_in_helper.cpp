// Stands in for the system-camera helper programs and the external USB/IP tool in the supervisor's tests.
// What it is follows from the name it was started under (a link named after the program it plays). It
// records its arguments and every standard-input line, one line each, in <ZOLTE_TEST_HELPER_LOG>/<name>.log,
// so a test can check exactly what the supervisor sent.
//
//   ZolteUvcPoc         prints the ready line (so does any helper named in $ZOLTE_TEST_PRINT_READY) and a
//                       line on standard error, then follows the input words like the real server
//   ZolteFrameHub,
//   ZolteMfControl      follow the input words silently
//   usbip               attach: prints $ZOLTE_TEST_USBIP_OUTPUT (default "3\n"), exits
//   $ZOLTE_TEST_USBIP_EXIT;
//                       detach: exits at once, or when $ZOLTE_TEST_USBIP_DETACH_HANG is set after a
//                       minute, recording "exit" then: a detach the supervisor killed never records it
//
// Its process id goes to <name>.pid. A helper whose name is listed in $ZOLTE_TEST_IGNORE_QUIT ignores "quit"
// and the end of input.

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <string>
#include <thread>
#include <unistd.h>

namespace {

std::string env(const char* name, const char* fallback = "") {
    const char* value = std::getenv(name);
    return value ? value : fallback;
}

void record(const std::string& name, const std::string& line) {
    std::ofstream(env("ZOLTE_TEST_HELPER_LOG", ".") + "/" + name + ".log", std::ios::app) << line << '\n';
}

int followInput(const std::string& name) {
    const bool ignoreQuit = env("ZOLTE_TEST_IGNORE_QUIT").find(name) != std::string::npos;
    std::string line;
    while (std::getline(std::cin, line)) {
        record(name, "in " + line);
        if (line == "quit" && !ignoreQuit)
            break;
    }
    if (ignoreQuit)
        for (;;)
            std::this_thread::sleep_for(std::chrono::seconds(1));
    record(name, "exit");
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    std::string name = argv[0];
    name = name.substr(name.find_last_of('/') + 1);
    std::string args = "args";
    for (int i = 1; i < argc; ++i)
        args += std::string(" ") + argv[i];
    record(name, args);
    std::ofstream(env("ZOLTE_TEST_HELPER_LOG", ".") + "/" + name + ".pid") << ::getpid() << '\n';

    if (name == "usbip") {
        if (argc > 1 && std::string(argv[1]) == "detach") {
            if (!env("ZOLTE_TEST_USBIP_DETACH_HANG").empty()) {
                std::this_thread::sleep_for(std::chrono::minutes(1));
                record(name, "exit");
            }
            return 0;
        }
        std::cout << env("ZOLTE_TEST_USBIP_OUTPUT", "3\n") << std::flush;
        return std::atoi(env("ZOLTE_TEST_USBIP_EXIT", "0").c_str());
    }
    if (name == "ZolteUvcPoc" || env("ZOLTE_TEST_PRINT_READY").find(name) != std::string::npos) {
        const bool portrait = argc > 1 && std::string(argv[1]) == "portrait";
        std::cout << "Zolte UVC ready: 127.0.0.1:" << (argc > 4 ? argv[4] : "3247") << " bus 1-1 "
                  << (portrait ? "720x1280" : "1280x720") << " @30 ai\n"
                  << std::flush;
        std::cerr << "stand-in error line\n" << std::flush;
    }
    return followInput(name);
}
