/*
 * Turns the command line into options, a help request or an error text, and builds the usage text.
 * Parsing runs left to right and returns at the first error or help flag, so callers look at those
 * two fields before using the options. A repeated option overrides the earlier one.
 */
#include "demo_options.h"

#include <charconv>
#include <string_view>

namespace zolte::live_demo {

std::string demoUsage() {
    return "Usage: ZolteLiveDemo [--seconds N] [--png PATH]\n"
           "  --seconds N  how long the AI live session runs, 1 to " +
           std::to_string(kMaxSeconds) +
           " (default 5)\n"
           "  --png PATH   where the AI picture read from the virtual cameras' region is saved\n"
           "               (default build/linux/demo/ai-picture.png)\n";
}

ParsedOptions parseDemoOptions(std::span<const char* const> arguments) {
    ParsedOptions parsed;
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::string_view name = arguments[i];
        if (name == "--help" || name == "-h") {
            // Later arguments are not looked at: "--help --bogus" asks for help, while "--bogus
            // --help" is an error.
            parsed.help = true;
            return parsed;
        }
        if (name != "--seconds" && name != "--png") {
            parsed.error = "unknown argument \"" + std::string(name) + "\"";
            return parsed;
        }
        if (i + 1 == arguments.size()) {
            parsed.error = std::string(name) + " needs a value";
            return parsed;
        }
        // Whatever follows is taken as the value, even when it looks like an option: "--png
        // --help" names a file called --help.
        const std::string_view value = arguments[++i];
        if (name == "--png") {
            if (value.empty()) {
                parsed.error = "--png needs a file path";
                return parsed;
            }
            parsed.options.png = std::filesystem::path(value);
            continue;
        }
        int seconds = 0;
        const auto [end, code] = std::from_chars(value.data(), value.data() + value.size(), seconds);
        // from_chars stops at the first character that does not fit, so "5s" gives 5 and is caught
        // by the end check. "99999999999" is caught by the error code, and 0 and 3601 by the
        // range.
        if (code != std::errc() || end != value.data() + value.size() || seconds < 1 ||
            seconds > kMaxSeconds) {
            parsed.error = "--seconds takes a whole number from 1 to " + std::to_string(kMaxSeconds) +
                           ", not \"" + std::string(value) + "\"";
            return parsed;
        }
        parsed.options.seconds = seconds;
    }
    return parsed;
}

} // namespace zolte::live_demo
