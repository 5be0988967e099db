// Transfer handles, the generic operator's record, the device handler's responder and the ring.

#include "support/socket_pair.h"
#include "usbferry/handler.h"
#include "usbferry/transfer.h"
#include "usbferry/utils/ring_buffer.h"

#include <gtest/gtest.h>

namespace {

using namespace usbferry;

// Counts frees before doing them, so a test can tell a transfer that was freed from one that was
// only released or overwritten.
class CountingOperator final : public GenericTransferOperator {
public:
    void free_transfer_handle(void* transfer) override {
        ++frees;
        GenericTransferOperator::free_transfer_handle(transfer);
    }
    int frees = 0;
};

// The header values follow the USB/IP order: command 1, seqnum 1, devid 0, direction 1 (IN),
// endpoint 1. The caller owns the returned pointer until it puts it in a handle.
void* allocate(GenericTransferOperator& op, std::size_t length = 8) {
    return op.alloc_transfer_handle(length, 0, UsbIpHeaderBasic{1, 1, 0, 1, 1}, SetupPacket{});
}

TEST(TransferHandle, MoveIntoAnOwnerFreesTheOldTransferOnce) {
    CountingOperator op;
    TransferHandle a(allocate(op), &op);
    TransferHandle b(allocate(op), &op);
    a = std::move(b);
    // Only the transfer that a held before the assignment is freed; the one from b lives on in a.
    EXPECT_EQ(op.frees, 1);
    EXPECT_FALSE(b);
    EXPECT_TRUE(a);
    // Move construction has no old transfer to free, so the count stays at 1 until the reset below
    // makes it 2: two allocations, two frees.
    TransferHandle c(std::move(a));
    EXPECT_FALSE(a);
    EXPECT_EQ(c.get_operator(), &op);
    c.reset();
    EXPECT_EQ(op.frees, 2);
    EXPECT_FALSE(c);
}

TEST(TransferHandle, ReleaseGivesUpWithoutFreeing) {
    CountingOperator op;
    void* transfer = nullptr;
    {
        TransferHandle h(allocate(op), &op);
        transfer = h.release();
        EXPECT_FALSE(h);
        // release clears the operator as well as the pointer, so the destructor has nothing left
        // to call.
        EXPECT_EQ(h.get_operator(), nullptr);
        // Also covers the destruction of a handle that was never given a transfer.
        TransferHandle empty;
    }
    EXPECT_EQ(op.frees, 0);
    // After release the test owns the transfer and has to free it by hand.
    op.free_transfer_handle(transfer);
}

TEST(TransferHandle, SetHandleOverwritesWithoutFreeing) {
    CountingOperator op;
    void* first = allocate(op);
    TransferHandle h(first, &op);
    void* second = allocate(op);
    h.set_handle(second, &op);
    // Unlike move assignment, set_handle leaves the old transfer to the caller. The test therefore
    // frees first itself below, while second is freed by the destructor of h.
    EXPECT_EQ(op.frees, 0);
    EXPECT_EQ(h.get(), second);
    op.free_transfer_handle(first);
}

// One case: the number of bytes offered, the length limit passed with them, and the smaller of the
// two, which must be stored.
struct SetDataCase {
    std::size_t bytes;
    std::size_t length;
    std::size_t expected;
};

class SetTransferData : public testing::TestWithParam<SetDataCase> {};

TEST_P(SetTransferData, KeepsTheShorterOfBytesAndLength) {
    GenericTransferOperator op;
    // Allocated for 4 bytes although the cases store up to 18, so the stored size must follow the
    // data and not the allocation.
    TransferHandle h(allocate(op, 4), &op);
    std::vector<std::uint8_t> bytes(GetParam().bytes);
    for (std::size_t i = 0; i < bytes.size(); ++i)
        bytes[i] = static_cast<std::uint8_t>(i);
    EXPECT_EQ(op.set_transfer_data(h.get(), bytes, GetParam().length), GetParam().expected);
    EXPECT_EQ(op.get_actual_length(h.get()), GetParam().expected);
    // One byte is already there, to show that the data is added behind it: with 18 stored bytes
    // the vector ends at 19.
    std::vector<std::uint8_t> out{0xAA};
    bool provided = false;
    EXPECT_EQ(op.get_transfer_data(h.get(), out, provided), GetParam().expected);
    // True even in the case with 0 bytes: the flag says that the operator supplies data, not that
    // there was some.
    EXPECT_TRUE(provided);
    ASSERT_EQ(out.size(), GetParam().expected + 1) << "appended";
    EXPECT_EQ(out[0], 0xAA);
}

// The smaller value wins each time: 18 of 100 offered bytes, 10 when fewer are offered than the
// limit of 18, and 0 when none are offered.
INSTANTIATE_TEST_SUITE_P(Record, SetTransferData,
                         testing::Values(SetDataCase{100, 18, 18}, SetDataCase{10, 18, 10},
                                         SetDataCase{0, 5, 0}));

TEST(TransferOperatorDefaults, StoreAndProvideNothing) {
    // Leaves set_transfer_data, get_transfer_data and get_operator_for_ep to the base class, whose
    // defaults are what is tested.
    class Minimal final : public TransferOperator {
    public:
        void* alloc_transfer_handle(std::size_t, std::size_t, const UsbIpHeaderBasic&,
                                    const SetupPacket&) override {
            return nullptr;
        }
        void free_transfer_handle(void*) override {}
        std::size_t get_actual_length(void*) override { return 0; }
        UsbIpIsoPacketDescriptor get_iso_descriptor(void*, std::size_t) override { return {}; }
        void set_iso_descriptor(void*, std::size_t, const UsbIpIsoPacketDescriptor&) override {}
        bool transfer_is_in(void*) override { return false; }
        void send_transfer_data(void*, asio::ip::tcp::socket&, std::size_t, std::error_code&) override {}
        void recv_transfer_data(void*, asio::ip::tcp::socket&, std::size_t, std::error_code&) override {}
    } op;
    std::vector<std::uint8_t> out;
    // Starts as true, so the check below proves that the default really writes false.
    bool provided = true;
    EXPECT_EQ(op.set_transfer_data(nullptr, {1, 2}, 2), 0u);
    EXPECT_EQ(op.get_transfer_data(nullptr, out, provided), 0u);
    EXPECT_FALSE(provided);
    EXPECT_EQ(op.get_operator_for_ep(0x81), &op);
}

TEST(GenericOperator, IsoDescriptorsAreStoredByIndex) {
    GenericTransferOperator op;
    // Room for three packets. The fourth header value, the direction, is 0 here, which makes this
    // an OUT transfer.
    TransferHandle h(op.alloc_transfer_handle(64, 3, UsbIpHeaderBasic{1, 1, 0, 0, 1}, SetupPacket{}), &op);
    EXPECT_FALSE(op.transfer_is_in(h.get()));
    op.set_iso_descriptor(h.get(), 2, {32, 32, 7, 0});
    EXPECT_EQ(op.get_iso_descriptor(h.get(), 2), (UsbIpIsoPacketDescriptor{32, 32, 7, 0}));
    // Index 0 still holds an empty descriptor, so the write to index 2 went to its own slot.
    EXPECT_EQ(op.get_iso_descriptor(h.get(), 0), UsbIpIsoPacketDescriptor{});
}

// Counts requests to stop and ignores the rest, so a test can see whether the handler still
// reaches its responder.
class FakeResponder final : public TransferResponder {
public:
    void submit_ret_submit(UsbIpResponse::UsbIpRetSubmit&&) override {}
    void submit_ret_unlink(UsbIpResponse::UsbIpRetUnlink&&) override {}
    void enqueue_ret_submit(UsbIpResponse::UsbIpRetSubmit&&) override {}
    void enqueue_ret_unlink(UsbIpResponse::UsbIpRetUnlink&&) override {}
    void wakeup_sender() override {}
    void immediately_stop() override { ++stops; }
    int stops = 0;
};

class PlainHandler final : public AbstDeviceHandler {
public:
    using AbstDeviceHandler::AbstDeviceHandler;
    void receive_urb(UsbIpCommand::UsbIpCmdSubmit, UsbEndpoint, std::optional<UsbInterface>,
                     std::error_code&) override {}
    void handle_unlink_seqnum(std::uint32_t, std::uint32_t) override {}
};

TEST(DeviceHandler, TriggerSessionStopReachesOnlyAConnectedResponder) {
    UsbDevice device;
    PlainHandler handler(device, nullptr);
    // The handler was built with a null operator, and must have made a generic one for itself.
    EXPECT_NE(dynamic_cast<GenericTransferOperator*>(&handler.get_transfer_operator()), nullptr);
    handler.trigger_session_stop(); // no connection: nothing happens

    FakeResponder responder;
    std::error_code ec;
    handler.on_new_connection(responder, ec);
    EXPECT_FALSE(ec);
    handler.trigger_session_stop();
    EXPECT_EQ(responder.stops, 1);
    handler.on_disconnection(ec);
    handler.trigger_session_stop();
    // Still 1: on_disconnection must make the handler let go of the responder, which belongs to
    // the caller and may be gone by then.
    EXPECT_EQ(responder.stops, 1);
    EXPECT_FALSE(handler.is_device_removed());
    EXPECT_EQ(responder.latency_tracker(), nullptr);

    auto replacement = std::make_unique<GenericTransferOperator>();
    // Kept for the comparison below, since the unique_ptr is empty after the move.
    auto* raw = replacement.get();
    handler.set_transfer_operator(std::move(replacement));
    EXPECT_EQ(&handler.get_transfer_operator(), raw);
}

TEST(RingBuffer, NeverOverwrites) {
    RingBuffer ring(4);
    const std::uint8_t six[] = {1, 2, 3, 4, 5, 6};
    // Only 1 to 4 fit; a write stores what there is room for and returns that number, and the
    // bytes already held stay as they are.
    EXPECT_EQ(ring.write(six, 6), 4u);
    EXPECT_TRUE(ring.full());
    EXPECT_EQ(ring.write(six, 1), 0u);
    std::uint8_t out[4] = {};
    EXPECT_EQ(ring.peek(out, 2), 2u);
    // Peeking two bytes took nothing out, so the read that follows starts at byte 1 again.
    EXPECT_EQ(ring.size(), 4u);
    EXPECT_EQ(ring.read(out, 3), 3u);
    EXPECT_EQ(out[2], 3);
    EXPECT_EQ(ring.available(), 3u);
    // After three reads only the 4 is left, in the last slot, so 5 and 6 go to the front of the
    // storage. The next read must join both parts and give 4, 5, 6.
    EXPECT_EQ(ring.write(six + 4, 2), 2u); // wraps around
    EXPECT_EQ(ring.read(out, 4), 3u);
    EXPECT_EQ((std::vector<std::uint8_t>(out, out + 3)), (std::vector<std::uint8_t>{4, 5, 6}));
    EXPECT_TRUE(ring.empty());
}

TEST(RingBuffer, ResizeKeepsTheOldestBytes) {
    RingBuffer ring(4);
    const std::uint8_t bytes[] = {1, 2, 3, 4};
    ring.write(bytes, 4);
    // Shrinking below the four stored bytes drops the newest, 3 and 4, and keeps 1 and 2 in order.
    ring.resize(2);
    EXPECT_EQ(ring.capacity(), 2u);
    std::uint8_t out[2] = {};
    EXPECT_EQ(ring.read(out, 2), 2u);
    EXPECT_EQ(out[0], 1);
    EXPECT_EQ(out[1], 2);
    ring.resize(0);
    EXPECT_EQ(ring.capacity(), 0u);
    // A ring of capacity 0 is valid: it takes nothing and reports 0 bytes written.
    EXPECT_EQ(ring.write(bytes, 1), 0u);
    RingBuffer defaults;
    EXPECT_EQ(defaults.capacity(), 65536u);
    ring.resize(8);
    ring.write(bytes, 4);
    ring.clear();
    EXPECT_TRUE(ring.empty());
    // clear empties the ring but keeps the capacity set by resize.
    EXPECT_EQ(ring.capacity(), 8u);
}

} // namespace
