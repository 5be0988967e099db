/*
 * Exercises how ApiClient sends the live heartbeat: first through a replaceable HTTP/3 sender,
 * then over its ordinary path to a local server if that sender reports a transport failure. Tests
 * inject the sender and a clock moved by hand, then read the outcome from the result, the recorded
 * requests, curlOffUntil and pendingMutations. An HTTP answer from the sender is final, while a
 * transport failure turns HTTP/3 off for 60 seconds on that route only. The last test checks which
 * libcurl file the transport loads.
 */
#include "network/api_client.h"
#include "network/curl_library.h"
#include "network/installation.h"
#include "support/local_service.h"
#include "support/test_environment.h"

#include <QFileInfo>
#include <QJsonDocument>
#include <QSignalSpy>
#include <QTest>
#include <atomic>
#include <dlfcn.h>
#include <mutex>

namespace {

const QString kHeartbeat = QStringLiteral("account/live/heartbeat");

// A body that qualifies for HTTP/3: session_id is non-empty text and start_request_key is present.
// The ineligible rows each break one such condition.
QJsonObject heartbeatBody() {
    return {{"session_id", "session-1"}, {"start_request_key", "bound-v1:0f0e"}, {"frames", 300}};
}

// Stands in for the HTTP/3 sender: counts calls, keeps what it was given, answers with a fixed result.
struct FakeSender {
    // Left at its default, this acts as a transport failure, which the fallback tests rely on. Set
    // it before the request, since the function reads it during the call.
    HeartbeatResult answer;
    // Atomic, so a test can read the count without taking the lock.
    std::atomic<int> calls{0};
    // Guards body, headers and route while a call is writing them.
    std::mutex lock;
    QByteArray body;
    QList<QByteArray> headers;
    int route = 0;

    ApiClient::HeartbeatFunction function() {
        // The lambda keeps a pointer to this object, so the FakeSender must outlive its calls.
        // Tests therefore wait for a result, or for pendingMutations to reach 0, before they
        // return.
        return [this](const QByteArray& sentBody, const QList<QByteArray>& sentHeaders, int sentRoute) {
            const std::lock_guard guard(lock);
            ++calls;
            body = sentBody;
            headers = sentHeaders;
            route = sentRoute;
            return answer;
        };
    }
};

} // namespace

class HeartbeatTest : public QObject {
    Q_OBJECT

public:
    static void initMain() { isolateUserFolders(); }

private slots:
    // If the service cannot start, the failed QVERIFY makes Qt Test skip the test functions.
    void initTestCase() { QVERIFY(startLocalService(m_server)); }
    // Each test gets a new client, so a token, route or HTTP/3 pause left by one test cannot
    // change the next.
    void init() {
        m_server.clearRequests();
        m_server.setHandler({});
        m_server.setReply("POST", "/next/api/account/live/heartbeat", jsonReply(200, R"({"success":true})"));
        // This property is where the expected "Accept-Language: ja" header gets its value.
        qApp->setProperty("zolteInterfaceLanguage", QStringLiteral("ja"));
        m_now = 1'700'000'000'000;
        m_client = std::make_unique<ApiClient>();
        m_client->setToken(QStringLiteral("token-1"));
        // The clock reads m_now at each call, so adding to m_now moves the client's time without
        // any real waiting.
        m_client->setClock([this] { return m_now; });
    }

    void ineligibleRequestsNeverUseHttp3_data();
    void ineligibleRequestsNeverUseHttp3();
    void transportFailureFallsBackForSixtySeconds();
    void senderGetsTheHeartbeatHeadersAndBody();
    void senderOutcomes_data();
    void senderOutcomes();
    void staleResultIsDroppedWithoutResend();
    void secondRouteFallsBackOnItsOwnRoute();
    void secondRouteHeartbeatIsReplayedOnRouteOne();
    void transportLoadsTheLibcurlTheBuildFound();

private:
    StandinServer m_server;
    std::unique_ptr<ApiClient> m_client;
    qint64 m_now = 0;
};

