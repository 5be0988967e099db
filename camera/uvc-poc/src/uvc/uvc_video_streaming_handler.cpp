/*
 * Streams frames from a VideoSource to the host as isochronous URBs and answers the probe and
 * commit negotiation that comes first. A commit fixes the frame size limit and interval, alternate
 * setting 1 then turns streaming on, and from there an accepted URB waits in Holding until pump()
 * can answer it. pump() runs both on the thread that delivers URBs and on the pacing timer's, so
 * the queue, the frame cursor and the schedule share Holding's mutex. When nothing is due yet,
 * pump() arms the timer and leaves the URB queued. Stopping the stream answers the queued URBs
 * empty, while a disconnection discards them.
 */
#include "usbferry/uvc/uvc_video_streaming_handler.h"

#include "detail/log.h"
#include "usbferry/error.h"
#include "usbferry/transfer_scheduler.h"
#include "usbferry/virtual_device/virtual_device_handler.h"
#include "uvc/uvc_requests.h"

#include <algorithm>
#include <cstring>
#include <deque>

namespace usbferry {

using UsbIpResponse::UsbIpRetSubmit;

namespace {

using namespace uvc;

// The control selectors, compared with the high byte of wValue.
constexpr std::uint8_t VS_PROBE_CONTROL = 1;
constexpr std::uint8_t VS_COMMIT_CONTROL = 2;
constexpr std::uint8_t VS_STREAM_ERROR_CODE_CONTROL = 6;
// In Hz, as dwClockFrequency states it. The payload headers written below carry no timestamps, so
// pacing does not depend on it.
constexpr std::uint32_t clock_frequency = 27000000;

// Subtracts instead of adding, so a huge offset plus length cannot wrap round and pass. With size
// 100, offset 90 and length 20, 20 exceeds the 10 bytes left and the range is refused; offset 100
// with length 0 fits.
bool fits(std::uint64_t offset, std::uint64_t length, std::size_t size) {
    return offset <= size && length <= size - offset;
}

// The fields the device always states the same way, whatever the host proposed.
void force_device_fields(ProbeCommitControl& p) {
    // Bits 0 and 1 announce that payload headers carry the frame ID and end-of-frame bits;
    // fill_and_answer() sets both, so the two places must agree.
    p.bmFramingInfo = 3;
    p.bPreferedVersion = 1;
    p.bMinVersion = 1;
    p.bMaxVersion = 1;
    p.dwClockFrequency = clock_frequency;
}

// A packet carries frame bytes only past its 2-byte payload header.
bool can_carry_frame_bytes(const GenericTransferOperator::TransferRecord& r, std::size_t packets) {
    for (std::size_t i = 0; i < packets; ++i) {
        // A length of exactly 2 has room for the header alone and would never advance frame_pos.
        if (r.iso[i].length > 2)
            return true;
    }
    return false;
}

} // namespace

// One isochronous URB waiting for its turn. It owns the transfer, so the buffer lives until the
// reply takes it or the entry is dropped.
struct UvcVideoStreamingHandler::HeldUrb {
    std::uint32_t seqnum = 0;
    // Kept by value because the URB can outlive the call that delivered it; bus_time() needs it
    // later.
    UsbEndpoint endpoint;
    std::size_t packets = 0; // descriptors to fill, at most the record's count
    TransferHandle transfer;
    std::size_t buffer_bytes = 0; // the memory its transfer keeps
};

// Lives on the heap because the alarm's callback captures its address and a mutex cannot move: the
// handler can be moved while this object stays put.
struct UvcVideoStreamingHandler::Holding {
    Holding(UvcVideoStreamingHandler& handler, std::shared_ptr<PacingClock> pacing)
        : owner(&handler)
        , clock(std::move(pacing))
        , timer(clock->alarm([this] { release(); })) {}

    // The alarm's callback, on the timer's thread. It locks before reading owner and calling
    // pump(), which expects the mutex to be held.
    void release() {
        std::lock_guard lock(mutex);
        owner->pump();
    }

