/*
 * Stands in for a real device behind a session: it builds a successful reply for each submitted
 * URB, then sends it, queues it or drops it in favour of an error, as the current mode says. Its
 * transfer operator counts allocations and frees, and a test reads these through a pointer filled
 * in by the constructor. The end of the connection is stored under a mutex and signalled, so a
 * test can wait for it and see its error code.
 */
#pragma once

// A device handler for session tests: counts transfers, records the end of its connection and
// answers or holds URBs as a test asks.

#include "far_bound.h"
#include "usbferry/error.h"
#include "usbferry/handler.h"

#include <atomic>
#include <condition_variable>
#include <mutex>

namespace usbferry_test {

// Each call is counted before the generic operator does the work, so a test can compare the two
// counters to see whether every transfer was given back.
class CountingOperator final : public usbferry::GenericTransferOperator {
public:
    void* alloc_transfer_handle(std::size_t length, std::size_t iso, const usbferry::UsbIpHeaderBasic& header,
                                const usbferry::SetupPacket& setup) override {
        ++allocated;
        return GenericTransferOperator::alloc_transfer_handle(length, iso, header, setup);
    }
    void free_transfer_handle(void* transfer) override {
        ++freed;
        GenericTransferOperator::free_transfer_handle(transfer);
    }
    std::atomic<int> allocated{0};
    std::atomic<int> freed{0};
};

class RecordingHandler final : public usbferry::AbstDeviceHandler {
public:
    enum class Mode { answer, enqueue_only, fail };

    // op_out receives a pointer that owns nothing: it may be used only as long as the handler
    // keeps its operator.
    explicit RecordingHandler(usbferry::UsbDevice& served, CountingOperator*& op_out)
        : AbstDeviceHandler(served, make_operator(op_out)) {}

    // In enqueue_only mode control replies still wake the sender and so flush what was queued.
    void receive_urb(usbferry::UsbIpCommand::UsbIpCmdSubmit cmd, usbferry::UsbEndpoint ep,
                     std::optional<usbferry::UsbInterface>, std::error_code& ec) override {
        using usbferry::UsbIpResponse::UsbIpRetSubmit;
        // Direction 1 is IN: the reply then claims the full requested length, for example 512 of
        // 512. An OUT reply returns no data, so it carries 0.
        const auto length = cmd.header.direction == 1 ? cmd.transfer_buffer_length : 0u;
        auto reply = UsbIpRetSubmit::create_ret_submit_ok_with_no_iso(cmd.header.seqnum, length,
                                                                      std::move(cmd.transfer));
        std::lock_guard lock(responder_mutex);
        const Mode current =
            ep.transfer_type() == 0 && mode == Mode::enqueue_only ? Mode::answer : mode.load();
        switch (current) {
        case Mode::answer:
            responder->submit_ret_submit(std::move(reply));
            break;
        case Mode::enqueue_only:
            responder->enqueue_ret_submit(std::move(reply));
            break;
        case Mode::fail:
            // Nothing reaches the responder in this mode; the reply built above is destroyed with
            // its transfer, and only ec tells the caller.
            ec = usbferry::make_error_code(usbferry::ErrorType::transfer_error);
            break;
        }
    }
    void handle_unlink_seqnum(std::uint32_t, std::uint32_t) override {}
    void on_new_connection(usbferry::TransferResponder& r, std::error_code& ec) override {
        // The base class is not called on refusal, so it never hears of this responder.
        if (refuse_connection) {
            ec = usbferry::make_error_code(usbferry::ErrorType::no_device);
            return;
        }
        AbstDeviceHandler::on_new_connection(r, ec);
    }
    void on_disconnection(std::error_code& ec) override {
        {
            std::lock_guard lock(mutex);
            // Copied before the base call below, which takes ec by reference.
            disconnection = ec;
            disconnected = true;
        }
        cv.notify_all();
        AbstDeviceHandler::on_disconnection(ec);
    }
    std::error_code wait_disconnection() {
        std::unique_lock lock(mutex);
        cv.wait_for(lock, kFarBound, [&] { return disconnected; });
        // Returned whether or not the wait succeeded: after a time-out this is still the default
        // code, with value 0.
        return disconnection;
    }

    std::atomic<Mode> mode{Mode::answer};
    bool refuse_connection = false;

private:
    static std::unique_ptr<usbferry::TransferOperator> make_operator(CountingOperator*& out) {
        auto op = std::make_unique<CountingOperator>();
        // Read before the return statement hands ownership to the caller.
        out = op.get();
        return op;
    }
    std::mutex mutex;
    std::condition_variable cv;
    bool disconnected = false;
    std::error_code disconnection;
};

} // namespace usbferry_test
