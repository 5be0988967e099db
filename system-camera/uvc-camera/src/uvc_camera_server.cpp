/*
 * Runs the camera process from command line to exit code. It checks the arguments, opens the
 * parent watch and starts the command reader, then builds the device, attaches its picture source
 * and starts the server. The main thread afterwards only polls for a reason to stop. Each failing
 * stage returns its own UvcCameraExit value before the ready line is printed, so a client that
 * reads that line knows the server has started.
 */
#include "zolte/uvc_camera_server.h"

#include <chrono>
#include <cstdio>
#include <new>
#include <spdlog/sinks/stdout_sinks.h>
#include <spdlog/spdlog.h>
#include <string>
#include <usbferry/device.h>
#include <usbferry/logging.h>
#include <usbferry/server.h>
#include <usbferry/utils/repeated_line_sink.h>
#include <usbferry/utils/string_pool.h>
#include <usbferry/uvc/uvc_device_helper.h>
#include <zolte/helper/arguments.h>
#include <zolte/helper/clock.h>
#include <zolte/helper/command_reader.h>
#include <zolte/helper/process.h>
#include <zolte/loopback_filter.h>
#include <zolte/zolte_source.h>

namespace zolte {
namespace {

using namespace helper;

// Also roughly the longest delay before a stop request is noticed.
constexpr std::uint64_t kLoopPeriodMs = 100;
constexpr std::chrono::milliseconds kRepeatedLineInterval{1000};

// The libraries' logger: standard output, level info, source file, line and function on every line;
// a line repeated from one place is written once a second with the count of the others, so a flood of
// connections cannot push the rest out of the client's log.
void setUpLibraryLogging() {
    try {
        auto output = std::make_shared<usbferry::RepeatedLineSink>(
            std::make_shared<spdlog::sinks::stdout_sink_mt>(), kRepeatedLineInterval);
        auto logger = std::make_shared<spdlog::logger>("usbferry", std::move(output));
        logger->set_pattern("[%Y-%m-%d %H:%M:%S.%e] [%l] [%s:%# %!] %v");
        logger->set_level(spdlog::level::info);
        // Flushes on every line that passes the level, so a client reading through a pipe gets it
        // at once.
        logger->flush_on(spdlog::level::info);
        spdlog::set_level(spdlog::level::info);
        usbferry::set_default_logger(std::move(logger));
    } catch (const spdlog::spdlog_ex&) {
        // Logging is a help, not a need: the camera works without it.
    }
}

void printError(const std::error_code& error) {
    // Written without a line end, which the tests check for.
    const std::string message = error.message();
    std::fwrite(message.data(), 1, message.size(), stderr);
    std::fflush(stderr);
}

} // namespace

int UvcCameraServerMain(int argc, char** argv) {
    // argc counts the program name, so 3 means that keyword and mode are both there. Only this
    // case prints the usage text; other bad arguments return the same code.
    if (argc < 3) {
        std::fputs("Usage: ZolteUvcPoc portrait|landscape ai [seconds]\n", stderr);
        return kUvcUsage;
    }
    const ParsedArguments parsed = parseHelperArguments(argc, argv);
    if (parsed.status != ArgumentsStatus::Ok)
        return kUvcUsage;
    const HelperArguments& args = parsed.arguments;
    const OrientationInfo& info = orientationInfo(args.orientation);

    long long port = kSystemCameraPort;
    if (args.port) {
        port = parseLeadingInteger(*args.port);
        // 1023 and 65536 are refused, 1024 and 65535 pass. The range also makes the later cast to
        // 16 bits lossless.
        if (port < 1024 || port > 65535)
            return kUvcUsage;
    }
    std::unique_ptr<ParentWatch> parent;
    // A parent id of 0 means no parent is watched, and parent stays null.
    if (args.parentId != 0) {
        parent = ParentWatch::open(args.parentId);
        if (!parent)
            return kUvcParentNotOpened;
    }
    // Without the reader the camera could never hear "live" or "quit": better not to run at all.
    if (!startHubCommandReader())
        return kUvcNotStarted;
    setUpLibraryLogging();
    installConsoleControlHandler();

    usbferry::StringPool strings;
    std::shared_ptr<usbferry::UsbDevice> device = buildCameraDevice(info);
    std::unique_ptr<ZolteSource> source;
    try {
        source = std::make_unique<ZolteSource>(info.width, info.height, 0);
    } catch (const std::bad_alloc&) {
        return kUvcNotStarted;
    }
    // An error_code converts to true when it holds an error, so this branch is the failure. The
    // source is moved away here and is null afterwards.
    if (const std::error_code error =
            usbferry::UvcDeviceHelper::setup(device, 0, strings, std::move(source))) {
        printError(error);
        return kUvcSetupFailed;
    }

    auto server = std::make_unique<usbferry::Server>();
    (void)server->add_device(device);
    // Set before start(), so that the first connection is already filtered.
    server->set_connection_filter(isLoopbackPeer);
    const asio::ip::tcp::endpoint endpoint(asio::ip::make_address_v4(kSystemCameraAddress),
                                           static_cast<std::uint16_t>(port));
    if (const std::error_code error = server->start(endpoint)) {
        printError(error);
        server.reset();
        return kUvcServerFailed;
    }
    // The string views are printed with an explicit length because they need not end in a null
    // character. argv[2] exists because of the argc check above.
    std::printf("Zolte UVC ready: %.*s:%lld bus %.*s %ux%u @30 %s\n",
                static_cast<int>(kSystemCameraAddress.size()), kSystemCameraAddress.data(), port,
                static_cast<int>(kSystemCameraBusId.size()), kSystemCameraBusId.data(), info.width,
                info.height, argv[2]);
    // Output to a pipe is buffered in blocks; without the flush the client would keep waiting for
    // this line.
    std::fflush(stdout);

    HelperFlags& flags = processFlags();
    const LoopLimits limits{&flags, parent.get(), args.lifetimeSeconds, tickMilliseconds()};
    if (!flags.stop()) {
        while (!limits.reached()) {
            // 100 * 1,000,000 ns is a tenth of a second, counted from now on each pass, so a late
            // pass is not made up for.
            sleepUntil(steadyNanoseconds() + kLoopPeriodMs * 1'000'000);
            if (flags.stop())
                break;
        }
    }

    // The server is stopped and released before our reference to the device is dropped; strings,
    // declared earlier, outlives both.
    server->stop();
    server.reset();
    device.reset();
    return kUvcNormalEnd;
}

} // namespace zolte
