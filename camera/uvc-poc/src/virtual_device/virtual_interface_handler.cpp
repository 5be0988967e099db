/*
 * Gives a virtual interface its default answers. Transfers that reach these handlers are refused
 * with an EPIPE reply, while the standard requests report success or EPIPE through a status
 * pointer and leave sending the reply to their caller. Replies made here pass through submit,
 * which needs the responder set by on_new_connection and cleared by on_disconnection. The
 * interface's name stays in the string pool, and the handler keeps only its index there.
 */
#include "usbferry/virtual_device/virtual_interface_handler.h"

#include "detail/log.h"

namespace usbferry {

using UsbIpResponse::UsbIpRetSubmit;
using UsbIpResponse::UsbIpRetUnlink;

// A null op is replaced by a GenericTransferOperator, so a caller that needs no special buffers
// can pass nothing.
VirtualInterfaceHandler::VirtualInterfaceHandler(UsbInterface& handled_interface, StringPool& pool,
                                                 std::unique_ptr<TransferOperator> op)
    : AbstInterfaceHandler(handled_interface)
    , transfer_operator(op ? std::move(op) : std::make_unique<GenericTransferOperator>())
    , string_pool(pool) {
    // Only the returned index is stored. get_string_interface has to ask the pool for the text, so
    // it sees later changes.
    string_interface_value = string_pool.new_string(L"Usbferry Virtual Interface");
}

VirtualInterfaceHandler::~VirtualInterfaceHandler() = default;

// The responder is borrowed: it has to stay alive until on_disconnection clears the pointer.
void VirtualInterfaceHandler::on_new_connection(TransferResponder& new_responder, std::error_code&) {
    responder = &new_responder;
}

void VirtualInterfaceHandler::on_disconnection(std::error_code&) {
    responder = nullptr;
}

// The qualified name matters, because an unqualified call here would call this same method without
// end.
void VirtualInterfaceHandler::handle_unlink_seqnum(std::uint32_t unlink_seqnum, std::uint32_t cmd_seqnum) {
    AbstInterfaceHandler::handle_unlink_seqnum(unlink_seqnum, cmd_seqnum);
}

void VirtualInterfaceHandler::on_setup_interface_handlers() {}

// Outside a connection the reply is dropped without an error and is not queued for the next one.
// The reply is moved from only when there is a responder.
void VirtualInterfaceHandler::submit(UsbIpRetSubmit&& reply) {
    if (responder != nullptr)
        responder->submit_ret_submit(std::move(reply));
}

void VirtualInterfaceHandler::submit(UsbIpRetUnlink&& reply) {
    if (responder != nullptr)
        responder->submit_ret_unlink(std::move(reply));
}

// Reusing the seqnum of the request lets the host match the refusal to its URB. The reply carries
// no data.
void VirtualInterfaceHandler::reply_epipe(std::uint32_t seqnum) {
    submit(UsbIpRetSubmit::create_ret_submit_epipe_without_data(seqnum, 0));
}

// The lengths and the transfer handle are ignored, and the error code stays untouched: a refusal
// is an answer to the host, not a failure reported to the caller.
void VirtualInterfaceHandler::handle_bulk_transfer(std::uint32_t seqnum, const UsbEndpoint& ep, std::uint32_t,
                                                   std::uint32_t, TransferHandle, std::error_code&) {
    UF_TRACE("虚拟接口在端口{:04x}默认实现的块传输实现", ep.address);
    reply_epipe(seqnum);
}

void VirtualInterfaceHandler::handle_interrupt_transfer(std::uint32_t seqnum, const UsbEndpoint& ep,
                                                        std::uint32_t, std::uint32_t, TransferHandle,
                                                        std::error_code&) {
    UF_TRACE("虚拟接口在端口{:04x}默认实现的中断传输实现", ep.address);
    reply_epipe(seqnum);
}

void VirtualInterfaceHandler::handle_isochronous_transfer(std::uint32_t seqnum, const UsbEndpoint& ep,
                                                          std::uint32_t, std::uint32_t, TransferHandle,
                                                          std::uint32_t, std::error_code&) {
    UF_TRACE("虚拟接口在端口{:04x}默认实现的等时传输实现", ep.address);
    reply_epipe(seqnum);
}

void VirtualInterfaceHandler::handle_non_standard_request_type_control_urb(std::uint32_t seqnum,
                                                                           const UsbEndpoint& ep,
                                                                           std::uint32_t, std::uint32_t,
                                                                           const SetupPacket&, TransferHandle,
                                                                           std::error_code&) {
    UF_TRACE("虚拟接口在端口{:04x}的默认非标准控制传输实现", ep.address);
    reply_epipe(seqnum);
}

// Differs from the method above in the recipient: the request addresses the endpoint itself, not
// the interface.
void VirtualInterfaceHandler::handle_non_standard_request_type_control_urb_to_endpoint(
    std::uint32_t seqnum, const UsbEndpoint& ep, std::uint32_t, std::uint32_t, const SetupPacket&,
    TransferHandle, std::error_code&) {
    UF_TRACE("接受者为端口地址{:04x}的默认非标准控制传输实现", ep.address);
    reply_epipe(seqnum);
}

// Any feature number is accepted, and no state changes.
void VirtualInterfaceHandler::request_clear_feature(std::uint16_t, std::int32_t* status) {
    *status = 0;
}

void VirtualInterfaceHandler::request_endpoint_clear_feature(std::uint16_t, std::uint8_t,
                                                             std::int32_t* status) {
    *status = 0;
}

std::uint8_t VirtualInterfaceHandler::request_get_interface(std::int32_t* status) {
    *status = 0;
    return interface.alternate_setting;
}

// Checks the number only; alternate_setting is not written here. With two settings, 0 and 1
// succeed and 2 gets EPIPE. An interface without settings refuses even 0.
void VirtualInterfaceHandler::request_set_interface(std::uint16_t alternate_setting, std::int32_t* status) {
    *status = alternate_setting < interface.alt_endpoints.size() ? 0 : USBIP_STATUS_EPIPE;
}

std::uint16_t VirtualInterfaceHandler::request_get_status(std::int32_t* status) {
    *status = 0;
    return 0;
}

// In USB, bit 0 of an endpoint's status means halted, so 0 reports a running endpoint for any
// address.
std::uint16_t VirtualInterfaceHandler::request_endpoint_get_status(std::uint8_t, std::int32_t* status) {
    *status = 0;
    return 0;
}

// The status carries the refusal; the empty vector alone would not tell it from an empty
// descriptor.
std::vector<std::uint8_t> VirtualInterfaceHandler::request_get_descriptor(std::uint8_t, std::uint8_t,
                                                                          std::uint16_t,
                                                                          std::int32_t* status) {
    *status = USBIP_STATUS_EPIPE;
    return {};
}

void VirtualInterfaceHandler::request_set_feature(std::uint16_t, std::int32_t* status) {
    *status = 0;
}

void VirtualInterfaceHandler::request_endpoint_set_feature(std::uint16_t, std::uint8_t,
                                                           std::int32_t* status) {
    *status = 0;
}

std::uint16_t VirtualInterfaceHandler::request_endpoint_sync_frame(std::uint8_t, std::int32_t* status) {
    *status = USBIP_STATUS_EPIPE;
    return 0;
}

std::vector<std::uint8_t> VirtualInterfaceHandler::get_class_specific_descriptor() {
    return {};
}

bool VirtualInterfaceHandler::put_class_specific_descriptor_in_all_alts() {
    return false;
}

std::uint8_t VirtualInterfaceHandler::get_string_interface_value() {
    return string_interface_value;
}

// An index the pool does not know gives an empty string instead of an exception.
std::wstring VirtualInterfaceHandler::get_string_interface() {
    return string_pool.get_string(string_interface_value).value_or(std::wstring{});
}

// The default transfer handlers answer at once and hold no URB, so there is none to cancel.
bool VirtualInterfaceHandler::cancel_held_urb(std::uint32_t) {
    return false;
}

void VirtualInterfaceHandler::set_device_handler(VirtualDeviceHandler* handler) {
    device_handler = handler;
}

void VirtualInterfaceHandler::set_transfer_operator(std::unique_ptr<TransferOperator> op) {
    transfer_operator = std::move(op);
}

// The index stays the same while its text changes, so an index already handed out through
// get_string_interface_value leads to the new text.
void VirtualInterfaceHandler::change_string_interface(const std::wstring& text) {
    string_pool.change_string(string_interface_value, text);
}

// Copies the index, not the text. Both handlers must use the same pool, and a later
// change_string_interface on either one then renames both.
void VirtualInterfaceHandler::sync_string_interface_from(const VirtualInterfaceHandler& other) {
    string_interface_value = other.string_interface_value;
}

} // namespace usbferry
