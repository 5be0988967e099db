#pragma once

// The USB string table shared by a device handler and its interface handlers: indices 1 to 255, each
// holding a wide text (UTF-16 on the wire). Index 0 means "no string" in descriptors and is never used.

#include "usbferry/logging.h"

#include <cstdint>
#include <mutex>
#include <optional>
#include <shared_mutex>
#include <spdlog/spdlog.h>
#include <string>
#include <system_error>
#include <unordered_map>

namespace usbferry {

class StringPool {
public:
    // Stores the text under the lowest free index; throws no_buffer_space when all 255 are taken.
    std::uint8_t new_string(const std::wstring& text) {
        std::unique_lock guard(lock);
        for (unsigned index = 1; index <= 255; ++index) {
            const auto key = static_cast<std::uint8_t>(index);
            if (!strings.contains(key)) {
                strings.emplace(key, text);
                return key;
            }
        }
        guard.unlock();
        SPDLOG_LOGGER_CRITICAL(library_logger(), "字符串池用完了");
        throw std::system_error(std::make_error_code(std::errc::no_buffer_space), "string pool exhausted");
    }

    // Replaces the text of an index in use; throws invalid_argument for any other index.
    void change_string(std::uint8_t index, const std::wstring& text) {
        std::unique_lock guard(lock);
        const auto it = strings.find(index);
        if (it == strings.end()) {
            guard.unlock();
            SPDLOG_LOGGER_CRITICAL(library_logger(), "字符串索引 {} 无效", index);
            throw std::system_error(std::make_error_code(std::errc::invalid_argument),
                                    "string index not in use");
        }
        it->second = text;
    }

    [[nodiscard]] std::optional<std::wstring> get_string(std::uint8_t index) const {
        std::shared_lock guard(lock);
        const auto it = strings.find(index);
        if (it == strings.end())
            return std::nullopt;
        return it->second;
    }

private:
    std::unordered_map<std::uint8_t, std::wstring> strings;
    mutable std::shared_mutex lock;
};

} // namespace usbferry
