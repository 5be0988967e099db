#pragma once

// How one transfer's buffers are owned (TransferHandle) and moved between the record and the socket
// (TransferOperator, with the default GenericTransferOperator).

#include "usbferry/export.h"
#include "usbferry/protocol_types.h"
#include "usbferry/socket.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <mutex>
#include <span>
#include <system_error>
#include <vector>

namespace usbferry {

class TransferOperator;

// Owns one transfer record and frees it through the operator that allocated it.
class USBFERRY_EXPORT TransferHandle {
public:
    TransferHandle() = default;
    TransferHandle(void* transfer, TransferOperator* op);
    TransferHandle(TransferHandle&& other) noexcept;
    TransferHandle& operator=(TransferHandle&& other) noexcept;
    TransferHandle(const TransferHandle&) = delete;
    TransferHandle& operator=(const TransferHandle&) = delete;
    ~TransferHandle();

    [[nodiscard]] void* get() const { return transfer; }
    [[nodiscard]] TransferOperator* get_operator() const { return op; }
    explicit operator bool() const { return transfer != nullptr; }

    // Gives up the record without freeing it.
    void* release();
    void reset();
    // Overwrite without freeing anything.
    void set_handle(void* new_transfer, TransferOperator* new_op);
    void set_operator(TransferOperator* new_op);

private:
    void* transfer = nullptr;
    TransferOperator* op = nullptr;
};

class USBFERRY_EXPORT TransferOperator {
public:
    virtual ~TransferOperator();
    // Null means failure.
    virtual void* alloc_transfer_handle(std::size_t buffer_length, std::size_t iso_count,
                                        const UsbIpHeaderBasic& header, const SetupPacket& setup) = 0;
    virtual void free_transfer_handle(void* transfer) = 0;
    [[nodiscard]] virtual std::size_t get_actual_length(void* transfer) = 0;
    [[nodiscard]] virtual UsbIpIsoPacketDescriptor get_iso_descriptor(void* transfer, std::size_t index) = 0;
    virtual void set_iso_descriptor(void* transfer, std::size_t index,
                                    const UsbIpIsoPacketDescriptor& desc) = 0;
    virtual std::size_t set_transfer_data(void* transfer, const std::vector<std::uint8_t>& bytes,
                                          std::size_t length);
    virtual std::size_t get_transfer_data(void* transfer, std::vector<std::uint8_t>& out, bool& provided);
    [[nodiscard]] virtual bool transfer_is_in(void* transfer) = 0;
    // The payload after a RET_SUBMIT header (server) or a CMD_SUBMIT header (client).
    virtual void send_transfer_data(void* transfer, asio::ip::tcp::socket& socket, std::size_t length,
                                    std::error_code& ec) = 0;
    // The OUT payload and the iso packet descriptors after a CMD_SUBMIT header.
    virtual void recv_transfer_data(void* transfer, asio::ip::tcp::socket& socket, std::size_t length,
                                    std::error_code& ec) = 0;
    [[nodiscard]] virtual TransferOperator* get_operator_for_ep(std::uint8_t endpoint_address);
    // The memory the record keeps, buffers included, for caps on what a connection may hold; 0 when
    // the operator cannot tell (callers then count what goes on the wire).
    [[nodiscard]] virtual std::size_t allocated_bytes(void* transfer);
    // A whole RET_SUBMIT: its 48-byte record, then the payload of `length` bytes laid out by the
    // reply's own packet count (not the request's, or the peer's reading of the stream slips). The
    // default writes the record, then send_transfer_data, for operators that know no better.
    virtual void send_ret_submit(void* transfer, asio::ip::tcp::socket& socket,
                                 std::span<const std::uint8_t, 48> record, std::size_t length,
                                 std::uint32_t number_of_packets, std::error_code& ec);
    // The same RET_SUBMIT as send_ret_submit writes, as pieces in wire order (descriptor bytes go to
    // `descriptors`), for a caller that writes them itself. False when this operator cannot (the
    // caller then uses send_ret_submit) or, with `ec` set, when the reply is not valid.
    virtual bool lay_out_ret_submit(void* transfer, std::span<const std::uint8_t, 48> record,
                                    std::size_t length, std::uint32_t number_of_packets,
                                    std::vector<asio::const_buffer>& pieces,
                                    std::vector<std::uint8_t>& descriptors, std::error_code& ec);
};

class USBFERRY_EXPORT GenericTransferOperator : public TransferOperator {
public:
    // The one transfer format of the libraries; handlers may fill it in place.
    struct TransferRecord {
        std::vector<std::uint8_t> data;
        std::vector<UsbIpIsoPacketDescriptor> iso;
        std::size_t actual_length = 0;
        std::size_t data_offset = 0;
        bool is_in = false;
    };

    [[nodiscard]] static TransferRecord* record(void* transfer) {
        return static_cast<TransferRecord*>(transfer);
    }

    GenericTransferOperator() = default;
    GenericTransferOperator(const GenericTransferOperator&) = delete;
    GenericTransferOperator& operator=(const GenericTransferOperator&) = delete;
    ~GenericTransferOperator() override;

    void* alloc_transfer_handle(std::size_t buffer_length, std::size_t iso_count,
                                const UsbIpHeaderBasic& header, const SetupPacket& setup) override;
    void free_transfer_handle(void* transfer) override;
    [[nodiscard]] std::size_t get_actual_length(void* transfer) override;
    [[nodiscard]] UsbIpIsoPacketDescriptor get_iso_descriptor(void* transfer, std::size_t index) override;
    void set_iso_descriptor(void* transfer, std::size_t index, const UsbIpIsoPacketDescriptor& desc) override;
    std::size_t set_transfer_data(void* transfer, const std::vector<std::uint8_t>& bytes,
                                  std::size_t length) override;
    std::size_t get_transfer_data(void* transfer, std::vector<std::uint8_t>& out, bool& provided) override;
    [[nodiscard]] bool transfer_is_in(void* transfer) override;
    void send_transfer_data(void* transfer, asio::ip::tcp::socket& socket, std::size_t length,
                            std::error_code& ec) override;
    void recv_transfer_data(void* transfer, asio::ip::tcp::socket& socket, std::size_t length,
                            std::error_code& ec) override;
    [[nodiscard]] std::size_t allocated_bytes(void* transfer) override;
    // Record, payload and descriptors in one gathered write.
    void send_ret_submit(void* transfer, asio::ip::tcp::socket& socket,
                         std::span<const std::uint8_t, 48> record, std::size_t length,
                         std::uint32_t number_of_packets, std::error_code& ec) override;
    bool lay_out_ret_submit(void* transfer, std::span<const std::uint8_t, 48> record, std::size_t length,
                            std::uint32_t number_of_packets, std::vector<asio::const_buffer>& pieces,
                            std::vector<std::uint8_t>& descriptors, std::error_code& ec) override;

private:
    // Freed records kept for the next URBs of the endpoint, so a stream of URBs allocates nothing.
    std::mutex spare_mutex;
    std::vector<std::unique_ptr<TransferRecord>> spare;
};

} // namespace usbferry
