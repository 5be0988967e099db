// The API client's bodies on a 256 kbit/s token-bucket uplink, in a network of the test's own: a body
// that keeps moving while the client's other requests share the link completes, however much longer than
// the bare body at the link's rate it takes; one whose link stops carrying anything still ends, soon,
// as a request that did not complete.

#include "network/api_client.h"
#include "support/local_service.h"
#include "support/shaped_network.h"
#include "support/test_environment.h"

#include <QElapsedTimer>
#include <QJsonDocument>
#include <QScopeGuard>
#include <QTest>
#include <QTimer>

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
    const QJsonObject beside{{QStringLiteral("report"), QString(4096, QLatin1Char('r'))}};

    QTimer others;
    others.setInterval(500);
    ResultCollector besideResults;
    connect(&others, &QTimer::timeout, this,
            [&] { client.request("POST", "account/incidents", beside, besideResults.callback(), 15000); });
    others.start();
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

QTEST_MAIN(ApiClientSlowUplinkTest)
#include "api_client_slow_uplink_test.moc"
