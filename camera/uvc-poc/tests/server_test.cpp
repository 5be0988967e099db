// The server and its sessions against the test client: device list, import, the URB phase, the
// registry, observers, filters and stopping.

#include "demo_device.h"
#include "support/event_log.h"
#include "support/log_capture.h"
#include "support/recording_handler.h"
#include "usbferry/error.h"
#include "usbferry/server.h"
#include "usbferry/session.h"
#include "usbip_test/client.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <fstream>
#include <gtest/gtest.h>
#include <latch>
#include <optional>
#include <string>
#include <thread>
#include <variant>
#include <vector>

namespace {

using namespace usbferry;
using namespace std::chrono_literals;
using usbferry_test::EventLog;
using usbferry_test::kFarBound;
using usbferry_test::LogCapture;
using usbferry_test::RecordingHandler;

struct Recording {
    std::shared_ptr<UsbDevice> device;
    RecordingHandler* handler = nullptr;
    usbferry_test::CountingOperator* op = nullptr;
};

Recording make_recording_device(const std::string& busid) {
    UsbInterface interface;
    interface.interface_class = 0xFF;
    interface.alt_endpoints = {{UsbEndpoint{0x81, 2, 512, 0}, UsbEndpoint{0x02, 2, 512, 0}}};
    Recording r;
    r.device =
        UsbDevice::make(busid, 0x1234, 0x0002, {interface}, 1, 3, 0, {}, UsbSpeed::high, Version{1, 0, 0});
    auto handler = std::make_shared<RecordingHandler>(*r.device, r.op);
    r.handler = handler.get();
    r.device->handler = handler;
    return r;
}

usbip_test::Submit bulk_in(std::uint32_t length = 64) {
    usbip_test::Submit s;
    s.in = true;
    s.ep = 1;
    s.transfer_buffer_length = length;
    return s;
}

ServerNetworkConfig patient_config() {
    ServerNetworkConfig config;
    config.request_deadline = std::chrono::hours(1);
    return config;
}

class ServerTest : public testing::Test {
protected:
    void SetUp() override {
        server.add_observer(&events);
        ASSERT_EQ(server.add_device(usbferry_demo::make_demo_device("1-1")), AddDeviceStatus::added);
        ASSERT_FALSE(server.start({asio::ip::make_address("127.0.0.1"), 0}));
        port = server.endpoint().port();
        ASSERT_NE(port, 0);
    }
    void TearDown() override { server.stop(); }

    usbip_test::Connection connect() { return {"127.0.0.1", port}; }
    usbip_test::Connection imported(const std::string& busid = "1-1") {
        auto c = connect();
        const auto reply = c.import_device(busid);
        EXPECT_EQ(reply.status, 0u);
        return c;
    }

