#pragma once

#include <QAbstractSocket>
#include <QByteArray>
#include <QHash>
#include <QHostAddress>
#include <QList>
#include <QMutex>
#include <QObject>
#include <QPair>
#include <QSslCertificate>
#include <QSslKey>
#include <QThread>
#include <QUrlQuery>
#include <atomic>
#include <functional>
#include <optional>

class TlsNameServer;

using HeaderList = QList<QPair<QByteArray, QByteArray>>;

// One request as the server received it.
struct RecordedRequest {
    QByteArray method;
    QByteArray target;  // path and query, as sent
    HeaderList headers; // in the order sent
    QByteArray body;
    QHostAddress localAddress; // the address the client connected to
    QString tlsName;           // the server name the client asked for in its TLS hello (SNI)

    // The first header of that name (names compare case-insensitively); empty when absent.
    [[nodiscard]] QByteArray header(const QByteArray& name) const;
    [[nodiscard]] QByteArray path() const;
    // The query after "?" (empty when none), and its items decoded.
    [[nodiscard]] QByteArray query() const;
    [[nodiscard]] QUrlQuery queryItems() const;
};

struct ScriptedReply {
    // Answer: reply (after `delayMs`). Withhold: never reply, keep the connection open (the client times
    // out). Drop: close the connection without a reply (after `delayMs`). Endless: the status and a
    // chunked body that starts with `body` and never ends, written as fast as the client reads. Drip:
    // the status and a Content-Length head at once, then `body` one byte every `dripMs`. Held: reply as
    // Answer once the test calls StandinServer::releaseHeld (the service answering late, for as long as a
    // test needs); a connection the client closes meanwhile gets nothing.
    enum class Delivery { Answer, Withhold, Drop, Endless, Drip, Held };

    int status = 200;
    QByteArray body;
    HeaderList headers; // beyond Content-Type and Content-Length
    QByteArray contentType = "application/json";
    int delayMs = 0;
    Delivery delivery = Delivery::Answer;
    int dripMs = 1000; // Drip

    // A request that is never answered; its connection stays open.
    [[nodiscard]] static ScriptedReply none() {
        ScriptedReply reply;
        reply.delivery = Delivery::Withhold;
        return reply;
    }
};

// How fast the server reads what clients send: at most `bytes` every `everyMs` per connection, so a large
// body takes its time as on a slow uplink; the system's socket buffers stay its own. The first
// `atOnceBytes` a connection carries are read as they come, so small requests are answered before a
// large body stalls. The default reads everything as it comes.
struct ReadPace {
    qsizetype bytes = 0;
    int everyMs = 0;
    qsizetype atOnceBytes = 0;
    [[nodiscard]] bool paced() const { return bytes > 0 && everyMs > 0; }
};

// Which connections a change of the read pace reaches: those accepted from then on, or the open ones too
// (the network itself changed, for every connection a client keeps).
enum class PaceScope { NewConnections, EveryConnection };

// One connection as the server saw it: the bytes read from the client so far, and whether the client is
// still connected.
struct ConnectionRecord {
    qsizetype bytesRead = 0;
    bool open = true;
};

// A certificate chain and its key, loaded from PEM files.
struct ServerIdentity {
    QList<QSslCertificate> chain; // leaf first
    QSslKey key;
    [[nodiscard]] bool valid() const { return !chain.isEmpty() && !key.isNull(); }
    static ServerIdentity load(const QString& chainPem, const QString& keyPem);
};

// A fault laid on a route: the service's own answer delayed, or the request dropped, left unanswered or
// failed with an HTTP status. `serviceActs` decides whether the service still handles the request first
// (its reply is then lost or replaced), or whether the request never reaches it.
struct RouteFault {
    enum class Kind { Delay, Drop, Withhold, Fail };

    Kind kind = Kind::Fail;
    int delayMs = 0;          // Delay
    int status = 503;         // Fail
    QByteArray code;          // Fail: the reply's "code" (e.g. "SESSION_REPLACED")
    int times = -1;           // how many requests it hits; -1 for every one
    bool serviceActs = false; // Drop, Withhold and Fail: the service handles the request anyway

    [[nodiscard]] static RouteFault delay(int ms, int times = -1);
    [[nodiscard]] static RouteFault drop(int times = -1, bool serviceActs = false);
    [[nodiscard]] static RouteFault withhold(int times = -1, bool serviceActs = false);
    [[nodiscard]] static RouteFault fail(int status, int times = -1, const QByteArray& code = {});
    // The reply a Fail gives: the status with the service's usual error body.
    [[nodiscard]] ScriptedReply failReply() const;
};

