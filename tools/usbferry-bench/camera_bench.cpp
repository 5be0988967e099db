// CPU cost of the colour-bar camera: a 1280x720 YUY2 stream at 30 fps from the server to the test
// client over loopback, and the CPU time the server's connection threads spent per delivered frame,
// next to the 33.3 ms a frame may take at that rate.
// usage: usbferry-camera-bench [frames = 90]

#include "demo_camera.h"
#include "usbferry/asio.h"
#include "usbferry/logging.h"
#include "usbferry/server.h"
#include "usbip_test/camera.h"

#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <ctime>
#include <mutex>
#include <pthread.h>
#include <spdlog/sinks/null_sink.h>
#include <spdlog/spdlog.h>
#include <vector>

namespace {

// CPU clocks of the server's connection threads, read while they still run.
class ThreadClocks {
public:
    void add(std::thread* thread) {
        clockid_t id{};
        if (thread != nullptr && pthread_getcpuclockid(thread->native_handle(), &id) == 0) {
            std::lock_guard lock(mutex);
            clocks.push_back(id);
        }
    }
    double seconds() {
        std::lock_guard lock(mutex);
        double total = 0;
        for (const clockid_t id : clocks) {
            timespec ts{};
            if (clock_gettime(id, &ts) == 0)
                total += static_cast<double>(ts.tv_sec) + static_cast<double>(ts.tv_nsec) / 1e9;
        }
        return total;
    }
    void clear() {
        std::lock_guard lock(mutex);
        clocks.clear();
    }

private:
    std::mutex mutex;
    std::vector<clockid_t> clocks;
};

// Lets the next run start once the previous connection has given the camera back.
class Releases final : public usbferry::ServerObserver {
public:
    void on_device_released(const std::string&, usbferry::DeviceReleaseReason) override {
        {
            std::lock_guard lock(mutex);
            ++count;
        }
        cv.notify_all();
    }
    void wait_for(int n) {
        std::unique_lock lock(mutex);
        cv.wait(lock, [&] { return count >= n; });
    }

private:
    std::mutex mutex;
    std::condition_variable cv;
    int count = 0;
};

void run(std::uint16_t port, ThreadClocks& clocks, std::size_t frames, std::size_t packets, std::size_t depth,
         bool bus_paced) {
    clocks.clear();
    usbip_test::Connection c("127.0.0.1", port);
    if (c.import_device("1-1").status != 0)
        throw std::runtime_error("import refused");
    const auto camera = usbip_test::enumerate_camera(c);
    usbip_test::probe_and_commit(c, camera);
    usbip_test::set_interface(c, camera.streaming_interface, 1);
    (void)usbip_test::stream_frames(c, camera, 1, packets, depth,
                                    bus_paced); // the first frame starts the clock
    const double cpu_before = clocks.seconds();
    const auto begin = std::chrono::steady_clock::now();
    const auto result = usbip_test::stream_frames(c, camera, frames, packets, depth, bus_paced);
    const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count();
    const double cpu = clocks.seconds() - cpu_before;
    const double per_frame_ms = cpu * 1000.0 / static_cast<double>(result.frames.size());
    std::printf("%-26s %2zu packets x %zu in flight: %zu frames in %.2f s (%.1f fps), %zu URBs (%zu empty), "
                "server CPU %.2f ms per frame = %.3f of the 33.3 ms budget\n",
                bus_paced ? "host paced by the bus:" : "host resubmitting at once:", packets, depth,
                result.frames.size(), wall, static_cast<double>(result.frames.size()) / wall, result.urbs,
                result.empty_urbs, per_frame_ms, per_frame_ms / (1000.0 / 30.0));
}

} // namespace

int main(int argc, char** argv) {
    const std::size_t frames = argc > 1 ? std::stoul(argv[1]) : 90;
    usbferry::set_default_logger(spdlog::null_logger_mt("bench"));
    ThreadClocks clocks;
    usbferry::StringPool pool;
    usbferry::Server server;
    server.set_after_thread_create_callback([&](usbferry::ThreadPurpose purpose, std::thread* thread) {
        if (purpose != usbferry::ThreadPurpose::network)
            clocks.add(thread);
    });
    server.add_device(usbferry_demo::make_demo_camera(pool));
    if (server.start({asio::ip::make_address("127.0.0.1"), 0})) {
        std::fprintf(stderr, "cannot listen\n");
        return 1;
    }
    const auto port = server.endpoint().port();
    Releases releases;
    server.add_observer(&releases);
    // Completions within a frame interval come back empty at once, so a host that resubmits at once
    // keeps the server answering empty URBs; on a real bus each URB takes its packets' bus time.
    int runs = 0;
    for (const bool bus_paced : {false, true}) {
        run(port, clocks, frames, 8, 4, bus_paced);
        releases.wait_for(++runs);
        run(port, clocks, frames, 32, 5, bus_paced); // the shape a UVC host driver typically queues
        releases.wait_for(++runs);
    }
    server.stop();
    return 0;
}