    // An empty queue takes a URB of any size, so one larger than MAX_HELD_BYTES is still served
    // alone. Otherwise both the count and the byte total must stay within their limits.
    [[nodiscard]] bool has_room_for(std::size_t buffer_bytes) const {
        return urbs.empty() || (urbs.size() < MAX_HELD_URBS && bytes + buffer_bytes <= MAX_HELD_BYTES);
    }
    // Adds to the total before the move; bytes must stay equal to the sum of buffer_bytes over the
    // queue.
    void hold(HeldUrb&& urb) {
        bytes += urb.buffer_bytes;
        urbs.push_back(std::move(urb));
    }
    // The queue must not be empty. buffer_bytes is a plain number, so it is still right after the
    // transfer has been moved into a reply.
    void drop_front() {
        bytes -= urbs.front().buffer_bytes;
        urbs.pop_front();
    }
    void drop(std::deque<HeldUrb>::iterator it) {
        bytes -= it->buffer_bytes;
        urbs.erase(it);
    }
    void drop_all() {
        urbs.clear();
        bytes = 0;
    }

    UvcVideoStreamingHandler* owner; // follows the handler when it moves
    // Guards the held URBs and the stream state: the receiver thread and the timer's thread share them.
    std::mutex mutex;
    // In arrival order; pump() works on the front only, so replies keep that order.
    std::deque<HeldUrb> urbs;
    std::size_t bytes = 0; // the transfer buffers the held URBs keep
    // Declared before timer, because the constructor calls clock->alarm() to create it.
    std::shared_ptr<PacingClock> clock;
    // Declared last and so destroyed first, while the mutex and queue its callback uses still
    // exist.
    std::unique_ptr<PacingClock::Alarm> timer;
};

// The source must not be null, as its interval and frame size are read at once. They seed the
// probe block, so a GET_CUR before any SET_CUR already has usable values.
UvcVideoStreamingHandler::UvcVideoStreamingHandler(UsbInterface& handled_interface, StringPool& pool,
                                                   std::unique_ptr<VideoSource> video_source)
    : VirtualInterfaceHandler(handled_interface, pool)
    , source(std::move(video_source))
    , holding(std::make_unique<Holding>(*this, PacingClock::steady())) {
    probe.bFormatIndex = 1;
    probe.bFrameIndex = 1;
    probe.dwFrameInterval = source->frame_interval();
    probe.dwMaxVideoFrameSize = static_cast<std::uint32_t>(source->max_frame_size());
    probe.dwMaxPayloadTransferSize = 512;
    force_device_fields(probe);
    // Frame intervals are in units of 100 ns, so dividing by 10 gives microseconds: 333333 becomes
    // 33333.
    pacing_us = source->frame_interval() / 10;
}

// Copies the stream state without taking the mutex, so no URB or alarm may be in progress during
// the move.
UvcVideoStreamingHandler::UvcVideoStreamingHandler(UvcVideoStreamingHandler&& other) noexcept
    : VirtualInterfaceHandler(std::move(other))
    , vc_handler(other.vc_handler)
    , source(std::move(other.source))
    , class_descriptor(std::move(other.class_descriptor))
    , probe(other.probe)
    , committed(other.committed)
    , streaming(other.streaming)
    , frame_data(other.frame_data)
    , max_frame_bytes(other.max_frame_bytes)
    , frame_length(other.frame_length)
    , frame_pos(other.frame_pos)
    , fid(other.fid)
    , frame_start(other.frame_start)
    , next_frame_due(other.next_frame_due)
    , bus_free(other.bus_free)
    , pacing_us(other.pacing_us)
    , holding(std::move(other.holding)) {
    // The alarm's callback reaches the handler through owner; left unchanged, it would pump the
    // moved-from object.
    if (holding)
        holding->owner = this;
}

UvcVideoStreamingHandler::~UvcVideoStreamingHandler() {
    // Null once the handler has been moved from. Stopping the timer here keeps release() from
    // calling into a handler whose members are being destroyed.
    if (holding)
        holding->timer->stop();
}

// Replaces the whole Holding: URBs still queued are freed without a reply, and the new timer does
// not run until on_new_connection() starts it. Call it before a connection is made.
void UvcVideoStreamingHandler::set_pacing_clock(std::shared_ptr<PacingClock> clock) {
    holding->timer->stop();
    holding = std::make_unique<Holding>(*this, std::move(clock));
}

void UvcVideoStreamingHandler::set_vc_handler(UvcVideoControlHandler* handler) {
    vc_handler = handler;
}

// The locking entry for callers that do not hold the mutex. The mutex is not recursive, so code
// already under it calls stop_streaming() directly.
void UvcVideoStreamingHandler::notify_stop_streaming() {
    std::lock_guard lock(holding->mutex);
    stop_streaming();
}

// The caller holds the mutex. committed is left set, so selecting alternate setting 1 again
// resumes without a new commit.
void UvcVideoStreamingHandler::stop_streaming() {
    streaming = false;
    answer_all_held();
}

// Returns true only if the URB was still queued. The lock makes cancelling and answering
// exclusive: a URB that pump() has already answered is no longer found, and the result is false.
bool UvcVideoStreamingHandler::cancel_held_urb(std::uint32_t seqnum) {
    std::lock_guard lock(holding->mutex);
    auto& urbs = holding->urbs;
    const auto it =
        std::find_if(urbs.begin(), urbs.end(), [&](const HeldUrb& urb) { return urb.seqnum == seqnum; });
    if (it == urbs.end())
        return false;
    holding->drop(it); // its transfer is freed; it never gets a RET_SUBMIT
    return true;
}

void UvcVideoStreamingHandler::on_setup_interface_handlers() {
    build_class_descriptor();
}

std::vector<std::uint8_t> UvcVideoStreamingHandler::get_class_specific_descriptor() {
    return class_descriptor;
}

// The requested length is ignored here because the device handler's reply_with_data() cuts the
// answer to it.
std::vector<std::uint8_t> UvcVideoStreamingHandler::request_get_descriptor(std::uint8_t type, std::uint8_t,
                                                                           std::uint16_t,
                                                                           std::int32_t* status) {
    if (type == 0x24)
        return class_descriptor;
    *status = USBIP_STATUS_EPIPE;
    return {};
}

void UvcVideoStreamingHandler::on_new_connection(TransferResponder& new_responder, std::error_code& ec) {
    VirtualInterfaceHandler::on_new_connection(new_responder, ec);
    try {
        // Starting the timer may create a thread, which can throw. In that case the base handler
        // is disconnected again, so the failed connection does not stay half open.
        holding->timer->start();
    } catch (const std::system_error& e) {
        UF_ERROR("等时 URB 计时线程创建失败：{}", e.what());
        ec = make_error_code(ErrorType::internal_error);
        VirtualInterfaceHandler::on_disconnection(ec);
        return;
    }
    std::lock_guard lock(holding->mutex);
    // Each connection begins between frames and uncommitted, so the host has to negotiate again.
    // The default time points lie at the clock's epoch, which lets the first frame start without
    // waiting.
    frame_pos = 0;
    frame_length = 0;
    fid = false;
    frame_start = {};
    next_frame_due = {};
    bus_free = {};
    committed = false;
    streaming = false;
}

void UvcVideoStreamingHandler::on_disconnection(std::error_code& ec) {
    holding->timer->stop(); // before the lock: a release in progress takes it
    {
        std::lock_guard lock(holding->mutex);
        holding->drop_all(); // the connection is gone: nothing to answer
        committed = false;
        streaming = false;
        frame_start = {};
        next_frame_due = {};
    }
    // Runs after the inner block has released the mutex, with the timer stopped and the queue
    // empty, so no held URB is left to be answered.
    VirtualInterfaceHandler::on_disconnection(ec);
}

std::uint8_t UvcVideoStreamingHandler::request_get_interface(std::int32_t*) {
    std::lock_guard lock(holding->mutex);
    return streaming ? 1 : 0;
}

void UvcVideoStreamingHandler::request_set_interface(std::uint16_t alternate_setting, std::int32_t* status) {
    std::lock_guard lock(holding->mutex);
    if (alternate_setting == 0) {
        stop_streaming();
    } else if (alternate_setting == 1) {
        // Without a commit the request still succeeds but streaming stays off, and isochronous
        // URBs are stalled until the host commits and selects setting 1 again.
        if (committed) {
            streaming = true;
            // Equal position and length mean "between frames", so the first URB fetches a new
            // frame instead of continuing an old one.
            frame_pos = 0;
            frame_length = 0;
            fid = false;
        }
    } else {
        *status = USBIP_STATUS_EPIPE;
    }
}

// Sends at most limit bytes: a 2-byte answer with limit 1 goes out as 1 byte. The reported length
// is what set_transfer_data() returned, or 0 when there is no transfer.
void UvcVideoStreamingHandler::answer(std::uint32_t seqnum, const std::uint8_t* bytes, std::size_t count,
                                      std::uint32_t limit, TransferHandle transfer) {
    std::vector<std::uint8_t> data(bytes, bytes + std::min<std::size_t>(count, limit));
    std::size_t length = 0;
    if (transfer)
        length = transfer.get_operator()->set_transfer_data(transfer.get(), data, data.size());
    submit(UsbIpRetSubmit::create_ret_submit_with_status_and_no_iso(
        seqnum, 0, static_cast<std::uint32_t>(length), std::move(transfer)));
}

void UvcVideoStreamingHandler::handle_non_standard_request_type_control_urb(
    std::uint32_t seqnum, const UsbEndpoint&, std::uint32_t, std::uint32_t transfer_buffer_length,
    const SetupPacket& setup, TransferHandle transfer, std::error_code&) {
    // Bits 5 and 6 of bmRequestType hold the request type and 0x20 means class. 0xA1 passes, while
    // the vendor request 0xC0 gives 0x40 and is stalled.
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
            // The transfer is passed by reference and stays owned here, because the reply to a
            // SET_CUR carries no data back.
            set_probe_commit(selector == VS_COMMIT_CONTROL, transfer_buffer_length, transfer);
            return submit(
                UsbIpRetSubmit::create_ret_submit_with_status_and_no_data(seqnum, 0, transfer_buffer_length));
        case GET_CUR:
        case GET_MIN:
        case GET_MAX:
        case GET_DEF: {
            const auto bytes = probe_reply(setup.bRequest).serialize();
            return answer(seqnum, bytes.data(), bytes.size(), limit, std::move(transfer));
        }
        case GET_LEN: {
            // The control's length as a 16-bit little-endian number, so 48 is sent as the bytes 48
            // and 0.
            const std::uint8_t len[] = {48, 0};
            return answer(seqnum, len, 2, limit, std::move(transfer));
        }
        case GET_INFO: {
            // Bits 0 and 1 say that the control accepts both GET and SET requests.
            const std::uint8_t info = 3;
            return answer(seqnum, &info, 1, limit, std::move(transfer));
        }
        default:
            return reply_epipe(seqnum);
        }
    }
    if (selector == VS_STREAM_ERROR_CODE_CONTROL) {
        // GET_CUR reports 0, no error. GET_INFO reports 1, readable but not settable, and
        // accordingly a SET_CUR falls through to the stall below.
        const std::uint8_t value = setup.bRequest == GET_CUR ? 0 : 1;
        if (setup.bRequest == GET_CUR || setup.bRequest == GET_INFO)
            return answer(seqnum, &value, 1, limit, std::move(transfer));
    }
    reply_epipe(seqnum);
}

