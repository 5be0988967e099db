// The control requests of the default pipe: standard ones answered here, class and vendor ones
// routed to the device, interface or endpoint they are addressed to.

#include "detail/log.h"
#include "usbferry/error.h"
#include "usbferry/virtual_device/virtual_device_handler.h"
#include "usbferry/virtual_device/virtual_interface_handler.h"

#include <algorithm>

namespace usbferry {

using UsbIpResponse::UsbIpRetSubmit;

namespace {

// Values of bRequest, which the standard request methods below switch on.
constexpr std::uint8_t GET_STATUS = 0;
constexpr std::uint8_t CLEAR_FEATURE = 1;
constexpr std::uint8_t SET_FEATURE = 3;
constexpr std::uint8_t SET_ADDRESS = 5;
constexpr std::uint8_t GET_DESCRIPTOR = 6;
constexpr std::uint8_t SET_DESCRIPTOR = 7;
constexpr std::uint8_t GET_CONFIGURATION = 8;
constexpr std::uint8_t SET_CONFIGURATION = 9;
constexpr std::uint8_t GET_INTERFACE = 10;
constexpr std::uint8_t SET_INTERFACE = 11;
constexpr std::uint8_t SYNCH_FRAME = 12;

// USB sends 16-bit values low byte first: 0x0102 becomes 02 01.
std::vector<std::uint8_t> le16(std::uint16_t v) {
    return {static_cast<std::uint8_t>(v), static_cast<std::uint8_t>(v >> 8)};
}

// True when the host expects bytes back: bit 7 gives the direction to the host and wLength is not
// zero. SET_DESCRIPTOR sends its data the other way, so it is handled among the requests answered
// without data.
bool is_data_request(const SetupPacket& setup) {
    return (setup.bmRequestType & 0x80) != 0 && setup.wLength != 0;
}

} // namespace

// The answer is cut to wLength and to the transfer buffer: a data stage never exceeds either.
void VirtualDeviceHandler::reply_with_data(std::uint32_t seqnum, std::int32_t status,
                                           std::vector<std::uint8_t> answer, std::uint32_t limit,
                                           TransferHandle transfer) {
    if (answer.size() > limit)
        answer.resize(limit);
    // Stays 0 without a transfer; otherwise it is the number set_transfer_data() returned, which
    // becomes the reply's actual length.
    std::size_t count = 0;
    if (transfer)
        count = transfer.get_operator()->set_transfer_data(transfer.get(), answer, answer.size());
    submit(UsbIpRetSubmit::create_ret_submit_with_status_and_no_iso(
        seqnum, status, static_cast<std::uint32_t>(count), std::move(transfer)));
}

// For requests with no data to return and for stalls; the status alone tells the host the outcome.
void VirtualDeviceHandler::reply_without_data(std::uint32_t seqnum, std::int32_t status) {
    submit(UsbIpRetSubmit::create_ret_submit_with_status_and_no_data(seqnum, status, 0));
}

void VirtualDeviceHandler::handle_control_urb(std::uint32_t seqnum, const UsbEndpoint& ep,
                                              std::uint32_t transfer_flags,
                                              std::uint32_t transfer_buffer_length, const SetupPacket& setup,
                                              TransferHandle transfer, std::error_code& ec) {
    // Bits 5 and 6 give the request type, zero being standard. 0x80 goes to standard_request(),
    // while 0x21 and 0xC0 go to class_request(), which also needs the endpoint and flags to pass
    // on.
    if ((setup.bmRequestType & 0x60) == 0)
        standard_request(seqnum, transfer_buffer_length, setup, std::move(transfer), ec);
    else
        class_request(seqnum, ep, transfer_flags, transfer_buffer_length, setup, std::move(transfer), ec);
}

void VirtualDeviceHandler::standard_request(std::uint32_t seqnum, std::uint32_t transfer_buffer_length,
                                            const SetupPacket& setup, TransferHandle transfer,
                                            std::error_code& ec) {
    // The low five bits name the recipient: device, interface, endpoint or other. Each branch has
    // to lead to one reply, because the host waits for an answer to this seqnum.
    switch (setup.bmRequestType & 0x1F) {
    case 0:
        standard_device_request(seqnum, transfer_buffer_length, setup, std::move(transfer));
        break;
    case 1:
        standard_interface_request(seqnum, transfer_buffer_length, setup, std::move(transfer), ec);
        break;
    case 2:
        standard_endpoint_request(seqnum, transfer_buffer_length, setup, std::move(transfer), ec);
        break;
    case 3:
        UF_WARN("未实现去其他地方的包");
        reply_without_data(seqnum, USBIP_STATUS_EPIPE);
        break;
    default:
        UF_WARN("未知去往目标");
        reply_without_data(seqnum, USBIP_STATUS_EPIPE);
    }
}

void VirtualDeviceHandler::standard_device_request(std::uint32_t seqnum, std::uint32_t transfer_buffer_length,
                                                   const SetupPacket& setup, TransferHandle transfer) {
    // Handlers report failure by writing here. Zero means success, so one that leaves it alone has
    // accepted the request.
    std::int32_t status = 0;
    // With wLength 255 and a 64-byte buffer, at most 64 bytes are sent.
    const std::uint32_t limit = std::min<std::uint32_t>(setup.wLength, transfer_buffer_length);
    if (is_data_request(setup)) {
        std::vector<std::uint8_t> answer;
        switch (setup.bRequest) {
        case GET_STATUS:
            answer = le16(request_get_status(&status));
            break;
        case GET_DESCRIPTOR:
            // wValue holds the descriptor type in its high byte and the index in its low byte:
            // 0x0302 asks for type 3, index 2.
            answer = request_get_descriptor(static_cast<std::uint8_t>(setup.wValue >> 8),
                                            static_cast<std::uint8_t>(setup.wValue), setup.wLength, &status);
            break;
        case GET_CONFIGURATION:
            answer = {request_get_configuration(&status)};
            break;
        default:
            UF_WARN("Device Unhandled StandardRequest {}", setup.bRequest);
            status = USBIP_STATUS_EPIPE;
        }
        // Failed requests leave through here too. An unhandled one has an empty answer, so it goes
        // out as EPIPE with no bytes.
        reply_with_data(seqnum, status, std::move(answer), limit, std::move(transfer));
        return;
    }
    switch (setup.bRequest) {
    case CLEAR_FEATURE:
        request_clear_feature(setup.wValue, &status);
        break;
    case SET_FEATURE:
        request_set_feature(setup.wValue, &status);
        break;
    case SET_ADDRESS:
        request_set_address(setup.wValue, &status);
        break;
    case SET_DESCRIPTOR: {
        std::vector<std::uint8_t> data;
        // Without a transfer the handler receives empty data. Otherwise the copy is bounded by
        // both the stated length and the bytes actually present, so it cannot run past the record.
        if (transfer) {
            const auto* r = GenericTransferOperator::record(transfer.get());
            data.assign(r->data.begin(), r->data.begin() + static_cast<std::ptrdiff_t>(std::min<std::size_t>(
                                                               transfer_buffer_length, r->data.size())));
        }
        request_set_descriptor(static_cast<std::uint8_t>(setup.wValue >> 8),
                               static_cast<std::uint8_t>(setup.wValue), setup.wIndex, setup.wLength, data,
                               &status);
        break;
    }
    case SET_CONFIGURATION:
        request_set_configuration(setup.wValue, &status);
        break;
    default:
        UF_WARN("Device Unhandled StandardRequest {}", setup.bRequest);
        status = USBIP_STATUS_EPIPE;
    }
    reply_without_data(seqnum, status);
}

// Finds the handler of an interface. A null result means the URB has already been answered with
// EPIPE, so the caller must only return; a second reply would reuse the seqnum. The standard flag
// merely selects the log text.
VirtualInterfaceHandler* VirtualDeviceHandler::interface_for_request(std::uint32_t seqnum,
                                                                     std::uint16_t number, bool standard,
                                                                     std::error_code& ec) {
    // An out-of-range number can come from any host request, so it only stalls and leaves ec
    // alone. An existing interface without a handler sets ec as well.
    if (number >= device.interfaces.size()) {
        UF_WARN("接口号{}越界（总共{}个接口），返回EPIPE", number, device.interfaces.size());
        reply_without_data(seqnum, USBIP_STATUS_EPIPE);
        return nullptr;
    }
    // Gives null both when no handler is registered and when the registered one is not a
    // VirtualInterfaceHandler.
    auto* handler = dynamic_cast<VirtualInterfaceHandler*>(device.interfaces[number].handler.get());
    if (handler == nullptr) {
        if (standard)
            UF_ERROR("接口未注册handler，无法处理发去接口的信息");
        else
            UF_ERROR("接口未注册handler，无法处理发往接口的信息");
        reply_without_data(seqnum, USBIP_STATUS_EPIPE);
        ec = make_error_code(ErrorType::invalid_argument);
    }
    return handler;
}

// The endpoint counterpart of interface_for_request(), with the same contract: null means the
// stall has been sent and ec is set. On success address holds the endpoint that was looked up.
VirtualInterfaceHandler* VirtualDeviceHandler::endpoint_owner_for_request(std::uint32_t seqnum,
                                                                          std::uint16_t w_index,
                                                                          std::uint8_t& address,
                                                                          std::error_code& ec) {
    // The low byte of wIndex includes the direction bit, so 0x0081 means endpoint 1 towards the
    // host and stays 0x81.
    address = static_cast<std::uint8_t>(w_index & 0xFF);
    const auto found = device.find_ep(address);
    const char* failure = nullptr;
    VirtualInterfaceHandler* handler = nullptr;
    // Tells three failures apart for the log: no such endpoint, an endpoint that belongs to no
    // interface, and an interface without a usable handler. They share the reply below.
    if (!found) {
        failure = "找不到端点{:04x}";
    } else if (!found->second) {
        failure = "端点{:04x}没有对应的接口";
    } else {
        handler = dynamic_cast<VirtualInterfaceHandler*>(found->second->handler.get());
        if (handler == nullptr)
            failure = "端点{:04x}所在的接口没注册对应handler";
    }
    if (failure != nullptr) {
        // The format string is chosen at run time, so fmt cannot check it at compile time. Each
        // candidate must take exactly one integer.
        UF_ERROR(fmt::runtime(failure), w_index);
        reply_without_data(seqnum, USBIP_STATUS_EPIPE);
        ec = make_error_code(ErrorType::invalid_argument);
    }
    return handler;
}

void VirtualDeviceHandler::standard_interface_request(std::uint32_t seqnum,
                                                      std::uint32_t transfer_buffer_length,
                                                      const SetupPacket& setup, TransferHandle transfer,
                                                      std::error_code& ec) {
    auto* handler = interface_for_request(seqnum, setup.wIndex, true, ec);
    // The stall has already been submitted by the lookup.
    if (handler == nullptr)
        return;
    std::int32_t status = 0;
    const std::uint32_t limit = std::min<std::uint32_t>(setup.wLength, transfer_buffer_length);
    // Same scheme as for the device: requests that return data build an answer, which is cut to
    // the limit, and the rest reply with a status only.
    if (is_data_request(setup)) {
        std::vector<std::uint8_t> answer;
        switch (setup.bRequest) {
        case GET_STATUS:
            answer = le16(handler->request_get_status(&status));
            break;
        case GET_DESCRIPTOR:
            answer = handler->request_get_descriptor(static_cast<std::uint8_t>(setup.wValue >> 8),
                                                     static_cast<std::uint8_t>(setup.wValue), setup.wLength,
                                                     &status);
            break;
        case GET_INTERFACE:
            // Goes through this class's own method, which finds the handler again by number and
            // passes the question on.
            answer = {request_get_interface(setup.wIndex, &status)};
            break;
        default:
            UF_WARN("Interface Unhandled StandardRequest {}", setup.bRequest);
            status = USBIP_STATUS_EPIPE;
        }
        reply_with_data(seqnum, status, std::move(answer), limit, std::move(transfer));
        return;
    }
    switch (setup.bRequest) {
    case CLEAR_FEATURE:
        handler->request_clear_feature(setup.wValue, &status);
        break;
    case SET_FEATURE:
        handler->request_set_feature(setup.wValue, &status);
        break;
    case SET_INTERFACE:
        // Goes through this class and not straight to the handler, because the device's record of
        // the alternate setting has to be updated as well.
        request_set_interface(setup.wValue, setup.wIndex, &status);
        break;
    default:
        UF_WARN("Interface Unhandled StandardRequest {}", setup.bRequest);
        status = USBIP_STATUS_EPIPE;
    }
    reply_without_data(seqnum, status);
}

void VirtualDeviceHandler::standard_endpoint_request(std::uint32_t seqnum,
                                                     std::uint32_t transfer_buffer_length,
                                                     const SetupPacket& setup, TransferHandle transfer,
                                                     std::error_code& ec) {
    std::uint8_t address = 0;
    // Endpoint requests are served by the interface that owns the endpoint; address tells its
    // handler which one is meant.
    auto* handler = endpoint_owner_for_request(seqnum, setup.wIndex, address, ec);
    if (handler == nullptr)
        return;
    std::int32_t status = 0;
    const std::uint32_t limit = std::min<std::uint32_t>(setup.wLength, transfer_buffer_length);
    if (is_data_request(setup)) {
        std::vector<std::uint8_t> answer;
        switch (setup.bRequest) {
        case GET_STATUS:
            // The 16-bit result is sent low byte first, as is the frame number below.
            answer = le16(handler->request_endpoint_get_status(address, &status));
            break;
        case SYNCH_FRAME:
            answer = le16(handler->request_endpoint_sync_frame(address, &status));
            break;
        default:
            UF_WARN("Endpoint {:04x} Unhandled StandardRequest {}", address, setup.bRequest);
            status = USBIP_STATUS_EPIPE;
        }
        reply_with_data(seqnum, status, std::move(answer), limit, std::move(transfer));
        return;
    }
    switch (setup.bRequest) {
    case CLEAR_FEATURE:
        handler->request_endpoint_clear_feature(setup.wValue, address, &status);
        break;
    case SET_FEATURE:
        handler->request_endpoint_set_feature(setup.wValue, address, &status);
        break;
    // Reached also by a data request whose wLength is 0, since is_data_request() is false for it.
    default:
        UF_WARN("Endpoint {:04x} Unhandled StandardRequest {}", address, setup.bRequest);
        status = USBIP_STATUS_EPIPE;
    }
    reply_without_data(seqnum, status);
}

// Reports trouble through status and sends nothing itself, because the calling request method
// submits the reply.
std::uint8_t VirtualDeviceHandler::request_get_interface(std::uint16_t interface_number,
                                                         std::int32_t* status) {
    VirtualInterfaceHandler* handler = nullptr;
    if (interface_number < device.interfaces.size())
        handler = dynamic_cast<VirtualInterfaceHandler*>(device.interfaces[interface_number].handler.get());
    if (handler == nullptr) {
        UF_ERROR("接口未注册handler，无法处理");
        *status = USBIP_STATUS_EPIPE;
        // Accompanies the EPIPE status set above and is not a real alternate setting.
        return 0xFF;
    }
    return handler->request_get_interface(status);
}

// Lets the interface's handler decide first and records the setting afterwards. *status must be 0
// on entry, since a handler that accepts may leave it untouched and the check below reads it.
void VirtualDeviceHandler::request_set_interface(std::uint16_t alternate_setting,
                                                 std::uint16_t interface_number, std::int32_t* status) {
    VirtualInterfaceHandler* handler = nullptr;
    if (interface_number < device.interfaces.size())
        handler = dynamic_cast<VirtualInterfaceHandler*>(device.interfaces[interface_number].handler.get());
    if (handler == nullptr) {
        UF_ERROR("接口未注册handler，无法处理");
        *status = USBIP_STATUS_EPIPE;
        return;
    }
    handler->request_set_interface(alternate_setting, status);
    auto& interface = device.interfaces[interface_number];
    // A refused setting leaves the old one in force. The number must also have an entry in
    // alt_endpoints: with two entries, 0 and 1 are recorded, but 2 is not, even if the handler
    // accepted it.
    if (*status == 0 && alternate_setting < interface.alt_endpoints.size())
        interface.alternate_setting = static_cast<std::uint8_t>(alternate_setting);
}

// Routes class and vendor requests by recipient and hands over the transfer. The chosen handler
// must submit the reply itself, as nothing is sent here after it returns.
void VirtualDeviceHandler::class_request(std::uint32_t seqnum, const UsbEndpoint& ep,
                                         std::uint32_t transfer_flags, std::uint32_t transfer_buffer_length,
                                         const SetupPacket& setup, TransferHandle transfer,
                                         std::error_code& ec) {
    switch (setup.bmRequestType & 0x1F) {
    case 0:
        handle_non_standard_request_type_control_urb(seqnum, ep, transfer_flags, transfer_buffer_length,
                                                     setup, std::move(transfer), ec);
        break;
    case 1: {
        // Only the low byte of wIndex is the interface number; class requests may use the high
        // byte for an entity inside it. 0x0201 goes to interface 1, and the handler can still read
        // the 2 from setup.
        auto* handler = interface_for_request(seqnum, setup.wIndex & 0xFF, false, ec);
        // When the lookup fails it has already stalled the URB, so there is nothing left to do.
        if (handler != nullptr)
            handler->handle_non_standard_request_type_control_urb(
                seqnum, ep, transfer_flags, transfer_buffer_length, setup, std::move(transfer), ec);
        break;
    }
    case 2: {
        std::uint8_t address = 0;
        // The address is needed only for the lookup; the handler receives the whole setup packet
        // and can read wIndex itself.
        auto* handler = endpoint_owner_for_request(seqnum, setup.wIndex, address, ec);
        if (handler != nullptr)
            handler->handle_non_standard_request_type_control_urb_to_endpoint(
                seqnum, ep, transfer_flags, transfer_buffer_length, setup, std::move(transfer), ec);
        break;
    }
    case 3:
        UF_WARN("未实现去其他地方的包");
        reply_without_data(seqnum, USBIP_STATUS_EPIPE);
        break;
    default:
        UF_WARN("未知去往目标");
        reply_without_data(seqnum, USBIP_STATUS_EPIPE);
    }
}

} // namespace usbferry
