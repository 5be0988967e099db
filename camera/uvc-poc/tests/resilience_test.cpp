// What hostile or broken clients can make the server hold or wait for: a client that never reads its
// replies, a flood of parked status URBs, requests that stall part-way, and more connections than the
// server serves at once.

#include "demo_camera.h"
#include "demo_device.h"
#include "support/event_log.h"
#include "support/log_capture.h"
#include "support/resident_memory.h"
#include "usbferry/server.h"
#include "usbferry/utils/repeated_line_sink.h"
#include "usbip_test/camera.h"

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <gtest/gtest.h>
#include <iostream>
#include <mutex>
#include <thread>

namespace {

using namespace usbferry;
using namespace std::chrono_literals;
using usbferry_test::EventLog;
using usbferry_test::kFarBound;
using usbferry_test::LogCapture;
using usbferry_test::resident_bytes;

// Connections that never send a request are closed only by the cap, not by the request deadline.
ServerNetworkConfig idle_connections_stay() {
    ServerNetworkConfig config;
    config.request_deadline = std::chrono::hours(1);
    return config;
}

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
// its replies pile up, so the server's memory stays bounded, and another client keeps streaming: its
// frames keep coming, whole and in order, however fast or slow the machine is.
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
    std::size_t rounds = 0;
    const auto end = std::chrono::steady_clock::now() + 5s;
    while (std::chrono::steady_clock::now() < end) {
        // The first frame of each run may have started in the URBs the run before drained.
        const auto result = usbip_test::stream_frames(good, good_camera, 3, 32, 5);
        ++rounds;
        for (std::size_t i = 1; i < result.frames.size(); ++i) {
            const auto& frame = result.frames[i];
            EXPECT_TRUE(frame.header_ok) << "round " << rounds << " frame " << i;
            EXPECT_EQ(frame.bytes.size(), 1843200u) << "round " << rounds << " frame " << i;
            EXPECT_NE(frame.fid, result.frames[i - 1].fid) << "frames in order, round " << rounds;
        }
        peak = std::max(peak, resident_bytes());
    }
    done = true;
    server->stop(); // ends the flood's connection, and with it the flood
    flood.join();
    if (kResidentMemoryTells) {
        EXPECT_LT(peak - baseline, kMemoryBound)
            << "peak " << (peak >> 20) << " MiB over " << (baseline >> 20);
    }
    EXPECT_GE(rounds, 1u);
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
    // Before the first connection: each one's deadline starts when the server accepts it, and setting up
    // the others can take a while on a loaded machine.
    const auto begin = std::chrono::steady_clock::now();
    auto silent = connect();
    auto half_request = connect();
    half_request.send_raw({0x01, 0x11, 0x80}); // 3 of the 40 bytes of OP_REQ_IMPORT
    auto half_record = connect();
    ASSERT_EQ(half_record.import_device("1-1").status, 0u);
    half_record.send_raw({0, 0, 0, 1, 0, 0, 0, 9}); // 8 of the 48 bytes of a CMD_SUBMIT
    auto idle_import = connect();
    ASSERT_EQ(idle_import.import_device("1-2").status, 0u);

    EXPECT_TRUE(silent.peer_closed(kFarBound));
    EXPECT_TRUE(half_request.peer_closed(kFarBound));
    EXPECT_TRUE(half_record.peer_closed(kFarBound));
    EXPECT_GE(std::chrono::steady_clock::now() - begin, 400ms) << "not before the deadline";
    EXPECT_TRUE(events.wait_for("released 1-1 0"));
    EXPECT_FALSE(idle_import.peer_closed(300ms));
    EXPECT_EQ(idle_import.control({0x80, 6, 0x0100, 0, 18}).status, 0) << "an idle import is still served";
    EXPECT_NE(log.text().find("ms 没有完成请求"), std::string::npos);
}

// One reply as it travels, for a reader that shares the connection with a writer thread: every URB
// here is IN, so its payload follows the record.
struct RawReply {
    std::uint32_t seqnum = 0;
    std::int32_t status = 0;
    std::uint32_t actual_length = 0;
};

std::uint32_t be32(const std::vector<std::uint8_t>& b, std::size_t at) {
    return std::uint32_t{b[at]} << 24 | std::uint32_t{b[at + 1]} << 16 | std::uint32_t{b[at + 2]} << 8 |
           b[at + 3];
}

