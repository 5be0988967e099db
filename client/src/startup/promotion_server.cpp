#include "startup/promotion_server.h"

#include "startup/promotion_link.h"

#include <QCryptographicHash>
#include <QLocalSocket>
#include <QTimer>
#include <QWindow>

namespace startup {
namespace {

// One byte more than a link, so an over-long message shows as such instead of as a link.
constexpr qint64 kReadBufferSize = kPromotionLinkLength + 1;

} // namespace

QString promotionServerName(const QString& dataFolder) {
    const QByteArray digest = QCryptographicHash::hash(dataFolder.toUtf8(), QCryptographicHash::Sha256);
    return QStringLiteral("ZoltePromotion-") + QString::fromLatin1(digest.toHex());
}

PromotionLinkServer::PromotionLinkServer(LinkSink sink, QObject* parent)
    : QObject(parent)
    , m_sink(std::move(sink)) {
    m_server.setSocketOptions(QLocalServer::UserAccessOption);
    connect(&m_server, &QLocalServer::newConnection, this, &PromotionLinkServer::acceptPromotionConnection);
}

bool PromotionLinkServer::listen(const QString& name) {
    // Only the first instance listens, so a socket file left under this name belongs to an instance that
    // died without closing it (Windows pipes vanish with their process; Unix socket files do not).
    QLocalServer::removeServer(name);
    return m_server.listen(name);
}

void PromotionLinkServer::acceptPromotionConnection() {
    while (QLocalSocket* socket = m_server.nextPendingConnection()) {
        socket->setReadBufferSize(kReadBufferSize);
        connect(socket, &QLocalSocket::readyRead, this, [this, socket] { readPromotionLink(socket); });
        connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
        QTimer::singleShot(kConnectionLifetimeMs, socket, &QObject::deleteLater);
        if (socket->bytesAvailable() >= kPromotionLinkLength)
            readPromotionLink(socket);
    }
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
