#pragma once

// The command line shared by the frame hub and the UVC camera server:
//   <keyword> ai [lifetime seconds [port [parent process id]]]

#include <cstdint>
#include <optional>
#include <string_view>
#include <zolte/camera_contract.h>

namespace zolte::helper {

inline constexpr std::uint32_t kDefaultLifetimeSeconds = 600;
inline constexpr std::uint32_t kMaxLifetimeSeconds = 86400;

struct HelperArguments {
    CameraOrientation orientation = CameraOrientation::Landscape;
    std::uint32_t lifetimeSeconds = kDefaultLifetimeSeconds; // 0: no limit
    std::optional<std::string_view> port;                    // argument 4 as given
    unsigned long parentId = 0;                              // 0: no parent to watch
};

enum class ArgumentsStatus { Ok, TooFew, UnknownKeyword, NotAi };

struct ParsedArguments {
    ArgumentsStatus status = ArgumentsStatus::Ok;
    HelperArguments arguments;
};

// Checks keyword and "ai" and reads the optional arguments; extra arguments are ignored.
[[nodiscard]] ParsedArguments parseHelperArguments(int argc, const char* const* argv);

// The C library's decimal parse as `atoi` does it (leading blanks, a sign, digits; 0 for no digits),
// saturating instead of overflowing.
[[nodiscard]] long long parseLeadingInteger(std::string_view text) noexcept;
// Lifetime: the parse clamped to 0..86400 (so negative and non-numeric text mean no limit).
[[nodiscard]] std::uint32_t parseLifetimeSeconds(std::string_view text) noexcept;
// Parent id as `strtoul` base 10 reads it; 0 for text that does not parse.
[[nodiscard]] unsigned long parseParentId(const char* text) noexcept;

} // namespace zolte::helper
