#pragma once

#include <utility>

namespace zolte::platform::win {

// Traits of a resource held by a pointer or a pointer-like handle, where null means none; the resource's
// own traits add `close`.
template <class Pointer> struct NullMeansNone {
    using Value = Pointer;
    static Value empty() noexcept { return nullptr; }
    static bool live(Value value) noexcept { return value != nullptr; }
};

// Owns one Windows resource that `Traits::close` gives back; move-only, so a resource is closed exactly
// once. `Traits` names the `Value` type, the `empty()` value and whether a value is `live(v)`.
template <class Traits> class UniqueResource {
public:
    using Value = typename Traits::Value;

    UniqueResource() noexcept = default;
    explicit UniqueResource(Value value) noexcept
        : m_value(value) {}
    ~UniqueResource() { reset(); }
    UniqueResource(UniqueResource&& other) noexcept
        : m_value(other.release()) {}
    UniqueResource& operator=(UniqueResource&& other) noexcept {
        if (this != &other)
            reset(other.release());
        return *this;
    }
    UniqueResource(const UniqueResource&) = delete;
    UniqueResource& operator=(const UniqueResource&) = delete;

    [[nodiscard]] Value get() const noexcept { return m_value; }
    [[nodiscard]] bool valid() const noexcept { return Traits::live(m_value); }
    // For out-parameters: closes what it held and exposes the slot.
    [[nodiscard]] Value* put() noexcept {
        reset();
        return &m_value;
    }
    // Gives the resource up without closing it.
    [[nodiscard]] Value release() noexcept { return std::exchange(m_value, Traits::empty()); }
    void reset(Value value = Traits::empty()) noexcept {
        if (Traits::live(m_value))
            Traits::close(m_value);
        m_value = value;
    }

private:
    Value m_value = Traits::empty();
};

} // namespace zolte::platform::win
