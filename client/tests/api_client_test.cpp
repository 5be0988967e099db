#include "network/api_client.h"
#include "network/installation.h"
#include "preferences/settings_store.h"
#include "support/local_service.h"
#include "support/test_environment.h"

#include <QCryptographicHash>
#include <QElapsedTimer>
#include <QJsonDocument>
#include <QNetworkAccessManager>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QTcpServer>
#include <QTest>
#include <QTranslator>
#include <algorithm>
#include <arpa/inet.h>
#include <cerrno>
#include <netinet/in.h>
#include <optional>
#include <sys/socket.h>
#include <unistd.h>

namespace {

const QString kSecureMessage = QStringLiteral("安全连接校验失败，请检查网络或更新客户端后重试");
const QString kNetworkMessage = QStringLiteral("请求未完成，请检查网络后重试");

// A route's address and port where TLS never begins: a peer that takes connections and says nothing,
// or a listener whose queue of connections is full, so that the system drops every further connect
// without an answer, as a route that loses its packets does.
class MuteRoute {
public:
    enum Kind { Silent, DropsConnects };

    MuteRoute() = default;
    MuteRoute(const MuteRoute&) = delete;
    MuteRoute& operator=(const MuteRoute&) = delete;
    ~MuteRoute() {
        for (const int socket : m_sockets)
            ::close(socket);
    }

    bool open(Kind kind, const QHostAddress& address, quint16 port) {
        if (kind == Silent)
            return m_silent.listen(address, port); // it accepts; nobody reads
        sockaddr_in where{};
        where.sin_family = AF_INET;
        where.sin_port = htons(port);
        where.sin_addr.s_addr = htonl(address.toIPv4Address());
        const int listener = newSocket();
        const int yes = 1;
        ::setsockopt(listener, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
        if (::bind(listener, reinterpret_cast<const sockaddr*>(&where), sizeof where) != 0 ||
            ::listen(listener, 1) != 0)
            return false;
        // Connections nobody accepts fill the queue; the first connect the system leaves unanswered for
        // a second shows it full.
        const timeval patience{1, 0};
        for (int filler = 0; filler < 8; ++filler) {
            const int socket = newSocket();
            ::setsockopt(socket, SOL_SOCKET, SO_SNDTIMEO, &patience, sizeof patience);
            if (::connect(socket, reinterpret_cast<const sockaddr*>(&where), sizeof where) != 0)
                return errno == EINPROGRESS || errno == EAGAIN;
        }
        return false;
    }

private:
    int newSocket() {
        const int socket = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        m_sockets.append(socket);
        return socket;
    }

    QTcpServer m_silent;
    QList<int> m_sockets;
};

QHostAddress routeAddress(int route) {
    return QHostAddress(route == 2 ? QStringLiteral("127.0.0.2") : QStringLiteral("127.0.0.1"));
}

} // namespace

class ApiClientTest : public QObject {
    Q_OBJECT

public:
    static void initMain() { isolateUserFolders(); }

private slots:
    void initTestCase() { QVERIFY(startLocalService(m_server)); }
    void init() {
        m_server.clearRequests();
        m_server.setHandler({});
        m_server.setReadPace({});
        qApp->setProperty("zolteInterfaceLanguage", QStringLiteral("en"));
    }

    void sendsTheStandardHeaders();
    void leavesOutTokenAndLanguageWhenUnset();
    void sendsBodiesAndCustomVerbs();
    void envelopeRules_data();
    void envelopeRules();
    void redirectIsNotFollowed();
    void unauthorizedComesBeforeTheCallback_data();
    void unauthorizedComesBeforeTheCallback();
    void unauthorizedMessageIsTranslatedOnBothPaths();
    void secondRouteUsesTheFixedAddressWithTheHostName();
    void secondRouteReplaysSafeRequestsOnceOnRouteOne();
    void secondRouteDoesNotReplayMutations();
    void staleGenerationNeverCallsBack();
    void heldRequestsGoOutInOrderAtTheRelease();
    void unpinnedServerReceivesNoRequest();
    void backupPinIsAccepted();
    void refusedConnectionIsRetryable();
    void timedOutRequestIsTransient();
    void answerPastTheCeilingFails_data();
    void answerPastTheCeilingFails();
    void deadlineGrowsWithTheBody_data();
    void deadlineGrowsWithTheBody();
    void bodyWaitsForItsConnectionOnlyItsTimeOut_data();
    void bodyWaitsForItsConnectionOnlyItsTimeOut();
    void cancelledRequestEndsWhereItIs_data();
    void cancelledRequestEndsWhereItIs();
    void aLargeBodysOwnManagerGoesWithIt_data();
    void aLargeBodysOwnManagerGoesWithIt();
    void routeSwitchAcceptsOnlyKnownRoutes();
    void probeRoute_data();
    void probeRoute();
    void installationIdentifierIsStable();

private:
    void script(const QByteArray& method, const QByteArray& path, int status, const QByteArray& body) {
        m_server.setReply(method, "/next/api/" + path, jsonReply(status, body));
    }

