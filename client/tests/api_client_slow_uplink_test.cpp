// The API client's bodies on a 256 kbit/s token-bucket uplink, in a network of the test's own: a body
// that keeps moving while the client's other requests share the link completes, however much longer than
// the bare body at the link's rate it takes; one whose link stops carrying anything, or whose own flow
// stops coming back while the others' still do, ends soon as a request that did not complete.

#include "network/api_client.h"
#include "support/local_service.h"
#include "support/shaped_network.h"
#include "support/test_environment.h"
#include "zolte/platform/send_backlog.h"

#include <QElapsedTimer>
#include <QJsonDocument>
#include <QScopeGuard>
#include <QTest>
#include <QTimer>
#include <algorithm>
#include <vector>

namespace {

constexpr qint64 kSlowestUplinkBitsPerSecond = 256000;

// Why the shaped network could not be made; empty once it is.
QString g_unshaped = QStringLiteral("not tried");

QJsonObject imageBody(int kibibytes) {
    return {{QStringLiteral("image_url"), QString(kibibytes * 1024, QLatin1Char('A'))}};
}

qint64 bodyBytes(const QJsonObject& body) {
    return QJsonDocument(body).toJson(QJsonDocument::Compact).size();
}

// The time the body alone takes at exactly the slowest uplink's rate.
qint64 bareBodyMs(const QJsonObject& body) {
    return bodyBytes(body) * 8 * 1000 / kSlowestUplinkBitsPerSecond;
}

// A 4 KiB request every half second beside a body, as a running session's heartbeats and reports, from
// its making until `stop`.
class RequestsBeside {
public:
    explicit RequestsBeside(ApiClient& client) {
        m_timer.setInterval(500);
        QObject::connect(&m_timer, &QTimer::timeout, &m_timer, [this, &client] {
            client.request("POST", "account/incidents", {{"report", QString(4096, QLatin1Char('r'))}},
                           m_results.callback(), 15000);
        });
        m_timer.start();
    }
    void stop() { m_timer.stop(); }
    [[nodiscard]] qsizetype answered() const {
        return std::count_if(m_results.results.cbegin(), m_results.results.cend(),
                             [](const ApiResult& result) { return result.ok; });
    }

private:
    QTimer m_timer;
    ResultCollector m_results;
};

} // namespace

class ApiClientSlowUplinkTest : public QObject {
    Q_OBJECT

public:
    static void initMain() {
        isolateUserFolders();
        g_unshaped = enterShapedNetwork();
    }

private slots:
    void initTestCase() {
        if (!g_unshaped.isEmpty())
            QSKIP(qPrintable(g_unshaped));
        qApp->setProperty("zolteInterfaceLanguage", QStringLiteral("en"));
        QVERIFY(startLocalService(m_server));
        m_server.setReply("POST", "/next/api/account/reference-images",
                          jsonReply(200, R"({"success":true})"));
        m_server.setReply("POST", "/next/api/account/incidents", jsonReply(200, R"({"success":true})"));
    }
    void aBodySharingTheLinkCompletes();
    void aBodyOnALinkThatStopsEnds();
    void aBodyWhoseOwnFlowStopsEnds_data();
    void aBodyWhoseOwnFlowStopsEnds();

private:
    StandinServer m_server;
};

// A 1.5 MiB upload while a 4 KiB request goes every half second beside it, as a running session's
// heartbeats and reports do. With the framing and the acknowledgements on the same link the upload takes
// well over its bare time at 256 kbit/s plus its 8 s time-out; it keeps moving all the while and must
// complete.
void ApiClientSlowUplinkTest::aBodySharingTheLinkCompletes() {
    constexpr int kTimeoutMs = 8000;
    ApiClient client;
    const QJsonObject body = imageBody(1536);
    RequestsBeside others(client);
    QElapsedTimer took;
    took.start();
    ResultCollector upload;
    client.request("POST", "account/reference-images", body, upload.callback(), kTimeoutMs);
    QVERIFY2(QTest::qWaitFor([&] { return !upload.results.isEmpty(); }, 120000), "the upload never ends");
    others.stop();
    qInfo("upload of %lld bytes took %lld ms; bare body at 256 kbit/s %lld ms, plus the time-out %d ms",
          bodyBytes(body), took.elapsed(), bareBodyMs(body), kTimeoutMs);
    QVERIFY2(upload.results.first().ok, qPrintable(upload.results.first().message));
    QVERIFY(QTest::qWaitFor([&] { return client.pendingMutations() == 0; }, 60000));
}

