/*
 * Lets each endpoint allocate its transfers through its own operator while one generic operator
 * does the work on existing transfers. A table maps endpoint addresses, direction bit included, to
 * operators, and addresses without an entry use the generic one. Only allocation sees the request
 * header and can pick by endpoint; the later calls get a bare handle and forward it. A handle
 * passed to those calls must therefore be one the generic operator can read.
 */
#include "usbferry/virtual_device/virtual_device_transfer_operator.h"

#include "detail/log.h"

namespace usbferry {

// Copies the table, not the operators: both objects then point to the same ones. The generic
// operator is left out of the list, so the copy gets its own.
VirtualDeviceTransferOperator::VirtualDeviceTransferOperator(const VirtualDeviceTransferOperator& other)
    : TransferOperator()
    , endpoint_operators(other.endpoint_operators) {}

// Takes over the table alone. The base and the generic operator start fresh, as in the copy.
VirtualDeviceTransferOperator::VirtualDeviceTransferOperator(VirtualDeviceTransferOperator&& other) noexcept
    : TransferOperator()
    , endpoint_operators(std::move(other.endpoint_operators)) {}

// The pointer is borrowed, so the operator must outlive its use here, and it must not be null
// because allocation calls it unchecked. A second registration for an address replaces the first.
void VirtualDeviceTransferOperator::register_endpoint_operator(std::uint8_t endpoint_address,
                                                               TransferOperator* op) {
    endpoint_operators[endpoint_address] = op;
}

void* VirtualDeviceTransferOperator::alloc_transfer_handle(std::size_t buffer_length, std::size_t iso_count,
                                                           const UsbIpHeaderBasic& header,
                                                           const SetupPacket& setup) {
    // The header keeps number and direction apart, while the table is keyed by the full address
    // with bit 7 set for IN. Endpoint 1 gives 0x81 when direction is 1 and 0x01 otherwise, so the
    // two directions can have different operators.
    const auto key = static_cast<std::uint8_t>(header.direction == 1 ? (header.ep | 0x80) : header.ep);
    return get_operator_for_ep(key)->alloc_transfer_handle(buffer_length, iso_count, header, setup);
}

// Frees nothing. The handle may come from any registered operator and nothing here records which,
// so it has to be released through the operator that allocated it.
void VirtualDeviceTransferOperator::free_transfer_handle(void* transfer) {
    UF_ERROR("VDTO::free_transfer_handle handle={:p} 不应被调用", transfer);
}

std::size_t VirtualDeviceTransferOperator::get_actual_length(void* transfer) {
    return generic_operator.get_actual_length(transfer);
}

UsbIpIsoPacketDescriptor VirtualDeviceTransferOperator::get_iso_descriptor(void* transfer,
                                                                           std::size_t index) {
    return generic_operator.get_iso_descriptor(transfer, index);
}

void VirtualDeviceTransferOperator::set_iso_descriptor(void* transfer, std::size_t index,
                                                       const UsbIpIsoPacketDescriptor& desc) {
    generic_operator.set_iso_descriptor(transfer, index, desc);
}

bool VirtualDeviceTransferOperator::transfer_is_in(void* transfer) {
    return generic_operator.transfer_is_in(transfer);
}

void VirtualDeviceTransferOperator::send_transfer_data(void* transfer, asio::ip::tcp::socket& socket,
                                                       std::size_t length, std::error_code& ec) {
    generic_operator.send_transfer_data(transfer, socket, length, ec);
}

void VirtualDeviceTransferOperator::recv_transfer_data(void* transfer, asio::ip::tcp::socket& socket,
                                                       std::size_t length, std::error_code& ec) {
    generic_operator.recv_transfer_data(transfer, socket, length, ec);
}

void VirtualDeviceTransferOperator::send_ret_submit(void* transfer, asio::ip::tcp::socket& socket,
                                                    std::span<const std::uint8_t, 48> record,
                                                    std::size_t length, std::uint32_t number_of_packets,
                                                    std::error_code& ec) {
    generic_operator.send_ret_submit(transfer, socket, record, length, number_of_packets, ec);
}

// Asio buffers refer to memory without owning it, so whatever the pieces point to must stay alive
// and unchanged until the write has finished.
bool VirtualDeviceTransferOperator::lay_out_ret_submit(void* transfer,
                                                       std::span<const std::uint8_t, 48> record,
                                                       std::size_t length, std::uint32_t number_of_packets,
                                                       std::vector<asio::const_buffer>& pieces,
                                                       std::vector<std::uint8_t>& descriptors,
                                                       std::error_code& ec) {
    return generic_operator.lay_out_ret_submit(transfer, record, length, number_of_packets, pieces,
                                               descriptors, ec);
}

std::size_t VirtualDeviceTransferOperator::allocated_bytes(void* transfer) {
    return generic_operator.allocated_bytes(transfer);
}

// Expects the address with its direction bit. Uses find rather than the index operator, which
// would insert a null entry for an unknown address. The fallback points into this object and is
// valid only as long as it lives.
TransferOperator* VirtualDeviceTransferOperator::get_operator_for_ep(std::uint8_t endpoint_address) {
    const auto it = endpoint_operators.find(endpoint_address);
    return it != endpoint_operators.end() ? it->second : &generic_operator;
}

} // namespace usbferry
