/*
 * Walks the arguments from left to right, filling in options over their defaults and stopping at
 * the first help request or fault. A stop is reported through exitNow, with the usage or the
 * reason already printed, so the caller only has to exit with that code. Numbers are checked here,
 * before the caller changes anything on the system.
 */
#include "send_backlog_options.h"

#include <charconv>
#include <cstdio>

namespace bench {

namespace {

constexpr int kUsageExit = 64;

void printUsage(const std::string& program) {
    std::printf("Usage: %s [options]\n"
                "Times a 4 MiB upload over a link with a 100 ms round trip (needs root).\n\n"
                "Options:\n"
                "  -h, --help             Displays help on commandline options.\n"
                "  --rounds <count>       Rounds to measure (1 or more; 5 when not given).\n"
                "  --wmem-max <bytes>     net.core.wmem_max for the run (212992 when not given).\n",
                program.c_str());
}

// Prints to stderr and hands back the exit code, so a caller can report and set exitNow in one
// step.
int refuse(const std::string& program, const std::string& reason) {
    std::fprintf(stderr, "%s: %s\nTry '%s --help' for more information.\n", program.c_str(), reason.c_str(),
                 program.c_str());
    return kUsageExit;
}

// A whole number, 1 or more, and nothing else.
std::optional<long long> positiveNumber(const std::string& text) {
    // from_chars skips no spaces and takes no plus sign. "5x" stops before the end, "-3" parses
    // but is below 1, and a number too large for long long sets the error; all three give nothing.
    long long value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size() || value < 1)
        return std::nullopt;
    return value;
}

} // namespace

SendBacklogCommandLine readSendBacklogCommandLine(const std::string& program,
                                                  const std::vector<std::string>& arguments) {
    SendBacklogCommandLine read;
    for (std::size_t at = 0; at < arguments.size(); ++at) {
        const std::string& option = arguments[at];
        if (option == "--help" || option == "-h" || option == "--help-all") {
            printUsage(program);
            read.exitNow = 0;
            return read;
        }
        // Whole words are compared, so "--rounds=5" is refused as an unknown option.
        if (option != "--rounds" && option != "--wmem-max") {
            read.exitNow =
                refuse(program, option.rfind('-', 0) == 0 ? "Unknown option '" + option + "'."
                                                          : "Unexpected argument '" + option + "'.");
            return read;
        }
        if (at + 1 == arguments.size()) {
            read.exitNow = refuse(program, "Missing value after '" + option + "'.");
            return read;
        }
        // The next word is the value whatever it looks like: "--rounds --help" is refused as a bad
        // number and shows no usage. When an option is repeated, the last value stays.
        const std::string& value = arguments[++at];
        const std::optional<long long> number = positiveNumber(value);
        if (option == "--rounds") {
            // The upper limit keeps the number well inside an int for the cast below.
            if (!number || *number > 1000000) {
                read.exitNow =
                    refuse(program, "--rounds takes a whole number, 1 or more, not '" + value + "'.");
                return read;
            }
            read.options.rounds = static_cast<int>(*number);
        } else {
            if (!number) {
                read.exitNow = refuse(program, "--wmem-max takes a number of bytes, not '" + value + "'.");
                return read;
            }
            // Kept as the text that was given, since it is written to the system setting as text;
            // the parsed number serves only as a check.
            read.options.wmemMax = value;
        }
    }
    return read;
}

} // namespace bench
