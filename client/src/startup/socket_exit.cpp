/*
 * Keeps a lock-guarded list of socket names whose files one exit handler removes; a server that
 * closes in order takes its name off first.
 */
#include "startup/socket_exit.h"

#include "zolte/platform/exit_cleanup.h"

#include <QLocalServer>
#include <QStringList>
#include <mutex>
#include <utility>

namespace startup {
namespace {

std::mutex socketsLock;

// Never freed: the exit handler reads it after other finalizers ran.
QStringList& socketsToRemove() {
    static auto* const names = new QStringList;
    return *names;
}

void removeSockets() {
    QStringList names;
    {
        // The list is emptied under the lock and the files are removed after it is released, so a
        // second run finds nothing left to do.
        const std::lock_guard guard(socketsLock);
        names = std::exchange(socketsToRemove(), {});
    }
    for (const QString& name : std::as_const(names))
        QLocalServer::removeServer(name);
}

} // namespace

void removeSocketAtExit(const QString& serverName) {
    static std::once_flag registered;
    // However many names are added, the handler is registered once.
    std::call_once(registered, [] { zolte::platform::cleanUpAtExit(removeSockets); });
    const std::lock_guard guard(socketsLock);
    if (!socketsToRemove().contains(serverName))
        socketsToRemove().append(serverName);
}

void forgetSocketAtExit(const QString& serverName) {
    const std::lock_guard guard(socketsLock);
    socketsToRemove().removeAll(serverName);
}

} // namespace startup
