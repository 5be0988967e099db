// The UVC camera function: control interface, streaming interface, the colour-bar source and the
// assembly by UvcDeviceHelper, driven directly through the device handler.

#include "support/device_driver.h"
#include "support/driven_clock.h"
#include "support/log_capture.h"
#include "support/test_sources.h"
#include "usbferry/error.h"
#include "usbferry/uvc/color_bar_source.h"
#include "usbferry/uvc/uvc_device_helper.h"
#include "usbferry/uvc/uvc_video_control_handler.h"
#include "usbferry/uvc/uvc_video_streaming_handler.h"
#include "usbferry/virtual_device/virtual_device_handler.h"

#include <gtest/gtest.h>

namespace {

using namespace usbferry;
using usbferry_test::DeviceDriver;
using usbferry_test::PatternSource;
using Bytes = std::vector<std::uint8_t>;

// Bit 7 marks an IN endpoint, so these are endpoints 3 and 1, both from device to host.
constexpr std::uint8_t kStatusEp = 0x83;
constexpr std::uint8_t kVideoEp = 0x81;

// Builds a bare camera with two video-class interfaces, control first and streaming second. It has
// no handlers yet; UvcDeviceHelper::setup adds them.
std::shared_ptr<UsbDevice> camera_device() {
    UsbInterface control;
    control.interface_class = 0x0E;
    control.interface_subclass = 1;
    // Attribute 3 makes this an interrupt endpoint, with packets of 16 bytes.
    control.alt_endpoints = {{UsbEndpoint{kStatusEp, 3, 16, 8}}};
    UsbInterface streaming;
    streaming.interface_class = 0x0E;
    streaming.interface_subclass = 2;
    // Alternate setting 0 has no endpoint, setting 1 the isochronous one. In 0x1400 the low 11
    // bits give 1024 bytes and bits 11 and 12 give 2 extra transactions, so a microframe carries 3
    // x 1024 = 3072 bytes, the packet size used in most tests below.
    streaming.alt_endpoints = {{}, {UsbEndpoint{kVideoEp, 5, 0x1400, 1}}};
    auto device = UsbDevice::make("1-1", 0x1234, 0x5683, {control, streaming}, 1, 2, 0xEF, {}, UsbSpeed::high,
                                  Version{1, 0, 0}, 2, 1, 1, 1);
    device->assign_interface_numbers();
    return device;
}

// A camera that is assembled and connected, with short forms for the requests the tests send. The
// order of the members matters: driver refers to *device, and pool, which setup is given, is
// destroyed last.
struct Camera {
    StringPool pool;
    std::shared_ptr<UsbDevice> device = camera_device();
    DeviceDriver driver{*device};
    PatternSource* pattern = nullptr;

