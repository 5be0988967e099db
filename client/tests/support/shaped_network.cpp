#include "support/shaped_network.h"

#include <QProcess>
#include <cerrno>
#include <cstring>
#include <sched.h>

namespace {

bool run(const QString& program, const QStringList& arguments) {
    QProcess process;
    process.start(program, arguments);
    return process.waitForFinished(60000) && process.exitStatus() == QProcess::NormalExit &&
           process.exitCode() == 0;
}

} // namespace

QString enterShapedNetwork() {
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
