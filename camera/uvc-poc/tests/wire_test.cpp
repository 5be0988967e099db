// The wire protocol: the order of checks in the readers, the reply layouts and the error category.
// Requests are built with the test client's own encoder, not with the library's records.

#include "support/errors.h"
#include "support/log_capture.h"
#include "support/socket_pair.h"
#include "usbferry/error.h"
#include "usbferry/handler.h"
#include "usbferry/protocol.h"
#include "usbip_test/client.h"

#include <gtest/gtest.h>

namespace {

using namespace usbferry;
using namespace usbferry::UsbIpCommand;
using namespace usbferry::UsbIpResponse;
using usbferry_test::SocketPair;

// Most significant byte first: be32(0x01020304) gives 1, 2, 3, 4. Negative statuses are compared
// through their two's complement word, so -32 is written as 0xFFFFFFE0.
std::vector<std::uint8_t> be32(std::uint32_t v) {
    return {static_cast<std::uint8_t>(v >> 24), static_cast<std::uint8_t>(v >> 16),
            static_cast<std::uint8_t>(v >> 8), static_cast<std::uint8_t>(v)};
}

std::vector<std::uint8_t> concat(std::initializer_list<std::vector<std::uint8_t>> parts) {
    std::vector<std::uint8_t> all;
    for (const auto& p : parts)
        all.insert(all.end(), p.begin(), p.end());
    return all;
}

// A device handler that only provides the generic operator, for get_cmd_from_socket.
class NullHandler final : public AbstDeviceHandler {
public:
    // The handler is built from a reference to the device, so the tests declare the device first
    // and it outlives the handler.
    explicit NullHandler(UsbDevice& d)
        : AbstDeviceHandler(d, nullptr) {}
    // Both overrides stay empty because get_cmd_from_socket only reads a command and returns it;
    // the tests inspect that result instead of dispatching it.
    void receive_urb(UsbIpCmdSubmit, UsbEndpoint, std::optional<UsbInterface>, std::error_code&) override {}
    void handle_unlink_seqnum(std::uint32_t, std::uint32_t) override {}
};

TEST(ErrorCategory, NamesAndMessages) {
    const std::error_code ok = make_error_code(ErrorType::ok);
    EXPECT_STREQ(ok.category().name(), "UsbIp Error Category");
    // The position in this array is the numeric value of the code, so message(4) must be "No
    // Device". Inserting or reordering an ErrorType value means changing this table in step.
    const char* messages[] = {"OK",
                              "Unknown UsbIp Version",
                              "Unknown Command",
                              "Protocol Error",
                              "No Device",
                              "Connection closed by peer",
                              "Connection err",
                              "Internal Error",
                              "Invalid Argument",
                              "Unimplemented",
                              "Transfer Error"};
    for (int v = 0; v <= 10; ++v)
        EXPECT_EQ(ok.category().message(v), messages[v]) << v;
    // 11 is the first value past the table and must fall back to the generic text.
    EXPECT_EQ(ok.category().message(11), "Unknown Error");
    EXPECT_EQ(make_error_code(ErrorType::no_device), std::error_code(ErrorType::no_device));
}

// ---- OP requests ----------------------------------------------------------------------------------------

TEST(OpReader, VersionZeroIsServedLike0111) {
    SocketPair pair;
    // Version 0x0000, request code 0x8005, then four zero bytes of status.
    pair.write_to_server({0x00, 0x00, 0x80, 0x05, 0, 0, 0, 0});
    std::error_code ec;
    const auto request = get_op_from_socket(pair.server, ec);
    EXPECT_FALSE(ec);
    EXPECT_TRUE(std::holds_alternative<OpReqDevlist>(request));
}

TEST(OpReader, UnknownVersionStopsAfterTwoBytes) {
    SocketPair pair;
    pair.write_to_server({0x01, 0x10, 0x80, 0x05, 0, 0, 0, 0});
    std::error_code ec;
    (void)get_op_from_socket(pair.server, ec);
    EXPECT_EQ(ec, ErrorType::unknown_version);
    // The six bytes after the version must still be in the socket, which shows that the reader
    // rejects the version before it reads the code.
    EXPECT_EQ(SocketPair::read(pair.server, 6), (std::vector<std::uint8_t>{0x80, 0x05, 0, 0, 0, 0}));
}

TEST(OpReader, UnknownCodeStopsAfterFourBytes) {
    SocketPair pair;
    // 0xAA 0xBB marks the status field, so the read below can tell that exactly version and code
    // were consumed.
    pair.write_to_server({0x01, 0x11, 0x80, 0x02, 0xAA, 0xBB, 0, 0});
    std::error_code ec;
    (void)get_op_from_socket(pair.server, ec);
    EXPECT_EQ(ec, ErrorType::unknown_command);
    EXPECT_EQ(SocketPair::read(pair.server, 4), (std::vector<std::uint8_t>{0xAA, 0xBB, 0, 0}));
}

TEST(OpReader, ImportCarriesTheBusid) {
    SocketPair pair;
    std::vector<std::uint8_t> request{0x01, 0x11, 0x80, 0x03, 0, 0, 0, 0, '1', '-', '1'};
    // Eight header bytes plus a 32-byte busid field make 40. The zero fill also terminates the
    // busid, which the string comparison below relies on.
    request.resize(40, 0);
    pair.write_to_server(request);
    std::error_code ec;
    const auto op = get_op_from_socket(pair.server, ec);
    ASSERT_FALSE(ec);
    ASSERT_TRUE(std::holds_alternative<OpReqImport>(op));
    EXPECT_STREQ(std::get<OpReqImport>(op).busid.data(), "1-1");
}

TEST(OpReader, EndOfStreamIsConnectionClosedAndOtherFailuresSocketErrors) {
    SocketPair pair;
    // One byte is half a version field. With the sending side shut down, the reader meets the end
    // of the stream in the middle of its first read instead of waiting for more.
    pair.write_to_server({0x01});
    pair.client.shutdown(asio::socket_base::shutdown_send);
    usbferry_test::LogCapture log;
    std::error_code ec;
    (void)get_op_from_socket(pair.server, ec);
    EXPECT_EQ(ec, ErrorType::connection_closed);
    EXPECT_TRUE(log.contains("error asio错误："));

    SocketPair reset;
    // Reading from a closed socket fails with something other than end of stream. ec still holds
    // connection_closed from the first half, so the check below also shows that the reader
    // overwrites it.
    reset.server.close();
    (void)get_op_from_socket(reset.server, ec);
    EXPECT_EQ(ec, ErrorType::socket_error);
}

// ---- CMD_SUBMIT checks ------------------------------------------------------------------------------------

struct SubmitLimitCase {
    const char* name;
    // A full word, because rows such as 128 and 200 must reach the reader exactly as a client
    // could send them.
    std::uint32_t ep;
    std::uint32_t transfer_buffer_length;
    std::uint32_t number_of_packets;
    bool accepted;
    std::errc failure;
    const char* text;
    // Last and defaulted to 1, the IN direction, so that only the rows about a bad direction need
    // to name it.
    std::uint32_t direction = 1;
};

class SubmitLimits : public testing::TestWithParam<SubmitLimitCase> {};

// Builds a valid IN submit, patches in the row's raw words and hands it to the reader. Accepted
// rows check the parsed command and its transfer record; the others check both the error code and
// the message.
TEST_P(SubmitLimits, AreCheckedInOrder) {
    const auto& c = GetParam();
    SocketPair pair;
    usbip_test::Submit s;
    s.in = true;
    s.ep = static_cast<std::uint8_t>(c.ep & 0xFF);
    s.transfer_buffer_length = c.transfer_buffer_length;
    s.number_of_packets = c.number_of_packets;
    auto bytes = usbip_test::encode_submit(7, s);
    // encode_submit takes ep as a byte; the limit check needs the full word.
    const auto ep_word = be32(c.ep);
    // Offsets count from the command word: command at 0, seqnum at 4, devid at 8, direction at 12
    // and ep at 16.
    std::copy(ep_word.begin(), ep_word.end(), bytes.begin() + 16);
    const auto direction_word = be32(c.direction);
    std::copy(direction_word.begin(), direction_word.end(), bytes.begin() + 12);
    // The reader takes 16 bytes per packet, so an accepted count needs that many bytes behind the
    // header or the read would wait for them: 1024 packets need 16384 bytes. 0xFFFFFFFF means no
    // descriptors, so nothing is added. Rejected rows add none either, as the refusal has to come
    // from the header alone.
    if (c.accepted && c.number_of_packets >= 1 && c.number_of_packets <= 1024)
        bytes.resize(bytes.size() + 16 * std::size_t{c.number_of_packets},
                     0);                                    // descriptors at offset 0, length 0
    pair.write_to_server({bytes.begin() + 4, bytes.end()}); // from_socket starts after the command word
    GenericTransferOperator op;
    if (c.accepted) {
        const auto cmd = UsbIpCmdSubmit::from_socket(pair.server, op);
        EXPECT_EQ(cmd.header.seqnum, 7u);
        EXPECT_EQ(cmd.number_of_packets, c.number_of_packets);
        // Nothing may be left over, otherwise the next command would start in the middle of this
        // one.
        EXPECT_EQ(SocketPair::waiting(pair.server), 0u) << "an IN submit carries no payload";
        const auto* record = GenericTransferOperator::record(cmd.transfer.get());
        EXPECT_EQ(record->data.size(), c.transfer_buffer_length);
        // The command keeps 0xFFFFFFFF as it was sent, while the transfer record turns it into
        // zero packets. Code that sizes something by packets has to use the record.
        EXPECT_EQ(record->iso.size(), c.number_of_packets == 0xFFFFFFFF ? 0u : c.number_of_packets);
        EXPECT_TRUE(record->is_in);
    } else {
        // from_socket reports a refusal by throwing, unlike get_cmd_from_socket, which returns it
        // in ec.
        try {
            (void)UsbIpCmdSubmit::from_socket(pair.server, op);
            ADD_FAILURE() << "accepted";
        } catch (const std::system_error& e) {
            EXPECT_TRUE(usbferry_test::is_generic(e.code(), c.failure)) << e.what();
            // Endpoint and direction failures share protocol_error, so only the message shows
            // which check fired.
            EXPECT_NE(std::string(e.what()).find(c.text), std::string::npos) << e.what();
        }
    }
}

// The limits come in pairs, the last accepted value and the first refused one: 127 and 128,
// 0x1000000 and 0x1000001, 1024 and 1025. epBeforeLength breaks two limits at once, endpoint 200
// and length 0x2000000, and must report the endpoint, which fixes the order of those checks.
INSTANTIATE_TEST_SUITE_P(
    Wire, SubmitLimits,
    testing::Values(
        SubmitLimitCase{"ep127", 127, 0, 0, true, {}, ""},
        SubmitLimitCase{"ep128", 128, 0, 0, false, std::errc::protocol_error, "invalid endpoint number"},
        SubmitLimitCase{"len16M", 1, 0x1000000, 0, true, {}, ""},
        SubmitLimitCase{"len16M1", 1, 0x1000001, 0, false, std::errc::no_buffer_space,
                        "transfer_buffer_length too large"},
        SubmitLimitCase{"iso1024", 1, 0, 1024, true, {}, ""},
        SubmitLimitCase{"isoNone", 1, 512, 0xFFFFFFFF, true, {}, ""},
        SubmitLimitCase{"iso1025", 1, 0, 1025, false, std::errc::no_buffer_space,
                        "number_of_packets too large"},
        SubmitLimitCase{"epBeforeLength", 200, 0x2000000, 0, false, std::errc::protocol_error,
                        "invalid endpoint number"},
        SubmitLimitCase{"direction2", 1, 16, 0, false, std::errc::protocol_error, "invalid direction", 2},
        SubmitLimitCase{"directionAllOnes", 1, 16, 0, false, std::errc::protocol_error, "invalid direction",
                        0xFFFFFFFF}),
    [](const testing::TestParamInfo<SubmitLimitCase>& p) { return std::string(p.param.name); });

// The OUT path: six payload bytes come first, then two descriptors of 16 bytes. Reading them in
// the other order would put payload bytes into the descriptors.
TEST(SubmitReader, OutPayloadAndDescriptorsAreRead) {
    SocketPair pair;
    usbip_test::Submit s;
    s.ep = 4;
    s.transfer_buffer_length = 6;
    s.out_data = {1, 2, 3, 4, 5, 6};
    s.number_of_packets = 2;
    s.iso = {{0, 3, 0, 0}, {3, 3, 0, 0}};
    auto bytes = usbip_test::encode_submit(9, s);
    pair.write_to_server({bytes.begin() + 4, bytes.end()});
    GenericTransferOperator op;
    const auto cmd = UsbIpCmdSubmit::from_socket(pair.server, op);
    const auto* r = GenericTransferOperator::record(cmd.transfer.get());
    EXPECT_EQ(r->data, s.out_data);
    ASSERT_EQ(r->iso.size(), 2u);
    // The second descriptor starts at 3, right after the first packet's three bytes, so this also
    // shows that the reader steps by whole descriptors.
    EXPECT_EQ(r->iso[1].offset, 3u);
    EXPECT_FALSE(r->is_in);
}

// Offset and length of one packet against a transfer buffer of the given size.
struct IsoBoundsCase {
    const char* name;
    std::uint32_t buffer;
    std::uint32_t offset;
    std::uint32_t length;
    bool accepted;
};

class IsoDescriptorBounds : public testing::TestWithParam<IsoBoundsCase> {};

// A packet that does not fit the transfer buffer is refused before anyone writes or reads at its offset.
TEST_P(IsoDescriptorBounds, PacketsMustLieInsideTheBuffer) {
    const auto& c = GetParam();
    SocketPair pair;
    usbip_test::Submit s;
    s.in = true;
    s.ep = 1;
    s.transfer_buffer_length = c.buffer;
    s.number_of_packets = 2;
    // The first packet is empty and valid, and the row's values go into the second, so a check
    // that looked at the first descriptor alone would fail the refused rows.
    s.iso = {{0, 0, 0, 0}, {c.offset, c.length, 0, 0}};
    auto bytes = usbip_test::encode_submit(3, s);
    pair.write_to_server({bytes.begin() + 4, bytes.end()});
    GenericTransferOperator op;
    if (c.accepted) {
        EXPECT_NO_THROW((void)UsbIpCmdSubmit::from_socket(pair.server, op));
        return;
    }
    try {
        (void)UsbIpCmdSubmit::from_socket(pair.server, op);
        ADD_FAILURE() << "accepted";
    } catch (const std::system_error& e) {
        EXPECT_TRUE(usbferry_test::is_generic(e.code(), std::errc::protocol_error)) << e.what();
    }
}

// exactFit ends at 2048 + 1024 = 3072, the buffer size, and oneBytePast ends at 3073. emptyAtEnd
// may start at 3072 because it has no bytes, but offsetPast is refused although its length is 0 as
// well. In wrapsAround, 0xFFFFFF00 + 0x200 is 0x100 in 32 bits, so a sum taken in 32 bits would
// wrongly look small enough.
INSTANTIATE_TEST_SUITE_P(Wire, IsoDescriptorBounds,
                         testing::Values(IsoBoundsCase{"exactFit", 3072, 2048, 1024, true},
                                         IsoBoundsCase{"emptyAtEnd", 3072, 3072, 0, true},
                                         IsoBoundsCase{"oneBytePast", 3072, 2049, 1024, false},
                                         IsoBoundsCase{"offsetPast", 3072, 4000, 0, false},
                                         IsoBoundsCase{"wrapsAround", 3072, 0xFFFFFF00, 0x200, false},
                                         IsoBoundsCase{"lengthHuge", 3072, 0, 0xFFFFFFFF, false}),
                         [](const testing::TestParamInfo<IsoBoundsCase>& p) {
                             return std::string(p.param.name);
                         });

// Follows a refused submit through get_cmd_from_socket: the protocol_error seen from from_socket
// above reaches the caller as the broader socket_error.
TEST(CommandReader, RejectedSubmitEndsWithASocketErrorAndNoReply) {
    SocketPair pair;
    auto device = UsbDevice::make("1-1", 0, 0, {}, 1, 2, 0, {}, UsbSpeed::high, Version{});
    NullHandler handler(*device);
    usbip_test::Submit s;
    s.ep = 1;
    s.in = true;
    s.transfer_buffer_length = 16;
    s.number_of_packets = 1;
    // The packet ends at 8 + 9 = 17, one byte past the 16-byte buffer.
    s.iso = {{8, 9, 0, 0}};
    // The whole request is sent here, command word included, because get_cmd_from_socket reads
    // that word itself to choose the reader.
    pair.write_to_server(usbip_test::encode_submit(1, s));
    usbferry_test::LogCapture log;
    std::error_code ec;
    (void)get_cmd_from_socket(pair.server, handler, ec);
    EXPECT_EQ(ec, ErrorType::socket_error);
    EXPECT_TRUE(log.contains("debug 收到command: 0x0001"));
    EXPECT_TRUE(log.contains("error asio错误："));
}

TEST(CommandReader, UnlinkAndUnknownCommands) {
    SocketPair pair;
    auto device = UsbDevice::make("1-1", 0, 0, {}, 1, 2, 0, {}, UsbSpeed::high, Version{});
    NullHandler handler(*device);
    pair.write_to_server(usbip_test::encode_unlink(5, 4));
    std::error_code ec;
    auto cmd = get_cmd_from_socket(pair.server, handler, ec);
    ASSERT_FALSE(ec);
    ASSERT_TRUE(std::holds_alternative<UsbIpCmdUnlink>(cmd));
    EXPECT_EQ(std::get<UsbIpCmdUnlink>(cmd).header.seqnum, 5u);
    EXPECT_EQ(std::get<UsbIpCmdUnlink>(cmd).unlink_seqnum, 4u);

    // 3 is the command word of a submit reply, so it is not accepted as a request. It follows the
    // unlink on the same socket, and the eight bytes read back below match only if the unlink was
    // consumed to its last byte.
    pair.write_to_server(concat({be32(3), be32(1), be32(2)}));
    (void)get_cmd_from_socket(pair.server, handler, ec);
    EXPECT_EQ(ec, ErrorType::unknown_command);
    EXPECT_EQ(SocketPair::read(pair.server, 8), concat({be32(1), be32(2)})) << "the rest is not read";
}

// ---- replies
// -------------------------------------------------------------------------------------------------

struct ReplyFixture : testing::Test {
    SocketPair pair;
    GenericTransferOperator op;
    // The two headers differ only in the fourth field, the direction, which decides whether a
    // reply may carry payload.
    UsbIpHeaderBasic in_header{USBIP_CMD_SUBMIT, 1, 0, 1, 1};
    UsbIpHeaderBasic out_header{USBIP_CMD_SUBMIT, 1, 0, 0, 1};

