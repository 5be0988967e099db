/*
 * Gives an interface function its shared state and the entry points through which a device drives
 * it. Transfers arrive in one handler per transfer type, each carrying the URB's sequence number
 * and owning its transfer, and are answered through the protected reply functions, which need the
 * responder of the current connection. Standard control requests take a different path: they get
 * no sequence number or transfer and hand back a value and a status. The handler owns its transfer
 * operator, while the responder, the device handler and the string pool are only referred to and
 * must outlive their use here.
 */
#pragma once

// The base of every interface function of a virtual device. Each operation has a safe default:
// refuse with a stall, or succeed with nothing to do.

#include "usbferry/export.h"
#include "usbferry/handler.h"
#include "usbferry/utils/string_pool.h"

#include <cstdint>
#include <memory>
#include <string>
#include <system_error>
#include <vector>

namespace usbferry {

// A forward declaration is enough because only pointers to it appear here, which keeps the device
// handler's header out of this one.
class VirtualDeviceHandler;

class USBFERRY_VD_EXPORT VirtualInterfaceHandler : public AbstInterfaceHandler {
public:
    // The pool is kept by reference, so it has to live as long as the handler. A null operator is
    // accepted as an argument.
    VirtualInterfaceHandler(UsbInterface& handled_interface, StringPool& pool,
                            std::unique_ptr<TransferOperator> op = nullptr);
    // Moving hands over the operator but merely copies the raw pointers, so a moved-from handler
    // has a null operator and must not be asked for it.
    VirtualInterfaceHandler(VirtualInterfaceHandler&&) noexcept = default;
    // The operator has a single owner, so a handler cannot be duplicated.
    VirtualInterfaceHandler(const VirtualInterfaceHandler&) = delete;
    VirtualInterfaceHandler& operator=(const VirtualInterfaceHandler&) = delete;

    void on_new_connection(TransferResponder& new_responder, std::error_code& ec) override;
    void on_disconnection(std::error_code& ec) override;
    // Two sequence numbers are in play: for an unlink command numbered 9 that cancels URB 7,
    // unlink_seqnum is 7 and cmd_seqnum is 9.
    void handle_unlink_seqnum(std::uint32_t unlink_seqnum, std::uint32_t cmd_seqnum) override;
    ~VirtualInterfaceHandler() override;

    virtual void on_setup_interface_handlers();
    // The transfer handle comes by value, so an override that answers later must keep it together
    // with seqnum, which is what the reply is matched by.
    virtual void handle_bulk_transfer(std::uint32_t seqnum, const UsbEndpoint& ep,
                                      std::uint32_t transfer_flags, std::uint32_t transfer_buffer_length,
                                      TransferHandle transfer, std::error_code& ec);
    virtual void handle_interrupt_transfer(std::uint32_t seqnum, const UsbEndpoint& ep,
                                           std::uint32_t transfer_flags, std::uint32_t transfer_buffer_length,
                                           TransferHandle transfer, std::error_code& ec);
    // One URB carries several packets here; num_iso_packets says how many descriptors accompany
    // the buffer.
    virtual void handle_isochronous_transfer(std::uint32_t seqnum, const UsbEndpoint& ep,
                                             std::uint32_t transfer_flags,
                                             std::uint32_t transfer_buffer_length, TransferHandle transfer,
                                             std::uint32_t num_iso_packets, std::error_code& ec);
    virtual void handle_non_standard_request_type_control_urb(std::uint32_t seqnum, const UsbEndpoint& ep,
                                                              std::uint32_t transfer_flags,
                                                              std::uint32_t transfer_buffer_length,
                                                              const SetupPacket& setup,
                                                              TransferHandle transfer, std::error_code& ec);
    // Separate from the interface form because the request's recipient is an endpoint, identified
    // by ep.
    virtual void handle_non_standard_request_type_control_urb_to_endpoint(
        std::uint32_t seqnum, const UsbEndpoint& ep, std::uint32_t transfer_flags,
        std::uint32_t transfer_buffer_length, const SetupPacket& setup, TransferHandle transfer,
        std::error_code& ec);
    virtual void request_clear_feature(std::uint16_t feature_selector, std::int32_t* status);
    virtual void request_endpoint_clear_feature(std::uint16_t feature_selector, std::uint8_t ep_address,
                                                std::int32_t* status);
    // The outcome travels through status, so a returned 0 can still mean alternate setting 0.
    virtual std::uint8_t request_get_interface(std::int32_t* status);
    virtual void request_set_interface(std::uint16_t alternate_setting, std::int32_t* status);
    virtual std::uint16_t request_get_status(std::int32_t* status);
    virtual std::uint16_t request_endpoint_get_status(std::uint8_t ep_address, std::int32_t* status);
    virtual std::vector<std::uint8_t> request_get_descriptor(std::uint8_t type, std::uint8_t language_id,
                                                             std::uint16_t descriptor_length,
                                                             std::int32_t* status);
    virtual void request_set_feature(std::uint16_t feature_selector, std::int32_t* status);
    virtual void request_endpoint_set_feature(std::uint16_t feature_selector, std::uint8_t ep_address,
                                              std::int32_t* status);
    virtual std::uint16_t request_endpoint_sync_frame(std::uint8_t ep_address, std::int32_t* status);
    virtual std::vector<std::uint8_t> get_class_specific_descriptor();
    virtual bool put_class_specific_descriptor_in_all_alts();
    virtual std::uint8_t get_string_interface_value();
    virtual std::wstring get_string_interface();
    // Takes back a URB this interface holds unanswered; true when it held it (it then never gets a
    // RET_SUBMIT, and the device answers the unlink). The default holds nothing.
    virtual bool cancel_held_urb(std::uint32_t seqnum);

    void set_device_handler(VirtualDeviceHandler* handler);
    // Dereferences without a check, so an operator must be in place before the first call.
    [[nodiscard]] TransferOperator& get_transfer_operator() { return *transfer_operator; }
    // A replaced operator is destroyed with its unique_ptr, so swap it before its address is
    // registered for any endpoint or a transfer is allocated from it.
    void set_transfer_operator(std::unique_ptr<TransferOperator> op);
    void change_string_interface(const std::wstring& text);
    // Names the same pool entry as `other` (this handler's own entry stays in the pool, unused).
    void sync_string_interface_from(const VirtualInterfaceHandler& other);

protected:
    // Replies through the connection's responder; dropped when no connection holds the device.
    void submit(UsbIpResponse::UsbIpRetSubmit&& reply);
    void submit(UsbIpResponse::UsbIpRetUnlink&& reply);
    void reply_epipe(std::uint32_t seqnum);

    // Not owned; null until a connection supplies one.
    TransferResponder* responder = nullptr;
    VirtualDeviceHandler* device_handler = nullptr;
    // Transfers are freed by the operator that allocated them, so this one must outlive every
    // transfer it handed out.
    std::unique_ptr<TransferOperator> transfer_operator;
    // In a USB descriptor, string index 0 means that there is no string.
    std::uint8_t string_interface_value = 0;
    StringPool& string_pool;
};

} // namespace usbferry