void HeartbeatTest::ineligibleRequestsNeverUseHttp3_data() {
    QTest::addColumn<bool>("signedIn");
    QTest::addColumn<QString>("method");
    QTest::addColumn<QJsonObject>("body");
    QJsonObject noKey = heartbeatBody();
    noKey.remove("start_request_key");
    QJsonObject emptySession = heartbeatBody();
    emptySession["session_id"] = "";
    QJsonObject numericSession = heartbeatBody();
    numericSession["session_id"] = 7;
    QTest::newRow("signed out") << false << "POST" << heartbeatBody();
    QTest::newRow("GET") << true << "GET" << heartbeatBody();
    QTest::newRow("no start request key") << true << "POST" << noKey;
    QTest::newRow("empty session id") << true << "POST" << emptySession;
    QTest::newRow("session id not text") << true << "POST" << numericSession;
}

// The request must still succeed, which shows that an ineligible heartbeat takes the ordinary path
// instead of being refused: no sender call and exactly one request at the server.
void HeartbeatTest::ineligibleRequestsNeverUseHttp3() {
    QFETCH(bool, signedIn);
    QFETCH(QString, method);
    QFETCH(QJsonObject, body);
    FakeSender sender;
    m_client->setHeartbeatSender(sender.function());
    if (!signedIn)
        m_client->setToken({});
    // init registers a reply for POST alone, so the GET row needs one of its own.
    m_server.setReply(method.toUtf8(), "/next/api/account/live/heartbeat",
                      jsonReply(200, R"({"success":true})"));
    QVERIFY(requestAndWait(*m_client, method, kHeartbeat, body, 5000).ok);
    QCOMPARE(sender.calls.load(), 0);
    QCOMPARE(m_server.requests().size(), 1);
}

void HeartbeatTest::transportFailureFallsBackForSixtySeconds() {
    // The real sender: this machine's libcurl has no HTTP/3, so every try is a transport failure.
    std::atomic<int> calls{0};
    // Starts at -1, so the later comparison cannot pass unless the sender has really run.
    std::atomic<int> lastKind{-1};
    m_client->setHeartbeatSender([&](const QByteArray& body, const QList<QByteArray>& headers, int route) {
        ++calls;
        const HeartbeatResult result = HeartbeatSender{}(body, headers, route);
        lastKind = result.kind;
        return result;
    });

    const ApiResult first = requestAndWait(*m_client, "POST", kHeartbeat, heartbeatBody());
    QVERIFY(first.ok);
    QCOMPARE(calls.load(), 1);
    QCOMPARE(lastKind.load(), int(HeartbeatResult::TransportFailure));
    QCOMPARE(m_server.requests().size(), 1);
    QCOMPARE(m_server.requests().first().header("X-Zolte-Package-Validity"), QByteArray("months"));
    // The pause counts from the injected clock: 1'700'000'000'000 + 60000 = 1'700'000'060'000.
    QCOMPARE(m_client->curlOffUntil(1), m_now + 60000);
    // The failed try and its resend count as one mutation, which is settled by now.
    QCOMPARE(m_client->pendingMutations(), 0);

    // One millisecond before the pause ends, the heartbeat goes straight to the server, so calls
    // stays at 1.
    m_now += 59999;
    QVERIFY(requestAndWait(*m_client, "POST", kHeartbeat, heartbeatBody()).ok);
    QCOMPARE(calls.load(), 1);
    QCOMPARE(m_server.requests().size(), 2);

    // At exactly 60000 ms HTTP/3 is tried again. That try fails too and starts a new pause from
    // the present m_now, not from the old end.
    m_now += 1;
    QVERIFY(requestAndWait(*m_client, "POST", kHeartbeat, heartbeatBody()).ok);
    QCOMPARE(calls.load(), 2);
    QCOMPARE(m_client->curlOffUntil(1), m_now + 60000);
}

