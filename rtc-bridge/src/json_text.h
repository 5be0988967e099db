#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace zolte {

// A JSON string literal of `bytes`: control bytes as \u00XX, quote and backslash escaped, every other
// byte (UTF-8 included) copied unchanged.
[[nodiscard]] std::string JsonQuote(std::string_view bytes);

// Builds one compact JSON object in key order, numbers in the "C" locale whatever the process locale.
class JsonObjectWriter {
public:
    explicit JsonObjectWriter(std::string& out);
    void add(std::string_view key, std::uint64_t value);
    void add(std::string_view key, std::int64_t value);
    void add(std::string_view key, std::uint32_t value) { add(key, std::uint64_t{value}); }
    void add(std::string_view key, std::int32_t value) { add(key, std::int64_t{value}); }
    void add(std::string_view key, bool value);
    void add(std::string_view key, double value); // six significant digits, no trailing zeros
    void addText(std::string_view key, std::string_view value);
    void finish();

private:
    void key(std::string_view name);
    std::string& m_out;
    bool m_first = true;
};

} // namespace zolte
