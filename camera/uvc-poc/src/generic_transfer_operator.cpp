#include "detail/log.h"
#include "usbferry/asio.h"
#include "usbferry/error.h"
#include "usbferry/transfer.h"

#include <algorithm>

namespace usbferry {

namespace {

// A freed record is kept for reuse while fewer than this many wait, and only with a buffer small
// enough that keeping it costs little.
constexpr std::size_t max_spare_records = 32;
constexpr std::size_t max_spare_buffer = std::size_t{256} << 10;
// Unused buffer space an answered transfer may keep.
constexpr std::size_t max_kept_slack = 4096;

bool fits(std::uint64_t offset, std::uint64_t length, std::size_t buffer_size) {
    return offset <= buffer_size && length <= buffer_size - offset;
}

// The pieces of one write: where they are collected.
struct Gather {
    std::vector<asio::const_buffer>& buffers;
    std::vector<std::uint8_t>& descriptors;
};

// Kept per thread so that writing a reply allocates nothing once warm.
Gather gather_for_this_thread() {
    thread_local std::vector<asio::const_buffer> buffers;
    thread_local std::vector<std::uint8_t> descriptors;
    buffers.clear();
    return Gather{buffers, descriptors};
}

// Plain payload: `length` bytes from data + data_offset. A handler that claims more than the record
// holds would make us read past it, so the reply is refused (the connection ends) instead.
bool add_plain(GenericTransferOperator::TransferRecord& r, std::size_t length, Gather& g,
               std::error_code& ec) {
    if (length == 0)
        return true;
    if (!fits(r.data_offset, length, r.data.size())) {
        UF_ERROR("RET_SUBMIT 数据长度 {} 超出传输缓冲区 {}（偏移 {}）", length, r.data.size(), r.data_offset);
        ec = make_error_code(ErrorType::transfer_error);
        return false;
    }
    g.buffers.emplace_back(r.data.data() + r.data_offset, length);
    return true;
}

// A slice after the previous one in the buffer extends it, so a stream of full packets is one piece.
void add_slice(Gather& g, const std::uint8_t* begin, std::size_t size) {
    if (!g.buffers.empty()) {
        auto& last = g.buffers.back();
        if (static_cast<const std::uint8_t*>(last.data()) + last.size() == begin) {
            last = asio::const_buffer(last.data(), last.size() + size);
            return;
        }
    }
    g.buffers.emplace_back(begin, size);
}

// Isochronous payload: each packet's actual bytes at its offset, back to back, then the first
// `packets` descriptors.
bool add_iso(GenericTransferOperator::TransferRecord& r, std::size_t length, std::size_t packets, Gather& g,
             std::error_code& ec) {
    if (length > 0) {
        std::uint64_t total = 0;
        for (std::size_t i = 0; i < packets; ++i) {
            const auto& d = r.iso[i];
            if (!fits(d.offset, d.actual_length, r.data.size())) {
                UF_ERROR("等时包{}越界：offset={} actual_length={} 缓冲区={}", i, d.offset, d.actual_length,
                         r.data.size());
                ec = make_error_code(ErrorType::transfer_error);
                return false;
            }
            total += d.actual_length;
            if (d.actual_length > 0)
                add_slice(g, r.data.data() + d.offset, d.actual_length);
        }
        // The peer reads exactly actual_length bytes before the descriptors.
        if (total != length) {
            UF_ERROR("等时包长度之和 {} 与 actual_length {} 不一致", total, length);
            ec = make_error_code(ErrorType::transfer_error);
            return false;
        }
    }
    g.descriptors.resize(packets * 16);
    for (std::size_t i = 0; i < packets; ++i) {
        const auto bytes = r.iso[i].to_bytes();
        std::copy(bytes.begin(), bytes.end(), g.descriptors.begin() + static_cast<std::ptrdiff_t>(i * 16));
    }
    g.buffers.emplace_back(g.descriptors.data(), g.descriptors.size());
    return true;
}

// Writes in calls of at most 64 KiB (asio's whole-buffer write makes no larger ones), stopping at the
// first error.
void write_all(asio::ip::tcp::socket& socket, const Gather& g, std::error_code& ec) {
    if (!g.buffers.empty())
        asio::write(socket, g.buffers, ec);
}

} // namespace

GenericTransferOperator::~GenericTransferOperator() = default;

void* GenericTransferOperator::alloc_transfer_handle(std::size_t buffer_length, std::size_t iso_count,
                                                     const UsbIpHeaderBasic& header, const SetupPacket&) {
    std::unique_ptr<TransferRecord> r;
    {
        std::lock_guard lock(spare_mutex);
        if (!spare.empty()) {
            r = std::move(spare.back());
            spare.pop_back();
        }
    }
    if (!r)
        r = std::make_unique<TransferRecord>();
    // A reused record of the same size (a stream of like URBs) is not zeroed again.
    r->data.resize(buffer_length);
    r->iso.assign(iso_count, UsbIpIsoPacketDescriptor{});
    r->actual_length = 0;
    r->data_offset = 0;
    r->is_in = header.direction == 1;
    return r.release();
}

void GenericTransferOperator::free_transfer_handle(void* transfer) {
    std::unique_ptr<TransferRecord> r(record(transfer));
    if (!r || r->data.capacity() > max_spare_buffer)
        return;
    std::lock_guard lock(spare_mutex);
    if (spare.size() < max_spare_records)
        spare.push_back(std::move(r));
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
    // An answer shorter than the buffer the host named keeps only its own bytes while it waits to be
    // sent.
    if (r->data.capacity() - n > max_kept_slack)
        r->data.shrink_to_fit();
    r->actual_length = n;
    return n;
}

std::size_t GenericTransferOperator::allocated_bytes(void* transfer) {
    const auto* r = record(transfer);
    return sizeof(TransferRecord) + r->data.capacity() + r->iso.capacity() * sizeof(UsbIpIsoPacketDescriptor);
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
    Gather g = gather_for_this_thread();
    const bool laid_out =
        r->iso.empty() ? add_plain(*r, length, g, ec) : add_iso(*r, length, r->iso.size(), g, ec);
    if (laid_out)
        write_all(socket, g, ec);
}

void GenericTransferOperator::send_ret_submit(void* transfer, asio::ip::tcp::socket& socket,
                                              std::span<const std::uint8_t, 48> record_bytes,
                                              std::size_t length, std::uint32_t number_of_packets,
                                              std::error_code& ec) {
    Gather g = gather_for_this_thread();
    // A reply that cannot be laid out is not written at all: a record without the payload it
    // announces would desynchronise the peer.
    if (lay_out_ret_submit(transfer, record_bytes, length, number_of_packets, g.buffers, g.descriptors, ec))
        write_all(socket, g, ec);
}

bool GenericTransferOperator::lay_out_ret_submit(void* transfer,
                                                 std::span<const std::uint8_t, 48> record_bytes,
                                                 std::size_t length, std::uint32_t number_of_packets,
                                                 std::vector<asio::const_buffer>& pieces,
                                                 std::vector<std::uint8_t>& descriptors,
                                                 std::error_code& ec) {
    auto* r = record(transfer);
    Gather g{pieces, descriptors};
    g.buffers.emplace_back(record_bytes.data(), record_bytes.size());
    if (number_of_packets == 0 || number_of_packets == 0xFFFFFFFF)
        return add_plain(*r, length, g, ec);
    if (number_of_packets > r->iso.size()) {
        UF_ERROR("RET_SUBMIT 声明 {} 个等时包，传输只有 {} 个", number_of_packets, r->iso.size());
        ec = make_error_code(ErrorType::transfer_error);
        return false;
    }
    return add_iso(*r, length, number_of_packets, g, ec);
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
    thread_local std::vector<std::uint8_t> descriptors;
    descriptors.resize(r->iso.size() * 16);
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
