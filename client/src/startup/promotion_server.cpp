#include "startup/promotion_server.h"

#include "startup/promotion_link.h"
#include "startup/socket_exit.h"

#include <QCryptographicHash>
#include <QDir>
#include <QLocalSocket>
#include <QTimer>
#include <QWindow>

namespace startup {
namespace {

// One byte more than a link, so an over-long message shows as such instead of as a link.
constexpr qint64 kReadBufferSize = kPromotionLinkLength + 1;

} // namespace

QString promotionServerName(const QString& dataFolder, const std::filesystem::path& sessionFolderBase) {
    const QByteArray digest = QCryptographicHash::hash(dataFolder.toUtf8(), QCryptographicHash::Sha256);
    const QString name = QStringLiteral("ZoltePromotion-") + QString::fromLatin1(digest.toHex());
    const std::optional<std::filesystem::path> folder =
        zolte::platform::localSocketFolder(static_cast<std::size_t>(name.size()), sessionFolderBase);
    if (!folder)
        return {};
    return folder->empty() ? name : QDir(QString::fromStdString(folder->string())).filePath(name);
}

PromotionLinkServer::PromotionLinkServer(LinkSink sink, QObject* parent)
    : QObject(parent)
    , m_sink(std::move(sink)) {
    m_server.setSocketOptions(QLocalServer::UserAccessOption);
    connect(&m_server, &QLocalServer::newConnection, this, &PromotionLinkServer::acceptPromotionConnection);
    m_relisten.setInterval(kRelistenPauseMs);
    connect(&m_relisten, &QTimer::timeout, this, &PromotionLinkServer::keepListening);
}

PromotionLinkServer::~PromotionLinkServer() {
    if (!m_name.isEmpty())
        forgetSocketAtExit(m_name); // the server removes its file as it closes
}

bool PromotionLinkServer::listen(const QString& name) {
    if (name.isEmpty())
        return false;
    m_name = name;
    // Only the first instance listens, so a socket file left under this name belongs to an instance that
    // died without closing it (Windows pipes vanish with their process; Unix socket files do not).
    QLocalServer::removeServer(name);
    const bool listening = m_server.listen(name);
    if (listening) {
        removeSocketAtExit(name);
        m_relisten.start();
    }
    return listening;
}

// Qt gives no signal when a failed accept closes the server: look after each pause, and listen again
// under the same name while the failure lasts.
void PromotionLinkServer::keepListening() {
    if (m_server.isListening())
        return;
    QLocalServer::removeServer(m_name);
    if (m_server.listen(m_name))
        qInfo("promotion hand-off server listens again");
}

void PromotionLinkServer::acceptPromotionConnection() {
    while (QLocalSocket* socket = m_server.nextPendingConnection()) {
        if (!zolte::platform::localPeerIsCurrentUser(socket->socketDescriptor())) {
            qWarning("promotion hand-off server: a connection of another user was dropped");
            socket->abort();
            socket->deleteLater();
            continue;
        }
        if (m_held.size() >= kMaxHeldConnections)
            closeOldestConnection();
        holdConnection(socket);
    }
}

void PromotionLinkServer::holdConnection(QLocalSocket* socket) {
    m_held.append(socket);
    connect(socket, &QObject::destroyed, this, [this, socket] { m_held.removeOne(socket); });
    socket->setReadBufferSize(kReadBufferSize);
    connect(socket, &QLocalSocket::readyRead, this, [this, socket] { readPromotionLink(socket); });
    connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
    QTimer::singleShot(kConnectionLifetimeMs, socket, &QObject::deleteLater);
    if (socket->bytesAvailable() >= kPromotionLinkLength)
        readPromotionLink(socket);
}

// Makes room for a new connection: the oldest one gets what has arrived on it by now, and its
// descriptor is closed at once.
void PromotionLinkServer::closeOldestConnection() {
    QLocalSocket* oldest = m_held.takeFirst();
    oldest->waitForReadyRead(0);
    readPromotionLink(oldest);
    oldest->abort();
    oldest->deleteLater();
}

void PromotionLinkServer::readPromotionLink(QLocalSocket* socket) {
    if (socket->bytesAvailable() < kPromotionLinkLength)
        return;
    const QString text = QString::fromLatin1(socket->readAll());
    if (isPromotionLink(text)) {
        m_sink(text);
        bringWindowForward();
    }
    socket->disconnectFromServer();
}

void PromotionLinkServer::bringWindowForward() {
    if (!m_window)
        return;
    m_window->show();
    m_window->raise();
    m_window->requestActivate();
}

} // namespace startup