// A 1 MiB upload whose link stops carrying anything a few seconds in ends as a request that did not
// complete, within the wait (shorter than the time the body alone is allowed at half the link's rate).
void ApiClientSlowUplinkTest::aBodyOnALinkThatStopsEnds() {
    constexpr int kTimeoutMs = 8000;
    ApiClient client;
    const QJsonObject body = imageBody(1024);
    ResultCollector upload;
    client.request("POST", "account/reference-images", body, upload.callback(), kTimeoutMs);
    QTest::qWait(4000);
    QVERIFY(upload.results.isEmpty());
    QVERIFY(shapeLoopback({"pfifo", "limit", "0"})); // takes nothing
    const auto restore = qScopeGuard([] { QVERIFY(shapeLoopback(kTokenBucket)); });

    QVERIFY2(QTest::qWaitFor([&] { return !upload.results.isEmpty(); }, 60000),
             "the upload on a link that carries nothing did not end");
    const ApiResult& result = upload.results.first();
    QVERIFY(!result.ok);
    QCOMPARE(result.status, 0);
    QVERIFY(result.retryable);
    QCOMPARE(result.message,
             QStringLiteral("请求未完成，请检查网络后重试")); // the client's own text, untranslated
}

void ApiClientSlowUplinkTest::aBodyWhoseOwnFlowStopsEnds_data() {
    QTest::addColumn<bool>("afterARequest"); // a request answered just before left its connection open
    QTest::newRow("the client's first request") << false;
    QTest::newRow("after a request whose connection is kept") << true;
}

// A 1 MiB upload whose own flow stops coming back a few seconds in (the service's packets to its
// connection are lost: a lost return path, a middlebox dropping one flow), while the client's requests
// beside it go on and are answered: it ends as a request that did not complete, no sooner than its
// time-out after its flow's last delivery and long before its allowance. It has a connection of its own
// even where an earlier request left one open for the next: only a flow it alone uses tells of it.
void ApiClientSlowUplinkTest::aBodyWhoseOwnFlowStopsEnds() {
    QFETCH(bool, afterARequest);
    constexpr int kTimeoutMs = 8000;
    ApiClient client;
    std::vector<zolte::platform::ConnectionId> kept;
    if (afterARequest) {
        ResultCollector first;
        client.request("POST", "account/incidents", {{"report", QStringLiteral("r")}}, first.callback(),
                       15000);
        QVERIFY(QTest::qWaitFor([&] { return !first.results.isEmpty(); }, 60000));
        QVERIFY(first.results.first().ok);
        kept = zolte::platform::connectionsToPeerPort(443);
        QVERIFY(!kept.empty());
    }
    const QJsonObject body = imageBody(1024);
    const qint64 allowanceMs = kTimeoutMs + bodyBytes(body) * 8 * 1000 / (kSlowestUplinkBitsPerSecond / 2);
    RequestsBeside others(client);
    QElapsedTimer sinceSend;
    sinceSend.start();
    ResultCollector upload;
    const ApiClient::RequestId uploading =
        client.request("POST", "account/reference-images", body, upload.callback(), kTimeoutMs);
    // The upload's flow is the one that has taken by far the most; the client knows it for the body's.
    QVERIFY(QTest::qWaitFor([] { return busiestConnectionTo(443).taken >= 200 * 1024; }, 60000));
    const BusiestConnection flow = busiestConnectionTo(443);
    QTRY_COMPARE(client.bodyConnection(uploading), zolte::platform::ConnectionId{flow.id});
    QVERIFY2(std::find(kept.cbegin(), kept.cend(), flow.id) == kept.cend(),
             "the body took a kept connection");
    QVERIFY(upload.results.isEmpty());
    QVERIFY(dropFlowArrivals(443, flow.localPort));
    const auto restore = qScopeGuard([] { QVERIFY(passEveryFlow()); });
    QElapsedTimer sinceDrop;
    sinceDrop.start();
    const qsizetype answeredBeforeDrop = others.answered();

    // It must end well before its allowance: only its own flow's silence can end it then.
    const qint64 waitMs = allowanceMs - 5000 - sinceSend.elapsed();
    QVERIFY2(QTest::qWaitFor([&] { return !upload.results.isEmpty(); }, int(waitMs)),
             "the upload whose own flow stopped coming back did not end before its allowance");
    const qint64 endedAfterDropMs = sinceDrop.elapsed();
    others.stop();
    qInfo(
        "upload ended %lld ms after its flow's way back was cut, %lld ms after its send (allowance %lld ms)",
        endedAfterDropMs, sinceSend.elapsed(), allowanceMs);
    const ApiResult& result = upload.results.first();
    QVERIFY(!result.ok);
    QCOMPARE(result.status, 0);
    QVERIFY(result.retryable);
    QCOMPARE(result.message, QStringLiteral("请求未完成，请检查网络后重试"));
    // Its flow last delivered shortly before the cut (or, in a loss's repair, a little earlier).
    QVERIFY2(endedAfterDropMs >= kTimeoutMs / 2,
             "the upload ended long before its time-out without delivery");
    QVERIFY2(others.answered() > answeredBeforeDrop, "the requests beside it were not answered meanwhile");
}

QTEST_MAIN(ApiClientSlowUplinkTest)
#include "api_client_slow_uplink_test.moc"
