#pragma once

#include <atomic>
#include <string>

#ifdef _WIN32
#include <process.h>
#define ZOLTE_TEST_PID _getpid()
#else
#include <unistd.h>
#define ZOLTE_TEST_PID ::getpid()
#endif

namespace zolte::platform::testing {

// A name no other test run uses, so parallel runs in one Wine prefix never meet.
inline std::string uniqueObjectName(const std::string& stem) {
    static std::atomic<int> counter{0};
    return "Local\\zolte-test-" + stem + "-" + std::to_string(ZOLTE_TEST_PID) + "-" +
           std::to_string(++counter);
}

} // namespace zolte::platform::testing
