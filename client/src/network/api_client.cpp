#include "network/api_client.h"

#include "network/api_messages.h"
#include "network/installation.h"
#include "network/key_pins.h"
#include "network/service_text.h"
#include "network/tls_trust.h"
#include "ui_text.h"
#include "zolte/build_settings.h"
#include "zolte/platform/body_stall.h"
#include "zolte/platform/send_backlog.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QElapsedTimer>
#include <QFutureWatcher>
#include <QJsonDocument>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QPointer>
#include <QThreadPool>
#include <QTimer>
#include <QtConcurrent>
#include <algorithm>
#include <chrono>
#include <cstdint>
#include <limits>
#include <optional>
#include <utility>

namespace {

const QString kHeartbeatRoute = QStringLiteral("account/live/heartbeat");

// The largest answer a route may give; a larger one is cut off and fails. Every answer is a JSON
// document: lists of orders and credit entries come a page at a time, everything else is one object.
constexpr qint64 kMaxReplyBytes = 4 * 1024 * 1024;
constexpr qint64 kMaxListReplyBytes = 8 * 1024 * 1024;
constexpr qint64 kMaxProbeReplyBytes = 64 * 1024;

qint64 replyLimit(const QString& routeText) {
    return routeText.startsWith(QLatin1String("account/orders?")) ||
                   routeText.startsWith(QLatin1String("account/bills?"))
               ? kMaxListReplyBytes
               : kMaxReplyBytes;
}

// The slowest uplink a request's body is given time for, unless a test says otherwise.
constexpr qint64 kSlowestUplinkBitsPerSecond = 256000;

// How much of what a connection delivers the system may hold unsent for it, and how often that is
// measured again while a body is on its way.
constexpr double kBacklogSeconds = 2.0;
constexpr int kBacklogCheckMs = 250;

// The service's port: every API base is https on the default port.
constexpr std::uint16_t kServicePort = 443;

int backlogFloorBytes(qint64 slowestUplinkBitsPerSecond) {
    return int(kBacklogSeconds * double(slowestUplinkBitsPerSecond) / 8);
}

// The longest a request may take from its send to its end: its time-out, and the time its body takes at
// half the slowest uplink served. A link of that rate carries less of the body than its rate: TCP/IP and
// TLS framing, the acknowledgements, the session's other requests and the losses of a crowded start take
// their share; a body that keeps moving ends long before. A large one that stalls ends sooner
// (`endStalledBodies`).
int requestAllowanceMs(int timeoutMs, qint64 bodyBytes, qint64 uplinkBitsPerSecond) {
    const qint64 halfPace = std::max<qint64>(1, uplinkBitsPerSecond / 2);
    const qint64 sendingMs = (bodyBytes * 8 * 1000 + halfPace - 1) / halfPace;
    return int(std::min<qint64>(qint64{timeoutMs} + sendingMs, std::numeric_limits<int>::max()));
}

// A timer that ends `reply`, if it still runs, `ms` after the timer starts. Precise: a coarse timer may
// fire 5 % early or late, seconds on a large body's allowance.
QTimer* abortTimer(QNetworkReply* reply, int ms) {
    auto* timer = new QTimer(reply);
    timer->setSingleShot(true);
    timer->setTimerType(Qt::PreciseTimer);
    timer->setInterval(ms);
    QObject::connect(timer, &QTimer::timeout, reply, [reply] {
        if (reply->isRunning())
            reply->abort();
    });
    return timer;
}

// Ends a reply still running past its deadline, whatever the peer does: Qt's transfer time-out starts
// again with every byte, so a peer that drips its answer, or takes a body a slice at a time, would hold
// the request open for as long as it likes; and the system may take megabytes of a body at once and
// carry them for long after Qt counts the body sent, so neither the body's progress nor its end tells
// when the peer has it. Until the connection is made and encrypted none of the body can be on its way:
// the deadline is the request's time-out, as for a request without a body. From then on it is the
// allowance, counted from the send. An answer, once begun, has the request's time-out.
void armDeadlines(QNetworkReply* reply, int timeoutMs, int allowanceMs) {
    QTimer* deadline = abortTimer(reply, std::min(timeoutMs, allowanceMs));
    deadline->start();
    if (allowanceMs <= timeoutMs)
        return;
    QElapsedTimer sinceSend;
    sinceSend.start();
    const auto widened = std::make_shared<bool>(false);
    const auto allowTheBody = [deadline, sinceSend, allowanceMs, widened] {
        if (std::exchange(*widened, true))
            return;
        deadline->start(int(std::max<qint64>(0, allowanceMs - sinceSend.elapsed())));
    };
    // A new connection says when its handshake is done; one kept from an earlier request is encrypted
    // already and shows it by sending the body.
    QObject::connect(reply, &QNetworkReply::encrypted, deadline, allowTheBody);
    QObject::connect(reply, &QNetworkReply::uploadProgress, deadline, [allowTheBody](qint64 sent, qint64) {
        if (sent > 0)
            allowTheBody();
    });
    QTimer* answer = abortTimer(reply, timeoutMs);
    QObject::connect(reply, &QNetworkReply::metaDataChanged, answer, [reply, answer] {
        QObject::disconnect(reply, &QNetworkReply::metaDataChanged, answer, nullptr); // once
        answer->start();
    });
}

// Ends a reply that announces or delivers more than `limit` bytes, and one past its deadlines. Both
// leave the reply marked.
void bound(QNetworkReply* reply, qint64 limit, int timeoutMs, int allowanceMs) {
    const auto checkSize = [reply, limit] {
        const QVariant announced = reply->header(QNetworkRequest::ContentLengthHeader);
        if (reply->bytesAvailable() > limit || (announced.isValid() && announced.toLongLong() > limit)) {
            reply->setProperty("zolteTooLarge", true);
            reply->abort();
        }
    };
    QObject::connect(reply, &QNetworkReply::metaDataChanged, reply, checkSize);
    QObject::connect(reply, &QNetworkReply::readyRead, reply, checkSize);
    armDeadlines(reply, timeoutMs, allowanceMs);
}

bool isNonEmptyText(const QJsonObject& body, const char* member) {
    const QJsonValue value = body.value(QLatin1String(member));
    return value.isString() && !value.toString().isEmpty();
}

bool isReadOnly(const QString& method, const QString& routeText) {
    return method == QLatin1String("GET") &&
           (routeText == QLatin1String("account/session") || routeText == QLatin1String("account/wallet") ||
            routeText == QLatin1String("account/policy") ||
            routeText.startsWith(QLatin1String("account/client-experience?")));
}

bool isTransientError(QNetworkReply::NetworkError error) {
    switch (error) {
    case QNetworkReply::ConnectionRefusedError:
    case QNetworkReply::RemoteHostClosedError:
    case QNetworkReply::TimeoutError:
    case QNetworkReply::TemporaryNetworkFailureError:
    case QNetworkReply::ProxyConnectionRefusedError:
        return true;
    default:
        return false;
    }
}

// Qt ends a reply whose transfer time-out expired as "operation cancelled", and so does the deadline.
// The only other aborts of a request are the pin check's and the size limit's, which mark their reply;
// so a cancelled reply they left alone timed out.
QNetworkReply::NetworkError replyError(const QNetworkReply* reply, bool markedAbort) {
    const QNetworkReply::NetworkError error = reply->error();
    return error == QNetworkReply::OperationCanceledError && !markedAbort ? QNetworkReply::TimeoutError
                                                                          : error;
}

// The interface language in effect, as the language service published it.
QByteArray acceptLanguage() {
    const QCoreApplication* application = QCoreApplication::instance();
    return application ? application->property("zolteInterfaceLanguage").toString().toLatin1() : QByteArray();
}

// "success" absent or true; any other value counts as false.
bool successMember(const QJsonObject& json) {
    const auto success = json.constFind(QLatin1String("success"));
    return success == json.constEnd() || (success->isBool() && success->toBool());
}

// The message of `unauthorized`, translated like every text the client hands to the interface.
QString unauthorizedMessage(const QString& code) {
    return code == QLatin1String("SESSION_REPLACED")
               ? uiText(QT_TRANSLATE_NOOP("ZolteUI", "账号已在另一台设备登录"))
               : uiText(QT_TRANSLATE_NOOP("ZolteUI", "登录已失效，请重新登录"));
}

QJsonObject parseObject(const QByteArray& body, bool* parsedAsObject) {
    QJsonParseError error{};
    const QJsonDocument document = QJsonDocument::fromJson(body, &error);
    *parsedAsObject = error.error == QJsonParseError::NoError && document.isObject();
    return document.object();
}

} // namespace

