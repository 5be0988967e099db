// The colour-bar camera over a real connection: the test client enumerates it like a host, runs
// probe and commit, streams isochronous URBs and reassembles whole frames.

#include "demo_camera.h"
#include "usbferry/server.h"
#include "usbferry/uvc/color_bar_source.h"
#include "usbip_test/camera.h"

#include <algorithm>
#include <gtest/gtest.h>

namespace {

using namespace usbferry;
using namespace std::chrono_literals;
using Bytes = std::vector<std::uint8_t>;

class CameraStream : public testing::Test {
protected:
    void SetUp() override {
        server.add_device(usbferry_demo::make_demo_camera(pool));
        ASSERT_FALSE(server.start({asio::ip::make_address("127.0.0.1"), 0}));
        connection.emplace("127.0.0.1", server.endpoint().port());
        const auto reply = connection->import_device("1-1");
        ASSERT_EQ(reply.status, 0u);
        ASSERT_TRUE(reply.device);
        EXPECT_EQ(reply.device->device_class, 0xEF);
        camera = usbip_test::enumerate_camera(*connection);
    }
    void TearDown() override {
        connection.reset();
        server.stop();
    }

    StringPool pool;
    Server server;
    std::optional<usbip_test::Connection> connection;
    usbip_test::CameraInfo camera;
};

TEST_F(CameraStream, EnumeratesLikeAUvcCamera) {
    const auto& d = camera.device_descriptor;
    EXPECT_EQ(Bytes(d.begin(), d.begin() + 8), (Bytes{18, 1, 0x00, 0x02, 0xEF, 0x02, 0x01, 64}));
    EXPECT_EQ(Bytes(d.begin() + 8, d.begin() + 14), (Bytes{0x34, 0x12, 0x83, 0x56, 0x00, 0x01}));
    EXPECT_EQ(camera.qualifier, (Bytes{10, 6, 0x00, 0x02, 0xEF, 0x02, 0x01, 64, 1, 0}));
    EXPECT_EQ(camera.bos, (Bytes{5, 15, 12, 0, 1, 7, 16, 2, 0, 0, 0, 0}));
    EXPECT_EQ(camera.strings.at(1), u"Zolte System Camera R2");
    EXPECT_EQ(camera.strings.at(4), u"Usbferry");
    EXPECT_EQ(camera.strings.at(5), u"Usbferry Virtual Device");
    EXPECT_EQ(camera.strings.at(3), u"Default Configuration");

    const auto descriptors = usbip_test::split_descriptors(camera.configuration);
    std::vector<std::pair<int, int>> kinds; // (type, subtype) in order
    for (const auto& x : descriptors)
        kinds.emplace_back(x.type, x.type == 0x24 ? x.subtype : 0);
    const std::vector<std::pair<int, int>> expected{
        {2, 0},    {11, 0}, {4, 0},    {0x24, 1}, {0x24, 2}, {0x24, 5},  {0x24, 3}, {5, 0},
        {0x25, 0}, {4, 0},  {0x24, 1}, {0x24, 4}, {0x24, 5}, {0x24, 13}, {4, 0},    {5, 0}};
    EXPECT_EQ(kinds, expected)
        << "IAD, VC with its units and status endpoint, VS alt 0 with its format, VS alt 1";
    EXPECT_EQ(camera.control_interface, 0);
    EXPECT_EQ(camera.streaming_interface, 1);
    EXPECT_EQ(camera.status_endpoint, usbferry_demo::kCameraStatusEndpoint);
    EXPECT_EQ(camera.video_endpoint, usbferry_demo::kCameraVideoEndpoint);
    EXPECT_EQ(camera.video_packet_bytes, 3072u);
    EXPECT_EQ(camera.width, 1280);
    EXPECT_EQ(camera.height, 720);
    EXPECT_EQ(camera.frame_size, 1843200u);
    EXPECT_EQ(camera.default_interval, 333333u);
}

// A host that resubmits every URB the moment it completes, as UVC host drivers do on a real bus, for
// two seconds: the camera holds what comes early instead of answering it empty, so the host sees
// whole frames one interval apart and hardly an empty URB.
TEST_F(CameraStream, AHostResubmittingAtOnceGetsWholeFramesOneIntervalApart) {
    const auto committed = usbip_test::probe_and_commit(*connection, camera);
    ASSERT_EQ(committed.size(), 48u);
    usbip_test::set_interface(*connection, camera.streaming_interface, 1);
    constexpr std::size_t frames = 60;
    const auto result = usbip_test::stream_frames(*connection, camera, frames);
    ASSERT_EQ(result.frames.size(), frames);
    EXPECT_EQ(result.stalled_urbs, 0u);
    EXPECT_LE(result.empty_urbs, frames) << "at most one empty URB per frame";
    EXPECT_LE(result.urbs, frames * 77) << "1843200 bytes take 76 URBs of 8 x 3070 bytes";

    ColorBarSource reference(1280, 720, 30);
    VideoFrame expected;
    reference.get_frame(expected);
    for (std::size_t i = 0; i < result.frames.size(); ++i) {
        const auto& frame = result.frames[i];
        EXPECT_TRUE(frame.header_ok) << i;
        ASSERT_EQ(frame.bytes.size(), 1843200u) << i;
        EXPECT_TRUE(std::equal(frame.bytes.begin(), frame.bytes.end(), expected.data))
            << "colour bars of frame " << i;
        EXPECT_EQ(frame.fid, i % 2 == 0) << "the first frame after the commit has id 1, then they alternate";
    }
    // No frame comes before its time: the first cannot start before the first URB went out, and each
    // later one an interval after the one before at the soonest. How much longer the run takes is the
    // host's and the machine's business (the frame clock itself is tested against a clock the test
    // moves on, in uvc_test).
    EXPECT_GE(result.frames.back().first_packet - result.started, 33333us * static_cast<int>(frames - 1))
        << "frames are paced at 30 per second";
}

TEST_F(CameraStream, HeldUrbsAnswerUnlinksAndTheEndOfStreaming) {
    auto one_per_second = camera;
    one_per_second.default_interval = 10000000; // the frame clock slow enough to act between frames
    usbip_test::probe_and_commit(*connection, one_per_second);
    usbip_test::set_interface(*connection, camera.streaming_interface, 1);
    const auto whole_frame = usbip_test::video_urb(camera, 601); // 601 x 3070 bytes hold a 1843200-byte frame
    EXPECT_EQ(connection->wait_submit(connection->submit(whole_frame)).actual_length, 1843200u + 601 * 2);

    const auto a = connection->submit(usbip_test::video_urb(camera, 8));
    const auto b = connection->submit(usbip_test::video_urb(camera, 8));
    const auto c = connection->submit(usbip_test::video_urb(camera, 8));
    const auto unlink = connection->wait_unlink(connection->unlink(b));
    EXPECT_EQ(unlink.status, -104) << "a held URB is taken back";
    EXPECT_EQ(connection->control({0x01, 11, 0, camera.streaming_interface, 0}).status, 0);
    for (const auto seqnum : {a, c}) {
        const auto reply = connection->wait_submit(seqnum);
        EXPECT_EQ(reply.status, 0);
        EXPECT_EQ(reply.actual_length, 0u);
        EXPECT_EQ(reply.number_of_packets, 8u);
    }

    usbip_test::set_interface(*connection, camera.streaming_interface, 1);
    connection->submit(usbip_test::video_urb(camera, 8));
    connection->submit(usbip_test::video_urb(camera, 8));
    connection.reset(); // ends while both are held
    const auto deadline =
        std::chrono::steady_clock::now() + 60s; // only keeps a camera never given back from hanging
    bool imported_again = false;
    while (!imported_again && std::chrono::steady_clock::now() < deadline) {
        usbip_test::Connection next("127.0.0.1", server.endpoint().port());
        imported_again = next.import_device("1-1").status == 0;
    }
    EXPECT_TRUE(imported_again) << "the camera is given back within moments, not at the next frame";
}

// On alternate setting 0 the streaming interface has no endpoint: an isochronous URB for it is answered
// at once with -ENOENT, as a host controller answers a URB for an endpoint that is not there, before
// anything sent after it, and its unlink finds it given back. The same after streaming ends.
TEST_F(CameraStream, AnIsochronousUrbOnAlternateSettingZeroIsAnsweredAtOnce) {
    usbip_test::probe_and_commit(*connection, camera);
    for (const bool streamed_before : {false, true}) {
        SCOPED_TRACE(streamed_before ? "after streaming" : "before streaming");
        if (streamed_before) {
            usbip_test::set_interface(*connection, camera.streaming_interface, 1);
            usbip_test::set_interface(*connection, camera.streaming_interface, 0);
        }
        const auto urb = connection->submit(usbip_test::video_urb(camera, 8));
        usbip_test::Submit descriptor;
        descriptor.in = true;
        descriptor.transfer_buffer_length = 18;
        descriptor.setup = {0x80, 6, 0x0100, 0, 18};
        const auto after = connection->submit(descriptor);
        const auto first = std::get<usbip_test::SubmitReply>(connection->read_reply());
        ASSERT_EQ(first.seqnum, urb) << "answered before the request sent after it";
        EXPECT_EQ(first.status, -2);
        EXPECT_EQ(first.actual_length, 0u);
        EXPECT_EQ(connection->wait_submit(after).status, 0);
        EXPECT_EQ(connection->wait_unlink(connection->unlink(urb)).status, 0) << "already given back";
    }
}

TEST_F(CameraStream, UnlinkOfAParkedStatusUrb) {
    usbip_test::Submit status;
    status.in = true;
    status.ep = camera.status_endpoint & 0x7F;
    status.transfer_buffer_length = 16;
    const auto parked = connection->submit(status);
    const auto unlink = connection->unlink(parked);
    const auto reply = connection->read_reply();
    ASSERT_TRUE(std::holds_alternative<usbip_test::UnlinkReply>(reply));
    EXPECT_EQ(std::get<usbip_test::UnlinkReply>(reply).seqnum, unlink);
    EXPECT_EQ(std::get<usbip_test::UnlinkReply>(reply).status, -104);
    EXPECT_EQ(connection->wait_unlink(connection->unlink(parked)).status, 0) << "already gone";
}

} // namespace
