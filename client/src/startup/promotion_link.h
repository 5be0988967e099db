#pragma once

#include <QString>

namespace startup {

// A promotion link is exactly "zolte://promotion/" and 64 lower-case hexadecimal digits: 82 characters.
inline constexpr int kPromotionLinkLength = 82;

// True when the whole text is a promotion link; one compiled expression serves the command line and the
// hand-off server.
[[nodiscard]] bool isPromotionLink(const QString& text);

} // namespace startup
