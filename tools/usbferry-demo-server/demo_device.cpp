/*
 * Serves a USB device entirely from memory. The library hands each URB to receive_urb, which picks
 * a path by endpoint address, and replies leave through reply or submit_unlink. Data written to
 * the bulk OUT endpoint waits in echo for the next bulk read, and interrupt URBs wait in parked
 * until an unlink or a disconnection. One mutex guards both of these and is released before a
 * reply is sent, so it is never held together with responder_mutex. make_demo_device describes the
 * same endpoints to the library that configuration_descriptor reports to the host, so the two have
 * to change together.
 */
#include "demo_device.h"

#include "usbferry/handler.h"
#include "usbferry/protocol.h"

#include <algorithm>
#include <cstring>
#include <map>
#include <mutex>

namespace usbferry_demo {

using namespace usbferry;
using UsbIpCommand::UsbIpCmdSubmit;
using UsbIpResponse::UsbIpRetSubmit;
using UsbIpResponse::UsbIpRetUnlink;

namespace {

// Built once, on first use; initialisation of a function-local static is thread-safe. The pattern
// repeats after 256 bytes, and 1 << 20 is a multiple of 256, so copies laid end to end still give
// bulk_pattern(k) at every k.
const std::vector<std::uint8_t>& bulk_pattern_bytes() {
    static const std::vector<std::uint8_t> bytes = [] {
        std::vector<std::uint8_t> b(1 << 20);
        for (std::size_t k = 0; k < b.size(); ++k)
            b[k] = bulk_pattern(k);
        return b;
    }();
    return bytes;
}

// Vendor and product id are little-endian here and must equal kDemoVendorId and kDemoProductId:
// 0x34, 0x12 is 0x1234. The three zeros before the last byte say that the device has no strings.
std::vector<std::uint8_t> device_descriptor() {
    return {18, 1, 0x00, 0x02, 0, 0, 0, 64, 0x34, 0x12, 0x01, 0x00, 0x00, 0x01, 0, 0, 0, 1};
}

std::vector<std::uint8_t> configuration_descriptor() {
    std::vector<std::uint8_t> d = {9, 2, 0, 0, 1, 1, 0, 0x80, 50, 9, 4, 0, 0, 4, 0xFF, 0, 0, 0};
    const std::uint8_t endpoints[4][4] = {
        {kBulkIn, 2, 0, 2}, {kBulkOut, 2, 0, 2}, {kInterruptIn, 3, 8, 0}, {kIsoIn, 1, 0, 4}};
    // Appends a 7-byte endpoint descriptor per row; the last two columns are the packet size, low
    // byte first, so 0, 2 means 512.
    for (const auto& e : endpoints)
        d.insert(d.end(), {7, 5, e[0], e[1], e[2], e[3], 1});
    // The total length is only known now: 9 + 9 + 4 * 7 = 46. It fits the low byte, so d[3] stays
    // 0; past 255 bytes the high byte would need filling too.
    d[2] = static_cast<std::uint8_t>(d.size());
    return d;
}

class DemoDeviceHandler final : public AbstDeviceHandler {
public:
    explicit DemoDeviceHandler(UsbDevice& served)
        : AbstDeviceHandler(served, nullptr) {}

