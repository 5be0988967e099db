// The device model: defaults of make, endpoint lookup, interface numbering and the device record.

#include "support/socket_pair.h"
#include "usbferry/device.h"

#include <gtest/gtest.h>

namespace {

using namespace usbferry;

// The outer vector has one entry per alternate setting and the inner one holds that setting's
// endpoints. Class 0xFF, vendor specific in USB, is the default.
UsbInterface interface_with(std::vector<std::vector<UsbEndpoint>> alts, std::uint8_t cls = 0xFF) {
    UsbInterface i;
    i.interface_class = cls;
    i.alt_endpoints = std::move(alts);
    return i;
}

// The speed is a plain number, cast to UsbSpeed in the test.
struct SpeedCase {
    std::uint32_t speed;
    std::uint16_t ep0_size;
};

class Ep0SizeBySpeed : public testing::TestWithParam<SpeedCase> {};

// Both directions of endpoint 0 get the same packet size. Their addresses differ in bit 7, which
// marks IN.
TEST_P(Ep0SizeBySpeed, MakeChoosesTheDefaultPacketSize) {
    auto d =
        UsbDevice::make("1-1", 1, 2, {}, 1, 2, 0, {}, static_cast<UsbSpeed>(GetParam().speed), Version{});
    EXPECT_EQ(d->ep0_in.max_packet_size, GetParam().ep0_size);
    EXPECT_EQ(d->ep0_out.max_packet_size, GetParam().ep0_size);
    EXPECT_EQ(d->ep0_in.address, 0x80);
    EXPECT_EQ(d->ep0_out.address, 0x00);
}

// Speeds 0 and 4 have no default size and give 0.
INSTANTIATE_TEST_SUITE_P(Speeds, Ep0SizeBySpeed,
                         testing::Values(SpeedCase{1, 8}, SpeedCase{2, 64}, SpeedCase{3, 64},
                                         SpeedCase{5, 512}, SpeedCase{6, 512}, SpeedCase{4, 0},
                                         SpeedCase{0, 0}));

// An empty path becomes "/usbferry/" followed by the bus id, while a path that is given is kept
// unchanged.
TEST(DeviceModel, MakeFillsPathFromBusidWhenEmpty) {
    auto d = UsbDevice::make("1-1", 0x1234, 0x5678, {}, 1, 2, 0xEF, {}, UsbSpeed::high, Version{2, 0, 0});
    EXPECT_EQ(d->path.string(), "/usbferry/1-1");
    EXPECT_EQ(d->handler, nullptr);
    auto given = UsbDevice::make("1-1", 0, 0, {}, 1, 2, 0, "/sys/x", UsbSpeed::high, Version{});
    EXPECT_EQ(given->path.string(), "/sys/x");
}

TEST(DeviceModel, FindEpPrefersEp0AndSearchesCurrentAlternateSettings) {
    std::vector<UsbInterface> interfaces;
    // This interface also lists address 0x80, so the lookup below has two candidates and must
    // choose the device's own endpoint 0.
    interfaces.push_back(interface_with({{UsbEndpoint{0x80, 3, 8, 1}, UsbEndpoint{0x81, 2, 512, 0}}}));
    interfaces.push_back(interface_with({{}, {UsbEndpoint{0x82, 1, 1024, 1}}}));
    auto d = UsbDevice::make("1-1", 0, 0, std::move(interfaces), 1, 2, 0, {}, UsbSpeed::high, Version{});

    auto ep0 = d->find_ep(0x80);
    ASSERT_TRUE(ep0);
    EXPECT_EQ(ep0->first, d->ep0_in);
    // Endpoint 0 belongs to the device, so no interface comes with it.
    EXPECT_FALSE(ep0->second);

    auto bulk = d->find_ep(0x81);
    ASSERT_TRUE(bulk);
    ASSERT_TRUE(bulk->second);
    EXPECT_EQ(bulk->second->interface_class, 0xFF);

    EXPECT_FALSE(d->find_ep(0x82)) << "alternate setting 0 of interface 1 has no endpoints";
    // Selecting setting 1 is enough to make 0x82 visible, since the lookup reads the current
    // setting on each call.
    d->interfaces[1].alternate_setting = 1;
    EXPECT_TRUE(d->find_ep(0x82));
    d->interfaces[1].alternate_setting = 3; // beyond the two settings: setting 0 is searched
    EXPECT_FALSE(d->find_ep(0x82));
    EXPECT_FALSE(d->find_ep(0x05));
}

// A default interface has no setting 0 to fall back on, so the result must be empty and not an
// access past the end.
TEST(DeviceModel, CurrentEndpointsOfAnInterfaceWithoutSettingsIsEmpty) {
    UsbInterface none;
    EXPECT_TRUE(none.current_endpoints().empty());
}

TEST(DeviceModel, AssignInterfaceNumbersUsesTheIndex) {
    std::vector<UsbInterface> interfaces(3);
    // A number set beforehand must be overwritten by the index, here 9 by 2.
    interfaces[2].interface_number = 9;
    auto d = UsbDevice::make("1-1", 0, 0, std::move(interfaces), 1, 2, 0, {}, UsbSpeed::high, Version{});
    d->assign_interface_numbers();
    for (std::uint8_t i = 0; i < 3; ++i)
        EXPECT_EQ(d->interfaces[i].interface_number, i);
}

TEST(DeviceModel, VersionIsABcdWord) {
    EXPECT_EQ((Version{1, 2, 3}.to_bcd()), 0x0123);
    EXPECT_EQ((Version{2, 0, 0}.to_bcd()), 0x0200);
    EXPECT_EQ(Version::from_bcd(0x0123), (Version{1, 2, 3}));
}

TEST(DeviceModel, EqualityIgnoresEndpointsAndHandlers) {
    auto a = UsbDevice::make("1-1", 1, 2, {interface_with({{UsbEndpoint{0x81, 2, 512, 0}}})}, 1, 2, 0, {},
                             UsbSpeed::high, Version{});
    UsbDevice b = *a;
    // Only the copy loses its endpoints, and the two still compare equal. The protocol changed
    // below does count.
    b.interfaces[0].alt_endpoints.clear();
    EXPECT_EQ(*a, b);
    b.interfaces[0].interface_protocol = 1;
    EXPECT_NE(*a, b);
}

// The record has 256 bytes of path, 32 of bus id and 24 of numbers, 312 in all. Texts of 300 and
// 40 characters are cut to 255 and 31, so each field still ends in a zero byte.
TEST(DeviceRecord, LayoutIsBigEndianWithTruncatedTexts) {
    std::vector<UsbInterface> interfaces{interface_with({}, 0x0E), interface_with({}, 0x0E)};
    interfaces[1].interface_subclass = 2;
    auto d =
        UsbDevice::make(std::string(40, 'b'), 0x1234, 0x5683, std::move(interfaces), 0x01020304, 0x05060708,
                        0xEF, std::string(300, 'p'), UsbSpeed::high, Version{2, 1, 3}, 2, 1, 1, 1);
    const auto r = d->to_bytes();
    ASSERT_EQ(r.size(), 312u);
    EXPECT_EQ(std::string(r.begin(), r.begin() + 255), std::string(255, 'p'));
    EXPECT_EQ(r[255], 0);
    EXPECT_EQ(std::string(r.begin() + 256, r.begin() + 287), std::string(31, 'b'));
    EXPECT_EQ(r[287], 0);
    const std::vector<std::uint8_t> numbers(r.begin() + 288, r.end());
    // In order: bus and device number, then speed, at four bytes each; vendor, product and version
    // 2.1.3 as 0x0213, at two bytes each; then single bytes from class 0xEF on, the last being the
    // interface count, 2.
    const std::vector<std::uint8_t> expected{1,    2,    3,    4,    5,    6,    7,    8, 0, 0, 0, 3,
                                             0x12, 0x34, 0x56, 0x83, 0x02, 0x13, 0xEF, 2, 1, 1, 1, 2};
    EXPECT_EQ(numbers, expected);

    // Each interface adds four bytes, its class, subclass, protocol and a zero, so two of them
    // make 312 + 8 = 320.
    const auto with = d->to_bytes_with_interfaces();
    ASSERT_EQ(with.size(), 320u);
    EXPECT_EQ(std::vector<std::uint8_t>(with.begin() + 312, with.end()),
              (std::vector<std::uint8_t>{0x0E, 0, 0, 0, 0x0E, 2, 0, 0}));
}

TEST(DeviceRecord, ReadsBackWhatItWrote) {
    usbferry_test::SocketPair pair;
    auto d = UsbDevice::make("3-4", 0xABCD, 0x0102, {interface_with({})}, 3, 4, 9, {}, UsbSpeed::super,
                             Version{1, 2, 3}, 1, 2, 3, 4);
    const auto bytes = d->to_bytes_with_interfaces();
    asio::write(pair.client, asio::buffer(bytes));
    UsbDevice read;
    // Reading the device record only sizes the interface list from its count. The four bytes of
    // each interface stay in the stream and must be read next, in order.
    read.from_socket(pair.server);
    ASSERT_EQ(read.interfaces.size(), 1u);
    read.interfaces[0].from_socket(pair.server);
    EXPECT_EQ(read, *d);
    EXPECT_EQ(read.path.string(), "/usbferry/3-4");
    EXPECT_EQ(read.version, (Version{1, 2, 3}));
}

TEST(DeviceRecord, ZeroInterfacesLeavesNone) {
    usbferry_test::SocketPair pair;
    auto d = UsbDevice::make("1-1", 1, 2, {}, 1, 2, 0, {}, UsbSpeed::high, Version{});
    const auto bytes = d->to_bytes();
    asio::write(pair.client, asio::buffer(bytes));
    UsbDevice read;
    // Starting with four interfaces shows that a count of 0 removes old entries and does not just
    // add none.
    read.interfaces.resize(4);
    read.from_socket(pair.server);
    EXPECT_TRUE(read.interfaces.empty());
}

} // namespace
