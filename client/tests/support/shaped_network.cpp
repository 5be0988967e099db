/*
 * Gives the test process a private network with a slow loopback, and lets a test find its busiest
 * upload and cut that flow's way back. The work is done by the `ip`, `tc` and `nft` programs,
 * which run as children and so share the new network. enterShapedNetwork() has to come first,
 * since the other changes would otherwise reach the network the process started in.
 */
#include "support/shaped_network.h"

#include <QDir>
#include <QProcess>
#include <cerrno>
#include <cstring>
#include <linux/tcp.h>
#include <netinet/in.h>
#include <sched.h>
#include <sys/socket.h>

namespace {

bool run(const QString& program, const QStringList& arguments, const QByteArray& input = {}) {
    QProcess process;
    process.start(program, arguments);
    if (!input.isEmpty()) {
        process.write(input);
        // `nft -f -` reads its rules until end of input, so the channel must be closed or the
        // program would wait for more.
        process.closeWriteChannel();
    }
    return process.waitForFinished(60000) && process.exitStatus() == QProcess::NormalExit &&
           process.exitCode() == 0;
}

// Ports are stored in network byte order and converted here. Other socket families give 0, so they
// never match a real peer port.
quint16 portOf(const sockaddr_storage& address) {
    if (address.ss_family == AF_INET)
        return ntohs(reinterpret_cast<const sockaddr_in&>(address).sin_port);
    if (address.ss_family == AF_INET6)
        return ntohs(reinterpret_cast<const sockaddr_in6&>(address).sin6_port);
    return 0;
}

const QString kFilterTable = QStringLiteral("zolte_flow_drops");

} // namespace

QString enterShapedNetwork() {
    // unshare moves only the calling thread; threads and processes it creates later inherit the
    // network. The new loopback starts down, hence the "up" below.
    if (::unshare(CLONE_NEWNET) != 0)
        return QStringLiteral("no network of its own: %1").arg(QString::fromLocal8Bit(std::strerror(errno)));
    // Segments of an ordinary link's size, so the bucket takes them one by one.
    if (!run(QStringLiteral("ip"), {"link", "set", "lo", "mtu", "1500", "up"}) ||
        !shapeLoopback(kTokenBucket))
        return QStringLiteral("ip or tc failed in the test's network");
    return {};
}

bool shapeLoopback(const QStringList& qdisc) {
    return run(QStringLiteral("tc"), QStringList{"qdisc", "replace", "dev", "lo", "root"} + qdisc);
}

BusiestConnection busiestConnectionTo(quint16 peerPort) {
    BusiestConnection busiest;
    // Sockets are not regular files, so QDir lists them only with the System filter.
    const QStringList descriptors =
        QDir(QStringLiteral("/proc/self/fd")).entryList(QDir::Files | QDir::System);
    for (const QString& name : descriptors) {
        const int descriptor = name.toInt();
        sockaddr_storage peer{};
        sockaddr_storage local{};
        socklen_t length = sizeof peer;
        // Fails for descriptors that are not connected sockets, which skips them.
        if (::getpeername(descriptor, reinterpret_cast<sockaddr*>(&peer), &length) != 0 ||
            portOf(peer) != peerPort)
            continue;
        length = sizeof local;
        tcp_info info{};
        socklen_t infoLength = sizeof info;
        if (::getsockname(descriptor, reinterpret_cast<sockaddr*>(&local), &length) != 0 ||
            ::getsockopt(descriptor, IPPROTO_TCP, TCP_INFO, &info, &infoLength) != 0)
            continue;
        // bytes_sent counts repeated bytes too, so they are taken off: 50000 sent, 3000 of them
        // again, and 8000 still queued make 55000 taken.
        const quint64 taken = info.tcpi_bytes_sent - info.tcpi_bytes_retrans + info.tcpi_notsent_bytes;
        quint64 cookie = 0;
        socklen_t cookieLength = sizeof cookie;
        // The strict comparison leaves out connections that took nothing and keeps the earlier one
        // on a tie.
        if (taken > busiest.taken &&
            ::getsockopt(descriptor, SOL_SOCKET, SO_COOKIE, &cookie, &cookieLength) == 0)
            busiest = {portOf(local), taken, cookie};
    }
    return busiest;
}

bool dropFlowArrivals(quint16 fromPort, quint16 toPort) {
    // "add" accepts a table and chain that already exist, so further calls add further drops. The
    // input hook sees packets after the loopback's queue has carried them.
    const QByteArray rules =
        QStringLiteral("add table inet %1\n"
                       "add chain inet %1 arrivals { type filter hook input priority 0; }\n"
                       "add rule inet %1 arrivals tcp sport %2 tcp dport %3 drop\n")
            .arg(kFilterTable)
            .arg(fromPort)
            .arg(toPort)
            .toLatin1();
    return run(QStringLiteral("nft"), {"-f", "-"}, rules);
}

bool passEveryFlow() {
    // Deleting the table removes its chain and all rules in one step; without an earlier drop
    // there is no table, and the result is false.
    return run(QStringLiteral("nft"), {"delete", "table", "inet", kFilterTable});
}
