// The live routes of the service stand-in as the client's own pieces meet them: the API client signs in,
// uploads the reference image and starts a session; the credentials of either form pass the
// controller's check and join the stand-in engine's channel through the real bridge, whose loopback AI
// peer (the start's "render_uid") answers; output confirmation, heartbeats (the HTTPS fallback of the
// heartbeat transport) and the stop follow, and the ledger debits exactly what the stop billed.

#include "build_tree_rtc_bridge.h"
#include "controller/rtc_credentials.h"
#include "helper_sandbox.h"
#include "media_service.h"
#include "rtc_sdk/standin_control.h"
#include "service/service_standin.h"
#include "support/local_service.h"
#include "support/test_environment.h"

#include <QElapsedTimer>
#include <QJsonArray>
#include <QSignalSpy>
#include <QTest>
#include <memory>

namespace standin = zolte::rtc_standin;

namespace {

const QString kEmail = QStringLiteral("demo@zolte.local");
const QString kPassword = QStringLiteral("Zolte2026demo");
// Goes out as the start's idempotency key, comes back as "start_request_key" and accompanies the
// session id in the later live calls.
const QString kStartKey = QStringLiteral("bound-v1:0b6c7f0e-3f47-4f43-8f63-5d0c2a7d1e42");
// A JPEG as the client's reference text carries it (SOI, a comment, EOI: the service checks the signature).
const QByteArray kJpeg = QByteArray::fromHex("ffd8fffe0004aaaaffd9");

// A payload that is not an object becomes an empty one, so a failed call shows up as missing
// values in the comparisons that follow.
QJsonObject payloadOf(const ApiResult& result) {
    return envelopePayload(result).toObject();
}

} // namespace

// Runs one complete session per data row. The service, API client, sandbox and media service are
// built anew for a row, so balances and credentials do not carry over from one form to the next.
class ServiceLiveTest : public QObject {
    Q_OBJECT

public:
    // Qt Test calls initMain before it creates the application object, so the user folders are
    // redirected before application code can look them up.
    static void initMain() { isolateUserFolders(); }

private slots:
    void init();
    void cleanup();
    void sessionThroughTheRealMediaPath_data();
    void sessionThroughTheRealMediaPath();

private:
    [[nodiscard]] QJsonObject binding(const QString& sessionId) const {
        return {{"session_id", sessionId}, {"start_request_key", kStartKey}};
    }
    // Signs the API client in and gets the reference image to the service: its "image_id".
    QString signInWithReference();
    // Joins the channel with the start's credentials and waits for the AI peer's frames.
    bool joinChannel(const QJsonObject& credentials, const QString& renderUid);

    std::unique_ptr<ServiceStandin> m_service;
    StandinServer m_server;
    std::unique_ptr<ApiClient> m_client;
    std::unique_ptr<HelperSandbox> m_sandbox;
    std::unique_ptr<MediaService> m_media;
    // Members rather than locals of joinChannel(), because the snapshot connection goes on writing
    // to them after that method returns.
    QJsonObject m_snapshot; // the media service's last poll
    QJsonArray m_cameras;
};

void ServiceLiveTest::init() {
    standin::reset();
    m_snapshot = {};
    m_cameras = {};
    m_sandbox = std::make_unique<HelperSandbox>();
    m_sandbox->toolInstalled = false;
    m_client = std::make_unique<ApiClient>();
}

// The media service goes first, while the sandbox whose host it was given still exists. The server
// is then closed and loses its handler before the service behind that handler is destroyed.
// Pointers still null after an early failure are harmless to reset.
void ServiceLiveTest::cleanup() {
    m_media.reset();
    m_server.close();
    m_server.setService({});
    m_client.reset();
    m_service.reset();
}

