// The transfer scheduler: intervals, frame alignment, one completion per endpoint at a time and
// cancellation. Completions are awaited through the responder, never slept for.

#include "support/far_bound.h"
#include "usbferry/transfer_scheduler.h"

#include <condition_variable>
#include <gtest/gtest.h>
#include <mutex>

namespace {

using namespace usbferry;
using namespace std::chrono;
using Type = TransferScheduler::EndpointAttributes;
using UsbIpResponse::UsbIpRetSubmit;

// One row of the table below: a bus speed and the raw interval field of an endpoint descriptor,
// with the period in microseconds they must give.
struct IntervalCase {
    UsbSpeed speed;
    std::uint8_t interval;
    std::int64_t micros;
};

class EndpointInterval : public testing::TestWithParam<IntervalCase> {};

TEST_P(EndpointInterval, FollowsTheBusSpeed) {
    const UsbEndpoint ep{0x81, 3, 8, GetParam().interval};
    EXPECT_EQ(TransferScheduler::endpoint_interval(ep, GetParam().speed).count(), GetParam().micros);
}

// At high speed the period is 2^(interval-1) microframes of 125 us, so 4 gives 8 x 125 = 1000. An
// interval of 0 counts as 1, and 20 is capped at 16, which gives 2^15 = 32768 microframes. Full
// speed counts in frames of 1 ms, so 10 gives 10000.
INSTANTIATE_TEST_SUITE_P(
    Scheduler, EndpointInterval,
    testing::Values(IntervalCase{UsbSpeed::high, 4, 1000}, IntervalCase{UsbSpeed::high, 1, 125},
                    IntervalCase{UsbSpeed::high, 0, 125}, IntervalCase{UsbSpeed::high, 20, 125LL * 32768},
                    IntervalCase{UsbSpeed::full, 10, 10000}, IntervalCase{UsbSpeed::super, 3, 375},
                    IntervalCase{UsbSpeed::low, 0, 1000}));

TEST(Scheduler, AlignToFrameKeepsTheSubMicrosecondPart) {
    // 5.250017 ms moves up to the 6 ms frame, and the 250 whole microseconds are dropped while the
    // 17 ns stay. An aligned time can therefore lie up to 999 ns past the exact millisecond.
    const TransferScheduler::TimePoint t{milliseconds(5) + microseconds(250) + nanoseconds(17)};
    EXPECT_EQ(TransferScheduler::align_to_frame(t),
              TransferScheduler::TimePoint{milliseconds(6) + nanoseconds(17)});
}

// Records when each RET_SUBMIT arrives.
class TimingResponder final : public TransferResponder {
public:
    void submit_ret_submit(UsbIpRetSubmit&& reply) override {
        {
            // The time is read under the lock, so the order of entries in the vector is also the
            // order of their timestamps, even if replies come from different threads.
            std::lock_guard lock(mutex);
            arrivals.emplace_back(reply.header.seqnum, steady_clock::now());
        }
        cv.notify_all();
    }
    void submit_ret_unlink(UsbIpResponse::UsbIpRetUnlink&&) override {}
    // Queued replies are recorded like submitted ones, so the tests hold whichever of the two
    // calls the scheduler uses to deliver.
    void enqueue_ret_submit(UsbIpRetSubmit&& reply) override { submit_ret_submit(std::move(reply)); }
    void enqueue_ret_unlink(UsbIpResponse::UsbIpRetUnlink&&) override {}
    void wakeup_sender() override {}
    void immediately_stop() override {}

