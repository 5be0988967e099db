#include "startup/promotion_handoff.h"

#include "startup/start_arguments.h"
#include "zolte/platform/local_socket.h"

#include <QDeadlineTimer>
#include <QLocalSocket>
#include <QThread>

namespace startup {
namespace {

// Pause between connection attempts while the running instance has no server yet.
constexpr int kRetryPauseMs = 50;

bool connectWithin(QLocalSocket& socket, const QString& serverName, QDeadlineTimer deadline) {
    for (;;) {
        socket.connectToServer(serverName, QIODevice::ReadWrite);
        if (socket.waitForConnected(static_cast<int>(deadline.remainingTime())))
            return true;
        socket.abort();
        if (deadline.remainingTime() <= kRetryPauseMs)
            return false;
        QThread::msleep(kRetryPauseMs);
    }
}

} // namespace

int handOverPromotionLink(const QString& serverName, const QString& link) {
    QLocalSocket socket;
    if (serverName.isEmpty() || !connectWithin(socket, serverName, QDeadlineTimer(kHandOffConnectMs)))
        return kExitHandOffFailed;
    // A server of another user would take the link: it is not the running instance.
    if (!zolte::platform::localPeerIsCurrentUser(socket.socketDescriptor()))
        return kExitHandOffFailed;
    socket.write(link.toLatin1());
    socket.flush();
    if (socket.bytesToWrite() > 0)
        socket.waitForBytesWritten(kHandOffWriteMs);
    return socket.bytesToWrite() == 0 ? kExitNormal : kExitHandOffFailed;
}

} // namespace startup