    StandinServer m_server;
};

void ApiClientTest::sendsTheStandardHeaders() {
    ApiClient client;
    client.setToken(QStringLiteral("token-αβ"));
    script("GET", "account/wallet", 200, R"({"success":true,"data":{"paid":5}})");
    const ApiResult result = requestAndWait(client, "GET", "account/wallet");
    QVERIFY(result.ok);
    QCOMPARE(result.status, 200);
    QCOMPARE(envelopePayload(result).toObject().value("paid").toInt(), 5);

    QCOMPARE(m_server.requests().size(), 1);
    const RecordedRequest& request = m_server.requests().first();
    QCOMPARE(request.method, QByteArray("GET"));
    QCOMPARE(request.target, QByteArray("/next/api/account/wallet"));
    QCOMPARE(request.localAddress, QHostAddress(QStringLiteral("127.0.0.1")));
    QCOMPARE(request.header("Host"), QByteArray("localhost"));
    QCOMPARE(request.header("Accept"), QByteArray("application/json"));
    QCOMPARE(request.header("Content-Type"), QByteArray("application/json"));
    QCOMPARE(request.header("X-Zolte-Package-Validity"), QByteArray("months"));
    QCOMPARE(request.header("X-Zolte-Wallet-Payment"), QByteArray("1"));
    QCOMPARE(request.header("X-Zolte-Live-Binding"), QByteArray("1"));
    QCOMPARE(request.header("X-Zolte-Installation"), installationHeader());
    QCOMPARE(request.header("Accept-Language"), QByteArray("en"));
    QCOMPARE(request.header("Authorization"), QStringLiteral("Bearer token-αβ").toUtf8());
    QVERIFY(request.body.isEmpty());
    QCOMPARE(client.pendingMutations(), 0);
}

void ApiClientTest::leavesOutTokenAndLanguageWhenUnset() {
    qApp->setProperty("zolteInterfaceLanguage", QString());
    ApiClient client;
    script("GET", "account/policy", 200, R"({"success":true})");
    QVERIFY(requestAndWait(client, "GET", "account/policy").ok);
    const RecordedRequest& request = m_server.requests().first();
    QVERIFY(request.header("Authorization").isEmpty());
    // Qt's own default (the system locale) may remain; the interface language is not sent.
    QVERIFY(request.header("Accept-Language") != "en");
}

void ApiClientTest::sendsBodiesAndCustomVerbs() {
    ApiClient client;
    client.setToken(QStringLiteral("t"));
    script("PATCH", "account/profile", 200, R"({"success":true})");
    script("DELETE", "account/devices/7", 200, R"({"success":true})");
    const QJsonObject body{{"name", "名字"}, {"count", 2}};
    QVERIFY(requestAndWait(client, "PATCH", "account/profile", body).ok);
    QVERIFY(requestAndWait(client, "DELETE", "account/devices/7").ok);
    QCOMPARE(m_server.requests().at(0).method, QByteArray("PATCH"));
    QCOMPARE(m_server.requests().at(0).body, QJsonDocument(body).toJson(QJsonDocument::Compact));
    QCOMPARE(m_server.requests().at(1).method, QByteArray("DELETE"));
    QCOMPARE(m_server.requests().at(1).body, QByteArray("{}"));
    QCOMPARE(client.pendingMutations(), 0);
}

void ApiClientTest::envelopeRules_data() {
    QTest::addColumn<QString>("route");
    QTest::addColumn<int>("status");
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<bool>("ok");
    QTest::addColumn<QString>("message");
    QTest::addColumn<bool>("retryable");
    QTest::newRow("200 success true")
        << "account/wallet" << 200 << QByteArray(R"({"success":true,"message":"好"})") << true << "好"
        << false;
    QTest::newRow("200 success missing")
        << "account/wallet" << 200 << QByteArray(R"({"value":1})") << true << "" << false;
    QTest::newRow("200 success false keeps message")
        << "account/wallet" << 200 << QByteArray(R"({"success":false,"message":"余额不足"})") << false
        << "余额不足" << false;
    QTest::newRow("200 success not a boolean")
        << "account/wallet" << 200 << QByteArray(R"({"success":1})") << false << kNetworkMessage << false;
    QTest::newRow("200 not JSON") << "account/wallet" << 200 << QByteArray("<html>") << false
                                  << kNetworkMessage << false;
    QTest::newRow("200 JSON array") << "account/wallet" << 200 << QByteArray("[]") << false << kNetworkMessage
                                    << false;
    QTest::newRow("422 English") << "account/profile" << 422
                                 << QByteArray(R"({"message":"Name is required"})") << false
                                 << "输入内容不符合要求，请检查必填项后重试" << false;
    QTest::newRow("422 Chinese") << "account/profile" << 422 << QByteArray(R"({"message":"名称不能为空"})")
                                 << false << "名称不能为空" << false;
    QTest::newRow("422 register") << "account/register" << 422
                                  << QByteArray(R"({"errors":{"password":1,"email_code":1}})") << false
                                  << "邮箱验证码不正确、已过期或已失效，请重新获取。" << false;
    QTest::newRow("live start points")
        << "account/live/start" << 402 << QByteArray(R"({"message":"At least 120 points are required"})")
        << false << "当前可用积分不足 120，请先充值后开始 AI" << false;
    QTest::newRow("a message cut to 500 code points, the mark included")
        << "account/wallet" << 200
        << R"({"success":false,"message":")" + QStringLiteral("余额😀").repeated(200000).toUtf8() + R"("})"
        << false << QStringLiteral("余额😀").repeated(167).chopped(3) + QStringLiteral("…") << false;
    QTest::newRow("429") << "account/wallet" << 429 << QByteArray("{}") << false << "操作较频繁，请稍后重试"
                         << false;
    QTest::newRow("503 on route 1 is retryable")
        << "account/wallet" << 503 << QByteArray("{}") << false << "服务暂时不可用，请稍后重试" << true;
}

void ApiClientTest::envelopeRules() {
    QFETCH(QString, route);
    QFETCH(int, status);
    QFETCH(QByteArray, body);
    QFETCH(bool, ok);
    QFETCH(QString, message);
    QFETCH(bool, retryable);
    ApiClient client;
    script("POST", route.toUtf8(), status, body);
    const ApiResult result = requestAndWait(client, "POST", route);
    QCOMPARE(result.ok, ok);
    QCOMPARE(result.status, status);
    QCOMPARE(result.message, message);
    QCOMPARE(result.retryable, retryable);
    QCOMPARE(m_server.requests().size(), 1);
}

void ApiClientTest::redirectIsNotFollowed() {
    ApiClient client;
    m_server.setReply(
        "GET", "/next/api/account/wallet",
        jsonReply(302, R"({"success":true})", {{"Location", "https://localhost/next/api/account/policy"}}));
    script("GET", "account/policy", 200, R"({"success":true})");
    const ApiResult result = requestAndWait(client, "GET", "account/wallet");
    QVERIFY(!result.ok);
    QCOMPARE(result.status, 302);
    QCOMPARE(result.message, kNetworkMessage);
    QCOMPARE(m_server.requests().size(), 1);
}

void ApiClientTest::unauthorizedComesBeforeTheCallback_data() {
    QTest::addColumn<QString>("route");
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<QString>("signalled");
    QTest::newRow("expired") << "account/wallet" << QByteArray("{}") << "登录已失效，请重新登录";
    QTest::newRow("replaced") << "account/wallet" << QByteArray(R"({"code":"SESSION_REPLACED"})")
                              << "账号已在另一台设备登录";
    QTest::newRow("login itself") << "account/login" << QByteArray(R"({"code":"invalid_credentials"})") << "";
}

void ApiClientTest::unauthorizedComesBeforeTheCallback() {
    QFETCH(QString, route);
    QFETCH(QByteArray, body);
    QFETCH(QString, signalled);
    ApiClient client;
    QStringList events;
    connect(&client, &ApiClient::unauthorized, this,
            [&](const QString& message) { events << "signal:" + message; });
    script("POST", route.toUtf8(), 401, body);
    client.request(
        "POST", route, {}, [&](ApiResult result) { events << "callback:" + QString::number(result.status); },
        15000);
    QTRY_VERIFY(events.contains("callback:401"));
    const QStringList expected = signalled.isEmpty() ? QStringList{"callback:401"}
                                                     : QStringList{"signal:" + signalled, "callback:401"};
    QCOMPARE(events, expected);
}

// The reply path and the heartbeat path hand the interface the same, translated, text.
void ApiClientTest::unauthorizedMessageIsTranslatedOnBothPaths() {
    QTranslator english;
    QVERIFY(english.load(QStringLiteral(":/i18n/zolte_en.qm")));
    QCoreApplication::installTranslator(&english);
    const QString expired = QStringLiteral("The sign-in expired; sign in again.");

    ApiClient client;
    client.setToken(QStringLiteral("token"));
    client.setHeartbeatSender([](const QByteArray&, const QList<QByteArray>&, int) {
        return HeartbeatResult{HeartbeatResult::HttpStatus, 401, "{}"};
    });
    QSignalSpy signedOut(&client, &ApiClient::unauthorized);
    script("GET", "account/wallet", 401, "{}");
    (void)requestAndWait(client, "GET", "account/wallet");
    script("GET", "account/session", 401, R"({"code":"SESSION_REPLACED"})");
    (void)requestAndWait(client, "GET", "account/session");
    (void)requestAndWait(client, "POST", "account/live/heartbeat",
                         {{"session_id", "s"}, {"start_request_key", "k"}});
    QCoreApplication::removeTranslator(&english);

    QCOMPARE(signedOut.count(), 3);
    QCOMPARE(signedOut.at(0).first().toString(), expired);
    QCOMPARE(signedOut.at(1).first().toString(), QStringLiteral("The account signed in on another device."));
    QCOMPARE(signedOut.at(2).first().toString(), expired);
}

void ApiClientTest::secondRouteUsesTheFixedAddressWithTheHostName() {
    ApiClient client;
    client.setRoute(2);
    QCOMPARE(client.route(), 2);
    script("GET", "account/wallet", 200, R"({"success":true})");
    QVERIFY(requestAndWait(client, "GET", "account/wallet").ok);
    QCOMPARE(m_server.requests().size(), 1);
    const RecordedRequest& request = m_server.requests().first();
    // The certificate names only "localhost": the handshake succeeded through the peer name alone.
    QCOMPARE(request.localAddress, QHostAddress(QStringLiteral("127.0.0.2")));
    QCOMPARE(request.header("Host"), QByteArray("localhost"));
}

void ApiClientTest::secondRouteReplaysSafeRequestsOnceOnRouteOne() {
    ApiClient client;
    client.setRoute(2);
    m_server.setHandler([](const RecordedRequest& request) {
        return request.localAddress == QHostAddress(QStringLiteral("127.0.0.2"))
                   ? jsonReply(503, "{}")
                   : jsonReply(200, R"({"success":true,"data":{"route":1}})");
    });
    ResultCollector collector;
    client.request("GET", "account/wallet", {}, collector.callback(), 15000);
    QTRY_COMPARE(collector.results.size(), 1);
    QVERIFY(collector.results.first().ok);
    QCOMPARE(m_server.requests().size(), 2);
    QCOMPARE(m_server.requests().at(0).localAddress, QHostAddress(QStringLiteral("127.0.0.2")));
    QCOMPARE(m_server.requests().at(1).localAddress, QHostAddress(QStringLiteral("127.0.0.1")));
    QCOMPARE(client.route(), 2);
    QCOMPARE(collector.results.size(), 1);

    // Both routes failing: the replay's answer is final.
    m_server.clearRequests();
    m_server.setHandler([](const RecordedRequest&) { return jsonReply(503, "{}"); });
    const ApiResult failed = requestAndWait(client, "GET", "account/policy");
    QCOMPARE(failed.status, 503);
    QVERIFY(failed.retryable);
    QCOMPARE(m_server.requests().size(), 2);
}

void ApiClientTest::secondRouteDoesNotReplayMutations() {
    ApiClient client;
    client.setRoute(2);
    m_server.setHandler([](const RecordedRequest&) { return jsonReply(503, "{}"); });
    const ApiResult result = requestAndWait(client, "POST", "account/orders");
    QCOMPARE(result.status, 503);
    QVERIFY(result.retryable);
    QCOMPARE(m_server.requests().size(), 1);
    QCOMPARE(client.pendingMutations(), 0);
}

void ApiClientTest::staleGenerationNeverCallsBack() {
    ApiClient client;
    script("POST", "account/orders", 200, R"({"success":true})");
    ResultCollector collector;
    client.request("POST", "account/orders", {}, collector.callback(), 15000);
    QCOMPARE(client.pendingMutations(), 1);
    client.advanceGeneration();
    QTRY_COMPARE(m_server.requests().size(), 1);
    QTRY_COMPARE(client.pendingMutations(), 0);
    QVERIFY(collector.results.isEmpty());
}

// The start-up holds the first requests until the window shows: nothing is sent while held; at the
// release they all go, except one whose generation passed meanwhile, which is dropped.
void ApiClientTest::heldRequestsGoOutInOrderAtTheRelease() {
    ApiClient client;
    script("POST", "account/orders", 200, R"({"success":true})");
    script("GET", "account/policy", 200, R"({"success":true})");
    ResultCollector collector;
    client.holdRequests();
    client.request("POST", "account/orders", {}, collector.callback(), 15000);
    client.advanceGeneration();
    client.request("GET", "account/policy", {}, collector.callback(), 15000);
    client.request("POST", "account/orders", {}, collector.callback(), 15000);
    QCOMPARE(client.pendingMutations(), 0);
    client.releaseRequests();
    QCOMPARE(client.pendingMutations(), 1);
    QTRY_COMPARE(collector.results.size(), 2);
    // Two connections may carry them: the server's order is not the sending order.
    QByteArrayList methods;
    for (const RecordedRequest& request : m_server.requests())
        methods.append(request.method);
    std::sort(methods.begin(), methods.end());
    QCOMPARE(methods, (QByteArrayList{"GET", "POST"}));
}

void ApiClientTest::unpinnedServerReceivesNoRequest() {
    StandinServer unpinned;
    m_server.close();
    QVERIFY(startLocalService(unpinned, localIdentity("unpinned.pem", "unpinned.key")));
    ApiClient client;
    client.setToken(QStringLiteral("secret-token"));
    const ApiResult result = requestAndWait(client, "POST", "account/orders", {{"amount", 1}});
    QVERIFY(!result.ok);
    QCOMPARE(result.status, 0);
    QCOMPARE(result.message, kSecureMessage);
    QVERIFY(!result.retryable);
    QVERIFY(result.json.isEmpty());
    QVERIFY(unpinned.tlsConnections() >= 1);
    QVERIFY(unpinned.requests().isEmpty());

    // Not on the second route either, and never replayed.
    client.setRoute(2);
    const ApiResult second = requestAndWait(client, "GET", "account/wallet");
    QCOMPARE(second.message, kSecureMessage);
    QVERIFY(unpinned.requests().isEmpty());
    unpinned.close();
    QVERIFY(startLocalService(m_server));
}

void ApiClientTest::backupPinIsAccepted() {
    StandinServer backup;
    m_server.close();
    QVERIFY(startLocalService(backup, localIdentity("service-backup.pem", "service-backup.key")));
    backup.setReply("GET", "/next/api/account/wallet", jsonReply(200, R"({"success":true})"));
    ApiClient client;
    QVERIFY(requestAndWait(client, "GET", "account/wallet").ok);
    backup.close();
    QVERIFY(startLocalService(m_server));
}

void ApiClientTest::refusedConnectionIsRetryable() {
    m_server.close();
    ApiClient client;
    const ApiResult result = requestAndWait(client, "GET", "account/wallet");
    QCOMPARE(result.status, 0);
    QCOMPARE(result.message, kNetworkMessage);
    QVERIFY(result.retryable);
    QVERIFY(startLocalService(m_server));
}

void ApiClientTest::timedOutRequestIsTransient() {
    // The second route's address takes the request and never answers; the first answers at once.
    m_server.setHandler([](const RecordedRequest& request) {
        return request.localAddress == QHostAddress(QStringLiteral("127.0.0.2"))
                   ? ScriptedReply::none()
                   : jsonReply(200, R"({"success":true,"data":{"route":1}})");
    });
    ApiClient client;
    client.setRoute(2);
    const ApiResult replayed = requestAndWait(client, "GET", "account/wallet", {}, 300);
    QVERIFY(replayed.ok);
    QCOMPARE(m_server.requests().size(), 2);
    QCOMPARE(m_server.requests().at(0).localAddress, QHostAddress(QStringLiteral("127.0.0.2")));
    QCOMPARE(m_server.requests().at(1).localAddress, QHostAddress(QStringLiteral("127.0.0.1")));

    // With nothing to replay, the time-out reaches the caller as a transient network failure.
    m_server.clearRequests();
    m_server.setHandler([](const RecordedRequest&) { return ScriptedReply::none(); });
    client.setRoute(1);
    const ApiResult timedOut = requestAndWait(client, "GET", "account/wallet", {}, 300);
    QCOMPARE(timedOut.status, 0);
    QCOMPARE(timedOut.message, kNetworkMessage);
    QVERIFY(timedOut.retryable);
    QCOMPARE(m_server.requests().size(), 1);
}

// Each route has a ceiling for its answer: past it the reply is cut off and the request fails as an
// unreadable answer would, without a replay and without buffering what the peer goes on sending.
void ApiClientTest::answerPastTheCeilingFails_data() {
    QTest::addColumn<int>("route");
    QTest::addColumn<QString>("method");
    QTest::addColumn<QString>("path");
    QTest::addColumn<int>("delivery");
    QTest::addColumn<int>("bodyMiB");
    QTest::addColumn<bool>("ok");
    const int endless = int(ScriptedReply::Delivery::Endless);
    const int answer = int(ScriptedReply::Delivery::Answer);
    QTest::newRow("sign-in answer without end") << 1 << "POST"
                                                << "account/login" << endless << 0 << false;
    QTest::newRow("safe request on route 2 is not replayed") << 2 << "GET"
                                                             << "account/wallet" << endless << 0 << false;
    QTest::newRow("5 MiB wallet") << 1 << "GET"
                                  << "account/wallet" << answer << 5 << false;
    QTest::newRow("5 MiB page of orders fits its list ceiling")
        << 1 << "GET"
        << "account/orders?page=1" << answer << 5 << true;
    QTest::newRow("orders page without end") << 1 << "GET"
                                             << "account/orders?page=1" << endless << 0 << false;
}

void ApiClientTest::answerPastTheCeilingFails() {
    QFETCH(int, route);
    QFETCH(QString, method);
    QFETCH(QString, path);
    QFETCH(int, delivery);
    QFETCH(int, bodyMiB);
    QFETCH(bool, ok);
    ScriptedReply reply = jsonReply(200, R"({"success":true,"data":{"paid":1,"note":")" +
                                             QByteArray(bodyMiB * 1024 * 1024, 'x') + R"("}})");
    reply.delivery = ScriptedReply::Delivery(delivery);
    if (reply.delivery == ScriptedReply::Delivery::Endless)
        reply.body = R"({"success":true,"data":{"token":"t","note":")";
    m_server.setReply(method.toUtf8(), "/next/api/" + path.toUtf8(), reply);
    ApiClient client;
    client.setRoute(route);
    const ApiResult result = requestAndWait(client, method, path);
    QCOMPARE(result.ok, ok);
    QCOMPARE(result.status, 200);
    QCOMPARE(result.message, ok ? QString() : kNetworkMessage);
    QVERIFY(!result.retryable);
    QCOMPARE(m_server.requests().size(), 1);
    QCOMPARE(client.pendingMutations(), 0);
}

