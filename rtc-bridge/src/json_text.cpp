/*
 * Builds JSON by appending to strings. JsonObjectWriter writes straight into the caller's string,
 * which must outlive it: the constructor opens the object, each add writes a key and its value,
 * and finish must be called once after the last add, since no destructor closes the brace.
 */
#include "json_text.h"

#include <charconv>
#include <cmath>

namespace zolte {

std::string JsonQuote(std::string_view bytes) {
    static constexpr char hex[] = "0123456789abcdef";
    std::string out;
    out.reserve(bytes.size() + 2);
    out += '"';
    for (const char c : bytes) {
        const auto b = static_cast<unsigned char>(c);
        if (b < 0x20) {
            out += "\\u00";
            out += hex[b >> 4];
            out += hex[b & 0xF];
        } else if (c == '"') {
            out += "\\\"";
        } else if (c == '\\') {
            out += "\\\\";
        } else {
            out += c;
        }
    }
    out += '"';
    return out;
}

JsonObjectWriter::JsonObjectWriter(std::string& out)
    : m_out(out) {
    m_out += '{';
}

// The name is written without escaping, so it must hold no quote, backslash or control byte.
void JsonObjectWriter::key(std::string_view name) {
    if (!m_first)
        m_out += ',';
    m_first = false;
    m_out += '"';
    m_out += name;
    m_out += "\":";
}

template <class T> static void appendNumber(std::string& out, T value) {
    // A 64-bit integer needs at most 20 characters, so the conversion cannot run out of room.
    char buffer[32];
    const auto result = std::to_chars(buffer, buffer + sizeof(buffer), value);
    out.append(buffer, result.ptr);
}

void JsonObjectWriter::add(std::string_view name, std::uint64_t value) {
    key(name);
    appendNumber(m_out, value);
}

void JsonObjectWriter::add(std::string_view name, std::int64_t value) {
    key(name);
    appendNumber(m_out, value);
}

void JsonObjectWriter::add(std::string_view name, bool value) {
    key(name);
    m_out += value ? "true" : "false";
}

void JsonObjectWriter::add(std::string_view name, double value) {
    key(name);
    if (!std::isfinite(value)) {
        m_out += '0'; // JSON has no form for these
        return;
    }
    char buffer[40];
    const auto result = std::to_chars(buffer, buffer + sizeof(buffer), value, std::chars_format::general, 6);
    m_out.append(buffer, result.ptr);
}

void JsonObjectWriter::addText(std::string_view name, std::string_view value) {
    key(name);
    m_out += JsonQuote(value);
}

void JsonObjectWriter::finish() {
    m_out += '}';
}

} // namespace zolte
