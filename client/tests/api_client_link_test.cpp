// The API client on a slow link and on a dead route, against the service stand-in. A cancelled upload
// stops using a 256 kbit/s link: little of its body reaches the service after the cancel, and the retry
// finishes within its own allowance; the process's other connections to the service's port are none of
// the client's business. A route switch sends the reads still waiting on the old route over the new one
// at once, and nothing else.

#include "network/api_client.h"
#include "network/tls_trust.h"
#include "support/local_service.h"
#include "support/test_environment.h"
#include "zolte/platform/send_backlog.h"

#include <QElapsedTimer>
#include <QJsonDocument>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QScopeGuard>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTest>
#include <QTimer>
#include <algorithm>
#include <linux/tcp.h>
#include <memory>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>
#include <vector>

namespace {

const QHostAddress kRoute1(QStringLiteral("127.0.0.1"));
const QHostAddress kRoute2(QStringLiteral("127.0.0.2"));

// A slow uplink in front of the service: a relay at route 2's address that carries what clients send on
// to the service at `bytesPerSecond` for all connections together (one link), a little at a time in
// turn, and the service's answers back at once. It takes from the system only what it carries, and the
// system on its side holds little, so what a client has sent and the link has not carried waits on the
// client's side, as behind a slow uplink.
class SlowLink : public QObject {
public:
    struct Pipe {
        QTcpSocket* client = nullptr;
        QTcpSocket* service = nullptr;
        qint64 carried = 0;
        bool clientEnded = false;
    };

    ~SlowLink() override {
        for (const auto& pipe : m_pipes) {
            for (QTcpSocket* socket : {pipe->client, pipe->service}) {
                socket->disconnect(this);
                delete socket;
            }
        }
    }

