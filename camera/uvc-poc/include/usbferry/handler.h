#pragma once

// The seams between the server and the code that plays a USB device: device and interface handlers
// and the return channel of a connection.

#include "usbferry/device.h"
#include "usbferry/export.h"
#include "usbferry/protocol.h"
#include "usbferry/transfer.h"

#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <system_error>

namespace usbferry {

// Nothing in the libraries defines it; responders hand out null.
class LatencyTracker;

// The return channel of one connection; may be called from any thread.
class USBFERRY_EXPORT TransferResponder {
public:
    virtual ~TransferResponder();
    virtual void submit_ret_submit(UsbIpResponse::UsbIpRetSubmit&& reply) = 0;
    virtual void submit_ret_unlink(UsbIpResponse::UsbIpRetUnlink&& reply) = 0;
    virtual void enqueue_ret_submit(UsbIpResponse::UsbIpRetSubmit&& reply) = 0;
    virtual void enqueue_ret_unlink(UsbIpResponse::UsbIpRetUnlink&& reply) = 0;
    virtual void wakeup_sender() = 0;
    virtual void immediately_stop() = 0;
    [[nodiscard]] virtual LatencyTracker* latency_tracker();
};

// Serves the URBs of one UsbDevice, which must outlive it.
class USBFERRY_EXPORT AbstDeviceHandler {
public:
    AbstDeviceHandler(UsbDevice& handled_device, std::unique_ptr<TransferOperator> op);
    AbstDeviceHandler(const AbstDeviceHandler&) = delete;
    AbstDeviceHandler& operator=(const AbstDeviceHandler&) = delete;

    virtual void receive_urb(UsbIpCommand::UsbIpCmdSubmit cmd, UsbEndpoint ep,
                             std::optional<UsbInterface> interface, std::error_code& ec) = 0;
    virtual void on_new_connection(TransferResponder& new_responder, std::error_code& ec);
    virtual void on_disconnection(std::error_code& ec);
    [[nodiscard]] virtual bool is_device_removed();
    virtual void on_device_removed();
    virtual void handle_unlink_seqnum(std::uint32_t unlink_seqnum, std::uint32_t cmd_seqnum) = 0;
    virtual ~AbstDeviceHandler();

    void register_responder(TransferResponder& new_responder);
    void remove_responder();
    // Ends the connection that holds the device, from any thread; nothing when none does.
    void trigger_session_stop();
    [[nodiscard]] TransferOperator& get_transfer_operator();
    void set_transfer_operator(std::unique_ptr<TransferOperator> op);

protected:
    UsbDevice& device;
    TransferResponder* responder = nullptr;
    std::mutex responder_mutex;
    std::unique_ptr<TransferOperator> transfer_operator;
};

// Serves one UsbInterface, which must outlive it.
class USBFERRY_EXPORT AbstInterfaceHandler {
public:
    explicit AbstInterfaceHandler(UsbInterface& handled_interface);
    AbstInterfaceHandler(const AbstInterfaceHandler&) = default;

    virtual void on_new_connection(TransferResponder& new_responder, std::error_code& ec) = 0;
    virtual void on_disconnection(std::error_code& ec) = 0;
    virtual void handle_unlink_seqnum(std::uint32_t unlink_seqnum, std::uint32_t cmd_seqnum);
    virtual ~AbstInterfaceHandler();

    [[nodiscard]] UsbInterface& get_interface() { return interface; }

protected:
    UsbInterface& interface;
};

} // namespace usbferry
