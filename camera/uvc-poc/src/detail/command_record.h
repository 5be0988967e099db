#pragma once

// Pieces of the URB command readers shared by the specified reader and the session's sizing one.

#include "usbferry/protocol.h"

#include <array>
#include <cstdint>
#include <functional>
#include <system_error>

namespace usbferry::detail {

// The most isochronous packet descriptors one URB may carry.
inline constexpr std::uint32_t max_iso_packets = 1024;

// The 44 bytes after the command word of a CMD_SUBMIT, checked against what the protocol allows;
// throws std::system_error for a record no transfer can be read for.
[[nodiscard]] UsbIpCommand::UsbIpCmdSubmit parse_submit_record(const std::uint8_t* bytes);

[[nodiscard]] UsbIpCommand::UsbIpCmdUnlink parse_unlink_record(const std::uint8_t* bytes);

// A record's 48 bytes: whatever has arrived of them in one read (waiting, untimed, for the first),
// then the rest of the command word, and the rest of the record for a command that has one.
std::uint32_t read_record_head(asio::ip::tcp::socket& socket, std::array<std::uint8_t, 48>& head,
                               const std::function<void()>& record_started);

// Logs a failure of a reader and names it: the end of the stream is the peer closing the connection,
// everything else a socket error.
[[nodiscard]] std::error_code reader_failure(const std::system_error& e);

// A transfer the peer asked for could not be allocated: that connection ends, the server stays.
[[nodiscard]] std::error_code allocation_failure();

} // namespace usbferry::detail