// Everything needed to answer a request, or to send it once more.
struct ApiClient::Sent {
    RequestId id = 0;
    int route = DefaultHostRoute;
    QString method;
    QString routeText;
    QJsonObject body;
    ApiCallback callback;
    int timeoutMs = 0;
    quint64 generation = 0;
    bool mutation = false;
    bool replayEligible = false;
    bool cancelled = false;
    bool explicitRoute = false;    // sent on a route of the caller's choosing: a route switch leaves it there
    QPointer<QNetworkReply> reply; // while the Qt transport carries it
    std::optional<zolte::platform::BodyStall> stall; // a large body's, from its begin on its way
};

ApiClient::ApiClient(QObject* parent)
    : QObject(parent)
    , m_network(new QNetworkAccessManager(this))
    , m_heartbeatSender(HeartbeatSender{})
    , m_clock([] { return QDateTime::currentMSecsSinceEpoch(); })
    , m_slowestUplinkBitsPerSecond(kSlowestUplinkBitsPerSecond)
    , m_backlog(kBacklogSeconds, backlogFloorBytes(kSlowestUplinkBitsPerSecond))
    , m_backlogTimer(new QTimer(this)) {
    m_backlogTimer->setInterval(kBacklogCheckMs);
    connect(m_backlogTimer, &QTimer::timeout, this, [this] {
        m_backlog.follow();
        endStalledBodies();
    });
}