// Follows the client's order: log in, ask whether reference images are enabled, look the image up
// by hash, then upload it. An unexpected answer to the middle steps gives an empty string, which
// the caller treats as failure.
QString ServiceLiveTest::signInWithReference() {
    const ApiResult login =
        requestAndWait(*m_client, "POST", "account/login", {{"identifier", kEmail}, {"password", kPassword}});
    // The token has to be set before the account routes below are asked.
    m_client->setToken(payloadOf(login).value("accessToken").toString());
    const QString sha256 =
        QString::fromLatin1(QCryptographicHash::hash(kJpeg, QCryptographicHash::Sha256).toHex());
    const ApiResult capability = requestAndWait(*m_client, "GET", "account/reference-images/capabilities");
    // Compares the whole object, so an extra or changed field fails as well.
    if (payloadOf(capability) != QJsonObject{{"version", 1}, {"enabled", true}})
        return {};
    // A null payload means the hash is not known yet. The service is new for this row, so anything
    // else would be wrong before the upload.
    if (!envelopePayload(
             requestAndWait(*m_client, "POST", "account/reference-images/resolve", {{"sha256", sha256}}))
             .isNull())
        return {};
    const ApiResult upload =
        requestAndWait(*m_client, "POST", "account/reference-images",
                       {{"image_url", "data:image/jpeg;base64," + QString::fromLatin1(kJpeg.toBase64())},
                        {"sha256", sha256}});
    return payloadOf(upload).value("image_id").toString();
}

// Brings the media service up in stages, each waiting for the one before: ready, a camera listed,
// a preview with a known size, then the session. False means that a stage failed or timed out.
bool ServiceLiveTest::joinChannel(const QJsonObject& credentials, const QString& renderUid) {
    m_media = std::make_unique<MediaService>(
        MediaServiceSetup{buildTreeRtcBridge(), [] { return false; }, m_sandbox->host()});
    QJsonObject& snapshot = m_snapshot;
    QJsonArray& cameras = m_cameras;
    // Connected before initialize(), as are the spies below, so that no early signal is missed.
    connect(m_media.get(), &MediaService::snapshot, this, [this](const QJsonObject& s, const QJsonArray& c) {
        m_snapshot = s;
        m_cameras = c;
    });
    QSignalSpy ready(m_media.get(), &MediaService::ready);
    QSignalSpy started(m_media.get(), &MediaService::started);
    m_media->initialize(0x101, 0x102);
    // The signal's first argument tells success, so its arrival alone is not enough. The camera
    // list comes with a later snapshot and gets qWaitFor's default five seconds.
    if (!ready.wait(10000) || !ready.first().first().toBool() ||
        !QTest::qWaitFor([&] { return !cameras.isEmpty(); }))
        return false;
    m_media->configurePreview(cameras.first().toObject().value("id").toString(), true, false, 0);
    // The start below passes on the source size, which is known once the preview reports a width
    // above zero.
    if (!QTest::qWaitFor([&] { return snapshot.value("sourceWidth").toInt() > 0; }, 10000))
        return false;
    m_media->startSession(credentials, renderUid,
                          {{"sourceWidth", snapshot.value("sourceWidth")},
                           {"sourceHeight", snapshot.value("sourceHeight")},
                           {"requestedFps", 30}},
                          0, 0);
    // A successful start shows the join; the returned frames show that the AI peer answers as
    // well.
    return started.wait(10000) && started.first().first().toBool() &&
           standin::waitRemoteFramesReturned(10, 10000);
}

void ServiceLiveTest::sessionThroughTheRealMediaPath_data() {
    QTest::addColumn<int>("form");
    QTest::newRow("direct credentials") << int(ServiceSettings::RtcForm::Direct);
    QTest::newRow("packed credentials") << int(ServiceSettings::RtcForm::Packed);
}

