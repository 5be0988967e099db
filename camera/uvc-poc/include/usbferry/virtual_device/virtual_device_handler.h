/*
 * Declares the path of a URB from its arrival to its reply: it is sorted by transfer type, and
 * control requests further by kind and recipient, until a handler answers. Data and failures do
 * not come back as return values of that path but as replies that carry the URB's sequence number.
 * The overridable request and descriptor methods report through a status pointer instead, which
 * leaves sending to their caller. String indices, the text pool and the transfer scheduler are
 * state shared by these steps.
 */
#pragma once

// The device handler of a USB device that exists only in software: it answers the standard requests
// of the default pipe itself, building every descriptor from the device model and the string pool,
// and routes class requests and data transfers to the handlers of the interfaces.

#include "usbferry/export.h"
#include "usbferry/handler.h"
#include "usbferry/transfer_scheduler.h"
#include "usbferry/utils/string_pool.h"

#include <cstdint>
#include <optional>
#include <shared_mutex>
#include <string>
#include <system_error>
#include <vector>

namespace usbferry {

// A forward declaration is enough, since this header only uses pointers to the type.
class VirtualInterfaceHandler;

class USBFERRY_VD_EXPORT VirtualDeviceHandler : public AbstDeviceHandler {
public:
    // The pool is kept as a reference, so it must outlive this handler.
    VirtualDeviceHandler(UsbDevice& handled_device, StringPool& pool, Version usb_version);
    ~VirtualDeviceHandler() override;

    // `interface` can be empty because endpoint 0 belongs to the device as a whole and to no
    // interface.
    void receive_urb(UsbIpCommand::UsbIpCmdSubmit cmd, UsbEndpoint ep, std::optional<UsbInterface> interface,
                     std::error_code& ec) override;
    void on_new_connection(TransferResponder& new_responder, std::error_code& ec) override;
    void on_disconnection(std::error_code& ec) override;
    // An unlink in USB/IP has a sequence number of its own besides that of the URB it takes back:
    // command 12 unlinking URB 9 is answered under 12.
    void handle_unlink_seqnum(std::uint32_t unlink_seqnum, std::uint32_t cmd_seqnum) override;

    // Binds the interface handlers to this device once its interfaces are in place.
    virtual void setup_interface_handlers();
    // Returns nothing because the answer is a separate reply; the host matches it to its URB by
    // `seqnum`, so each request needs one under that number.
    virtual void handle_non_standard_request_type_control_urb(std::uint32_t seqnum, const UsbEndpoint& ep,
                                                              std::uint32_t transfer_flags,
                                                              std::uint32_t transfer_buffer_length,
                                                              const SetupPacket& setup,
                                                              TransferHandle transfer,
                                                              std::error_code& ec) = 0;
    // The outcome goes through `status`. In a USB/IP reply 0 means success and a negative errno
    // means failure, -32 (EPIPE) being a stall.
    virtual void request_clear_feature(std::uint16_t feature_selector, std::int32_t* status) = 0;
    // In USB the value 0 means that the device is not configured.
    virtual std::uint8_t request_get_configuration(std::int32_t* status);
    // For a device, bit 0 means self-powered and bit 1 remote wakeup enabled, so 0x0001 is a
    // self-powered device without remote wakeup.
    virtual std::uint16_t request_get_status(std::int32_t* status) = 0;
    virtual void request_set_address(std::uint16_t address, std::int32_t* status) = 0;
    virtual void request_set_configuration(std::uint16_t configuration_value, std::int32_t* status) = 0;
    // `language_id` has a meaning for string descriptors only; USB sets it to 0 for the other
    // types.
    virtual void request_set_descriptor(std::uint8_t type, std::uint8_t index, std::uint16_t language_id,
                                        std::uint16_t descriptor_length,
                                        const std::vector<std::uint8_t>& descriptor,
                                        std::int32_t* status) = 0;
    virtual void request_set_feature(std::uint16_t feature_selector, std::int32_t* status) = 0;
    // `length` is what the host asked for, often less than the descriptor: a first read of 8 of
    // the 18 bytes is enough to learn the packet size of endpoint 0, which is the eighth byte.
    virtual std::vector<std::uint8_t> get_device_descriptor(std::uint8_t index, std::uint16_t length,
                                                            std::int32_t* status);
    // Hosts ask for this only when the device descriptor states USB 2.01 or later.
    virtual std::vector<std::uint8_t> get_bos_descriptor(std::uint8_t index, std::uint16_t length,
                                                         std::int32_t* status);
    // A host usually reads the first 9 bytes for the total length, then asks again for the whole
    // block with its interfaces and endpoints, so both reads must agree on that total.
    virtual std::vector<std::uint8_t> get_configuration_descriptor(std::uint8_t index, std::uint16_t length,
                                                                   std::int32_t* status);
    // Index 0 asks for the list of languages, not a text. Other strings take 2 header bytes and 2
    // per UTF-16 unit, so "USB" needs 2 + 3 * 2 = 8; the one-byte length field allows at most 126
    // units.
    virtual std::vector<std::uint8_t> get_string_descriptor(std::uint8_t index, std::uint16_t length,
                                                            std::int32_t* status);
    // Describes the device at its other speed; USB 2.0 expects a device without high speed to
    // answer with a request error.
    virtual std::vector<std::uint8_t>
    get_device_qualifier_descriptor(std::uint8_t index, std::uint16_t length, std::int32_t* status);
    virtual std::vector<std::uint8_t> get_other_speed_descriptor(std::uint8_t index, std::uint16_t length,
                                                                 std::int32_t* status) = 0;
    virtual std::vector<std::uint8_t> get_custom_descriptor(std::uint8_t type, std::uint8_t index,
                                                            std::uint16_t length, std::int32_t* status);
    // nullopt is distinct from an empty vector: the first says there is no special string, the
    // second is a value.
    virtual std::optional<std::vector<std::uint8_t>> get_special_string_descriptor(std::uint8_t index);
    virtual void set_descriptor(std::uint16_t value) = 0;