    bool open(quint16 port, quint16 servicePort, qint64 bytesPerSecond) {
        m_servicePort = servicePort;
        m_bytesPerSecond = bytesPerSecond;
        const int listener = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        const int yes = 1;
        const int small = 4096; // what the system on this side takes before the relay does
        ::setsockopt(listener, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
        ::setsockopt(listener, SOL_SOCKET, SO_RCVBUF, &small, sizeof small);
        sockaddr_in where{};
        where.sin_family = AF_INET;
        where.sin_port = htons(port);
        where.sin_addr.s_addr = htonl(kRoute2.toIPv4Address());
        if (::bind(listener, reinterpret_cast<const sockaddr*>(&where), sizeof where) != 0 ||
            ::listen(listener, 16) != 0 || !m_server.setSocketDescriptor(listener)) {
            ::close(listener);
            return false;
        }
        connect(&m_server, &QTcpServer::pendingConnectionAvailable, this, &SlowLink::accept);
        connect(&m_ticks, &QTimer::timeout, this, &SlowLink::carry);
        m_ticks.start(kTickMs);
        m_sinceTick.start();
        return true;
    }

    [[nodiscard]] int connections() const { return int(m_pipes.size()); }
    [[nodiscard]] const Pipe& pipe(int index) const { return *m_pipes.at(std::size_t(index)); }
    // The client ended the connection and everything it sent before has been carried.
    [[nodiscard]] bool drained(int index) const {
        const Pipe& at = pipe(index);
        return at.clientEnded && at.client->bytesAvailable() == 0;
    }

private:
    static constexpr int kTickMs = 20;
    static constexpr qint64 kSideBuffer = 16 * 1024;

    void accept() {
        while (QTcpSocket* client = m_server.nextPendingConnection()) {
            auto pipe = std::make_unique<Pipe>();
            pipe->client = client;
            client->setParent(nullptr);
            client->setReadBufferSize(kSideBuffer);
            pipe->service = new QTcpSocket;
            pipe->service->connectToHost(kRoute1, m_servicePort);
            Pipe* raw = pipe.get();
            connect(pipe->service, &QTcpSocket::readyRead, this,
                    [raw] { raw->client->write(raw->service->readAll()); });
            connect(pipe->service, &QTcpSocket::disconnected, this,
                    [raw] { raw->client->disconnectFromHost(); });
            const auto ended = [raw] { raw->clientEnded = true; };
            connect(client, &QTcpSocket::disconnected, this, ended);
            connect(client, &QTcpSocket::errorOccurred, this, ended);
            m_pipes.push_back(std::move(pipe));
        }
    }

    // The bytes the link carried since the last tick (a late tick carries more, a busy machine slows
    // nothing down), taken from the connections in turn.
    void carry() {
        m_credit += m_bytesPerSecond * std::min<qint64>(m_sinceTick.restart(), 1000) / 1000;
        qint64 budget = m_credit;
        for (bool moved = true; budget > 0 && moved;) {
            moved = false;
            for (const auto& pipe : m_pipes) {
                if (budget <= 0 || pipe->service->state() != QAbstractSocket::ConnectedState)
                    continue;
                const QByteArray bytes = pipe->client->read(std::min<qint64>(budget, 1460));
                if (bytes.isEmpty())
                    continue;
                pipe->service->write(bytes);
                pipe->carried += bytes.size();
                budget -= bytes.size();
                moved = true;
            }
        }
        m_credit = std::min<qint64>(budget, 0); // what the link had no bytes for is not saved up
    }

    QTcpServer m_server;
    QTimer m_ticks;
    QElapsedTimer m_sinceTick;
    quint16 m_servicePort = 0;
    qint64 m_bytesPerSecond = 0;
    qint64 m_credit = 0;
    std::vector<std::unique_ptr<Pipe>> m_pipes;
};

QJsonObject imageBody(int kibibytes) {
    return {{QStringLiteral("image"), QString(kibibytes * 1024, QLatin1Char('A'))}};
}

qint64 bodyBytes(const QJsonObject& body) {
    return QJsonDocument(body).toJson(QJsonDocument::Compact).size();
}

using zolte::platform::ConnectionId;

// The connections to port 443 the process opened since `before`.
std::vector<ConnectionId> openedSince(const std::vector<ConnectionId>& before) {
    std::vector<ConnectionId> opened;
    for (const ConnectionId id : zolte::platform::connectionsToPeerPort(kLocalServicePort))
        if (std::find(before.begin(), before.end(), id) == before.end())
            opened.push_back(id);
    return opened;
}

// What a connection of the process carries as its own settings: the unsent bytes the system may hold,
// the send buffer and whether a close resets it.
struct SocketSettings {
    int unsentBound = 0;
    int sendBuffer = 0;
    bool resetOnClose = false;
    bool operator==(const SocketSettings&) const = default;
};

SocketSettings settingsOf(int socket) {
    SocketSettings settings;
    socklen_t length = sizeof settings.unsentBound;
    ::getsockopt(socket, IPPROTO_TCP, TCP_NOTSENT_LOWAT, &settings.unsentBound, &length);
    length = sizeof settings.sendBuffer;
    ::getsockopt(socket, SOL_SOCKET, SO_SNDBUF, &settings.sendBuffer, &length);
    linger value{};
    length = sizeof value;
    ::getsockopt(socket, SOL_SOCKET, SO_LINGER, &value, &length);
    settings.resetOnClose = value.l_onoff != 0 && value.l_linger == 0;
    return settings;
}

char* toString(const SocketSettings& settings) {
    return QTest::toString(QStringLiteral("unsent bound %1, send buffer %2, reset on close %3")
                               .arg(settings.unsentBound)
                               .arg(settings.sendBuffer)
                               .arg(settings.resetOnClose));
}

} // namespace

class ApiClientLinkTest : public QObject {
    Q_OBJECT

public:
    static void initMain() { isolateUserFolders(); }

private slots:
    void initTestCase() { qApp->setProperty("zolteInterfaceLanguage", QStringLiteral("en")); }
    void init() {
        m_server.clearRequests();
        m_server.setHandler({});
    }
    void cleanup() { m_server.close(); }

