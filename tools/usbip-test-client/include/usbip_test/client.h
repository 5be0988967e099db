#pragma once

// A USB/IP client for tests and benchmarks. It reads and writes the protocol with its own small
// codec, independent of the server library's record classes, so a mistake made symmetrically on both
// sides of the library cannot hide.

#include <array>
#include <chrono>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace usbip_test {

struct InterfaceRecord {
    std::uint8_t interface_class = 0;
    std::uint8_t interface_subclass = 0;
    std::uint8_t interface_protocol = 0;
};

struct DeviceRecord {
    std::string path;
    std::string busid;
    std::uint32_t busnum = 0;
    std::uint32_t devnum = 0;
    std::uint32_t speed = 0;
    std::uint16_t vendor_id = 0;
    std::uint16_t product_id = 0;
    std::uint16_t bcd_device = 0;
    std::uint8_t device_class = 0;
    std::uint8_t device_subclass = 0;
    std::uint8_t device_protocol = 0;
    std::uint8_t configuration_value = 0;
    std::uint8_t num_configurations = 0;
    std::uint8_t num_interfaces = 0;
    std::vector<InterfaceRecord> interfaces; // filled by the device list only
};

struct DeviceList {
    std::uint16_t version = 0;
    std::uint16_t code = 0;
    std::uint32_t status = 0;
    std::vector<DeviceRecord> devices;
};

struct ImportReply {
    std::uint16_t version = 0;
    std::uint16_t code = 0;
    std::uint32_t status = 0;
    std::optional<DeviceRecord> device;
};

struct IsoPacket {
    std::uint32_t offset = 0;
    std::uint32_t length = 0;
    std::uint32_t actual_length = 0;
    std::int32_t status = 0;
};

struct SetupBytes {
    std::uint8_t bmRequestType = 0;
    std::uint8_t bRequest = 0;
    std::uint16_t wValue = 0;
    std::uint16_t wIndex = 0;
    std::uint16_t wLength = 0;
};

// One CMD_SUBMIT as the client sends it.
struct Submit {
    std::uint32_t devid = 0;
    bool in = false;
    std::uint8_t ep = 0; // endpoint number without the direction bit
    std::uint32_t transfer_flags = 0;
    std::uint32_t transfer_buffer_length = 0;
    std::uint32_t start_frame = 0;
    std::uint32_t number_of_packets = 0;
    std::uint32_t interval = 0;
    SetupBytes setup;
    std::vector<std::uint8_t> out_data; // OUT payload
    std::vector<IsoPacket> iso;         // sent after the payload when not empty
};

struct SubmitReply {
    std::uint32_t seqnum = 0;
    std::uint32_t devid = 0;
    std::uint32_t direction = 0;
    std::uint32_t ep = 0;
    std::int32_t status = 0;
    std::uint32_t actual_length = 0;
    std::uint32_t start_frame = 0;
    std::uint32_t number_of_packets = 0;
    std::uint32_t error_count = 0;
    std::array<std::uint8_t, 8> setup{};
    std::vector<std::uint8_t> data; // IN payload as it travelled (iso packets back to back)
    std::vector<IsoPacket> iso;

    // Packet i's bytes inside `data` (iso replies pack the packets' actual bytes in order).
    [[nodiscard]] std::vector<std::uint8_t> packet_bytes(std::size_t i) const;
};

struct UnlinkReply {
    std::uint32_t seqnum = 0;
    std::uint32_t devid = 0;
    std::uint32_t direction = 0;
    std::uint32_t ep = 0;
    std::int32_t status = 0;
};

using Reply = std::variant<SubmitReply, UnlinkReply>;

class Connection {
public:
    Connection(const std::string& host, std::uint16_t port);
    ~Connection();
    Connection(Connection&&) noexcept;
    Connection& operator=(Connection&&) noexcept;

    // ---- OP phase (one request per connection)
    DeviceList list_devices();
    ImportReply import_device(const std::string& busid);
    // OP_REQ_IMPORT with the 32 busid bytes exactly as given.
    ImportReply import_raw(const std::array<char, 32>& busid);
    // The two halves of import_device, for a test that lets the server act between them.
    void send_import(const std::string& busid);
    ImportReply read_import_reply();

    // ---- URB phase
    std::uint32_t submit(const Submit& submit);
    std::uint32_t unlink(std::uint32_t seqnum_to_unlink);
    // The next reply on the connection; RET_SUBMIT payloads are read by the direction of the submit.
    Reply read_reply();
    // Waits for the RET_SUBMIT of one seqnum, keeping other replies for later reads.
    SubmitReply wait_submit(std::uint32_t seqnum);
    UnlinkReply wait_unlink(std::uint32_t seqnum);

    // Convenience: a control request on endpoint 0 answered before returning.
    SubmitReply control(const SetupBytes& setup, const std::vector<std::uint8_t>& out_data = {});

    // ---- raw access for malformed input
    void send_raw(const std::vector<std::uint8_t>& bytes);
    std::vector<std::uint8_t> read_raw(std::size_t n);
    // True when the peer closed the connection (reads 0 bytes) within the time-out.
    bool peer_closed(std::chrono::milliseconds timeout);
    void shutdown_send();
    void close();

    [[nodiscard]] std::uint32_t next_seqnum() const { return seqnum_counter; }

private:
    struct Impl;
    std::unique_ptr<Impl> impl;
    std::uint32_t seqnum_counter = 1;
    std::map<std::uint32_t, bool> in_flight_in; // seqnum -> direction IN
    std::vector<Reply> stashed;
};

// Wire helpers shared by the client and its tests (big-endian).
std::vector<std::uint8_t> encode_submit(std::uint32_t seqnum, const Submit& submit);
std::vector<std::uint8_t> encode_unlink(std::uint32_t seqnum, std::uint32_t unlink_seqnum);

} // namespace usbip_test
