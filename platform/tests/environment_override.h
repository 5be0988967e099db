#pragma once

#include <cstdlib>
#include <optional>
#include <string>

namespace zolte::platform::testing {

// Sets an environment variable for the life of the object, and puts the old value back (POSIX).
class EnvironmentOverride {
public:
    EnvironmentOverride(const char* name, const std::string& value)
        : m_name(name) {
        if (const char* old = std::getenv(name))
            m_old = old;
        ::setenv(name, value.c_str(), 1);
    }
    ~EnvironmentOverride() {
        if (m_old)
            ::setenv(m_name, m_old->c_str(), 1);
        else
            ::unsetenv(m_name);
    }
    EnvironmentOverride(const EnvironmentOverride&) = delete;
    EnvironmentOverride& operator=(const EnvironmentOverride&) = delete;

private:
    const char* m_name;
    std::optional<std::string> m_old;
};

} // namespace zolte::platform::testing
