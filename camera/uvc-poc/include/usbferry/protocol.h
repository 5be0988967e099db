#pragma once

// Every record of USB/IP 0x0111 that the server reads or writes, with its wire form, the readers of
// the server side and the reply factories that handlers use. Wire integers are big-endian; the setup
// packet travels in USB order.

#include "usbferry/device.h"
#include "usbferry/export.h"
#include "usbferry/protocol_types.h"
#include "usbferry/socket.h"
#include "usbferry/transfer.h"

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <system_error>
#include <variant>
#include <vector>

namespace usbferry {

class AbstDeviceHandler;

inline constexpr std::uint16_t OP_REQ_DEVLIST = 0x8005;
inline constexpr std::uint16_t OP_REP_DEVLIST = 0x0005;
inline constexpr std::uint16_t OP_REQ_IMPORT = 0x8003;
inline constexpr std::uint16_t OP_REP_IMPORT = 0x0003;

namespace UsbIpCommand {

struct USBFERRY_EXPORT OpReqDevlist {
    std::uint32_t status = 0;

    [[nodiscard]] std::array<std::uint8_t, 8> to_bytes() const;
    // Client form: reads the status after version and code.
    [[nodiscard]] static OpReqDevlist from_socket(asio::ip::tcp::socket& socket);
};

struct USBFERRY_EXPORT OpReqImport {
    std::uint32_t status = 0;
    std::array<char, 32> busid{};

    [[nodiscard]] std::array<std::uint8_t, 40> to_bytes() const;
    void to_socket(asio::ip::tcp::socket& socket, std::error_code& ec) const;
    [[nodiscard]] static OpReqImport from_socket(asio::ip::tcp::socket& socket);
};

struct USBFERRY_EXPORT UsbIpCmdSubmit {
    UsbIpHeaderBasic header{USBIP_CMD_SUBMIT};
    std::uint32_t transfer_flags = 0;
    std::uint32_t transfer_buffer_length = 0;
    std::uint32_t start_frame = 0;
    std::uint32_t number_of_packets = 0;
    std::uint32_t interval = 0;
    SetupPacket setup;
    TransferHandle transfer;

    // Reads one CMD_SUBMIT after its command word, allocating the transfer with the operator that
    // `base_operator` names for the endpoint. Throws std::system_error on any failure.
    [[nodiscard]] static UsbIpCmdSubmit from_socket(asio::ip::tcp::socket& socket,
                                                    TransferOperator& base_operator);
    // Client side: the 48-byte record and, when a transfer is held, its OUT payload.
    void to_socket(asio::ip::tcp::socket& socket, std::error_code& ec) const;
    [[nodiscard]] std::array<std::uint8_t, 48> header_bytes() const;
};

struct USBFERRY_EXPORT UsbIpCmdUnlink {
    UsbIpHeaderBasic header{USBIP_CMD_UNLINK};
    std::uint32_t unlink_seqnum = 0;

    [[nodiscard]] std::array<std::uint8_t, 48> to_bytes() const;
    void to_socket(asio::ip::tcp::socket& socket, std::error_code& ec) const;
    [[nodiscard]] static UsbIpCmdUnlink from_socket(asio::ip::tcp::socket& socket);
};

using OpRequest = std::variant<OpReqDevlist, OpReqImport>;
using UrbCommand = std::variant<UsbIpCmdSubmit, UsbIpCmdUnlink>;

// Server-side readers: they never throw; failures set `ec` (TransferErrorCategory) and are logged.
USBFERRY_EXPORT OpRequest get_op_from_socket(asio::ip::tcp::socket& socket, std::error_code& ec);
USBFERRY_EXPORT UrbCommand get_cmd_from_socket(asio::ip::tcp::socket& socket, AbstDeviceHandler& handler,
                                               std::error_code& ec);

} // namespace UsbIpCommand

namespace UsbIpResponse {

struct USBFERRY_EXPORT OpRepDevlist {
    std::uint32_t status = 0;
    std::uint32_t device_count = 0;
    std::vector<UsbDevice> devices;