void HeartbeatTest::senderGetsTheHeartbeatHeadersAndBody() {
    FakeSender sender;
    sender.answer = {HeartbeatResult::HttpStatus, 200, R"({"success":true})"};
    m_client->setHeartbeatSender(sender.function());
    QVERIFY(requestAndWait(*m_client, "POST", kHeartbeat, heartbeatBody()).ok);
    const std::lock_guard guard(sender.lock);
    // The lists are compared in order, so a header that is added, dropped or moved fails here.
    QCOMPARE(sender.headers,
             (QList<QByteArray>{"Content-Type: application/json", "Accept: application/json",
                                "X-Zolte-Live-Binding: 1", "X-Zolte-Installation: " + installationHeader(),
                                "Authorization: Bearer token-1", "Accept-Language: ja"}));
    // The sender gets the body as compact JSON bytes, already serialised.
    QCOMPARE(sender.body, QJsonDocument(heartbeatBody()).toJson(QJsonDocument::Compact));
    QCOMPARE(sender.route, 1);
}

// The kind column holds raw HeartbeatResult values: the rows with 0 carry an HTTP status, the row
// with 2 has none. The ok column follows the JSON success field as well as the status, so a 200
// can still fail.
void HeartbeatTest::senderOutcomes_data() {
    QTest::addColumn<int>("kind");
    QTest::addColumn<int>("status");
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<bool>("ok");
    QTest::addColumn<int>("resultStatus");
    QTest::addColumn<bool>("retryable");
    QTest::addColumn<bool>("unauthorized");
    QTest::newRow("200") << 0 << 200 << QByteArray(R"({"success":true,"data":{"next_ms":5000}})") << true
                         << 200 << false << false;
    QTest::newRow("200 success false")
        << 0 << 200 << QByteArray(R"({"success":false})") << false << 200 << false << false;
    QTest::newRow("200 not JSON") << 0 << 200 << QByteArray("oops") << false << 200 << false << false;
    QTest::newRow("503 is retryable, no resend")
        << 0 << 503 << QByteArray("{}") << false << 503 << true << false;
    QTest::newRow("401 signs out") << 0 << 401 << QByteArray("{}") << false << 401 << false << true;
    QTest::newRow("pin or TLS failure") << 2 << 0 << QByteArray() << false << 0 << false << false;
}

void HeartbeatTest::senderOutcomes() {
    QFETCH(int, kind);
    QFETCH(int, status);
    QFETCH(QByteArray, body);
    QFETCH(bool, ok);
    QFETCH(int, resultStatus);
    QFETCH(bool, retryable);
    QFETCH(bool, unauthorized);
    FakeSender sender;
    sender.answer = {kind, status, body};
    m_client->setHeartbeatSender(sender.function());
    // The spy must be connected before the request, or the signal could pass unseen.
    QSignalSpy signedOut(m_client.get(), &ApiClient::unauthorized);

    const ApiResult result = requestAndWait(*m_client, "POST", kHeartbeat, heartbeatBody());
    QCOMPARE(result.ok, ok);
    QCOMPARE(result.status, resultStatus);
    QCOMPARE(result.retryable, retryable);
    // The sign-in text travels with the unauthorized signal; the result itself carries no message,
    // even for a 401.
    QVERIFY(result.message.isEmpty());
    QCOMPARE(signedOut.count(), unauthorized ? 1 : 0);
    if (unauthorized)
        QCOMPARE(signedOut.first().first().toString(), QStringLiteral("登录已失效，请重新登录"));
    // None of these outcomes falls back: the server sees nothing and no pause starts. Even the pin
    // or TLS failure is not resent over the ordinary path.
    QVERIFY(m_server.requests().isEmpty());
    QCOMPARE(m_client->curlOffUntil(1), qint64{0});
    QCOMPARE(m_client->pendingMutations(), 0);

    // The path stays on: the next heartbeat tries HTTP/3 again.
    QCOMPARE(requestAndWait(*m_client, "POST", kHeartbeat, heartbeatBody()).ok, ok);
    QCOMPARE(sender.calls.load(), 2);
}

