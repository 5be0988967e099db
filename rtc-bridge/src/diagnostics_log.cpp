/*
 * Appends one line per call to a log file, under a lock shared by all callers. Each call finds and
 * creates the folder, moves a full file aside and then appends the finished line in one call.
 */
#include "diagnostics_log.h"

#include "os_slice.h"

#include <chrono>
#include <filesystem>
#include <mutex>
#include <string>

namespace zolte {
namespace {

constexpr std::uintmax_t kRotateAtBytes = 1'048'576;

// Shared by every handle so two handles never interleave their lines.
std::mutex& logMutex() {
    static std::mutex mutex;
    return mutex;
}

} // namespace

void RtcDiagnosticsLog(std::string_view label, std::string_view message) noexcept {
    try {
        // Held over the size check and the rename too, so two threads cannot both rotate the file.
        std::lock_guard lock(logMutex());
        const std::filesystem::path root = os::diagnosticsRoot();
        if (root.empty())
            return;
        const auto folder = root / "Zolte" / "Diagnostics";
        std::error_code ec;
        std::filesystem::create_directories(folder, ec);
        if (ec)
            return;
        const auto file = folder / "rtc-errors.log";
        const auto size = std::filesystem::file_size(file, ec);
        // A file that does not exist yet sets ec, which skips the rotation.
        if (!ec && size >= kRotateAtBytes) {
            const auto previous = folder / "rtc-errors.log.1";
            std::filesystem::remove(previous, ec);
            // The error is ignored: if the rename fails, the line still goes to the current file.
            std::filesystem::rename(file, previous, ec);
        }
        const auto seconds = std::chrono::duration_cast<std::chrono::seconds>(
                                 std::chrono::system_clock::now().time_since_epoch())
                                 .count();
        std::string line = std::to_string(seconds);
        line += ' ';
        line += label;
        line += ": ";
        line += message;
        line += '\n';
        (void)os::appendToFile(file, line);
    } catch (...) {
        // The log is best effort: the caller's result never depends on it.
    }
}

} // namespace zolte
