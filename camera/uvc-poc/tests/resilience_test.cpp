// What hostile or broken clients can make the server hold or wait for: a client that never reads its
// replies, a flood of parked status URBs, requests that stall part-way, and more connections than the
// server serves at once.

#include "demo_camera.h"
#include "support/event_log.h"
#include "support/log_capture.h"
#include "support/resident_memory.h"
#include "usbferry/server.h"
#include "usbip_test/camera.h"

#include <algorithm>
#include <atomic>
#include <gtest/gtest.h>
#include <thread>

namespace {

using namespace usbferry;
using namespace std::chrono_literals;
using usbferry_test::EventLog;
using usbferry_test::LogCapture;
using usbferry_test::resident_bytes;

// What the server may hold above its start, whatever one client does.
constexpr std::size_t kMemoryBound = std::size_t{64} << 20;

// AddressSanitizer keeps freed memory resident in its quarantine: there the bound says nothing.
#if defined(__SANITIZE_ADDRESS__)
constexpr bool kResidentMemoryTells = false;
#else
constexpr bool kResidentMemoryTells = true;
#endif

// Two colour-bar cameras, "1-1" and "1-2", behind one server on a port of its own.
class Resilience : public testing::Test {
protected:
    void start(ServerNetworkConfig config = {}) {
        server.emplace(config);
        server->add_observer(&events);
        server->add_device(usbferry_demo::make_demo_camera(pool, "1-1"));
        server->add_device(usbferry_demo::make_demo_camera(pool, "1-2"));
        ASSERT_FALSE(server->start({asio::ip::make_address("127.0.0.1"), 0}));
    }
    void TearDown() override {
        if (server)
            server->stop();
    }
    usbip_test::Connection connect() { return {"127.0.0.1", server->endpoint().port()}; }
    // Imported, enumerated, committed and streaming.
    std::pair<usbip_test::Connection, usbip_test::CameraInfo> streaming(const std::string& busid) {
        auto c = connect();
        EXPECT_EQ(c.import_device(busid).status, 0u);
        auto camera = usbip_test::enumerate_camera(c);
        usbip_test::probe_and_commit(c, camera);
        usbip_test::set_interface(c, camera.streaming_interface, 1);
        return {std::move(c), camera};
    }

