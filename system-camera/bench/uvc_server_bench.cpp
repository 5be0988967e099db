// What the system camera costs: the real ZolteUvcPoc as its own process, fed live 1280x720 frames by
// the bridge's writer at 30 frames a second, streamed to the test client's UVC host in four shapes (8
// packets x 4 URBs in flight and 32 x 5, resubmitted at once or paced like a bus). Per case, over
// repeated rounds (min and median): frames delivered per second, the CPU time of every server thread
// (read from /proc) per delivered frame, URBs and empty URBs per frame, and one frame's delivery time
// next to a plain loopback TCP transfer of the same 1843200 bytes measured in the same run.
// usage: zolte-uvc-server-bench [rounds = 5]

#include "virtual_output_writer.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <usbferry/asio.h>
#include <usbip_test/camera.h>
#include <usbip_test/client.h>
#include <vector>
#include <zolte/testing/child_process.h>

namespace {

using Clock = std::chrono::steady_clock;
using namespace std::chrono_literals;
namespace fs = std::filesystem;

constexpr int kWidth = 1280;
constexpr int kHeight = 720;
constexpr std::size_t kFrameBytes = std::size_t{kWidth} * kHeight * 2;

double median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values.empty() ? 0.0 : values[values.size() / 2];
}
double minimum(const std::vector<double>& values) {
    return values.empty() ? 0.0 : *std::min_element(values.begin(), values.end());
}

// Run time of each thread of a process in nanoseconds, by thread id.
std::map<int, double> thread_times(unsigned long pid) {
    std::map<int, double> times;
    for (const auto& task : fs::directory_iterator("/proc/" + std::to_string(pid) + "/task")) {
        std::ifstream stat(task.path() / "schedstat");
        double ns = 0;
        if (stat >> ns)
            times[std::stoi(task.path().filename().string())] = ns;
    }
    return times;
}

// The AI picture as the client's bridge publishes it: 30 frames a second on an absolute schedule, a
// bar moving across so that every frame differs.
class BridgeFeed {
public:
    BridgeFeed() {
        if (!m_writer.Start(kWidth, kHeight))
            throw std::runtime_error("the bridge's writer could not take the frame region");
        m_thread = std::thread([this] { run(); });
    }
    ~BridgeFeed() {
        m_stop = true;
        m_thread.join();
        m_writer.StopThread();
    }

private:
    void run() {
        std::vector<std::uint8_t> rgba(std::size_t{kWidth} * kHeight * 4);
        auto due = Clock::now();
        for (int frame = 0; !m_stop; ++frame) {
            const int bar = (frame * 16) % kWidth;
            for (int y = 0; y < kHeight; ++y)
                for (int x = 0; x < kWidth; ++x) {
                    auto* p = &rgba[(std::size_t{static_cast<std::size_t>(y)} * kWidth + x) * 4];
                    const bool on_bar = x >= bar && x < bar + 64;
                    p[0] = on_bar ? 255 : static_cast<std::uint8_t>(x);
                    p[1] = static_cast<std::uint8_t>(y);
                    p[2] = static_cast<std::uint8_t>(frame);
                    p[3] = 255;
                }
            (void)m_writer.Submit(rgba.data(), kWidth, kHeight, kWidth * 4, 0, m_writer.generation());
            due += 33333us;
            std::this_thread::sleep_until(due);
        }
    }

    zolte::VirtualOutputWriter m_writer;
    std::atomic<bool> m_stop{false};
    std::thread m_thread;
};

struct CaseShape {
    const char* name;
    std::size_t packets;
    std::size_t depth;
    bool bus_paced;
    std::size_t frames_per_round;
};

struct Round {
    double fps = 0;
    double cpu_ms_per_frame = 0;
    double urbs_per_frame = 0;
    double empty_per_frame = 0;
    std::map<int, double> thread_ms_per_frame;
};

struct CaseFigures {
    std::vector<Round> rounds;
    std::vector<double> delivery_ms; // one per whole frame
};

