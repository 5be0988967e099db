#pragma once

// The video streaming interface of the UVC 1.5 camera: the class-specific descriptor block of its one
// format, probe and commit, the streaming alternate setting, and isochronous IN URBs filled with UVC
// payloads cut from the source's frames at the source's frame rate.
//
// Over USB/IP nothing paces a host but the camera itself: a URB that arrives with nothing to carry is
// held until the next frame is due on the frame clock, and an endpoint never completes a URB without
// frame data sooner than a bus of the device's speed could. Held URBs are answered in the order they
// came; an unlink takes one back, and the end of streaming answers them all at once.

#include "usbferry/export.h"
#include "usbferry/uvc/pacing_clock.h"
#include "usbferry/uvc/probe_commit_control.h"
#include "usbferry/uvc/video_source.h"
#include "usbferry/virtual_device/virtual_interface_handler.h"

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

namespace usbferry {

class UvcVideoControlHandler;

class USBFERRY_VD_EXPORT UvcVideoStreamingHandler : public VirtualInterfaceHandler {
public:
    // Isochronous URBs held at once, and the memory their transfers may keep between them (one URB is
    // always let in); one more is answered with a stall. No host needs that many.
    static constexpr std::size_t MAX_HELD_URBS = 64;
    static constexpr std::size_t MAX_HELD_BYTES = std::size_t{8} << 20;

    UvcVideoStreamingHandler(UsbInterface& handled_interface, StringPool& pool,
                             std::unique_ptr<VideoSource> source);
    // Only while no connection holds the device.
    UvcVideoStreamingHandler(UvcVideoStreamingHandler&& other) noexcept;
    ~UvcVideoStreamingHandler() override;

    // The clock frames are paced by (the steady clock unless set). Only while no connection holds the
    // device.
    void set_pacing_clock(std::shared_ptr<PacingClock> clock);
    void set_vc_handler(UvcVideoControlHandler* handler);
    [[nodiscard]] VideoSource& get_source() { return *source; }
    // Streaming off (SET_INTERFACE 0, or the power mode of the control interface): held URBs are
    // answered empty at once.
    void notify_stop_streaming();
    bool cancel_held_urb(std::uint32_t seqnum) override;

    void on_new_connection(TransferResponder& new_responder, std::error_code& ec) override;
    void on_disconnection(std::error_code& ec) override;
    void on_setup_interface_handlers() override;
    void handle_isochronous_transfer(std::uint32_t seqnum, const UsbEndpoint& ep,
                                     std::uint32_t transfer_flags, std::uint32_t transfer_buffer_length,
                                     TransferHandle transfer, std::uint32_t num_iso_packets,
                                     std::error_code& ec) override;
    void handle_non_standard_request_type_control_urb(std::uint32_t seqnum, const UsbEndpoint& ep,
                                                      std::uint32_t transfer_flags,
                                                      std::uint32_t transfer_buffer_length,
                                                      const SetupPacket& setup, TransferHandle transfer,
                                                      std::error_code& ec) override;
    std::uint8_t request_get_interface(std::int32_t* status) override;
    void request_set_interface(std::uint16_t alternate_setting, std::int32_t* status) override;
    std::vector<std::uint8_t> request_get_descriptor(std::uint8_t type, std::uint8_t language_id,
                                                     std::uint16_t descriptor_length,
                                                     std::int32_t* status) override;
    std::vector<std::uint8_t> get_class_specific_descriptor() override;

private:
    using Clock = PacingClock;
    struct HeldUrb;
    // URBs waiting for their time, and the thread that answers them then (behind a pointer, so the
    // handler stays movable).
    struct Holding;

    void build_class_descriptor();
    void set_probe_commit(bool commit, std::uint32_t transfer_buffer_length, TransferHandle& transfer);
    [[nodiscard]] ProbeCommitControl probe_reply(std::uint8_t request);
    void answer(std::uint32_t seqnum, const std::uint8_t* bytes, std::size_t count, std::uint32_t limit,
                TransferHandle transfer);
    // With the holding lock: answers held URBs in order while there is something for them, then sets
    // the timer for the first one left.
    void pump();
    [[nodiscard]] bool start_frame(Clock::time_point now);
    void fill_and_answer(HeldUrb& urb);
    void answer_without_data(HeldUrb& urb, std::int32_t status);
    void answer_all_held();
    void stop_streaming();
    [[nodiscard]] std::chrono::microseconds bus_time(const HeldUrb& urb) const;

    UvcVideoControlHandler* vc_handler = nullptr;
    std::unique_ptr<VideoSource> source;
    std::vector<std::uint8_t> class_descriptor;
    ProbeCommitControl probe;
    bool committed = false;
    bool streaming = false;
    // The frame being sent, the source's own: valid until the source's next frame, and only used while
    // frame_pos < frame_length.
    const std::uint8_t* frame_data = nullptr;
    std::size_t max_frame_bytes = 0; // what the commit allows
    std::size_t frame_length = 0;    // bytes of the frame being sent; 0 between frames
    std::size_t frame_pos = 0;
    bool fid = false;
    Clock::time_point frame_start{};    // the epoch: no frame taken yet
    Clock::time_point next_frame_due{}; // the frame clock: frames start one interval apart
    Clock::time_point bus_free{};       // the next completion without frame data may leave then
    std::uint32_t pacing_us = 0;
    std::unique_ptr<Holding> holding;
};

} // namespace usbferry