    // Descriptors carry a one-byte index and not the text, so a new text under the same index
    // leaves the descriptor bytes unchanged.
    void change_string_configuration(const std::wstring& text);
    void change_string_manufacturer(const std::wstring& text);
    void change_string_product(const std::wstring& text);
    void change_string_serial(const std::wstring& text);
    [[nodiscard]] std::wstring get_string_manufacturer() const;
    [[nodiscard]] std::wstring get_string_product() const;
    [[nodiscard]] std::wstring get_string_serial() const;
    // The reference is to a member, so it must not be used after the handler is gone.
    [[nodiscard]] TransferScheduler& get_transfer_scheduler() { return transfer_scheduler; }
    void set_use_transfer_scheduler(bool use);

protected:
    // USB ties this size to the speed: 8 bytes at low speed, 64 at high speed and 512 at
    // SuperSpeed.
    void change_device_ep0_max_size_by_speed();
    // The bulk, interrupt and isochronous methods take a plain UsbInterface&, so `interface` must
    // hold a value before a URB goes to one of them; control URBs need none.
    void dispatch_urb(std::uint32_t seqnum, const UsbEndpoint& ep, std::optional<UsbInterface>& interface,
                      std::uint32_t transfer_flags, std::uint32_t transfer_buffer_length,
                      std::uint32_t number_of_packets, const SetupPacket& setup, TransferHandle transfer,
                      std::error_code& ec);
    // Bits 5 and 6 of the request type tell standard (0), class (1) and vendor (2) requests apart,
    // and the low five bits name the recipient: 0xA1 is a class request to an interface, with data
    // towards the host.
    void handle_control_urb(std::uint32_t seqnum, const UsbEndpoint& ep, std::uint32_t transfer_flags,
                            std::uint32_t transfer_buffer_length, const SetupPacket& setup,
                            TransferHandle transfer, std::error_code& ec);
    void handle_bulk_transfer(std::uint32_t seqnum, const UsbEndpoint& ep, UsbInterface& interface,
                              std::uint32_t transfer_flags, std::uint32_t transfer_buffer_length,
                              TransferHandle transfer, std::error_code& ec);
    void handle_interrupt_transfer(std::uint32_t seqnum, const UsbEndpoint& ep, UsbInterface& interface,
                                   std::uint32_t transfer_flags, std::uint32_t transfer_buffer_length,
                                   TransferHandle transfer, std::error_code& ec);
    // Takes the packet count as well, because each isochronous packet has its own length and
    // status within the one URB.
    void handle_isochronous_transfer(std::uint32_t seqnum, const UsbEndpoint& ep, UsbInterface& interface,
                                     std::uint32_t transfer_flags, std::uint32_t transfer_buffer_length,
                                     TransferHandle transfer, std::uint32_t num_iso_packets,
                                     std::error_code& ec);
    // Type and index share wValue in the setup packet, type in the high byte: 0x0302 asks for
    // string (type 3) number 2.
    std::vector<std::uint8_t> request_get_descriptor(std::uint8_t type, std::uint8_t index,
                                                     std::uint16_t length, std::int32_t* status);
    std::uint8_t request_get_interface(std::uint16_t interface_number, std::int32_t* status);
    // The alternate setting comes first, as wValue precedes wIndex in the setup packet. Both are
    // 16-bit, so swapped arguments would still compile.
    void request_set_interface(std::uint16_t alternate_setting, std::uint16_t interface_number,
                               std::int32_t* status);

