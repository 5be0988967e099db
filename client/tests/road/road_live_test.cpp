// One AI live session of the shipped ZolteClient as a person runs it, on a display of its own against
// the service stand-in answering as the service: sign-in with an account holding points, a reference
// image picked in the file dialog, the start, heartbeats, the stop and the settlement, while a USB/IP
// host streams the client's emulated webcam. Then the ways a session ends otherwise: the points run
// out, the stop's reply is lost, the window is closed while the AI runs. A double click on the start
// button is one command, on "Start AI" and on "Stop AI" alike. The heartbeat transport (libcurl)
// is loaded with the first heartbeat, not before.

#include "road_client.h"
#include "road_service.h"
#include "support/program_signin.h"
#include "uvc_watch.h"

#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QTest>

namespace {

const QString kAccount = QStringLiteral("demo@zolte.local");
const QString kPassword = QStringLiteral("Zolte-demo-2026");
constexpr int kSessionWaitMs = RoadClient::kSessionWaitMs;
const QByteArray kHeartbeatLibrary = QByteArrayLiteral("libcurl");

const QString kStartText = RoadClient::kStartText;
const QString kStopText = RoadClient::kStopText;
const QString kSettlingText = RoadClient::kSettlingText;

ServiceSettings withAccount(qint64 paidPoints, qint64 giftPoints) {
    ServiceSettings settings;
    settings.accounts = {{kAccount, kPassword, QStringLiteral("Demo"), paidPoints, giftPoints}};
    return settings;
}

int count(const QStringList& routes, const QString& route) {
    return static_cast<int>(routes.count(route));
}

// Whether `expected` appear in `routes` in this order (others may come between).
bool inOrder(const QStringList& routes, const QStringList& expected) {
    qsizetype at = 0;
    for (const QString& route : expected) {
        at = routes.indexOf(route, at);
        if (at < 0)
            return false;
        ++at;
    }
    return true;
}

QJsonObject dataOf(const RoadService::Answer& answer) {
    return answer.reply.value(QLatin1String("data")).toObject();
}

qint64 spendable(const QJsonObject& wallet) {
    return wallet.value(QLatin1String("paid")).toInteger() + wallet.value(QLatin1String("gift")).toInteger();
}

} // namespace

class RoadLiveTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void oneSessionFromSignInToSettlement();
    void pointsRunOutMidSession();
    void stopReplyLost();
    void windowClosedWhileRunning();
    void doubleClicksOnTheButton();
    void shiftTabGoesBackThroughTheTour();

private:
    // Signs in, skips the tour when it greets, picks the reference image and starts the AI; true once the
    // client says the AI runs.
    [[nodiscard]] bool startSession();
    [[nodiscard]] bool waitForHeartbeats(int heartbeats);
    [[nodiscard]] QString routeLog() const { return m_service.routes().join(QStringLiteral(", ")); }

    RoadService m_service;
    std::unique_ptr<RoadClient> m_client;
    QTemporaryDir m_pictures;
    QString m_reference;
};

void RoadLiveTest::initTestCase() {
    QVERIFY2(m_service.listen(), "the stand-in needs 127.0.0.1:443 (a private network namespace)");
    m_reference = m_pictures.filePath(QStringLiteral("reference.png"));
    QVERIFY(saveReferencePicture(m_reference));
}

void RoadLiveTest::init() {
    m_client = std::make_unique<RoadClient>(QStringLiteral("live"));
    QVERIFY2(m_client->ready(), qPrintable(m_client->problem()));
}

void RoadLiveTest::cleanup() {
    m_client.reset();
    m_service.stop();
}

bool RoadLiveTest::startSession() {
    RoadClient& client = *m_client;
    if (!client.openSignedOut() || !client.signIn(kAccount, kPassword))
        return false;
    if (client.items().waitFor(QStringLiteral("tourSkip"), 5000))
        (void)client.skipTheTour();
    return client.pickReference(m_reference) && client.startAi();
}

