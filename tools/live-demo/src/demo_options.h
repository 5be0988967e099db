#pragma once

#include <filesystem>
#include <span>
#include <string>

namespace zolte::live_demo {

struct DemoOptions {
    int seconds = 5;
    std::filesystem::path png = "build/linux/demo/ai-picture.png";
};

struct ParsedOptions {
    DemoOptions options;
    bool help = false;
    std::string error; // empty when the command line is good
};

inline constexpr int kMaxSeconds = 3600;

// Reads "--seconds N" and "--png PATH" (arguments after the program name).
[[nodiscard]] ParsedOptions parseDemoOptions(std::span<const char* const> arguments);
[[nodiscard]] std::string demoUsage();

} // namespace zolte::live_demo