    // Replies through the connection's responder; dropped when no connection holds the device.
    void submit(UsbIpResponse::UsbIpRetSubmit&& reply);
    void submit(UsbIpResponse::UsbIpRetUnlink&& reply);

    // These four are indices into the string pool; 0 tells the host that there is no such string.
    std::uint8_t string_configuration_value = 0;
    std::uint8_t string_manufacturer_value = 0;
    std::uint8_t string_product_value = 0;
    std::uint8_t string_serial_value = 0;
    StringPool& string_pool;
    Version usb_version;
    // Mutable so that const members can lock it too. A std::shared_mutex is not recursive: a
    // thread that holds it must not lock it again, not even through an overridden method it calls.
    mutable std::shared_mutex descriptor_lock;
    TransferScheduler transfer_scheduler;
    bool use_transfer_scheduler = false;

private:
    void standard_request(std::uint32_t seqnum, std::uint32_t transfer_buffer_length,
                          const SetupPacket& setup, TransferHandle transfer, std::error_code& ec);
    // Has no error_code, unlike the interface and endpoint forms, and needs no interface handler
    // to be looked up.
    void standard_device_request(std::uint32_t seqnum, std::uint32_t transfer_buffer_length,
                                 const SetupPacket& setup, TransferHandle transfer);
    void standard_interface_request(std::uint32_t seqnum, std::uint32_t transfer_buffer_length,
                                    const SetupPacket& setup, TransferHandle transfer, std::error_code& ec);
    void standard_endpoint_request(std::uint32_t seqnum, std::uint32_t transfer_buffer_length,
                                   const SetupPacket& setup, TransferHandle transfer, std::error_code& ec);
    void class_request(std::uint32_t seqnum, const UsbEndpoint& ep, std::uint32_t transfer_flags,
                       std::uint32_t transfer_buffer_length, const SetupPacket& setup,
                       TransferHandle transfer, std::error_code& ec);
    // The handler of interface `number`, or null after the reply and error the failure calls for.
    VirtualInterfaceHandler* interface_for_request(std::uint32_t seqnum, std::uint16_t number, bool standard,
                                                   std::error_code& ec);
    // For endpoint requests the low byte of wIndex is an endpoint address whose bit 7 is the
    // direction: 0x0081 means endpoint 1 IN.
    VirtualInterfaceHandler* endpoint_owner_for_request(std::uint32_t seqnum, std::uint16_t w_index,
                                                        std::uint8_t& address, std::error_code& ec);
    // `limit` is the room the host offered. A control reply may be shorter than that but never
    // longer: 18 bytes of answer against a limit of 8 allow only 8 to be sent.
    void reply_with_data(std::uint32_t seqnum, std::int32_t status, std::vector<std::uint8_t> answer,
                         std::uint32_t limit, TransferHandle transfer);
    void reply_without_data(std::uint32_t seqnum, std::int32_t status);
    // The vector is the caller's own, but its pointers do not own the handlers.
    std::vector<VirtualInterfaceHandler*> interface_handlers() const;
};

// The concrete device handler with fixed answers for the device-specific standard requests.
class USBFERRY_VD_EXPORT SimpleVirtualDeviceHandler : public VirtualDeviceHandler {
public:
    // Takes no USB version, so the constructor itself has to supply the one the base class
    // requires.
    SimpleVirtualDeviceHandler(UsbDevice& handled_device, StringPool& pool);

    void handle_non_standard_request_type_control_urb(std::uint32_t seqnum, const UsbEndpoint& ep,
                                                      std::uint32_t transfer_flags,
                                                      std::uint32_t transfer_buffer_length,
                                                      const SetupPacket& setup, TransferHandle transfer,
                                                      std::error_code& ec) override;
    void request_clear_feature(std::uint16_t feature_selector, std::int32_t* status) override;
    std::uint16_t request_get_status(std::int32_t* status) override;
    void request_set_address(std::uint16_t address, std::int32_t* status) override;
    void request_set_configuration(std::uint16_t configuration_value, std::int32_t* status) override;
    void request_set_descriptor(std::uint8_t type, std::uint8_t index, std::uint16_t language_id,
                                std::uint16_t descriptor_length, const std::vector<std::uint8_t>& descriptor,
                                std::int32_t* status) override;
    void request_set_feature(std::uint16_t feature_selector, std::int32_t* status) override;
    // Pure virtual in the base, unlike the other descriptor getters, so this class must define it
    // to be instantiable.
    std::vector<std::uint8_t> get_other_speed_descriptor(std::uint8_t index, std::uint16_t length,
                                                         std::int32_t* status) override;
    void set_descriptor(std::uint16_t value) override;
};

} // namespace usbferry
