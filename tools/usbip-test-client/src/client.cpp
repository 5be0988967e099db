/*
 * Drives a USB/IP server over one blocking TCP connection: requests are encoded into byte vectors,
 * sent whole, and replies are decoded field by field from the same stream. Device listing and
 * import are direct exchanges, while submits and unlinks carry sequence numbers from a shared
 * counter, so their replies may arrive in a different order from the requests. Submitting records
 * the transfer direction, which the reply reader needs to know whether payload follows. The wait
 * functions put replies meant for others into a shared stash and search it before reading again.
 */
#include "usbip_test/client.h"

#include "wire.h"

#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wnull-dereference"
#endif
#include <asio/connect.hpp>
#include <asio/io_context.hpp>
#include <asio/ip/tcp.hpp>
#include <asio/read.hpp>
#include <asio/write.hpp>
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic pop
#endif

#include <algorithm>
#include <stdexcept>

namespace usbip_test {

using namespace wire;

struct Connection::Impl {
    asio::io_context io;
    // Declared after io because it is constructed from it and must be destroyed first.
    asio::ip::tcp::socket socket{io};

    // Blocks until exactly n bytes have arrived; a connection that ends earlier makes asio throw.
    void read(void* p, std::size_t n) { asio::read(socket, asio::buffer(p, n)); }
    std::vector<std::uint8_t> read_vec(std::size_t n) {
        std::vector<std::uint8_t> v(n);
        if (n > 0)
            read(v.data(), n);
        return v;
    }
    std::uint32_t read32() {
        std::uint8_t b[4];
        read(b, 4);
        return get32(b);
    }
    std::uint16_t read16() {
        std::uint8_t b[2];
        read(b, 2);
        return get16(b);
    }
};

Connection::Connection(const std::string& host, std::uint16_t port)
    : impl(std::make_unique<Impl>()) {
    // The host must be a literal IP address, since make_address does no name lookup and throws on
    // anything else.
    impl->socket.connect({asio::ip::make_address(host), port});
    // Sends small requests at once instead of letting TCP hold them back to be merged.
    impl->socket.set_option(asio::ip::tcp::no_delay(true));
}

// Defaulted here, where Impl is a complete type, because destroying or move-assigning the owning
// pointer has to delete it.
Connection::~Connection() = default;
Connection::Connection(Connection&&) noexcept = default;
Connection& Connection::operator=(Connection&&) noexcept = default;

namespace {

// Decodes a fixed 312-byte record, which the caller must supply in full because the offsets are
// not checked. Two text fields fill bytes 0 to 287 and big-endian numbers follow.
DeviceRecord parse_device(const std::vector<std::uint8_t>& r) {
    auto text = [&](std::size_t at, std::size_t max) {
        const auto* begin = r.data() + at;
        // Text stops at the first zero byte; a field with none yields all max characters, so the
        // search never runs into the next field.
        const auto* end = std::find(begin, begin + max, std::uint8_t{0});
        return std::string(begin, end);
    };
    DeviceRecord d;
    d.path = text(0, 256);
    d.busid = text(256, 32);
    d.busnum = get32(&r[288]);
    d.devnum = get32(&r[292]);
    d.speed = get32(&r[296]);
    d.vendor_id = get16(&r[300]);
    d.product_id = get16(&r[302]);
    d.bcd_device = get16(&r[304]);
    d.device_class = r[306];
    d.device_subclass = r[307];
    d.device_protocol = r[308];
    d.configuration_value = r[309];
    d.num_configurations = r[310];
    d.num_interfaces = r[311];
    return d;
}

} // namespace

// Sends an 8-byte request, then reads a 12-byte header whose last word is the number of devices.
// Each device record is followed directly by its own interfaces, so both must be consumed in this
// order to stay aligned with the stream.
DeviceList Connection::list_devices() {
    std::vector<std::uint8_t> request;
    put16(request, 0x0111);
    put16(request, 0x8005);
    put32(request, 0);
    send_raw(request);
    DeviceList list;
    list.version = impl->read16();
    list.code = impl->read16();
    list.status = impl->read32();
    const std::uint32_t count = impl->read32();
    for (std::uint32_t i = 0; i < count; ++i) {
        DeviceRecord d = parse_device(impl->read_vec(312));
        for (std::uint8_t k = 0; k < d.num_interfaces; ++k) {
            // Interface records take four bytes on the wire; the last is read but dropped.
            const auto rec = impl->read_vec(4);
            d.interfaces.push_back({rec[0], rec[1], rec[2]});
        }
        list.devices.push_back(std::move(d));
    }
    return list;
}

namespace {

std::vector<std::uint8_t> import_request(const std::array<char, 32>& busid) {
    std::vector<std::uint8_t> request;
    put16(request, 0x0111);
    put16(request, 0x8003);
    put32(request, 0);
    request.insert(request.end(), busid.begin(), busid.end());
    return request;
}

} // namespace

ImportReply Connection::import_device(const std::string& busid) {
    send_import(busid);
    return read_import_reply();
}

// Sends without reading the reply, so the caller can act in between. The name is zero-padded to 32
// bytes, and a longer one is cut there.
void Connection::send_import(const std::string& busid) {
    std::array<char, 32> field{};
    std::copy_n(busid.begin(), std::min<std::size_t>(busid.size(), 32), field.begin());
    send_raw(import_request(field));
}

// Takes the field as it is, so a test can send one with no terminator or with bytes after it.
ImportReply Connection::import_raw(const std::array<char, 32>& busid) {
    send_raw(import_request(busid));
    return read_import_reply();
}

ImportReply Connection::read_import_reply() {
    ImportReply reply;
    reply.version = impl->read16();
    reply.code = impl->read16();
    reply.status = impl->read32();
    // The device record is read only on status 0; waiting for it after a refusal would block or
    // swallow later bytes.
    if (reply.status == 0)
        reply.device = parse_device(impl->read_vec(312));
    return reply;
}

// Builds a 48-byte header, ten big-endian words plus eight setup bytes, followed by OUT data and
// then 16 bytes per iso packet. Lengths are sent as given and not compared with out_data or iso,
// so mismatched requests can be encoded.
std::vector<std::uint8_t> encode_submit(std::uint32_t seqnum, const Submit& s) {
    std::vector<std::uint8_t> out;
    put32(out, 1);
    put32(out, seqnum);
    put32(out, s.devid);
    put32(out, s.in ? 1 : 0);
    put32(out, s.ep);
    put32(out, s.transfer_flags);
    put32(out, s.transfer_buffer_length);
    put32(out, s.start_frame);
    put32(out, s.number_of_packets);
    put32(out, s.interval);
    // setup travels in USB (little-endian) order
    out.push_back(s.setup.bmRequestType);
    out.push_back(s.setup.bRequest);
    // Low byte first: a wLength of 0x0012 goes out as 12 00, unlike the words before it.
    for (std::uint16_t w : {s.setup.wValue, s.setup.wIndex, s.setup.wLength}) {
        out.push_back(static_cast<std::uint8_t>(w));
        out.push_back(static_cast<std::uint8_t>(w >> 8));
    }
    if (!s.in)
        out.insert(out.end(), s.out_data.begin(), s.out_data.end());
    for (const auto& p : s.iso) {
        put32(out, p.offset);
        put32(out, p.length);
        put32(out, p.actual_length);
        put32(out, static_cast<std::uint32_t>(p.status));
    }
    return out;
}

std::vector<std::uint8_t> encode_unlink(std::uint32_t seqnum, std::uint32_t unlink_seqnum) {
    std::vector<std::uint8_t> out;
    put32(out, 2);
    put32(out, seqnum);
    put32(out, 0);
    put32(out, 0);
    put32(out, 0);
    put32(out, unlink_seqnum);
    // Six words make 24 bytes; zeros fill the rest up to the 48-byte header size.
    out.resize(48, 0);
    return out;
}

std::uint32_t Connection::submit(const Submit& s) {
    const std::uint32_t seqnum = seqnum_counter++;
    // Recorded at submission because read_reply looks the direction up here rather than taking it
    // from the reply.
    in_flight_in[seqnum] = s.in;
    send_raw(encode_submit(seqnum, s));
    return seqnum;
}

// The unlink gets its own sequence number, and that returned number, not the one being unlinked,
// is what wait_unlink matches.
std::uint32_t Connection::unlink(std::uint32_t seqnum_to_unlink) {
    const std::uint32_t seqnum = seqnum_counter++;
    send_raw(encode_unlink(seqnum, seqnum_to_unlink));
    return seqnum;
}

// Reads one complete reply of either kind: a 48-byte header, then for submits the IN data and the
// iso descriptors. Any other command throws with only the header consumed.
Reply Connection::read_reply() {
    std::uint8_t h[48];
    impl->read(h, sizeof h);
    const std::uint32_t command = get32(h);
    if (command == 4) {
        UnlinkReply u{get32(h + 4), get32(h + 8), get32(h + 12), get32(h + 16),
                      static_cast<std::int32_t>(get32(h + 20))};
        return u;
    }
    if (command != 3)
        throw std::runtime_error("unexpected reply command " + std::to_string(command));
    SubmitReply r;
    r.seqnum = get32(h + 4);
    r.devid = get32(h + 8);
    r.direction = get32(h + 12);
    r.ep = get32(h + 16);
    r.status = static_cast<std::int32_t>(get32(h + 20));
    r.actual_length = get32(h + 24);
    r.start_frame = get32(h + 28);
    r.number_of_packets = get32(h + 32);
    r.error_count = get32(h + 36);
    std::copy_n(h + 40, 8, r.setup.begin());
    const auto it = in_flight_in.find(r.seqnum);
    // A sequence number that is not on record counts as OUT, so no payload is read for it.
    const bool in = it != in_flight_in.end() && it->second;
    if (it != in_flight_in.end())
        in_flight_in.erase(it);
    if (in)
        r.data = impl->read_vec(r.actual_length);
    // Both 0 and 0xFFFFFFFF mean that no iso descriptors follow.
    if (r.number_of_packets != 0 && r.number_of_packets != 0xFFFFFFFF) {
        const auto bytes = impl->read_vec(std::size_t{r.number_of_packets} * 16);
        for (std::size_t i = 0; i < r.number_of_packets; ++i) {
            const auto* p = bytes.data() + i * 16;
            r.iso.push_back({get32(p), get32(p + 4), get32(p + 8), static_cast<std::int32_t>(get32(p + 12))});
        }
    }
    return r;
}

// Looks through earlier replies first, then blocks on the socket until the wanted one arrives.
// Anything else read on the way is stashed for a later wait, so waits may be made in any order.
SubmitReply Connection::wait_submit(std::uint32_t seqnum) {
    for (auto it = stashed.begin(); it != stashed.end(); ++it) {
        if (auto* r = std::get_if<SubmitReply>(&*it); r && r->seqnum == seqnum) {
            SubmitReply found = std::move(*r);
            stashed.erase(it);
            return found;
        }
    }
    for (;;) {
        Reply reply = read_reply();
        if (auto* r = std::get_if<SubmitReply>(&reply); r && r->seqnum == seqnum)
            return std::move(*r);
        stashed.push_back(std::move(reply));
    }
}

UnlinkReply Connection::wait_unlink(std::uint32_t seqnum) {
    for (auto it = stashed.begin(); it != stashed.end(); ++it) {
        if (auto* r = std::get_if<UnlinkReply>(&*it); r && r->seqnum == seqnum) {
            UnlinkReply found = *r;
            stashed.erase(it);
            return found;
        }
    }
    for (;;) {
        Reply reply = read_reply();
        if (auto* r = std::get_if<UnlinkReply>(&reply); r && r->seqnum == seqnum)
            return *r;
        stashed.push_back(std::move(reply));
    }
}

SubmitReply Connection::control(const SetupBytes& setup, const std::vector<std::uint8_t>& out_data) {
    Submit s;
    // The top bit of bmRequestType gives the direction: 0x80 is IN, 0x00 is OUT.
    s.in = (setup.bmRequestType & 0x80) != 0;
    s.ep = 0;
    s.setup = setup;
    s.transfer_buffer_length = setup.wLength;
    if (!s.in) {
        s.out_data = out_data;
        // Pads with zeros or trims so that the payload matches the announced length exactly.
        s.out_data.resize(setup.wLength);
    }
    return wait_submit(submit(s));
}

void Connection::send_raw(const std::vector<std::uint8_t>& bytes) {
    asio::write(impl->socket, asio::buffer(bytes));
}

std::vector<std::uint8_t> Connection::read_raw(std::size_t n) {
    return impl->read_vec(n);
}

bool Connection::peer_closed(std::chrono::milliseconds timeout) {
    // An asynchronous read raced against the time-out, so a server that keeps the connection open
    // fails the check instead of hanging the test.
    bool done = false;
    bool closed = false;
    std::uint8_t byte = 0;
    impl->socket.async_read_some(asio::buffer(&byte, 1), [&](const std::error_code& ec, std::size_t n) {
        done = true;
        // An error or end of stream counts as closed; an arriving byte counts as open and is
        // consumed.
        closed = ec || n == 0;
    });
    // An io_context that has run out of work stays stopped, and run_for would return at once
    // without this.
    impl->io.restart();
    impl->io.run_for(timeout);
    if (done)
        return closed;
    // Still open at the time-out; the cancelled read's own error says nothing about the peer.
    std::error_code ignored;
    impl->socket.cancel(ignored);
    impl->io.restart();
    // Runs the cancelled handler now, while the locals it captured by reference still exist.
    impl->io.run();
    return false;
}

void Connection::shutdown_send() {
    std::error_code ignored;
    impl->socket.shutdown(asio::ip::tcp::socket::shutdown_send, ignored);
}

void Connection::close() {
    std::error_code ignored;
    impl->socket.close(ignored);
}

// IN data is packed without gaps, so a packet starts at the sum of the actual lengths before it,
// not at its descriptor's offset. With lengths 100, 50 and 80, packet 2 covers bytes 150 to 229.
// The index must be below iso.size().
std::vector<std::uint8_t> SubmitReply::packet_bytes(std::size_t i) const {
    std::size_t at = 0;
    for (std::size_t k = 0; k < i; ++k)
        at += iso[k].actual_length;
    return {data.begin() + static_cast<std::ptrdiff_t>(at),
            data.begin() + static_cast<std::ptrdiff_t>(at + iso[i].actual_length)};
}

} // namespace usbip_test
