/*
 * Appends one JSON object per request to a log in the user's data folder and succeeds only when
 * the line was written and flushed.
 */
#include "zolte/platform/hidden_process.h"

#include "zolte/platform/user_paths.h"

#include <cstdio>
#include <fstream>

// No program is started here: the hand-off targets Windows programs, so the start is recorded for
// inspection instead.
namespace zolte::platform {
namespace {

std::string jsonString(const std::string& text) {
    std::string out = "\"";
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        if (c == '"' || c == '\\') {
            out += '\\';
            out += c;
        } else if (byte < 0x20) {
            char escaped[8];
            std::snprintf(escaped, sizeof escaped, "\\u%04x", byte);
            out += escaped;
        } else {
            out += c;
        }
    }
    return out + '"';
}

} // namespace

std::optional<std::uint32_t> startHiddenDetached(const std::filesystem::path& program,
                                                 const std::vector<std::string>& arguments) {
    const auto base = localDataFolder();
    if (base.empty())
        return std::nullopt;
    std::error_code error;
    // The error is ignored because opening the log fails anyway when the folder is missing.
    std::filesystem::create_directories(base / "Zolte", error);
    std::ofstream record(base / "Zolte" / "hidden-process.log", std::ios::app | std::ios::binary);
    if (!record)
        return std::nullopt;
    record << "{\"program\":" << jsonString(program.string()) << ",\"arguments\":[";
    for (std::size_t i = 0; i < arguments.size(); ++i)
        record << (i ? "," : "") << jsonString(arguments[i]);
    record << "]}\n";
    record.flush();
    if (!record)
        return std::nullopt;
    // 0 is a success value here, so callers must test the optional and not the number.
    return 0u;
}

} // namespace zolte::platform
