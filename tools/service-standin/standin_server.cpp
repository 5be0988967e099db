/*
 * Answers HTTPS requests from a script, a handler or a service function, and can spoil the
 * service's answers with faults. listen opens one TLS server per address and wraps each accepted
 * socket in an HttpConnection, which calls back into answer for its requests. answer records the
 * request and picks the source of the reply under m_mutex, then runs handler or service code with
 * the mutex released. StandinThread owns such a server on a separate thread and passes listen and
 * close over to it.
 */
#include "standin_server.h"

#include "http_connection.h"
#include "tls_name_server.h"

#include <QFile>
#include <QLoggingCategory>
#include <QMutexLocker>
#include <QSslConfiguration>
#include <QSslSocket>

Q_LOGGING_CATEGORY(standinLog, "zolte.standin")

namespace {

// Replies, queues and faults share this key form, for example "GET /a?b=1". The comparison is byte
// for byte, so the case of the method counts.
QByteArray replyKey(const QByteArray& method, const QByteArray& target) {
    return method + ' ' + target;
}

// Every request with its headers; the bearer token is a secret and never written out.
void logRequest(const RecordedRequest& request) {
    QByteArray headers;
    for (const auto& [name, value] : request.headers) {
        // Header names are case-insensitive in HTTP, so "authorization" has to be caught as well.
        const bool secret = name.compare("Authorization", Qt::CaseInsensitive) == 0;
        headers += "\n  " + name + ": " + (secret ? QByteArray("<redacted>") : value);
    }
    qCInfo(standinLog).noquote() << request.localAddress.toString() << request.tlsName << request.method
                                 << request.target << request.body.size() << "bytes" << headers;
}

// The text goes into a JSON string without escaping, so a message added here must hold no quote or
// backslash.
QByteArray failureMessage(int status) {
    if (status == 401)
        return "登录已失效";
    if (status == 429)
        return "请求过于频繁，请稍后再试";
    if (status >= 500)
        return "服务暂时不可用";
    return "请求失败";
}

} // namespace

RouteFault RouteFault::delay(int ms, int times) {
    RouteFault fault;
    fault.kind = Kind::Delay;
    fault.delayMs = ms;
    fault.times = times;
    // A delay needs the service's own answer to hold back, so the service does act.
    fault.serviceActs = true;
    return fault;
}

RouteFault RouteFault::drop(int times, bool serviceActs) {
    RouteFault fault;
    fault.kind = Kind::Drop;
    fault.times = times;
    fault.serviceActs = serviceActs;
    return fault;
}

RouteFault RouteFault::withhold(int times, bool serviceActs) {
    RouteFault fault = drop(times, serviceActs);
    fault.kind = Kind::Withhold;
    return fault;
}

// The kind stays at its default, Fail, and serviceActs stays false, so the service does not see
// the request unless the caller sets that flag on the result.
RouteFault RouteFault::fail(int status, int times, const QByteArray& code) {
    RouteFault fault;
    fault.status = status;
    fault.times = times;
    fault.code = code;
    return fault;
}

ScriptedReply RouteFault::failReply() const {
    // The JSON is put together by hand and the closing brace comes only in the return. The code is
    // inserted unescaped, so it has to be plain text such as SESSION_REPLACED.
    QByteArray body = R"({"success":false,"message":")" + failureMessage(status) + '"';
    if (!code.isEmpty())
        body += R"(,"code":")" + code + '"';
    return {status, body + '}', {}, "application/json"};
}

QByteArray RecordedRequest::header(const QByteArray& name) const {
    for (const auto& [key, value] : headers)
        if (key.compare(name, Qt::CaseInsensitive) == 0)
            return value;
    return {};
}

QByteArray RecordedRequest::path() const {
    const qsizetype mark = target.indexOf('?');
    return mark < 0 ? target : target.left(mark);
}

// "/a?b=1" gives "b=1"; "/a" and "/a?" both give an empty query.
QByteArray RecordedRequest::query() const {
    const qsizetype mark = target.indexOf('?');
    return mark < 0 ? QByteArray() : target.mid(mark + 1);
}

QUrlQuery RecordedRequest::queryItems() const {
    return QUrlQuery(QString::fromLatin1(query()));
}