// A request's time-out, and the time its body takes at half the slowest uplink given time (256 kbit/s in
// the product), bound it from its send, whatever the peer does; an answer, once begun, has the time-out. The
// peer reads with the system's own socket buffers, which take megabytes of a body before the peer has
// read them: a 4 MB body read at 1 Mbit/s outlasts the upload's time-out of 15 s and still arrives. A
// peer that drips its answer, that never answers, that stops reading or that reads a slice every 10 s
// ends the request by its bound. Rows with a faster floor scale the bound down to keep the test short.
// A body larger than two seconds of the slowest uplink takes a connection of its own even where one is
// kept open; a smaller one rides the kept connection and still has its allowance, though no handshake
// shows when its body begins.
void ApiClientTest::deadlineGrowsWithTheBody_data() {
    QTest::addColumn<int>("bodyKiB");
    QTest::addColumn<int>("readKiB");     // what the peer reads at a time; 0 reads as it comes
    QTest::addColumn<int>("readEveryMs"); // how often it reads
    QTest::addColumn<int>("delivery");    // of the answer, a ScriptedReply::Delivery
    QTest::addColumn<int>("timeoutMs");
    QTest::addColumn<int>("floorKbit"); // the slowest uplink given time, kbit/s
    QTest::addColumn<bool>("ok");
    QTest::addColumn<bool>("bodyArrives");
    QTest::addColumn<bool>("keptConnection"); // the body follows a request that left its connection open
    const int answer = int(ScriptedReply::Delivery::Answer);
    const int drip = int(ScriptedReply::Delivery::Drip);
    const int withhold = int(ScriptedReply::Delivery::Withhold);
    const int never = 3600000; // a peer that stops reading: its first slice is an hour away
    QTest::newRow("dripped answer") << 0 << 0 << 0 << drip << 3000 << 256 << false << true << false;
    QTest::newRow("slow steady upload") << 6144 << 64 << 50 << answer << 3000 << 256 << true << true << false;
    QTest::newRow("dripped answer after a slow upload")
        << 6144 << 64 << 50 << drip << 3000 << 256 << false << true << false;
    QTest::newRow("stalled upload") << 6144 << 64 << never << answer << 3000 << 8192 << false << false
                                    << false;
    QTest::newRow("4 MB read at 1 Mbit/s")
        << 4096 << 16 << 132 << answer << 15000 << 256 << true << true << false;
    QTest::newRow("4 MB read at 1 Mbit/s beside a kept connection")
        << 4096 << 16 << 132 << answer << 15000 << 256 << true << true << true;
    // 60 KiB (under 64,000 bytes) read 16 KiB every half second, in about 2.5 s: past its time-out of 2 s,
    // within its allowance of 2 + 3.8 s.
    QTest::newRow("60 KiB read slowly on a kept connection")
        << 60 << 16 << 500 << answer << 2000 << 256 << true << true << true;
    QTest::newRow("body taken, never answered")
        << 64 << 0 << 0 << withhold << 3000 << 256 << false << true << false;
    QTest::newRow("16 KiB read every 10 s")
        << 6144 << 16 << 10000 << answer << 15000 << 8192 << false << false << false;
    // 320 KiB/s: 12 MiB take 39 s against an allowance of 30 s (12 MiB at half of 7.4 Mbit/s, plus 3 s).
    // Steady enough that Qt's transfer time-out never ends it, and fast enough that what the system has taken
    // of the body arrives within that time-out too: only the deadline from the send ends this request.
    QTest::newRow("read steadily, too slowly for the allowance")
        << 12288 << 32 << 100 << answer << 3000 << 7400 << false << false << false;
}

