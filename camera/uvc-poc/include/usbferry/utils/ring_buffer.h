/*
 * Queues bytes first in, first out, with one position for reading, one for writing and a count of
 * the bytes held.
 */
#pragma once

#include "usbferry/export.h"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace usbferry {

// A byte ring that never overwrites: writes beyond the free space are cut. Not synchronised.
class USBFERRY_EXPORT RingBuffer {
public:
    RingBuffer() = default;
    explicit RingBuffer(std::size_t capacity_bytes);

    std::size_t write(const std::uint8_t* bytes, std::size_t len);
    std::size_t read(std::uint8_t* out, std::size_t len);
    [[nodiscard]] std::size_t peek(std::uint8_t* out, std::size_t len) const;
    [[nodiscard]] std::size_t available() const { return cap - count; }
    [[nodiscard]] std::size_t capacity() const { return cap; }
    [[nodiscard]] std::size_t size() const { return count; }
    [[nodiscard]] bool empty() const { return count == 0; }
    [[nodiscard]] bool full() const { return count == cap; }
    void clear();
    void resize(std::size_t new_capacity);

private:
    std::vector<std::uint8_t> data;
    std::size_t cap = 65536;
    std::size_t read_pos = 0;
    std::size_t write_pos = 0;
    // Kept apart from the positions because read_pos == write_pos holds both for an empty ring and
    // for a full one. With cap 8 and count 3, five bytes may still be written.
    std::size_t count = 0;
};

} // namespace usbferry
