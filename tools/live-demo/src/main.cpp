/*
 * Maps the command line and the demo's outcome to exit codes: 0 after help or a full run, 2 for
 * refused arguments, 1 when the demo throws.
 */
#include "live_demo.h"

#include <iostream>

int main(int argc, char** argv) {
    using namespace zolte::live_demo;
    const auto parsed = parseDemoOptions({argv + 1, static_cast<std::size_t>(argc > 0 ? argc - 1 : 0)});
    if (parsed.help) {
        std::cout << demoUsage();
        return 0;
    }
    if (!parsed.error.empty()) {
        std::cerr << "ZolteLiveDemo: " << parsed.error << "\n" << demoUsage();
        return 2;
    }
    try {
        runLiveDemo(parsed.options, std::cout);
        return 0;
    } catch (const std::exception& e) {
        // Pushes the narration out first, so that the error line follows the steps that led to it.
        std::cout.flush();
        std::cerr << "ZolteLiveDemo: " << e.what() << std::endl;
        return 1;
    }
}