ApiClient::~ApiClient() = default;

void ApiClient::setSlowestUplink(qint64 bitsPerSecond) {
    m_slowestUplinkBitsPerSecond = bitsPerSecond;
    m_backlog.setFloor(backlogFloorBytes(bitsPerSecond));
}

qint64 ApiClient::curlOffUntil(int route) const {
    return route >= 0 && route <= 2 ? m_curlOffUntil[static_cast<std::size_t>(route)] : 0;
}

void ApiClient::setRoute(int route) {
    if ((route != DefaultHostRoute && route != FixedAddressRoute) || route == m_route)
        return;
    m_route = route;
    for (const std::shared_ptr<Sent>& sent : m_unanswered.values()) {
        if (!sent->reply || sent->mutation || sent->explicitRoute || sent->route == route)
            continue; // held, carried by the heartbeat path, changing the service's state, sent on a
                      // route of its own, or there already
        QNetworkReply* old = sent->reply;
        sent->route = route;
        transmit(sent); // its reply is the one answered from now on
        old->abort();
    }
}

bool ApiClient::isHeartbeat(const QString& method, const QString& routeText, const QJsonObject& body) const {
    return method == QLatin1String("POST") && routeText == kHeartbeatRoute && !m_token.isEmpty() &&
           isNonEmptyText(body, "session_id") && isNonEmptyText(body, "start_request_key");
}

ApiClient::RequestId ApiClient::request(const QString& method, const QString& route, const QJsonObject& body,
                                        ApiCallback callback, int timeoutMs) {
    const auto sent = remember(m_route, method, route, body, std::move(callback), timeoutMs);
    if (m_held)
        m_heldRequests.push_back(sent);
    else
        dispatch(sent);
    return sent->id;
}

