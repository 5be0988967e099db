// The service stand-in as the controller tests use it: on its own thread, with delayed, withheld,
// dropped and queued replies, a log with the query and the TLS server name, and a hello reader that
// never reads past what the client sent.

#include "network/api_client.h"
#include "support/local_service.h"
#include "support/test_environment.h"
#include "tls_name.h"

#include <QElapsedTimer>
#include <QTest>
#include <QThread>

namespace {

// High byte first, as TLS writes its lengths and type numbers: 300 becomes 01 2c. Bits above the
// low 16 are dropped without a check.
QByteArray be16(int value) {
    return QByteArray(1, char((value >> 8) & 0xff)) + char(value & 0xff);
}

QByteArray be24(int value) {
    return QByteArray(1, char((value >> 16) & 0xff)) + be16(value);
}

// A TLS 1.2-style ClientHello record, with a server name extension when `name` is given.
QByteArray clientHello(const QByteArray& name, const QByteArray& sessionId = QByteArray(32, 'S')) {
    // This extension is always present, so a hello without a server name still carries an
    // extension block that the reader has to walk through.
    QByteArray extensions = be16(0x000b) + be16(2) + QByteArray::fromHex("0100"); // ec point formats
    // Null, not empty, leaves the extension out; an empty but non-null name would still write an
    // entry of length 0.
    if (!name.isNull()) {
        // Every length covers just what follows it, so the block is built from the inside out. For
        // "localhost" the name has 9 bytes, the entry 12, the list 14 and the whole extension 18.
        const QByteArray entry = QByteArray(1, 0) + be16(int(name.size())) + name;
        const QByteArray list = be16(int(entry.size())) + entry;
        extensions += be16(0x0000) + be16(int(list.size())) + list;
    }
    QByteArray hello = QByteArray::fromHex("0303") + QByteArray(32, 'R');
    // The session id's length is a single byte, so an empty id adds only a 0 and moves all later
    // fields forward.
    hello += char(sessionId.size()) + sessionId;
    hello += be16(4) + QByteArray::fromHex("13011302");
    hello += QByteArray::fromHex("0100");
    hello += be16(int(extensions.size())) + extensions;
    // The handshake length has three bytes, the record length below two. With "localhost" and the
    // default session id the hello has 101 bytes, the handshake 105 and the record 110.
    const QByteArray handshake = QByteArray(1, 0x01) + be24(int(hello.size())) + hello;
    return QByteArray(1, 0x16) + QByteArray::fromHex("0301") + be16(int(handshake.size())) + handshake;
}

} // namespace

class ServiceStandinTest : public QObject {
    Q_OBJECT

public:
    // Qt Test calls this before it creates the application object, so the folders are set apart
    // before anything can read them.
    static void initMain() { isolateUserFolders(); }

private slots:
    void initTestCase();
    void init();

    void helloName_data();
    void helloName();
    void runsOnItsOwnThread();
    void logHoldsQueryAddressAndTlsName();
    void delayedReplyArrivesLate();
    void withheldReplyEndsInTheClientsTimeOut();
    void droppedReplyFailsTheRequest();
    void queuedRepliesComeFirstInOrder();

private:
    StandinThread m_standin;
    bool m_listening = false;
    ApiClient m_client;
};

void ServiceStandinTest::initTestCase() {
    m_listening = startLocalService(m_standin);
}

void ServiceStandinTest::init() {
    QVERIFY(m_listening);
    m_standin.server().clearRequests();
    m_standin.server().clearReplies();
    // The log case ends on route 2; the others expect to start from route 1.
    m_client.setRoute(1);
}

void ServiceStandinTest::helloName_data() {
    QTest::addColumn<QByteArray>("bytes");
    // True once more bytes could not change the answer, which includes input that will never yield
    // a name.
    QTest::addColumn<bool>("complete");
    QTest::addColumn<QString>("name");
    const QByteArray named = clientHello("localhost");
    QTest::newRow("named") << named << true << "localhost";
    QTest::newRow("no server name") << clientHello(QByteArray()) << true << "";
    QTest::newRow("empty session id") << clientHello("api.example", QByteArray()) << true << "api.example";
    QTest::newRow("only the record header") << named.left(5) << false << "";
    // 55 of the 110 bytes: the cut falls inside the session id, well before the extensions.
    QTest::newRow("cut in the middle") << named.left(named.size() / 2) << false << "";
    QTest::newRow("nothing yet") << QByteArray() << false << "";
    QTest::newRow("not TLS") << QByteArray("GET / HTTP/1.1\r\n\r\n") << true << "";
    QByteArray lying = named;
    // The last 9 bytes are the name and the 2 before them its length, so this is the length's high
    // byte: 9 becomes 0x7f09, or 32521.
    lying[lying.size() - 11] = char(0x7f); // the name's length claims more than the record holds
    QTest::newRow("a length past the record") << lying << true << "";
    QByteArray notHello = named;
    // Byte 5 is the handshake type, the first byte after the 5-byte record header.
    notHello[5] = 0x02;
    QTest::newRow("a handshake other than the hello") << notHello << true << "";
}

void ServiceStandinTest::helloName() {
    QFETCH(QByteArray, bytes);
    QFETCH(bool, complete);
    QFETCH(QString, name);
    const TlsClientHelloName hello = readTlsServerName(bytes);
    QCOMPARE(hello.complete, complete);
    QCOMPARE(hello.name, name);
}

void ServiceStandinTest::runsOnItsOwnThread() {
    QVERIFY(m_standin.server().thread() != QThread::currentThread());
    QVERIFY(m_standin.server().thread()->isRunning());
}