void HeartbeatTest::staleResultIsDroppedWithoutResend() {
    FakeSender sender; // a transport failure, which would otherwise be resent
    m_client->setHeartbeatSender(sender.function());
    ResultCollector collector;
    m_client->request("POST", kHeartbeat, heartbeatBody(), collector.callback(), 5000);
    QCOMPARE(m_client->pendingMutations(), 1);
    // Advancing the generation while the heartbeat is pending makes its result stale. The callback
    // then never runs, but the mutation must still be counted down.
    m_client->advanceGeneration();
    QTRY_COMPARE(m_client->pendingMutations(), 0);
    QVERIFY(collector.results.isEmpty());
    QVERIFY(m_server.requests().isEmpty());
    // A stale failure must not start a pause for the new generation either.
    QCOMPARE(m_client->curlOffUntil(1), qint64{0});
}

void HeartbeatTest::secondRouteFallsBackOnItsOwnRoute() {
    FakeSender sender;
    m_client->setHeartbeatSender(sender.function());
    m_client->setRoute(2);
    QVERIFY(requestAndWait(*m_client, "POST", kHeartbeat, heartbeatBody()).ok);
    QCOMPARE(sender.route, 2);
    QCOMPARE(m_server.requests().size(), 1);
    QCOMPARE(m_server.requests().first().localAddress, QHostAddress(QStringLiteral("127.0.0.2")));
    // Pauses are kept per route, so a failure on route 2 leaves HTTP/3 available on route 1.
    QCOMPARE(m_client->curlOffUntil(2), m_now + 60000);
    QCOMPARE(m_client->curlOffUntil(1), qint64{0});
}

// Chains two fallbacks: the sender fails, route 2 answers the resend with 502, and the replay on
// route 1 succeeds. The caller sees only the final success.
void HeartbeatTest::secondRouteHeartbeatIsReplayedOnRouteOne() {
    FakeSender sender;
    m_client->setHeartbeatSender(sender.function());
    m_client->setRoute(2);
    m_server.setHandler([](const RecordedRequest& request) {
        return request.localAddress == QHostAddress(QStringLiteral("127.0.0.2"))
                   ? jsonReply(502, "{}")
                   : jsonReply(200, R"({"success":true})");
    });
    QVERIFY(requestAndWait(*m_client, "POST", kHeartbeat, heartbeatBody()).ok);
    // Only ordinary requests are counted here, first on route 2 and then on route 1; the HTTP/3
    // try never reaches this server.
    QCOMPARE(m_server.requests().size(), 2);
    QCOMPARE(m_server.requests().at(1).localAddress, QHostAddress(QStringLiteral("127.0.0.1")));
    QCOMPARE(m_client->pendingMutations(), 0);
}

// The transport runs on the libcurl the build compiled against: the file the build found, by its
// SONAME, not whatever answers to a generic name.
void HeartbeatTest::transportLoadsTheLibcurlTheBuildFound() {
    const CurlLibrary* curl = curlLibrary();
    QVERIFY(curl);
    Dl_info loaded{};
    // dladdr maps the address of a loaded function back to the file it came from, which shows the
    // library really in use.
    QVERIFY(dladdr(reinterpret_cast<void*>(curl->easyInit), &loaded) != 0);
    QCOMPARE(QFileInfo(QString::fromLocal8Bit(loaded.dli_fname)).fileName(), QStringLiteral(CURL_SONAME));
    // Canonical paths resolve symbolic links, so a link and the versioned file it points to
    // compare equal.
    QCOMPARE(QFileInfo(QString::fromLocal8Bit(loaded.dli_fname)).canonicalFilePath(),
             QFileInfo(QStringLiteral(CURL_FOUND_LIBRARY)).canonicalFilePath());
}

QTEST_GUILESS_MAIN(HeartbeatTest)
#include "heartbeat_test.moc"