bool RoadLiveTest::waitForHeartbeats(int heartbeats) {
    return waitUntil(
        [&] {
            return count(m_service.routes(), QStringLiteral("POST account/live/heartbeat")) >= heartbeats;
        },
        kSessionWaitMs);
}

void RoadLiveTest::oneSessionFromSignInToSettlement() {
    constexpr qint64 kPaid = 3000, kGift = 300;
    m_service.reset(withAccount(kPaid, kGift));
    RoadClient& client = *m_client;
    QVERIFY(client.openSignedOut());
    client.screenshot(QStringLiteral("signed-out"));
    QVERIFY2(client.signIn(kAccount, kPassword), qPrintable(client.describe()));
    if (client.items().waitFor(QStringLiteral("tourSkip"), 5000))
        QVERIFY(client.skipTheTour());
    QVERIFY2(!client.loadsLibrary(kHeartbeatLibrary),
             "the heartbeat transport waits for the first heartbeat");
    UvcWatch camera;
    QVERIFY2(camera.attach(RoadClient::kWaitMs), "the client serves its webcam over USB/IP");
    std::optional<std::vector<std::uint8_t>> frame = camera.frame();
    QVERIFY(frame && camera.isBlack(*frame)); // no AI, no picture

    QVERIFY2(client.pickReference(m_reference), qPrintable(routeLog()));
    QVERIFY2(client.startAi(), qPrintable(routeLog()));
    QVERIFY2(waitUntil([&] { return (frame = camera.frame()) && camera.showsTheAiPicture(*frame); },
                       RoadClient::kWaitMs),
             "the webcam shows the AI picture");
    client.screenshot(QStringLiteral("running"));
    QVERIFY2(waitForHeartbeats(3), qPrintable(routeLog()));
    QVERIFY2(client.loadsLibrary(kHeartbeatLibrary), "heartbeats went out through the loaded transport");

    QVERIFY(client.click(QStringLiteral("startLiveButton"), [&] { return client.buttonLeft(kStopText); }));
    QVERIFY2(m_client->waitForButton(kStartText, RoadClient::kWaitMs), qPrintable(routeLog()));
    // The client reads its wallet again once the session is settled.
    auto walletAfterStop = [&]() -> std::optional<QJsonObject> {
        bool stopped = false;
        for (const RoadService::Answer& answer : m_service.answers()) {
            stopped = stopped || answer.route == QLatin1String("account/live/stop");
            if (stopped && answer.route == QLatin1String("account/wallet"))
                return dataOf(answer);
        }
        return std::nullopt;
    };
    QVERIFY2(waitUntil([&] { return walletAfterStop().has_value(); }, RoadClient::kWaitMs),
             qPrintable(routeLog()));
    QVERIFY2(
        waitUntil([&] { return (frame = camera.frame()) && camera.isBlack(*frame); }, RoadClient::kWaitMs),
        "the webcam is black after the stop");
    client.screenshot(QStringLiteral("settled"));

    const QStringList routes = m_service.routes();
    QVERIFY2(
        inOrder(routes,
                {QStringLiteral("GET account/policy"), QStringLiteral("POST account/login"),
                 QStringLiteral("GET account/wallet"), QStringLiteral("POST account/reference-images"),
                 QStringLiteral("POST account/live/start"), QStringLiteral("POST account/live/output-ready"),
                 QStringLiteral("POST account/live/heartbeat"), QStringLiteral("POST account/live/heartbeat"),
                 QStringLiteral("POST account/live/heartbeat"), QStringLiteral("POST account/live/stop")}),
        qPrintable(routeLog()));
    // A look at the current session belongs to the settling, after the stop.
    const qsizetype stopAt = routes.indexOf(QStringLiteral("POST account/live/stop"));
    const qsizetype startAt = routes.indexOf(QStringLiteral("POST account/live/start"));
    for (qsizetype i = startAt; i < stopAt; ++i)
        QVERIFY2(routes[i] != QLatin1String("GET account/live/current"), qPrintable(routeLog()));

    qint64 billed = -1;
    for (const RoadService::Answer& answer : m_service.answers())
        if (answer.route == QLatin1String("account/live/stop"))
            billed = dataOf(answer).value(QLatin1String("billed_points")).toInteger(-1);
    QVERIFY2(billed > 0, qPrintable(routeLog()));
    const std::optional<Balance> balance = m_service.service().balance(kAccount);
    QVERIFY(balance);
    QCOMPARE(kPaid + kGift - balance->paid - balance->gift, billed); // the ledger's debit
    QCOMPARE(balance->held(), 0);
    QCOMPARE(kPaid + kGift - spendable(*walletAfterStop()), billed); // the client's next read
    QCOMPARE(client.closeWindow(), 0);
}