void ApiClientTest::deadlineGrowsWithTheBody() {
    QFETCH(int, bodyKiB);
    QFETCH(int, readKiB);
    QFETCH(int, readEveryMs);
    QFETCH(int, delivery);
    QFETCH(int, timeoutMs);
    QFETCH(int, floorKbit);
    QFETCH(bool, ok);
    QFETCH(bool, bodyArrives);
    QFETCH(bool, keptConnection);
    m_server.setReadPace({qsizetype{readKiB} * 1024, readEveryMs});
    ScriptedReply reply =
        jsonReply(200, R"({"success":true,"data":{"token":")" + QByteArray(1000, 'x') + "\"}}");
    reply.delivery = ScriptedReply::Delivery(delivery);
    reply.dripMs = 50;
    m_server.setReply("POST", "/next/api/account/reference-images", reply);
    const QJsonObject body{{"image", QString(bodyKiB * 1024, QLatin1Char('A'))}};
    const qint64 bodyBytes = QJsonDocument(body).toJson(QJsonDocument::Compact).size();
    const qint64 boundMs = timeoutMs + bodyBytes * 8 * 2 / floorKbit;
    constexpr qint64 kSlackMs = 15000; // a loaded machine's lateness; the check is one-sided

    ApiClient client;
    client.setSlowestUplink(qint64{floorKbit} * 1000);
    if (keptConnection) { // a connection encrypted before the request: it shows no handshake of its own
        script("GET", "account/wallet", 200, R"({"success":true})");
        QVERIFY(requestAndWait(client, "GET", "account/wallet").ok);
        m_server.clearRequests();
    }
    const int connections = m_server.tlsConnections();
    ResultCollector collector;
    QElapsedTimer sending;
    sending.start();
    client.request("POST", "account/reference-images", body, collector.callback(), timeoutMs);
    QVERIFY2(QTest::qWaitFor([&] { return !collector.results.isEmpty(); }, int(boundMs + kSlackMs)),
             "the request outlasts its bound");
    const qint64 elapsedMs = sending.elapsed();
    qInfo("%s: %lld ms (bound %lld ms)", QTest::currentDataTag(), elapsedMs, boundMs);
    const ApiResult& result = collector.results.first();
    QCOMPARE(result.ok, ok);
    QCOMPARE(result.message, ok ? QString() : kNetworkMessage);
    QCOMPARE(result.retryable, !ok);
    QCOMPARE(m_server.requests().size(), bodyArrives ? 1 : 0);
    if (bodyArrives)
        QCOMPARE(m_server.requests().first().body.size(), bodyBytes);
    if (ok && readKiB > 0)
        QVERIFY2(elapsedMs > timeoutMs, "the upload outlasts the time-out");
    const bool ownConnection = bodyBytes > qint64{floorKbit} * 1000 * 2 / 8;
    if (keptConnection)
        QCOMPARE(m_server.tlsConnections(), connections + (ownConnection ? 1 : 0));
    QCOMPARE(client.pendingMutations(), 0);
}

