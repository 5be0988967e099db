/*
 * Lets a test play the session's part towards a device handler, with no socket or server between
 * them. connect() must come first, because it hands the handler the responder in which replies are
 * collected. send() then turns an Urb into a command for the handler, and control() builds on it
 * for requests that are answered before receive_urb returns. For later replies, a test calls
 * send() and waits on the responder.
 */
#pragma once

// Drives a device handler directly, as the session would: builds a CMD_SUBMIT with the handler's own
// transfer operator and hands it to receive_urb, then returns the captured reply.

#include "capture_responder.h"
#include "usbferry/device.h"
#include "usbferry/handler.h"

#include <gtest/gtest.h>

namespace usbferry_test {

struct Urb {
    std::uint8_t address = 0x00; // endpoint address, bit 7 for IN
    usbferry::SetupPacket setup;
    std::uint32_t transfer_buffer_length = 0;
    std::vector<std::uint8_t> out_data;
    std::vector<usbferry::UsbIpIsoPacketDescriptor> iso;
};

class DeviceDriver {
public:
    explicit DeviceDriver(usbferry::UsbDevice& d)
        : device(d) {}

    void connect() {
        std::error_code ec;
        device.handler->on_new_connection(responder, ec);
        ASSERT_FALSE(ec) << ec.message();
    }
    void disconnect() {
        std::error_code ec;
        device.handler->on_disconnection(ec);
    }

    // Sends one URB; `ec` receives what the handler reports to the session.
    void send(const Urb& urb, std::error_code& ec, std::uint32_t seqnum = 0) {
        usbferry::UsbIpCommand::UsbIpCmdSubmit cmd;
        const bool in = (urb.address & 0x80) != 0;
        // Address 0x81 becomes direction 1 and endpoint 1. A seqnum of 0 means "take the next
        // one"; an explicit number leaves the counter where it was.
        cmd.header = {1, seqnum != 0 ? seqnum : next_seqnum++, 0, in ? 1u : 0u, urb.address & 0x7Fu};
        cmd.transfer_buffer_length = urb.transfer_buffer_length;
        cmd.number_of_packets = static_cast<std::uint32_t>(urb.iso.size());
        cmd.setup = urb.setup;
        auto& base = device.handler->get_transfer_operator();
        auto* op = base.get_operator_for_ep(urb.address);
        void* transfer =
            op->alloc_transfer_handle(urb.transfer_buffer_length, urb.iso.size(), cmd.header, cmd.setup);
        cmd.transfer.set_handle(transfer, op);
        auto* record = usbferry::GenericTransferOperator::record(transfer);
        // The copy doesn't check for room, so out_data must fit the allocated buffer. The record
        // is filled before cmd is moved away below.
        std::copy(urb.out_data.begin(), urb.out_data.end(), record->data.begin());
        record->iso = urb.iso;
        const auto found = device.find_ep(urb.address);
        // A failure here leaves only send(), so control() goes on and finds no reply.
        ASSERT_TRUE(found) << "no endpoint " << int(urb.address);
        device.handler->receive_urb(std::move(cmd), found->first, found->second, ec);
    }

    // A control request on endpoint 0; the captured reply.
    CapturedSubmit control(const usbferry::SetupPacket& setup, const std::vector<std::uint8_t>& out = {},
                           std::error_code* ec_out = nullptr) {
        Urb urb;
        urb.address = (setup.bmRequestType & 0x80) ? 0x80 : 0x00;
        urb.setup = setup;
        urb.transfer_buffer_length = setup.wLength;
        urb.out_data = out;
        std::error_code ec;
        send(urb, ec);
        if (ec_out != nullptr)
            *ec_out = ec;
        // take() wants exactly one reply, so any left over from an earlier send() must be taken
        // first.
        auto reply = responder.take();
        EXPECT_TRUE(reply) << "expected exactly one reply";
        return reply.value_or(CapturedSubmit{});
    }

    std::vector<std::uint8_t> descriptor(std::uint8_t type, std::uint8_t index, std::uint16_t length) {
        // The type goes in wValue's high byte: type 2, index 0 gives 0x0200.
        const auto reply = control({0x80, 6, static_cast<std::uint16_t>((type << 8) | index), 0, length});
        EXPECT_EQ(reply.status, 0);
        return reply.data;
    }

    usbferry::UsbDevice& device;
    CaptureResponder responder;
    std::uint32_t next_seqnum = 1;
};

} // namespace usbferry_test