// Takes over the host's proposal and, for a commit, applies it to the source and restarts the
// frame state. A block under 26 bytes is ignored, but a commit then still goes ahead with the
// values already in probe.
void UvcVideoStreamingHandler::set_probe_commit(bool commit, std::uint32_t transfer_buffer_length,
                                                TransferHandle& transfer) {
    if (transfer) {
        const auto* r = GenericTransferOperator::record(transfer.get());
        const std::size_t n = std::min<std::size_t>(transfer_buffer_length, r->data.size());
        if (n >= 26) {
            probe.deserialize({r->data.begin(), r->data.begin() + static_cast<std::ptrdiff_t>(n)});
            // Must follow deserialize(), which has just overwritten these fields with the host's
            // bytes.
            force_device_fields(probe);
            if (source->current_format().fourcc != FOURCC_H264)
                probe.clear_uvc15_fields();
        }
    }
    if (!commit)
        return;
    std::lock_guard lock(holding->mutex);
    // Only the interval comes from the negotiation; pixel format and size stay as the source has
    // them.
    const VideoFormatInfo f = source->current_format();
    (void)source->set_format(f.fourcc, f.width, f.height, probe.dwFrameInterval);
    committed = true;
    // Read after set_format(), as are the pacing values below, so they reflect what the source
    // settled on and not what the host asked for.
    max_frame_bytes = static_cast<std::size_t>(source->max_frame_size());
    frame_data = nullptr;
    frame_length = 0;
    frame_pos = 0;
    fid = false;
    frame_start = {};
    next_frame_due = {};
    pacing_us = source->frame_interval() / 10;
}