// None of a body can be on its way before the connection is made and encrypted: until then a request
// with a body has its time-out, as one without has, so a route that never answers ends it as soon and
// the route switch, held back while a mutation is pending, can follow as soon.
void ApiClientTest::bodyWaitsForItsConnectionOnlyItsTimeOut_data() {
    QTest::addColumn<int>("kind"); // a MuteRoute::Kind
    QTest::addColumn<int>("route");
    QTest::addColumn<int>("bodyKiB");
    QTest::newRow("silent peer, small body") << int(MuteRoute::Silent) << 1 << 1;
    QTest::newRow("silent peer, 4 MB body") << int(MuteRoute::Silent) << 1 << 4096;
    QTest::newRow("connect dropped, small body") << int(MuteRoute::DropsConnects) << 2 << 1;
    QTest::newRow("connect dropped, 4 MB body") << int(MuteRoute::DropsConnects) << 2 << 4096;
}

void ApiClientTest::bodyWaitsForItsConnectionOnlyItsTimeOut() {
    QFETCH(int, kind);
    QFETCH(int, route);
    QFETCH(int, bodyKiB);
    m_server.close();
    const auto restart = qScopeGuard([this] { QVERIFY(startLocalService(m_server)); });
    MuteRoute mute;
    QVERIFY(mute.open(MuteRoute::Kind(kind), routeAddress(route), kLocalServicePort));
    constexpr int kTimeoutMs = 3000;
    constexpr qint64 kSlackMs = 15000; // a loaded machine's lateness; the check is one-sided
    const QJsonObject body{{"image", QString(bodyKiB * 1024, QLatin1Char('A'))}};

    ApiClient client;
    client.setRoute(route);
    ResultCollector collector;
    QElapsedTimer sending;
    sending.start();
    client.request("POST", "account/reference-images", body, collector.callback(), kTimeoutMs);
    QCOMPARE(client.pendingMutations(), 1); // the route switch waits for it
    QVERIFY2(QTest::qWaitFor([&] { return !collector.results.isEmpty(); }, kTimeoutMs + kSlackMs),
             "the request outlasts its time-out");
    const qint64 elapsedMs = sending.elapsed();
    qInfo("%s: %lld ms (time-out %d ms)", QTest::currentDataTag(), elapsedMs, kTimeoutMs);
    QVERIFY2(elapsedMs >= kTimeoutMs / 2, "the request ended long before its time-out");
    const ApiResult& result = collector.results.first();
    QCOMPARE(result.status, 0);
    QCOMPARE(result.message, kNetworkMessage);
    QVERIFY(result.retryable);
    QCOMPARE(client.pendingMutations(), 0);
}

