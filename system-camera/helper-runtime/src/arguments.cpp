/*
 * Turns the command line into HelperArguments, checking the two required words first and leaving
 * the defaults in place for optional arguments that are absent.
 */
#include "zolte/helper/arguments.h"

#include <cctype>
#include <cstdlib>
#include <limits>

namespace zolte::helper {

long long parseLeadingInteger(std::string_view text) noexcept {
    std::size_t i = 0;
    while (i < text.size() && std::isspace(static_cast<unsigned char>(text[i])))
        ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-'))
        negative = text[i++] == '-';
    // Digits are appended only below 922337203685477570, so the largest result is
    // 9223372036854775699, which still fits. Later digits are skipped, and negating the value
    // cannot overflow.
    constexpr long long kLimit = std::numeric_limits<long long>::max() / 10 - 10;
    long long value = 0;
    for (; i < text.size() && std::isdigit(static_cast<unsigned char>(text[i])); ++i) {
        if (value < kLimit)
            value = value * 10 + (text[i] - '0');
    }
    return negative ? -value : value;
}

std::uint32_t parseLifetimeSeconds(std::string_view text) noexcept {
    // "90000" becomes 86400, "12x" becomes 12, and "-5" or "x" becomes 0, which means no limit.
    const long long seconds = parseLeadingInteger(text);
    if (seconds < 0)
        return 0;
    return static_cast<std::uint32_t>(std::min<long long>(seconds, kMaxLifetimeSeconds));
}

unsigned long parseParentId(const char* text) noexcept {
    return std::strtoul(text, nullptr, 10);
}

ParsedArguments parseHelperArguments(int argc, const char* const* argv) {
    ParsedArguments parsed;
    // The program name counts too, so three entries are the least that hold both required words.
    if (argc < 3) {
        parsed.status = ArgumentsStatus::TooFew;
        return parsed;
    }
    const auto orientation = orientationFromKeyword(argv[1]);
    if (!orientation) {
        parsed.status = ArgumentsStatus::UnknownKeyword;
        return parsed;
    }
    if (std::string_view(argv[2]) != "ai") {
        parsed.status = ArgumentsStatus::NotAi;
        return parsed;
    }
    auto& args = parsed.arguments;
    args.orientation = *orientation;
    if (argc > 3)
        args.lifetimeSeconds = parseLifetimeSeconds(argv[3]);
    // Only a view of the argv string is kept, so that string must outlive the parsed result.
    if (argc > 4)
        args.port = argv[4];
    if (argc > 5)
        args.parentId = parseParentId(argv[5]);
    return parsed;
}

} // namespace zolte::helper
