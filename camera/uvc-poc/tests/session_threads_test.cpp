// The server's session threads against a thread that ends before the server lets go of it. A program of
// its own: the record the thread library frees when a thread ends is the next one it hands out only
// while no other record waits for reuse, as at the start of a process.

#include "demo_device.h"
#include "support/event_log.h"
#include "support/thread_end_hold.h"
#include "usbferry/server.h"
#include "usbip_test/client.h"

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <gtest/gtest.h>
#include <utility>

namespace {

using namespace usbferry;
using usbferry_test::EventLog;
using usbferry_test::kFarBound;
using usbferry_test::ThreadEndHold;

// Holds the thread of the first session that ends, once its function has returned.
class HoldFirstSessionEnd : public ServerObserver {
public:
    explicit HoldFirstSessionEnd(ThreadEndHold& thread_end)
        : hold(thread_end) {}
    void on_session_ended(std::uint64_t) override {
        if (!std::exchange(done, true))
            hold.hold_this_thread();
    }

private:
    ThreadEndHold& hold;
    bool done = false; // session threads end one at a time here
};

// A short connection's session thread has returned from its function and is still on its way out when
// the server's network thread lets go of it, and when the next connection's session thread is made: the
// import on that next connection is answered. (Detached there, the thread library freed the first
// thread's record at the detach and once more at the thread's end, by then the next thread's: that thread
// never ran, and the import was never answered.) The third connection, refused by the filter, lets the
// held thread end: by then the network thread has dealt with the second.
TEST(SessionThreads, TheNextConnectionIsServedWhileAnEndedSessionThreadIsOnItsWayOut) {
    ThreadEndHold thread_end;
    HoldFirstSessionEnd holder(thread_end);
    EventLog events;
    ServerNetworkConfig config;
    config.request_deadline = std::chrono::hours(1);
    Server server(config);
    server.add_observer(&events);
    server.add_observer(&holder);
    ASSERT_EQ(server.add_device(usbferry_demo::make_demo_device("1-1")), AddDeviceStatus::added);
    int filtered = 0; // the network thread's alone
    server.set_connection_filter([&](const asio::ip::tcp::endpoint&) {
        if (++filtered < 3)
            return true;
        thread_end.release();
        return false;
    });
    std::atomic<bool> first_held{false};
    bool first_made = false; // the network thread's alone
    server.set_after_thread_create_callback([&](ThreadPurpose purpose, std::thread*) {
        if (purpose == ThreadPurpose::session && !std::exchange(first_made, true))
            first_held = thread_end.wait_until_held();
    });
    ASSERT_FALSE(server.start({asio::ip::make_address("127.0.0.1"), 0}));
    const auto port = server.endpoint().port();

    usbip_test::Connection lister("127.0.0.1", port);
    EXPECT_EQ(lister.list_devices().devices.size(), 1u);
    usbip_test::Connection importer("127.0.0.1", port);
    importer.send_import("1-1");
    usbip_test::Connection refused("127.0.0.1", port);
    EXPECT_TRUE(refused.peer_closed(kFarBound));
    EXPECT_TRUE(first_held) << "the first session's thread never reached its end";

    if (!events.wait_for("attached 1-1")) {
        ADD_FAILURE() << "the import on the next connection was never answered";
        // Its session keeps stop() waiting for good: the test ends here, not at ctest's time-out.
        std::fflush(stdout);
        std::_Exit(1);
    }
    EXPECT_EQ(importer.read_import_reply().status, 0u);
    server.stop();
}

} // namespace