// A cancelled request ends where it is: held, it never goes out; on its way, its connection closes and
// the rest of its body is never sent. Its callback never runs, and it no longer counts as pending.
void ApiClientTest::cancelledRequestEndsWhereItIs_data() {
    QTest::addColumn<bool>("held");
    QTest::newRow("held until the window shows") << true;
    QTest::newRow("body on its way") << false;
}

void ApiClientTest::cancelledRequestEndsWhereItIs() {
    QFETCH(bool, held);
    // Each connection takes its first 64 KiB, then nothing until the pace changes: a body larger than
    // every buffer between client and server (16 MiB less its envelope) is on its way, far from whole.
    m_server.setReadPace({64 * 1024, 3600000, 64 * 1024});
    script("POST", "account/reference-images", 200, R"({"success":true})");
    script("GET", "account/wallet", 200, R"({"success":true})");
    const QJsonObject body{{"image", QString(15 * 1024 * 1024, QLatin1Char('A'))}};
    const qint64 bodyBytes = QJsonDocument(body).toJson(QJsonDocument::Compact).size();
    ApiClient client;
    if (held)
        client.holdRequests();
    const qsizetype connectionsBefore = m_server.connections().size();
    const auto upload = [&]() -> std::optional<ConnectionRecord> {
        const QList<ConnectionRecord> now = m_server.connections();
        return now.size() > connectionsBefore ? std::optional(now.at(connectionsBefore)) : std::nullopt;
    };
    ResultCollector cancelled;
    const ApiClient::RequestId id =
        client.request("POST", "account/reference-images", body, cancelled.callback(), 60000);
    if (!held)
        QTRY_VERIFY_WITH_TIMEOUT(upload() && upload()->bytesRead >= 64 * 1024, 60000);
    client.cancel(id);
    QCOMPARE(client.pendingMutations(), 0);
    client.cancel(id); // once is enough
    client.releaseRequests();

    if (!held) {
        // The server reads freely from now on: a connection the cancel left open would bring the
        // body whole, and the request with it.
        const qsizetype readAtTheCancel = upload()->bytesRead;
        m_server.setReadPace({}, PaceScope::EveryConnection);
        QTRY_VERIFY_WITH_TIMEOUT(!upload()->open || !m_server.requests().isEmpty(), 60000);
        QVERIFY2(!upload()->open, "the cancelled upload's connection stays open");
        QVERIFY2(upload()->bytesRead < bodyBytes, "the cancelled body arrived whole");
        qInfo("read when cancelled: %lld bytes; read in all: %lld of %lld", qint64(readAtTheCancel),
              qint64(upload()->bytesRead), bodyBytes);
    }
    const ApiResult later = requestAndWait(client, "GET", "account/wallet");
    QVERIFY(later.ok);
    QVERIFY(cancelled.results.isEmpty());
    QCOMPARE(m_server.requests().size(), 1);
    QCOMPARE(m_server.requests().first().method, QByteArray("GET"));
    QCOMPARE(client.pendingMutations(), 0);
}

