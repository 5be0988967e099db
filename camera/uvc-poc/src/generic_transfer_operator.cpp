#include "detail/log.h"
#include "usbferry/asio.h"
#include "usbferry/error.h"
#include "usbferry/transfer.h"

#include <algorithm>

namespace usbferry {

namespace {

constexpr std::size_t max_write_chunk = 65536;

void write_chunked(asio::ip::tcp::socket& socket, const std::uint8_t* data, std::size_t length,
                   std::error_code& ec) {
    std::size_t written = 0;
    while (written < length && !ec) {
        const std::size_t chunk = std::min(max_write_chunk, length - written);
        written += asio::write(socket, asio::buffer(data + written, chunk), ec);
    }
}

bool fits(std::uint64_t offset, std::uint64_t length, std::size_t buffer_size) {
    return offset <= buffer_size && length <= buffer_size - offset;
}

// Plain payload: `length` bytes from data + data_offset. A handler that claims more than the record
// holds would make us read past it, so the reply is refused (the connection ends) instead.
void send_plain(GenericTransferOperator::TransferRecord& r, asio::ip::tcp::socket& socket, std::size_t length,
                std::error_code& ec) {
    if (length == 0)
        return;
    if (!fits(r.data_offset, length, r.data.size())) {
        UF_ERROR("RET_SUBMIT 数据长度 {} 超出传输缓冲区 {}（偏移 {}）", length, r.data.size(), r.data_offset);
        ec = make_error_code(ErrorType::transfer_error);
        return;
    }
    write_chunked(socket, r.data.data() + r.data_offset, length, ec);
}

// Isochronous payload: each packet's actual bytes at its offset, back to back, then the first
// `packets` descriptors, in one gathered write.
void send_iso(GenericTransferOperator::TransferRecord& r, asio::ip::tcp::socket& socket, std::size_t length,
              std::size_t packets, std::error_code& ec) {
    std::vector<asio::const_buffer> buffers;
    buffers.reserve(packets + 1);
    if (length > 0) {
        std::uint64_t total = 0;
        for (std::size_t i = 0; i < packets; ++i) {
            const auto& d = r.iso[i];
            if (!fits(d.offset, d.actual_length, r.data.size())) {
                UF_ERROR("等时包{}越界：offset={} actual_length={} 缓冲区={}", i, d.offset, d.actual_length,
                         r.data.size());
                ec = make_error_code(ErrorType::transfer_error);
                return;
            }
            total += d.actual_length;
            if (d.actual_length > 0)
                buffers.emplace_back(r.data.data() + d.offset, d.actual_length);
        }
        // The peer reads exactly actual_length bytes before the descriptors.
        if (total != length) {
            UF_ERROR("等时包长度之和 {} 与 actual_length {} 不一致", total, length);
            ec = make_error_code(ErrorType::transfer_error);
            return;
        }
    }
    std::vector<std::uint8_t> descriptors(packets * 16);
    for (std::size_t i = 0; i < packets; ++i) {
        const auto bytes = r.iso[i].to_bytes();
        std::copy(bytes.begin(), bytes.end(), descriptors.begin() + static_cast<std::ptrdiff_t>(i * 16));
    }
    buffers.emplace_back(descriptors.data(), descriptors.size());
    asio::write(socket, buffers, ec);
}

} // namespace

void* GenericTransferOperator::alloc_transfer_handle(std::size_t buffer_length, std::size_t iso_count,
                                                     const UsbIpHeaderBasic& header, const SetupPacket&) {
    auto* r = new TransferRecord;
    try {
        r->data.resize(buffer_length);
        r->iso.resize(iso_count);
    } catch (...) {
        delete r;
        throw;
    }
    r->is_in = header.direction == 1;
    return r;
}

void GenericTransferOperator::free_transfer_handle(void* transfer) {
    delete record(transfer);
}

std::size_t GenericTransferOperator::get_actual_length(void* transfer) {
    return record(transfer)->actual_length;
}

UsbIpIsoPacketDescriptor GenericTransferOperator::get_iso_descriptor(void* transfer, std::size_t index) {
    return record(transfer)->iso[index];
}

void GenericTransferOperator::set_iso_descriptor(void* transfer, std::size_t index,
                                                 const UsbIpIsoPacketDescriptor& desc) {
    record(transfer)->iso[index] = desc;
}

std::size_t GenericTransferOperator::set_transfer_data(void* transfer, const std::vector<std::uint8_t>& bytes,
                                                       std::size_t length) {
    auto* r = record(transfer);
    const std::size_t n = std::min(length, bytes.size());
    r->data.assign(bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(n));
    r->actual_length = n;
    return n;
}

std::size_t GenericTransferOperator::get_transfer_data(void* transfer, std::vector<std::uint8_t>& out,
                                                       bool& provided) {
    const auto* r = record(transfer);
    out.insert(out.end(), r->data.begin(), r->data.end());
    provided = true;
    return r->data.size();
}

bool GenericTransferOperator::transfer_is_in(void* transfer) {
    return record(transfer)->is_in;
}

void GenericTransferOperator::send_transfer_data(void* transfer, asio::ip::tcp::socket& socket,
                                                 std::size_t length, std::error_code& ec) {
    auto* r = record(transfer);
    if (r->iso.empty())
        send_plain(*r, socket, length, ec);
    else
        send_iso(*r, socket, length, r->iso.size(), ec);
}

void GenericTransferOperator::send_ret_submit_data(void* transfer, asio::ip::tcp::socket& socket,
                                                   std::size_t length, std::uint32_t number_of_packets,
                                                   std::error_code& ec) {
    auto* r = record(transfer);
    if (number_of_packets == 0 || number_of_packets == 0xFFFFFFFF) {
        send_plain(*r, socket, length, ec);
    } else if (number_of_packets > r->iso.size()) {
        UF_ERROR("RET_SUBMIT 声明 {} 个等时包，传输只有 {} 个", number_of_packets, r->iso.size());
        ec = make_error_code(ErrorType::transfer_error);
    } else {
        send_iso(*r, socket, length, number_of_packets, ec);
    }
}

void GenericTransferOperator::recv_transfer_data(void* transfer, asio::ip::tcp::socket& socket,
                                                 std::size_t length, std::error_code& ec) {
    auto* r = record(transfer);
    if (length > 0) {
        if (length > r->data.size()) {
            ec = make_error_code(ErrorType::protocol_error);
            return;
        }
        asio::read(socket, asio::buffer(r->data.data(), length), ec);
        if (ec)
            return;
    }
    if (r->iso.empty())
        return;
    std::vector<std::uint8_t> descriptors(r->iso.size() * 16);
    asio::read(socket, asio::buffer(descriptors)); // throws std::system_error
    for (std::size_t i = 0; i < r->iso.size(); ++i) {
        r->iso[i] = UsbIpIsoPacketDescriptor::from_bytes(descriptors.data() + i * 16);
        // Handlers write and the sender reads at these offsets: a packet outside the buffer is refused
        // here, before anything can touch memory past it.
        if (!fits(r->iso[i].offset, r->iso[i].length, r->data.size())) {
            throw std::system_error(std::make_error_code(std::errc::protocol_error),
                                    "iso packet descriptor outside the transfer buffer");
        }
    }
}

} // namespace usbferry
