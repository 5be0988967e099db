/*
 * Gives operators default behaviour to override: no data copied in or out, one operator for every
 * endpoint, and a submit reply written as its 48-byte record followed by the transfer data.
 */
#include "usbferry/asio.h"
#include "usbferry/transfer.h"

namespace usbferry {

TransferOperator::~TransferOperator() = default;

std::size_t TransferOperator::set_transfer_data(void*, const std::vector<std::uint8_t>&, std::size_t) {
    return 0;
}

std::size_t TransferOperator::get_transfer_data(void*, std::vector<std::uint8_t>&, bool& provided) {
    provided = false;
    return 0;
}

TransferOperator* TransferOperator::get_operator_for_ep(std::uint8_t) {
    return this;
}

// Zero means unknown; held_bytes then counts the bytes to be written instead.
std::size_t TransferOperator::allocated_bytes(void*) {
    return 0;
}

void TransferOperator::send_ret_submit(void* transfer, asio::ip::tcp::socket& socket,
                                       std::span<const std::uint8_t, 48> record, std::size_t length,
                                       std::uint32_t, std::error_code& ec) {
    asio::write(socket, asio::buffer(record.data(), record.size()), ec);
    if (!ec)
        send_transfer_data(transfer, socket, length, ec);
}

// False with no error set means the reply can only be written whole, which write_without_waiting
// leaves to the sender.
bool TransferOperator::lay_out_ret_submit(void*, std::span<const std::uint8_t, 48>, std::size_t,
                                          std::uint32_t, std::vector<asio::const_buffer>&,
                                          std::vector<std::uint8_t>&, std::error_code&) {
    return false;
}

} // namespace usbferry