// Works on a copy, so asking for limits or defaults leaves the negotiated values alone.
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
        // A host may propose zero to leave a field open; the reply fills in the source's own
        // value.
        if (r.dwMaxVideoFrameSize == 0)
            r.dwMaxVideoFrameSize = max_size;
        if (r.dwFrameInterval == 0)
            r.dwFrameInterval = f.default_interval;
    }
    return r;
}

void UvcVideoStreamingHandler::handle_isochronous_transfer(std::uint32_t seqnum, const UsbEndpoint& ep,
                                                           std::uint32_t, std::uint32_t,
                                                           TransferHandle transfer,
                                                           std::uint32_t num_iso_packets, std::error_code&) {
    std::lock_guard lock(holding->mutex);
    // URBs count only after a commit and alternate setting 1; before that they are stalled, not
    // queued.
    if (!streaming || !committed || !transfer)
        return reply_epipe(seqnum);
    auto* r = GenericTransferOperator::record(transfer.get());
    // The host's packet count may differ from the descriptors present, so the smaller one bounds
    // every later loop.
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
    r->actual_length = 0;
    // Read now because hold() takes over the transfer below.
    const std::size_t kept = transfer.get_operator()->allocated_bytes(transfer.get());
    if (!holding->has_room_for(kept)) {
        UF_DEBUG("已有{}个等时 URB（{} 字节）在等待，拒绝 URB {}", holding->urbs.size(), holding->bytes,
                 seqnum);
        return reply_epipe(seqnum);
    }
    // From here the queue owns the transfer. pump() answers the URB before returning if it is due,
    // or else arms the timer for it.
    holding->hold(HeldUrb{seqnum, ep, packets, std::move(transfer), kept});
    pump();
}