void ServiceStandinTest::logHoldsQueryAddressAndTlsName() {
    m_standin.server().setReply("GET", "/next/api/account/live/current",
                                jsonReply(200, R"({"success":true})"));
    for (int route : {1, 2}) {
        m_client.setRoute(route);
        const ApiResult result = requestAndWait(
            m_client, QStringLiteral("GET"), QStringLiteral("account/live/current?session_id=s%201&k=a%3Ab"));
        QVERIFY2(result.ok, qPrintable(result.message)); // matched by its path
    }
    const QList<RecordedRequest> log = m_standin.server().requestLog();
    QCOMPARE(log.size(), 2);
    for (const RecordedRequest& request : log) {
        QCOMPARE(request.path(), QByteArray("/next/api/account/live/current"));
        // The log keeps the query as it was sent, with its escapes; only the item lookups below
        // decode %20 and %3A.
        QCOMPARE(request.query(), QByteArray("session_id=s%201&k=a%3Ab"));
        QCOMPARE(request.queryItems().queryItemValue(QStringLiteral("session_id"), QUrl::FullyDecoded),
                 QStringLiteral("s 1"));
        QCOMPARE(request.queryItems().queryItemValue(QStringLiteral("k"), QUrl::FullyDecoded),
                 QStringLiteral("a:b"));
        // The TLS name stays the same on both routes although the addresses differ.
        QCOMPARE(request.tlsName, QStringLiteral("localhost"));
    }
    QCOMPARE(log.at(0).localAddress, QHostAddress(QStringLiteral("127.0.0.1")));
    QCOMPARE(log.at(1).localAddress, QHostAddress(QStringLiteral("127.0.0.2")));
}

void ServiceStandinTest::delayedReplyArrivesLate() {
    ScriptedReply slow = jsonReply(200, R"({"success":true,"data":{"n":1}})");
    slow.delayMs = 400;
    m_standin.server().setReply("GET", "/next/api/account/wallet", slow);
    QElapsedTimer clock;
    clock.start();
    const ApiResult result =
        requestAndWait(m_client, QStringLiteral("GET"), QStringLiteral("account/wallet"));
    QVERIFY(result.ok);
    // Only a lower bound is checked, so a slow machine cannot fail the case. The clock starts
    // before the request and so covers the whole delay.
    QVERIFY2(clock.elapsed() >= 400, qPrintable(QString::number(clock.elapsed())));
}

void ServiceStandinTest::withheldReplyEndsInTheClientsTimeOut() {
    ScriptedReply never;
    never.delivery = ScriptedReply::Delivery::Withhold;
    m_standin.server().setReply("POST", "/next/api/account/incidents", never);
    QElapsedTimer clock;
    clock.start();
    const ApiResult result =
        requestAndWait(m_client, QStringLiteral("POST"), QStringLiteral("account/incidents"), {}, 500);
    QVERIFY(!result.ok);
    // Status 0 means that no HTTP answer came, as opposed to an error status from the service.
    QCOMPARE(result.status, 0);
    QVERIFY(clock.elapsed() >= 500);
    // The request did arrive, and once: the failure comes from the missing reply, not from a
    // failed connection or a repeat.
    QCOMPARE(m_standin.server().requestLog().size(), 1);
}

void ServiceStandinTest::droppedReplyFailsTheRequest() {
    ScriptedReply dropped;
    dropped.delivery = ScriptedReply::Delivery::Drop;
    m_standin.server().setReply("POST", "/next/api/account/orders", dropped);
    const ApiResult result =
        requestAndWait(m_client, QStringLiteral("POST"), QStringLiteral("account/orders"));
    QVERIFY(!result.ok);
    QCOMPARE(result.status, 0);
    QVERIFY(result.retryable);
    // Qt sends a request again when its connection closes before any reply byte; every copy is dropped.
    const QList<RecordedRequest> log = m_standin.server().requestLog();
    // The number of copies is left open, but at least one must have arrived, or the loop below
    // would check nothing.
    QVERIFY(!log.isEmpty());
    for (const RecordedRequest& request : log) {
        QCOMPARE(request.target, QByteArray("/next/api/account/orders"));
        QCOMPARE(request.body, log.first().body);
    }
}

void ServiceStandinTest::queuedRepliesComeFirstInOrder() {
    StandinServer& server = m_standin.server();
    // The standing reply is set first and still answers last: queued replies are used up before
    // it, whatever the order of these calls.
    server.setReply("GET", "/next/api/account/session", jsonReply(200, R"({"success":true,"data":{"n":0}})"));
    server.queueReply("GET", "/next/api/account/session",
                      jsonReply(503, R"({"success":false,"message":"busy"})"));
    server.queueReply("GET", "/next/api/account/session",
                      jsonReply(200, R"({"success":true,"data":{"n":2}})"));
    QList<int> statuses;
    QList<int> values;
    for (int i = 0; i < 3; ++i) {
        const ApiResult result =
            requestAndWait(m_client, QStringLiteral("GET"), QStringLiteral("account/session"));
        statuses.append(result.status);
        // The default of -1 tells a reply without "n" from the standing reply's real 0.
        values.append(envelopePayload(result).toObject().value(QLatin1String("n")).toInt(-1));
    }
    // The extra parentheses keep the macro from splitting the list at its commas. The queue gives
    // 503 and then n = 2; the third request finds it empty and gets n = 0.
    QCOMPARE(statuses, (QList<int>{503, 200, 200}));
    QCOMPARE(values, (QList<int>{-1, 2, 0}));
}

QTEST_MAIN(ServiceStandinTest)
#include "service_standin_test.moc"
