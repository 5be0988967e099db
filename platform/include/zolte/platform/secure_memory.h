#pragma once

#include <cstddef>
#include <memory>
#include <span>
#include <utility>

namespace zolte::platform {

// Overwrites memory with zero bytes in a way the compiler may not drop as a dead store.
void secureWipe(void* data, std::size_t size) noexcept;

// A fixed-size byte buffer for secrets: wiped when it dies, never copied (a copy would survive the wipe).
class SecureBytes {
public:
    SecureBytes() = default;
    explicit SecureBytes(std::size_t size)
        : m_data(std::make_unique<std::byte[]>(size))
        , m_size(size) {}
    ~SecureBytes() { wipe(); }
    SecureBytes(SecureBytes&& other) noexcept
        : m_data(std::move(other.m_data))
        , m_size(std::exchange(other.m_size, 0)) {}
    SecureBytes& operator=(SecureBytes&& other) noexcept {
        if (this != &other) {
            wipe();
            m_data = std::move(other.m_data);
            m_size = std::exchange(other.m_size, 0);
        }
        return *this;
    }
    SecureBytes(const SecureBytes&) = delete;
    SecureBytes& operator=(const SecureBytes&) = delete;

    [[nodiscard]] std::byte* data() noexcept { return m_data.get(); }
    [[nodiscard]] const std::byte* data() const noexcept { return m_data.get(); }
    [[nodiscard]] std::size_t size() const noexcept { return m_size; }
    [[nodiscard]] bool empty() const noexcept { return m_size == 0; }
    [[nodiscard]] std::span<std::byte> bytes() noexcept { return {m_data.get(), m_size}; }
    [[nodiscard]] std::span<const std::byte> bytes() const noexcept { return {m_data.get(), m_size}; }

private:
    void wipe() noexcept {
        if (m_data)
            secureWipe(m_data.get(), m_size);
    }

    std::unique_ptr<std::byte[]> m_data;
    std::size_t m_size = 0;
};

} // namespace zolte::platform