    // Frames are paced by `clock`, the steady clock when none is given.
    explicit Camera(std::unique_ptr<VideoSource> source = std::make_unique<ColorBarSource>(1280, 720, 30),
                    std::shared_ptr<PacingClock> clock = nullptr) {
        // Taken before source is moved away. It stays null for a source of another type, such as
        // the default colour bars, so only tests that pass a PatternSource may use it.
        pattern = dynamic_cast<PatternSource*>(source.get());
        EXPECT_FALSE(UvcDeviceHelper::setup(device, 0, pool, std::move(source)));
        // Done before the connection, so no URB is ever paced by another clock. The cast to a
        // reference throws if interface 1 has a handler of another type.
        if (clock)
            dynamic_cast<UvcVideoStreamingHandler&>(*device->interfaces[1].handler).set_pacing_clock(clock);
        driver.connect();
    }
    // Held URBs are answered from the camera's own thread: it must be done with the responder first.
    ~Camera() { driver.disconnect(); }
    usbferry_test::CapturedSubmit vc(SetupPacket setup, const Bytes& out = {}) {
        return driver.control(setup, out);
    }
    // Class request to the streaming interface (1): selector in wValue's high byte.
    usbferry_test::CapturedSubmit vs(std::uint8_t request, std::uint8_t selector, std::uint16_t length,
                                     const Bytes& out = {}) {
        // Bit 7 of the request tells reads from writes: 0x81 (GET_CUR) gives type 0xA1, device to
        // host, and 0x01 (SET_CUR) gives 0x21.
        const auto type = static_cast<std::uint8_t>(request & 0x80 ? 0xA1 : 0x21);
        return driver.control({type, request, static_cast<std::uint16_t>(selector << 8), 1, length}, out);
    }
    // Follows the order a host uses: read the probe values, commit them, then select alternate
    // setting 1. Streaming does not start if the setting is selected before the commit. A failed
    // ASSERT leaves only this function, and the calling test runs on.
    void commit_and_stream() {
        auto probe = vs(0x81, 1, 48).data;
        ASSERT_EQ(vs(0x01, 2, 48, probe).status, 0);
        ASSERT_EQ(driver.control({0x01, 11, 1, 1, 0}).status, 0);
    }
    // Sends one isochronous URB without waiting for its answer; its seqnum.
    std::uint32_t send_iso(std::size_t packets = 8, std::uint32_t packet_bytes = 3072) {
        usbferry_test::Urb urb;
        urb.address = kVideoEp;
        // The packets lie end to end: with the defaults packet 1 starts at 3072, and the buffer
        // holds 8 x 3072 = 24576 bytes.
        urb.transfer_buffer_length = static_cast<std::uint32_t>(packets * packet_bytes);
        for (std::size_t i = 0; i < packets; ++i)
            urb.iso.push_back({static_cast<std::uint32_t>(i * packet_bytes), packet_bytes, 0, 0});
        // Read before sending, while it is still the number that this URB will get.
        const std::uint32_t seqnum = driver.next_seqnum;
        std::error_code ec;
        driver.send(urb, ec);
        EXPECT_FALSE(ec);
        return seqnum;
    }
    // One isochronous URB that is answered at once.
    usbferry_test::CapturedSubmit iso(std::size_t packets = 8, std::uint32_t packet_bytes = 3072) {
        send_iso(packets, packet_bytes);
        // If no answer is there, an empty CapturedSubmit is returned, so a URB that was held shows
        // up as missing data and not as a crash.
        return driver.responder.take().value_or(usbferry_test::CapturedSubmit{});
    }
};

// Reads four bytes, lowest first; the caller makes sure that at + 3 is inside b. Each byte is
// widened before its shift, so the top one cannot run into a sign bit. Bytes 15 16 05 00 in hex
// give 333333.
std::uint32_t le32(const Bytes& b, std::size_t at) {
    return std::uint32_t{b[at]} | (std::uint32_t{b[at + 1]} << 8) | (std::uint32_t{b[at + 2]} << 16) |
           (std::uint32_t{b[at + 3]} << 24);
}

// ---- assembly
// ----------------------------------------------------------------------------------------------

TEST(UvcDeviceHelper, AssemblesTheCameraAndNamesIt) {
    Camera camera;
    EXPECT_EQ(camera.pool.get_string(1), L"Zolte System Camera R2");
    EXPECT_EQ(camera.pool.get_string(2), L"Usbferry Virtual Interface");
    EXPECT_EQ(camera.pool.get_string(4), L"Usbferry");
    EXPECT_EQ(camera.pool.get_string(5), L"Usbferry Virtual Device");
    const auto configuration = camera.driver.descriptor(2, 0, 1024);
    // Stops the test here if the slice below would run past the end.
    ASSERT_GT(configuration.size(), 17u);
    // The interface association comes straight after the 9-byte configuration descriptor: 8 bytes
    // long, type 11, first interface 0, two interfaces, class 0x0E, subclass 3, protocol 0, name
    // in string 1.
    EXPECT_EQ(Bytes(configuration.begin() + 9, configuration.begin() + 17),
              (Bytes{8, 11, 0, 2, 0x0E, 3, 0, 1}));
    EXPECT_EQ(camera.driver.descriptor(1, 0, 18)[7], 64) << "bMaxPacketSize0 of a high-speed device";
}

TEST(UvcDeviceHelper, RefusesMissingInterfacesAndForeignHandlersWithoutChanges) {
    StringPool pool;
    auto device = camera_device();
    // Index 1 is the streaming interface and the last one, so no control and streaming pair starts
    // there.
    EXPECT_EQ(UvcDeviceHelper::setup(device, 1, pool, std::make_unique<ColorBarSource>(640, 480, 30)),
              ErrorType::invalid_argument);
    EXPECT_EQ(device->handler, nullptr);
    EXPECT_EQ(device->interfaces[0].handler, nullptr);

    // A device handler that is not a virtual device handler, so setup cannot build the camera on
    // it and must leave it in place.
    class Foreign final : public AbstDeviceHandler {
    public:
        using AbstDeviceHandler::AbstDeviceHandler;
        void receive_urb(UsbIpCommand::UsbIpCmdSubmit, UsbEndpoint, std::optional<UsbInterface>,
                         std::error_code&) override {}
        void handle_unlink_seqnum(std::uint32_t, std::uint32_t) override {}
    };
    auto foreign = std::make_shared<Foreign>(*device, nullptr);
    device->handler = foreign;
    EXPECT_EQ(UvcDeviceHelper::setup(device, 0, pool, std::make_unique<ColorBarSource>(640, 480, 30)),
              ErrorType::invalid_argument);
    EXPECT_EQ(device->handler, foreign);
    EXPECT_EQ(device->interfaces[0].handler, nullptr);
    EXPECT_EQ(device->interfaces[1].handler, nullptr);
    EXPECT_FALSE(device->interfaces[0].has_association);
    // The first string added to a pool gets index 1, so a refused setup has taken no index.
    EXPECT_EQ(pool.new_string(L"first"), 1) << "the pool is untouched";
}

TEST(UvcDeviceHelper, KeepsAnExistingVirtualDeviceHandler) {
    StringPool pool;
    auto device = camera_device();
    auto own = std::make_shared<SimpleVirtualDeviceHandler>(*device, pool);
    device->handler = own;
    EXPECT_FALSE(UvcDeviceHelper::setup(device, 0, pool, std::make_unique<ColorBarSource>(640, 480, 30)));
    EXPECT_EQ(device->handler, own);
    EXPECT_NE(device->interfaces[1].handler, nullptr);
}

// ---- video control ---------------------------------------------------------------------------------------

TEST(UvcControl, ClassDescriptorBlock) {
    Camera camera;
    // Four descriptors: header (13 bytes), input terminal 1 (18), processing unit 2 (13) and
    // output terminal 3 (9). Together they make 53 = 0x35, the total length given in the header.
    // The clock bytes C0 FC 9B 01 are 27000000.
    const Bytes expected{0x0D, 0x24, 0x01, 0x50, 0x01, 0x35, 0x00, 0xC0, 0xFC, 0x9B, 0x01, 0x01, 0x01, 0x12,
                         0x24, 0x02, 0x01, 0x01, 0x02, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x03,
                         0x00, 0x00, 0x00, 0x0D, 0x24, 0x05, 0x02, 0x01, 0x00, 0x00, 0x03, 0x1F, 0x02, 0x00,
                         0x00, 0x00, 0x09, 0x24, 0x03, 0x03, 0x01, 0x01, 0x00, 0x02, 0x00};
    const auto whole = camera.vc({0xA1, 6, 0x2400, 0, 255});
    EXPECT_EQ(whole.data, expected);
    // A host often asks for the start only; it gets the first wLength bytes, here just the header.
    EXPECT_EQ(camera.vc({0xA1, 6, 0x2400, 0, 13}).data, Bytes(expected.begin(), expected.begin() + 13));
    // Status -32 is EPIPE, which USB/IP uses for a stalled endpoint; this descriptor type does not
    // exist here.
    EXPECT_EQ(camera.vc({0xA1, 6, 0x2500, 0, 13}).status, -32);
    EXPECT_EQ(camera.vc({0x81, 6, 0x2400, 0, 255}).data, expected) << "as a standard interface request too";
}

TEST(UvcControl, ProcessingUnitControls) {
    Camera camera;
    auto pu = [&](std::uint8_t request, std::uint8_t selector, std::uint16_t length = 2) {
        // The selector goes into the high byte of wValue and the unit, 2, into the high byte of
        // wIndex, whose low byte is interface 0.
        return camera.vc({0xA1, request, static_cast<std::uint16_t>(selector << 8), 0x0200, length});
    };
    // Values are signed, 16 bits wide and little-endian: 0xFF4C is -180, and the maximum below,
    // 0x00B4, is 180.
    EXPECT_EQ(pu(0x82, 6).data, (Bytes{0x4C, 0xFF})) << "hue minimum -180";
    EXPECT_EQ(pu(0x83, 6).data, (Bytes{0xB4, 0x00}));
    EXPECT_EQ(pu(0x81, 8).data, (Bytes{2, 0}));
    EXPECT_EQ(pu(0x87, 4).data, (Bytes{64, 0}));
    EXPECT_EQ(pu(0x84, 2).data, (Bytes{1, 0}));
    EXPECT_EQ(pu(0x84, 5).data, (Bytes{1, 0})) << "resolution 1 for an unknown selector";
    // A selector the unit lacks is not stalled: its current value reads as 0, and its info byte of
    // 0 says that neither reading nor setting is supported.
    EXPECT_EQ(pu(0x81, 5).data, (Bytes{0, 0}));
    EXPECT_EQ(pu(0x86, 5, 1).data, (Bytes{0})) << "power line frequency is not there";
    EXPECT_EQ(pu(0x86, 2, 1).data, (Bytes{3}));
    EXPECT_EQ(pu(0x85, 2).data, (Bytes{2, 0}));
    EXPECT_EQ(pu(0x81, 2, 1).data, (Bytes{128})) << "cut to wLength";
    const auto set = camera.vc({0x21, 0x01, 0x0200, 0x0200, 2}, {200, 0});
    // The write is accepted, so the host sees no error, but the value read afterwards is still 128
    // and not 200.
    EXPECT_EQ(set.status, 0);
    EXPECT_EQ(set.actual_length, 0u);
    EXPECT_EQ(pu(0x81, 2).data, (Bytes{128, 0})) << "SET_CUR changes nothing";
    EXPECT_EQ(pu(0x88, 2).status, -32);
}

TEST(UvcControl, TerminalsInterfaceControlsAndUnknownEntities) {
    Camera camera;
    // Entities 1 and 3 are the two terminals of the descriptor block. They have no controls, yet
    // answer with success and no data, while entity 4, which does not exist, stalls.
    for (std::uint16_t entity : {0x0100, 0x0300}) {
        const auto r = camera.vc({0xA1, 0x81, 0x0100, entity, 4});
        EXPECT_EQ(r.status, 0);
        EXPECT_EQ(r.actual_length, 0u);
    }
    EXPECT_EQ(camera.vc({0xA1, 0x81, 0x0100, 0x0400, 4}).status, -32);
    EXPECT_EQ(camera.vc({0xA1, 0x81, 0x0200, 0x0000, 1}).data, Bytes{0}) << "request error code: no error";
    // Info 1 means read only, as suits an error code. The power mode below has 3, so it can be
    // read and set.
    EXPECT_EQ(camera.vc({0xA1, 0x86, 0x0200, 0x0000, 1}).data, Bytes{1});
    EXPECT_EQ(camera.vc({0xA1, 0x86, 0x0100, 0x0000, 1}).data, Bytes{3});
    EXPECT_EQ(camera.vc({0xA1, 0x81, 0x0300, 0x0000, 1}).status, -32);
    EXPECT_EQ(camera.vc({0xC1, 0x81, 0x0100, 0x0000, 1}).status, -32) << "vendor requests are refused";
}

TEST(UvcControl, PowerModeOffStopsStreaming) {
    Camera camera;
    camera.commit_and_stream();
    // GET_INTERFACE reports 1 only while the camera streams, which makes it the tests' way to ask
    // for the streaming state.
    EXPECT_EQ(camera.driver.control({0x81, 10, 0, 1, 1}).data, Bytes{1});
    EXPECT_EQ(camera.vc({0xA1, 0x81, 0x0100, 0, 1}).data, Bytes{1});
    // Goes to the control interface, yet must stop the streaming interface, so the two handlers
    // have to be linked.
    EXPECT_EQ(camera.vc({0x21, 0x01, 0x0100, 0, 1}, {0}).status, 0);
    EXPECT_EQ(camera.vc({0xA1, 0x81, 0x0100, 0, 1}).data, Bytes{0});
    EXPECT_EQ(camera.driver.control({0x81, 10, 0, 1, 1}).data, Bytes{0}) << "streaming is off";
    EXPECT_EQ(camera.iso().status, -32);
}

TEST(UvcControl, InterruptUrbsWaitUntilUnlinked) {
    Camera camera;
    usbferry_test::Urb status_urb;
    status_urb.address = kStatusEp;
    status_urb.transfer_buffer_length = 16;
    std::error_code ec;
    camera.driver.send(status_urb, ec, 40);
    EXPECT_TRUE(camera.driver.responder.submits.empty()) << "parked";
    // Seqnum 41 is the unlink request itself and 40 the URB it takes back. A URB that was still
    // waiting gives -104 (ECONNRESET); one that is not known, like 99, gives 0.
    camera.device->handler->handle_unlink_seqnum(40, 41);
    camera.device->handler->handle_unlink_seqnum(99, 42);
    ASSERT_EQ(camera.driver.responder.unlinks.size(), 2u)
        << "one answer per unlink, from the control interface";
    EXPECT_EQ(camera.driver.responder.unlinks[0], (std::pair<std::uint32_t, std::int32_t>{41, -104}));
    EXPECT_EQ(camera.driver.responder.unlinks[1], (std::pair<std::uint32_t, std::int32_t>{42, 0}));
    EXPECT_TRUE(camera.driver.responder.submits.empty()) << "an unlinked URB never gets a RET_SUBMIT";

    camera.driver.disconnect();
    camera.driver.send(status_urb, ec, 43);
    EXPECT_TRUE(camera.driver.responder.submits.empty()) << "dropped without a connection";
}

// However much a status URB asks for, waiting it keeps one status packet; past the cap a URB stalls.
TEST(UvcControl, ParkedStatusUrbsAreCapped) {
    Camera camera;
    usbferry_test::Urb status_urb;
    status_urb.address = kStatusEp;
    // 16 MiB for each URB, so keeping buffers of the requested size would soon add up.
    status_urb.transfer_buffer_length = 16 << 20;
    const auto cap = static_cast<std::uint32_t>(UvcVideoControlHandler::MAX_PARKED_URBS);
    std::error_code ec;
    for (std::uint32_t seqnum = 1; seqnum <= cap + 3; ++seqnum)
        camera.driver.send(status_urb, ec, seqnum);
    const auto refused = camera.driver.responder.take_all();
    // The first cap URBs wait without an answer, so only the three past the cap, cap + 1 to cap +
    // 3, have replies.
    ASSERT_EQ(refused.size(), 3u);
    for (std::uint32_t i = 0; i < 3; ++i) {
        EXPECT_EQ(refused[i].seqnum, cap + 1 + i);
        EXPECT_EQ(refused[i].status, -32);
    }
    camera.device->handler->handle_unlink_seqnum(5, 100);
    EXPECT_EQ(camera.driver.responder.unlinks.back(), (std::pair<std::uint32_t, std::int32_t>{100, -104}));
    // Unlinking seqnum 5 freed one place, so this URB waits like the first ones and is not
    // stalled.
    camera.driver.send(status_urb, ec, 200);
    EXPECT_TRUE(camera.driver.responder.take_all().empty()) << "room again after an unlink";
}

// ---- video streaming -------------------------------------------------------------------------------------

TEST(UvcStreaming, ClassDescriptorBlockFor720p) {
    Camera camera;
    const auto d = camera.driver.control({0xA1, 6, 0x2400, 1, 255}).data;
    // 14 bytes of input header, 27 of format, 38 of frame and 6 of colour matching; the header
    // repeats the sum, 85, as its total length.
    ASSERT_EQ(d.size(), 85u);
    EXPECT_EQ(Bytes(d.begin(), d.begin() + 14),
              (Bytes{0x0E, 0x24, 0x01, 0x01, 85, 0, 0x81, 0, 3, 0, 0, 0, 1, 0}));
    // The format's GUID begins with the letters YUY2; after its 16 bytes come 16 bits per pixel
    // and default frame 1.
    EXPECT_EQ(Bytes(d.begin() + 14, d.begin() + 41),
              (Bytes{0x1B, 0x24, 0x04, 0x01, 0x01, 'Y',  'U',  'Y', '2', 0x00, 0x00, 0x10, 0x00, 0x80,
                     0x00, 0x00, 0xAA, 0x00, 0x38, 0x9B, 0x71, 16,  1,   0,    0,    0,    0}));
    const Bytes frame(d.begin() + 41, d.begin() + 79);
    EXPECT_EQ(frame[0], 38);
    EXPECT_EQ(frame[2], 0x05);
    EXPECT_EQ(frame[5] | (frame[6] << 8), 1280);
    EXPECT_EQ(frame[7] | (frame[8] << 8), 720);
    // 1280 x 720 x 2 bytes is 1843200 per frame; times 8 bits and 30 frames a second this is
    // 442368000.
    EXPECT_EQ(le32(frame, 9), 442368000u) << "dwMinBitRate";
    EXPECT_EQ(le32(frame, 13), 442368000u);
    EXPECT_EQ(le32(frame, 17), 1843200u);
    // Intervals count units of 100 ns: 10000000 / 30 is 333333 when rounded down.
    EXPECT_EQ(le32(frame, 21), 333333u);
    // Type 0 means a continuous range, so exactly three values follow: shortest interval, longest
    // interval and step. The longest is ten times the shortest, 3333330.
    EXPECT_EQ(frame[25], 0);
    EXPECT_EQ(le32(frame, 26), 333333u);
    EXPECT_EQ(le32(frame, 30), 3333330u);
    EXPECT_EQ(le32(frame, 34), 333333u) << "dwFrameIntervalStep";
    EXPECT_EQ(Bytes(d.begin() + 79, d.end()), (Bytes{6, 0x24, 0x0D, 1, 1, 4}));
}

TEST(UvcStreaming, ProbeRangesAndLength) {
    Camera camera;
    const auto min = camera.vs(0x82, 1, 48).data;
    ASSERT_EQ(min.size(), 48u);
    // Offsets in the probe block: 4 is the frame interval, 18 the largest frame, 22 the largest
    // payload, 26 the clock and 30 the framing bits.
    EXPECT_EQ(le32(min, 4), 3333330u) << "GET_MIN gives the longest interval";
    EXPECT_EQ(le32(min, 18), 1u);
    EXPECT_EQ(le32(min, 22), 1u);
    const auto max = camera.vs(0x83, 1, 48).data;
    EXPECT_EQ(le32(max, 4), 333333u);
    EXPECT_EQ(le32(max, 18), 1843200u);
    const auto def = camera.vs(0x87, 1, 48).data;
    EXPECT_EQ(le32(def, 22), 512u);
    EXPECT_EQ(le32(def, 26), 27000000u);
    EXPECT_EQ(def[30], 3);
    // GET_LEN returns the size of the block, 0x30 = 48, as two bytes.
    EXPECT_EQ(camera.vs(0x85, 1, 2).data, (Bytes{0x30, 0x00}));
    EXPECT_EQ(camera.vs(0x86, 2, 1).data, Bytes{3});
    EXPECT_EQ(camera.vs(0x81, 1, 26).data.size(), 26u) << "cut to the host's buffer";
    EXPECT_EQ(camera.vs(0x81, 6, 1).data, Bytes{0});
    EXPECT_EQ(camera.vs(0x86, 6, 1).data, Bytes{1});
    // The probe has no resolution request, and selector 3 is no control of this interface, so both
    // stall.
    EXPECT_EQ(camera.vs(0x84, 1, 48).status, -32);
    EXPECT_EQ(camera.vs(0x81, 3, 48).status, -32);
}

TEST(UvcStreaming, SetCurProbeNeedsTwentySixBytes) {
    Camera camera;
    const auto before = camera.vs(0x81, 1, 48).data;
    Bytes twenty(20, 0x77);
    const auto short_set = camera.vs(0x01, 1, 20, twenty);
    // A write that is too short is acknowledged in full, 20 of 20 bytes, but none of it is stored:
    // the probe reads the same as before.
    EXPECT_EQ(short_set.status, 0);
    EXPECT_EQ(short_set.actual_length, 20u);
    EXPECT_EQ(camera.vs(0x81, 1, 48).data, before);

    // 26 bytes end just before the clock field at offset 26. This is the shortest block that is
    // taken over, and the clock then keeps the device's own value.
    Bytes twenty_six(26, 0);
    twenty_six[2] = 1;
    twenty_six[3] = 1;
    const std::uint32_t interval = 666666;
    // Lowest byte first: 666666 is 0x0A2C2A, so bytes 4 to 7 become 2A 2C 0A 00.
    for (int i = 0; i < 4; ++i)
        twenty_six[4 + i] = static_cast<std::uint8_t>(interval >> (8 * i));
    twenty_six[18] = 0x10;
    camera.vs(0x01, 1, 26, twenty_six);
    const auto after = camera.vs(0x81, 1, 48).data;
    EXPECT_EQ(le32(after, 4), interval);
    EXPECT_EQ(le32(after, 18), 0x10u);
    EXPECT_EQ(le32(after, 26), 27000000u) << "the clock is the device's";
}

TEST(UvcStreaming, StreamingNeedsCommitAndAlternateSetting) {
    Camera camera(std::make_unique<PatternSource>(100, 5));
    // the video endpoint exists in alternate setting 1 only, so the host selects it first
    EXPECT_EQ(camera.driver.control({0x01, 11, 1, 1, 0}).status, 0);
    EXPECT_EQ(camera.iso().status, -32) << "before COMMIT";
    EXPECT_EQ(camera.driver.control({0x81, 10, 0, 1, 1}).data, Bytes{0}) << "SET_INTERFACE 1 did not stream";
    const auto probe = camera.vs(0x81, 1, 48).data;
    camera.vs(0x01, 2, 48, probe);
    EXPECT_EQ(camera.iso().status, -32) << "COMMIT alone does not start streaming either";
    // Setting 1 was selected before, but it has to be selected again after the commit for
    // streaming to start.
    camera.driver.control({0x01, 11, 1, 1, 0});
    EXPECT_EQ(camera.iso().status, 0);
    EXPECT_EQ(camera.pattern->last_set_interval, 5u) << "COMMIT passes the host's interval to the source";
    // There are only alternate settings 0 and 1, so 2 stalls.
    EXPECT_EQ(camera.driver.control({0x01, 11, 2, 1, 0}).status, -32);
    EXPECT_EQ(camera.driver.control({0x01, 11, 0, 1, 0}).status, 0);
    EXPECT_EQ(camera.driver.control({0x81, 10, 0, 1, 1}).data, Bytes{0});
}

// Reassembles frames from iso replies, checking the payload headers as it goes.
struct Reassembly {
    std::vector<Bytes> frames;
    std::vector<bool> fids;
    // The frame being put together. It is kept between calls, because one frame may need many
    // URBs.
    Bytes current;
    std::size_t urbs = 0;
    void add(const usbferry_test::CapturedSubmit& r) {
        ++urbs;
        std::uint32_t sum = 0;
        for (const auto& d : r.iso) {
            sum += d.actual_length;
            // A packet without data has no header either, so there is nothing to check.
            if (d.actual_length == 0)
                continue;
            const std::uint8_t* p = r.data.data() + d.offset;
            ASSERT_EQ(p[0], 2);
            // Bit 0 is the frame id and bit 1 the end of the frame. With both masked off only bit
            // 7, the end of the header, may be set.
            ASSERT_EQ(p[1] & 0xFC, 0x80);
            if (current.empty())
                fids.push_back((p[1] & 1) != 0);
            ASSERT_EQ((p[1] & 1) != 0, fids.back()) << "one frame id per frame";
            // The 2 header bytes in front of each packet's data are left out.
            current.insert(current.end(), p + 2, p + d.actual_length);
            if (p[1] & 2) {
                frames.push_back(std::move(current));
                current.clear();
            }
        }
        // The length of the whole reply must be the sum over its packets, headers included.
        ASSERT_EQ(sum, r.actual_length);
    }
};

TEST(UvcStreaming, FramesSpreadOverUrbsWithTogglingIds) {
    Camera camera; // 1280x720 colour bars
    camera.commit_and_stream();
    Reassembly frames;
    // the first frame: 1843200 bytes in 8 x 3070 per URB: 76 URBs
    while (frames.frames.empty() && frames.urbs < 100)
        frames.add(camera.iso());
    // 75 full URBs carry 75 x 24560 = 1842000 bytes, and the last 1200 need one more.
    EXPECT_EQ(frames.urbs, 76u);
    ASSERT_EQ(frames.frames.size(), 1u);
    EXPECT_EQ(frames.frames[0].size(), 1843200u);
    EXPECT_TRUE(frames.fids[0]) << "the first frame after a commit has id 1";
    // A second source with the same settings draws the same picture, so the sent bytes can be
    // compared with it one by one.
    ColorBarSource reference(1280, 720, 30);
    VideoFrame expected;
    reference.get_frame(expected);
    EXPECT_TRUE(std::equal(frames.frames[0].begin(), frames.frames[0].end(), expected.data));
}

TEST(UvcStreaming, HeadersOfTwoFramesWithoutPacing) {
    Camera camera(std::make_unique<PatternSource>(10000, 5)); // pacing 0: every URB may start a frame
    camera.commit_and_stream();
    Reassembly frames;
    std::vector<std::uint8_t> second_bytes;
    for (int i = 0; i < 4; ++i) {
        // 10000 bytes fill three packets of 3070 data bytes and leave 790 for the fourth, so each
        // URB holds exactly one frame.
        const auto r = camera.iso(4, 3072);
        frames.add(r);
        for (const auto& d : r.iso) {
            if (d.actual_length > 0)
                second_bytes.push_back(r.data[d.offset + 1]);
        }
    }
    ASSERT_EQ(frames.frames.size(), 4u);
    EXPECT_EQ(frames.frames[0], camera.pattern->frame);
    EXPECT_EQ(frames.fids, (std::vector<bool>{true, false, true, false}));
    // Base value 0x80, plus 1 for the frame id, plus 2 on the last packet of a frame. The first
    // frame has id 1 and the second id 0.
    EXPECT_EQ(Bytes(second_bytes.begin(), second_bytes.begin() + 4), (Bytes{0x81, 0x81, 0x81, 0x83}));
    EXPECT_EQ(Bytes(second_bytes.begin() + 4, second_bytes.begin() + 8), (Bytes{0x80, 0x80, 0x80, 0x82}));
}

// ---- URBs held until there is something to send ---------------------------------------------------------

using namespace std::chrono_literals;
using usbferry_test::DrivenClock;

constexpr std::uint32_t kTenthOfASecond = 1000000; // frame interval, 100 ns units

// A camera streaming a 3000-byte frame every interval (100 ms unless said), small enough for one URB
// of two 3072-byte packets, whose first frame has just gone out. Its frames keep to a clock that moves
// only when the test moves it on.
struct PacedCamera : Camera {
    explicit PacedCamera(std::uint32_t interval = kTenthOfASecond,
                         const std::shared_ptr<DrivenClock>& driven = std::make_shared<DrivenClock>())
        : Camera(std::make_unique<PatternSource>(3000, interval), driven)
        , clock(driven) {
        commit_and_stream();
        // The clock does not move during setup, so this is also the time at which the first frame
        // goes out.
        first_frame = clock->now();
        const auto first = iso(2, 3072);
        EXPECT_GT(first.actual_length, 0u) << "the first frame goes out at once";
    }
    // The time since the first frame on the camera's clock.
    [[nodiscard]] std::chrono::nanoseconds since_first_frame() const { return clock->now() - first_frame; }
    // Moves the clock on, alarm by alarm, until a held URB is answered; that answer.
    usbferry_test::CapturedSubmit next_answer() {
        // The limit ends the loop with a failure if alarms keep coming but no answer does.
        for (int alarms = 0; alarms < 1000; ++alarms) {
            // Looked at before the clock moves, so a URB that was answered as soon as it came is
            // returned without any time passing.
            auto all = driver.responder.take_all();
            if (!all.empty()) {
                EXPECT_EQ(all.size(), 1u);
                return all.front();
            }
            if (!clock->advance_to_next_alarm())
                break;
        }
        ADD_FAILURE() << "no answer, and no alarm set for one";
        return {};
    }
    std::shared_ptr<DrivenClock> clock;
    DrivenClock::time_point first_frame;
};

TEST(UvcStreaming, AUrbBeforeTheNextFrameIsDueWaitsAndCarriesThatFrame) {
    PacedCamera camera;
    camera.send_iso(2, 3072);
    // Stops one nanosecond short of the due time, so that an answer even slightly early is caught.
    camera.clock->advance(100ms - 1ns);
    EXPECT_TRUE(camera.driver.responder.take_all().empty())
        << "held until the interval is over, not answered empty";
    camera.clock->advance(1ns);
    const auto answers = camera.driver.responder.take_all();
    ASSERT_EQ(answers.size(), 1u) << "answered as the interval ends";
    EXPECT_EQ(answers[0].status, 0);
    EXPECT_EQ(answers[0].actual_length, 3000u + 2) << "the whole second frame in its first packet";
    EXPECT_EQ(answers[0].data[1], 0x82) << "the second frame: id 0, end of frame";
    // One frame for the setup and one for this URB: waiting takes no extra frame from the source.
    EXPECT_EQ(camera.pattern->frames_given, 2);
}

// Frames keep to one clock: a URB arriving late, by less than an interval, does not push every later
// frame back by as much; one arriving more than an interval late starts the clock again from its time.
TEST(UvcStreaming, FramesKeepToAnAbsoluteClock) {
    PacedCamera camera(2 * kTenthOfASecond);
    struct Step {
        std::chrono::milliseconds urb_late; // past the frame's time when its URB comes
        std::chrono::milliseconds sent_at;  // since the first frame
    };
    // Frames are due every 200 ms from the first one. The third URB comes 120 ms after 600 and the
    // next frame stays due at 800. The sixth comes 250 ms after 1200, more than an interval, so
    // counting starts again at 1450 and the next is due at 1650.
    const Step steps[] = {
        {0ms, 200ms},
        {0ms, 400ms},
        {120ms, 720ms}, // the frame due at 600 ms: late by less than an interval, sent at once
        {0ms, 800ms},   // and the next one on its time, not an interval after the late one
        {0ms, 1000ms},
        {250ms, 1450ms}, // the frame due at 1200 ms: late by more than an interval, a new start
        {0ms, 1650ms},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.sent_at.count());
        // Moves to the time at which the late URB is to arrive, for the third step 720 - 400 = 320
        // ms on. For URBs that are on time next_answer moves the clock itself.
        if (step.urb_late > 0ms) // nothing is held meanwhile, so nothing is due
            camera.clock->advance(step.sent_at - camera.since_first_frame());
        camera.send_iso(2, 3072);
        const auto answer = camera.next_answer();
        EXPECT_EQ(answer.actual_length, 3000u + 2);
        EXPECT_EQ(camera.since_first_frame(), step.sent_at);
    }
}

