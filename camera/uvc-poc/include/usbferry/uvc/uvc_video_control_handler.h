#pragma once

// The video control interface of the UVC 1.5 camera: its class-specific descriptor block, the class
// requests of its terminals and processing unit, and the interrupt status endpoint.

#include "usbferry/export.h"
#include "usbferry/virtual_device/virtual_interface_handler.h"

#include <cstddef>
#include <cstdint>
#include <deque>
#include <map>
#include <mutex>
#include <vector>

namespace usbferry {

class UvcVideoStreamingHandler;

class USBFERRY_VD_EXPORT UvcVideoControlHandler : public VirtualInterfaceHandler {
public:
    // Interrupt IN URBs one endpoint keeps waiting for status packets; one more is answered with a stall.
    static constexpr std::size_t MAX_PARKED_URBS = 32;

    UvcVideoControlHandler(UsbInterface& handled_interface, StringPool& pool);
    ~UvcVideoControlHandler() override;

    void set_vs_handler(UvcVideoStreamingHandler* handler);

    void on_new_connection(TransferResponder& new_responder, std::error_code& ec) override;
    void on_disconnection(std::error_code& ec) override;
    void handle_unlink_seqnum(std::uint32_t unlink_seqnum, std::uint32_t cmd_seqnum) override;
    void on_setup_interface_handlers() override;
    void handle_interrupt_transfer(std::uint32_t seqnum, const UsbEndpoint& ep, std::uint32_t transfer_flags,
                                   std::uint32_t transfer_buffer_length, TransferHandle transfer,
                                   std::error_code& ec) override;
    void handle_non_standard_request_type_control_urb(std::uint32_t seqnum, const UsbEndpoint& ep,
                                                      std::uint32_t transfer_flags,
                                                      std::uint32_t transfer_buffer_length,
                                                      const SetupPacket& setup, TransferHandle transfer,
                                                      std::error_code& ec) override;
    std::vector<std::uint8_t> request_get_descriptor(std::uint8_t type, std::uint8_t language_id,
                                                     std::uint16_t descriptor_length,
                                                     std::int32_t* status) override;
    std::vector<std::uint8_t> get_class_specific_descriptor() override;

private:
    struct ParkedUrb {
        std::uint32_t seqnum = 0;
        std::uint32_t transfer_buffer_length = 0;
        TransferHandle transfer;
    };
    // Status packets wait for interrupt IN URBs and URBs wait for packets.
    struct InterruptStatusQueue {
        TransferResponder* responder = nullptr;
        bool closed = true;
        std::deque<std::vector<std::uint8_t>> pending_packets;
        std::map<std::uint8_t, std::deque<ParkedUrb>> parked_urbs;
        std::mutex packet_mutex; // closed, responder, pending_packets
        std::mutex urb_mutex;    // parked_urbs
    };

    void build_class_descriptor();
    // The one way to emit a status interrupt packet; nothing in the camera calls it yet.
    void send_vc_status(std::vector<std::uint8_t> packet);
    // Both queue mutexes held.
    void complete_with_oldest_packet(std::uint32_t seqnum, std::uint32_t transfer_buffer_length,
                                     TransferHandle transfer);
    void pump();
    void answer(std::uint32_t seqnum, std::vector<std::uint8_t> bytes, std::uint32_t limit,
                TransferHandle transfer);
    void answer_empty(std::uint32_t seqnum, TransferHandle transfer);

    std::vector<std::uint8_t> class_descriptor;
    bool descriptor_built = false;
    bool power_on = true;
    UvcVideoStreamingHandler* vs_handler = nullptr;
    InterruptStatusQueue status_queue;
};

} // namespace usbferry