    EventLog events;
    Server server{patient_config()};
    std::uint16_t port = 0;
};

TEST_F(ServerTest, DeviceListShowsExportableDevicesAndCloses) {
    auto c = connect();
    const auto list = c.list_devices();
    EXPECT_EQ(list.version, 0x0111);
    EXPECT_EQ(list.code, 0x0005);
    ASSERT_EQ(list.devices.size(), 1u);
    const auto& d = list.devices[0];
    EXPECT_EQ(d.busid, "1-1");
    EXPECT_EQ(d.path, "/usbferry/1-1");
    EXPECT_EQ(d.vendor_id, 0x1234);
    EXPECT_EQ(d.speed, 3u);
    ASSERT_EQ(d.interfaces.size(), 1u);
    EXPECT_EQ(d.interfaces[0].interface_class, 0xFF);
    EXPECT_TRUE(c.peer_closed(kFarBound));

    auto holder = imported();
    EXPECT_TRUE(connect().list_devices().devices.empty()) << "an imported device is not listed";
}

TEST_F(ServerTest, ImportTwiceAndUnknownBusids) {
    LogCapture log;
    auto first = connect();
    const auto ok = first.import_device("1-1");
    EXPECT_EQ(ok.code, 0x0003);
    ASSERT_EQ(ok.status, 0u);
    ASSERT_TRUE(ok.device);
    EXPECT_EQ(ok.device->busid, "1-1");
    EXPECT_EQ(ok.device->product_id, usbferry_demo::kDemoProductId);
    ASSERT_TRUE(events.wait_for("attached 1-1"));

    auto second = connect();
    const auto refused = second.import_device("1-1");
    EXPECT_EQ(refused.status, 1u);
    EXPECT_FALSE(refused.device);
    EXPECT_TRUE(second.peer_closed(kFarBound));
    EXPECT_TRUE(log.contains("warning 正在使用的设备不支持导出"));

    auto third = connect();
    EXPECT_EQ(third.import_device("9-9").status, 4u);
    EXPECT_TRUE(third.peer_closed(kFarBound)) << "nothing follows a refused import";
    EXPECT_EQ(server.add_device(usbferry_demo::make_demo_device("1-1")), AddDeviceStatus::in_use);
}

TEST_F(ServerTest, BusidOf32BytesIsMatchedOnItsFirst31) {
    const std::string long_id(31, 'a');
    server.add_device(usbferry_demo::make_demo_device(long_id));
    std::array<char, 32> field{};
    field.fill('a');
    auto c = connect();
    const auto reply = c.import_raw(field);
    EXPECT_EQ(reply.status, 0u);
    ASSERT_TRUE(reply.device);
    EXPECT_EQ(reply.device->busid, long_id);
}

struct RefusedCase {
    const char* name;
    usbip_test::Submit submit;
    std::int32_t status;
    const char* reason;
};

usbip_test::Submit iso_in(std::uint32_t length, std::vector<usbip_test::IsoPacket> packets) {
    usbip_test::Submit s;
    s.in = true;
    s.ep = usbferry_demo::kIsoIn & 0x7F;
    s.transfer_buffer_length = length;
    s.number_of_packets = static_cast<std::uint32_t>(packets.size());
    s.iso = std::move(packets);
    return s;
}

std::vector<RefusedCase> refused_cases() {
    usbip_test::Submit missing;
    missing.ep = 5;
    missing.transfer_buffer_length = 4;
    missing.out_data = {1, 2, 3, 4};
    auto no_packets = iso_in(1024, {});
    auto all_ones = iso_in(1024, {});
    all_ones.number_of_packets = 0xFFFFFFFF;
    // The demo's isochronous endpoint carries 1024 bytes a packet.
    return {
        {"missingEndpoint", missing, -2, "设备当前没有这个端点"},
        {"isoWithoutPackets", no_packets, -22, "等时 URB 没有包描述符"},
        {"isoPacketCountAllOnes", all_ones, -22, "等时 URB 没有包描述符"},
        {"onePacketSixteenMiB", iso_in(16 << 20, {{0, 1024, 0, 0}}), -90,
         "transfer_buffer_length 超过各包上限之和"},
        {"packetLongerThanTheEndpointTakes", iso_in(2048, {{0, 2048, 0, 0}, {2048, 0, 0, 0}}), -90,
         "等时包长度超过端点的包长上限"},
        {"packetPastTheBuffer", iso_in(1024, {{512, 1024, 0, 0}}), -22, "等时包超出 transfer_buffer_length"},
    };
}

// A URB that no endpoint of the device could carry is answered at once with an error status, as a host
// controller refuses it, and what followed it on the stream is read off: the connection goes on. The
// log names each kind once per connection, and their count when the connection ends.
TEST_F(ServerTest, UrbsNoEndpointCouldCarryAreRefusedAtOnceAndTheConnectionGoesOn) {
    usbip_test::Submit device_descriptor;
    device_descriptor.in = true;
    device_descriptor.transfer_buffer_length = 18;
    device_descriptor.setup = {0x80, 6, 0x0100, 0, 18};
    std::size_t released = 0;
    for (const auto& c : refused_cases()) {
        SCOPED_TRACE(c.name);
        LogCapture log;
        {
            auto connection = imported();
            for (int i = 0; i < 3; ++i) {
                const auto seqnum = connection.submit(c.submit);
                const auto next = connection.submit(device_descriptor);
                const auto reply = std::get<usbip_test::SubmitReply>(connection.read_reply());
                ASSERT_EQ(reply.seqnum, seqnum) << "answered before the request sent after it";
                EXPECT_EQ(reply.status, c.status);
                EXPECT_EQ(reply.actual_length, 0u);
                EXPECT_EQ(reply.number_of_packets, 0u);
                const auto served = connection.wait_submit(next);
                EXPECT_EQ(served.status, 0);
                EXPECT_EQ(served.data.size(), 18u) << "what followed the refused URB was read off the stream";
            }
        }
        ASSERT_TRUE(events.wait_for("released 1-1 0", ++released));
        const std::string text = log.text();
        std::size_t named = 0;
        for (auto at = text.find(c.reason); at != std::string::npos; at = text.find(c.reason, at + 1))
            ++named;
        EXPECT_EQ(named, 2u) << "once when first refused, once in the count at the end:\n" << text;
        EXPECT_NE(text.find(std::string("本连接共拒绝 CMD_SUBMIT：") + c.reason + " × 3"), std::string::npos)
            << text;
    }
}

// A control transfer keeps no more than its wLength, whatever buffer the host names: the answer is
// the descriptor, and an OUT payload past wLength is read off the stream.
TEST_F(ServerTest, ControlTransfersAreSizedByWLength) {
    auto c = imported();
    usbip_test::Submit huge;
    huge.in = true;
    huge.transfer_buffer_length = 16 << 20;
    huge.setup = {0x80, 6, 0x0100, 0, 0xFFFF};
    const auto descriptor = c.wait_submit(c.submit(huge));
    EXPECT_EQ(descriptor.status, 0);
    EXPECT_EQ(descriptor.data.size(), 18u);
    usbip_test::Submit long_out;
    long_out.transfer_buffer_length = 4096;
    long_out.out_data.assign(4096, 0xAB);
    long_out.setup = {0x00, 9, 1, 0, 0}; // SET_CONFIGURATION carries no data
    EXPECT_EQ(c.wait_submit(c.submit(long_out)).actual_length, 0u);
    const auto next = c.control({0x80, 6, 0x0100, 0, 18});
    EXPECT_EQ(next.status, 0);
    EXPECT_EQ(next.data.size(), 18u);
}

// Many hosts importing one device at once, again and again, a holder letting it go as soon as it has it:
// every one is given the device or told it is busy (status 1), never that there is no such device.
TEST_F(ServerTest, ConcurrentImportersOfOneDeviceAreToldItIsBusy) {
    constexpr int importers = 8;
    constexpr int imports_each = 150;
    std::atomic<int> granted{0};
    std::atomic<int> busy{0};
    std::atomic<int> other{0};
    std::latch start_together(importers);
    std::vector<std::thread> threads;
    for (int i = 0; i < importers; ++i) {
        threads.emplace_back([&] {
            start_together.arrive_and_wait();
            for (int k = 0; k < imports_each; ++k) {
                auto c = connect();
                const auto status = c.import_device("1-1").status;
                (status == 0 ? granted : status == 1 ? busy : other).fetch_add(1);
            } // a holder's connection closes here, and the device goes back
        });
    }
    for (auto& t : threads)
        t.join();
    EXPECT_EQ(other.load(), 0) << granted.load() << " imported, " << busy.load() << " told busy";
    EXPECT_GT(granted.load(), 0);
    EXPECT_EQ(granted.load() + busy.load(), importers * imports_each);
}

TEST_F(ServerTest, DemoDeviceTraffic) {
    auto c = imported();
    // bulk OUT is echoed by the next bulk IN
    usbip_test::Submit out;
    out.ep = 2;
    out.transfer_buffer_length = 5;
    out.out_data = {10, 20, 30, 40, 50};
    const auto out_reply = c.wait_submit(c.submit(out));
    EXPECT_EQ(out_reply.status, 0);
    EXPECT_EQ(out_reply.actual_length, 5u);
    EXPECT_TRUE(out_reply.data.empty());
    EXPECT_EQ(c.wait_submit(c.submit(bulk_in(64))).data, out.out_data);

    // isochronous IN: every packet filled with its pattern, packed back to back
    usbip_test::Submit iso;
    iso.in = true;
    iso.ep = usbferry_demo::kIsoIn & 0x7F;
    iso.transfer_buffer_length = 3 * 1024;
    iso.number_of_packets = 3;
    iso.iso = {{0, 1024, 0, 0}, {1024, 100, 0, 0}, {2048, 1024, 0, 0}};
    const auto iso_reply = c.wait_submit(c.submit(iso));
    EXPECT_EQ(iso_reply.status, 0);
    EXPECT_EQ(iso_reply.number_of_packets, 3u);
    EXPECT_EQ(iso_reply.actual_length, 2148u);
    ASSERT_EQ(iso_reply.iso.size(), 3u);
    EXPECT_EQ(iso_reply.iso[1].actual_length, 100u);
    const auto packet = iso_reply.packet_bytes(2);
    ASSERT_EQ(packet.size(), 1024u);
    for (std::size_t j = 0; j < packet.size(); ++j)
        ASSERT_EQ(packet[j], usbferry_demo::iso_pattern(2, j)) << j;

    // control: device descriptor cut to wLength
    const auto descriptor = c.control({0x80, 6, 0x0100, 0, 8});
    EXPECT_EQ(descriptor.status, 0);
    EXPECT_EQ(descriptor.data, (std::vector<std::uint8_t>{18, 1, 0x00, 0x02, 0, 0, 0, 64}));
    EXPECT_EQ(c.control({0x80, 6, 0x0900, 0, 8}).status, -32);
}

TEST_F(ServerTest, UnlinkOfAParkedUrbAndOfAnUnknownOne) {
    auto c = imported();
    usbip_test::Submit interrupt;
    interrupt.in = true;
    interrupt.ep = usbferry_demo::kInterruptIn & 0x7F;
    interrupt.transfer_buffer_length = 8;
    const auto parked = c.submit(interrupt);
    const auto unlink = c.unlink(parked);
    const auto reply = c.read_reply();
    ASSERT_TRUE(std::holds_alternative<usbip_test::UnlinkReply>(reply)) << "no RET_SUBMIT for the parked URB";
    EXPECT_EQ(std::get<usbip_test::UnlinkReply>(reply).seqnum, unlink);
    EXPECT_EQ(std::get<usbip_test::UnlinkReply>(reply).status, -104);
    EXPECT_EQ(c.wait_unlink(c.unlink(999)).status, 0);
}

// Descriptors on a non-isochronous endpoint are read off the stream and the answer has no packets;
// the reply after it must still parse.
TEST_F(ServerTest, PacketDescriptorsOnABulkEndpointDoNotDesynchroniseReplies) {
    auto c = imported();
    auto odd = bulk_in(32);
    odd.number_of_packets = 2;
    odd.iso = {{0, 16, 0, 0}, {16, 16, 0, 0}};
    const auto odd_reply = c.wait_submit(c.submit(odd));
    EXPECT_EQ(odd_reply.number_of_packets, 0u);
    EXPECT_EQ(odd_reply.data.size(), 32u);
    const auto next = c.control({0x80, 6, 0x0100, 0, 18});
    EXPECT_EQ(next.status, 0);
    EXPECT_EQ(next.data.size(), 18u);
    EXPECT_EQ(next.data[0], 18);
}

struct HostileCase {
    const char* name;
    std::vector<std::uint8_t> bytes;
};

std::vector<std::uint8_t> encoded(const usbip_test::Submit& s) {
    return usbip_test::encode_submit(50, s);
}

std::vector<HostileCase> hostile_cases() {
    usbip_test::Submit huge = bulk_in(0x2000000);
    usbip_test::Submit bad_ep = bulk_in();
    auto bad_ep_bytes = encoded(bad_ep);
    bad_ep_bytes[19] = 200;
    // A direction other than 0 (OUT) or 1 (IN) would be read as OUT yet routed as IN.
    auto direction_two = encoded(bulk_in());
    direction_two[15] = 2;
    auto direction_all_ones = encoded(bulk_in());
    std::fill(direction_all_ones.begin() + 12, direction_all_ones.begin() + 16, std::uint8_t{0xFF});
    return {{"hugeLength", encoded(huge)},
            {"badEndpoint", bad_ep_bytes},
            {"directionTwo", direction_two},
            {"directionAllOnes", direction_all_ones},
            {"unknownCommand", {0, 0, 0, 9, 1, 2, 3}},
            {"truncated", {0, 0, 0, 1, 0, 0}}};
}

// Hostile input ends its own connection only: no reply, and another client goes on being served.
TEST_F(ServerTest, HostileInputEndsOnlyThatConnection) {
    server.add_device(usbferry_demo::make_demo_device("1-2"));
    auto bystander = imported("1-2");
    std::size_t ended = 0;
    for (const auto& c : hostile_cases()) {
        SCOPED_TRACE(c.name);
        auto victim = imported("1-1");
        victim.send_raw(c.bytes);
        if (std::string(c.name) == "truncated")
            victim.shutdown_send();
        EXPECT_TRUE(victim.peer_closed(kFarBound));
        // the device comes back once the ended session lets it go, ready for the next case
        ASSERT_TRUE(events.wait_for("released 1-1 0", ++ended));
        EXPECT_EQ(bystander.wait_submit(bystander.submit(bulk_in(8))).status, 0);
    }
    EXPECT_EQ(connect().list_devices().devices.size(), 1u);
}

// A server exporting one recording device, started in each test after the handler is set up.
class SessionEnd : public testing::Test {
protected:
    void SetUp() override { server.add_observer(&events); }
    void TearDown() override { server.stop(); }
    void start(RecordingHandler::Mode mode = RecordingHandler::Mode::answer) {
        rec.handler->mode = mode;
        server.add_device(rec.device);
        ASSERT_FALSE(server.start({asio::ip::make_address("127.0.0.1"), 0}));
    }
    usbip_test::Connection imported() {
        usbip_test::Connection c("127.0.0.1", server.endpoint().port());
        EXPECT_EQ(c.import_device("1-1").status, 0u);
        return c;
    }

