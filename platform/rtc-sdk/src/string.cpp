/*
 * Gives each String a heap copy of its own text, freed by the destructor. Null becomes an empty
 * string, so c_str returns a terminated text.
 */
#include "rtc_sdk/rtc_engine.h"

#include <cstring>

namespace AliRTCSdk {
namespace {

char* copyText(const char* text) {
    const std::size_t n = text ? std::strlen(text) : 0;
    char* copy = new char[n + 1];
    if (n)
        std::memcpy(copy, text, n);
    copy[n] = '\0';
    return copy;
}

} // namespace

String::String()
    : m_text(copyText(nullptr)) {}
String::String(const char* text)
    : m_text(copyText(text)) {}
String::String(const String& other)
    : m_text(copyText(other.m_text)) {}
String& String::operator=(const String& other) {
    if (this != &other) {
        // Copied before the delete, so a throwing new leaves the old text in place.
        char* copy = copyText(other.m_text);
        delete[] m_text;
        m_text = copy;
    }
    return *this;
}
String::~String() {
    delete[] m_text;
}
const char* String::c_str() const {
    return m_text;
}

} // namespace AliRTCSdk