    void cancelledUploadStopsUsingTheLink();
    void otherConnectionsToThePortAreLeftAlone();
    void readsGoOverTheNewRouteAtOnce();
    void requestsStayOnTheirRoute_data();
    void requestsStayOnTheirRoute();

private:
    StandinServer m_server;
};

// 256 kbit/s: an upload of 1 MiB is cancelled a few seconds in and sent again. Of the old body at most
// two seconds of the link reach the service after the cancel (its connection is reset, and the system
// never held more of it than that), and the retry ends well within its own allowance, whatever the
// old connection still carries.
void ApiClientLinkTest::cancelledUploadStopsUsingTheLink() {
    constexpr qint64 kBitsPerSecond = 256000;
    constexpr qint64 kBytesPerSecond = kBitsPerSecond / 8;
    constexpr int kTimeoutMs = 15000;
    QVERIFY(m_server.listen({kRoute1}, kLocalServicePort, localIdentity()));
    m_server.setReply("POST", "/next/api/account/reference-images", jsonReply(200, R"({"success":true})"));
    SlowLink link;
    QVERIFY(link.open(kLocalServicePort, kLocalServicePort, kBytesPerSecond));
    ApiClient client;
    client.setRoute(2);
    client.setSlowestUplink(kBitsPerSecond);
    const QJsonObject body = imageBody(1024);

    ResultCollector abandoned;
    const ApiClient::RequestId upload =
        client.request("POST", "account/reference-images", body, abandoned.callback(), kTimeoutMs);
    QVERIFY(QTest::qWaitFor(
        [&] { return link.connections() == 1 && link.pipe(0).carried >= 3 * kBytesPerSecond; }, 60000));
    client.cancel(upload);
    const qint64 atCancel = link.pipe(0).carried;
    QElapsedTimer retrying;
    retrying.start();
    ResultCollector retry;
    client.request("POST", "account/reference-images", body, retry.callback(), kTimeoutMs);

    const qint64 allowanceMs = kTimeoutMs + bodyBytes(body) * 8 * 1000 / kBitsPerSecond;
    QVERIFY2(QTest::qWaitFor([&] { return link.drained(0); }, int(allowanceMs) * 3),
             "the old connection never ends");
    const qint64 after = link.pipe(0).carried - atCancel;
    QVERIFY2(QTest::qWaitFor([&] { return !retry.results.isEmpty(); }, int(allowanceMs) * 2),
             "no retry answer");
    const qint64 retryMs = retrying.elapsed();
    qInfo("old body carried after the cancel: %lld bytes (%.1f s of the link); retry: %lld ms of %lld ms "
          "allowed",
          after, double(after) / kBytesPerSecond, retryMs, allowanceMs);
    QVERIFY2(after <= 2 * kBytesPerSecond, "the cancelled body keeps using the link");
    QVERIFY(abandoned.results.isEmpty());
    QVERIFY2(retry.results.first().ok, qPrintable(retry.results.first().message));
    QCOMPARE(m_server.requests().size(), 1);
    QCOMPARE(m_server.requests().first().body.size(), bodyBytes(body));
    QCOMPARE(client.pendingMutations(), 0);
}

// Route 1 takes a read and never answers; route 2 answers. Switched to route 2, the read goes there at
// once and its callback runs once, with route 2's answer, long before the read's own time-out.
void ApiClientLinkTest::readsGoOverTheNewRouteAtOnce() {
    QVERIFY(startLocalService(m_server));
    m_server.setHandler([](const RecordedRequest& request) {
        return request.localAddress == kRoute1 ? ScriptedReply::none()
                                               : jsonReply(200, R"({"success":true,"data":{"paid":7}})");
    });
    ApiClient client;
    ResultCollector collector;
    client.request("GET", "account/wallet", {}, collector.callback(), 600000);
    QTRY_COMPARE(m_server.requests().size(), 1);
    client.setRoute(2);
    QVERIFY2(QTest::qWaitFor([&] { return !collector.results.isEmpty(); }, 30000),
             "the read still waits on the old route");
    QVERIFY(collector.results.first().ok);
    QCOMPARE(collector.results.first().json.value("data").toObject().value("paid").toInt(), 7);
    QCOMPARE(m_server.requests().size(), 2);
    QCOMPARE(m_server.requests().last().localAddress, kRoute2);
    QCOMPARE(collector.results.size(), 1); // the old reply ended with the switch and answers nobody
}

// Another part of the process talks to a peer on port 443 too (here the service itself: an update check
// over a network manager of its own, kept alive, and a plain socket opened while the client's upload is on
// its way). The client's upload bounds its own connection only: the others keep the settings they had,
// before and after the upload, and a close of theirs stays an orderly one.
void ApiClientLinkTest::otherConnectionsToThePortAreLeftAlone() {
    QVERIFY(startLocalService(m_server));
    m_server.setHandler([](const RecordedRequest& request) {
        return request.target.startsWith("/next/api/") ? jsonReply(200, R"({"success":true})")
                                                       : jsonReply(404, "{}");
    });
    std::vector<ConnectionId> before = zolte::platform::connectionsToPeerPort(kLocalServicePort);
    QNetworkAccessManager updates;
    QNetworkRequest latest(QUrl(QStringLiteral("https://localhost/updates/latest.json")));
    latest.setSslConfiguration(clientSslConfiguration());
    std::unique_ptr<QNetworkReply> check(updates.get(latest));
    QVERIFY(QTest::qWaitFor([&] { return check->isFinished(); }, 60000));
    const std::vector<ConnectionId> theirs = openedSince(before);
    QCOMPARE(theirs.size(), std::size_t(1));

    QTcpSocket plain; // opened once the client's own connection is up
    ApiClient client;
    ResultCollector upload;
    before = zolte::platform::connectionsToPeerPort(kLocalServicePort);
    client.request("POST", "account/reference-images", imageBody(512), upload.callback(), 15000);
    QVERIFY(QTest::qWaitFor([&] { return !openedSince(before).empty(); }, 60000));
    plain.connectToHost(kRoute1, kLocalServicePort);
    QVERIFY(plain.waitForConnected(60000));
    const SocketSettings plainBefore = settingsOf(int(plain.socketDescriptor()));
    QVERIFY(QTest::qWaitFor([&] { return !upload.results.isEmpty(); }, 60000));
    QVERIFY2(upload.results.first().ok, qPrintable(upload.results.first().message));

    int owned = 0;
    for (const ConnectionId id : zolte::platform::connectionsToPeerPort(kLocalServicePort))
        owned += client.ownsConnection(id) ? 1 : 0;
    QCOMPARE(owned, 1); // the upload's own connection
    QVERIFY(!client.ownsConnection(theirs.front()));
    QCOMPARE(settingsOf(int(plain.socketDescriptor())), plainBefore);
    QCOMPARE(settingsOf(int(plain.socketDescriptor())).resetOnClose, false);
    QCOMPARE(settingsOf(int(plain.socketDescriptor())).unsentBound, 0);
}

void ApiClientLinkTest::requestsStayOnTheirRoute_data() {
    QTest::addColumn<QString>("method");
    QTest::addColumn<bool>("explicitRoute");
    QTest::newRow("a mutation") << "POST" << false;
    QTest::newRow("a read sent on an explicit route") << "GET" << true;
}

// A request on its way over route 1 when the client switches to route 2 stays there: a mutation, which
// sent again could change the service's state twice, and a read its caller sent on route 1 by name. Its
// callback runs once, with route 1's answer, and route 2 never sees it.
void ApiClientLinkTest::requestsStayOnTheirRoute() {
    QFETCH(QString, method);
    QFETCH(bool, explicitRoute);
    QVERIFY(startLocalService(m_server));
    m_server.setHandler([](const RecordedRequest& request) {
        if (request.localAddress != kRoute1)
            return jsonReply(200, R"({"success":true,"data":{"route":2}})");
        ScriptedReply held = jsonReply(200, R"({"success":true,"data":{"route":1}})");
        held.delivery = ScriptedReply::Delivery::Held;
        return held;
    });
    ApiClient client;
    ResultCollector collector;
    const QString route = method == QLatin1String("GET") ? QStringLiteral("account/wallet")
                                                         : QStringLiteral("account/live/stop");
    if (explicitRoute)
        client.sendRequest(1, method, route, {}, collector.callback(), 600000);
    else
        client.request(method, route, {}, collector.callback(), 600000);
    QTRY_COMPARE(m_server.heldReplies(), 1);
    client.setRoute(2);
    m_server.releaseHeld();
    QVERIFY2(QTest::qWaitFor([&] { return !collector.results.isEmpty(); }, 60000), "no answer");
    QVERIFY(collector.results.first().ok);
    QCOMPARE(collector.results.first().json.value("data").toObject().value("route").toInt(), 1);
    QCOMPARE(m_server.requests().size(), 1);
    QCOMPARE(m_server.requests().first().localAddress, kRoute1);
    QCOMPARE(collector.results.size(), 1);
    QCOMPARE(client.pendingMutations(), 0);
}

QTEST_MAIN(ApiClientLinkTest)
#include "api_client_link_test.moc"
