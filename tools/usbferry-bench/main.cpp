// Throughput of the USB/IP server: bulk and isochronous IN URBs streamed from the demo device to the
// test client over loopback, next to a plain TCP copy of the same payload bytes in the same run.
// usage: usbferry-bench [seconds per case = 2]

#include "demo_device.h"
#include "usbferry/asio.h"
#include "usbferry/logging.h"
#include "usbferry/server.h"
#include "usbip_test/client.h"

#include <chrono>
#include <cstdio>
#include <deque>
#include <spdlog/sinks/null_sink.h>
#include <spdlog/spdlog.h>
#include <thread>

namespace {

using Clock = std::chrono::steady_clock;

// Serves both sides of the comparison: in a plain copy, urbs counts chunks. The rates divide by
// seconds, so it must be set first; a megabyte here is 1,000,000 bytes.
struct Result {
    double seconds = 0;
    std::uint64_t bytes = 0;
    std::uint64_t urbs = 0;
    [[nodiscard]] double mb_per_s() const { return static_cast<double>(bytes) / 1e6 / seconds; }
    [[nodiscard]] double urbs_per_s() const { return static_cast<double>(urbs) / seconds; }
};

// Keeps `depth` URBs in flight for `duration`, counting the payload bytes that come back.
Result stream(std::uint16_t port, const usbip_test::Submit& submit, int depth,
              std::chrono::duration<double> duration) {
    usbip_test::Connection c("127.0.0.1", port);
    if (c.import_device("1-1").status != 0)
        throw std::runtime_error("import failed");
    std::deque<std::uint32_t> in_flight;
    // The queue is filled before the clock starts, so connecting and importing are not timed.
    for (int i = 0; i < depth; ++i)
        in_flight.push_back(c.submit(submit));
    Result r;
    const auto begin = Clock::now();
    while (Clock::now() - begin < duration) {
        // Waits for the oldest URB, then submits one in its place, which keeps the depth constant:
        // at depth 8, the reply to the first URB makes room for the ninth.
        const auto reply = c.wait_submit(in_flight.front());
        in_flight.pop_front();
        r.bytes += reply.data.size();
        ++r.urbs;
        in_flight.push_back(c.submit(submit));
    }
    // Measured rather than taken from `duration`, since the last wait can run past it. The clock
    // stops before the drain, whose replies are not counted in bytes either.
    r.seconds = std::chrono::duration<double>(Clock::now() - begin).count();
    while (!in_flight.empty()) {
        (void)c.wait_submit(in_flight.front());
        in_flight.pop_front();
    }
    return r;
}

// The same number of bytes in the same chunk size over a plain loopback TCP connection.
Result plain_copy(std::uint64_t total, std::size_t chunk) {
    asio::io_context io;
    // Port 0 lets the system pick a free port. The acceptor already listens once constructed, so
    // the writer may connect before accept is called.
    asio::ip::tcp::acceptor acceptor(io, {asio::ip::make_address("127.0.0.1"), 0});
    std::thread writer([&] {
        asio::io_context wio;
        asio::ip::tcp::socket s(wio);
        s.connect(acceptor.local_endpoint());
        s.set_option(asio::ip::tcp::no_delay(true));
        std::vector<std::uint8_t> buffer(chunk, 0x5A);
        // Writer and reader both round up to whole chunks: a total of 100,000 with chunks of
        // 65,536 moves two chunks, 131,072 bytes. If the two loops differed, the reader could wait
        // for bytes that never come.
        for (std::uint64_t sent = 0; sent < total; sent += chunk)
            asio::write(s, asio::buffer(buffer));
    });
    asio::ip::tcp::socket reader(io);
    acceptor.accept(reader);
    std::vector<std::uint8_t> buffer(chunk);
    Result r;
    const auto begin = Clock::now();
    for (std::uint64_t got = 0; got < total; got += chunk) {
        asio::read(reader, asio::buffer(buffer));
        // Counts the rounded-up amount actually read, so the rate stays right when total is not a
        // multiple of chunk.
        r.bytes += chunk;
        ++r.urbs;
    }
    r.seconds = std::chrono::duration<double>(Clock::now() - begin).count();
    // The thread uses the acceptor, total and chunk by reference, so it must end before this
    // function returns.
    writer.join();
    return r;
}

// The ratio is USB/IP over plain TCP: 600 MB/s against 2400 MB/s prints 0.25.
void report(const char* name, const Result& usbip, const Result& plain) {
    std::printf("%-34s %9.1f MB/s %10.0f URBs/s | plain TCP %9.1f MB/s | ratio %.2f\n", name,
                usbip.mb_per_s(), usbip.urbs_per_s(), plain.mb_per_s(), usbip.mb_per_s() / plain.mb_per_s());
}

} // namespace

int main(int argc, char** argv) {
    const double seconds = argc > 1 ? std::stod(argv[1]) : 2.0;
    // A null sink discards log output, so writing it does not weigh on the measured times.
    usbferry::set_default_logger(spdlog::null_logger_mt("bench"));
    usbferry::Server server;
    server.add_device(usbferry_demo::make_demo_device("1-1"));
    if (server.start({asio::ip::make_address("127.0.0.1"), 0})) {
        std::fprintf(stderr, "cannot listen\n");
        return 1;
    }
    // The server was started on port 0, so the real port is known only after start has succeeded.
    const auto port = server.endpoint().port();
    const std::chrono::duration<double> duration(seconds);

    struct Case {
        const char* name;
        usbip_test::Submit submit;
        std::size_t payload;
    };
    std::vector<Case> cases;
    for (std::uint32_t length : {16384u, 65536u, 262144u}) {
        usbip_test::Submit bulk;
        bulk.in = true;
        // Bit 7 of an endpoint address is its direction; the mask leaves the number, and `in`
        // carries the direction separately.
        bulk.ep = usbferry_demo::kBulkIn & 0x7F;
        bulk.transfer_buffer_length = length;
        // The null name is looked up in bulk_names by index below, so the bulk cases must come
        // first and in the same order as that array.
        cases.push_back({nullptr, bulk, length});
    }
    usbip_test::Submit iso;
    iso.in = true;
    iso.ep = usbferry_demo::kIsoIn & 0x7F;
    iso.number_of_packets = 8;
    iso.transfer_buffer_length = 8 * 3072;
    for (std::uint32_t i = 0; i < 8; ++i)
        iso.iso.push_back({i * 3072, 3072, 0, 0});
    cases.push_back({"iso IN 8 x 3072 B, depth 8", iso, 8 * 3072});

    const char* bulk_names[] = {"bulk IN 16 KiB, depth 8", "bulk IN 64 KiB, depth 8",
                                "bulk IN 256 KiB, depth 8"};
    for (std::size_t i = 0; i < cases.size(); ++i) {
        const char* name = cases[i].name != nullptr ? cases[i].name : bulk_names[i];
        const Result usbip = stream(port, cases[i].submit, 8, duration);
        // Runs second because it copies as many bytes as the USB/IP run has just delivered, in
        // chunks of the same URB payload.
        const Result plain = plain_copy(usbip.bytes, cases[i].payload);
        report(name, usbip, plain);
    }
    server.stop();
    return 0;
}
