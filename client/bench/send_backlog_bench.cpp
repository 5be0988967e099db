// A 4 MiB upload over a fast link with 100 ms of round trip, three ways: with no bound on the send queue,
// with the API client's bound (what waits unsent), and with the send-buffer bound it had before (a fixed
// SO_SNDBUF, capped by net.core.wmem_max). Prints min and median over the rounds and the ratio to no bound.
//
// The link is a delay line of our own: two networks of their own joined by two tun devices, whose packets a
// thread carries across 50 ms late each way (the kernel here has no delaying queue discipline). Needs
// root: it makes the networks and sets net.core.wmem_max (a system-wide value) for its run, back after.
//
//   zolte-send-backlog-bench [--rounds N] [--wmem-max BYTES]   (defaults: 5, 212992 as a stock kernel has)

#include "send_backlog_options.h"
#include "zolte/platform/send_backlog.h"

#include <algorithm>
#include <arpa/inet.h>
#include <atomic>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <fcntl.h>
#include <linux/if.h>
#include <linux/if_tun.h>
#include <linux/tcp.h>
#include <netinet/in.h>
#include <poll.h>
#include <sched.h>
#include <string>
#include <sys/ioctl.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;
namespace zp = zolte::platform;

// Both ends rely on this count: the sink answers once it has taken this many bytes, so a sender
// with a smaller body would wait for an answer that does not come.
constexpr std::size_t kUploadBytes = 4 * 1024 * 1024;
// Added once per crossing, so a packet and its reply together wait 2 x 50 = 100 ms.
constexpr auto kOneWayDelay = std::chrono::milliseconds(50);
constexpr std::uint16_t kPort = 443;
constexpr const char* kSenderAddress = "10.201.0.1";
constexpr const char* kSinkAddress = "10.201.0.2";
constexpr int kFloorBytes = 64000; // two seconds of 256 kbit/s, as the client's floor
constexpr const char* kWmemMax = "/proc/sys/net/core/wmem_max";

// Global because a signal handler receives nothing but the signal number. Empty means there is no
// value to put back.
std::string g_savedWmemMax;

// Reads the first line only, up to 63 characters, and trims its end so the text can be written
// back or printed as it is. An unreadable file gives an empty string.
std::string readFile(const char* path) {
    std::string text;
    if (FILE* file = std::fopen(path, "r")) {
        char buffer[64] = {};
        if (std::fgets(buffer, sizeof buffer, file))
            text = buffer;
        std::fclose(file);
    }
    while (!text.empty() && (text.back() == '\n' || text.back() == ' '))
        text.pop_back();
    return text;
}

bool writeFile(const char* path, const std::string& text) {
    FILE* file = std::fopen(path, "w");
    if (!file)
        return false;
    // The text sits in stdio's buffer until the close flushes it, so a value the kernel refuses
    // may show only in the result of fclose. Both results have to count.
    const bool written = std::fputs(text.c_str(), file) >= 0;
    return std::fclose(file) == 0 && written;
}

void restoreWmemMax(int) {
    if (!g_savedWmemMax.empty())
        writeFile(kWmemMax, g_savedWmemMax);
    std::_Exit(130);
}

// The callers join their steps with &&, so the first step that fails makes the whole command fail.
bool shell(const std::string& command) {
    return std::system(command.c_str()) == 0;
}

// IFF_NO_PI leaves out the extra header in front of each packet, so what is read from one device
// can be written to the other unchanged. The descriptor is a blocking one, which is why DelayLine
// polls before each read.
int openTun(const char* name) {
    const int tun = ::open("/dev/net/tun", O_RDWR | O_CLOEXEC);
    ifreq request{};
    request.ifr_flags = IFF_TUN | IFF_NO_PI;
    // The request starts zeroed and at most IFNAMSIZ - 1 characters are copied, so the name stays
    // terminated.
    std::strncpy(request.ifr_name, name, IFNAMSIZ - 1);
    if (tun < 0 || ::ioctl(tun, TUNSETIFF, &request) != 0)
        return -1;
    return tun;
}

