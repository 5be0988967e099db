#include "zolte/testing/port_holder.h"

#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <system_error>

namespace zolte::testing {
namespace {

constexpr const char* kListenState = "0A";

// The inodes of the sockets listening on `port`, from a table of /proc/net (tcp or tcp6): each line
// "sl local_address rem_address st ... uid timeout inode", addresses as HEXADDR:HEXPORT.
void addListeningInodes(const char* table, std::uint16_t port, std::set<std::string>& inodes) {
    std::ifstream lines(table);
    std::string line;
    std::getline(lines, line); // the heading
    while (std::getline(lines, line)) {
        std::istringstream fields(line);
        std::string slot, local, remote, state, queues, timer, retransmits, uid, timeout, inode;
        if (!(fields >> slot >> local >> remote >> state >> queues >> timer >> retransmits >> uid >>
              timeout >> inode))
            continue;
        const auto colon = local.rfind(':');
        if (state != kListenState || colon == std::string::npos)
            continue;
        if (std::stoul(local.substr(colon + 1), nullptr, 16) == port)
            inodes.insert("socket:[" + inode + "]");
    }
}

// The program's file name from its command line (the kernel's own name is cut at 15 characters).
std::string programName(const std::filesystem::path& process) {
    std::ifstream commandLine(process / "cmdline");
    std::string program;
    std::getline(commandLine, program, '\0');
    if (program.empty())
        std::getline(std::ifstream(process / "comm"), program);
    return program.empty() ? std::string("?") : std::filesystem::path(program).filename().string();
}

// "name (pid N)" of every process with a descriptor on one of the sockets.
std::string holdersOf(const std::set<std::string>& sockets) {
    std::string holders;
    std::error_code error;
    for (const auto& process : std::filesystem::directory_iterator("/proc", error)) {
        const std::string pid = process.path().filename().string();
        if (pid.find_first_not_of("0123456789") != std::string::npos)
            continue;
        std::error_code unreadable; // another user's process, or one that has just ended
        for (const auto& descriptor :
             std::filesystem::directory_iterator(process.path() / "fd", unreadable)) {
            std::error_code gone;
            if (sockets.contains(std::filesystem::read_symlink(descriptor.path(), gone).string())) {
                holders += (holders.empty() ? "" : ", ") + programName(process.path()) + " (pid " + pid + ")";
                break;
            }
        }
    }
    return holders;
}

} // namespace

std::string tcpPortHolders(std::uint16_t port) {
    std::set<std::string> sockets;
    addListeningInodes("/proc/net/tcp", port, sockets);
    addListeningInodes("/proc/net/tcp6", port, sockets);
    if (sockets.empty())
        return "no process listens on TCP port " + std::to_string(port) + " in this network namespace";
    const std::string holders = holdersOf(sockets);
    if (holders.empty())
        return "a process this user cannot see listens on TCP port " + std::to_string(port);
    return holders;
}

} // namespace zolte::testing