    // The handle keeps a pointer to op, so it must be gone before the fixture is. Handles local to
    // a test body, or moved into a reply there, meet that.
    TransferHandle transfer(const UsbIpHeaderBasic& header, std::size_t length, std::size_t packets) {
        return {op.alloc_transfer_handle(length, packets, header, SetupPacket{}), &op};
    }
    // Writes the reply, closes, and returns exactly what went on the wire.
    std::vector<std::uint8_t> wire(const UsbIpRetSubmit& reply, std::error_code* out_ec = nullptr) {
        std::error_code ec;
        reply.to_socket(pair.server, ec);
        if (out_ec != nullptr)
            *out_ec = ec;
        // Without the shutdown read_to_end would wait for more. It also means that wire() can be
        // used once per test, since the server side cannot send afterwards.
        pair.server.shutdown(asio::socket_base::shutdown_send);
        return SocketPair::read_to_end(pair.client);
    }
};

TEST_F(ReplyFixture, HeaderLayout) {
    auto t = transfer(in_header, 4, 0);
    GenericTransferOperator::record(t.get())->data = {9, 8, 7, 6};
    // Distinct values in each argument make a swapped field visible: seqnum 0x01020304, status
    // -32, actual length 4, start frame 5, no packets. The total is 48 header bytes plus 4 of
    // data.
    const auto bytes = wire(UsbIpRetSubmit::create_ret_submit(0x01020304, -32, 4, 5, 0, std::move(t)));
    ASSERT_EQ(bytes.size(), 52u);
    // Command 3 and the seqnum, then devid, direction and ep, which are zero in a reply. After
    // them come status, actual_length, start_frame, number_of_packets and error_count.
    EXPECT_EQ(std::vector<std::uint8_t>(bytes.begin(), bytes.begin() + 40),
              concat({be32(3), be32(0x01020304), be32(0), be32(0), be32(0), be32(0xFFFFFFE0), be32(4),
                      be32(5), be32(0), be32(0)}));
    // Eight zero bytes fill the record up to its fixed 48.
    EXPECT_EQ(std::vector<std::uint8_t>(bytes.begin() + 40, bytes.begin() + 48),
              std::vector<std::uint8_t>(8, 0));
    EXPECT_EQ(std::vector<std::uint8_t>(bytes.begin() + 48, bytes.end()),
              (std::vector<std::uint8_t>{9, 8, 7, 6}));
}

TEST_F(ReplyFixture, OutTransferSendsNoPayload) {
    auto t = transfer(out_header, 512, 0);
    // actual_length still reports the 512 bytes taken, but no data follows, because the direction
    // of the transfer decides and not the length.
    EXPECT_EQ(wire(UsbIpRetSubmit::create_ret_submit_ok_with_no_iso(1, 512, std::move(t))).size(), 48u);
}

TEST_F(ReplyFixture, IsoOutTransferSendsDescriptorsOnly) {
    auto t = transfer(out_header, 64, 2);
    // Two descriptors of 16 bytes follow the header, and the 64 bytes of OUT data are not echoed.
    EXPECT_EQ(wire(UsbIpRetSubmit::create_ret_submit(1, 0, 64, 0, 2, std::move(t))).size(), 48u + 32u);
}

TEST_F(ReplyFixture, EmptyTransferIsABareRecord) {
    auto t = transfer(in_header, 64, 0);
    // The buffer holds 64 bytes but the reply reports 0, so the reported length governs what is
    // sent.
    EXPECT_EQ(wire(UsbIpRetSubmit::create_ret_submit_ok_with_no_iso(1, 0, std::move(t))).size(), 48u);
    EXPECT_EQ(UsbIpRetSubmit::create_ret_submit_ok_without_data(1, 100).header_bytes().size(), 48u);
}

TEST_F(ReplyFixture, IsoInSendsSlicesThenDescriptors) {
    auto t = transfer(in_header, 30, 3);
    auto* r = GenericTransferOperator::record(t.get());
    // Each byte holds its own index, so the payload shows from which offset it was taken.
    for (std::size_t i = 0; i < r->data.size(); ++i)
        r->data[i] = static_cast<std::uint8_t>(i);
    // Fields are offset, length, actual_length and status. Three packets of ten bytes received 2,
    // 0 and 3 bytes, which adds up to the 5 given to the reply.
    r->iso = {{0, 10, 2, 0}, {10, 10, 0, 0}, {20, 10, 3, 0}};
    const auto bytes = wire(UsbIpRetSubmit::create_ret_submit(1, 0, 5, 0, 3, std::move(t)));
    ASSERT_EQ(bytes.size(), 48u + 5u + 48u);
    // The slices are packed without the gaps: bytes 0 and 1 from the first packet, none from the
    // second, 20 to 22 from the third.
    EXPECT_EQ(std::vector<std::uint8_t>(bytes.begin() + 48, bytes.begin() + 53),
              (std::vector<std::uint8_t>{0, 1, 20, 21, 22}));
    // Skipping 5 payload bytes and two descriptors, 32 bytes, leaves the third. It keeps its
    // original offset of 20 although its data now sits at position 2 of the payload.
    EXPECT_EQ(std::vector<std::uint8_t>(bytes.begin() + 53 + 32, bytes.end()),
              concat({be32(20), be32(10), be32(3), be32(0)}));
}

TEST_F(ReplyFixture, IsoWithLengthZeroSendsOnlyDescriptors) {
    auto t = transfer(in_header, 30, 3);
    // The stale count of 5 must not produce payload, since the length handed to send_transfer_data
    // is 0.
    GenericTransferOperator::record(t.get())->iso[0].actual_length = 5;
    std::error_code ec;
    op.send_transfer_data(t.get(), pair.server, 0, ec);
    EXPECT_FALSE(ec);
    pair.server.shutdown(asio::socket_base::shutdown_send);
    // This calls the operator directly, so there is no reply header: the 48 bytes are three
    // descriptors of 16.
    EXPECT_EQ(SocketPair::read_to_end(pair.client).size(), 48u);
}

// A submit with packet descriptors on a non-isochronous endpoint is answered without packets: the
// payload must then be plain data, or the client would read descriptors that never come.
TEST_F(ReplyFixture, LayoutFollowsTheRepliesOwnPacketCount) {
    // The record has three descriptors, but the reply built below has number_of_packets 0, and
    // that count selects the layout: 48 + 8 bytes.
    auto t = transfer(in_header, 8, 3);
    GenericTransferOperator::record(t.get())->data = {1, 2, 3, 4, 5, 6, 7, 8};
    const auto bytes = wire(UsbIpRetSubmit::create_ret_submit_ok_with_no_iso(1, 8, std::move(t)));
    ASSERT_EQ(bytes.size(), 56u);
    EXPECT_EQ(std::vector<std::uint8_t>(bytes.begin() + 48, bytes.end()),
              (std::vector<std::uint8_t>{1, 2, 3, 4, 5, 6, 7, 8}));
}

TEST_F(ReplyFixture, StalledIsoReplyWithoutPacketsIsABareRecord) {
    auto t = transfer(in_header, 8, 3);
    EXPECT_EQ(wire(UsbIpRetSubmit::create_ret_submit_epipe_no_iso(2, 0, std::move(t))).size(), 48u);
}

TEST_F(ReplyFixture, AReplyClaimingMoreThanItsBufferIsRefused) {
    auto t = transfer(in_header, 10, 0);
    std::error_code ec;
    // The reply claims 1000 bytes from a buffer of 10. The check has to run before the header is
    // written: once a header had gone out, the client would wait for the missing data.
    const auto bytes = wire(UsbIpRetSubmit::create_ret_submit_ok_with_no_iso(1, 1000, std::move(t)), &ec);
    EXPECT_EQ(ec, ErrorType::transfer_error);
    EXPECT_TRUE(bytes.empty())
        << "nothing is read past the buffer, and no record announces what cannot follow";
}

TEST_F(ReplyFixture, AnIsoSliceOutsideTheBufferIsRefused) {
    auto t = transfer(in_header, 10, 1);
    // The packet itself fits, 8 + 2 = 10, but its actual_length of 5 would read up to 13. The
    // slice sent is measured by actual_length, so that is the value to check.
    GenericTransferOperator::record(t.get())->iso[0] = {8, 2, 5, 0};
    std::error_code ec;
    const auto bytes = wire(UsbIpRetSubmit::create_ret_submit(1, 0, 5, 0, 1, std::move(t)), &ec);
    EXPECT_EQ(ec, ErrorType::transfer_error);
    EXPECT_TRUE(bytes.empty());
}

TEST(ReplyFactories, FillTheSpecifiedFields) {
    struct Case {
        UsbIpRetSubmit reply;
        std::int32_t status;
        std::uint32_t actual_length;
        bool has_transfer;
    };
    GenericTransferOperator op;
    // Each call makes a new handle, because a factory takes its handle over. op is declared before
    // the cases and so outlives the handles stored in them.
    auto t = [&] { return TransferHandle(op.alloc_transfer_handle(1, 0, {}, {}), &op); };
    Case cases[] = {
        {UsbIpRetSubmit::create_ret_submit_ok_with_no_iso(1, 2, t()), 0, 2, true},
        {UsbIpRetSubmit::create_ret_submit_ok_without_data(1, 2), 0, 2, false},
        {UsbIpRetSubmit::create_ret_submit_epipe_no_iso(1, 2, t()), -32, 2, true},
        {UsbIpRetSubmit::create_ret_submit_epipe_without_data(1, 2), -32, 2, false},
        {UsbIpRetSubmit::create_ret_submit_with_status_and_no_data(1, -104, 2), -104, 2, false},
        {UsbIpRetSubmit::create_ret_submit_with_status_and_no_iso(1, -71, 2, t()), -71, 2, true},
    };
    for (const auto& c : cases) {
        // The factories leave start_frame, number_of_packets and error_count at zero and differ
        // only in status, length and whether they hold a transfer.
        EXPECT_EQ(c.reply.header, UsbIpHeaderBasic::get_server_header(3, 1));
        EXPECT_EQ(c.reply.status, c.status);
        EXPECT_EQ(c.reply.actual_length, c.actual_length);
        EXPECT_EQ(c.reply.number_of_packets, 0u);
        EXPECT_EQ(c.reply.start_frame, 0u);
        EXPECT_EQ(c.reply.error_count, 0u);
        EXPECT_EQ(static_cast<bool>(c.reply.transfer), c.has_transfer);
    }
}

TEST(UnlinkRecords, ShareOneLayout) {
    const auto ret = UsbIpRetUnlink::create_ret_unlink(9, -104).to_bytes();
    // The sixth word carries the status in a reply and the seqnum to cancel in a command; the
    // other 24 bytes are zero padding. -104 becomes 0xFFFFFF98.
    EXPECT_EQ(std::vector<std::uint8_t>(ret.begin(), ret.begin() + 24),
              concat({be32(4), be32(9), be32(0), be32(0), be32(0), be32(0xFFFFFF98)}));
    EXPECT_EQ(std::vector<std::uint8_t>(ret.begin() + 24, ret.end()), std::vector<std::uint8_t>(24, 0));
    UsbIpCmdUnlink cmd;
    cmd.header = {2, 5, 1, 0, 3};
    cmd.unlink_seqnum = 4;
    const auto bytes = cmd.to_bytes();
    EXPECT_EQ(std::vector<std::uint8_t>(bytes.begin(), bytes.begin() + 24),
              concat({be32(2), be32(5), be32(1), be32(0), be32(3), be32(4)}));
    EXPECT_EQ(UsbIpRetUnlink::create_ret_unlink_success(3).status, 0);
}

TEST(OpReplies, DevlistAndImportImages) {
    auto device = UsbDevice::make("1-1", 0x1234, 0x5683, {UsbInterface{}, UsbInterface{}}, 1, 2, 0xEF, {},
                                  UsbSpeed::high, Version{1, 0, 0});
    const auto list = OpRepDevlist::create_from_devices({device}).to_bytes();
    // A 12-byte list header, 312 bytes for the device and 4 for each of its two interfaces.
    ASSERT_EQ(list.size(), 12u + 312u + 8u);
    EXPECT_EQ(std::vector<std::uint8_t>(list.begin(), list.begin() + 12),
              concat({{0x01, 0x11, 0x00, 0x05}, be32(0), be32(1)}));

    const auto ok = OpRepImport::create_on_success(device).to_bytes();
    // An import reply carries the same 312-byte device record but no interfaces, so its size does
    // not depend on how many there are.
    ASSERT_EQ(ok.size(), 8u + 312u);
    EXPECT_EQ(std::vector<std::uint8_t>(ok.begin(), ok.begin() + 8),
              concat({{0x01, 0x11, 0x00, 0x03}, be32(0)}));
    // A failed import is the eight header bytes alone, with the status in the last word.
    EXPECT_EQ(OpRepImport::create_on_failure().to_bytes(), concat({{0x01, 0x11, 0x00, 0x03}, be32(1)}));
    EXPECT_EQ(OpRepImport::create_on_failure_with_status(4).to_bytes(),
              concat({{0x01, 0x11, 0x00, 0x03}, be32(4)}));
}

TEST(OpReplies, ClientSideReadersReadWhatTheWritersWrote) {
    SocketPair pair;
    auto device = UsbDevice::make("2-7", 0x1234, 0x5683, {UsbInterface{}}, 2, 7, 0xEF, {}, UsbSpeed::high,
                                  Version{1, 0, 0});
    device->interfaces[0].interface_class = 0x0E;
    std::error_code ec;
    // The device is listed twice so that the second entry is read correctly only if the reader
    // stepped past the first one and its interface.
    OpRepDevlist::create_from_devices({device, device}).to_socket(pair.server, ec);
    ASSERT_FALSE(ec);
    (void)SocketPair::read(pair.client, 4);
    const auto list = OpRepDevlist::from_socket(pair.client);
    ASSERT_EQ(list.device_count, 2u);
    EXPECT_EQ(list.devices[1], *device);

    // This goes over the same connection, so it also depends on the list reader having left no
    // bytes behind.
    OpRepImport::create_on_success(device).to_socket(pair.server, ec);
    (void)SocketPair::read(pair.client, 4);
    const auto import = OpRepImport::from_socket(pair.client);
    ASSERT_TRUE(import.device);
    EXPECT_EQ(import.device->busid, "2-7");
}

} // namespace