TEST(UvcStreaming, UnlinkOfAHeldUrbTakesItBack) {
    PacedCamera camera;
    const auto held = camera.send_iso(2, 3072);
    camera.device->handler->handle_unlink_seqnum(held, 90);
    camera.device->handler->handle_unlink_seqnum(held, 91);
    EXPECT_EQ(camera.driver.responder.unlinks,
              (std::vector<std::pair<std::uint32_t, std::int32_t>>{{90, -104}, {91, 0}}))
        << "taken back once; the second unlink finds nothing";
    // Two and a half intervals: time enough for a frame to come due if the URB were still held.
    camera.clock->advance(250ms);
    EXPECT_TRUE(camera.driver.responder.take_all().empty()) << "an unlinked URB never completes";
    EXPECT_EQ(camera.pattern->frames_given, 1);
}

// Streaming ends three ways while URBs are held; every one of them is answered at once, empty, in order.
TEST(UvcStreaming, EndOfStreamingAnswersHeldUrbsAtOnce) {
    struct Case {
        const char* name;
        SetupPacket request;
        Bytes out;
    };
    const Case cases[] = {
        {"set_interface_0", {0x01, 11, 0, 1, 0}, {}},
        {"power_mode_off", {0x21, 0x01, 0x0100, 0, 1}, {0}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        PacedCamera camera;
        const auto a = camera.send_iso(2, 3072);
        const auto b = camera.send_iso(2, 3072);
        std::error_code ec;
        usbferry_test::Urb control;
        control.setup = c.request;
        // Here wLength is 0 for SET_INTERFACE and 1 for the power mode, the same as the size of
        // the data sent.
        control.transfer_buffer_length = c.request.wLength;
        control.out_data = c.out;
        camera.driver.send(control, ec);
        // Sent and collected by hand, so that the order shows: the held URBs come first, then the
        // control request that released them.
        const auto replies = camera.driver.responder.take_all();
        ASSERT_EQ(replies.size(), 3u);
        EXPECT_EQ(replies[0].seqnum, a);
        EXPECT_EQ(replies[1].seqnum, b);
        for (int i : {0, 1}) {
            EXPECT_EQ(replies[i].status, 0);
            EXPECT_EQ(replies[i].actual_length, 0u);
            EXPECT_EQ(replies[i].number_of_packets, 2u);
        }
        EXPECT_EQ(replies[2].status, 0) << "then the control request's own answer";
        EXPECT_EQ(camera.driver.control({0x81, 10, 0, 1, 1}).data, Bytes{0}) << "no longer streaming";
    }
}

// The clock stands still: a disconnection that waited for the next frame would never end.
TEST(UvcStreaming, DisconnectionDropsHeldUrbsWithoutAnswers) {
    PacedCamera camera;
    camera.send_iso(2, 3072);
    camera.send_iso(2, 3072);
    // Must return although nobody moves the clock, and must drop both URBs with no reply.
    camera.driver.disconnect();
    camera.clock->advance(250ms);
    EXPECT_TRUE(camera.driver.responder.take_all().empty());
    // Gives the destructor of Camera a live connection to end.
    camera.driver.connect(); // the fixture disconnects again at its end
}

// Packets too short for any frame byte cannot move a frame on: such URBs complete empty, but no faster
// than the bus would take their packets (eight high-speed microframes: 1 ms each).
TEST(UvcStreaming, UrbsThatCannotCarryDataAreSpacedByTheirBusTime) {
    const auto clock = std::make_shared<DrivenClock>();
    Camera camera(std::make_unique<PatternSource>(10000, 5), clock); // frames always due
    camera.commit_and_stream();
    for (int i = 0; i < 4; ++i)
        camera.send_iso(8, 2);
    // Four URBs give four answers: at 0, 1, 2 and 3 ms. Eight packets at 125 microseconds each
    // make up the 1 ms between them.
    for (int ms = 0; ms <= 3; ++ms) {
        SCOPED_TRACE(ms);
        if (ms > 0) {
            clock->advance(1ms - 1ns);
            EXPECT_TRUE(camera.driver.responder.take_all().empty()) << "not before the bus took the last";
            clock->advance(1ns);
        }
        const auto answers = camera.driver.responder.take_all();
        ASSERT_EQ(answers.size(), 1u) << "the first at once, then one every 1 ms";
        EXPECT_EQ(answers[0].status, 0);
        EXPECT_EQ(answers[0].actual_length, 0u);
        EXPECT_EQ(answers[0].number_of_packets, 8u);
    }
    // The frame takes four of the eight packets, each with its 2-byte header, which gives 10008
    // bytes.
    EXPECT_EQ(camera.iso(8, 3072).actual_length, 10000u + 4 * 2)
        << "a URB that can carry data is answered at once";
}

TEST(UvcStreaming, SourceWithoutFrameStallsAndTheNextUrbTriesAgain) {
    Camera camera(std::make_unique<PatternSource>(100, 5));
    camera.commit_and_stream();
    camera.pattern->fail = true;
    EXPECT_EQ(camera.iso().status, -32);
    camera.pattern->fail = false;
    // The stall did not end streaming: no new commit or alternate setting was needed.
    EXPECT_EQ(camera.iso().status, 0);
}

// A frame larger than the committed maximum is cut to the buffer, never written past it.
TEST(UvcStreaming, OversizedFrameIsCutToTheCommittedSize) {
    // Frames of 5000 bytes from a source that announces 1000, so the commit fixes the limit at
    // 1000.
    Camera camera(std::make_unique<PatternSource>(5000, 5, 1000));
    camera.commit_and_stream();
    Reassembly frames;
    frames.add(camera.iso(1, 3072));
    ASSERT_EQ(frames.frames.size(), 1u);
    // The first 1000 bytes, with the end of the frame marked there; the other 4000 are not carried
    // into a later packet.
    EXPECT_EQ(frames.frames[0], Bytes(camera.pattern->frame.begin(), camera.pattern->frame.begin() + 1000));
}

// A frame smaller than the buffer is sent at its own length, not the buffer's.
TEST(UvcStreaming, ShortFrameIsSentAtItsRealLength) {
    // The opposite case: 100000 bytes announced and only 300 given. The end of the frame must come
    // after the 300.
    Camera camera(std::make_unique<PatternSource>(300, 5, 100000));
    camera.commit_and_stream();
    Reassembly frames;
    frames.add(camera.iso(1, 3072));
    ASSERT_EQ(frames.frames.size(), 1u);
    EXPECT_EQ(frames.frames[0], camera.pattern->frame);
}

// Packet descriptors are checked before any frame byte is written at their offsets.
TEST(UvcStreaming, PacketsOutsideTheBufferAreRefusedBeforeWriting) {
    Camera camera(std::make_unique<PatternSource>(10000, 5));
    camera.commit_and_stream();
    usbferry_test::Urb urb;
    urb.address = kVideoEp;
    urb.transfer_buffer_length = 4096;
    urb.iso = {{0, 3072, 0, 0}, {3072, 3072, 0, 0}}; // the second reaches 2048 bytes past the end
    std::error_code ec;
    // Created after the camera is set up, so the text holds only what is logged from here on.
    usbferry_test::LogCapture log;
    camera.driver.send(urb, ec);
    const auto r = camera.driver.responder.take();
    ASSERT_TRUE(r);
    EXPECT_EQ(r->status, -32);
    EXPECT_EQ(camera.pattern->frames_given, 0) << "no frame was taken for it";
    // The message names the packet by its index counted from 0, so 1 is the second packet.
    EXPECT_TRUE(log.contains("等时包1越界"));
}

TEST(UvcStreaming, TinyPacketsCarryNothing) {
    Camera camera(std::make_unique<PatternSource>(10, 5));
    camera.commit_and_stream();
    usbferry_test::Urb urb;
    urb.address = kVideoEp;
    urb.transfer_buffer_length = 64;
    // The first packet has one byte, too little for the 2-byte header. It starts with an actual
    // length of 7 and a status of 9, and both must come back as 0.
    urb.iso = {{0, 1, 7, 9}, {1, 32, 0, 0}};
    std::error_code ec;
    camera.driver.send(urb, ec);
    const auto r = camera.driver.responder.take();
    ASSERT_TRUE(r);
    EXPECT_EQ(r->iso[0].actual_length, 0u);
    EXPECT_EQ(r->iso[0].status, 0u);
    // The whole 10-byte frame and its 2-byte header.
    EXPECT_EQ(r->iso[1].actual_length, 12u);
    EXPECT_EQ(r->actual_length, 12u);
}

// ---- colour bars -----------------------------------------------------------------------------------------

TEST(ColorBarSource, FormatsAndPattern) {
    ColorBarSource vga(640, 480, 30);
    const auto f = vga.current_format();
    // The letters Y, U, Y, 2 as little-endian bytes 59 55 59 32.
    EXPECT_EQ(f.fourcc, 0x32595559u);
    EXPECT_EQ(f.default_interval, 333333u);
    EXPECT_EQ(f.frame_size, 614400u);
    EXPECT_EQ(f.max_interval, 3333330u);
    EXPECT_EQ(f.bits_per_pixel, 16);
    VideoFrame frame;
    ASSERT_TRUE(vga.get_frame(frame));
    EXPECT_EQ(frame.size, 614400u);
    EXPECT_EQ(frame.flag, 1);
    // The first and the last row: the bars are vertical, so both must look the same. A row is 640
    // x 2 = 1280 bytes.
    for (std::size_t row : {std::size_t{0}, std::size_t{479}}) {
        const std::uint8_t* line = frame.data + row * 1280;
        EXPECT_EQ(Bytes(line, line + 4), (Bytes{0xEB, 0x80, 0xEB, 0x80}));
        // Eight bars of 640 / 8 = 80 pixels; the last one, black, starts at column 560. The bytes
        // run in the order Y, U, Y, V for each pair of pixels.
        EXPECT_EQ(Bytes(line + 560 * 2, line + 560 * 2 + 4), (Bytes{0x10, 0x80, 0x10, 0x80}));
        EXPECT_EQ(Bytes(line + 80 * 2, line + 80 * 2 + 4), (Bytes{210, 16, 210, 146})) << "yellow";
    }
    EXPECT_EQ(ColorBarSource(1280, 720, 25).frame_interval(), 400000u);
    EXPECT_FALSE(vga.set_format(FOURCC_MJPG, 640, 480, 333333));
    // Unchanged, so the refused format left the current one alone.
    EXPECT_EQ(vga.max_frame_size(), 614400u);
    EXPECT_TRUE(vga.set_format(FOURCC_YUY2, 320, 240, 666666));
    // 320 x 240 x 2 bytes: the largest frame follows the format just set.
    EXPECT_EQ(vga.max_frame_size(), 153600u);
    EXPECT_EQ(vga.frame_interval(), 666666u);
}

TEST(ColorBarSource, BlackTakesTheRemainderOfAnUnevenWidth) {
    ColorBarSource odd_bars(20, 1, 30); // bars of 2 pixels; black takes columns 14 to 19
    VideoFrame frame;
    odd_bars.get_frame(frame);
    // Blue is the seventh bar, columns 12 and 13, which are bytes 24 to 27. Black then fills the
    // remaining 6 pixels and not just 2.
    EXPECT_EQ(Bytes(frame.data + 24, frame.data + 28), (Bytes{41, 240, 41, 110})) << "blue";
    EXPECT_EQ(Bytes(frame.data + 28, frame.data + 40),
              (Bytes{16, 128, 16, 128, 16, 128, 16, 128, 16, 128, 16, 128}));
}

TEST(ColorBarSource, RejectsWhatYuy2OrTimingCannotCarry) {
    // A rate of 0 gives no interval. An odd width splits a YUY2 pixel pair, and 6 pixels are too
    // few for eight bars; a width of 8, one pixel per bar, is accepted.
    EXPECT_THROW(ColorBarSource(640, 480, 0), std::invalid_argument);
    EXPECT_THROW(ColorBarSource(641, 480, 30), std::invalid_argument);
    EXPECT_THROW(ColorBarSource(6, 480, 30), std::invalid_argument);
    EXPECT_NO_THROW(ColorBarSource(8, 1, 1));
    ColorBarSource ok(640, 480, 30);
    EXPECT_FALSE(ok.set_format(FOURCC_YUY2, 7, 480, 333333));
    EXPECT_FALSE(ok.set_format(FOURCC_YUY2, 640, 480, 0));
    // The refused calls must leave the format as the constructor set it.
    EXPECT_EQ(ok.current_format().width, 640);
}

} // namespace