    EventLog events;
    Server server{patient_config()};
    Recording rec = make_recording_device("1-1");
};

TEST_F(SessionEnd, ClientCloseIsAnOrdinaryEndAndReleasesTheDevice) {
    start();
    LogCapture log;
    {
        auto c = imported();
        EXPECT_EQ(c.wait_submit(c.submit(bulk_in(8))).status, 0);
    }
    EXPECT_EQ(rec.handler->wait_disconnection(), ErrorType::connection_closed);
    ASSERT_TRUE(events.wait_for("released 1-1 0"));
    EXPECT_EQ(server.get_available_devices().size(), 1u);
    ASSERT_TRUE(events.wait_for("ended 1"));
    EXPECT_FALSE(log.contains("An error occur during receiving"));
    server.stop();
    EXPECT_EQ(rec.op->allocated, rec.op->freed);
}

TEST_F(SessionEnd, RepliesNotYetWrittenAreDiscardedAndFreed) {
    start(RecordingHandler::Mode::enqueue_only);
    {
        auto c = imported();
        for (int i = 0; i < 5; ++i)
            c.submit(bulk_in(1024));
        // a woken reply flushes the five queued before it; the three after it are never written
        EXPECT_EQ(c.control({0x80, 6, 0x0100, 0, 18}).status, 0);
        for (int i = 0; i < 3; ++i)
            c.submit(bulk_in(1024));
    }
    ASSERT_TRUE(events.wait_for("ended 1"));
    server.stop();
    EXPECT_EQ(rec.op->allocated, 9);
    EXPECT_EQ(rec.op->freed, 9);
}

TEST_F(SessionEnd, HandlerFailureEndsTheConnection) {
    start(RecordingHandler::Mode::fail);
    LogCapture log;
    auto c = imported();
    c.submit(bulk_in(8));
    EXPECT_TRUE(c.peer_closed(kFarBound));
    EXPECT_EQ(rec.handler->wait_disconnection(), ErrorType::transfer_error);
    ASSERT_TRUE(events.wait_for("released 1-1 0"));
    EXPECT_TRUE(log.contains("error Error during handling urb : Transfer Error"));
    server.stop();
}

TEST_F(SessionEnd, RefusedConnectionAndMissingHandlerRefuseTheImport) {
    rec.handler->refuse_connection = true;
    server.add_device(UsbDevice::make("2-1", 1, 2, {}, 2, 1, 0, {}, UsbSpeed::high, Version{}));
    start();
    for (const char* busid : {"1-1", "2-1"}) {
        usbip_test::Connection c("127.0.0.1", server.endpoint().port());
        EXPECT_EQ(c.import_device(busid).status, 1u) << busid;
        EXPECT_TRUE(c.peer_closed(kFarBound));
    }
    EXPECT_TRUE(server.has_bound_device("1-1"));
    EXPECT_FALSE(server.is_device_using("1-1"));
    EXPECT_FALSE(server.is_device_using("2-1"));
    server.stop();
}

TEST_F(SessionEnd, SenderBlockedOnAFullSocketIsReleased) {
    start();
    auto c = imported();
    // 3 MiB of replies that are never read: more than the socket buffers take, less than makes the
    // session stop reading, so the receiver sees the end of the client's commands.
    for (int i = 0; i < 12; ++i)
        c.submit(bulk_in(256 << 10));
    c.shutdown_send();
    EXPECT_TRUE(events.wait_for("ended 1"));
    EXPECT_TRUE(events.wait_for("released 1-1 0"));
    server.stop();
    c.close();
    EXPECT_EQ(rec.op->allocated, rec.op->freed);
}

// Replies written while the client reads nothing: the socket takes part of one, the sender finishes it,
// and every reply still arrives whole, in order, once the client reads.
TEST_F(SessionEnd, RepliesBeyondWhatTheSocketTakesArriveWholeAndInOrder) {
    start();
    auto c = imported();
    const std::vector<std::uint32_t> sent{100u, 256u << 10, 3u,         200u << 10, 256u << 10,
                                          1u,   256u << 10, 90u << 10,  256u << 10, 256u << 10,
                                          17u,  256u << 10, 256u << 10, 64u};
    std::vector<std::uint32_t> seqnums;
    for (const auto length : sent)
        seqnums.push_back(c.submit(bulk_in(length)));
    std::vector<std::uint32_t> received;
    for (const auto seqnum : seqnums) {
        const auto reply = c.read_reply();
        ASSERT_TRUE(std::holds_alternative<usbip_test::SubmitReply>(reply));
        const auto& submit = std::get<usbip_test::SubmitReply>(reply);
        EXPECT_EQ(submit.seqnum, seqnum);
        EXPECT_EQ(submit.data.size(), submit.actual_length);
        received.push_back(submit.actual_length);
    }
    EXPECT_EQ(received, sent);
    EXPECT_EQ(c.wait_submit(c.submit(bulk_in(8))).status, 0) << "the session goes on";
}

TEST_F(ServerTest, TriggerSessionStopEndsTheConnection) {
    auto c = imported();
    auto device = server.get_using_devices().at("1-1");
    device->handler->trigger_session_stop();
    EXPECT_TRUE(c.peer_closed(kFarBound));
    EXPECT_TRUE(events.wait_for("released 1-1 0"));
    device->handler->trigger_session_stop(); // no connection any more: nothing happens
}

TEST_F(ServerTest, StopIsPromptWithIdleAndImportedClients) {
    auto idle = connect(); // never sends its OP request
    auto busy = imported();
    const auto parked = busy.submit([] {
        usbip_test::Submit s;
        s.in = true;
        s.ep = usbferry_demo::kInterruptIn & 0x7F;
        s.transfer_buffer_length = 8;
        return s;
    }());
    (void)parked;
    ASSERT_TRUE(events.wait_for("attached 1-1"));
    server.stop(); // a stop that waited for them would wait for the hour of their request deadline
    EXPECT_TRUE(idle.peer_closed(kFarBound));
    EXPECT_TRUE(busy.peer_closed(kFarBound));
    EXPECT_EQ(events.count("released 1-1 2"), 1u) << "released after stop began";
    EXPECT_EQ(server.get_session_count(), 0u);
    EXPECT_EQ(server.endpoint().port(), 0);
}

TEST(ServerRegistry, AddAndReleaseDevices) {
    EventLog events;
    Server server;
    server.add_observer(&events);
    LogCapture log;
    EXPECT_EQ(server.add_device(usbferry_demo::make_demo_device("1-1")), AddDeviceStatus::added);
    EXPECT_EQ(server.add_device(usbferry_demo::make_demo_device("1-1")), AddDeviceStatus::already_available);
    EXPECT_EQ(server.add_device(usbferry_demo::make_demo_device("1-2")), AddDeviceStatus::added);
    EXPECT_EQ(events.count("added 1-1"), 1u);

    server.release_device("1-1");
    EXPECT_TRUE(log.contains("warning 找不到busid为1-1的设备"));
    EXPECT_EQ(events.count("released 1-1 2") + events.count("released 1-1 0"), 0u);

    ASSERT_TRUE(server.try_moving_device_to_using("1-1"));
    EXPECT_TRUE(server.is_device_using("1-1"));
    EXPECT_TRUE(server.has_bound_device("1-1"));
    server.release_device("1-1");
    EXPECT_EQ(server.get_available_devices().back()->busid, "1-1") << "released devices go to the end";
    EXPECT_EQ(events.count("released 1-1 2"), 1u) << "a stopped server gives reason 2";

    EXPECT_TRUE(server.detach_available_device("1-2"));
    EXPECT_EQ(events.count("released 1-2 1"), 1u);
    EXPECT_FALSE(server.detach_available_device("1-2"));
    EXPECT_FALSE(server.has_bound_device("1-2"));
}

class ThrowingObserver : public ServerObserver {
public:
    void on_device_added(const std::string&) override { throw std::runtime_error("observer fault"); }
};

TEST(ServerObservers, LimitDuplicatesAndFaults) {
    Server server;
    LogCapture log;
    ThrowingObserver thrower;
    EventLog after;
    server.add_observer(&thrower);
    server.add_observer(&after);
    server.add_observer(&after);
    server.add_observer(nullptr);
    std::vector<EventLog> more(6);
    for (auto& o : more)
        server.add_observer(&o);
    EventLog ninth;
    server.add_observer(&ninth);
    EXPECT_TRUE(log.contains("error 观察者数量已达上限 8，忽略本次注册"));

    server.add_device(usbferry_demo::make_demo_device("1-1"));
    EXPECT_TRUE(log.contains("error 观察者回调异常：observer fault"));
    EXPECT_EQ(after.count("added 1-1"), 1u) << "registered once, called despite the thrower";
    EXPECT_EQ(ninth.count("added 1-1"), 0u);

    server.remove_observer(&thrower);
    server.add_observer(&ninth);
    server.add_device(usbferry_demo::make_demo_device("1-2"));
    EXPECT_EQ(ninth.count("added 1-2"), 1u);
}

TEST(ServerNetwork, FilterThatThrowsRefusesAndIsAskedAgain) {
    Server server{patient_config()};
    server.add_device(usbferry_demo::make_demo_device("1-1"));
    std::atomic<int> calls{0};
    server.set_connection_filter([&](const asio::ip::tcp::endpoint&) -> bool {
        if (calls++ == 0)
            throw std::runtime_error("filter fault");
        return true;
    });
    LogCapture log;
    ASSERT_FALSE(server.start({asio::ip::make_address("127.0.0.1"), 0}));
    {
        usbip_test::Connection refused("127.0.0.1", server.endpoint().port());
        EXPECT_TRUE(refused.peer_closed(kFarBound));
    }
    usbip_test::Connection accepted("127.0.0.1", server.endpoint().port());
    EXPECT_EQ(accepted.list_devices().devices.size(), 1u);
    EXPECT_EQ(calls, 2);
    EXPECT_TRUE(log.contains("error 连接过滤器抛出异常，按拒绝处理：filter fault"));
    EXPECT_TRUE(log.contains("warning 连接被拒绝：127.0.0.1:"));
    server.stop();
}

// Waits until `count()` reaches `expected`, at most kFarBound.
template <typename Count> bool count_reaches(Count count, std::size_t expected) {
    const auto deadline = std::chrono::steady_clock::now() + kFarBound;
    while (count() != expected) {
        if (std::chrono::steady_clock::now() > deadline)
            return false;
        std::this_thread::sleep_for(10ms);
    }
    return true;
}

// A session's thread that has ended is joined when the next session's thread starts, not kept with its
// stack until the server stops: by the time the next connection's import is answered, none is left.
TEST(ServerNetwork, EndedSessionThreadsAreJoinedAsTheNextSessionStarts) {
    Server server{patient_config()};
    server.add_device(usbferry_demo::make_demo_device("1-1"));
    ASSERT_FALSE(server.start({asio::ip::make_address("127.0.0.1"), 0}));
    const auto port = server.endpoint().port();
    const auto ended = [&] { return server.get_ended_session_thread_count(); };
    {
        usbip_test::Connection lister("127.0.0.1", port);
        EXPECT_EQ(lister.list_devices().devices.size(), 1u);
    }
    ASSERT_TRUE(count_reaches(ended, 1)) << "the listing session's thread never ended";

    usbip_test::Connection importer("127.0.0.1", port);
    ASSERT_EQ(importer.import_device("1-1").status, 0u);
    EXPECT_EQ(ended(), 0u) << "ended session threads kept after the next session started";
    server.stop();
}

#if defined(__linux__)
// The server's network thread as the kernel numbers it, told by the server: observers hear of a new
// session on the thread of the event, the network thread that accepted it. A difference of two listings
// of /proc/self/task is no way to find it: the kernel's listing stops early, leaving live threads out,
// when a thread it passes ends meanwhile (as a previous server's sessions do after its stop()).
class AcceptingThread : public ServerObserver {
public:
    void on_session_started(std::uint64_t, const std::string&) override { tid = gettid(); }
    std::atomic<pid_t> tid{0};
};

std::optional<std::uint64_t> voluntary_switches(pid_t tid) {
    std::ifstream status("/proc/self/task/" + std::to_string(tid) + "/status");
    for (std::string line; std::getline(status, line);)
        if (line.rfind("voluntary_ctxt_switches:", 0) == 0)
            return std::stoull(line.substr(line.find(':') + 1));
    return std::nullopt;
}

// The connections' traffic never reaches the network thread's event loop: it sleeps while a client
// streams hundreds of URBs (it wakes for the watchdog now and then, not once per command).
TEST(ServerNetwork, TheNetworkThreadSleepsWhileClientsTalk) {
    Server server;
    server.add_device(usbferry_demo::make_demo_device("1-1"));
    AcceptingThread accepting;
    server.add_observer(&accepting);
    ASSERT_FALSE(server.start({asio::ip::make_address("127.0.0.1"), 0}));
    usbip_test::Connection c("127.0.0.1", server.endpoint().port());
    ASSERT_EQ(c.import_device("1-1").status, 0u); // answered after the accept was observed
    const pid_t network = accepting.tid;
    ASSERT_NE(network, 0);
    ASSERT_NE(network, gettid());
    const auto switches = voluntary_switches(network);
    ASSERT_TRUE(switches) << "no thread " << network;
    for (int i = 0; i < 500; ++i)
        ASSERT_EQ(c.wait_submit(c.submit(bulk_in(64))).status, 0);
    const auto switches_after = voluntary_switches(network);
    ASSERT_TRUE(switches_after) << "thread " << network << " ended";
    EXPECT_LT(*switches_after - *switches, 20u) << "woken for 500 commands";
    server.stop();
}
#endif

TEST(ServerNetwork, StartTwiceStopNeverStartedAndThreadHooks) {
    Server idle;
    idle.stop(); // returns at once

    Server server;
    std::vector<ThreadPurpose> before;
    std::vector<std::pair<ThreadPurpose, bool>> after;
    std::mutex hooks;
    server.set_before_thread_create_callback([&](ThreadPurpose p) {
        std::lock_guard lock(hooks);
        before.push_back(p);
    });
    server.set_after_thread_create_callback([&](ThreadPurpose p, std::thread* t) {
        std::lock_guard lock(hooks);
        after.emplace_back(p, t != nullptr && t->joinable());
    });
    server.add_device(usbferry_demo::make_demo_device("1-1"));
    ASSERT_FALSE(server.start({asio::ip::make_address("127.0.0.1"), 0}));
    const auto first = server.endpoint();
    EXPECT_FALSE(server.start({asio::ip::make_address("127.0.0.1"), 0}));
    EXPECT_EQ(server.endpoint(), first) << "no second socket";
    {
        usbip_test::Connection c("127.0.0.1", first.port());
        ASSERT_EQ(c.import_device("1-1").status, 0u);
        EXPECT_EQ(c.control({0x80, 6, 0x0100, 0, 18}).status, 0);
    }
    server.stop();
    {
        std::lock_guard lock(hooks);
        EXPECT_EQ(before, (std::vector<ThreadPurpose>{ThreadPurpose::network, ThreadPurpose::session,
                                                      ThreadPurpose::sender}));
        ASSERT_EQ(after.size(), 3u);
        for (const auto& [purpose, live] : after)
            EXPECT_TRUE(live) << static_cast<int>(purpose);
    }

    // and it starts again after stop
    ASSERT_FALSE(server.start({asio::ip::make_address("127.0.0.1"), 0}));
    usbip_test::Connection again("127.0.0.1", server.endpoint().port());
    EXPECT_EQ(again.list_devices().devices.size(), 1u);
    server.stop();
}

TEST(ServerNetwork, DualStackEndpointAcceptsBothFamilies) {
    Server server;
    server.add_device(usbferry_demo::make_demo_device("1-1"));
    if (server.start({asio::ip::make_address("::"), 0}))
        GTEST_SKIP() << "no IPv6 here";
    const auto port = server.endpoint().port();
    EXPECT_NE(port, 0);
    usbip_test::Connection v4("127.0.0.1", port);
    EXPECT_EQ(v4.list_devices().devices.size(), 1u);
    try {
        usbip_test::Connection v6("::1", port);
        EXPECT_EQ(v6.list_devices().devices.size(), 1u);
    } catch (const std::system_error&) {
        // no IPv6 loopback configured: the IPv4 half was the point
    }
    server.stop();
}

TEST(ServerNetwork, PortInUseIsReported) {
    Server first;
    ASSERT_FALSE(first.start({asio::ip::make_address("127.0.0.1"), 0}));
    Server second;
    EXPECT_TRUE(second.start(first.endpoint()));
    EXPECT_EQ(second.endpoint().port(), 0);
    first.stop();
}

} // namespace