RawReply read_in_reply(usbip_test::Connection& c) {
    const auto record = c.read_raw(48);
    RawReply r{be32(record, 4), static_cast<std::int32_t>(be32(record, 20)), be32(record, 24)};
    const std::uint32_t packets = be32(record, 32);
    (void)c.read_raw(r.actual_length + (packets == 0xFFFFFFFF ? 0 : std::size_t{packets} * 16));
    return r;
}

// A host that never reads, announcing 16 MiB for URBs that can carry a packet (isochronous: one packet
// of the endpoint's size) or a descriptor (GET_DESCRIPTOR with wLength 0xFFFF): the isochronous ones are
// refused at once and nothing is allocated for them, the descriptor comes in its own length, the
// server's memory stays bounded, and a well-behaved host then streams whole frames.
TEST_F(Resilience, HugeBuffersAnnouncedByAHostThatNeverReadsCostTheServerNothing) {
    start();
    auto [hostile, hostile_camera] = streaming("1-1");
    auto iso = usbip_test::video_urb(hostile_camera, 1);
    iso.transfer_buffer_length = 16 << 20;
    usbip_test::Submit descriptor;
    descriptor.in = true;
    descriptor.transfer_buffer_length = 16 << 20;
    descriptor.setup = {0x80, 6, 0x0200, 0, 0xFFFF};
    const std::size_t baseline = resident_bytes();

    std::mutex mutex;
    std::condition_variable flood_ended;
    bool done = false;
    std::size_t peak = baseline;
    std::uint32_t sent = 0;
    std::thread flood([&, &hostile = hostile] {
        try {
            for (std::uint32_t seqnum = 1;; ++seqnum) {
                hostile.send_raw(usbip_test::encode_submit(seqnum, seqnum % 2 == 1 ? iso : descriptor));
                std::lock_guard lock(mutex);
                sent = seqnum;
                if (seqnum % 64 == 0)
                    peak = std::max(peak, resident_bytes());
                // Past the bound the check below has failed already: no need to take the machine down.
                if (done || (kResidentMemoryTells && peak - baseline >= kMemoryBound))
                    break;
            }
        } catch (const std::exception&) {
            // the connection ended: the checks below tell why
        }
        std::lock_guard lock(mutex);
        done = true;
        flood_ended.notify_all();
    });
    {
        // Five seconds of flooding, unless the connection ends first.
        std::unique_lock lock(mutex);
        flood_ended.wait_for(lock, 5s, [&] { return done; });
        done = true;
    }
    // Now the host reads: everything it sent was answered, in order, after what it sent before.
    std::size_t iso_not_refused = 0;
    std::size_t descriptors_not_whole = 0;
    std::uint32_t seen = 0;
    std::thread reader([&, &hostile = hostile] {
        for (;;) {
            const auto reply = read_in_reply(hostile);
            if (reply.seqnum == 0xFFFFFFFF)
                break; // the last request, sent after the flood
            seen += 1;
            if (reply.seqnum % 2 == 1 && (reply.status != -90 || reply.actual_length != 0))
                ++iso_not_refused;
            if (reply.seqnum % 2 == 0 &&
                (reply.status != 0 || reply.actual_length != hostile_camera.configuration.size()))
                ++descriptors_not_whole;
        }
    });
    flood.join();
    hostile.send_raw(usbip_test::encode_submit(0xFFFFFFFF, descriptor));
    reader.join();
    EXPECT_GT(sent, 0u);
    EXPECT_EQ(seen, sent);
    std::cout << sent << " URBs in the flood, peak " << ((peak - baseline) >> 20) << " MiB over the start\n";
    EXPECT_EQ(iso_not_refused, 0u) << "isochronous URBs of 16 MiB with one packet get -EMSGSIZE";
    EXPECT_EQ(descriptors_not_whole, 0u) << "the configuration descriptor, in its own length";
    if (kResidentMemoryTells) {
        EXPECT_LT(peak - baseline, kMemoryBound)
            << "peak " << (peak >> 20) << " MiB over " << (baseline >> 20);
    }

    auto [good, good_camera] = streaming("1-2");
    const auto result = usbip_test::stream_frames(good, good_camera, 3, 32, 5);
    for (std::size_t i = 1; i < result.frames.size(); ++i) {
        EXPECT_TRUE(result.frames[i].header_ok) << i;
        EXPECT_EQ(result.frames[i].bytes.size(), 1843200u) << i;
    }
}

