#pragma once

#include "network/api_result.h"
#include "network/heartbeat_sender.h"
#include "zolte/platform/send_backlog.h"

#include <QHash>
#include <QJsonObject>
#include <QObject>
#include <QString>
#include <array>
#include <functional>
#include <memory>
#include <vector>

class QNetworkAccessManager;
class QNetworkReply;
class QNetworkRequest;
class QTimer;

// 1: the API host by name. 2: the same base at the server's fixed address, with the host name as TLS peer
// name and "Host" header, and without HTTP/2.
enum ApiRoute : qint32 { DefaultHostRoute = 1, FixedAddressRoute = 2 };

using ApiCallback = std::function<void(ApiResult)>;

// The client's only door to the service's REST API: standard headers, two routes, public-key pinning on
// top of ordinary TLS verification, stale replies kept from callers, one replay on route 1 for transient
// route-2 failures of safe requests, and live heartbeats over HTTP/3 when that path works.
class ApiClient : public QObject {
    Q_OBJECT

public:
    // Test seams: the HTTP/3 sender, the clock (milliseconds since the epoch) and the slowest uplink a
    // request's body is given time for (bits per second, above 0).
    using HeartbeatFunction =
        std::function<HeartbeatResult(const QByteArray&, const QList<QByteArray>&, int)>;
    using Clock = std::function<qint64()>;
    // Names one request for `cancel`; 0 names none.
    using RequestId = quint64;

    explicit ApiClient(QObject* parent = nullptr);
    ~ApiClient() override;

    // Sends `method` to `route` (relative to the API base). The callback runs later on this thread
    // exactly once, or never when the reply belongs to an older generation or the request was cancelled.
    RequestId request(const QString& method, const QString& route, const QJsonObject& body,
                      ApiCallback callback, int timeoutMs);
    // Ends a request nobody waits for any more: its connection is reset, so what is left of its body is
    // never sent (the system keeps no more than seconds of it queued, see `watchBacklog`), and its
    // callback never runs. A request already answered, or unknown, changes nothing.
    void cancel(RequestId id);
    // While held, requests wait and go out in their order at the release; one whose generation has
    // passed by then is dropped, as its reply would be. The client's start-up holds them until its
    // window shows its first frame: the first request sets up TLS and may store the installation's id.
    void holdRequests() { m_held = true; }
    void releaseRequests();
    // The Qt transport on an explicit route: a route switch leaves the request there.
    RequestId sendRequest(int route, const QString& method, const QString& routeText, const QJsonObject& body,
                          ApiCallback callback, int timeoutMs);
    // Whether a route works: its policy answers with a valid payload from a pinned peer.
    void probeRoute(int route, std::function<void(bool)> callback);

    // Accepts only 1 or 2; never touches the generation. Reads still on their way over the old route
    // (not sent on an explicit one) go again over the new one at once, so a dead route keeps nobody waiting
    // for its time-out; their callbacks run once, with the new route's answer.
    void setRoute(int route);
    [[nodiscard]] int route() const { return m_route; }
    [[nodiscard]] QString token() const { return m_token; }
    void setToken(const QString& token) { m_token = token; }
    [[nodiscard]] quint64 generation() const { return m_generation; }
    // Every reply of requests sent before is dropped from now on.
    void advanceGeneration() { ++m_generation; }
    // Mutating requests (any method but GET and HEAD, heartbeats included) sent and not yet answered.
    [[nodiscard]] int pendingMutations() const { return m_pendingMutations; }
    // Until when (ms since the epoch) the HTTP/3 heartbeat path is off for a route.
    [[nodiscard]] qint64 curlOffUntil(int route) const;

    void setHeartbeatSender(HeartbeatFunction sender) { m_heartbeatSender = std::move(sender); }
    void setClock(Clock clock) { m_clock = std::move(clock); }
    void setSlowestUplink(qint64 bitsPerSecond);
    // Whether a connection of the process is one of this client's own (test seam).
    [[nodiscard]] bool ownsConnection(zolte::platform::ConnectionId connection) const {
        return m_backlog.owns(connection);
    }
    // The connection that carries a large body on its way, once known; 0 until then (test seam).
    [[nodiscard]] zolte::platform::ConnectionId bodyConnection(RequestId id) const;

signals:
    // The sign-in is no longer valid.
    void unauthorized(const QString& message);

private:
    struct Sent;

    [[nodiscard]] std::shared_ptr<Sent> remember(int route, const QString& method, const QString& routeText,
                                                 const QJsonObject& body, ApiCallback callback,
                                                 int timeoutMs);
    // The request's way out on the current route: HTTP/3 for a heartbeat when that path works, else Qt.
    void dispatch(const std::shared_ptr<Sent>& sent);
    void transmit(const std::shared_ptr<Sent>& sent);
    // The request is over: answered, dropped or cancelled.
    void settle(const Sent& sent);
    [[nodiscard]] QNetworkRequest buildRequest(int route, const QString& routeText, int timeoutMs) const;
    [[nodiscard]] bool isHeartbeat(const QString& method, const QString& routeText,
                                   const QJsonObject& body) const;
    void sendHeartbeat(const std::shared_ptr<Sent>& sent);
    void handleReply(QNetworkReply* reply, const std::shared_ptr<Sent>& sent);
    // This client's own connections to the service (those its replies opened) keep at most a few
    // seconds of what their body delivers (never less than two seconds of the slowest uplink) waiting
    // unsent in the system, and are reset when closed: a cancelled body stops using the link at once, and
    // a small request never waits behind more than those seconds of the person's own upload in the
    // system. No other connection of the process is touched.
    void watchConnection(QNetworkReply* reply, std::vector<zolte::platform::ConnectionId> before);
    // Adopts the connections opened since `before` that carried bytes both ways, and returns them.
    std::vector<zolte::platform::ConnectionId>
    adoptConnectionsOpenedSince(const std::vector<zolte::platform::ConnectionId>& before);
    void watchBacklog(QNetworkReply* reply);
    void followBody(QNetworkReply* reply, const std::shared_ptr<Sent>& sent,
                    std::vector<zolte::platform::ConnectionId> before);
    [[nodiscard]] bool carriesAnotherBody(zolte::platform::ConnectionId connection, const Sent& body) const;
    void endStalledBodies();
    void handleHeartbeatReply(const HeartbeatResult& result, const std::shared_ptr<Sent>& sent);
    static void handleRouteProbeReply(QNetworkReply* reply, const std::function<void(bool)>& callback);

    QString m_token;
    QNetworkAccessManager* m_network;
    quint64 m_generation = 0;
    bool m_held = false;
    std::vector<std::shared_ptr<Sent>> m_heldRequests;
    RequestId m_lastRequestId = 0;
    QHash<RequestId, std::shared_ptr<Sent>> m_unanswered; // sent or held, neither answered nor cancelled
    std::array<qint64, 3> m_curlOffUntil{};
    int m_route = DefaultHostRoute;
    int m_pendingMutations = 0;
    HeartbeatFunction m_heartbeatSender;
    Clock m_clock;
    qint64 m_slowestUplinkBitsPerSecond;
    zolte::platform::SendBacklog m_backlog;
    int m_bodiesOnTheirWay = 0;
    QTimer* m_backlogTimer; // follows what the connections deliver while bodies are on their way
};
