#pragma once

// The session's reader of URB commands: a CMD_SUBMIT is looked up on the imported device and its
// transfer sized by that endpoint before anything is allocated for it; one that no endpoint could
// carry is read off the stream and handed back refused, to be answered with its error status.

#include "detail/transfer_sizing.h"
#include "usbferry/device.h"
#include "usbferry/handler.h"
#include "usbferry/protocol.h"

#include <functional>
#include <system_error>
#include <variant>

namespace usbferry::detail {

struct SizedSubmit {
    UsbIpCommand::UsbIpCmdSubmit cmd;
    UsbDevice::EndpointMatch endpoint;
};

struct RefusedSubmit {
    UsbIpCommand::UsbIpCmdSubmit cmd; // without a transfer
    Refusal refusal;
};

using SessionCommand = std::variant<SizedSubmit, UsbIpCommand::UsbIpCmdUnlink, RefusedSubmit>;

// Reads the record's 48 bytes in as few calls as they arrive in and calls `record_started` once its
// first bytes are in: the caller may time the rest of the command, never the wait for it. Never throws:
// failures set `ec` as get_cmd_from_socket does, and are logged.
SessionCommand read_session_command(asio::ip::tcp::socket& socket, AbstDeviceHandler& handler,
                                    const UsbDevice& device, std::error_code& ec,
                                    const std::function<void()>& record_started);

} // namespace usbferry::detail