void ApiClient::dispatch(const std::shared_ptr<Sent>& sent) {
    sent->route = m_route;
    if (isHeartbeat(sent->method, sent->routeText, sent->body) && m_clock() >= curlOffUntil(m_route))
        sendHeartbeat(sent);
    else
        transmit(sent);
}

void ApiClient::releaseRequests() {
    m_held = false;
    for (const auto& sent : std::exchange(m_heldRequests, {})) {
        if (sent->cancelled)
            continue;
        if (sent->generation == m_generation)
            dispatch(sent);
        else
            settle(*sent);
    }
}

void ApiClient::cancel(RequestId id) {
    const std::shared_ptr<Sent> sent = m_unanswered.value(id);
    if (!sent)
        return;
    sent->cancelled = true;
    settle(*sent);
    if (sent->reply)
        sent->reply->abort(); // its end only counts the mutation off
}

void ApiClient::settle(const Sent& sent) {
    m_unanswered.remove(sent.id);
}

QNetworkRequest ApiClient::buildRequest(int route, const QString& routeText, int timeoutMs) const {
    QUrl url(QString::fromLatin1(zolte::build::apiBase) + routeText, QUrl::TolerantMode);
    if (route == FixedAddressRoute)
        url.setHost(QString::fromLatin1(zolte::build::apiRoute2Address));
    QNetworkRequest request(url);
    request.setSslConfiguration(clientSslConfiguration());
    request.setRawHeader("Accept", "application/json");
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::ManualRedirectPolicy);
    request.setTransferTimeout(timeoutMs);
    if (route == FixedAddressRoute) {
        const QString host = QString::fromLatin1(zolte::build::apiHost);
        request.setPeerVerifyName(host);
        request.setRawHeader("Host", host.toLatin1());
        request.setAttribute(QNetworkRequest::Http2AllowedAttribute, false);
    }
    return request;
}

std::shared_ptr<ApiClient::Sent> ApiClient::remember(int route, const QString& method,
                                                     const QString& routeText, const QJsonObject& body,
                                                     ApiCallback callback, int timeoutMs) {
    auto sent = std::make_shared<Sent>();
    sent->id = ++m_lastRequestId;
    sent->route = route;
    sent->method = method;
    sent->routeText = routeText;
    sent->body = body;
    sent->callback = std::move(callback);
    sent->timeoutMs = timeoutMs;
    sent->generation = m_generation;
    m_unanswered.insert(sent->id, sent);
    return sent;
}

ApiClient::RequestId ApiClient::sendRequest(int route, const QString& method, const QString& routeText,
                                            const QJsonObject& body, ApiCallback callback, int timeoutMs) {
    const auto sent = remember(route, method, routeText, body, std::move(callback), timeoutMs);
    sent->explicitRoute = true;
    transmit(sent);
    return sent->id;
}

