// The virtual device layer: string pool, descriptors built from the model, the standard requests of
// the default pipe, routing to interface handlers and the per-endpoint transfer operator.

#include "support/device_driver.h"
#include "support/errors.h"
#include "support/log_capture.h"
#include "support/recording_handler.h"
#include "usbferry/error.h"
#include "usbferry/virtual_device/virtual_device_handler.h"
#include "usbferry/virtual_device/virtual_device_transfer_operator.h"
#include "usbferry/virtual_device/virtual_interface_handler.h"

#include <gtest/gtest.h>

namespace {

using namespace usbferry;
using usbferry_test::DeviceDriver;
using usbferry_test::LogCapture;
using Bytes = std::vector<std::uint8_t>;

// ---- string pool -----------------------------------------------------------------------------------------

TEST(StringPool, HandsOutTheLowestFreeIndexUpTo255) {
    StringPool pool;
    EXPECT_EQ(pool.new_string(L"a"), 1);
    EXPECT_EQ(pool.new_string(L"b"), 2);
    EXPECT_EQ(pool.new_string(L"c"), 3);
    // Indices 1 to 3 are already taken, so these 252 calls use up the rest through 255 and the
    // next request has nothing left to hand out.
    for (int i = 4; i <= 255; ++i)
        pool.new_string(L"x");
    LogCapture log;
    try {
        pool.new_string(L"one too many");
        ADD_FAILURE() << "256th string accepted";
    } catch (const std::system_error& e) {
        EXPECT_TRUE(usbferry_test::is_generic(e.code(), std::errc::no_buffer_space));
    }
    EXPECT_TRUE(log.contains("critical 字符串池用完了"));
    // The refused call must leave the strings already stored untouched.
    EXPECT_EQ(pool.get_string(2), L"b");
}

TEST(StringPool, ChangeNeedsAnIndexInUse) {
    StringPool pool;
    for (int i = 0; i < 3; ++i)
        pool.new_string(L"s");
    pool.change_string(2, L"changed");
    EXPECT_EQ(pool.get_string(2), L"changed");
    try {
        // Index 9 was never handed out because the pool holds only 1 to 3, so the change must
        // throw instead of creating an entry.
        pool.change_string(9, L"nope");
        ADD_FAILURE() << "index 9 changed";
    } catch (const std::system_error& e) {
        EXPECT_TRUE(usbferry_test::is_generic(e.code(), std::errc::invalid_argument));
    }
    EXPECT_FALSE(pool.get_string(9));
    // Index 0 never comes from new_string, since numbering starts at 1; in USB descriptors it
    // means "no string".
    EXPECT_FALSE(pool.get_string(0));
}

// ---- a small virtual device
// --------------------------------------------------------------------------------

// An interface function that accepts every alternate setting and can refuse its connection.
class PlainFunction : public VirtualInterfaceHandler {
public:
    using VirtualInterfaceHandler::VirtualInterfaceHandler;
    // Succeeds without looking at the setting number, so a test can ask for a setting the model
    // lacks and see what the device layer does with it.
    void request_set_interface(std::uint16_t, std::int32_t* status) override { *status = 0; }
    void on_new_connection(TransferResponder& r, std::error_code& ec) override {
        // A refusal returns before the counter and the base call, so connections counts only the
        // attempts that were let through.
        if (refuse) {
            ec = make_error_code(ErrorType::no_device);
            return;
        }
        ++connections;
        VirtualInterfaceHandler::on_new_connection(r, ec);
    }
    void on_disconnection(std::error_code& ec) override {
        ++disconnections;
        VirtualInterfaceHandler::on_disconnection(ec);
    }
    bool refuse = false;
    int connections = 0;
    int disconnections = 0;
};

// Complete two-interface device for the tests. The pool is declared before the device so that it
// is destroyed after the handlers that were built with it.
struct SmallDevice {
    StringPool pool;
    std::shared_ptr<UsbDevice> device;
    // Borrowed pointers in interface order, owned by the shared_ptr in each interface's handler
    // field. The list stays empty when the device is built without handlers.
    std::vector<PlainFunction*> functions;