    // Returns false on timeout. The predicate is checked before sleeping, so replies that came
    // before the call count too, and more than n also satisfies it.
    bool wait_for(std::size_t n, milliseconds timeout = usbferry_test::kFarBound) {
        std::unique_lock lock(mutex);
        return cv.wait_for(lock, timeout, [&] { return arrivals.size() >= n; });
    }
    std::vector<std::pair<std::uint32_t, steady_clock::time_point>> snapshot() {
        std::lock_guard lock(mutex);
        return arrivals;
    }

private:
    std::mutex mutex;
    std::condition_variable cv;
    std::vector<std::pair<std::uint32_t, steady_clock::time_point>> arrivals;
};

UsbIpRetSubmit reply(std::uint32_t seqnum) {
    return UsbIpRetSubmit::create_ret_submit_ok_without_data(seqnum, 0);
}

// Each completion waits for a frame start after the one before it, so the second leaves no earlier than
// the second frame start after the submissions. A late thread only delays arrivals, so the check holds
// on a loaded machine; two completions released in one frame arrive before that frame start.
TEST(Scheduler, InterruptCompletionsLeaveInDifferentFramesOneAtATime) {
    TransferScheduler scheduler(UsbSpeed::high);
    TimingResponder responder;
    scheduler.start();
    const UsbEndpoint ep{0x83, 3, 8, 1};
    // Read before the first submit, so the bounds computed from it can't be later than those the
    // scheduler derives from its own clock.
    const auto submitted = steady_clock::now();
    scheduler.submit(responder, ep, Type::interrupt, 0, reply(1), microseconds(0));
    scheduler.submit(responder, ep, Type::interrupt, 0, reply(2), microseconds(0));
    // An ASSERT, because the indexing of arrivals below needs two entries.
    ASSERT_TRUE(responder.wait_for(2));
    const auto arrivals = responder.snapshot();
    EXPECT_EQ(arrivals[0].first, 1u);
    EXPECT_EQ(arrivals[1].first, 2u);
    const auto first_frame = TransferScheduler::align_to_frame(submitted);
    EXPECT_GE(arrivals[0].second, first_frame);
    // Aligning a time that is already on a frame start must give the next one: from a submission
    // at 5.25 ms the bounds are 6 ms and then 7 ms.
    EXPECT_GE(arrivals[1].second, TransferScheduler::align_to_frame(first_frame));
}

// Records the seqnums that callback completions deliver.
class CallbackRecorder {
public:
    // The callback only records the seqnum and never reports the URB as done. Each delivered URB
    // thus stays in flight on its endpoint until the test itself calls on_urb_done.
    TransferScheduler::CompletionCallback callback() {
        return [this](TransferResponder&, const UsbEndpoint&, std::uint32_t seqnum, TransferHandle&&) {
            {
                std::lock_guard lock(m);
                called.push_back(seqnum);
            }
            cv.notify_all();
        };
    }
    bool wait_for(std::size_t n, milliseconds timeout = usbferry_test::kFarBound) {
        std::unique_lock lock(m);
        return cv.wait_for(lock, timeout, [&] { return called.size() >= n; });
    }
    std::vector<std::uint32_t> snapshot() {
        std::lock_guard lock(m);
        return called;
    }

private:
    std::mutex m;
    std::condition_variable cv;
    std::vector<std::uint32_t> called;
};

TEST(Scheduler, CallbackCompletionsWaitForOnUrbDone) {
    TransferScheduler scheduler(UsbSpeed::high);
    TimingResponder responder;
    scheduler.start();
    const UsbEndpoint ep{0x83, 3, 8, 1};
    CallbackRecorder recorder;
    auto callback = recorder.callback();
    scheduler.submit(responder, ep, Type::interrupt, microseconds(125), 1, TransferHandle{}, callback);
    scheduler.submit(responder, ep, Type::interrupt, microseconds(125), 2, TransferHandle{}, callback);
    // The 20 ms wait below is expected to time out. It is far longer than the 125 us delay of the
    // second URB, so only the one still in flight can be holding that back.
    ASSERT_TRUE(recorder.wait_for(1));
    // the second stays held while the first is in flight, however long that lasts
    EXPECT_FALSE(recorder.wait_for(2, milliseconds(20)));
    // Endpoint address and seqnum name the URB in flight; reporting it done frees the endpoint for
    // seqnum 2.
    scheduler.on_urb_done(0x83, 1);
    EXPECT_TRUE(recorder.wait_for(2));
}

TEST(Scheduler, IsochronousCompletionsAreSpacedByTheirBusTime) {
    TransferScheduler scheduler(UsbSpeed::high);
    TimingResponder responder;
    scheduler.start();
    // Interval 1 at high speed is one packet every 125 us, so the three transfers of 8 packets may
    // arrive no earlier than 1000, 2000 and 3000 us after submission.
    const UsbEndpoint ep{0x81, 1, 1024, 1};
    const auto submitted = steady_clock::now();
    for (std::uint32_t seq = 1; seq <= 3; ++seq)
        scheduler.submit(responder, ep, Type::isochronous, 8, reply(seq), microseconds(0));
    ASSERT_TRUE(responder.wait_for(3));
    const auto arrivals = responder.snapshot();
    // each one's slot is the previous slot plus 8 packets x 125 us; a late release never pulls the next one
    // earlier
    for (std::size_t i = 0; i < arrivals.size(); ++i)
        EXPECT_GE(arrivals[i].second - submitted, microseconds(1000) * static_cast<int>(i + 1)) << i;
}

TEST(Scheduler, ControlRepliesAtOnceAndStoppedSchedulerDrops) {
    TransferScheduler scheduler(UsbSpeed::high);
    TimingResponder responder;
    // The scheduler has not been started yet, so a reply recorded here can't have come from its
    // thread.
    scheduler.submit(responder, UsbEndpoint{0x80, 0, 64, 0}, Type::control, 0, reply(1), microseconds(0));
    EXPECT_EQ(responder.snapshot().size(), 1u) << "control completes on the caller's thread";
    scheduler.submit(responder, UsbEndpoint{0x81, 2, 512, 0}, Type::bulk, 0, reply(2), microseconds(0));
    // Zero packets take no bus time, so there is no slot to wait for. The count rises from 1 to 2
    // through this reply, not through the bulk one before it.
    scheduler.submit(responder, UsbEndpoint{0x84, 1, 1024, 1}, Type::isochronous, 0, reply(3),
                     microseconds(0));
    EXPECT_EQ(responder.snapshot().size(), 2u) << "an iso completion without packets completes at once";
    // Starting afterwards shows that the bulk reply was dropped and not merely kept for later. The
    // second stop checks that stopping an already stopped scheduler does no harm.
    scheduler.start();
    scheduler.stop();
    scheduler.stop();
    EXPECT_EQ(responder.snapshot().size(), 2u) << "the bulk one submitted while stopped is dropped";
}

TEST(Scheduler, CancelTakesBackQueuedButNotInFlight) {
    TransferScheduler scheduler(UsbSpeed::high);
    TimingResponder responder;
    scheduler.start();
    CallbackRecorder recorder;
    auto callback = recorder.callback();
    const UsbEndpoint ep{0x81, 2, 512, 0};
    scheduler.submit(responder, ep, Type::bulk, microseconds(0), 1, TransferHandle{}, callback);
    scheduler.submit(responder, ep, Type::bulk, microseconds(0), 2, TransferHandle{}, callback);
    scheduler.submit(responder, ep, Type::bulk, microseconds(0), 3, TransferHandle{}, callback);
    // Seqnum 1 must be known to be in flight before the cancels; until its callback has run it
    // could still be queued, and cancel(1) might succeed.
    ASSERT_TRUE(recorder.wait_for(1));
    EXPECT_FALSE(scheduler.cancel(1)) << "in flight";
    EXPECT_TRUE(scheduler.cancel(2));
    // The first cancel already took seqnum 2 out of the queue, so a repeat finds nothing and
    // returns false.
    EXPECT_FALSE(scheduler.cancel(2));
    scheduler.on_urb_done(0x81, 1);
    // Waits for two callbacks in total, not for seqnum 2: with that one cancelled, the endpoint
    // passes from 1 straight to 3.
    ASSERT_TRUE(recorder.wait_for(2));
    EXPECT_EQ(recorder.snapshot(), (std::vector<std::uint32_t>{1, 3}));
}

} // namespace
