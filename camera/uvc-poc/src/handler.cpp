/*
 * Provides the base behaviour for device and interface handlers, with empty defaults for the hooks
 * a derived class may leave alone. A connection registers its responder with the device handler
 * and a disconnection clears it; between the two, trigger_session_stop can reach the session. The
 * responder pointer is guarded by responder_mutex.
 */
#include "usbferry/handler.h"

#include "detail/log.h"
#include "usbferry/server_types.h"

namespace usbferry {

TransferResponder::~TransferResponder() = default;

LatencyTracker* TransferResponder::latency_tracker() {
    return nullptr;
}

// Without an operator the handler falls back to GenericTransferOperator, so transfer_operator is
// set from the start.
AbstDeviceHandler::AbstDeviceHandler(UsbDevice& handled_device, std::unique_ptr<TransferOperator> op)
    : device(handled_device)
    , transfer_operator(op ? std::move(op) : std::make_unique<GenericTransferOperator>()) {}

AbstDeviceHandler::~AbstDeviceHandler() = default;

void AbstDeviceHandler::on_new_connection(TransferResponder& new_responder, std::error_code&) {
    register_responder(new_responder);
}

void AbstDeviceHandler::on_disconnection(std::error_code&) {
    remove_responder();
}

bool AbstDeviceHandler::is_device_removed() {
    return false;
}

void AbstDeviceHandler::on_device_removed() {}

// Only the address is kept, so the responder must stay alive until remove_responder has run.
void AbstDeviceHandler::register_responder(TransferResponder& new_responder) {
    std::lock_guard lock(responder_mutex);
    responder = &new_responder;
}

void AbstDeviceHandler::remove_responder() {
    std::lock_guard lock(responder_mutex);
    responder = nullptr;
}

// The lock is held during the call, so another thread cannot finish remove_responder until
// immediately_stop returns. With no session registered nothing happens.
void AbstDeviceHandler::trigger_session_stop() {
    std::lock_guard lock(responder_mutex);
    if (responder != nullptr)
        responder->immediately_stop();
}

TransferOperator& AbstDeviceHandler::get_transfer_operator() {
    return *transfer_operator;
}

// Destroys the previous operator, so references from get_transfer_operator become invalid. op must
// not be null: unlike the constructor, this installs no default.
void AbstDeviceHandler::set_transfer_operator(std::unique_ptr<TransferOperator> op) {
    transfer_operator = std::move(op);
}

AbstInterfaceHandler::AbstInterfaceHandler(UsbInterface& handled_interface)
    : interface(handled_interface) {}

AbstInterfaceHandler::~AbstInterfaceHandler() = default;

void AbstInterfaceHandler::handle_unlink_seqnum(std::uint32_t unlink_seqnum, std::uint32_t cmd_seqnum) {
    UF_DEBUG("Unimplement AbstInterfaceHandler::handle_unlink_seqnum: unlink_seqnum={}, cmd_seqnum={}",
             unlink_seqnum, cmd_seqnum);
}

ServerObserver::~ServerObserver() = default;
void ServerObserver::on_session_started(std::uint64_t, const std::string&) {}
void ServerObserver::on_session_ended(std::uint64_t) {}
void ServerObserver::on_device_added(const std::string&) {}
void ServerObserver::on_device_attached(const std::string&) {}
void ServerObserver::on_device_released(const std::string&, DeviceReleaseReason) {}

} // namespace usbferry
