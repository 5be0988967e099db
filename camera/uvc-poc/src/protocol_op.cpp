/*
 * Encodes and decodes the USB/IP operations that come before any transfer: listing devices and
 * importing one. Each message starts with an eight-byte header of version, code and status. The
 * from_socket readers start at the status word, so the caller must already have consumed version
 * and code. Readers report a broken connection by throwing, while the to_socket writers report
 * through ec.
 */
#include "detail/byte_order.h"
#include "detail/socket_io.h"
#include "usbferry/asio.h"
#include "usbferry/protocol.h"

#include <algorithm>
#include <cstring>

namespace usbferry {

using namespace detail;

namespace {

// Layout is version at 0, code at 2 and status at 4, all big-endian.
std::array<std::uint8_t, 8> op_header(std::uint16_t code, std::uint32_t status) {
    std::array<std::uint8_t, 8> bytes{};
    put_be16(bytes.data(), USBIP_VERSION);
    put_be16(bytes.data() + 2, code);
    put_be32(bytes.data() + 4, status);
    return bytes;
}

// Reads one big-endian word; the device list reader also uses it for the device count.
std::uint32_t read_status(asio::ip::tcp::socket& socket) {
    return get_be32(read_array<4>(socket).data());
}

} // namespace

namespace UsbIpCommand {

std::array<std::uint8_t, 8> OpReqDevlist::to_bytes() const {
    return op_header(OP_REQ_DEVLIST, status);
}

OpReqDevlist OpReqDevlist::from_socket(asio::ip::tcp::socket& socket) {
    return OpReqDevlist{read_status(socket)};
}

std::array<std::uint8_t, 40> OpReqImport::to_bytes() const {
    std::array<std::uint8_t, 40> bytes{};
    const auto header = op_header(OP_REQ_IMPORT, status);
    std::memcpy(bytes.data(), header.data(), header.size());
    // The busid field goes out at its full fixed size after the 8-byte header, 40 bytes in total,
    // including any unused tail.
    std::memcpy(bytes.data() + 8, busid.data(), busid.size());
    return bytes;
}

void OpReqImport::to_socket(asio::ip::tcp::socket& socket, std::error_code& ec) const {
    const auto bytes = to_bytes();
    asio::write(socket, asio::buffer(bytes), ec);
}

OpReqImport OpReqImport::from_socket(asio::ip::tcp::socket& socket) {
    OpReqImport request;
    request.status = read_status(socket);
    // Fills the whole field, so this waits until all of its bytes have arrived or throws.
    asio::read(socket, asio::buffer(request.busid));
    return request;
}

} // namespace UsbIpCommand

namespace UsbIpResponse {

// Copies each device, so later changes to the shared objects do not alter the reply. The pointers
// must not be null.
OpRepDevlist OpRepDevlist::create_from_devices(const std::vector<std::shared_ptr<UsbDevice>>& devices) {
    OpRepDevlist reply;
    reply.device_count = static_cast<std::uint32_t>(devices.size());
    reply.devices.reserve(devices.size());
    for (const auto& device : devices)
        reply.devices.push_back(*device);
    return reply;
}

std::vector<std::uint8_t> OpRepDevlist::to_bytes() const {
    const auto header = op_header(OP_REP_DEVLIST, status);
    std::vector<std::uint8_t> bytes(header.begin(), header.end());
    // Extends the 8-byte header by four bytes to make room for the device count at offset 8.
    bytes.resize(12);
    put_be32(bytes.data() + 8, device_count);
    for (const auto& device : devices) {
        const auto record = device.to_bytes_with_interfaces();
        bytes.insert(bytes.end(), record.begin(), record.end());
    }
    return bytes;
}

// Sends the same bytes as to_bytes, but one device at a time, so the complete list is never
// assembled in memory.
void OpRepDevlist::to_socket(asio::ip::tcp::socket& socket, std::error_code& ec) const {
    std::array<std::uint8_t, 12> header{};
    const auto op = op_header(OP_REP_DEVLIST, status);
    std::memcpy(header.data(), op.data(), op.size());
    put_be32(header.data() + 8, device_count);
    asio::write(socket, asio::buffer(header), ec);
    for (const auto& device : devices) {
        // Checked before each device, so a failed header write or a failed earlier device stops
        // the sending.
        if (ec)
            return;
        const auto record = device.to_bytes_with_interfaces();
        write_in_chunks(socket, record.data(), record.size(), ec);
    }
}

OpRepDevlist OpRepDevlist::from_socket(asio::ip::tcp::socket& socket) {
    OpRepDevlist reply;
    reply.status = read_status(socket);
    reply.device_count = read_status(socket);
    // The count comes from the peer, so it reserves space for at most 256 devices up front. A
    // longer list still works, as the vector grows while records really arrive.
    reply.devices.reserve(std::min<std::uint32_t>(reply.device_count, 256));
    for (std::uint32_t i = 0; i < reply.device_count; ++i) {
        UsbDevice device;
        device.from_socket(socket);
        // device.from_socket has only sized this list; the records follow directly and must be
        // read before the next device starts.
        for (auto& interface : device.interfaces)
            interface.from_socket(socket);
        reply.devices.push_back(std::move(device));
    }
    return reply;
}

OpRepImport OpRepImport::create_on_success(std::shared_ptr<UsbDevice> device) {
    return OpRepImport{0, std::move(device)};
}

// Any status other than 0 means failure to the reader; 1 is the general one.
OpRepImport OpRepImport::create_on_failure() {
    return OpRepImport{1, nullptr};
}

OpRepImport OpRepImport::create_on_failure_with_status(std::uint32_t status) {
    return OpRepImport{status, nullptr};
}

std::vector<std::uint8_t> OpRepImport::to_bytes() const {
    const auto header = op_header(OP_REP_IMPORT, status);
    std::vector<std::uint8_t> bytes(header.begin(), header.end());
    // A failed import consists of the 8-byte header alone. On success the device record follows
    // without interface records, unlike in a device list.
    if (status == 0 && device) {
        const auto record = device->to_bytes_without_interfaces();
        bytes.insert(bytes.end(), record.begin(), record.end());
    }
    return bytes;
}

void OpRepImport::to_socket(asio::ip::tcp::socket& socket, std::error_code& ec) const {
    const auto bytes = to_bytes();
    write_in_chunks(socket, bytes.data(), bytes.size(), ec);
}

OpRepImport OpRepImport::from_socket(asio::ip::tcp::socket& socket) {
    OpRepImport reply;
    reply.status = read_status(socket);
    // Reading a device after a failure status would wait for bytes that the peer does not send.
    if (reply.status == 0) {
        reply.device = std::make_shared<UsbDevice>();
        reply.device->from_socket(socket);
    }
    return reply;
}

} // namespace UsbIpResponse

} // namespace usbferry