void ApiClient::transmit(const std::shared_ptr<Sent>& sent) {
    const QString& method = sent->method;
    sent->mutation = method != QLatin1String("GET") && method != QLatin1String("HEAD");
    sent->replayEligible =
        sent->route == FixedAddressRoute &&
        (isHeartbeat(method, sent->routeText, sent->body) || isReadOnly(method, sent->routeText));

    // Qt's transfer time-out of a body has the whole allowance: a body the system has taken shows no
    // progress while it is still on its way.
    const bool sendsBody = method != QLatin1String("GET");
    const QByteArray payload =
        sendsBody ? QJsonDocument(sent->body).toJson(QJsonDocument::Compact) : QByteArray();
    const int allowanceMs = requestAllowanceMs(sent->timeoutMs, payload.size(), m_slowestUplinkBitsPerSecond);
    QNetworkRequest request = buildRequest(sent->route, sent->routeText, allowanceMs);
    request.setHeader(QNetworkRequest::ContentTypeHeader, QByteArray("application/json"));
    request.setRawHeader("X-Zolte-Package-Validity", "months");
    request.setRawHeader("X-Zolte-Wallet-Payment", "1");
    request.setRawHeader("X-Zolte-Live-Binding", "1");
    request.setRawHeader("X-Zolte-Installation", installationHeader());
    if (const QByteArray language = acceptLanguage(); !language.isEmpty())
        request.setRawHeader("Accept-Language", language);
    if (!m_token.isEmpty())
        request.setRawHeader("Authorization", "Bearer " + m_token.toUtf8());

    if (sent->mutation)
        ++m_pendingMutations;
    // A body larger than the system takes at once takes a connection of its own, so that what that
    // connection delivers tells of this body alone.
    const bool large = payload.size() > backlogFloorBytes(m_slowestUplinkBitsPerSecond);
    QNetworkAccessManager* network = large ? new QNetworkAccessManager(this) : m_network;
    auto before = zolte::platform::connectionsToPeerPort(kServicePort);
    QNetworkReply* reply = sendsBody ? network->sendCustomRequest(request, method.toLatin1(), payload)
                                     : network->sendCustomRequest(request, method.toLatin1());
    sent->reply = reply;
    sent->stall.reset();
    watchEncrypted(reply);
    if (large) {
        connect(reply, &QObject::destroyed, network, &QObject::deleteLater);
        followBody(reply, sent, std::move(before));
    } else {
        watchConnection(reply, std::move(before));
    }
    if (sendsBody)
        watchBacklog(reply);
    bound(reply, replyLimit(sent->routeText), sent->timeoutMs, allowanceMs);
    connect(reply, &QNetworkReply::finished, this, [this, reply, sent] { handleReply(reply, sent); });
}

// A connection the reply opens is this client's own: one the process did not have when the request was
// made, whose handshake's end is announced while Qt holds it still, its request unsent; so it has carried
// bytes both ways by then (a connection another part of the process has just opened, not yet).
void ApiClient::watchConnection(QNetworkReply* reply, std::vector<zolte::platform::ConnectionId> before) {
    connect(reply, &QNetworkReply::encrypted, this,
            [this, before = std::move(before)] { adoptConnectionsOpenedSince(before); });
}

std::vector<zolte::platform::ConnectionId>
ApiClient::adoptConnectionsOpenedSince(const std::vector<zolte::platform::ConnectionId>& before) {
    std::vector<zolte::platform::ConnectionId> opened;
    for (const zolte::platform::ConnectionId connection :
         zolte::platform::connectionsToPeerPort(kServicePort, true))
        if (std::find(before.begin(), before.end(), connection) == before.end()) {
            m_backlog.adopt(connection);
            opened.push_back(connection);
        }
    return opened;
}

// A large body's stall rule starts when its connection is ready, or at its first move. Its connection is
// one of those opened since its send that carry no other body; its progress and its answer's begin are
// noted.
void ApiClient::followBody(QNetworkReply* reply, const std::shared_ptr<Sent>& sent,
                           std::vector<zolte::platform::ConnectionId> before) {
    const auto begin = [this, reply, sent] {
        if (sent->reply != reply)
            return false; // sent again: the new reply is followed
        if (!sent->stall)
            sent->stall.emplace(std::chrono::milliseconds(sent->timeoutMs),
                                std::uint64_t(backlogFloorBytes(m_slowestUplinkBitsPerSecond)),
                                std::chrono::steady_clock::now());
        return true;
    };
    connect(reply, &QNetworkReply::encrypted, this, [this, sent, begin, before = std::move(before)] {
        const auto opened = adoptConnectionsOpenedSince(before);
        if (!begin())
            return;
        for (const zolte::platform::ConnectionId connection : opened)
            if (const auto sample = m_backlog.sampleOf(connection);
                sample && !carriesAnotherBody(connection, *sent))
                sent->stall->mayBeOn(connection, *sample);
    });
    connect(reply, &QNetworkReply::uploadProgress, this, [sent, begin](qint64 bytes, qint64) {
        if (bytes > 0 && begin())
            sent->stall->moved(std::chrono::steady_clock::now());
    });
    connect(reply, &QNetworkReply::metaDataChanged, this, [reply, sent] {
        if (sent->reply == reply && sent->stall)
            sent->stall->answerBegun();
    });
}

