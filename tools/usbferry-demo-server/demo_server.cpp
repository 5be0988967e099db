/*
 * Reads options as name and value pairs, then runs the server until its input ends or says "quit".
 * Logging goes to the standard error stream, which leaves the output stream to the ready line and
 * the device events that scripts read. The observer is registered before a device is added and
 * before the server starts, so that no event is missed. A bad address gives exit code 2, a failed
 * start 3 and a normal end 0.
 */
#include "demo_server.h"

#include "demo_camera.h"
#include "demo_device.h"
#include "usbferry/asio.h"
#include "usbferry/logging.h"
#include "usbferry/server.h"

#include <iostream>
#include <mutex>
#include <spdlog/sinks/stdout_sinks.h>
#include <spdlog/spdlog.h>

namespace usbferry_demo {

namespace {

// Device events as lines on the standard output, for scripts that wait on them.
class EventPrinter final : public usbferry::ServerObserver {
public:
    // Keeps a reference, so the stream must outlive the printer.
    explicit EventPrinter(std::ostream& stream)
        : out(stream) {}
    void on_device_attached(const std::string& busid) override { print("attached " + busid); }
    void on_device_released(const std::string& busid, usbferry::DeviceReleaseReason reason) override {
        print("released " + busid + " " + std::to_string(static_cast<int>(reason)));
    }

private:
    void print(const std::string& line) {
        std::lock_guard lock(mutex);
        // The lock keeps lines from different threads whole, and endl flushes so that a script
        // reading a pipe sees the event at once.
        out << line << std::endl;
    }
    std::ostream& out;
    std::mutex mutex;
};

} // namespace

std::string parse_demo_options(const std::vector<std::string>& args, DemoOptions& options) {
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        // Every option takes a value, so this test comes before the name is looked at.
        if (i + 1 >= args.size())
            return "missing value for " + arg;
        const std::string& value = args[++i];
        if (arg == "--address") {
            options.address = value;
        } else if (arg == "--port") {
            try {
                const unsigned long port = std::stoul(value);
                // Checked before narrowing: 65536 would turn into 0, which asks for a
                // system-chosen port.
                if (port > 65535)
                    return "port out of range: " + value;
                options.port = static_cast<std::uint16_t>(port);
            } catch (const std::exception&) {
                // stoul throws both for text without a number and for one too large for its type.
                return "not a port: " + value;
            }
        } else if (arg == "--device") {
            if (value != "test" && value != "none" && value != "camera")
                return "unknown device: " + value;
            options.device = value;
        } else if (arg == "--log-level") {
            options.log_level = value;
        } else {
            return "unknown option: " + arg;
        }
    }
    // Empty text means success. After an error, options keeps the values set before it.
    return {};
}

int run_demo_server(const DemoOptions& options, std::istream& input, std::ostream& out) {
    try {
        auto logger = spdlog::stderr_logger_mt("usbferry-demo");
        logger->set_level(spdlog::level::from_str(options.log_level));
        logger->set_pattern("[%H:%M:%S.%e] [%l] %v (%s:%#)");
        spdlog::set_default_logger(logger);
        usbferry::set_default_logger(logger);
    } catch (const spdlog::spdlog_ex& e) {
        // Not fatal: the server still runs, with whatever default logger is in place.
        std::cerr << "logging setup failed: " << e.what() << "\n";
    }

    // Declared before the server, so it is destroyed after it and the registered pointer stays
    // valid.
    EventPrinter printer(out);
    usbferry::StringPool pool; // outlives the server and the devices it holds
    usbferry::Server server;
    server.add_observer(&printer);
    if (options.device == "test")
        server.add_device(make_demo_device("1-1"));
    else if (options.device == "camera")
        server.add_device(make_demo_camera(pool));

    std::error_code ec;
    // Takes numeric addresses only; host names are not resolved.
    const auto address = asio::ip::make_address(options.address, ec);
    if (ec) {
        std::cerr << "bad address " << options.address << ": " << ec.message() << "\n";
        return 2;
    }
    ec = server.start({address, options.port});
    if (ec) {
        std::cerr << "cannot listen on " << options.address << ":" << options.port << ": " << ec.message()
                  << "\n";
        return 3;
    }
    // Asks the server for the port, since options.port may be 0.
    out << "listening on " << server.endpoint().port() << std::endl;
    std::string line;
    while (std::getline(input, line) && line != "quit") {
    }
    server.stop();
    return 0;
}

} // namespace usbferry_demo
