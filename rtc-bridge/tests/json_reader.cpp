/*
 * Turns JSON text into a tree of JsonValue for the tests to read. parseJson makes a Parser that
 * walks the text once from left to right, with value() calling itself for nested arrays and
 * objects and moving one shared position, m_pos. A syntax problem found on the way ends in fail(),
 * which throws with the position reached. The lookup methods below then search the finished tree
 * and need neither the parser nor the source text, because the values own their strings.
 */
#include "json_reader.h"

#include <cstdlib>
#include <stdexcept>

namespace zolte::testing {
namespace {

// Holds a view, not a copy, so the text must outlive the parser. m_pos is the next unread byte and
// does not pass the end of the text.
class Parser {
public:
    explicit Parser(std::string_view text)
        : m_text(text) {}

    JsonValue document() {
        JsonValue v = value();
        skipSpace();
        // Without this check "1 2" would parse as 1 and the rest would go unnoticed.
        if (m_pos != m_text.size())
            fail("trailing text");
        return v;
    }

private:
    [[noreturn]] void fail(const char* what) const {
        throw std::runtime_error(std::string("JSON: ") + what + " at " + std::to_string(m_pos));
    }
    void skipSpace() {
        while (m_pos < m_text.size() && (m_text[m_pos] == ' ' || m_text[m_pos] == '\n' ||
                                         m_text[m_pos] == '\t' || m_text[m_pos] == '\r'))
            ++m_pos;
    }
    // Skips blanks and leaves m_pos on the returned character. The caller moves past it, and the
    // later bounds-free reads at m_pos rely on the end check here.
    char peek() {
        skipSpace();
        if (m_pos >= m_text.size())
            fail("unexpected end");
        return m_text[m_pos];
    }
    void expect(char c) {
        if (peek() != c)
            fail("unexpected character");
        ++m_pos;
    }
    // Moves m_pos just on a full match, so a failed try can be followed by another. Near the end
    // substr gives a shorter piece, which compares unequal.
    bool literal(std::string_view word) {
        if (m_text.substr(m_pos, word.size()) != word)
            return false;
        m_pos += word.size();
        return true;
    }
    // Blanks are skipped before the opening quote by expect(). After it the bytes are read
    // directly, so blanks inside the string stay.
    std::string string() {
        expect('"');
        std::string out;
        while (true) {
            if (m_pos >= m_text.size())
                fail("unterminated string");
            const char c = m_text[m_pos++];
            if (c == '"')
                return out;
            // Where char is signed, UTF-8 bytes from 0x80 up are negative; without the cast they
            // would count as control characters.
            if (static_cast<unsigned char>(c) < 0x20)
                fail("control character in string");
            if (c != '\\') {
                out += c;
                continue;
            }
            if (m_pos >= m_text.size())
                fail("bad escape");
            const char e = m_text[m_pos++];
            switch (e) {
            case '"':
            case '\\':
            case '/':
                out += e;
                break;
            case 'n':
                out += '\n';
                break;
            case 't':
                out += '\t';
                break;
            case 'r':
                out += '\r';
                break;
            case 'b':
                out += '\b';
                break;
            case 'f':
                out += '\f';
                break;
            case 'u': {
                if (m_pos + 4 > m_text.size())
                    fail("bad unicode escape");
                const unsigned code =
                    static_cast<unsigned>(std::stoul(std::string(m_text.substr(m_pos, 4)), nullptr, 16));
                m_pos += 4;
                if (code < 0x80) {
                    out += static_cast<char>(code);
                } else if (code < 0x800) {
                    out += static_cast<char>(0xC0 | (code >> 6));
                    out += static_cast<char>(0x80 | (code & 0x3F));
                } else {
                    out += static_cast<char>(0xE0 | (code >> 12));
                    out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
                    out += static_cast<char>(0x80 | (code & 0x3F));
                }
                break;
            }
            default:
                fail("bad escape");
            }
        }
    }
    // The first character decides the kind; what is no bracket, quote or literal is tried as a
    // number.
    JsonValue value() {
        JsonValue v;
        const char c = peek();
        if (c == '{') {
            v.kind = JsonValue::Kind::Object;
            ++m_pos;
            if (peek() == '}') {
                ++m_pos;
                return v;
            }
            while (true) {
                // A key is required after a comma too, so {"a":1,} fails here at the closing
                // brace.
                std::string key = string();
                expect(':');
                // Repeated keys are all kept in order; operator[] then finds the first.
                v.members.emplace_back(std::move(key), value());
                if (peek() == ',') {
                    ++m_pos;
                    continue;
                }
                expect('}');
                return v;
            }
        }
        if (c == '[') {
            v.kind = JsonValue::Kind::Array;
            ++m_pos;
            if (peek() == ']') {
                ++m_pos;
                return v;
            }
            while (true) {
                v.items.push_back(value());
                if (peek() == ',') {
                    ++m_pos;
                    continue;
                }
                expect(']');
                return v;
            }
        }
        if (c == '"') {
            v.kind = JsonValue::Kind::String;
            v.text = string();
            return v;
        }
        if (literal("true") || literal("false")) {
            v.kind = JsonValue::Kind::Bool;
            // The literal has just been passed, so the two bytes before m_pos are "ue" for true
            // and "se" for false.
            v.boolean = m_text[m_pos - 1] == 'e' && m_text[m_pos - 2] == 'u';
            return v;
        }
        if (literal("null"))
            return v;
        const std::size_t start = m_pos;
        if (m_pos < m_text.size() && m_text[m_pos] == '-')
            ++m_pos;
        // Gathers number characters without checking their order; strtod decides below. "1-2" is
        // taken whole, strtod stops after the 1, and the end check rejects it.
        while (m_pos < m_text.size() &&
               std::string_view("0123456789.eE+-").find(m_text[m_pos]) != std::string_view::npos)
            ++m_pos;
        if (start == m_pos || (m_pos == start + 1 && m_text[start] == '-'))
            fail("expected a value");
        v.kind = JsonValue::Kind::Number;
        v.text = std::string(m_text.substr(start, m_pos - start));
        char* end = nullptr;
        v.number = std::strtod(v.text.c_str(), &end);
        if (end != v.text.c_str() + v.text.size())
            fail("bad number");
        return v;
    }

    std::string_view m_text;
    std::size_t m_pos = 0;
};

} // namespace

// Linear search. A value that is not an object has no members and so throws as well. The reference
// points into this value and lives no longer than it.
const JsonValue& JsonValue::operator[](std::string_view key) const {
    for (const auto& [name, value] : members)
        if (name == key)
            return value;
    throw std::out_of_range("JSON member missing: " + std::string(key));
}

bool JsonValue::has(std::string_view key) const {
    for (const auto& member : members)
        if (member.first == key)
            return true;
    return false;
}

// Reads the kept text instead of the double, so integers above 2^53 stay exact. "1.0" and "1e3"
// are refused for how they are written, and stoll throws when the number does not fit.
long long JsonValue::integer() const {
    if (kind != Kind::Number || text.find_first_of(".eE") != std::string::npos)
        throw std::runtime_error("not an integer: " + text);
    return std::stoll(text);
}

JsonValue parseJson(std::string_view text) {
    return Parser(text).document();
}

} // namespace zolte::testing
