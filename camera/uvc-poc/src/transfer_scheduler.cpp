/*
 * Holds back finished transfers until a time slot that imitates bus pacing, then passes them to
 * their responder or callback. Each endpoint address has its own queue; submit appends to it,
 * arm_next gives the head a deadline, and one timer on a private thread waits for the earliest. An
 * endpoint releases nothing more until on_urb_done reports the released transfer finished. The
 * mutex guards the queues and timer state but is not held while responders and callbacks run from
 * the timer.
 */
#include "usbferry/transfer_scheduler.h"

#include "detail/asio_loop.h"

#include <algorithm>

namespace usbferry {

using namespace std::chrono;
using UsbIpResponse::UsbIpRetSubmit;

// The work guard keeps io.run() from returning while no timer is pending.
struct TransferScheduler::Loop {
    asio::io_context io;
    std::optional<asio::executor_work_guard<asio::io_context::executor_type>> work;
    asio::steady_timer timer{io};
};

TransferScheduler::TransferScheduler(UsbSpeed device_speed)
    : speed(device_speed)
    , loop(std::make_unique<Loop>()) {}

TransferScheduler::~TransferScheduler() {
    stop();
}

void TransferScheduler::start() {
    std::lock_guard lock(mutex);
    if (running)
        return;
    running = true;
    // A stopped io_context returns from run() at once until it is restarted, so a start after a
    // stop needs this.
    loop->io.restart();
    loop->work.emplace(loop->io.get_executor());
    thread = std::thread([this] { loop->io.run(); });
}

// Queued completions are dropped without being reported. The new generation makes a timer handler
// that is already on its way return without effect.
void TransferScheduler::stop() {
    {
        std::lock_guard lock(mutex);
        if (!running)
            return;
        running = false;
        endpoints.clear();
        timer_armed = false;
        ++timer_generation;
        loop->timer.cancel();
    }
    // From here on the mutex must be free: the loop thread may be waiting for it in a handler, and
    // joining while holding it would deadlock.
    loop->work.reset();
    loop->io.stop();
    if (thread.get_id() == std::this_thread::get_id())
        throw std::system_error(std::make_error_code(std::errc::resource_deadlock_would_occur),
                                "TransferScheduler::stop on its own thread");
    if (thread.joinable())
        thread.join();
}

// An interval of 4 gives 125 << 3 = 1000 µs at high speed, 500 µs at the super speeds and 4000 µs
// otherwise. Zero counts as 1, and the high-speed exponent is capped at 15, or 4.096 s.
microseconds TransferScheduler::endpoint_interval(const UsbEndpoint& endpoint, UsbSpeed device_speed) {
    const std::uint32_t b = endpoint.interval == 0 ? 1 : endpoint.interval;
    switch (device_speed) {
    case UsbSpeed::high: {
        const std::uint32_t exponent = endpoint.interval == 0 ? 0 : std::min<std::uint32_t>(b - 1, 15);
        return microseconds(125LL << exponent);
    }
    case UsbSpeed::super:
    case UsbSpeed::super_plus:
        return microseconds(125LL * b);
    default:
        return microseconds(1000LL * b);
    }
}

// Moves to the next millisecond boundary, always later than t: 5.3 ms becomes 6 ms, and exactly 5
// ms also becomes 6 ms. Any part below a microsecond is kept.
TransferScheduler::TimePoint TransferScheduler::align_to_frame(TimePoint t) {
    const auto ns = duration_cast<nanoseconds>(t.time_since_epoch()).count();
    const auto us_within_ms = (ns / 1000) % 1000;
    return t + milliseconds(1) - microseconds(us_within_ms);
}

void TransferScheduler::on_urb_completed(TransferResponder& responder, UsbIpRetSubmit&& reply) {
    responder.submit_ret_submit(std::move(reply));
}

void TransferScheduler::submit(TransferResponder& responder, const UsbEndpoint& endpoint,
                               EndpointAttributes type, std::uint32_t packet_count, UsbIpRetSubmit&& reply,
                               microseconds span) {
    submit(responder, endpoint.address, type, endpoint_interval(endpoint, speed), packet_count,
           std::move(reply), span);
}

// Control transfers and isochronous ones without packets complete at once on the caller's thread.
// Only the responder's address is stored, so it must outlive the queued completion.
void TransferScheduler::submit(TransferResponder& responder, std::uint8_t endpoint_address,
                               EndpointAttributes type, microseconds interval, std::uint32_t packet_count,
                               UsbIpRetSubmit&& reply, microseconds span) {
    if (type == EndpointAttributes::control ||
        (type == EndpointAttributes::isochronous && packet_count < 1)) {
        on_urb_completed(responder, std::move(reply));
        return;
    }
    ScheduledCompletion completion;
    completion.type = type;
    completion.seqnum = reply.header.seqnum;
    // Without an explicit span, 8 packets at 1000 µs occupy 8000 µs. Other types take their slot
    // from frame alignment instead.
    completion.span = type == EndpointAttributes::isochronous
                          ? (span.count() != 0 ? span : interval * static_cast<std::int64_t>(packet_count))
                          : microseconds(0);
    completion.responder = &responder;
    completion.endpoint.address = endpoint_address;
    completion.reply.emplace(std::move(reply));
    enqueue(endpoint_address, std::move(completion));
}

// The callback must be callable, and whoever finishes the transfer has to call on_urb_done with
// this endpoint address and seqnum, or the endpoint releases nothing further.
void TransferScheduler::submit(TransferResponder& responder, const UsbEndpoint& endpoint,
                               EndpointAttributes type, microseconds interval, std::uint32_t seqnum,
                               TransferHandle&& transfer, CompletionCallback callback) {
    if (type == EndpointAttributes::control) {
        callback(responder, endpoint, seqnum, std::move(transfer));
        return;
    }
    ScheduledCompletion completion;
    completion.type = type;
    completion.seqnum = seqnum;
    completion.span = interval;
    completion.responder = &responder;
    completion.endpoint = endpoint;
    completion.transfer = std::move(transfer);
    completion.callback = std::move(callback);
    enqueue(endpoint.address, std::move(completion));
}

void TransferScheduler::enqueue(std::uint8_t address, ScheduledCompletion&& completion) {
    std::lock_guard lock(mutex);
    if (!running)
        return; // dropped: the connection is not (or no longer) served
    auto& state = endpoints[address];
    const bool was_empty = state.pending.empty();
    state.pending.push_back(std::move(completion));
    // Only a new head gets a deadline; later entries get theirs when they reach the front. If a
    // transfer is in flight, on_urb_done restarts the scheduling.
    if (was_empty) {
        arm_next(state);
        if (!state.in_flight)
            kick();
    }
}

// Needs the mutex held and a non-empty queue. Slots follow one another: two 8 ms isochronous
// transfers queued at time T are due at T+8 and T+16 ms, while other types get one frame each.
// After an idle spell, max() keeps the deadline from lying in the past.
void TransferScheduler::arm_next(EndpointState& state) {
    const TimePoint now = Clock::now();
    if (state.next_time == TimePoint{})
        state.next_time = now;
    auto& head = state.pending.front();
    TimePoint deadline;
    if (head.type == EndpointAttributes::isochronous)
        deadline = std::max(now, state.next_time + head.span);
    else
        deadline = align_to_frame(std::max(now, state.next_time));
    head.deadline = deadline;
    state.next_time = deadline;
}

// Posted so that waits are started on the loop thread; the state is checked again there, as it may
// have changed by then.
void TransferScheduler::kick() {
    if (!timer_armed)
        asio::post(loop->io, [this] { schedule_on_thread(); });
}

void TransferScheduler::schedule_on_thread() {
    std::lock_guard lock(mutex);
    if (running && !timer_armed)
        schedule_next();
}

// Endpoints in flight are skipped, since their next head may not go out yet. The caller holds the
// mutex.
void TransferScheduler::schedule_next() {
    std::optional<TimePoint> earliest;
    for (const auto& [address, state] : endpoints) {
        if (state.in_flight || state.pending.empty())
            continue;
        const TimePoint deadline = state.pending.front().deadline;
        if (!earliest || deadline < *earliest)
            earliest = deadline;
    }
    if (!earliest)
        return;
    timer_armed = true;
    const std::uint64_t generation = ++timer_generation;
    loop->timer.expires_at(*earliest);
    loop->timer.async_wait([this, generation](const std::error_code& ec) { on_timer(generation, ec); });
}

void TransferScheduler::on_timer(std::uint64_t generation, const std::error_code& ec) {
    struct Released {
        std::uint8_t address;
        ScheduledCompletion completion;
    };
    std::vector<Released> released;
    {
        std::lock_guard lock(mutex);
        if (generation != timer_generation)
            return; // superseded by a later wait
        timer_armed = false;
        if (ec || !running)
            return;
        const TimePoint now = Clock::now();
        for (auto& [address, state] : endpoints) {
            if (state.in_flight || state.pending.empty() || state.pending.front().deadline > now)
                continue;
            released.push_back({address, std::move(state.pending.front())});
            state.pending.pop_front();
            state.in_flight = true;
            state.in_flight_seqnum = released.back().completion.seqnum;
            // The next head gets its slot now, so time spent in flight does not stretch the
            // pacing.
            if (!state.pending.empty())
                arm_next(state);
        }
        schedule_next();
    }
    // Runs without the mutex because on_urb_done locks it, and a callback may call back into the
    // scheduler.
    for (auto& [address, completion] : released) {
        if (completion.callback) {
            completion.callback(*completion.responder, completion.endpoint, completion.seqnum,
                                std::move(completion.transfer));
        } else {
            on_urb_completed(*completion.responder, std::move(*completion.reply));
            on_urb_done(address, completion.seqnum);
        }
    }
}

// Ignores a seqnum other than the one in flight, so a late report cannot free the endpoint for a
// different transfer.
void TransferScheduler::on_urb_done(std::uint8_t endpoint_address, std::uint32_t seqnum) {
    std::lock_guard lock(mutex);
    if (!running)
        return;
    const auto it = endpoints.find(endpoint_address);
    if (it == endpoints.end())
        return;
    auto& state = it->second;
    if (state.in_flight && state.in_flight_seqnum == seqnum)
        state.in_flight = false;
    if (!state.pending.empty() && !timer_armed)
        asio::post(loop->io, [this] { schedule_on_thread(); });
}

// True means the completion was removed and will not be reported, so the caller must answer for
// it. False means it was already released or is unknown. A timer armed for a removed head may fire
// early; on_timer then releases only what is due and waits again.
bool TransferScheduler::cancel(std::uint32_t seqnum) {
    std::lock_guard lock(mutex);
    for (auto& [address, state] : endpoints) {
        if (state.in_flight && state.in_flight_seqnum == seqnum)
            return false;
        const auto it = std::find_if(state.pending.begin(), state.pending.end(),
                                     [seqnum](const ScheduledCompletion& c) { return c.seqnum == seqnum; });
        if (it == state.pending.end())
            continue;
        const bool was_head = it == state.pending.begin();
        if (was_head)
            state.next_time = std::max(state.next_time, it->deadline);
        state.pending.erase(it);
        // Only a new head needs a slot; re-arming an untouched head would push it a slot later.
        if (was_head && !state.in_flight && !state.pending.empty())
            arm_next(state);
        return true;
    }
    return false;
}

} // namespace usbferry