// HTTPS/1.1 server with scripted replies: a queued one-shot reply for the exact method and target, then
// for method and path; then the standing reply for the exact target, then for the path. What the script
// does not answer goes to the service, when one is set (faults laid on its route apply), else gets 404.
// A handler, when set, answers everything instead (on the server's thread). The script, the faults and
// the request log may be used from another thread than the server's (StandinThread runs it on its own).
class StandinServer : public QObject {
    Q_OBJECT

public:
    using Handler = std::function<ScriptedReply(const RecordedRequest&)>;

    explicit StandinServer(QObject* parent = nullptr);
    ~StandinServer() override;

    // Listens on every address at `port`; false (and nothing listening) when one of them fails.
    bool listen(const QList<QHostAddress>& addresses, quint16 port, const ServerIdentity& identity);
    // Why the last `listen` failed: QAbstractSocket::SocketAccessError where the port needs a privilege
    // this process lacks, AddressInUseError where another program holds it.
    [[nodiscard]] QAbstractSocket::SocketError listenError() const { return m_listenError; }
    void close();

    // The standing reply of a method and target (or path).
    void setReply(const QByteArray& method, const QByteArray& target, const ScriptedReply& reply);
    // A reply used once, before the standing one; several queue up in order.
    void queueReply(const QByteArray& method, const QByteArray& target, const ScriptedReply& reply);
    // Forgets every standing and queued reply.
    void clearReplies();
    void setHandler(Handler handler);
    // The behaviour of the service for what the script leaves unanswered (called on the server's thread).
    void setService(Handler service);
    // A fault on every request of a method and path (the target without its query), after those already
    // laid there are used up. Faults apply to what the script leaves unanswered.
    void addFault(const QByteArray& method, const QByteArray& path, const RouteFault& fault);
    void clearFaults();
    // The pace of connections accepted from now on, and with EveryConnection of the open ones too.
    void setReadPace(ReadPace pace, PaceScope scope = PaceScope::NewConnections);

    // The log, for callers on the server's thread.
    [[nodiscard]] const QList<RecordedRequest>& requests() const { return m_requests; }
    // A copy of the log, for any thread.
    [[nodiscard]] QList<RecordedRequest> requestLog() const;
    void clearRequests();
    // TLS connections begun, whether or not a request followed.
    [[nodiscard]] int tlsConnections() const { return m_tlsConnections; }
    // Replies held (Delivery::Held) on open connections; `releaseHeld` sends them all (any thread).
    [[nodiscard]] int heldReplies() const { return m_heldReplies; }
    void releaseHeld() { emit heldReleased(); }
    // Every connection accepted so far, in the order accepted (any thread).
    [[nodiscard]] QList<ConnectionRecord> connections() const;

signals:
    void requestReceived(const RecordedRequest& request);
    // The open connections take the pace now set.
    void openConnectionsRepaced();
    // The held replies go out.
    void heldReleased();

private:
    [[nodiscard]] ReadPace readPace() const;
    ScriptedReply answer(const RecordedRequest& request);
    [[nodiscard]] std::optional<ScriptedReply> scripted(const RecordedRequest& request);
    [[nodiscard]] std::optional<RouteFault> takeFault(const RecordedRequest& request);
    [[nodiscard]] ScriptedReply serve(const Handler& service, const RecordedRequest& request,
                                      const std::optional<RouteFault>& fault) const;

    QList<TlsNameServer*> m_servers;
    mutable QMutex m_mutex; // guards the script, the handlers, the faults and the log
    QHash<QByteArray, ScriptedReply> m_replies;
    QHash<QByteArray, QList<ScriptedReply>> m_queued;
    Handler m_handler;
    Handler m_service;
    QHash<QByteArray, QList<RouteFault>> m_faults;
    QList<RecordedRequest> m_requests;
    QList<ConnectionRecord> m_connections;
    ReadPace m_readPace;
    std::atomic<int> m_tlsConnections = 0;
    std::atomic<int> m_heldReplies = 0;
    QAbstractSocket::SocketError m_listenError = QAbstractSocket::UnknownSocketError;
};

// A StandinServer on a thread of its own, so replies go out whatever the test's thread is doing. The
// script and the log are used through `server()` from any thread; `requestReceived` arrives on the
// thread that made this object.
class StandinThread : public QObject {
    Q_OBJECT

public:
    StandinThread();
    ~StandinThread() override;

    // Starts the thread and listens there; false when an address cannot be bound.
    bool listen(const QList<QHostAddress>& addresses, quint16 port, const ServerIdentity& identity);
    [[nodiscard]] StandinServer& server() { return *m_server; }
    [[nodiscard]] const StandinServer& server() const { return *m_server; }

signals:
    void requestReceived(const RecordedRequest& request);

private:
    QThread m_thread;
    StandinServer* m_server; // lives on m_thread
};
