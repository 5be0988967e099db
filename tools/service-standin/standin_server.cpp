#include "standin_server.h"

#include "http_connection.h"

#include <QFile>
#include <QLoggingCategory>
#include <QSslConfiguration>
#include <QSslServer>
#include <QSslSocket>

Q_LOGGING_CATEGORY(standinLog, "zolte.standin")

namespace {

QByteArray replyKey(const QByteArray& method, const QByteArray& target) {
    return method + ' ' + target;
}

// Every request with its headers; the bearer token is a secret and never written out.
void logRequest(const RecordedRequest& request) {
    QByteArray headers;
    for (const auto& [name, value] : request.headers) {
        const bool secret = name.compare("Authorization", Qt::CaseInsensitive) == 0;
        headers += "\n  " + name + ": " + (secret ? QByteArray("<redacted>") : value);
    }
    qCInfo(standinLog).noquote() << request.localAddress.toString() << request.method << request.target
                                 << request.body.size() << "bytes" << headers;
}

} // namespace

QByteArray RecordedRequest::header(const QByteArray& name) const {
    for (const auto& [key, value] : headers)
        if (key.compare(name, Qt::CaseInsensitive) == 0)
            return value;
    return {};
}

ServerIdentity ServerIdentity::load(const QString& chainPem, const QString& keyPem) {
    ServerIdentity identity;
    identity.chain = QSslCertificate::fromPath(chainPem, QSsl::Pem);
    QFile keyFile(keyPem);
    if (keyFile.open(QIODevice::ReadOnly)) {
        const QByteArray pem = keyFile.readAll();
        identity.key = QSslKey(pem, QSsl::Ec, QSsl::Pem);
        if (identity.key.isNull())
            identity.key = QSslKey(pem, QSsl::Rsa, QSsl::Pem);
    }
    return identity;
}

StandinServer::StandinServer(QObject* parent)
    : QObject(parent) {}

StandinServer::~StandinServer() {
    close();
}

bool StandinServer::listen(const QList<QHostAddress>& addresses, quint16 port,
                           const ServerIdentity& identity) {
    close();
    QSslConfiguration configuration = QSslConfiguration::defaultConfiguration();
    configuration.setLocalCertificateChain(identity.chain);
    configuration.setPrivateKey(identity.key);
    configuration.setPeerVerifyMode(QSslSocket::VerifyNone); // clients present no certificate
    for (const QHostAddress& address : addresses) {
        auto* server = new QSslServer(this);
        server->setSslConfiguration(configuration);
        connect(server, &QSslServer::startedEncryptionHandshake, this, [this] { ++m_tlsConnections; });
        connect(server, &QSslServer::pendingConnectionAvailable, this, [this, server] {
            while (auto* socket = qobject_cast<QSslSocket*>(server->nextPendingConnection())) {
                new HttpConnection(socket,
                                   [this](const RecordedRequest& request) { return answer(request); });
            }
        });
        m_servers.append(server);
        if (!server->listen(address, port)) {
            qCWarning(standinLog) << "cannot listen on" << address.toString() << port
                                  << server->errorString();
            close();
            return false;
        }
    }
    return true;
}

void StandinServer::close() {
    qDeleteAll(m_servers);
    m_servers.clear();
}

void StandinServer::setReply(const QByteArray& method, const QByteArray& target, const ScriptedReply& reply) {
    m_replies.insert(replyKey(method, target), reply);
}

ScriptedReply StandinServer::answer(const RecordedRequest& request) {
    logRequest(request);
    m_requests.append(request);
    emit requestReceived(request);
    if (m_handler)
        return m_handler(request);
    if (const auto exact = m_replies.constFind(replyKey(request.method, request.target));
        exact != m_replies.cend())
        return *exact;
    if (const auto byPath = m_replies.constFind(replyKey(request.method, request.path()));
        byPath != m_replies.cend())
        return *byPath;
    return {404, R"({"success":false,"message":"not found"})", {}, "application/json"};
}