void RoadLiveTest::pointsRunOutMidSession() {
    m_service.reset(withAccount(0, 15)); // fifteen seconds of AI at a point a second
    QVERIFY2(startSession(), qPrintable(routeLog()));
    // The message, then what the settlement adds to it.
    const QString message = QStringLiteral("本次可用时长已结束，AI 已停止");
    QVERIFY2(
        waitUntil([&] { return m_client->items().text(QStringLiteral("statusLine")).startsWith(message); },
                  kSessionWaitMs),
        qPrintable(m_client->items().text(QStringLiteral("statusLine")) + QLatin1Char(' ') + routeLog()));
    QVERIFY(m_client->waitForButton(kStartText, RoadClient::kWaitMs));
    m_client->screenshot(QStringLiteral("points-run-out"));
    const QList<LiveSession> sessions = m_service.service().liveSessions();
    QCOMPARE(sessions.size(), 1);
    QCOMPARE(sessions.first().stopReason, QStringLiteral("session_budget_exhausted"));
    QCOMPARE(m_service.service().balance(kAccount)->gift, 0);
    QCOMPARE(m_client->closeWindow(), 0);
}

void RoadLiveTest::stopReplyLost() {
    m_service.reset(withAccount(3000, 0));
    // The first stop goes unanswered and the service keeps the session running: the client settles,
    // polls the current session and asks again to stop. (A connection closed without a reply would be
    // sent again at once by the network stack: the reply is withheld.)
    m_service.server().addFault("POST", program_signin::apiPath(QStringLiteral("account/live/stop")),
                                RouteFault::withhold(1, false));
    QVERIFY2(startSession(), qPrintable(routeLog()));
    QVERIFY(
        m_client->click(QStringLiteral("startLiveButton"), [&] { return m_client->buttonLeft(kStopText); }));
    const QString stop = QStringLiteral("POST account/live/stop");
    QVERIFY2(waitUntil([&] { return count(m_service.routes(), stop) == 1; }, RoadClient::kWaitMs),
             qPrintable(routeLog()));
    QElapsedTimer sinceStop;
    sinceStop.start();
    QVERIFY2(m_client->waitForButton(kSettlingText, RoadClient::kWaitMs), qPrintable(routeLog()));
    m_client->screenshot(QStringLiteral("settling"));
    QVERIFY2(waitUntil([&] { return count(m_service.routes(), stop) == 2; }, kSessionWaitMs),
             qPrintable(routeLog()));
    QVERIFY2(sinceStop.elapsed() >= 9500, qPrintable(QString::number(sinceStop.elapsed())));
    const QStringList routes = m_service.routes();
    QVERIFY2(routes.mid(routes.indexOf(stop)).contains(QStringLiteral("GET account/live/current")),
             qPrintable(routeLog()));
    QVERIFY2(m_client->waitForButton(kStartText, RoadClient::kWaitMs), qPrintable(routeLog()));
    QVERIFY2(m_service.service().liveSessions().first().ended(), qPrintable(routeLog()));
    QCOMPARE(m_client->closeWindow(), 0);
}