    void receive_urb(UsbIpCmdSubmit cmd, UsbEndpoint ep, std::optional<UsbInterface>,
                     std::error_code&) override {
        // Copied out first because cmd is moved from in the branches below.
        const std::uint32_t seq = cmd.header.seqnum;
        switch (ep.address) {
        // Endpoint 0 is a single control endpoint, reached under either direction bit.
        case 0x00:
        case 0x80:
            return control(std::move(cmd));
        case kBulkIn:
            return bulk_in(std::move(cmd));
        case kBulkOut: {
            auto* r = GenericTransferOperator::record(cmd.transfer.get());
            {
                std::lock_guard lock(mutex);
                // Replaces what an earlier OUT left, so only the latest write is echoed. An empty
                // write leaves echo empty, and the next bulk read gets the pattern.
                echo.assign(r->data.begin(), r->data.begin() + cmd.transfer_buffer_length);
            }
            return reply(UsbIpRetSubmit::create_ret_submit_ok_with_no_iso(seq, cmd.transfer_buffer_length,
                                                                          std::move(cmd.transfer)));
        }
        case kInterruptIn: {
            std::lock_guard lock(mutex);
            // No reply is sent here; the URB stays pending until handle_unlink_seqnum or
            // on_disconnection removes it.
            parked.emplace(seq, std::move(cmd));
            return;
        }
        case kIsoIn:
            return iso_in(std::move(cmd));
        default:
            return reply(UsbIpRetSubmit::create_ret_submit_epipe_without_data(seq, 0));
        }
    }

    // Whether the URB was still parked decides the status: ECONNRESET means it was cancelled, 0
    // that there was nothing left to cancel. URBs of the other endpoints are answered within
    // receive_urb and so are never found here.
    void handle_unlink_seqnum(std::uint32_t unlink_seqnum, std::uint32_t cmd_seqnum) override {
        bool removed = false;
        {
            std::lock_guard lock(mutex);
            removed = parked.erase(unlink_seqnum) > 0;
        }
        submit_unlink(UsbIpRetUnlink::create_ret_unlink(cmd_seqnum, removed ? USBIP_STATUS_ECONNRESET : 0));
    }

    // Drops the state of this connection, so that the next client cannot read back an earlier
    // client's data.
    void on_disconnection(std::error_code& ec) override {
        {
            std::lock_guard lock(mutex);
            parked.clear();
            echo.clear();
        }
        AbstDeviceHandler::on_disconnection(ec);
    }

private:
    // Without a responder the reply is dropped. The lock is held across the call so that the
    // pointer tested is the pointer used.
    void reply(UsbIpRetSubmit&& r) {
        std::lock_guard lock(responder_mutex);
        if (responder != nullptr)
            responder->submit_ret_submit(std::move(r));
    }
    void submit_unlink(UsbIpRetUnlink&& r) {
        std::lock_guard lock(responder_mutex);
        if (responder != nullptr)
            responder->submit_ret_unlink(std::move(r));
    }

    // Each branch leaves a verdict in ok and perhaps bytes in answer: not ok stalls, ok without
    // bytes is a bare acknowledgement, and ok with bytes is a data reply.
    void control(UsbIpCmdSubmit cmd) {
        const auto& s = cmd.setup;
        const std::uint32_t seq = cmd.header.seqnum;
        std::vector<std::uint8_t> answer;
        bool ok = true;
        if (s.bmRequestType == 0x80 && s.bRequest == 6) {
            // GET_DESCRIPTOR has the type in the high byte and the index in the low byte: 0x0200
            // asks for configuration 0.
            switch (s.wValue >> 8) {
            case 1:
                answer = device_descriptor();
                break;
            case 2:
                answer = configuration_descriptor();
                break;
            case 3:
                answer = {4, 3, 0x09, 0x04};
                // Only index 0, the language table, exists.
                ok = (s.wValue & 0xFF) == 0;
                break;
            default:
                ok = false;
            }
        } else if (s.bmRequestType == 0x00 && s.bRequest == 9) {
            // 0 returns the device to the unconfigured state and 1 is its only configuration.
            ok = s.wValue <= 1; // SET_CONFIGURATION
        } else if (s.bmRequestType == 0x01 && s.bRequest == 11) {
            ok = s.wValue == 0; // SET_INTERFACE
        } else {
            ok = false;
        }
        if (!ok)
            return reply(UsbIpRetSubmit::create_ret_submit_epipe_without_data(seq, 0));
        if (answer.empty())
            return reply(UsbIpRetSubmit::create_ret_submit_ok_without_data(seq, 0));
        // wLength goes along because a host may ask for less than there is, such as the first 9 of
        // the 46 configuration bytes.
        const std::size_t n = transfer_operator->set_transfer_data(cmd.transfer.get(), answer, s.wLength);
        reply(UsbIpRetSubmit::create_ret_submit_with_status_and_no_iso(seq, 0, static_cast<std::uint32_t>(n),
                                                                       std::move(cmd.transfer)));
    }