void ServiceLiveTest::sessionThroughTheRealMediaPath() {
    QFETCH(int, form);
    ServiceSettings settings;
    settings.accounts = {{kEmail, kPassword, QStringLiteral("Demo"), 500, 0}};
    settings.rtcForm = ServiceSettings::RtcForm(form);
    m_service = std::make_unique<ServiceStandin>(settings);
    // The handler is in place before the server starts, so the first request already finds the
    // service.
    m_server.setService(m_service->handler());
    QVERIFY(startLocalService(m_server));
    const QString imageId = signInWithReference();
    QVERIFY(!imageId.isEmpty());

    const ApiResult start = requestAndWait(*m_client, "POST", "account/live/start",
                                           {{"image_id", imageId},
                                            {"idempotency_key", kStartKey},
                                            {"editing_type", "subject_replacement"},
                                            {"startup_guard_version", 1},
                                            {"startup_remaining_ms", 14990}},
                                           60000);
    QVERIFY2(start.ok, qPrintable(start.message));
    const QJsonObject reply = payloadOf(start);
    const QString sessionId = reply.value("session_id").toString();
    QCOMPARE(reply.value("start_request_key").toString(), kStartKey);
    QString error;
    // Both credential forms must come out as the same flat object here, so the rest of the test
    // does not depend on the row. An empty result means refusal, with the reason in error.
    const QJsonObject credentials = flattenRtcCredentials(reply.value("rtc").toObject(), &error);
    QVERIFY2(!credentials.isEmpty(), qPrintable(error));
    QVERIFY(joinChannel(credentials, reply.value("render_uid").toString()));
    // Filled with zeros because the text is read back up to the first zero byte.
    QByteArray joinedToken(256, '\0');
    QCOMPARE(standin::lastJoinKind(joinedToken.data(), int(joinedToken.size())),
             2); // by authentication record
    // Shows that the token from the service's reply reached the engine unchanged.
    QCOMPARE(QString::fromLatin1(joinedToken.constData()), credentials.value("token").toString());

    // Started before the confirmation is asked for, the watch holds the whole billed time however late
    // the replies come.
    QElapsedTimer running;
    running.start();
    const ApiResult confirmed =
        requestAndWait(*m_client, "POST", "account/live/output-ready", binding(sessionId), 15000);
    QCOMPARE(payloadOf(confirmed).value("output_confirmed"), true);
    // Two waits of 600 ms give at least 1.2 seconds of running time, which the lower bound on the
    // bill below relies on.
    for (int beat = 0; beat < 2; ++beat) {
        QTest::qWait(600); // a little running time to bill
        const ApiResult heartbeat =
            requestAndWait(*m_client, "POST", "account/live/heartbeat", binding(sessionId), 15000);
        QCOMPARE(payloadOf(heartbeat).value("state").toString(), "running");
        QCOMPARE(payloadOf(heartbeat).value("session_id").toString(), sessionId);
    }
    // The stop carries the same session and key pair as the heartbeats, plus a reason.
    QJsonObject stopBody = binding(sessionId);
    stopBody.insert("reason", "user_stop");
    // The service is asked to stop while the media is still joined; the media session is left
    // afterwards.
    const ApiResult stop = requestAndWait(*m_client, "POST", "account/live/stop", stopBody, 12000);
    m_media->stopSession();
    const qint64 billed = payloadOf(stop).value("billed_points").toInteger();
    QCOMPARE(payloadOf(stop).value("state").toString(), "ended");
    // The upper bound allows a point per started second: with 1350 ms on the watch it is 1 + 1 =
    // 2, with 2100 ms it is 3.
    QVERIFY2(billed >= 2 && billed <= running.elapsed() / 1000 + 1, qPrintable(QString::number(billed)));

    const QList<BillEntry> ledger = m_service->ledger(kEmail);
    QCOMPARE(ledger.first().kind, "release");
    QCOMPARE(ledger.at(1).kind, "consume");
    // A consume entry lowers the held points, so its deltas are negative and the sum is negated:
    // -2 paid and 0 gift give 2 billed.
    QCOMPARE(-(ledger.at(1).paidHeldDelta + ledger.at(1).giftHeldDelta), billed);
    const QJsonObject wallet = payloadOf(requestAndWait(*m_client, "GET", "account/wallet"));
    // The account began with 500 paid and no gift points, so the paid balance bears the whole
    // bill. Nothing may stay held once the session has ended.
    QCOMPARE(wallet.value("paid").toInteger(), 500 - billed);
    QCOMPARE(wallet.value("held").toInteger(), 0);
    // An ended session can still be queried and must report the same bill. Both values are
    // percent-encoded for the query string; the colon in the key becomes %3A.
    const QJsonObject current =
        payloadOf(requestAndWait(*m_client, "GET",
                                 "account/live/current?session_id=" + QUrl::toPercentEncoding(sessionId) +
                                     "&start_request_key=" + QUrl::toPercentEncoding(kStartKey)));
    QCOMPARE(current.value("state").toString(), "ended");
    QCOMPARE(current.value("billed_points").toInteger(), billed);
}

QTEST_MAIN(ServiceLiveTest)
#include "service_live_test.moc"
