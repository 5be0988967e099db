/*
 * Delays each new connection until its hello can be parsed, peeking at the socket so that the
 * bytes stay there for the handshake. A read notifier starts each peek and a short timer spaces
 * the retries; accept then hands the descriptor to QSslServer and tags the new socket.
 */
#include "tls_name_server.h"

#include "tls_name.h"

#include <QSocketNotifier>
#include <QSslSocket>
#include <QTimer>
#include <memory>
#include <sys/socket.h>

namespace {

constexpr int kHelloBytes = 16384 + 5;
constexpr int kMaxWaits = 100; // of 5 ms each, for a hello that arrives in pieces
constexpr int kWaitMs = 5;

} // namespace

void TlsNameServer::incomingConnection(qintptr descriptor) {
    auto* notifier = new QSocketNotifier(descriptor, QSocketNotifier::Read, this);
    auto waits = std::make_shared<int>(0);
    connect(notifier, &QSocketNotifier::activated, this, [this, notifier, descriptor, waits] {
        QByteArray bytes(kHelloBytes, Qt::Uninitialized);
        const auto received = ::recv(static_cast<int>(descriptor), bytes.data(), bytes.size(), MSG_PEEK);
        bytes.resize(received > 0 ? received : 0);
        const TlsClientHelloName hello = readTlsServerName(bytes);
        // A closed or failed socket goes straight on, and so does the 100th incomplete peek, after
        // 99 waits or roughly half a second; the name is then empty.
        if (!hello.complete && received > 0 && ++*waits < kMaxWaits) {
            // The rest of the hello is on its way; peeking again at once would only spin.
            notifier->setEnabled(false);
            QTimer::singleShot(kWaitMs, notifier, [notifier] { notifier->setEnabled(true); });
            return;
        }
        notifier->setEnabled(false);
        // The notifier is still emitting this signal, so it cannot be deleted directly here.
        notifier->deleteLater();
        accept(descriptor, hello.name);
    });
}

void TlsNameServer::accept(qintptr descriptor, const QString& name) {
    // The base class returns no socket, so the new one is found by comparing the children before
    // and after the call.
    const QList<QSslSocket*> before = findChildren<QSslSocket*>(Qt::FindDirectChildrenOnly);
    QSslServer::incomingConnection(descriptor);
    for (QSslSocket* socket : findChildren<QSslSocket*>(Qt::FindDirectChildrenOnly))
        if (!before.contains(socket))
            socket->setProperty("tlsName", name);
}
