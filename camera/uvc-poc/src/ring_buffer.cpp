/*
 * A byte FIFO over a circular buffer, with count telling full from empty when both positions
 * coincide. Storage is allocated by the first write, and short writes and reads report how much
 * was really moved.
 */
#include "usbferry/utils/ring_buffer.h"

#include <algorithm>

namespace usbferry {

RingBuffer::RingBuffer(std::size_t capacity_bytes)
    : cap(capacity_bytes) {}

std::size_t RingBuffer::write(const std::uint8_t* bytes, std::size_t len) {
    if (cap == 0)
        return 0;
    if (data.size() != cap)
        data.resize(cap);
    const std::size_t n = std::min(len, cap - count);
    for (std::size_t i = 0; i < n; ++i) {
        data[write_pos] = bytes[i];
        write_pos = (write_pos + 1) % cap;
    }
    count += n;
    return n;
}

std::size_t RingBuffer::peek(std::uint8_t* out, std::size_t len) const {
    const std::size_t n = std::min(len, count);
    std::size_t pos = read_pos;
    for (std::size_t i = 0; i < n; ++i) {
        out[i] = data[pos];
        pos = (pos + 1) % cap;
    }
    return n;
}

std::size_t RingBuffer::read(std::uint8_t* out, std::size_t len) {
    const std::size_t n = peek(out, len);
    // The guard also avoids a modulo by zero when the capacity is 0.
    if (n > 0)
        read_pos = (read_pos + n) % cap;
    count -= n;
    return n;
}

void RingBuffer::clear() {
    read_pos = 0;
    write_pos = 0;
    count = 0;
}

void RingBuffer::resize(std::size_t new_capacity) {
    if (new_capacity == 0) {
        data.clear();
        data.shrink_to_fit();
        cap = 0;
        clear();
        return;
    }
    // Reading out first puts wrapped bytes back in order. Shrinking keeps the oldest: 6 stored
    // bytes resized to 4 keep the first 4 and lose the last 2.
    std::vector<std::uint8_t> stored(count);
    read(stored.data(), stored.size());
    data.assign(new_capacity, 0);
    cap = new_capacity;
    clear();
    write(stored.data(), std::min(new_capacity, stored.size()));
}

} // namespace usbferry
