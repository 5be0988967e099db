/*
 * Plays the video control side of a virtual camera: it builds the class descriptor, answers class
 * requests and delivers status packets on the interrupt endpoint. Control requests are routed by
 * entity, then selector, then request code, and end in answer(), answer_empty() or reply_epipe().
 * Status packets and waiting URBs meet in status_queue: handle_interrupt_transfer() parks a URB,
 * send_vc_status() queues a packet, and pump() pairs them. Packets and the responder are guarded
 * by packet_mutex, parked URBs by urb_mutex, and pairing needs both. on_disconnection() closes the
 * queue and on_new_connection() reopens it.
 */
#include "usbferry/uvc/uvc_video_control_handler.h"

#include "detail/log.h"
#include "usbferry/uvc/uvc_video_streaming_handler.h"
#include "uvc/uvc_requests.h"

#include <algorithm>
#include <array>
#include <memory>

namespace usbferry {

using UsbIpResponse::UsbIpRetSubmit;
using UsbIpResponse::UsbIpRetUnlink;

namespace {

using namespace uvc;

constexpr std::uint8_t VC_VIDEO_POWER_MODE_CONTROL = 1;
constexpr std::uint8_t VC_REQUEST_ERROR_CODE_CONTROL = 2;

struct ProcessingControl {
    std::uint8_t selector;
    std::int16_t current, minimum, maximum, fallback, resolution;
};

// Fixed values: a SET_CUR is accepted and changes nothing.
constexpr std::array<ProcessingControl, 6> processing_controls{{
    {2, 128, 0, 255, 128, 1}, // brightness
    {3, 128, 0, 255, 128, 1}, // contrast
    {6, 0, -180, 180, 0, 1},  // hue
    {7, 128, 0, 255, 128, 1}, // saturation
    {8, 2, 0, 15, 2, 1},      // sharpness
    {4, 64, 0, 255, 64, 1},   // gain
}};

// Returns null for a selector outside the table; the caller then reports zeros, with a resolution
// of 1, instead of failing.
const ProcessingControl* find_control(std::uint8_t selector) {
    for (const auto& c : processing_controls) {
        if (c.selector == selector)
            return &c;
    }
    return nullptr;
}

std::size_t packet_bytes(const UsbEndpoint& ep) {
    // 0x1400 means 1024 bytes and 2 extra transactions per microframe: 1024 * 3 = 3072.
    return std::size_t{ep.max_packet_size & 0x7FFu} * (((ep.max_packet_size >> 11) & 3u) + 1);
}

// The status endpoint returns one status packet at most, so its IN transfers get a buffer of one
// packet, whatever length the host asks for: a URB waiting there for a packet keeps no more.
class OnePacketInOperator final : public GenericTransferOperator {
public:
    explicit OnePacketInOperator(std::size_t packet)
        : bound(packet) {}
    void* alloc_transfer_handle(std::size_t buffer_length, std::size_t iso_count,
                                const UsbIpHeaderBasic& header, const SetupPacket& setup) override {
        // Direction 1 is IN in USB/IP. With a 16-byte packet, a 4096-byte IN request gets 16
        // bytes; OUT keeps its full length.
        const std::size_t length = header.direction == 1 ? std::min(buffer_length, bound) : buffer_length;
        return GenericTransferOperator::alloc_transfer_handle(length, iso_count, header, setup);
    }

private:
    std::size_t bound;
};

// The largest packet of the interface's IN endpoints; without one, nothing to bound.
std::unique_ptr<TransferOperator> status_operator(UsbInterface& interface) {
    // Taken over all alternate settings, because one operator serves the whole interface.
    std::size_t largest = 0;
    bool any = false;
    for (const auto& setting : interface.alt_endpoints) {
        for (const auto& ep : setting) {
            if (ep.is_in()) {
                largest = std::max(largest, packet_bytes(ep));
                any = true;
            }
        }
    }
    if (!any)
        return nullptr;
    return std::make_unique<OnePacketInOperator>(largest);
}

// Low byte first, two's complement for negatives: -180 is 0xFF4C and becomes 4C FF.
std::vector<std::uint8_t> le16(std::int32_t v) {
    return {static_cast<std::uint8_t>(v), static_cast<std::uint8_t>(static_cast<std::uint32_t>(v) >> 8)};
}

} // namespace

// The endpoints are measured here, so they must be in the interface before the handler is
// constructed.
UvcVideoControlHandler::UvcVideoControlHandler(UsbInterface& handled_interface, StringPool& pool)
    : VirtualInterfaceHandler(handled_interface, pool, status_operator(handled_interface)) {}

UvcVideoControlHandler::~UvcVideoControlHandler() = default;

// Only the pointer is kept, so the streaming handler must outlive its use here or be reset to
// null.
void UvcVideoControlHandler::set_vs_handler(UvcVideoStreamingHandler* handler) {
    vs_handler = handler;
}

void UvcVideoControlHandler::on_setup_interface_handlers() {
    build_class_descriptor();
}

void UvcVideoControlHandler::build_class_descriptor() {
    // Built once: a streaming handler set afterwards no longer changes the interface number
    // inside.
    if (descriptor_built)
        return;
    const std::uint8_t streaming_interface =
        vs_handler != nullptr ? vs_handler->get_interface().interface_number : 1;
    // The block lengths 13 + 18 + 13 + 9 = 53 must equal the 0x35 in the header. The ids 1, 2 and
    // 3 are the entities that handle_non_standard_request_type_control_urb() tests for.
    class_descriptor = {
        0x0D, 0x24, 0x01, 0x50, 0x01, 0x35, 0x00, 0xC0, 0xFC, 0x9B, 0x01, 0x01, streaming_interface, // header
        0x12, 0x24, 0x02, 0x01, 0x01, 0x02, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00,
        0x00,                                                                         // camera
        0x03, 0x00, 0x00, 0x00,                                                       // no controls
        0x0D, 0x24, 0x05, 0x02, 0x01, 0x00, 0x00, 0x03, 0x1F, 0x02, 0x00, 0x00, 0x00, // processing
        0x09, 0x24, 0x03, 0x03, 0x01, 0x01, 0x00, 0x02, 0x00,                         // output
    };
    descriptor_built = true;
}

std::vector<std::uint8_t> UvcVideoControlHandler::get_class_specific_descriptor() {
    return class_descriptor;
}

std::vector<std::uint8_t> UvcVideoControlHandler::request_get_descriptor(std::uint8_t type, std::uint8_t,
                                                                         std::uint16_t,
                                                                         std::int32_t* status) {
    // `status` is written only on refusal; the caller's value stands on success.
    if (type == CS_INTERFACE)
        return class_descriptor;
    *status = USBIP_STATUS_EPIPE;
    return {};
}

void UvcVideoControlHandler::answer(std::uint32_t seqnum, std::vector<std::uint8_t> bytes,
                                    std::uint32_t limit, TransferHandle transfer) {
    // A reply longer than the host asked for is cut, not refused: a 2-byte value with limit 1
    // sends its low byte.
    if (bytes.size() > limit)
        bytes.resize(limit);
    std::size_t count = 0;
    // The count must be taken before the transfer is moved into the reply; without a transfer it
    // stays 0.
    if (transfer)
        count = transfer.get_operator()->set_transfer_data(transfer.get(), bytes, bytes.size());
    submit(UsbIpRetSubmit::create_ret_submit_with_status_and_no_iso(
        seqnum, 0, static_cast<std::uint32_t>(count), std::move(transfer)));
}

void UvcVideoControlHandler::answer_empty(std::uint32_t seqnum, TransferHandle transfer) {
    submit(UsbIpRetSubmit::create_ret_submit_with_status_and_no_iso(seqnum, 0, 0, std::move(transfer)));
}

void UvcVideoControlHandler::handle_non_standard_request_type_control_urb(
    std::uint32_t seqnum, const UsbEndpoint&, std::uint32_t, std::uint32_t transfer_buffer_length,
    const SetupPacket& setup, TransferHandle transfer, std::error_code&) {
    // Bits 5 and 6 give the request type, and 0x20 is class; standard and vendor requests are
    // stalled.
    if ((setup.bmRequestType & 0x60) != 0x20)
        return reply_epipe(seqnum);
    const std::uint8_t request = setup.bRequest;
    // wValue 0x0200 with wIndex 0x0200 selects brightness (selector 2) on the processing unit
    // (entity 2).
    const auto selector = static_cast<std::uint8_t>(setup.wValue >> 8);
    const auto entity = static_cast<std::uint8_t>(setup.wIndex >> 8);
    const std::uint32_t limit = std::min<std::uint32_t>(transfer_buffer_length, setup.wLength);

    if (request == 6) { // GET_DESCRIPTOR sent as a class request
        if (selector == CS_INTERFACE)
            return answer(seqnum, class_descriptor, transfer_buffer_length, std::move(transfer));
        return reply_epipe(seqnum);
    }
    if (entity == 1 || entity == 3) // camera input and streaming output terminals: nothing to control
        return answer_empty(seqnum, std::move(transfer));
    if (entity == 2) {
        const ProcessingControl* control = find_control(selector);
        switch (request) {
        case SET_CUR:
            return answer_empty(seqnum, std::move(transfer));
        case GET_CUR:
            return answer(seqnum, le16(control ? control->current : 0), limit, std::move(transfer));
        case GET_MIN:
            return answer(seqnum, le16(control ? control->minimum : 0), limit, std::move(transfer));
        case GET_MAX:
            return answer(seqnum, le16(control ? control->maximum : 0), limit, std::move(transfer));
        case GET_DEF:
            return answer(seqnum, le16(control ? control->fallback : 0), limit, std::move(transfer));
        case GET_RES:
            return answer(seqnum, le16(control ? control->resolution : 1), limit, std::move(transfer));
        case GET_LEN:
            return answer(seqnum, le16(2), limit, std::move(transfer));
        case GET_INFO:
            // Bit 0 says GET works and bit 1 SET, so 3 is both and 0 an unsupported control.
            return answer(seqnum, {static_cast<std::uint8_t>(control ? 3 : 0)}, limit, std::move(transfer));
        default:
            return reply_epipe(seqnum);
        }
    }
    // Entity 0 is the interface itself; ids not in the descriptor are stalled.
    if (entity != 0)
        return reply_epipe(seqnum);

    if (selector == VC_VIDEO_POWER_MODE_CONTROL) {
        switch (request) {
        case SET_CUR: {
            const auto* r = transfer ? GenericTransferOperator::record(transfer.get()) : nullptr;
            if (r != nullptr && transfer_buffer_length > 0 && !r->data.empty()) {
                power_on = r->data[0] != 0;
                // Switching off also ends streaming; switching on does not restart it here.
                if (!power_on && vs_handler != nullptr)
                    vs_handler->notify_stop_streaming();
            }
            return answer_empty(seqnum, std::move(transfer));
        }
        case GET_CUR:
            return answer(seqnum, {static_cast<std::uint8_t>(power_on ? 1 : 0)}, limit, std::move(transfer));
        case GET_INFO:
            return answer(seqnum, {3}, limit, std::move(transfer));
        default:
            return reply_epipe(seqnum);
        }
    }
    if (selector == VC_REQUEST_ERROR_CODE_CONTROL) {
        switch (request) {
        case GET_CUR:
            // No failure is recorded, so the code reported is constantly 0, no error.
            return answer(seqnum, {0}, limit, std::move(transfer));
        case GET_INFO:
            return answer(seqnum, {1}, limit, std::move(transfer));
        default:
            return reply_epipe(seqnum);
        }
    }
    reply_epipe(seqnum);
}

// ---- interrupt status endpoint ---------------------------------------------------------------------------

void UvcVideoControlHandler::handle_interrupt_transfer(std::uint32_t seqnum, const UsbEndpoint& ep,
                                                       std::uint32_t, std::uint32_t transfer_buffer_length,
                                                       TransferHandle transfer, std::error_code&) {
    if (!ep.is_in())
        return reply_epipe(seqnum);
    // scoped_lock takes both mutexes without deadlock, whatever order another thread uses.
    std::scoped_lock lock(status_queue.packet_mutex, status_queue.urb_mutex);
    if (status_queue.closed)
        return; // no connection: dropped, its transfer freed
    auto& parked = status_queue.parked_urbs[ep.address];
    // A packet goes directly to this URB only if none is waiting ahead of it on the endpoint.
    if (parked.empty() && !status_queue.pending_packets.empty()) {
        complete_with_oldest_packet(seqnum, transfer_buffer_length, std::move(transfer));
        return;
    }
    // The cap counts per endpoint address and bounds what a host can make the device hold.
    if (parked.size() >= MAX_PARKED_URBS) {
        UF_WARN("端点{:02x}等待状态包的 URB 已达上限{}，拒绝 URB {}", ep.address, MAX_PARKED_URBS, seqnum);
        return reply_epipe(seqnum);
    }
    parked.push_back(ParkedUrb{seqnum, transfer_buffer_length, std::move(transfer)});
    pump();
}

// The caller holds both mutexes and has checked that a packet is pending, since front() on an
// empty queue is undefined.
void UvcVideoControlHandler::complete_with_oldest_packet(std::uint32_t seqnum,
                                                         std::uint32_t transfer_buffer_length,
                                                         TransferHandle transfer) {
    auto packet = std::move(status_queue.pending_packets.front());
    status_queue.pending_packets.pop_front();
    // A packet longer than the URB is cut and its rest dropped: 16 bytes into an 8-byte URB
    // deliver 8.
    const std::size_t n = std::min<std::size_t>(transfer_buffer_length, packet.size());
    std::size_t length = 0;
    if (transfer)
        length = transfer.get_operator()->set_transfer_data(transfer.get(), packet, n);
    if (status_queue.responder != nullptr) {
        status_queue.responder->submit_ret_submit(UsbIpRetSubmit::create_ret_submit_ok_with_no_iso(
            seqnum, static_cast<std::uint32_t>(length), std::move(transfer)));
    }
}

// Runs with both mutexes held. On return either no packet is pending or no URB is parked, so
// neither waits while the other is available.
void UvcVideoControlHandler::pump() {
    while (!status_queue.pending_packets.empty()) {
        auto it = std::find_if(status_queue.parked_urbs.begin(), status_queue.parked_urbs.end(),
                               [](const auto& entry) { return !entry.second.empty(); });
        if (it == status_queue.parked_urbs.end())
            return;
        ParkedUrb urb = std::move(it->second.front());
        it->second.pop_front();
        complete_with_oldest_packet(urb.seqnum, urb.transfer_buffer_length, std::move(urb.transfer));
    }
}

void UvcVideoControlHandler::send_vc_status(std::vector<std::uint8_t> packet) {
    std::scoped_lock lock(status_queue.packet_mutex, status_queue.urb_mutex);
    if (status_queue.closed)
        return;
    // Without a parked URB the packet stays queued until handle_interrupt_transfer() brings one.
    status_queue.pending_packets.push_back(std::move(packet));
    pump();
}

void UvcVideoControlHandler::handle_unlink_seqnum(std::uint32_t unlink_seqnum, std::uint32_t cmd_seqnum) {
    bool removed = false;
    {
        // Completion also needs urb_mutex, so a URB is either answered or removed here, not both.
        std::lock_guard lock(status_queue.urb_mutex);
        for (auto& [address, queue] : status_queue.parked_urbs) {
            const auto it = std::find_if(queue.begin(), queue.end(),
                                         [&](const ParkedUrb& urb) { return urb.seqnum == unlink_seqnum; });
            if (it != queue.end()) {
                queue.erase(it);
                removed = true;
                break;
            }
        }
    }
    // ECONNRESET tells the host the URB was cancelled; 0 that it was no longer waiting here, for
    // instance already answered.
    submit(UsbIpRetUnlink::create_ret_unlink(cmd_seqnum, removed ? USBIP_STATUS_ECONNRESET : 0));
}

void UvcVideoControlHandler::on_new_connection(TransferResponder& new_responder, std::error_code& ec) {
    VirtualInterfaceHandler::on_new_connection(new_responder, ec);
    std::lock_guard lock(status_queue.packet_mutex);
    status_queue.responder = &new_responder;
    status_queue.closed = false;
    // Packets queued for an earlier connection are not delivered to the new one.
    status_queue.pending_packets.clear();
}

void UvcVideoControlHandler::on_disconnection(std::error_code& ec) {
    {
        // Waits for a completion in progress, so the queue does not use the responder after this
        // block.
        std::lock_guard lock(status_queue.packet_mutex);
        // Closed first: a URB arriving between the two locked blocks is dropped, not parked, so
        // none is left after the clear below.
        status_queue.closed = true;
        status_queue.responder = nullptr;
        status_queue.pending_packets.clear();
    }
    {
        std::lock_guard lock(status_queue.urb_mutex);
        status_queue.parked_urbs.clear();
    }
    VirtualInterfaceHandler::on_disconnection(ec);
}

} // namespace usbferry