zolte::platform::ConnectionId ApiClient::bodyConnection(RequestId id) const {
    const std::shared_ptr<Sent> sent = m_unanswered.value(id);
    return sent && sent->stall ? sent->stall->connection() : 0;
}

bool ApiClient::carriesAnotherBody(zolte::platform::ConnectionId connection, const Sent& body) const {
    return std::any_of(m_unanswered.cbegin(), m_unanswered.cend(), [&](const std::shared_ptr<Sent>& other) {
        return other.get() != &body && other->stall && other->stall->connection() == connection;
    });
}

void ApiClient::watchBacklog(QNetworkReply* reply) {
    m_backlog.beginBody(); // a connection kept from an earlier request may carry it: from the floor again
    ++m_bodiesOnTheirWay;
    m_backlogTimer->start();
    connect(reply, &QNetworkReply::finished, this, [this] {
        if (--m_bodiesOnTheirWay == 0)
            m_backlogTimer->stop();
    });
}

// A large body that neither moves nor is delivered by its own connection for its request's time-out ends
// then, as a request without a body ends when its peer says nothing (see `BodyStall`). A small body, which
// the system takes whole at once, shows nothing while it is on its way: its allowance bounds it, at most
// the floor's time at half the slowest uplink past its time-out.
void ApiClient::endStalledBodies() {
    const auto now = std::chrono::steady_clock::now();
    const auto sampleOf = [this](zolte::platform::ConnectionId connection) {
        return m_backlog.sampleOf(connection);
    };
    for (const std::shared_ptr<Sent>& sent : m_unanswered.values()) {
        QNetworkReply* reply = sent->reply;
        if (!reply || !reply->isRunning() || !sent->stall)
            continue;
        sent->stall->observe(sampleOf, now);
        if (sent->stall->stalled(now))
            reply->abort(); // ends as a time-out
    }
}

void ApiClient::handleReply(QNetworkReply* reply, const std::shared_ptr<Sent>& sent) {
    if (reply != sent->reply.data()) { // sent again on another route: that reply answers
        reply->deleteLater();
        return;
    }
    if (sent->mutation)
        --m_pendingMutations;
    const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    const bool pinRejected = reply->property("zoltePinRejected").toBool();
    const bool tooLarge = reply->property("zolteTooLarge").toBool();
    const QNetworkReply::NetworkError error = replyError(reply, pinRejected || tooLarge);
    const bool pinned = verifyReplyPeer(reply);
    const QByteArray body = pinned && !tooLarge && reply->isOpen() ? reply->readAll() : QByteArray();
    reply->deleteLater();
    if (sent->cancelled)
        return;
    if (sent->generation != m_generation) {
        settle(*sent);
        return;
    }

    const bool transient =
        (isTransientError(error) && (status == 0 || (pinned && status >= 200 && status <= 299))) ||
        (pinned && (status == 502 || status == 503 || status == 504));
    if (sent->replayEligible && transient && !pinRejected) {
        sent->route = DefaultHostRoute; // the client's own route stays
        transmit(sent);
        return;
    }

    settle(*sent);
    ApiResult result;
    result.retryable = transient && !pinRejected;
    if (!pinned) {
        result.message =
            transient && !pinRejected
                ? uiText(QT_TRANSLATE_NOOP("ZolteUI", "请求未完成，请检查网络后重试"))
                : uiText(QT_TRANSLATE_NOOP("ZolteUI", "安全连接校验失败，请检查网络或更新客户端后重试"));
        sent->callback(result);
        return;
    }

    bool parsedAsObject = false;
    result.status = status;
    result.json = parseObject(body, &parsedAsObject);
    result.ok = status >= 200 && status <= 299 && parsedAsObject && successMember(result.json);
    const QJsonValue message = result.json.value(QLatin1String("message"));
    result.message = message.isString()
                         ? service_text::cut(message.toString(), service_text::kMaxMessageLength)
                         : QString();
    const QJsonValue code = result.json.value(QLatin1String("code"));
    const QString codeText = code.isString() ? code.toString() : QString();
    if (!result.ok)
        result.message = failureMessage(sent->routeText, status, result.json, result.message, codeText);

    if (status == 401 && sent->routeText != QLatin1String("account/login"))
        emit unauthorized(unauthorizedMessage(codeText));
    sent->callback(result);
}