// Answers queued URBs from the front until the queue is empty or the front one must wait, in which
// case the alarm calls back. The caller holds the mutex. URBs that carry frame bytes go out as
// fast as they arrive; waiting applies between frames and to URBs answered without data.
void UvcVideoStreamingHandler::pump() {
    auto& urbs = holding->urbs;
    while (!urbs.empty()) {
        const Clock::time_point now = holding->clock->now();
        HeldUrb& urb = urbs.front();
        if (frame_pos >= frame_length) { // between frames
            if (now < next_frame_due)
                return holding->timer->arm(next_frame_due);
            if (!start_frame(now)) {
                // Waits out the bus time of the last dataless reply. Without it, a host that
                // resubmits each stalled URB at once would spin at full speed.
                if (now < bus_free)
                    return holding->timer->arm(bus_free);
                answer_without_data(urb,
                                    USBIP_STATUS_EPIPE); // no frame from the source: the next URB tries again
                holding->drop_front();
                continue;
            }
        }
        // The length is 0 when the source delivered an empty or null frame. A URB without usable
        // packets is answered empty as well, and the frame goes on in the next one.
        if (frame_length == 0 ||
            !can_carry_frame_bytes(*GenericTransferOperator::record(urb.transfer.get()), urb.packets)) {
            if (now < bus_free)
                return holding->timer->arm(bus_free);
            answer_without_data(urb, 0);
        } else {
            fill_and_answer(urb);
        }
        holding->drop_front();
    }
}

// On failure the cursor and schedule are untouched, so the next attempt finds the same state. On
// success it resets the cursor and books the following slot.
bool UvcVideoStreamingHandler::start_frame(Clock::time_point now) {
    VideoFrame frame;
    if (!source->get_frame(frame))
        return false;
    // Never more than the committed size; the frame's real length is what is sent. The frame is sent
    // from the source's memory: it stays put until this handler asks for the next one.
    frame_length = frame.data != nullptr
                       ? static_cast<std::size_t>(std::min<std::uint64_t>(frame.size, max_frame_bytes))
                       : 0;
    if (frame.size > max_frame_bytes)
        UF_DEBUG("帧长度{}超过协商的最大帧长{}，截断发送", frame.size, max_frame_bytes);
    frame_data = frame.data;
    frame_pos = 0;
    // Flips for each frame, so the host can see a frame boundary even if the packet marked as last
    // was lost.
    fid = !fid;
    // The clock is absolute: a frame taken a little late leaves the next one on its slot, so frames stay
    // one interval apart on average; one a whole interval behind starts the clock again from now.
    const auto interval = std::chrono::microseconds(pacing_us);
    // With a 33333 us interval and a slot at 100000, a frame taken at 110000 counts from 100000
    // and the next is due at 133333. Taken at 140000 it is over one interval late, so the clock
    // restarts and the next is due at 173333. pump() has already made sure that now is not before
    // the slot.
    const bool on_time = next_frame_due != Clock::time_point{} && now - next_frame_due < interval;
    frame_start = on_time ? next_frame_due : now;
    next_frame_due = frame_start + interval;
    return true;
}

