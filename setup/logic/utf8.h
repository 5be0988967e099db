#pragma once

#include <stdexcept>
#include <string>
#include <string_view>

namespace zolte::setup {

class InvalidUtf8 : public std::runtime_error {
public:
    InvalidUtf8()
        : std::runtime_error("invalid UTF-8") {}
};

// Strict UTF-8 to wide text (UTF-16 where wchar_t has 16 bits): overlong forms, surrogates, code points
// above U+10FFFF and cut sequences throw InvalidUtf8 instead of being replaced, so a damaged name can
// never silently become another name.
[[nodiscard]] std::wstring decodeUtf8Strict(std::string_view utf8);

} // namespace zolte::setup
