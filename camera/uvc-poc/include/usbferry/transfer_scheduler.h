#pragma once

// Paces the completion of a virtual device's URBs as a USB bus of the device's speed would: one
// completion per endpoint at a time, bulk and interrupt at 1 ms frame boundaries, isochronous by the
// bus time their packets take.

#include "usbferry/device.h"
#include "usbferry/export.h"
#include "usbferry/handler.h"
#include "usbferry/protocol.h"

#include <chrono>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>
#include <unordered_map>

namespace usbferry {

class USBFERRY_EXPORT TransferScheduler {
public:
    using Clock = std::chrono::steady_clock;
    using TimePoint = Clock::time_point;
    enum class EndpointAttributes : std::uint8_t { control = 0, isochronous = 1, bulk = 2, interrupt = 3 };
    using CompletionCallback =
        std::function<void(TransferResponder&, const UsbEndpoint&, std::uint32_t seqnum, TransferHandle&&)>;

    explicit TransferScheduler(UsbSpeed device_speed);
    TransferScheduler(const TransferScheduler&) = delete;
    TransferScheduler& operator=(const TransferScheduler&) = delete;
    virtual ~TransferScheduler();

    void start();
    // Drops every pending completion without a reply. Throws (resource deadlock) on its own thread.
    void stop();

    [[nodiscard]] static std::chrono::microseconds endpoint_interval(const UsbEndpoint& endpoint,
                                                                     UsbSpeed speed);
    // The speed of the bus the device sits on, from the constructor.
    [[nodiscard]] UsbSpeed bus_speed() const { return speed; }
    // The start of the next 1 ms frame after t; the sub-microsecond part of t remains.
    [[nodiscard]] static TimePoint align_to_frame(TimePoint t);

    void submit(TransferResponder& responder, const UsbEndpoint& endpoint, EndpointAttributes type,
                std::uint32_t packet_count, UsbIpResponse::UsbIpRetSubmit&& reply,
                std::chrono::microseconds span);
    void submit(TransferResponder& responder, std::uint8_t endpoint_address, EndpointAttributes type,
                std::chrono::microseconds interval, std::uint32_t packet_count,
                UsbIpResponse::UsbIpRetSubmit&& reply, std::chrono::microseconds span);
    void submit(TransferResponder& responder, const UsbEndpoint& endpoint, EndpointAttributes type,
                std::chrono::microseconds interval, std::uint32_t seqnum, TransferHandle&& transfer,
                CompletionCallback callback);

    // The released completion of that endpoint was delivered; the next one may follow.
    void on_urb_done(std::uint8_t endpoint_address, std::uint32_t seqnum);
    // Takes back a completion that was not released yet; false when none is pending (or it is in flight).
    bool cancel(std::uint32_t seqnum);

protected:
    virtual void on_urb_completed(TransferResponder& responder, UsbIpResponse::UsbIpRetSubmit&& reply);

private:
    struct ScheduledCompletion {
        TimePoint deadline{};
        std::optional<UsbIpResponse::UsbIpRetSubmit> reply;
        CompletionCallback callback;
        UsbEndpoint endpoint;
        TransferHandle transfer;
        EndpointAttributes type = EndpointAttributes::bulk;
        std::uint32_t seqnum = 0;
        std::chrono::microseconds span{0};
        TransferResponder* responder = nullptr;
    };
    struct EndpointState {
        std::deque<ScheduledCompletion> pending;
        TimePoint next_time{}; // the epoch: never used yet
        bool in_flight = false;
        std::uint32_t in_flight_seqnum = 0;
    };

    void enqueue(std::uint8_t address, ScheduledCompletion&& completion);
    void arm_next(EndpointState& state);
    void kick();
    void schedule_on_thread();
    void schedule_next();
    void on_timer(std::uint64_t generation, const std::error_code& ec);

    // The event loop and timer of the scheduler's thread (asio stays out of this header).
    struct Loop;

    std::mutex mutex;
    std::unordered_map<std::uint8_t, EndpointState> endpoints;
    UsbSpeed speed;
    std::unique_ptr<Loop> loop;
    bool running = false;
    bool timer_armed = false;
    std::uint64_t timer_generation = 0; // tells a superseded wait from the current one
    std::thread thread;
};

} // namespace usbferry