    void bulk_in(UsbIpCmdSubmit cmd) {
        auto* r = GenericTransferOperator::record(cmd.transfer.get());
        std::size_t n = 0;
        {
            std::lock_guard lock(mutex);
            if (!echo.empty() && !r->data.empty()) {
                n = std::min(echo.size(), r->data.size());
                std::memcpy(r->data.data(), echo.data(), n);
                // One read uses up the whole echo: after a 100-byte write, a 64-byte read gets the
                // first 64 bytes and the other 36 are dropped.
                echo.clear();
            }
        }
        // Reached with nothing to echo or with an empty buffer; in the second case the loop does
        // not run and the reply has length 0.
        if (n == 0) {
            const auto& pattern = bulk_pattern_bytes();
            for (std::size_t done = 0; done < r->data.size(); done += pattern.size()) {
                const std::size_t chunk = std::min(pattern.size(), r->data.size() - done);
                std::memcpy(r->data.data() + done, pattern.data(), chunk);
            }
            n = r->data.size();
        }
        r->actual_length = n;
        reply(UsbIpRetSubmit::create_ret_submit_ok_with_no_iso(
            cmd.header.seqnum, static_cast<std::uint32_t>(n), std::move(cmd.transfer)));
    }

    void iso_in(UsbIpCmdSubmit cmd) {
        auto* r = GenericTransferOperator::record(cmd.transfer.get());
        // Without packet descriptors there is nothing to fill, so the URB is stalled.
        if (r->iso.empty())
            return reply(UsbIpRetSubmit::create_ret_submit_epipe_without_data(cmd.header.seqnum, 0));
        std::uint32_t total = 0;
        for (std::size_t i = 0; i < r->iso.size(); ++i) {
            auto& d = r->iso[i]; // the library has checked that it lies inside the buffer
            // j restarts at 0 in each packet, so a swapped packet shows: byte 5 of packet 2 is 2 *
            // 31 + 5 = 67.
            for (std::uint32_t j = 0; j < d.length; ++j)
                r->data[d.offset + j] = iso_pattern(i, j);
            d.actual_length = d.length;
            d.status = 0;
            total += d.length;
        }
        r->actual_length = total;
        const auto packets = static_cast<std::uint32_t>(r->iso.size());
        reply(UsbIpRetSubmit::create_ret_submit(cmd.header.seqnum, 0, total, 0, packets,
                                                std::move(cmd.transfer)));
    }

    // Guards parked and echo.
    std::mutex mutex;
    std::map<std::uint32_t, UsbIpCmdSubmit> parked;
    std::vector<std::uint8_t> echo;
};

} // namespace

std::shared_ptr<UsbDevice> make_demo_device(const std::string& busid) {
    UsbInterface interface;
    interface.interface_class = 0xFF;
    interface.alt_endpoints = {{UsbEndpoint{kBulkIn, 2, 512, 0}, UsbEndpoint{kBulkOut, 2, 512, 0},
                                UsbEndpoint{kInterruptIn, 3, 8, 4}, UsbEndpoint{kIsoIn, 1, 1024, 1}}};
    auto device = UsbDevice::make(busid, kDemoVendorId, kDemoProductId, {interface}, 1, 2, 0, {},
                                  UsbSpeed::high, Version{1, 0, 0});
    device->assign_interface_numbers();
    // The handler comes last because it takes a reference to the finished device, which then owns
    // it.
    device->handler = std::make_shared<DemoDeviceHandler>(*device);
    return device;
}

} // namespace usbferry_demo