    StringPool pool;
    EventLog events;
    std::optional<Server> server;
};

// A client that keeps submitting and never reads a reply: the session stops reading its commands once
// its replies pile up, so the server's memory stays bounded, and another client keeps streaming.
TEST_F(Resilience, AClientThatNeverReadsCannotMakeTheServerHoldMore) {
    start();
    auto [hostile, hostile_camera] = streaming("1-1");
    auto [good, good_camera] = streaming("1-2");
    const std::size_t baseline = resident_bytes();

    std::atomic<bool> done{false};
    std::thread flood([&, &hostile = hostile, &hostile_camera = hostile_camera] {
        const auto urb = usbip_test::video_urb(hostile_camera, 601); // room for a whole frame each
        try {
            while (!done)
                hostile.submit(urb);
        } catch (const std::exception&) {
            // the server closed the connection at its stop
        }
    });
    std::size_t peak = baseline;
    std::size_t whole_frames = 0;
    const auto end = std::chrono::steady_clock::now() + 5s;
    while (std::chrono::steady_clock::now() < end) {
        // The first frame of each run may have started in the URBs the run before drained.
        const auto result = usbip_test::stream_frames(good, good_camera, 3, 32, 5);
        whole_frames += static_cast<std::size_t>(
            std::count_if(result.frames.begin() + 1, result.frames.end(),
                          [](const auto& f) { return f.header_ok && f.bytes.size() == 1843200u; }));
        peak = std::max(peak, resident_bytes());
    }
    done = true;
    server->stop(); // ends the flood's connection, and with it the flood
    flood.join();
    if (kResidentMemoryTells) {
        EXPECT_LT(peak - baseline, kMemoryBound)
            << "peak " << (peak >> 20) << " MiB over " << (baseline >> 20);
    }
    EXPECT_GE(whole_frames, 60u) << "the other client streams on, two whole frames in three";
}

// 1000 status URBs asking 16 MiB each: a parked one keeps one status packet, the ones past the cap
// are stalled, and unlinking still works.
TEST_F(Resilience, AFloodOfParkedStatusUrbsStaysSmall) {
    start();
    auto c = connect();
    ASSERT_EQ(c.import_device("1-1").status, 0u);
    const std::size_t baseline = resident_bytes();
    usbip_test::Submit status;
    status.in = true;
    status.ep = usbferry_demo::kCameraStatusEndpoint & 0x7F;
    status.transfer_buffer_length = 16 << 20;
    std::vector<std::uint32_t> seqnums;
    for (int i = 0; i < 1000; ++i)
        seqnums.push_back(c.submit(status));
    const std::size_t parked = 32;
    for (std::size_t i = parked; i < seqnums.size(); ++i)
        ASSERT_EQ(c.wait_submit(seqnums[i]).status, -32) << i;
    if (kResidentMemoryTells) {
        EXPECT_LT(resident_bytes() - baseline, kMemoryBound);
    }
    EXPECT_EQ(c.wait_unlink(c.unlink(seqnums[7])).status, -104);
    EXPECT_EQ(c.wait_unlink(c.unlink(seqnums[7])).status, 0);
}

// An operation request or a command record that stops part-way is given up after the deadline; a
// connection that waits quietly between requests, or an import that is merely idle, is not.
TEST_F(Resilience, StalledRequestsAreClosedAfterTheDeadlineAndIdleImportsAreNot) {
    EXPECT_EQ(ServerNetworkConfig{}.request_deadline, 10s);
    ServerNetworkConfig config;
    config.request_deadline = 500ms;
    start(config);
    LogCapture log;
    auto silent = connect();
    auto half_request = connect();
    half_request.send_raw({0x01, 0x11, 0x80}); // 3 of the 40 bytes of OP_REQ_IMPORT
    auto half_record = connect();
    ASSERT_EQ(half_record.import_device("1-1").status, 0u);
    half_record.send_raw({0, 0, 0, 1, 0, 0, 0, 9}); // 8 of the 48 bytes of a CMD_SUBMIT
    auto idle_import = connect();
    ASSERT_EQ(idle_import.import_device("1-2").status, 0u);

    const auto begin = std::chrono::steady_clock::now();
    EXPECT_TRUE(silent.peer_closed(3s));
    EXPECT_TRUE(half_request.peer_closed(3s));
    EXPECT_TRUE(half_record.peer_closed(3s));
    EXPECT_GE(std::chrono::steady_clock::now() - begin, 400ms) << "not before the deadline";
    EXPECT_TRUE(events.wait_for("released 1-1 0"));
    EXPECT_FALSE(idle_import.peer_closed(300ms));
    EXPECT_EQ(idle_import.control({0x80, 6, 0x0100, 0, 18}).status, 0) << "an idle import is still served";
    EXPECT_NE(log.text().find("ms 没有完成请求"), std::string::npos);
}

// The connection past the cap is closed as soon as it is accepted; once one ends, the next is served.
TEST_F(Resilience, TheConnectionPastTheCapIsClosedAtOnce) {
    start();
    LogCapture log;
    std::vector<usbip_test::Connection> held;
    for (std::size_t i = 0; i < Server::MAX_CONNECTIONS; ++i)
        held.push_back(connect());
    ASSERT_TRUE(events.wait_for("started " + std::to_string(Server::MAX_CONNECTIONS)));
    auto refused = connect();
    EXPECT_TRUE(refused.peer_closed(3s));
    EXPECT_NE(log.text().find("连接数已达上限64"), std::string::npos);
    held.front().close();
    ASSERT_TRUE(events.wait_for("ended 1"));
    EXPECT_EQ(connect().list_devices().devices.size(), 2u);
}

} // namespace