    explicit SmallDevice(UsbSpeed speed = UsbSpeed::high, Version version = Version{1, 0, 0},
                         bool with_handlers = true) {
        UsbInterface first;
        first.interface_class = 0xFF;
        // Setting 0 has only bulk IN 0x81, while setting 1 adds bulk OUT 0x02. Tests use 0x02 to
        // tell which setting is in effect.
        first.alt_endpoints = {{UsbEndpoint{0x81, 2, 512, 0}},
                               {UsbEndpoint{0x81, 2, 512, 0}, UsbEndpoint{0x02, 2, 512, 0}}};
        UsbInterface second;
        second.interface_class = 0xFE;
        second.alt_endpoints = {{UsbEndpoint{0x83, 3, 8, 4}}};
        device = UsbDevice::make("1-1", 0x1234, 0x0042, {first, second}, 1, 2, 0, {}, speed, version);
        // Numbers are assigned before any handler is created, so the handlers are built on
        // interfaces that already have their final numbers.
        device->assign_interface_numbers();
        if (with_handlers) {
            for (auto& interface : device->interfaces) {
                auto function = std::make_shared<PlainFunction>(interface, pool);
                functions.push_back(function.get());
                interface.handler = function;
            }
        }
        // Built after the interface functions, which fixes the string indices: the functions take
        // 1 and 2, and this handler continues at 3. Creating it earlier would shift the indices
        // expected in the device descriptor.
        device->handler = std::make_shared<SimpleVirtualDeviceHandler>(*device, pool);
        handler().setup_interface_handlers();
    }
    // The downcast is valid because the constructor stores a SimpleVirtualDeviceHandler here.
    VirtualDeviceHandler& handler() { return static_cast<VirtualDeviceHandler&>(*device->handler); }
};

TEST(VirtualDevice, DeviceDescriptorAndItsCuts) {
    SmallDevice small(UsbSpeed::high, Version{1, 0, 0});
    DeviceDriver driver(*small.device);
    driver.connect();
    const auto d = driver.descriptor(1, 0, 18);
    ASSERT_EQ(d.size(), 18u);
    // strings: the two interface functions took 1 and 2, the device handler 3 to 5
    EXPECT_EQ(d, (Bytes{18, 1, 0x00, 0x02, 0, 0, 0, 64, 0x34, 0x12, 0x42, 0x00, 0x00, 0x01, 4, 5, 0, 1}));
    EXPECT_EQ(driver.descriptor(1, 0, 8), Bytes(d.begin(), d.begin() + 8));

    LogCapture log;
    const auto zero = driver.control({0x80, 6, 0x0100, 0, 0});
    EXPECT_EQ(zero.status, -32) << "wLength 0 makes it a no-data request";
    EXPECT_TRUE(log.contains("warning Device Unhandled StandardRequest 6"));

    SmallDevice newer(UsbSpeed::high, Version{2, 1, 3});
    DeviceDriver second(*newer.device);
    second.connect();
    const auto d2 = second.descriptor(1, 0, 18);
    // Version 2.1.3 is packed as 0x0213: the major number fills the high byte, while minor 1 and
    // patch 3 share the low byte as one hex digit each.
    EXPECT_EQ(d2[12], 0x13);
    EXPECT_EQ(d2[13], 0x02);
}

TEST(VirtualDevice, Ep0PacketSizeFollowsTheSpeed) {
    struct Case {
        std::uint32_t speed;
        std::uint16_t size;
        const char* log;
    };
    // Speeds 1 to 6 are known values. Speed 0 falls back to 8 bytes with a warning, and 7 lies
    // outside the range, so it warns and leaves the packet size as it was.
    const Case cases[] = {{1, 8, nullptr},
                          {2, 64, nullptr},
                          {3, 64, nullptr},
                          {4, 64, nullptr},
                          {5, 64, nullptr},
                          {6, 64, nullptr},
                          {0, 8, "warning Unknown device speed"},
                          {7, 512, "warning invalid speed value"}};
    for (const auto& c : cases) {
        LogCapture log;
        auto device =
            UsbDevice::make("1-1", 1, 2, {}, 1, 2, 0, {}, static_cast<UsbSpeed>(c.speed), Version{});
        device->ep0_in.max_packet_size = device->ep0_out.max_packet_size = 512; // stays for an invalid speed
        StringPool pool;
        // Constructing the handler is enough to set both endpoint 0 sizes; no connection or
        // interface setup is needed.
        SimpleVirtualDeviceHandler handler(*device, pool);
        EXPECT_EQ(device->ep0_in.max_packet_size, c.size) << c.speed;
        EXPECT_EQ(device->ep0_out.max_packet_size, c.size) << c.speed;
        if (c.log != nullptr) {
            EXPECT_TRUE(log.contains(c.log)) << c.speed;
        }
        // The pool was empty, so index 1 shows that the configuration string is the first one the
        // constructor registers.
        EXPECT_EQ(pool.get_string(1), L"Default Configuration");
        EXPECT_EQ(handler.get_string_manufacturer(), L"Usbferry");
        EXPECT_EQ(handler.get_string_product(), L"Usbferry Virtual Device");
        EXPECT_EQ(handler.get_string_serial(), L"");
    }
}

TEST(VirtualDevice, StringDescriptors) {
    SmallDevice small;
    DeviceDriver driver(*small.device);
    driver.connect();
    // Index 0 returns the list of language IDs instead of a string; its single entry is 0x0409, US
    // English, low byte first.
    EXPECT_EQ(driver.descriptor(3, 0, 255), (Bytes{4, 3, 0x09, 0x04}));
    // Added after the connection is up, so the request has to read the shared pool and not a copy
    // taken earlier.
    const std::uint8_t ab = small.pool.new_string(L"ab");
    EXPECT_EQ(driver.descriptor(3, ab, 255), (Bytes{6, 3, 0x61, 0, 0x62, 0}));
    // Only the data is cut to wLength. The length byte still says 6, which tells the host how much
    // to ask for next time.
    EXPECT_EQ(driver.descriptor(3, ab, 4), (Bytes{6, 3, 0x61, 0}));
    LogCapture log;
    // The low byte of wValue is the string index: 0xF0 is 240, which is not in use, so the request
    // stalls with -32 (EPIPE).
    EXPECT_EQ(driver.control({0x80, 6, 0x03F0, 0x0409, 255}).status, -32);
    EXPECT_TRUE(log.contains("error 非法字符串描述符索引：240"));

    small.handler().change_string_serial(L"SN1");
    EXPECT_EQ(small.handler().get_string_serial(), L"SN1");
    EXPECT_NE(driver.descriptor(1, 0, 18)[16], 0) << "iSerialNumber now names the new string";
}

// A string longer than a descriptor can hold is cut to 126 UTF-16 units, never wrapped into a wrong
// length byte, and never between the halves of a surrogate pair.
TEST(VirtualDevice, LongStringsAreCutNotWrapped) {
    SmallDevice small;
    DeviceDriver driver(*small.device);
    driver.connect();
    const std::uint8_t long_index = small.pool.new_string(std::wstring(200, L'x'));
    const auto d = driver.descriptor(3, long_index, 255);
    // The two header bytes plus 126 units of two bytes make 254, the largest even length that fits
    // in the one-byte length field.
    ASSERT_EQ(d.size(), 254u);
    EXPECT_EQ(d[0], 254);
    EXPECT_EQ(d[1], 3);

    // 125 units plus a surrogate pair make 127, one over the limit. A plain cut at 126 would keep
    // only the first half of the pair.
    std::wstring with_pair(125, L'y');
    // A four-byte wchar_t holds U+1F600 in one element, while a two-byte one needs both halves
    // written out. Both forms must produce the same descriptor bytes.
    if constexpr (sizeof(wchar_t) == 4)
        with_pair += static_cast<wchar_t>(0x1F600);
    else
        with_pair += std::wstring{static_cast<wchar_t>(0xD83D), static_cast<wchar_t>(0xDE00)};
    const std::uint8_t pair_index = small.pool.new_string(with_pair);
    const auto p = driver.descriptor(3, pair_index, 255);
    EXPECT_EQ(p[0], 2 + 2 * 125) << "the pair that would straddle the limit is left out whole";
    EXPECT_EQ(p.size(), p[0]);

    const std::uint8_t emoji = small.pool.new_string(
        std::wstring(L"a") +
        (sizeof(wchar_t) == 4 ? std::wstring{static_cast<wchar_t>(0x1F600)}
                              : std::wstring{static_cast<wchar_t>(0xD83D), static_cast<wchar_t>(0xDE00)}));
    // One unit for the letter and two for the pair give 2 + 3 * 2 = 8 bytes. U+1F600 becomes D83D
    // DE00, each unit sent low byte first.
    EXPECT_EQ(driver.descriptor(3, emoji, 255), (Bytes{8, 3, 0x61, 0, 0x3D, 0xD8, 0x00, 0xDE}));
}

TEST(VirtualDevice, QualifierBosAndOtherSpeed) {
    SmallDevice small;
    DeviceDriver driver(*small.device);
    driver.connect();
    EXPECT_EQ(driver.descriptor(6, 0, 10), (Bytes{10, 6, 0x00, 0x02, 0, 0, 0, 64, 1, 0}));
    // A 5-byte header gives a total length of 12 and one capability, followed by the 7-byte USB
    // 2.0 extension with no attribute bits set.
    EXPECT_EQ(driver.descriptor(15, 0, 255), (Bytes{5, 15, 12, 0, 1, 7, 16, 2, 0, 0, 0, 0}));
    const auto configuration = driver.descriptor(2, 0, 255);
    auto other = driver.descriptor(7, 0, 255);
    ASSERT_EQ(other.size(), configuration.size());
    EXPECT_EQ(other[1], 7);
    // The type byte is the only permitted difference, so it is set to the configuration type
    // before the rest is compared in one go.
    other[1] = 2;
    EXPECT_EQ(other, configuration);
    EXPECT_EQ(driver.control({0x80, 6, 0x2100, 0, 9}).actual_length, 0u) << "custom descriptors are empty";
}

TEST(VirtualDevice, ConfigurationDescriptorFromTheModel) {
    SmallDevice small;
    small.device->interfaces[0].has_association = true;
    // The first interface is deliberately given as 7, a number this device does not have, so the
    // descriptor shows whether the value is replaced by the real number 0.
    small.device->interfaces[0].association = {8, 11, 7, 2, 0xFF, 0, 0, 0};
    DeviceDriver driver(*small.device);
    driver.connect();
    const auto d = driver.descriptor(2, 0, 255);
    ASSERT_GE(d.size(), 9u);
    EXPECT_EQ(d[2] | (d[3] << 8), static_cast<int>(d.size()));
    EXPECT_EQ(d[4], 2) << "bNumInterfaces";
    EXPECT_EQ(d[7], 0x80);
    // The unit is 2 mA at this speed, so 0xFA (250) declares 500 mA.
    EXPECT_EQ(d[8], 0xFA);
    EXPECT_EQ(Bytes(d.begin() + 9, d.begin() + 17), (Bytes{8, 11, 0, 2, 0xFF, 0, 0, 0}))
        << "bFirstInterface rewritten";
    // interface 0 alt 0 (1 endpoint), alt 1 (2 endpoints), interface 1 alt 0 (1 endpoint)
    const std::size_t expected = 9 + 8 + (9 + 7) + (9 + 14) + (9 + 7);
    // The configuration header takes 9 bytes, the association 8, each interface descriptor 9 and
    // each endpoint 7: 9 + 8 + 16 + 23 + 16 = 72, with no class-specific bytes in between.
    EXPECT_EQ(d.size(), expected);
    EXPECT_EQ(Bytes(d.begin() + 17, d.begin() + 22), (Bytes{9, 4, 0, 0, 1}));
    // The first interface descriptor starts at 17, after the header and the association, and its
    // last byte at offset 8 is the index of the interface string.
    EXPECT_EQ(d[17 + 8], small.functions[0]->get_string_interface_value());
    EXPECT_EQ(driver.descriptor(2, 0, 4), Bytes(d.begin(), d.begin() + 4));
}

TEST(VirtualDevice, SetConfigurationAndSetInterface) {
    SmallDevice small;
    DeviceDriver driver(*small.device);
    driver.connect();
    EXPECT_EQ(driver.control({0x00, 9, 0, 0, 0}).status, 0);
    EXPECT_EQ(driver.control({0x00, 9, 1, 0, 0}).status, 0);
    EXPECT_EQ(driver.control({0x00, 9, 2, 0, 0}).status, -32);
    // The refused value 2 leaves the reported configuration at 1.
    EXPECT_EQ(driver.control({0x80, 8, 0, 0, 1}).data, Bytes{1});

    // In SET_INTERFACE wValue carries the alternate setting and wIndex the interface, so this
    // selects setting 1 of interface 0.
    EXPECT_EQ(driver.control({0x01, 11, 1, 0, 0}).status, 0);
    EXPECT_EQ(small.device->interfaces[0].alternate_setting, 1);
    EXPECT_EQ(driver.control({0x81, 10, 0, 0, 1}).data, Bytes{1});
    // The status comes from the interface handler, but the model moves only to a setting that
    // exists, so the two can differ.
    EXPECT_EQ(driver.control({0x01, 11, 3, 0, 0}).status, 0) << "the handler accepts";
    EXPECT_EQ(small.device->interfaces[0].alternate_setting, 1) << "but there is no setting 3";
    EXPECT_TRUE(small.device->find_ep(0x02)) << "alternate setting 1 is the current one";
}

TEST(VirtualDevice, RequestsToMissingTargets) {
    SmallDevice small;
    DeviceDriver driver(*small.device);
    driver.connect();
    LogCapture log;
    std::error_code ec;
    EXPECT_EQ(driver.control({0x02, 1, 0, 0x80, 0}, {}, &ec).status, -32);
    EXPECT_EQ(ec, ErrorType::invalid_argument) << "endpoint 0 has no interface: the connection ends";
    EXPECT_TRUE(log.contains("error 端点0080没有对应的接口"));

    EXPECT_EQ(driver.control({0x02, 1, 0, 0x05, 0}, {}, &ec).status, -32);
    EXPECT_EQ(ec, ErrorType::invalid_argument);
    EXPECT_TRUE(log.contains("error 找不到端点0005"));

    EXPECT_EQ(driver.control({0x21, 1, 0, 9, 0}, {}, &ec).status, -32);
    // The same ec held invalid_argument after the previous request, so this also depends on
    // control clearing it before the new one.
    EXPECT_FALSE(ec) << "a class request to interface 9 of two stalls only";
    EXPECT_TRUE(log.contains("warning 接口号9越界（总共2个接口），返回EPIPE"));

    EXPECT_EQ(driver.control({0x80, 0, 0, 0, 2}, {}, &ec).data, (Bytes{0, 0}));
    EXPECT_EQ(driver.control({0x82, 0, 0, 0x81, 2}, {}, &ec).data, (Bytes{0, 0}));
    EXPECT_EQ(driver.control({0x82, 12, 0, 0x81, 2}, {}, &ec).status, -32) << "no SYNCH_FRAME by default";
    // The low five bits of the request type name the recipient: 3 is "other" and 4 is reserved.
    // Each has its own warning, and both stall.
    EXPECT_EQ(driver.control({0x23, 1, 0, 0, 0}, {}, &ec).status, -32);
    EXPECT_TRUE(log.contains("warning 未实现去其他地方的包"));
    EXPECT_EQ(driver.control({0x24, 1, 0, 0, 0}, {}, &ec).status, -32);
    EXPECT_TRUE(log.contains("warning 未知去往目标"));
    EXPECT_EQ(driver.control({0x40, 1, 0, 0, 0}, {}, &ec).status, -32);
    EXPECT_TRUE(log.contains("error Unimplement non standard control transfer request to simple device"));
}

TEST(VirtualDevice, InterfaceWithoutHandler) {
    SmallDevice small(UsbSpeed::high, Version{}, false);
    DeviceDriver driver(*small.device);
    driver.connect();
    LogCapture log;
    std::error_code ec;
    // A standard request to the interface, a class request to it and a request to one of its
    // endpoints take separate paths, each with its own log line, so all three are tried.
    EXPECT_EQ(driver.control({0x81, 0, 0, 0, 2}, {}, &ec).status, -32);
    EXPECT_EQ(ec, ErrorType::invalid_argument);
    EXPECT_TRUE(log.contains("error 接口未注册handler，无法处理发去接口的信息"));
    EXPECT_EQ(driver.control({0xA1, 1, 0, 0, 2}, {}, &ec).status, -32);
    EXPECT_TRUE(log.contains("error 接口未注册handler，无法处理发往接口的信息"));
    EXPECT_EQ(driver.control({0x02, 1, 0, 0x81, 0}, {}, &ec).status, -32);
    EXPECT_TRUE(log.contains("error 端点0081所在的接口没注册对应handler"));

    usbferry_test::Urb bulk;
    bulk.address = 0x81;
    bulk.transfer_buffer_length = 8;
    // The control requests above may have left an error behind, and the check after send must see
    // only what the bulk transfer reports.
    ec.clear();
    driver.send(bulk, ec);
    EXPECT_FALSE(ec);
    EXPECT_EQ(driver.responder.take()->status, -32);
    EXPECT_TRUE(log.contains("error 端点0081所在的接口没注册handler"));
}

TEST(VirtualDevice, NonControlUrbWithoutItsInterfaceEndsTheConnection) {
    SmallDevice small;
    DeviceDriver driver(*small.device);
    driver.connect();
    UsbIpCommand::UsbIpCmdSubmit cmd;
    cmd.header = {1, 1, 0, 1, 1};
    std::error_code ec;
    LogCapture log;
    // Calls the handler directly instead of going through the driver, so that a bulk endpoint can
    // be passed with no interface.
    small.device->handler->receive_urb(std::move(cmd), UsbEndpoint{0x81, 2, 512, 0}, std::nullopt, ec);
    EXPECT_EQ(ec, ErrorType::internal_error);
    EXPECT_TRUE(log.contains("error 非控制传输却不存在目标接口"));
    // The request gets no reply at all, not even a stall; the error code alone reports the
    // failure.
    EXPECT_TRUE(driver.responder.submits.empty());
}

TEST(VirtualDevice, DefaultInterfaceFunctionsStall) {
    SmallDevice small;
    DeviceDriver driver(*small.device);
    driver.connect();
    // Covers one bulk and one interrupt endpoint. PlainFunction overrides no transfer method, so
    // the base class answers both.
    for (std::uint8_t address : {std::uint8_t{0x81}, std::uint8_t{0x83}}) {
        usbferry_test::Urb urb;
        urb.address = address;
        urb.transfer_buffer_length = 8;
        std::error_code ec;
        driver.send(urb, ec);
        EXPECT_FALSE(ec);
        EXPECT_EQ(driver.responder.take()->status, -32) << int(address);
    }
    std::int32_t status = 0;
    auto& function = *small.functions[1];
    // The qualified name skips the accepting override in PlainFunction and runs the base version,
    // which takes setting 0 and stalls setting 1 on this interface.
    function.VirtualInterfaceHandler::request_set_interface(1, &status);
    EXPECT_EQ(status, -32) << "one alternate setting only";
    // Cleared so that the -32 from the previous call cannot be mistaken for the result of the next
    // one.
    status = 0;
    function.VirtualInterfaceHandler::request_set_interface(0, &status);
    EXPECT_EQ(status, 0);
    EXPECT_NE(dynamic_cast<GenericTransferOperator*>(&function.get_transfer_operator()), nullptr);
    EXPECT_EQ(function.get_string_interface(), L"Usbferry Virtual Interface");
}

TEST(VirtualDevice, AFailingInterfaceConnectionUndoesTheOthers) {
    SmallDevice small;
    // Only the second function refuses, so the first is already connected when the failure occurs
    // and has to be disconnected again.
    small.functions[1]->refuse = true;
    usbferry_test::CaptureResponder responder;
    std::error_code ec;
    small.device->handler->on_new_connection(responder, ec);
    EXPECT_EQ(ec, ErrorType::no_device);
    EXPECT_EQ(small.functions[0]->connections, 1);
    EXPECT_EQ(small.functions[0]->disconnections, 1);
    // A responder kept from the failed attempt would receive this stop request and raise its
    // count.
    small.device->handler->trigger_session_stop();
    EXPECT_EQ(responder.stops, 0) << "no responder is left stored";
}

TEST(VirtualDeviceTransferOperator, RoutesAllocationByEndpoint) {
    VirtualDeviceTransferOperator routing;
    usbferry_test::CountingOperator interface_op;
    routing.register_endpoint_operator(0x81, &interface_op);
    EXPECT_EQ(routing.get_operator_for_ep(0x81), &interface_op);
    EXPECT_NE(routing.get_operator_for_ep(0x01), &interface_op);
    // An endpoint nobody registered still gets a usable operator, the generic default, and not a
    // null pointer.
    EXPECT_NE(dynamic_cast<GenericTransferOperator*>(routing.get_operator_for_ep(0x01)), nullptr);

    // The last two header values are direction 1 (IN) and endpoint 1, which combine into address
    // 0x81 and select the registered operator.
    void* in = routing.alloc_transfer_handle(8, 0, UsbIpHeaderBasic{1, 1, 0, 1, 1}, SetupPacket{});
    EXPECT_EQ(interface_op.allocated, 1) << "endpoint 1 IN goes through the operator of 0x81";
    EXPECT_TRUE(routing.transfer_is_in(in));
    LogCapture log;
    // A bare handle does not say which operator allocated it, so the routing operator only logs
    // here. The handle stays allocated and must go back to interface_op, as the next release does.
    routing.free_transfer_handle(in);
    EXPECT_TRUE(log.contains("不应被调用"));
    interface_op.free_transfer_handle(in);

    VirtualDeviceTransferOperator copy(routing);
    // Copying carries over the registrations, and the copy points to the same interface operator,
    // which must therefore outlive both.
    EXPECT_EQ(copy.get_operator_for_ep(0x81), &interface_op);
}

TEST(VirtualDevice, SetupRegistersEveryEndpointOfEveryAlternateSetting) {
    SmallDevice small;
    auto& routing = small.device->handler->get_transfer_operator();
    // Endpoint 0x02 exists only in setting 1, which no request has selected here, so its route
    // must come from setup and not from SET_INTERFACE.
    EXPECT_EQ(routing.get_operator_for_ep(0x02), &small.functions[0]->get_transfer_operator());
    EXPECT_EQ(routing.get_operator_for_ep(0x83), &small.functions[1]->get_transfer_operator());
}

} // namespace
