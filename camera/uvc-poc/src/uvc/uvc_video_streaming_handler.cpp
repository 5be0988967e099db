#include "usbferry/uvc/uvc_video_streaming_handler.h"

#include "detail/log.h"
#include "uvc/uvc_requests.h"

#include <algorithm>
#include <cstring>

namespace usbferry {

using UsbIpResponse::UsbIpRetSubmit;

namespace {

using namespace uvc;


constexpr std::uint8_t VS_PROBE_CONTROL = 1;
constexpr std::uint8_t VS_COMMIT_CONTROL = 2;
constexpr std::uint8_t VS_STREAM_ERROR_CODE_CONTROL = 6;
constexpr std::uint32_t clock_frequency = 27000000;

bool fits(std::uint64_t offset, std::uint64_t length, std::size_t size) {
    return offset <= size && length <= size - offset;
}

// The fields the device always states the same way, whatever the host proposed.
void force_device_fields(ProbeCommitControl& p) {
    p.bmFramingInfo = 3;
    p.bPreferedVersion = 1;
    p.bMinVersion = 1;
    p.bMaxVersion = 1;
    p.dwClockFrequency = clock_frequency;
}

} // namespace

UvcVideoStreamingHandler::UvcVideoStreamingHandler(UsbInterface& handled_interface, StringPool& pool,
                                                   std::unique_ptr<VideoSource> video_source)
    : VirtualInterfaceHandler(handled_interface, pool)
    , source(std::move(video_source)) {
    probe.bFormatIndex = 1;
    probe.bFrameIndex = 1;
    probe.dwFrameInterval = source->frame_interval();
    probe.dwMaxVideoFrameSize = static_cast<std::uint32_t>(source->max_frame_size());
    probe.dwMaxPayloadTransferSize = 512;
    force_device_fields(probe);
    pacing_us = source->frame_interval() / 10;
}

UvcVideoStreamingHandler::~UvcVideoStreamingHandler() = default;

void UvcVideoStreamingHandler::set_vc_handler(UvcVideoControlHandler* handler) { vc_handler = handler; }

void UvcVideoStreamingHandler::notify_stop_streaming() { streaming = false; }

void UvcVideoStreamingHandler::on_setup_interface_handlers() { build_class_descriptor(); }

std::vector<std::uint8_t> UvcVideoStreamingHandler::get_class_specific_descriptor() { return class_descriptor; }

std::vector<std::uint8_t> UvcVideoStreamingHandler::request_get_descriptor(std::uint8_t type, std::uint8_t,
                                                                           std::uint16_t, std::int32_t* status) {
    if (type == 0x24)
        return class_descriptor;
    *status = USBIP_STATUS_EPIPE;
    return {};
}

void UvcVideoStreamingHandler::on_new_connection(TransferResponder& new_responder, std::error_code& ec) {
    VirtualInterfaceHandler::on_new_connection(new_responder, ec);
    frame_pos = 0;
    frame_length = 0;
    fid = false;
    frame_start = {};
    committed = false;
    streaming = false;
}

void UvcVideoStreamingHandler::on_disconnection(std::error_code& ec) {
    committed = false;
    streaming = false;
    frame_start = {};
    VirtualInterfaceHandler::on_disconnection(ec);
}

std::uint8_t UvcVideoStreamingHandler::request_get_interface(std::int32_t*) { return streaming ? 1 : 0; }

void UvcVideoStreamingHandler::request_set_interface(std::uint16_t alternate_setting, std::int32_t* status) {
    if (alternate_setting == 0) {
        streaming = false;
    } else if (alternate_setting == 1) {
        if (committed) {
            streaming = true;
            frame_pos = 0;
            fid = false;
        }
    } else {
        *status = USBIP_STATUS_EPIPE;
    }
}

void UvcVideoStreamingHandler::answer(std::uint32_t seqnum, const std::uint8_t* bytes, std::size_t count,
                                      std::uint32_t limit, TransferHandle transfer) {
    std::vector<std::uint8_t> data(bytes, bytes + std::min<std::size_t>(count, limit));
    std::size_t length = 0;
    if (transfer)
        length = transfer.get_operator()->set_transfer_data(transfer.get(), data, data.size());
    submit(UsbIpRetSubmit::create_ret_submit_with_status_and_no_iso(seqnum, 0, static_cast<std::uint32_t>(length),
                                                                    std::move(transfer)));
}

void UvcVideoStreamingHandler::handle_non_standard_request_type_control_urb(std::uint32_t seqnum,
                                                                            const UsbEndpoint&, std::uint32_t,
                                                                            std::uint32_t transfer_buffer_length,
                                                                            const SetupPacket& setup,
                                                                            TransferHandle transfer, std::error_code&) {
    if ((setup.bmRequestType & 0x60) != 0x20)
        return reply_epipe(seqnum);
    const auto selector = static_cast<std::uint8_t>(setup.wValue >> 8);
    const std::uint32_t limit = std::min<std::uint32_t>(transfer_buffer_length, setup.wLength);
    if (setup.bRequest == 6) {
        if (selector == 0x24)
            return answer(seqnum, class_descriptor.data(), class_descriptor.size(), transfer_buffer_length,
                          std::move(transfer));
        return reply_epipe(seqnum);
    }
    if (selector == VS_PROBE_CONTROL || selector == VS_COMMIT_CONTROL) {
        switch (setup.bRequest) {
        case SET_CUR:
            set_probe_commit(selector == VS_COMMIT_CONTROL, transfer_buffer_length, transfer);
            return submit(UsbIpRetSubmit::create_ret_submit_with_status_and_no_data(seqnum, 0, transfer_buffer_length));
        case GET_CUR:
        case GET_MIN:
        case GET_MAX:
        case GET_DEF: {
            const auto bytes = probe_reply(setup.bRequest).serialize();
            return answer(seqnum, bytes.data(), bytes.size(), limit, std::move(transfer));
        }
        case GET_LEN: {
            const std::uint8_t len[] = {48, 0};
            return answer(seqnum, len, 2, limit, std::move(transfer));
        }
        case GET_INFO: {
            const std::uint8_t info = 3;
            return answer(seqnum, &info, 1, limit, std::move(transfer));
        }
        default:
            return reply_epipe(seqnum);
        }
    }
    if (selector == VS_STREAM_ERROR_CODE_CONTROL) {
        const std::uint8_t value = setup.bRequest == GET_CUR ? 0 : 1;
        if (setup.bRequest == GET_CUR || setup.bRequest == GET_INFO)
            return answer(seqnum, &value, 1, limit, std::move(transfer));
    }
    reply_epipe(seqnum);
}

void UvcVideoStreamingHandler::set_probe_commit(bool commit, std::uint32_t transfer_buffer_length,
                                                TransferHandle& transfer) {
    if (transfer) {
        const auto* r = GenericTransferOperator::record(transfer.get());
        const std::size_t n = std::min<std::size_t>(transfer_buffer_length, r->data.size());
        if (n >= 26) {
            probe.deserialize({r->data.begin(), r->data.begin() + static_cast<std::ptrdiff_t>(n)});
            force_device_fields(probe);
            if (source->current_format().fourcc != FOURCC_H264)
                probe.clear_uvc15_fields();
        }
    }
    if (!commit)
        return;
    const VideoFormatInfo f = source->current_format();
    (void)source->set_format(f.fourcc, f.width, f.height, probe.dwFrameInterval);
    committed = true;
    frame_buffer.resize(source->max_frame_size());
    frame_length = 0;
    frame_pos = 0;
    fid = false;
    frame_start = {};
    pacing_us = source->frame_interval() / 10;
}

ProbeCommitControl UvcVideoStreamingHandler::probe_reply(std::uint8_t request) {
    ProbeCommitControl r = probe;
    force_device_fields(r);
    r.wKeyFrameRate = r.wPFrameRate = r.wCompQuality = r.wCompWindowSize = r.wDelay = 0;
    const VideoFormatInfo f = source->current_format();
    const auto max_size = static_cast<std::uint32_t>(source->max_frame_size());
    switch (request) {
    case GET_MIN:
        r.dwMaxVideoFrameSize = 1;
        r.dwMaxPayloadTransferSize = 1;
        r.dwFrameInterval = f.max_interval;
        break;
    case GET_MAX:
        r.dwMaxVideoFrameSize = max_size;
        r.dwMaxPayloadTransferSize = max_size;
        r.dwFrameInterval = f.min_interval;
        break;
    case GET_DEF:
        r.bFormatIndex = 1;
        r.bFrameIndex = 1;
        r.dwFrameInterval = f.default_interval;
        r.dwMaxVideoFrameSize = max_size;
        r.dwMaxPayloadTransferSize = 512;
        break;
    default: // GET_CUR
        if (r.dwMaxVideoFrameSize == 0)
            r.dwMaxVideoFrameSize = max_size;
        if (r.dwFrameInterval == 0)
            r.dwFrameInterval = f.default_interval;
    }
    return r;
}

void UvcVideoStreamingHandler::handle_isochronous_transfer(std::uint32_t seqnum, const UsbEndpoint&, std::uint32_t,
                                                           std::uint32_t, TransferHandle transfer,
                                                           std::uint32_t num_iso_packets, std::error_code&) {
    if (!streaming || !committed || !transfer)
        return reply_epipe(seqnum);
    auto* r = GenericTransferOperator::record(transfer.get());
    const std::size_t packets = std::min<std::size_t>(num_iso_packets, r->iso.size());
    // Every packet is checked before any frame byte is written at its offset.
    for (std::size_t i = 0; i < packets; ++i) {
        if (!fits(r->iso[i].offset, r->iso[i].length, r->data.size())) {
            UF_ERROR("等时包{}越界：offset={} length={} 缓冲区={}", i, r->iso[i].offset, r->iso[i].length,
                     r->data.size());
            return reply_epipe(seqnum);
        }
    }
    // Output fields: whatever the host sent in them is not ours to echo.
    for (auto& d : r->iso) {
        d.status = 0;
        d.actual_length = 0;
    }
    const auto descriptors = static_cast<std::uint32_t>(r->iso.size());
    const Clock::time_point now = Clock::now();
    if (pacing_us > 0 && frame_pos == 0 && frame_start != Clock::time_point{} &&
        now < frame_start + std::chrono::microseconds(pacing_us)) {
        r->actual_length = 0;
        return submit(UsbIpRetSubmit::create_ret_submit(seqnum, 0, 0, 0, descriptors, std::move(transfer)));
    }
    if (frame_pos == 0) {
        VideoFrame frame;
        if (!source->get_frame(frame))
            return reply_epipe(seqnum);
        // Never more than the committed size fits the buffer; the frame's real length is what is sent.
        frame_length = static_cast<std::size_t>(std::min<std::uint64_t>(frame.size, frame_buffer.size()));
        if (frame.size > frame_buffer.size())
            UF_DEBUG("帧长度{}超过协商的最大帧长{}，截断发送", frame.size, frame_buffer.size());
        if (frame_length > 0)
            std::memcpy(frame_buffer.data(), frame.data, frame_length);
        fid = !fid;
        frame_start = now;
    }
    std::uint32_t total = 0;
    for (std::size_t i = 0; i < packets && frame_pos < frame_length; ++i) {
        auto& d = r->iso[i];
        if (d.length < 2)
            continue;
        const std::size_t n = std::min<std::size_t>(frame_length - frame_pos, d.length - 2);
        const bool last = frame_pos + n == frame_length;
        std::uint8_t* p = r->data.data() + d.offset;
        p[0] = 0x02;
        p[1] = static_cast<std::uint8_t>(0x80 | (fid ? 0x01 : 0x00) | (last ? 0x02 : 0x00));
        std::memcpy(p + 2, frame_buffer.data() + frame_pos, n);
        frame_pos += n;
        d.actual_length = static_cast<std::uint32_t>(n + 2);
        total += d.actual_length;
    }
    if (frame_pos >= frame_length)
        frame_pos = 0;
    r->actual_length = total;
    submit(UsbIpRetSubmit::create_ret_submit(seqnum, 0, total, 0, descriptors, std::move(transfer)));
}

} // namespace usbferry