// The camera, imported as soon as the previous case's connection has given it back.
usbip_test::Connection import_camera(std::uint16_t port) {
    const auto deadline = Clock::now() + 5s;
    for (;;) {
        usbip_test::Connection c("127.0.0.1", port);
        if (c.import_device("1-1").status == 0)
            return c;
        if (Clock::now() > deadline)
            throw std::runtime_error("the camera refused the import");
        std::this_thread::sleep_for(10ms);
    }
}

CaseFigures run_case(unsigned long server_pid, std::uint16_t port, const CaseShape& shape, int rounds) {
    auto c = import_camera(port);
    const auto camera = usbip_test::enumerate_camera(c);
    usbip_test::probe_and_commit(c, camera);
    usbip_test::set_interface(c, camera.streaming_interface, 1);
    (void)usbip_test::stream_frames(c, camera, 2, shape.packets, shape.depth, shape.bus_paced); // warm-up

    CaseFigures figures;
    for (int r = 0; r < rounds; ++r) {
        const auto before = thread_times(server_pid);
        const auto begin = Clock::now();
        const auto result = usbip_test::stream_frames(c, camera, shape.frames_per_round, shape.packets,
                                                      shape.depth, shape.bus_paced);
        const double seconds = std::chrono::duration<double>(Clock::now() - begin).count();
        const auto after = thread_times(server_pid);
        const double frames = static_cast<double>(result.frames.size());
        Round round;
        round.fps = frames / seconds;
        for (const auto& [tid, ns] : after) {
            const auto it = before.find(tid);
            const double spent_ms = (ns - (it != before.end() ? it->second : 0.0)) / 1e6;
            round.cpu_ms_per_frame += spent_ms / frames;
            round.thread_ms_per_frame[tid] = spent_ms / frames;
        }
        round.urbs_per_frame = static_cast<double>(result.urbs) / frames;
        round.empty_per_frame = static_cast<double>(result.empty_urbs) / frames;
        figures.rounds.push_back(round);
        // A round's first frame may have begun in the URBs the round before drained.
        for (std::size_t i = 1; i < result.frames.size(); ++i) {
            const auto& f = result.frames[i];
            if (f.header_ok && f.bytes.size() == kFrameBytes)
                figures.delivery_ms.push_back(
                    std::chrono::duration<double, std::milli>(f.last_packet - f.first_packet).count());
        }
    }
    return figures;
}

// One plain loopback TCP transfer of a frame's bytes, in milliseconds, repeated: from the moment the
// sending thread is told to write until the last byte is read, as a frame's first URB to its last.
std::vector<double> raw_tcp_transfers(int repeats) {
    asio::io_context io;
    asio::ip::tcp::acceptor acceptor(io, {asio::ip::make_address("127.0.0.1"), 0});
    asio::ip::tcp::socket sender(io), receiver(io);
    sender.connect(acceptor.local_endpoint());
    acceptor.accept(receiver);
    sender.set_option(asio::ip::tcp::no_delay(true));
    std::vector<std::uint8_t> out(kFrameBytes, 0x5A), in(kFrameBytes);
    std::mutex mutex;
    std::condition_variable go;
    int requested = 0;
    std::thread writer([&] {
        for (int done = 0; done < repeats; ++done) {
            std::unique_lock lock(mutex);
            go.wait(lock, [&] { return requested > done; });
            lock.unlock();
            asio::write(sender, asio::buffer(out));
        }
    });
    std::vector<double> ms;
    for (int i = 0; i < repeats; ++i) {
        const auto begin = Clock::now();
        {
            std::lock_guard lock(mutex);
            ++requested;
        }
        go.notify_one();
        asio::read(receiver, asio::buffer(in));
        ms.push_back(std::chrono::duration<double, std::milli>(Clock::now() - begin).count());
    }
    writer.join();
    return ms;
}

std::uint16_t free_port() {
    asio::io_context io;
    asio::ip::tcp::acceptor acceptor(io, {asio::ip::make_address("127.0.0.1"), 0});
    return acceptor.local_endpoint().port();
}