// A large body's own connection comes from a network manager of its own, with a thread of its own: the
// manager goes with the request, however it ends, and takes its thread and its connection along, so a
// session's uploads leave nothing behind.
void ApiClientTest::aLargeBodysOwnManagerGoesWithIt_data() {
    QTest::addColumn<bool>("cancelled"); // each upload is cancelled on its way, else answered
    QTest::newRow("answered") << false;
    QTest::newRow("cancelled on its way") << true;
}

void ApiClientTest::aLargeBodysOwnManagerGoesWithIt() {
    QFETCH(bool, cancelled);
    constexpr int kUploads = 3;
    if (cancelled) // each connection takes its first 64 KiB, then nothing: the body stays on its way
        m_server.setReadPace({64 * 1024, 3600000, 64 * 1024});
    script("POST", "account/reference-images", 200, R"({"success":true})");
    const QJsonObject body{{"image", QString(1024 * 1024, QLatin1Char('A'))}};
    ApiClient client;
    const auto managers = [&client] {
        return client.findChildren<QNetworkAccessManager*>(Qt::FindDirectChildrenOnly).size();
    };
    QCOMPARE(managers(), 1); // the shared one
    const qsizetype connectionsBefore = m_server.connections().size();
    ResultCollector answers;
    for (int upload = 1; upload <= kUploads; ++upload) {
        const ApiClient::RequestId id =
            client.request("POST", "account/reference-images", body, answers.callback(), 60000);
        QCOMPARE(managers(), 2);
        if (cancelled) {
            QTRY_VERIFY_WITH_TIMEOUT(m_server.connections().size() == connectionsBefore + upload &&
                                         m_server.connections().last().bytesRead >= 64 * 1024,
                                     60000);
            client.cancel(id);
        } else {
            QTRY_COMPARE_WITH_TIMEOUT(answers.results.size(), upload, 60000);
            QVERIFY(answers.results.last().ok);
        }
        QTRY_COMPARE_WITH_TIMEOUT(managers(), 1, 30000);
    }
    QVERIFY(answers.results.size() == (cancelled ? 0 : kUploads));
    m_server.setReadPace({}, PaceScope::EveryConnection); // a reading server sees every close
    // The uploads' connections went with their managers (a kept one would stay open for reuse).
    QTRY_VERIFY_WITH_TIMEOUT(
        [&] {
            const QList<ConnectionRecord> all = m_server.connections();
            return std::none_of(all.cbegin() + connectionsBefore, all.cend(),
                                [](const ConnectionRecord& record) { return record.open; });
        }(),
        30000);
}