void ApiClient::sendHeartbeat(const std::shared_ptr<Sent>& sent) {
    QList<QByteArray> headers{"Content-Type: application/json", "Accept: application/json",
                              "X-Zolte-Live-Binding: 1", "X-Zolte-Installation: " + installationHeader(),
                              "Authorization: Bearer " + m_token.toUtf8()};
    if (const QByteArray language = acceptLanguage(); !language.isEmpty())
        headers.append("Accept-Language: " + language);

    auto* watcher = new QFutureWatcher<HeartbeatResult>(this);
    ++m_pendingMutations;
    connect(watcher, &QFutureWatcher<HeartbeatResult>::finished, this, [this, watcher, sent] {
        const HeartbeatResult result = watcher->result();
        watcher->deleteLater();
        handleHeartbeatReply(result, sent);
    });
    watcher->setFuture(QtConcurrent::run(QThreadPool::globalInstance(), m_heartbeatSender,
                                         QJsonDocument(sent->body).toJson(QJsonDocument::Compact), headers,
                                         sent->route));
}

void ApiClient::handleHeartbeatReply(const HeartbeatResult& heartbeat, const std::shared_ptr<Sent>& sent) {
    --m_pendingMutations;
    if (sent->cancelled)
        return;
    if (sent->generation != m_generation) {
        settle(*sent);
        return;
    }
    if (heartbeat.kind == HeartbeatResult::TransportFailure) {
        m_curlOffUntil[static_cast<std::size_t>(sent->route)] = m_clock() + 60000;
        transmit(sent); // the same route, over Qt
        return;
    }
    settle(*sent);
    ApiResult result;
    if (heartbeat.kind == HeartbeatResult::HttpStatus) {
        bool parsedAsObject = false;
        result.status = heartbeat.status;
        result.json = parseObject(heartbeat.body, &parsedAsObject);
        result.ok = heartbeat.status >= 200 && heartbeat.status <= 299 && parsedAsObject &&
                    successMember(result.json);
        result.retryable = heartbeat.status >= 502 && heartbeat.status <= 504;
        if (heartbeat.status == 401)
            emit unauthorized(unauthorizedMessage({})); // whatever the reply's code
    }
    sent->callback(result);
}

void ApiClient::probeRoute(int route, std::function<void(bool)> callback) {
    if (route != DefaultHostRoute && route != FixedAddressRoute) {
        callback(false);
        return;
    }
    auto before = zolte::platform::connectionsToPeerPort(kServicePort);
    QNetworkReply* reply = m_network->get(buildRequest(route, QStringLiteral("account/policy"), 5000));
    watchEncrypted(reply);
    watchConnection(reply, std::move(before));
    // The transfer time-out does not cover a peer that accepts and then says nothing.
    bound(reply, kMaxProbeReplyBytes, 6500, 6500);
    connect(reply, &QNetworkReply::finished, this,
            [reply, callback = std::move(callback)] { handleRouteProbeReply(reply, callback); });
}

void ApiClient::handleRouteProbeReply(QNetworkReply* reply, const std::function<void(bool)>& callback) {
    bool works = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt() == 200 &&
                 reply->error() == QNetworkReply::NoError && verifyReplyPeer(reply);
    if (works) {
        bool parsedAsObject = false;
        ApiResult probe;
        probe.json = parseObject(reply->readAll(), &parsedAsObject);
        const QJsonObject policy = envelopePayload(probe).toObject();
        works = envelopePayload(probe).isObject() &&
                policy.value(QLatin1String("registrationEnabled")).isBool() &&
                policy.value(QLatin1String("verificationRequired")).isBool();
    }
    reply->deleteLater();
    callback(works);
}
