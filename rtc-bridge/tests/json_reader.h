#pragma once

// A small strict JSON reader for tests: objects keep their key order, numbers keep their text.

#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace zolte::testing {

struct JsonValue {
    enum class Kind { Null, Bool, Number, String, Array, Object };
    Kind kind = Kind::Null;
    bool boolean = false;
    double number = 0;
    std::string text; // string content, or the number as written
    std::vector<JsonValue> items;
    std::vector<std::pair<std::string, JsonValue>> members;

    // The member of that name; throws when missing.
    [[nodiscard]] const JsonValue& operator[](std::string_view key) const;
    [[nodiscard]] bool has(std::string_view key) const;
    [[nodiscard]] long long integer() const;
};

// Throws std::runtime_error on anything that is not exactly one JSON value.
[[nodiscard]] JsonValue parseJson(std::string_view text);

} // namespace zolte::testing
