#pragma once

#include <string_view>

namespace zolte::mf {

// The frame file paths a source accepts from its activation attributes: a drive-letter path of 19 to
// 32760 characters inside a "\ZolteSystemCamera\" folder (exact case), with no ".." and no zero character
// anywhere.
[[nodiscard]] bool isAcceptedFramePath(std::wstring_view path) noexcept;

} // namespace zolte::mf
