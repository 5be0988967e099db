// Feeds arbitrary bytes to the server side of a session: each input is one client connection to a
// running server that exports the demo device (busid "1-1") and the colour-bar camera ("2-1"). The
// connection's replies are drained, and the next input starts only after the server has ended that session,
// so inputs do not leak into one another.

#include "fuzz_devices.h"
#include "usbferry/asio.h"
#include "usbferry/logging.h"
#include "usbferry/server.h"

#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <spdlog/sinks/null_sink.h>
#include <spdlog/spdlog.h>
#include <thread>

namespace {

class SessionCounter final : public usbferry::ServerObserver {
public:
    void on_session_started(std::uint64_t, const std::string&) override {
        std::lock_guard lock(mutex);
        ++started;
    }
    void on_session_ended(std::uint64_t) override {
        {
            std::lock_guard lock(mutex);
            ++ended;
        }
        cv.notify_all();
    }
    void wait_all_ended() {
        std::unique_lock lock(mutex);
        cv.wait(lock, [this] { return ended == started; });
    }
    std::uint64_t started_count() {
        std::lock_guard lock(mutex);
        return started;
    }

private:
    std::mutex mutex;
    std::condition_variable cv;
    std::uint64_t started = 0;
    std::uint64_t ended = 0;
};

struct Harness {
    SessionCounter counter;
    usbferry::Server server;
    std::uint16_t port = 0;

    Harness() {
        // Logging every rejected input would drown the fuzzer's own output.
        usbferry::set_default_logger(spdlog::null_logger_mt("fuzz"));
        for (auto& device : usbferry_fuzz::make_devices())
            server.add_device(device);
        server.add_observer(&counter);
        if (server.start({asio::ip::make_address("127.0.0.1"), 0})) {
            std::fprintf(stderr, "the fuzz server cannot listen\n");
            std::abort();
        }
        port = server.endpoint().port();
    }
    ~Harness() { server.stop(); }
};

Harness& harness() {
    static Harness h;
    return h;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    Harness& h = harness();
    const std::uint64_t before = h.counter.started_count();
    {
        asio::io_context io;
        asio::ip::tcp::socket socket(io);
        std::error_code ec;
        // A busy machine may refuse a connection for a moment (ports in TIME_WAIT); a server that
        // stopped accepting altogether is a finding.
        for (int attempt = 0; attempt < 200; ++attempt) {
            socket.close(ec);
            socket.connect({asio::ip::make_address("127.0.0.1"), h.port}, ec);
            if (!ec)
                break;
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        if (ec) {
            std::fprintf(stderr, "the fuzzed server accepts no connection: %s\n", ec.message().c_str());
            std::abort();
        }
        asio::write(socket, asio::buffer(data, size), ec);
        socket.shutdown(asio::socket_base::shutdown_send, ec);
        std::uint8_t sink[65536];
        while (!ec)
            socket.read_some(asio::buffer(sink), ec);
    }
    // The session is in the table once the server has accepted it; wait until it is gone again.
    while (h.counter.started_count() == before)
        std::this_thread::yield();
    h.counter.wait_all_ended();
    return 0;
}