// Spreads the rest of the frame over the URB's packets. A 1000-byte frame in 512-byte packets
// sends 510 bytes, then 490 marked as last, with actual lengths 512 and 492. The loop ends with
// the frame, so a URB never mixes two frames and its unused packets keep length 0.
void UvcVideoStreamingHandler::fill_and_answer(HeldUrb& urb) {
    auto* r = GenericTransferOperator::record(urb.transfer.get());
    std::uint32_t total = 0;
    for (std::size_t i = 0; i < urb.packets && frame_pos < frame_length; ++i) {
        auto& d = r->iso[i];
        // Too short even for the header; it also keeps d.length - 2 below from wrapping.
        if (d.length < 2)
            continue;
        const std::size_t n = std::min<std::size_t>(frame_length - frame_pos, d.length - 2);
        const bool last = frame_pos + n == frame_length;
        std::uint8_t* p = r->data.data() + d.offset;
        // The header's own length, followed by its flags: bit 7 ends the header, bit 1 marks the
        // end of the frame and bit 0 is the frame ID.
        p[0] = 0x02;
        p[1] = static_cast<std::uint8_t>(0x80 | (fid ? 0x01 : 0x00) | (last ? 0x02 : 0x00));
        std::memcpy(p + 2, frame_data + frame_pos, n);
        frame_pos += n;
        d.actual_length = static_cast<std::uint32_t>(n + 2);
        total += d.actual_length;
    }
    // Puts pump() back between frames, so the next URB waits for the next slot.
    if (frame_pos >= frame_length)
        frame_pos = frame_length = 0;
    r->actual_length = total;
    // Counts all descriptors of the record, including those past urb.packets, which were zeroed on
    // arrival. It is read before the transfer moves into the reply.
    const auto descriptors = static_cast<std::uint32_t>(r->iso.size());
    submit(UsbIpRetSubmit::create_ret_submit(urb.seqnum, 0, total, 0, descriptors, std::move(urb.transfer)));
}

// Empty (status 0) or stalled; either way the bus would have taken the URB's packets' time.
void UvcVideoStreamingHandler::answer_without_data(HeldUrb& urb, std::int32_t status) {
    // Sets the earliest time for the next dataless reply; pump() has already waited for the
    // previous one.
    bus_free = holding->clock->now() + bus_time(urb);
    // The stall does not take the transfer; it is freed when pump() drops the entry.
    if (status != 0)
        return reply_epipe(urb.seqnum);
    const auto descriptors =
        static_cast<std::uint32_t>(GenericTransferOperator::record(urb.transfer.get())->iso.size());
    submit(UsbIpRetSubmit::create_ret_submit(urb.seqnum, 0, 0, 0, descriptors, std::move(urb.transfer)));
}

// Streaming ended: every held URB completes empty now, in order.
void UvcVideoStreamingHandler::answer_all_held() {
    auto& urbs = holding->urbs;
    // No pacing here. The descriptors were cleared on arrival, so each packet reports status 0 and
    // length 0.
    for (auto& urb : urbs) {
        const auto descriptors =
            static_cast<std::uint32_t>(GenericTransferOperator::record(urb.transfer.get())->iso.size());
        submit(UsbIpRetSubmit::create_ret_submit(urb.seqnum, 0, 0, 0, descriptors, std::move(urb.transfer)));
    }
    holding->drop_all();
}

// One endpoint interval per packet: 8 packets at 125 us take 1000 us. High speed is assumed when
// no device handler is attached.
std::chrono::microseconds UvcVideoStreamingHandler::bus_time(const HeldUrb& urb) const {
    const UsbSpeed speed =
        device_handler != nullptr ? device_handler->get_transfer_scheduler().bus_speed() : UsbSpeed::high;
    // A URB without packets still counts as one interval, so its reply is paced too.
    return TransferScheduler::endpoint_interval(urb.endpoint, speed) *
           static_cast<std::int64_t>(std::max<std::size_t>(urb.packets, 1));
}

} // namespace usbferry