void ApiClientTest::routeSwitchAcceptsOnlyKnownRoutes() {
    ApiClient client;
    for (int route : {0, 3, -1}) {
        client.setRoute(route);
        QCOMPARE(client.route(), 1);
    }
    client.setRoute(2);
    client.setRoute(3);
    QCOMPARE(client.route(), 2);
    client.advanceGeneration();
    client.setRoute(1);
    QCOMPARE(client.generation(), quint64{1});
}

void ApiClientTest::probeRoute_data() {
    QTest::addColumn<int>("route");
    QTest::addColumn<int>("status");
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<bool>("works");
    const QByteArray policy =
        R"({"success":true,"data":{"registrationEnabled":true,"verificationRequired":false}})";
    QTest::newRow("route 1") << 1 << 200 << policy << true;
    QTest::newRow("route 2") << 2 << 200 << policy << true;
    QTest::newRow("payload in value")
        << 1 << 200 << QByteArray(R"({"value":{"registrationEnabled":false,"verificationRequired":true}})")
        << true;
    QTest::newRow("flag not boolean")
        << 1 << 200 << QByteArray(R"({"data":{"registrationEnabled":1,"verificationRequired":false}})")
        << false;
    QTest::newRow("flag missing") << 1 << 200 << QByteArray(R"({"data":{"registrationEnabled":true}})")
                                  << false;
    QTest::newRow("status 503") << 1 << 503 << policy << false;
}

void ApiClientTest::probeRoute() {
    QFETCH(int, route);
    QFETCH(int, status);
    QFETCH(QByteArray, body);
    QFETCH(bool, works);
    ApiClient client;
    client.setToken(QStringLiteral("t"));
    script("GET", "account/policy", status, body);
    QList<bool> answers;
    client.probeRoute(route, [&](bool ok) { answers << ok; });
    QTRY_COMPARE(answers.size(), 1);
    QCOMPARE(answers.first(), works);
    const RecordedRequest& request = m_server.requests().first();
    QCOMPARE(request.localAddress,
             QHostAddress(route == 2 ? QStringLiteral("127.0.0.2") : QStringLiteral("127.0.0.1")));
    // A probe carries neither the token nor the service headers.
    QVERIFY(request.header("Authorization").isEmpty());
    QVERIFY(request.header("X-Zolte-Installation").isEmpty());
    QCOMPARE(client.pendingMutations(), 0);

    QList<bool> unknown;
    client.probeRoute(3, [&](bool ok) { unknown << ok; });
    QCOMPARE(unknown, QList<bool>{false});
}

void ApiClientTest::installationIdentifierIsStable() {
    const QString first = installationId();
    QCOMPARE(installationId(), first);
    QVERIFY(!QUuid::fromString(first).isNull());
    QVERIFY(!first.startsWith('{'));
    QCOMPARE(installationHeader(),
             QCryptographicHash::hash("zolte-installation-v1|" + first.toUtf8(), QCryptographicHash::Sha256)
                 .toHex());

    openSettings()->remove("security/installationId");
    const QString next = installationId();
    QVERIFY(next != first);
    openSettings()->setValue("security/installationId", "not-a-uuid");
    QVERIFY(installationId() != next);
    // Within one process the header never changes.
    QCOMPARE(installationHeader(),
             QCryptographicHash::hash("zolte-installation-v1|" + first.toUtf8(), QCryptographicHash::Sha256)
                 .toHex());
}

QTEST_GUILESS_MAIN(ApiClientTest)
#include "api_client_test.moc"
