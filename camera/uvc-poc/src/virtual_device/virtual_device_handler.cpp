/*
 * Answers USB/IP traffic for a simulated device by sorting each URB by its endpoint's transfer
 * type and passing it to the virtual handler of the interface concerned. Interface handlers are
 * first linked to the device and their endpoints entered in the routing table; a connection then
 * brings in the responder, the scheduler and the handlers, in that order. Replies from here leave
 * through submit, which uses the responder shared under responder_mutex. Device strings live in a
 * pool, and the class keeps only their indices, which the descriptors quote.
 */
#include "usbferry/virtual_device/virtual_device_handler.h"

#include "detail/log.h"
#include "usbferry/error.h"
#include "usbferry/virtual_device/virtual_device_transfer_operator.h"
#include "usbferry/virtual_device/virtual_interface_handler.h"

namespace usbferry {

using UsbIpResponse::UsbIpRetSubmit;
using UsbIpResponse::UsbIpRetUnlink;

// The base receives the routing operator that setup_interface_handlers later looks for. Endpoint 0
// is sized from the same speed the scheduler is given, so the speed has to be set on the device
// beforehand. Three strings get their indices here; no serial string is created.
VirtualDeviceHandler::VirtualDeviceHandler(UsbDevice& handled_device, StringPool& pool, Version version)
    : AbstDeviceHandler(handled_device, std::make_unique<VirtualDeviceTransferOperator>())
    , string_pool(pool)
    , usb_version(version)
    , transfer_scheduler(handled_device.speed) {
    change_device_ep0_max_size_by_speed();
    string_configuration_value = string_pool.new_string(L"Default Configuration");
    string_manufacturer_value = string_pool.new_string(L"Usbferry");
    string_product_value = string_pool.new_string(L"Usbferry Virtual Device");
}

// The scheduler member stops its thread when it is destroyed, before the base frees the operator.
VirtualDeviceHandler::~VirtualDeviceHandler() = default;

// Sets both directions of endpoint 0 together, because the descriptors quote only the IN side.
// Switching on the raw integer lets the values 0 and 4 be matched without a named enumerator.
void VirtualDeviceHandler::change_device_ep0_max_size_by_speed() {
    std::uint16_t size = 0;
    switch (static_cast<std::uint32_t>(device.speed)) {
    case static_cast<std::uint32_t>(UsbSpeed::low):
        size = 8;
        break;
    case static_cast<std::uint32_t>(UsbSpeed::full):
    case static_cast<std::uint32_t>(UsbSpeed::high):
    case 4:
    case static_cast<std::uint32_t>(UsbSpeed::super):
    case static_cast<std::uint32_t>(UsbSpeed::super_plus):
        size = 64;
        break;
    case 0:
        UF_WARN("Unknown device speed");
        size = 8;
        break;
    // Returns before the assignments, so an unrecognised speed leaves the packet sizes as they
    // were.
    default:
        UF_WARN("invalid speed value");
        return;
    }
    device.ep0_in.max_packet_size = size;
    device.ep0_out.max_packet_size = size;
}

// Collects the virtual handlers in interface order, skipping interfaces with no handler or one of
// another kind, so a position in this list need not equal the interface number. The pointers are
// borrowed from the interfaces. The list is rebuilt on each call.
std::vector<VirtualInterfaceHandler*> VirtualDeviceHandler::interface_handlers() const {
    std::vector<VirtualInterfaceHandler*> handlers;
    for (auto& interface : device.interfaces) {
        if (auto* handler = dynamic_cast<VirtualInterfaceHandler*>(interface.handler.get()))
            handlers.push_back(handler);
    }
    return handlers;
}

void VirtualDeviceHandler::setup_interface_handlers() {
    // Null if the device uses some other transfer operator. The handlers are then still linked and
    // set up, only without endpoint routing.
    auto* routing = dynamic_cast<VirtualDeviceTransferOperator*>(transfer_operator.get());
    for (auto& interface : device.interfaces) {
        auto* handler = dynamic_cast<VirtualInterfaceHandler*>(interface.handler.get());
        if (handler == nullptr)
            continue;
        handler->set_device_handler(this);
        if (routing != nullptr) {
            // Walks every alternate setting, since an endpoint may exist only in a later one. An
            // address repeated across settings just stores the same pointer again; if two
            // interfaces used one address, the later interface would win.
            for (const auto& setting : interface.alt_endpoints) {
                for (const auto& endpoint : setting)
                    routing->register_endpoint_operator(endpoint.address, &handler->get_transfer_operator());
            }
        }
        // Comes last so that the handler's own setup can already use the device handler and the
        // registered endpoints.
        handler->on_setup_interface_handlers();
    }
}

// Either every interface handler accepts the connection or the whole start is undone and ec holds
// the error. Pass ec in cleared: an old error that the first handler leaves in place would count
// as its failure.
void VirtualDeviceHandler::on_new_connection(TransferResponder& new_responder, std::error_code& ec) {
    // Registered before anything else starts, so a reply submitted while the handlers are starting
    // already has somewhere to go.
    register_responder(new_responder);
    if (use_transfer_scheduler)
        transfer_scheduler.start();
    const auto handlers = interface_handlers();
    for (std::size_t i = 0; i < handlers.size(); ++i) {
        handlers[i]->on_new_connection(new_responder, ec);
        if (!ec)
            continue;
        // Only the handlers that had started are told to disconnect, not the one that failed. If
        // the third handler fails, i is 2 and handlers 0 and 1 are undone. Their errors go to a
        // separate variable so that ec keeps the original cause.
        for (std::size_t k = 0; k < i; ++k) {
            std::error_code ignored;
            handlers[k]->on_disconnection(ignored);
        }
        if (use_transfer_scheduler)
            transfer_scheduler.stop();
        remove_responder();
        return;
    }
}

void VirtualDeviceHandler::on_disconnection(std::error_code&) {
    // The scheduler stops before the interface handlers are torn down.
    if (use_transfer_scheduler)
        transfer_scheduler.stop();
    for (auto* handler : interface_handlers()) {
        // A fresh error code for each handler: one failure is logged and the remaining handlers
        // are still disconnected. The caller's ec is never set.
        std::error_code ec;
        handler->on_disconnection(ec);
        if (ec)
            UF_WARN("接口 handler on_disconnection 出错：{}", ec.message());
    }
    // Last, so that handlers can still submit replies while they shut down.
    remove_responder();
}

// Looks for the URB in the scheduler, then in each interface, and stops at the first that gives it
// up. The two numbers must not be mixed: if command 12 asks to unlink URB 7, the search uses 7 and
// the reply carries 12.
void VirtualDeviceHandler::handle_unlink_seqnum(std::uint32_t unlink_seqnum, std::uint32_t cmd_seqnum) {
    // The flag is tested first, so an unused scheduler is not asked. Success means the URB was
    // taken back before completion, which the host learns as ECONNRESET.
    if (use_transfer_scheduler && transfer_scheduler.cancel(unlink_seqnum)) {
        submit(UsbIpRetUnlink::create_ret_unlink(cmd_seqnum, USBIP_STATUS_ECONNRESET));
        return;
    }
    const auto handlers = interface_handlers();
    // A URB an interface still holds is taken back like one the scheduler holds; only then does no
    // interface answer for itself, which would answer the same unlink twice.
    for (auto* handler : handlers) {
        if (handler->cancel_held_urb(unlink_seqnum)) {
            submit(UsbIpRetUnlink::create_ret_unlink(cmd_seqnum, USBIP_STATUS_ECONNRESET));
            return;
        }
    }
    // Nobody held the URB, so the handlers are told about the unlink and the answer is left to
    // them.
    for (auto* handler : handlers)
        handler->handle_unlink_seqnum(unlink_seqnum, cmd_seqnum);
}

// The null test and the call share one lock, so code taking the same mutex cannot clear the
// responder between them. Without a responder the reply is dropped silently, which covers work
// that finishes after a disconnect.
void VirtualDeviceHandler::submit(UsbIpRetSubmit&& reply) {
    std::lock_guard lock(responder_mutex);
    if (responder != nullptr)
        responder->submit_ret_submit(std::move(reply));
}

void VirtualDeviceHandler::submit(UsbIpRetUnlink&& reply) {
    std::lock_guard lock(responder_mutex);
    if (responder != nullptr)
        responder->submit_ret_unlink(std::move(reply));
}

// Only the transfer member is moved out of cmd, so the other arguments can be read from it in
// whatever order they are evaluated.
void VirtualDeviceHandler::receive_urb(UsbIpCommand::UsbIpCmdSubmit cmd, UsbEndpoint ep,
                                       std::optional<UsbInterface> interface, std::error_code& ec) {
    dispatch_urb(cmd.header.seqnum, ep, interface, cmd.transfer_flags, cmd.transfer_buffer_length,
                 cmd.number_of_packets, cmd.setup, std::move(cmd.transfer), ec);
}

void VirtualDeviceHandler::dispatch_urb(std::uint32_t seqnum, const UsbEndpoint& ep,
                                        std::optional<UsbInterface>& interface, std::uint32_t transfer_flags,
                                        std::uint32_t transfer_buffer_length, std::uint32_t number_of_packets,
                                        const SetupPacket& setup, TransferHandle transfer,
                                        std::error_code& ec) {
    const std::uint8_t type = ep.attributes & 0x03;
    // Control transfers are settled before the interface check, because endpoint 0 belongs to the
    // device and may come without an interface.
    if (type == 0) {
        handle_control_urb(seqnum, ep, transfer_flags, transfer_buffer_length, setup, std::move(transfer),
                           ec);
        return;
    }
    // Reported through ec and not as a reply to the host, unlike an interface that exists but has
    // no virtual handler.
    if (!interface) {
        UF_ERROR("非控制传输却不存在目标接口");
        ec = make_error_code(ErrorType::internal_error);
        return;
    }
    switch (type) {
    case 2:
        handle_bulk_transfer(seqnum, ep, *interface, transfer_flags, transfer_buffer_length,
                             std::move(transfer), ec);
        break;
    case 3:
        handle_interrupt_transfer(seqnum, ep, *interface, transfer_flags, transfer_buffer_length,
                                  std::move(transfer), ec);
        break;
    // Two bits allow four values, and 0, 2 and 3 are taken, so only 1, isochronous, gets here.
    default: {
        // USB/IP marks a URB without isochronous packets with 0xFFFFFFFF. Turned into 0, it cannot
        // be mistaken for a count of some four billion packets.
        const std::uint32_t packets = number_of_packets == 0xFFFFFFFF ? 0 : number_of_packets;
        handle_isochronous_transfer(seqnum, ep, *interface, transfer_flags, transfer_buffer_length,
                                    std::move(transfer), packets, ec);
    }
    }
}

namespace {

// One null result covers both a missing handler and a handler of another kind, so callers need a
// single test.
VirtualInterfaceHandler* virtual_handler_of(UsbInterface& interface) {
    return dynamic_cast<VirtualInterfaceHandler*>(interface.handler.get());
}

} // namespace

void VirtualDeviceHandler::handle_bulk_transfer(std::uint32_t seqnum, const UsbEndpoint& ep,
                                                UsbInterface& interface, std::uint32_t transfer_flags,
                                                std::uint32_t transfer_buffer_length, TransferHandle transfer,
                                                std::error_code& ec) {
    // With a handler present, the transfer and the duty to answer pass to it, and nothing is
    // submitted here.
    if (auto* handler = virtual_handler_of(interface)) {
        handler->handle_bulk_transfer(seqnum, ep, transfer_flags, transfer_buffer_length, std::move(transfer),
                                      ec);
        return;
    }
    UF_ERROR("端点{:04x}所在的接口没注册handler", ep.address);
    // The host waits for an answer to each URB, so one is sent even with nobody to serve it. EPIPE
    // reads as a stalled endpoint, and ec stays untouched.
    submit(UsbIpRetSubmit::create_ret_submit_epipe_without_data(seqnum, 0));
}

void VirtualDeviceHandler::handle_interrupt_transfer(std::uint32_t seqnum, const UsbEndpoint& ep,
                                                     UsbInterface& interface, std::uint32_t transfer_flags,
                                                     std::uint32_t transfer_buffer_length,
                                                     TransferHandle transfer, std::error_code& ec) {
    if (auto* handler = virtual_handler_of(interface)) {
        handler->handle_interrupt_transfer(seqnum, ep, transfer_flags, transfer_buffer_length,
                                           std::move(transfer), ec);
        return;
    }
    // Same fallback as for bulk: a logged error and an EPIPE reply under the URB's own sequence
    // number.
    UF_ERROR("端点{:04x}所在的接口没注册handler", ep.address);
    submit(UsbIpRetSubmit::create_ret_submit_epipe_without_data(seqnum, 0));
}

void VirtualDeviceHandler::handle_isochronous_transfer(std::uint32_t seqnum, const UsbEndpoint& ep,
                                                       UsbInterface& interface, std::uint32_t transfer_flags,
                                                       std::uint32_t transfer_buffer_length,
                                                       TransferHandle transfer, std::uint32_t num_iso_packets,
                                                       std::error_code& ec) {
    // The packet count arrives already cleaned by dispatch_urb, so a handler can loop up to it
    // directly; 0 means no packets.
    if (auto* handler = virtual_handler_of(interface)) {
        handler->handle_isochronous_transfer(seqnum, ep, transfer_flags, transfer_buffer_length,
                                             std::move(transfer), num_iso_packets, ec);
        return;
    }
    UF_ERROR("端点{:04x}所在的接口没注册handler", ep.address);
    submit(UsbIpRetSubmit::create_ret_submit_epipe_without_data(seqnum, 0));
}

// ---- strings ---------------------------------------------------------------------------------------------

namespace {

// Index 0 is reserved for the language list, so here it can stand for "no string yet". The index
// is taken by reference: the first call stores the new one, say 4, and later calls replace the
// text under 4. Descriptors that already quoted 4 stay valid.
void change_or_add(StringPool& pool, std::uint8_t& index, const std::wstring& text) {
    if (index != 0)
        pool.change_string(index, text);
    else
        index = pool.new_string(text);
}

} // namespace

void VirtualDeviceHandler::change_string_configuration(const std::wstring& text) {
    change_or_add(string_pool, string_configuration_value, text);
}
void VirtualDeviceHandler::change_string_manufacturer(const std::wstring& text) {
    change_or_add(string_pool, string_manufacturer_value, text);
}
void VirtualDeviceHandler::change_string_product(const std::wstring& text) {
    change_or_add(string_pool, string_product_value, text);
}
void VirtualDeviceHandler::change_string_serial(const std::wstring& text) {
    change_or_add(string_pool, string_serial_value, text);
}

// A missing string and an empty one both come back as empty text, so callers cannot tell them
// apart.
std::wstring VirtualDeviceHandler::get_string_manufacturer() const {
    return string_pool.get_string(string_manufacturer_value).value_or(std::wstring{});
}
std::wstring VirtualDeviceHandler::get_string_product() const {
    return string_pool.get_string(string_product_value).value_or(std::wstring{});
}
std::wstring VirtualDeviceHandler::get_string_serial() const {
    return string_pool.get_string(string_serial_value).value_or(std::wstring{});
}

// The flag is read again at connect, unlink and disconnect, so change it only between connections.
// Switched off in mid-connection, it would make on_disconnection skip stopping a running
// scheduler.
void VirtualDeviceHandler::set_use_transfer_scheduler(bool use) {
    use_transfer_scheduler = use;
}

// Returns the same value that the configuration descriptor advertises, so the two agree. The
// status is left alone.
std::uint8_t VirtualDeviceHandler::request_get_configuration(std::int32_t*) {
    return device.configuration_value;
}

} // namespace usbferry