// At the cap, a newcomer closes the oldest connection that has not imported a device, so idle
// connections cannot keep a device list or an import out; a connection holding a device is kept.
TEST_F(Resilience, AtTheCapTheOldestIdleConnectionGivesWay) {
    start(idle_connections_stay());
    LogCapture log;
    auto holder = connect();
    ASSERT_EQ(holder.import_device("1-2").status, 0u);
    std::vector<usbip_test::Connection> idle;
    for (std::size_t i = 1; i < Server::MAX_CONNECTIONS; ++i)
        idle.push_back(connect());
    ASSERT_TRUE(events.wait_for("started " + std::to_string(Server::MAX_CONNECTIONS)));

    auto importer = connect();
    EXPECT_TRUE(idle[0].peer_closed(kFarBound)) << "the oldest idle connection gives way, not the holder";
    EXPECT_EQ(importer.import_device("1-1").status, 0u);
    auto lister = connect();
    EXPECT_TRUE(idle[1].peer_closed(kFarBound));
    EXPECT_EQ(lister.list_devices().devices.size(), 0u) << "both devices are imported";
    EXPECT_EQ(holder.control({0x80, 6, 0x0100, 0, 18}).status, 0);
    EXPECT_EQ(importer.control({0x80, 6, 0x0100, 0, 18}).status, 0);
    EXPECT_FALSE(idle.back().peer_closed(100ms)) << "the newest idle connection stays";
    EXPECT_NE(log.text().find("关闭最早的未导入设备的连接"), std::string::npos);
}

// When every connection at the cap holds a device, the newcomer is the one closed.
TEST(ResilienceCap, WhenEveryConnectionHoldsADeviceTheNewcomerIsClosed) {
    Server server;
    for (std::size_t i = 1; i <= Server::MAX_CONNECTIONS; ++i)
        server.add_device(usbferry_demo::make_demo_device("1-" + std::to_string(i)));
    ASSERT_FALSE(server.start({asio::ip::make_address("127.0.0.1"), 0}));
    std::vector<usbip_test::Connection> holders;
    for (std::size_t i = 1; i <= Server::MAX_CONNECTIONS; ++i) {
        holders.emplace_back("127.0.0.1", server.endpoint().port());
        ASSERT_EQ(holders.back().import_device("1-" + std::to_string(i)).status, 0u);
    }
    usbip_test::Connection newcomer("127.0.0.1", server.endpoint().port());
    EXPECT_TRUE(newcomer.peer_closed(kFarBound));
    for (auto& h : holders)
        EXPECT_EQ(h.control({0x80, 6, 0x0100, 0, 18}).status, 0);
    server.stop();
}

// A connection flood at the cap: each line it makes the server repeat is written once per interval,
// and the count of the others follows.
TEST_F(Resilience, AConnectionFloodLeavesOneLineAndACountPerInterval) {
    start(idle_connections_stay());
    auto capture = std::make_shared<usbferry_test::CaptureSink>();
    {
        auto limited = std::make_shared<RepeatedLineSink>(capture, std::chrono::hours(1));
        auto logger = std::make_shared<spdlog::logger>("limited", limited);
        logger->set_level(spdlog::level::trace);
        const auto previous = spdlog::default_logger();
        usbferry::set_default_logger(logger);
        std::vector<usbip_test::Connection> idle;
        for (std::size_t i = 0; i < Server::MAX_CONNECTIONS; ++i)
            idle.push_back(connect());
        constexpr std::size_t flood = 200;
        for (std::size_t i = 0; i < flood; ++i)
            idle.push_back(connect()); // each closes the oldest idle one
        ASSERT_TRUE(events.wait_for("started " + std::to_string(Server::MAX_CONNECTIONS + flood)));
        usbferry::set_default_logger(previous);
    } // the last reference to the limited sink: it writes the counts it holds
    const std::string text = capture->text();
    const std::string line = "关闭最早的未导入设备的连接";
    std::size_t lines = 0;
    for (auto at = text.find(line); at != std::string::npos; at = text.find(line, at + 1))
        ++lines;
    EXPECT_EQ(lines, 2u) << "the first of them, and the count with the last:\n" << text;
    EXPECT_NE(text.find("同一处另有 199 条日志未写出"), std::string::npos) << text;
}

} // namespace