    [[nodiscard]] static OpRepDevlist
    create_from_devices(const std::vector<std::shared_ptr<UsbDevice>>& devices);
    [[nodiscard]] std::vector<std::uint8_t> to_bytes() const;
    void to_socket(asio::ip::tcp::socket& socket, std::error_code& ec) const;
    // Client side: starts after version and code.
    [[nodiscard]] static OpRepDevlist from_socket(asio::ip::tcp::socket& socket);
};

struct USBFERRY_EXPORT OpRepImport {
    std::uint32_t status = 0;
    std::shared_ptr<UsbDevice> device;

    [[nodiscard]] static OpRepImport create_on_success(std::shared_ptr<UsbDevice> device);
    [[nodiscard]] static OpRepImport create_on_failure();
    [[nodiscard]] static OpRepImport create_on_failure_with_status(std::uint32_t status);
    [[nodiscard]] std::vector<std::uint8_t> to_bytes() const;
    void to_socket(asio::ip::tcp::socket& socket, std::error_code& ec) const;
    // Client side: starts after version and code.
    [[nodiscard]] static OpRepImport from_socket(asio::ip::tcp::socket& socket);
};

struct USBFERRY_EXPORT UsbIpRetSubmit {
    UsbIpHeaderBasic header{USBIP_RET_SUBMIT};
    std::int32_t status = 0;
    std::uint32_t actual_length = 0;
    std::uint32_t start_frame = 0;
    std::uint32_t number_of_packets = 0;
    std::uint32_t error_count = 0;
    TransferHandle transfer;

    [[nodiscard]] static UsbIpRetSubmit
    create_ret_submit(std::uint32_t seqnum, std::int32_t status, std::uint32_t actual_length,
                      std::uint32_t start_frame, std::uint32_t number_of_packets, TransferHandle transfer);
    [[nodiscard]] static UsbIpRetSubmit create_ret_submit_ok_with_no_iso(std::uint32_t seqnum,
                                                                         std::uint32_t actual_length,
                                                                         TransferHandle transfer);
    [[nodiscard]] static UsbIpRetSubmit create_ret_submit_ok_without_data(std::uint32_t seqnum,
                                                                          std::uint32_t actual_length);
    [[nodiscard]] static UsbIpRetSubmit create_ret_submit_epipe_no_iso(std::uint32_t seqnum,
                                                                       std::uint32_t actual_length,
                                                                       TransferHandle transfer);
    [[nodiscard]] static UsbIpRetSubmit create_ret_submit_epipe_without_data(std::uint32_t seqnum,
                                                                             std::uint32_t actual_length);
    [[nodiscard]] static UsbIpRetSubmit
    create_ret_submit_with_status_and_no_data(std::uint32_t seqnum, std::int32_t status,
                                              std::uint32_t actual_length);
    [[nodiscard]] static UsbIpRetSubmit create_ret_submit_with_status_and_no_iso(std::uint32_t seqnum,
                                                                                 std::int32_t status,
                                                                                 std::uint32_t actual_length,
                                                                                 TransferHandle transfer);

    [[nodiscard]] std::array<std::uint8_t, 48> header_bytes() const;
    // The 48-byte record, then the payload as the transfer's operator writes it.
    void to_socket(asio::ip::tcp::socket& socket, std::error_code& ec) const;
    // Client side: the 44 bytes after the command word.
    [[nodiscard]] static UsbIpRetSubmit from_socket(asio::ip::tcp::socket& socket);
};

struct USBFERRY_EXPORT UsbIpRetUnlink {
    UsbIpHeaderBasic header{USBIP_RET_UNLINK};
    std::int32_t status = 0;

    [[nodiscard]] static UsbIpRetUnlink create_ret_unlink(std::uint32_t seqnum, std::int32_t status);
    [[nodiscard]] static UsbIpRetUnlink create_ret_unlink_success(std::uint32_t seqnum);
    [[nodiscard]] std::array<std::uint8_t, 48> to_bytes() const;
    void to_socket(asio::ip::tcp::socket& socket, std::error_code& ec) const;
    [[nodiscard]] static UsbIpRetUnlink from_socket(asio::ip::tcp::socket& socket);
};

using UrbReply = std::variant<UsbIpRetSubmit, UsbIpRetUnlink>;

} // namespace UsbIpResponse

} // namespace usbferry
