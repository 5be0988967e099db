#pragma once

// The send-backlog benchmark's command line, read before anything is made or set: --help prints the
// usage; a word it does not know, an option without its value or a number that is none says why.

#include <optional>
#include <string>
#include <vector>

namespace bench {

struct SendBacklogOptions {
    int rounds = 5;
    std::string wmemMax = "212992"; // as a stock kernel has
};

struct SendBacklogCommandLine {
    SendBacklogOptions options;
    std::optional<int> exitNow; // 0 after --help, 64 after a fault it printed
};

[[nodiscard]] SendBacklogCommandLine readSendBacklogCommandLine(const std::string& program,
                                                                const std::vector<std::string>& arguments);

} // namespace bench
