#pragma once

#include <QByteArray>
#include <QHash>
#include <QHostAddress>
#include <QList>
#include <QObject>
#include <QPair>
#include <QSslCertificate>
#include <QSslKey>
#include <functional>

class QSslServer;

using HeaderList = QList<QPair<QByteArray, QByteArray>>;

// One request as the server received it.
struct RecordedRequest {
    QByteArray method;
    QByteArray target;  // path and query, as sent
    HeaderList headers; // in the order sent
    QByteArray body;
    QHostAddress localAddress; // the address the client connected to

    // The first header of that name (names compare case-insensitively); empty when absent.
    [[nodiscard]] QByteArray header(const QByteArray& name) const;
    [[nodiscard]] QByteArray path() const { return target.left(target.indexOf('?')); }
};

struct ScriptedReply {
    int status = 200;
    QByteArray body;
    HeaderList headers; // beyond Content-Type and Content-Length
    QByteArray contentType = "application/json";
    bool silent = false; // the request is never answered; its connection stays open

    [[nodiscard]] static ScriptedReply none() { return {0, {}, {}, {}, true}; }
};

// A certificate chain and its key, loaded from PEM files.
struct ServerIdentity {
    QList<QSslCertificate> chain; // leaf first
    QSslKey key;
    [[nodiscard]] bool valid() const { return !chain.isEmpty() && !key.isNull(); }
    static ServerIdentity load(const QString& chainPem, const QString& keyPem);
};

// HTTPS/1.1 server with scripted replies: exact method and target first, then method and path; anything
// else gets 404. A handler, when set, answers everything instead.
class StandinServer : public QObject {
    Q_OBJECT

public:
    using Handler = std::function<ScriptedReply(const RecordedRequest&)>;

    explicit StandinServer(QObject* parent = nullptr);
    ~StandinServer() override;

    // Listens on every address at `port`; false (and nothing listening) when one of them fails.
    bool listen(const QList<QHostAddress>& addresses, quint16 port, const ServerIdentity& identity);
    void close();

    void setReply(const QByteArray& method, const QByteArray& target, const ScriptedReply& reply);
    void setHandler(Handler handler) { m_handler = std::move(handler); }

    [[nodiscard]] const QList<RecordedRequest>& requests() const { return m_requests; }
    void clearRequests() { m_requests.clear(); }
    // TLS connections begun, whether or not a request followed.
    [[nodiscard]] int tlsConnections() const { return m_tlsConnections; }

signals:
    void requestReceived(const RecordedRequest& request);

private:
    ScriptedReply answer(const RecordedRequest& request);

    QList<QSslServer*> m_servers;
    QHash<QByteArray, ScriptedReply> m_replies;
    Handler m_handler;
    QList<RecordedRequest> m_requests;
    int m_tlsConnections = 0;
};