void print_case(const CaseShape& shape, const CaseFigures& f, const std::vector<double>& tcp_ms) {
    auto column = [&](auto member) {
        std::vector<double> values;
        for (const auto& r : f.rounds)
            values.push_back(r.*member);
        return std::pair{minimum(values), median(values)};
    };
    const auto fps = column(&Round::fps);
    const auto cpu = column(&Round::cpu_ms_per_frame);
    const auto urbs = column(&Round::urbs_per_frame);
    const auto empty = column(&Round::empty_per_frame);
    const double tcp_min = minimum(tcp_ms), tcp_median = median(tcp_ms);
    const double delivery_min = minimum(f.delivery_ms), delivery_median = median(f.delivery_ms);
    std::printf(
        "%-30s %5.1f %5.1f   %6.2f %6.2f (%4.2f)   %7.1f %7.1f   %6.2f %6.2f   %6.2f %6.2f (%5.1fx %5.1fx)\n",
        shape.name, fps.first, fps.second, cpu.first, cpu.second, cpu.second / (1000.0 / 30.0), urbs.first,
        urbs.second, empty.first, empty.second, delivery_min, delivery_median, delivery_min / tcp_min,
        delivery_median / tcp_median);
    // The round with the median CPU, thread by thread in the order the server made them.
    auto rounds = f.rounds;
    std::sort(rounds.begin(), rounds.end(),
              [](const Round& a, const Round& b) { return a.cpu_ms_per_frame < b.cpu_ms_per_frame; });
    std::printf("%-30s CPU ms per frame by thread (oldest first):", "");
    for (const auto& [tid, ms] : rounds[rounds.size() / 2].thread_ms_per_frame)
        std::printf(" %.3f", ms);
    std::printf("\n");
}

} // namespace

int main(int argc, char** argv) {
    const int rounds = argc > 1 ? std::max(1, std::atoi(argv[1])) : 5;
    // A folder of its own for the frame region, shared with the server through the environment.
    const fs::path ipc = fs::temp_directory_path() / ("zolte-uvc-bench-" + std::to_string(::getpid()));
    fs::create_directories(ipc);
    ::setenv("ZOLTE_IPC_DIR", ipc.c_str(), 1);
    int exit_code = 0;
    try {
        BridgeFeed feed;
        const std::uint16_t port = free_port();
        auto server = zolte::testing::ChildProcess::start(zolte::testing::siblingProgram("ZolteUvcPoc"),
                                                          {"landscape", "ai", "0", std::to_string(port)});
        if (!server)
            throw std::runtime_error("ZolteUvcPoc did not start");
        bool ready = false;
        while (auto line = server->readLine(15s))
            if ((ready = line->rfind("Zolte UVC ready", 0) == 0))
                break;
        if (!ready)
            throw std::runtime_error("ZolteUvcPoc printed no ready line");
        server->write("live\n");

        const auto tcp_ms = raw_tcp_transfers(30);
        std::printf(
            "ZolteUvcPoc landscape 1280x720 YUY2, live frames from the bridge's writer at 30 fps, %d rounds "
            "a case\n",
            rounds);
        std::printf("raw loopback TCP transfer of %zu bytes: min %.2f ms, median %.2f ms\n\n", kFrameBytes,
                    minimum(tcp_ms), median(tcp_ms));
        std::printf("%-30s %11s   %20s   %15s   %13s   %s\n", "host", "fps min/med", "CPU ms/frame min/med",
                    "URBs/frame", "empty/frame", "frame delivery ms min/med (x TCP)");
        const CaseShape shapes[] = {
            {"resubmitting at once, 8 x 4", 8, 4, false, 30},
            {"resubmitting at once, 32 x 5", 32, 5, false, 30},
            {"paced like a bus, 8 x 4", 8, 4, true, 2},
            {"paced like a bus, 32 x 5", 32, 5, true, 2},
        };
        for (const auto& shape : shapes)
            print_case(shape, run_case(server->pid(), port, shape, rounds), tcp_ms);
        server->write("quit\n");
        (void)server->wait(15s);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "benchmark failed: %s\n", e.what());
        exit_code = 1;
    }
    fs::remove_all(ipc);
    return exit_code;
}
