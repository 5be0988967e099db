/*
 * Checks the camera's building blocks inside the test process, with no server or child program.
 * The device tests compare what buildCameraDevice fills in and then pass it through the UVC
 * set-up. The source tests cover the advertised format, the limits on a commit and the content of
 * a frame, and the last one runs the connection filter over a table of addresses.
 */
#include <gtest/gtest.h>
#include <usbferry/device.h>
#include <usbferry/utils/string_pool.h>
#include <usbferry/uvc/uvc_device_helper.h>
#include <zolte/loopback_filter.h>
#include <zolte/uvc_camera_server.h>
#include <zolte/zolte_source.h>

namespace zolte {
namespace {

// Looks at the device before the UVC set-up, so handlers must be null and the association flag
// unset.
TEST(CameraDevice, FieldsOfEveryOrientation) {
    for (const auto& info : kOrientations) {
        SCOPED_TRACE(info.keyword);
        const auto device = buildCameraDevice(info);
        EXPECT_EQ(device->path, "/zolte/virtual-camera");
        EXPECT_EQ(device->busid, "1-1");
        EXPECT_EQ(device->busnum, 1u);
        EXPECT_EQ(device->devnum, 1u);
        EXPECT_EQ(device->speed, usbferry::UsbSpeed::high);
        EXPECT_EQ(device->vendor_id, 0x1234);
        EXPECT_EQ(device->product_id, info.usbProductId);
        // Version 1.0.0 in binary-coded decimal: major 1 in the high byte, minor and patch 0 in
        // the low one.
        EXPECT_EQ(device->version.to_bcd(), 0x0100);
        EXPECT_EQ(device->device_class, 0xEF);
        EXPECT_EQ(device->device_subclass, 0x02);
        EXPECT_EQ(device->device_protocol, 0x01);
        EXPECT_EQ(device->configuration_value, 1);
        EXPECT_EQ(device->num_configurations, 1);
        EXPECT_EQ(device->ep0_in, (usbferry::UsbEndpoint{0x80, 0x00, 64, 0}));
        EXPECT_EQ(device->ep0_out, (usbferry::UsbEndpoint{0x00, 0x00, 64, 0}));
        EXPECT_EQ(device->handler, nullptr);
        ASSERT_EQ(device->interfaces.size(), 2u);

        const auto& control = device->interfaces[0];
        EXPECT_EQ(control.interface_number, 0);
        EXPECT_EQ(
            (std::array{control.interface_class, control.interface_subclass, control.interface_protocol}),
            (std::array<std::uint8_t, 3>{0x0E, 0x01, 0x01}));
        ASSERT_EQ(control.alt_endpoints.size(), 1u);
        EXPECT_EQ(control.alt_endpoints[0], (std::vector{usbferry::UsbEndpoint{0x87, 0x03, 16, 8}}));

        const auto& streaming = device->interfaces[1];
        EXPECT_EQ(streaming.interface_number, 1);
        EXPECT_EQ((std::array{streaming.interface_class, streaming.interface_subclass,
                              streaming.interface_protocol}),
                  (std::array<std::uint8_t, 3>{0x0E, 0x02, 0x01}));
        ASSERT_EQ(streaming.alt_endpoints.size(), 2u);
        // Setting 0 has no endpoints, so a host that selects it stops the stream without giving up
        // the device.
        EXPECT_TRUE(streaming.alt_endpoints[0].empty());
        EXPECT_EQ(streaming.alt_endpoints[1], (std::vector{usbferry::UsbEndpoint{0x81, 0x05, 512, 1}}));
        for (const auto& interface : device->interfaces) {
            EXPECT_EQ(interface.alternate_setting, 0);
            EXPECT_FALSE(interface.has_association);
            EXPECT_EQ(interface.handler, nullptr);
        }
    }
}

TEST(CameraDevice, UvcSetUpAcceptsItAndRefusesADeviceWithoutStreaming) {
    usbferry::StringPool strings;
    const auto& landscape = orientationInfo(CameraOrientation::Landscape);
    auto device = buildCameraDevice(landscape);
    // setup() returns an error_code, so false means success here and true further down means that
    // the device was refused.
    EXPECT_FALSE(
        usbferry::UvcDeviceHelper::setup(device, 0, strings, std::make_unique<ZolteSource>(1280, 720, 0)));
    // The set-up changes the device it is given: the flag and handler checked here were unset
    // after buildCameraDevice.
    EXPECT_TRUE(device->interfaces[0].has_association);
    EXPECT_NE(device->handler, nullptr);

    auto broken = buildCameraDevice(landscape);
    // Removes the last interface, the streaming one, and leaves only video control.
    broken->interfaces.pop_back();
    EXPECT_TRUE(
        usbferry::UvcDeviceHelper::setup(broken, 0, strings, std::make_unique<ZolteSource>(1280, 720, 0)));
}

TEST(ZolteSource, ReportsItsOneYuy2Format) {
    ZolteSource source(720, 960, 0);
    const auto formats = source.supported_formats();
    ASSERT_EQ(formats.size(), 1u);
    const auto& f = formats[0];
    // The four characters YUY2 with the first in the lowest byte: 0x59, 0x55, 0x59, 0x32.
    EXPECT_EQ(f.fourcc, 0x32595559u);
    EXPECT_EQ(f.width, 720);
    EXPECT_EQ(f.height, 960);
    // YUY2 takes two bytes a pixel: 720 * 960 * 2 = 1,382,400.
    EXPECT_EQ(f.frame_size, 720u * 960u * 2u);
    // Intervals count units of 100 ns, so 333,333 is about 30 frames a second and the maximum, ten
    // times as long, about 3.
    EXPECT_EQ(f.default_interval, 333'333u);
    EXPECT_EQ(f.min_interval, 333'333u);
    EXPECT_EQ(f.max_interval, 3'333'330u);
    EXPECT_EQ(f.bits_per_pixel, 16);
    EXPECT_EQ(source.max_frame_size(), 720u * 960u * 2u);
    EXPECT_EQ(source.frame_interval(), 333'333u);
}

TEST(ZolteSource, CommitsChangeTheIntervalOnlyWhenAccepted) {
    ZolteSource source(1280, 720, 0);
    // One unit above the longest interval; the next call is one unit below the shortest. Both ends
    // of the range are thus tested just outside it.
    EXPECT_FALSE(source.set_format(0x32595559, 1280, 720, 3'333'331));
    EXPECT_FALSE(source.set_format(0x32595559, 1280, 720, 333'332));
    EXPECT_FALSE(source.set_format(0x47504A4D /* MJPG */, 1280, 720, 666'666));
    // The right format with width and height swapped is refused too.
    EXPECT_FALSE(source.set_format(0x32595559, 720, 1280, 666'666));
    // Four refused commits must leave the starting interval in place.
    EXPECT_EQ(source.frame_interval(), 333'333u);
    // 666,666 units is about 15 frames a second, inside the range.
    EXPECT_TRUE(source.set_format(0x32595559, 1280, 720, 666'666));
    EXPECT_EQ(source.frame_interval(), 666'666u);
    EXPECT_EQ(source.current_format().default_interval, 333'333u) << "the advertised default stays";
}

TEST(ZolteSource, FramesAreWholeAndFlagged) {
    helper::HelperFlags flags; // never live: black
    // A small picture keeps the test quick: 64 * 32 * 2 = 4,096 bytes. The callback passed in
    // discards its text.
    ZolteSource source(64, 32, 0, flags, [](std::string_view) {});
    usbferry::VideoFrame frame{};
    ASSERT_TRUE(source.get_frame(frame));
    EXPECT_EQ(frame.size, 64u * 32u * 2u);
    EXPECT_EQ(frame.flag, 1);
    ASSERT_NE(frame.data, nullptr);
    // Black in video-range YUV is luma 16 with neutral chroma 128; a buffer of zeros would not
    // show as black.
    EXPECT_EQ(frame.data[0], 16);
    EXPECT_EQ(frame.data[1], 128);
}

TEST(LoopbackFilter, AcceptsThisMachineOnly) {
    struct Case {
        const char* address;
        bool accepted;
    };
    const Case cases[] = {{"127.0.0.1", true},    {"127.5.6.7", true},
                          {"::1", true},          {"::ffff:127.0.0.1", true},
                          {"10.0.0.1", false},    {"192.168.1.20", false},
                          {"0.0.0.0", false},     {"::ffff:10.0.0.1", false},
                          {"2001:db8::1", false}, {"::", false}};
    for (const auto& c : cases)
        EXPECT_EQ(isLoopbackPeer({asio::ip::make_address(c.address), 50000}), c.accepted) << c.address;
}

} // namespace
} // namespace zolte