ServerIdentity ServerIdentity::load(const QString& chainPem, const QString& keyPem) {
    ServerIdentity identity;
    identity.chain = QSslCertificate::fromPath(chainPem, QSsl::Pem);
    QFile keyFile(keyPem);
    if (keyFile.open(QIODevice::ReadOnly)) {
        const QByteArray pem = keyFile.readAll();
        // QSslKey has to be told the algorithm and is null when the PEM does not match it, so EC
        // is tried first and then RSA. An unreadable file also leaves the key null, which valid()
        // reports.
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
    // A second call replaces the earlier listeners, while the request log, the connection records
    // and the counters carry on.
    close();
    m_listenError = QAbstractSocket::UnknownSocketError;
    QSslConfiguration configuration = QSslConfiguration::defaultConfiguration();
    configuration.setLocalCertificateChain(identity.chain);
    configuration.setPrivateKey(identity.key);
    configuration.setPeerVerifyMode(QSslSocket::VerifyNone); // clients present no certificate
    for (const QHostAddress& address : addresses) {
        auto* server = new TlsNameServer(this);
        server->setSslConfiguration(configuration);
        connect(server, &QSslServer::startedEncryptionHandshake, this, [this] { ++m_tlsConnections; });
        connect(server, &QSslServer::pendingConnectionAvailable, this, [this, server] {
            while (auto* socket = qobject_cast<QSslSocket*>(server->nextPendingConnection())) {
                qsizetype index = 0;
                {
                    // The lock ends before the HttpConnection is made, because readPace() takes
                    // the same non-recursive mutex and would deadlock. The callback keeps an
                    // index, not a reference, since appending can move the records; records are
                    // therefore never removed.
                    const QMutexLocker lock(&m_mutex);
                    index = m_connections.size();
                    m_connections.append(ConnectionRecord{});
                }
                auto* connection = new HttpConnection(
                    socket, [this](const RecordedRequest& request) { return answer(request); }, readPace(),
                    [this, index](qsizetype bytesRead, bool open) {
                        const QMutexLocker lock(&m_mutex);
                        m_connections[index] = {bytesRead, open};
                    });
                // With the connection as context object, Qt drops this link when the connection is
                // destroyed, so the captured pointer is not used afterwards. The pace is read anew
                // when the signal arrives.
                connect(this, &StandinServer::openConnectionsRepaced, connection,
                        [this, connection] { connection->setPace(readPace()); });
                connect(this, &StandinServer::heldReleased, connection, &HttpConnection::releaseHeld);
                // The count stays right only if each holding(true) is followed by one
                // holding(false).
                connect(connection, &HttpConnection::holding, this,
                        [this](bool held) { m_heldReplies += held ? 1 : -1; });
            }
        });
        // Added before listening starts, so that close() also deletes the server that fails.
        m_servers.append(server);
        if (!server->listen(address, port)) {
            qCWarning(standinLog) << "cannot listen on" << address.toString() << port
                                  << server->errorString();
            // Read before close(), which deletes this server along with those already listening.
            m_listenError = server->serverError();
            close();
            return false;
        }
    }
    return true;
}

// Deletes the servers directly, so it has to run on the thread they live on.
void StandinServer::close() {
    qDeleteAll(m_servers);
    m_servers.clear();
}

void StandinServer::setReply(const QByteArray& method, const QByteArray& target, const ScriptedReply& reply) {
    const QMutexLocker lock(&m_mutex);
    m_replies.insert(replyKey(method, target), reply);
}

void StandinServer::queueReply(const QByteArray& method, const QByteArray& target,
                               const ScriptedReply& reply) {
    const QMutexLocker lock(&m_mutex);
    m_queued[replyKey(method, target)].append(reply);
}

void StandinServer::clearReplies() {
    const QMutexLocker lock(&m_mutex);
    m_replies.clear();
    m_queued.clear();
}

void StandinServer::setHandler(Handler handler) {
    const QMutexLocker lock(&m_mutex);
    m_handler = std::move(handler);
}

void StandinServer::setService(Handler service) {
    const QMutexLocker lock(&m_mutex);
    m_service = std::move(service);
}

// The path must come without a query: takeFault looks up request.path(), so a key holding "?"
// would never match.
void StandinServer::addFault(const QByteArray& method, const QByteArray& path, const RouteFault& fault) {
    const QMutexLocker lock(&m_mutex);
    m_faults[replyKey(method, path)].append(fault);
}

void StandinServer::clearFaults() {
    const QMutexLocker lock(&m_mutex);
    m_faults.clear();
}

void StandinServer::setReadPace(ReadPace pace, PaceScope scope) {
    {
        const QMutexLocker lock(&m_mutex);
        m_readPace = pace;
    }
    // Emitted after the lock is released, because the connected slots call readPace(), which locks
    // again.
    if (scope == PaceScope::EveryConnection)
        emit openConnectionsRepaced(); // reaches the connections on the server's thread
}

ReadPace StandinServer::readPace() const {
    const QMutexLocker lock(&m_mutex);
    return m_readPace;
}

QList<RecordedRequest> StandinServer::requestLog() const {
    const QMutexLocker lock(&m_mutex);
    return m_requests;
}

QList<ConnectionRecord> StandinServer::connections() const {
    const QMutexLocker lock(&m_mutex);
    return m_connections;
}

void StandinServer::clearRequests() {
    const QMutexLocker lock(&m_mutex);
    m_requests.clear();
}

// Expects the caller to hold m_mutex. Both queues are tried before the standing replies, so for
// "/a?x=1" a reply queued for "/a" wins over a standing one for the full target.
std::optional<ScriptedReply> StandinServer::scripted(const RecordedRequest& request) {
    for (const QByteArray& key :
         {replyKey(request.method, request.target), replyKey(request.method, request.path())}) {
        const auto queued = m_queued.find(key);
        // A used-up queue stays in the hash as an empty list, hence the second test.
        if (queued != m_queued.end() && !queued->isEmpty())
            return queued->takeFirst();
    }
    for (const QByteArray& key :
         {replyKey(request.method, request.target), replyKey(request.method, request.path())}) {
        if (const auto standing = m_replies.constFind(key); standing != m_replies.cend())
            return *standing;
    }
    return std::nullopt;
}

// Expects the caller to hold m_mutex, since it changes the stored count.
std::optional<RouteFault> StandinServer::takeFault(const RecordedRequest& request) {
    const auto laid = m_faults.find(replyKey(request.method, request.path()));
    if (laid == m_faults.end() || laid->isEmpty())
        return std::nullopt;
    RouteFault& first = laid->first();
    const RouteFault fault = first;
    // A count of 2 goes to 1, then to 0, where the fault is removed and the next one moves up. A
    // count of -1 is not lowered, so faults laid behind it wait until clearFaults.
    if (first.times > 0 && --first.times == 0)
        laid->removeFirst();
    return fault;
}

// The service's answer (404 without one) with the route's fault laid on it.
ScriptedReply StandinServer::serve(const Handler& service, const RecordedRequest& request,
                                   const std::optional<RouteFault>& fault) const {
    using Kind = RouteFault::Kind;
    // Here the request is lost before the service sees it, so the service's state does not change.
    // Delay is left out because it needs the real answer.
    if (fault && !fault->serviceActs && fault->kind != Kind::Delay) {
        if (fault->kind == Kind::Fail)
            return fault->failReply();
        ScriptedReply lost;
        lost.delivery =
            fault->kind == Kind::Drop ? ScriptedReply::Delivery::Drop : ScriptedReply::Delivery::Withhold;
        return lost;
    }
    ScriptedReply reply =
        service ? service(request)
                : ScriptedReply{404, R"({"success":false,"message":"not found"})", {}, "application/json"};
    if (!fault)
        return reply;
    // From here the service has already acted. A delay adds to the reply's own, so 200 and 500 ms
    // make 700; Drop and Withhold change only the delivery, while Fail replaces the whole reply.
    switch (fault->kind) {
    case Kind::Delay:
        reply.delayMs += fault->delayMs;
        break;
    case Kind::Drop:
        reply.delivery = ScriptedReply::Delivery::Drop;
        break;
    case Kind::Withhold:
        reply.delivery = ScriptedReply::Delivery::Withhold;
        break;
    case Kind::Fail:
        reply = fault->failReply();
        break;
    }
    return reply;
}

ScriptedReply StandinServer::answer(const RecordedRequest& request) {
    logRequest(request);
    Handler handler;
    Handler service;
    std::optional<ScriptedReply> reply;
    std::optional<RouteFault> fault;
    {
        const QMutexLocker lock(&m_mutex);
        m_requests.append(request);
        handler = m_handler;
        service = m_service;
        // With a handler set, no queued reply is used up.
        if (!handler)
            reply = scripted(request);
        // A fault is taken only when the script has no answer, so scripted requests do not lower
        // its count.
        if (!handler && !reply)
            fault = takeFault(request);
    }
    // The request is already in the log and the mutex is free, so a directly connected slot may
    // call requestLog().
    emit requestReceived(request);
    // Runs on a copy taken under the lock, so the handler may itself call setReply or setHandler
    // without a deadlock.
    if (handler)
        return handler(request);
    if (reply)
        return *reply;
    return serve(service, request, fault);
}

StandinThread::StandinThread()
    : m_server(new StandinServer) {
    m_thread.setObjectName(QStringLiteral("ServiceStandin"));
    // Qt moves only objects without a parent, so the server is created without one.
    m_server->moveToThread(&m_thread);
    // The server is deleted on its own thread as that thread finishes; nothing else deletes it.
    connect(&m_thread, &QThread::finished, m_server, &QObject::deleteLater);
    connect(m_server, &StandinServer::requestReceived, this, &StandinThread::requestReceived);
    m_thread.start();
}

StandinThread::~StandinThread() {
    // The servers are closed while the event loop still runs, as the blocking call needs it.
    // Calling this from m_thread itself would deadlock.
    QMetaObject::invokeMethod(
        m_server, [server = m_server] { server->close(); }, Qt::BlockingQueuedConnection);
    m_thread.quit();
    // A QThread must not be destroyed while running, so the destructor waits for the loop to end.
    m_thread.wait();
}

bool StandinThread::listen(const QList<QHostAddress>& addresses, quint16 port,
                           const ServerIdentity& identity) {
    bool listening = false;
    // Capturing locals by reference works because the call blocks until the lambda has run; like
    // the destructor, this must not be called from m_thread.
    QMetaObject::invokeMethod(
        m_server, [&] { listening = m_server->listen(addresses, port, identity); },
        Qt::BlockingQueuedConnection);
    return listening;
}
