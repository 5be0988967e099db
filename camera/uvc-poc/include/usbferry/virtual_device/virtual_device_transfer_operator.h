#pragma once

// The transfer operator of a virtual device: allocation is routed per endpoint to the operator of
// the interface that owns it; everything else goes through the generic operator, whose format every
// transfer has.

#include "usbferry/export.h"
#include "usbferry/transfer.h"

#include <cstdint>
#include <unordered_map>

namespace usbferry {

class USBFERRY_VD_EXPORT VirtualDeviceTransferOperator : public TransferOperator {
public:
    VirtualDeviceTransferOperator() = default;
    VirtualDeviceTransferOperator(const VirtualDeviceTransferOperator& other);
    VirtualDeviceTransferOperator(VirtualDeviceTransferOperator&& other) noexcept;

    // Set-up only, before any connection; the operator stays owned by its interface handler.
    void register_endpoint_operator(std::uint8_t endpoint_address, TransferOperator* op);

    void* alloc_transfer_handle(std::size_t buffer_length, std::size_t iso_count,
                                const UsbIpHeaderBasic& header, const SetupPacket& setup) override;
    // Transfers are freed by the operator that allocated them (their handle knows it), never here.
    void free_transfer_handle(void* transfer) override;
    [[nodiscard]] std::size_t get_actual_length(void* transfer) override;
    [[nodiscard]] UsbIpIsoPacketDescriptor get_iso_descriptor(void* transfer, std::size_t index) override;
    void set_iso_descriptor(void* transfer, std::size_t index, const UsbIpIsoPacketDescriptor& desc) override;
    [[nodiscard]] bool transfer_is_in(void* transfer) override;
    void send_transfer_data(void* transfer, asio::ip::tcp::socket& socket, std::size_t length,
                            std::error_code& ec) override;
    void recv_transfer_data(void* transfer, asio::ip::tcp::socket& socket, std::size_t length,
                            std::error_code& ec) override;
    [[nodiscard]] TransferOperator* get_operator_for_ep(std::uint8_t endpoint_address) override;
    [[nodiscard]] std::size_t allocated_bytes(void* transfer) override;
    void send_ret_submit(void* transfer, asio::ip::tcp::socket& socket,
                         std::span<const std::uint8_t, 48> record, std::size_t length,
                         std::uint32_t number_of_packets, std::error_code& ec) override;
    bool lay_out_ret_submit(void* transfer, std::span<const std::uint8_t, 48> record, std::size_t length,
                            std::uint32_t number_of_packets, std::vector<asio::const_buffer>& pieces,
                            std::vector<std::uint8_t>& descriptors, std::error_code& ec) override;

private:
    GenericTransferOperator generic_operator;
    std::unordered_map<std::uint8_t, TransferOperator*> endpoint_operators;
};

} // namespace usbferry