void RoadLiveTest::windowClosedWhileRunning() {
    m_service.reset(withAccount(3000, 0));
    QVERIFY2(startSession(), qPrintable(routeLog()));
    QCOMPARE(m_client->closeWindow(), 0);
    QVERIFY2(m_service.routes().contains(QStringLiteral("POST account/live/stop")), qPrintable(routeLog()));
    const QList<LiveSession> sessions = m_service.service().liveSessions();
    QCOMPARE(sessions.size(), 1);
    QVERIFY(sessions.first().ended());
    QCOMPARE(m_service.service().balance(kAccount)->held(), 0);
}

// The first click changes what the button does under the pointer: the second click of the double click
// neither cancels the start it began nor starts again after the stop.
void RoadLiveTest::doubleClicksOnTheButton() {
    m_service.reset(withAccount(3000, 0));
    RoadClient& client = *m_client;
    QVERIFY(client.openSignedOut());
    QVERIFY2(client.signIn(kAccount, kPassword), qPrintable(client.describe()));
    if (client.items().waitFor(QStringLiteral("tourSkip"), 5000))
        QVERIFY(client.skipTheTour());
    QVERIFY2(client.pickReference(m_reference), qPrintable(routeLog()));
    QVERIFY(client.waitForButton(kStartText, RoadClient::kWaitMs));
    const QString status = QStringLiteral("statusLine");
    const QString start = QStringLiteral("POST account/live/start");

    QVERIFY(
        client.doubleClick(QStringLiteral("startLiveButton"), [&] { return client.buttonLeft(kStartText); }));
    QVERIFY2(client.waitForButton(kStopText, kSessionWaitMs),
             qPrintable(client.items().text(status) + QLatin1Char(' ') + routeLog()));
    client.screenshot(QStringLiteral("double-clicked-start"));

    QVERIFY(
        client.doubleClick(QStringLiteral("startLiveButton"), [&] { return client.buttonLeft(kStopText); }));
    QVERIFY2(client.waitForButton(kStartText, RoadClient::kWaitMs), qPrintable(routeLog()));
    // Settled: the status line tells the charge was checked, not why a start was refused.
    const QString settled = QStringLiteral("已核验");
    QVERIFY2(waitUntil([&] { return client.items().text(status).contains(settled); }, RoadClient::kWaitMs),
             qPrintable(client.items().text(status) + QLatin1Char(' ') + routeLog()));
    client.screenshot(QStringLiteral("double-clicked-stop"));
    QCOMPARE(count(m_service.routes(), start), 1);
    QCOMPARE(m_service.service().liveSessions().size(), 1);
    QCOMPARE(client.closeWindow(), 0);
}

QTEST_GUILESS_MAIN(RoadLiveTest)
#include "road_live_test.moc"

// Shift+Tab as X11 sends it (Backtab with Shift held) goes backward through the tour as Tab goes forward,
// from its first step's close button too.
void RoadLiveTest::shiftTabGoesBackThroughTheTour() {
    m_service.reset(withAccount(3000, 300));
    RoadClient& client = *m_client;
    QVERIFY(client.openSignedOut());
    QVERIFY2(client.signIn(kAccount, kPassword), qPrintable(client.describe()));
    const QString close = QStringLiteral("tourClose");
    QVERIFY2(client.items().waitFor(close, RoadClient::kWaitMs), "a new account is shown the tour");
    const auto closeFocused = [&] { return client.items().focused(close); };
    for (int presses = 0; presses < 8 && !waitUntil(closeFocused, 1000); ++presses)
        client.x().key(QStringLiteral("Tab"));
    QVERIFY2(closeFocused(), "Tab reaches the tour's close button");
    client.x().key(QStringLiteral("shift+Tab"));
    QVERIFY2(waitUntil([&] { return !closeFocused(); }, RoadClient::kWaitMs),
             "Shift+Tab leaves the close button");
    client.x().key(QStringLiteral("Tab"));
    QVERIFY2(waitUntil(closeFocused, RoadClient::kWaitMs), "Tab comes back to it");
}
