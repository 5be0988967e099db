#pragma once

// The video streaming interface of the UVC 1.5 camera: the class-specific descriptor block of its one
// format, probe and commit, the streaming alternate setting, and isochronous IN URBs filled with UVC
// payloads cut from the source's frames at the source's frame rate.

#include "usbferry/export.h"
#include "usbferry/uvc/probe_commit_control.h"
#include "usbferry/uvc/video_source.h"
#include "usbferry/virtual_device/virtual_interface_handler.h"

#include <chrono>
#include <cstdint>
#include <memory>
#include <vector>

namespace usbferry {

class UvcVideoControlHandler;

class USBFERRY_VD_EXPORT UvcVideoStreamingHandler : public VirtualInterfaceHandler {
public:
    UvcVideoStreamingHandler(UsbInterface& handled_interface, StringPool& pool, std::unique_ptr<VideoSource> source);
    UvcVideoStreamingHandler(UvcVideoStreamingHandler&&) noexcept = default;
    ~UvcVideoStreamingHandler() override;

    void set_vc_handler(UvcVideoControlHandler* handler);
    [[nodiscard]] VideoSource& get_source() { return *source; }
    // Streaming off (SET_INTERFACE 0, or the power mode of the control interface).
    void notify_stop_streaming();

    void on_new_connection(TransferResponder& new_responder, std::error_code& ec) override;
    void on_disconnection(std::error_code& ec) override;
    void on_setup_interface_handlers() override;
    void handle_isochronous_transfer(std::uint32_t seqnum, const UsbEndpoint& ep, std::uint32_t transfer_flags,
                                     std::uint32_t transfer_buffer_length, TransferHandle transfer,
                                     std::uint32_t num_iso_packets, std::error_code& ec) override;
    void handle_non_standard_request_type_control_urb(std::uint32_t seqnum, const UsbEndpoint& ep,
                                                      std::uint32_t transfer_flags,
                                                      std::uint32_t transfer_buffer_length, const SetupPacket& setup,
                                                      TransferHandle transfer, std::error_code& ec) override;
    std::uint8_t request_get_interface(std::int32_t* status) override;
    void request_set_interface(std::uint16_t alternate_setting, std::int32_t* status) override;
    std::vector<std::uint8_t> request_get_descriptor(std::uint8_t type, std::uint8_t language_id,
                                                     std::uint16_t descriptor_length, std::int32_t* status) override;
    std::vector<std::uint8_t> get_class_specific_descriptor() override;

private:
    using Clock = std::chrono::steady_clock;

    void build_class_descriptor();
    void probe_commit_request(std::uint32_t seqnum, std::uint32_t transfer_buffer_length, const SetupPacket& setup,
                              TransferHandle transfer);
    void set_probe_commit(bool commit, std::uint32_t transfer_buffer_length, TransferHandle& transfer);
    [[nodiscard]] ProbeCommitControl probe_reply(std::uint8_t request);
    void answer(std::uint32_t seqnum, const std::uint8_t* bytes, std::size_t count, std::uint32_t limit,
                TransferHandle transfer);

    UvcVideoControlHandler* vc_handler = nullptr;
    std::unique_ptr<VideoSource> source;
    std::vector<std::uint8_t> class_descriptor;
    ProbeCommitControl probe;
    bool committed = false;
    bool streaming = false;
    std::vector<std::uint8_t> frame_buffer;
    std::size_t frame_length = 0; // bytes of the frame in frame_buffer (never more than its size)
    std::size_t frame_pos = 0;
    bool fid = false;
    Clock::time_point frame_start{}; // the epoch: no frame taken yet
    std::uint32_t pacing_us = 0;
};

} // namespace usbferry