// One byte carrying room for one descriptor: what both ends of the hand-over fill in alike.
struct DescriptorMessage {
    char byte = 0;
    iovec part{&byte, 1};
    // CMSG_SPACE includes the padding after the data, and the alignment lets the buffer be used as
    // a cmsghdr.
    alignas(cmsghdr) char control[CMSG_SPACE(sizeof(int))] = {};
    msghdr message{};

    DescriptorMessage() {
        message.msg_iov = &part;
        message.msg_iovlen = 1;
        message.msg_control = control;
        message.msg_controllen = sizeof control;
    }
    // The message points into this very object, so a copy would still refer to the buffers of the
    // first.
    DescriptorMessage(const DescriptorMessage&) = delete;
    DescriptorMessage& operator=(const DescriptorMessage&) = delete;
};

// The kernel gives the receiver a descriptor of its own for the same open device, usually under
// another number. The sender's copy stays open.
bool sendDescriptor(int channel, int descriptor) {
    DescriptorMessage carrier;
    cmsghdr* header = CMSG_FIRSTHDR(&carrier.message);
    header->cmsg_level = SOL_SOCKET;
    header->cmsg_type = SCM_RIGHTS;
    // CMSG_LEN counts the header and the data without the trailing padding, unlike the CMSG_SPACE
    // that sizes the buffer.
    header->cmsg_len = CMSG_LEN(sizeof(int));
    std::memcpy(CMSG_DATA(header), &descriptor, sizeof descriptor);
    return ::sendmsg(channel, &carrier.message, 0) == 1;
}

// Gives -1 when the byte does not arrive or carries no descriptor.
int receiveDescriptor(int channel) {
    DescriptorMessage carrier;
    if (::recvmsg(channel, &carrier.message, 0) != 1)
        return -1;
    const cmsghdr* header = CMSG_FIRSTHDR(&carrier.message);
    int descriptor = -1;
    if (header && header->cmsg_type == SCM_RIGHTS)
        std::memcpy(&descriptor, CMSG_DATA(header), sizeof descriptor);
    return descriptor;
}

// The far end, in a network of its own: takes each upload whole and answers one byte.
[[noreturn]] void runSink(int channel) {
    if (::unshare(CLONE_NEWNET) != 0)
        std::_Exit(1);
    // The device belongs to the network it is made in, yet its descriptor works in any process.
    // That lets the benchmark's one thread carry packets for both networks.
    const int tun = openTun("zbsink");
    if (tun < 0 || !shell(std::string("ip link set lo up && ip addr add ") + kSinkAddress + " peer " +
                          kSenderAddress + " dev zbsink && ip link set zbsink mtu 1500 up"))
        std::_Exit(1);
    const int listener = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    const int yes = 1;
    ::setsockopt(listener, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
    sockaddr_in where{};
    where.sin_family = AF_INET;
    where.sin_port = htons(kPort);
    ::inet_pton(AF_INET, kSinkAddress, &where.sin_addr);
    // The descriptor goes out last, so the port is already listening when the other side can start
    // to connect.
    if (::bind(listener, reinterpret_cast<sockaddr*>(&where), sizeof where) != 0 ||
        ::listen(listener, 8) != 0 || !sendDescriptor(channel, tun))
        std::_Exit(1);
    std::vector<char> sink(256 * 1024);
    for (;;) {
        const int connection = ::accept(listener, nullptr, nullptr);
        if (connection < 0)
            continue;
        std::size_t taken = 0;
        while (taken < kUploadBytes) {
            const ssize_t got = ::recv(connection, sink.data(), sink.size(), 0);
            // The sender closed early or failed; the loop then goes on to the next connection.
            if (got <= 0)
                break;
            taken += std::size_t(got);
        }
        const char done = 1;
        ::send(connection, &done, 1, MSG_NOSIGNAL);
        ::close(connection);
    }
}

// Carries every packet from one tun to the other, each one kOneWayDelay after it came.
class DelayLine {
public:
    DelayLine(int near, int far)
        : m_tuns{near, far} {
        // Started in the constructor's body, when the queues and the stop flag the thread uses are
        // already initialised.
        m_thread = std::thread([this] { run(); });
    }
    ~DelayLine() {
        // The thread waits at most 5 ms in a poll, so it sees the flag soon. Packets still queued
        // are dropped.
        m_stop = true;
        m_thread.join();
    }

private:
    struct Packet {
        Clock::time_point due;
        std::vector<char> bytes;
    };

    void run() {
        std::vector<char> buffer(65536);
        while (!m_stop) {
            const auto now = Clock::now();
            // The longest wait when no packet is due sooner; it also bounds how late the stop flag
            // is noticed.
            int waitMs = 5;
            for (int side = 0; side < 2; ++side) {
                auto& queue = m_queues[side];
                // Every packet gets the same delay, so each queue is in order of due time and
                // looking at the front is enough. A packet read from side 0 is written to side 1,
                // and the other way round.
                while (!queue.empty() && queue.front().due <= now) {
                    (void)!::write(m_tuns[1 - side], queue.front().bytes.data(), queue.front().bytes.size());
                    queue.pop_front();
                }
                // With a front packet due in 3.4 ms the wait becomes 3 ms: rounding down wakes the
                // loop early rather than late.
                if (!queue.empty())
                    waitMs = std::min<int>(waitMs, int(std::chrono::duration_cast<std::chrono::milliseconds>(
                                                           queue.front().due - now)
                                                           .count()));
            }
            pollfd ready[2] = {{m_tuns[0], POLLIN, 0}, {m_tuns[1], POLLIN, 0}};
            if (::poll(ready, 2, std::max(waitMs, 0)) <= 0)
                continue;
            for (int side = 0; side < 2; ++side) {
                if (!(ready[side].revents & POLLIN))
                    continue;
                // The cap returns the loop to packets that have come due even while one side keeps
                // sending.
                for (int packets = 0; packets < 64; ++packets) {
                    const ssize_t got = ::read(m_tuns[side], buffer.data(), buffer.size());
                    if (got <= 0)
                        break;
                    m_queues[side].push_back(
                        {Clock::now() + kOneWayDelay, {buffer.begin(), buffer.begin() + got}});
                    // Asks without waiting whether another packet is there, because a read on an
                    // empty blocking device would hold up both directions.
                    pollfd more{m_tuns[side], POLLIN, 0};
                    if (::poll(&more, 1, 0) != 1)
                        break;
                }
            }
        }
    }

    int m_tuns[2];
    // Indexed by the side a packet was read from, not the one it goes to.
    std::deque<Packet> m_queues[2];
    std::atomic<bool> m_stop{false};
    std::thread m_thread;
};

// The send-buffer bound the client had before: SO_SNDBUF at two seconds of the delivery rate the system
// measures, within the floor and 4 MiB, measured again every 250 ms.
void previousBound(int socket) {
    // Zeroed, so if the query fails the rate counts as 0 and the floor applies.
    tcp_info info{};
    socklen_t length = sizeof info;
    ::getsockopt(socket, IPPROTO_TCP, TCP_INFO, &info, &length);
    // A rate of 1,000,000 bytes a second asks for 2,000,000 bytes, a rate of 0 gives 64,000, and
    // 10,000,000 is held to 4,194,304. The kernel then cuts the request to net.core.wmem_max, so
    // with 212,992 there the first and the last come out the same.
    const int bytes = int(std::clamp(2.0 * double(info.tcpi_delivery_rate), double(kFloorBytes), 4194304.0));
    ::setsockopt(socket, SOL_SOCKET, SO_SNDBUF, &bytes, sizeof bytes);
    // A zero linger time makes close drop unsent data and reset the connection instead of
    // finishing it in the background.
    const linger reset{1, 0};
    ::setsockopt(socket, SOL_SOCKET, SO_LINGER, &reset, sizeof reset);
}

// The values index the times and names in benchmark(), so their order must match the names there.
enum class Bound { None, Unsent, SendBuffer };

// Seconds from the first byte handed over until the far end has all of them; negative on failure.
double upload(Bound bound) {
    const int socket = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
    sockaddr_in where{};
    where.sin_family = AF_INET;
    where.sin_port = htons(kPort);
    ::inet_pton(AF_INET, kSinkAddress, &where.sin_addr);
    // Taken before connecting, so that the connection made here can be told apart as the one
    // missing from this list.
    const std::vector<zp::ConnectionId> before = zp::connectionsToPeerPort(kPort);
    ::connect(socket, reinterpret_cast<sockaddr*>(&where), sizeof where);
    // The socket is non-blocking: connect returns at once and the socket turns writable when the
    // handshake is over.
    pollfd connected{socket, POLLOUT, 0};
    if (::poll(&connected, 1, 10000) != 1) {
        ::close(socket);
        return -1;
    }
    zp::SendBacklog backlog(2.0, kFloorBytes);
    if (bound == Bound::Unsent) {
        for (const zp::ConnectionId id : zp::connectionsToPeerPort(kPort))
            if (std::find(before.begin(), before.end(), id) == before.end())
                backlog.adopt(id);
        backlog.beginBody();
    }

    const std::vector<char> body(kUploadBytes, 'z');
    // The clock starts after the handshake and stops once the answer is back, so each figure
    // includes the answer's own 50 ms crossing.
    const auto start = Clock::now();
    auto lastFollow = start;
    if (bound == Bound::SendBuffer)
        previousBound(socket);
    std::size_t sent = 0;
    char answer = 0;
    bool answered = false;
    while (!answered) {
        // The poll below waits 50 ms at most, so this check comes round even while the socket is
        // stalled.
        if (Clock::now() - lastFollow >= std::chrono::milliseconds(250)) {
            lastFollow = Clock::now();
            if (bound == Bound::Unsent)
                backlog.follow();
            else if (bound == Bound::SendBuffer)
                previousBound(socket);
        }
        // Writability is asked for only while there is body left; afterwards a writable socket
        // would end every poll at once and spin the loop.
        pollfd ready{socket, short(sent < body.size() ? POLLIN | POLLOUT : POLLIN), 0};
        if (::poll(&ready, 1, 50) < 0)
            break;
        if ((ready.revents & POLLOUT) && sent < body.size()) {
            // A non-blocking send may take only part of the rest, so the position moves by what
            // was accepted and the next pass continues from there.
            const ssize_t put = ::send(socket, body.data() + sent, body.size() - sent, MSG_NOSIGNAL);
            if (put > 0)
                sent += std::size_t(put);
        }
        if (ready.revents & (POLLIN | POLLHUP | POLLERR)) {
            // Only the sink's single byte counts as success. A closed or failed connection ends
            // the loop unanswered, which upload() reports as -1.
            answered = ::recv(socket, &answer, 1, 0) == 1;
            if (!answered)
                break;
        }
        if (Clock::now() - start > std::chrono::seconds(120))
            break;
    }
    const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
    ::close(socket);
    return answered ? seconds : -1;
}

struct Figures {
    double min = 0;
    double median = 0;
};

// Needs at least one value, which the command line's minimum of one round provides. For an even
// count the median is the upper middle value: with 4 rounds it is the third smallest.
Figures figures(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return {values.front(), values[values.size() / 2]};
}

int benchmark(int rounds) {
    // Moves this process into an empty network, so the addresses, devices and port used here
    // cannot clash with the machine's own.
    if (::unshare(CLONE_NEWNET) != 0) {
        std::perror("unshare");
        return 1;
    }
    const int near = openTun("zbsend");
    if (near < 0 || !shell(std::string("ip link set lo up && ip addr add ") + kSenderAddress + " peer " +
                           kSinkAddress + " dev zbsend && ip link set zbsend mtu 1500 up")) {
        std::fprintf(stderr, "cannot make the sending side's tun device\n");
        return 1;
    }
    int channel[2];
    if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, channel) != 0)
        return 1;
    // The sink is forked before the delay line's thread exists, and it leaves this network for one
    // of its own.
    const pid_t sink = ::fork();
    if (sink == 0)
        runSink(channel[1]);
    const int far = receiveDescriptor(channel[0]);
    if (far < 0) {
        std::fprintf(stderr, "the far end did not start\n");
        ::kill(sink, SIGKILL);
        ::waitpid(sink, nullptr, 0);
        return 1;
    }
    std::vector<double> times[3];
    {
        // The inner scope joins the carrying thread before the sink is killed.
        DelayLine line(near, far);
        upload(Bound::None); // the first connection warms the route and the delay line
        // The three kinds take turns within a round, so a slow change in the machine's load falls
        // on all of them rather than on one.
        for (int round = 0; round < rounds; ++round)
            for (const Bound bound : {Bound::None, Bound::Unsent, Bound::SendBuffer})
                times[int(bound)].push_back(upload(bound));
    }
    ::kill(sink, SIGKILL);
    ::waitpid(sink, nullptr, 0);

    const char* names[3] = {"no bound", "unsent bound (TCP_NOTSENT_LOWAT)", "send-buffer bound (SO_SNDBUF)"};
    const Figures baseline = figures(times[0]);
    std::printf("4 MiB upload, 100 ms round trip, net.core.wmem_max %s, %d rounds\n",
                readFile(kWmemMax).c_str(), rounds);
    for (int kind = 0; kind < 3; ++kind) {
        // One failed round fails the whole kind: its -1 would sort first and pass for the fastest
        // time.
        if (std::any_of(times[kind].begin(), times[kind].end(), [](double t) { return t < 0; })) {
            std::printf("%-34s failed\n", names[kind]);
            continue;
        }
        const Figures measured = figures(times[kind]);
        std::printf("%-34s min %6.3f s  median %6.3f s  (median %.2f x no bound)\n", names[kind],
                    measured.min, measured.median, measured.median / baseline.median);
    }
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    const bench::SendBacklogCommandLine command =
        bench::readSendBacklogCommandLine(argv[0], std::vector<std::string>(argv + 1, argv + argc));
    if (command.exitNow)
        return *command.exitNow;
    const int rounds = command.options.rounds;
    const std::string& wmemMax = command.options.wmemMax;
    // Read before the value is changed, since this is what gets put back at the end or on a stop
    // signal.
    g_savedWmemMax = readFile(kWmemMax);
    if (g_savedWmemMax.empty() || !writeFile(kWmemMax, wmemMax)) {
        std::fprintf(stderr, "cannot set %s (needs root)\n", kWmemMax);
        return 1;
    }
    std::signal(SIGINT, restoreWmemMax);
    std::signal(SIGTERM, restoreWmemMax);
    // The benchmark runs in a child, in networks of its own; the system-wide value is set back here.
    const pid_t child = ::fork();
    // Stays 1 if the fork fails and there is no child to wait for. WIFEXITED does not take a raw 1
    // for a normal exit, so the program then returns 1.
    int status = 1;
    if (child == 0) {
        const int result = benchmark(rounds);
        // _Exit does not flush stdio, so without this the figures could be lost when the output
        // goes to a file or a pipe.
        std::fflush(stdout);
        std::_Exit(result);
    }
    ::waitpid(child, &status, 0);
    // Reached however the child ended, even by a crash, because the parent only waits for it.
    writeFile(kWmemMax, g_savedWmemMax);
    return WIFEXITED(status) ? WEXITSTATUS(status) : 1;
}
