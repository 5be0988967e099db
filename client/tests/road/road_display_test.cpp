// The display goes away under the shipped ZolteClient (an X session that ends, a forwarded display that
// closes) while it is signed in and its camera preview draws, or while an AI session runs: the client ends
// by itself, not by a signal. Its media threads stop before the libraries' finalizers free what they draw
// through, and it leaves its session folder as a normal exit does: every entry the client made there (its
// hand-off socket, its instance marker's file among its named objects, which live there too) goes with it.
// The folder is compared, entry by entry, with what a normal close of the same client left in it.

#include "road_client.h"
#include "road_service.h"
#include "support/test_environment.h"

#include <QCoreApplication>
#include <QDir>
#include <QTemporaryDir>
#include <QTest>
#include <csignal>
#include <sys/types.h>

namespace {

const QString kAccount = QStringLiteral("demo@zolte.local");
const QString kPassword = QStringLiteral("Zolte-demo-2026");
const QString kInstanceMarker = QStringLiteral("mutex-ZolteDesktopQuenloInstance");

} // namespace

class RoadDisplayTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void displayLostWhilePreviewing();
    void displayKilledWhilePreviewing();
    void displayLostInASession();

private:
    // The client is closed once as a person closes it, then signed in again (with the AI started when
    // `inSession`), and its X server is ended with `signal`: the client must end by itself and leave its
    // session folder as the normal close did.
    void loseTheDisplay(int signal, bool inSession);

    RoadService m_service;
    QTemporaryDir m_pictures;
    QString m_reference;
};

void RoadDisplayTest::initTestCase() {
    QVERIFY2(m_service.listen(), "the stand-in needs 127.0.0.1:443 (a private network namespace)");
    m_reference = m_pictures.filePath(QStringLiteral("reference.png"));
    QVERIFY(saveReferencePicture(m_reference));
}

void RoadDisplayTest::displayLostWhilePreviewing() {
    loseTheDisplay(SIGTERM, false);
}

void RoadDisplayTest::displayKilledWhilePreviewing() {
    loseTheDisplay(SIGKILL, false);
}

void RoadDisplayTest::displayLostInASession() {
    loseTheDisplay(SIGTERM, true);
}

void RoadDisplayTest::loseTheDisplay(int signal, bool inSession) {
    ServiceSettings settings;
    settings.accounts = {{kAccount, kPassword, QStringLiteral("Demo"), 3000, 300}};
    m_service.reset(settings);
    RoadClient client(QStringLiteral("display"));
    QVERIFY2(client.ready(), qPrintable(client.problem()));
    const QString sessionFolder = client.home().runtimeFolder();
    // The named objects live in the session folder too, so that the folder holds all the client makes.
    QProcessEnvironment environment;
    environment.insert(QStringLiteral("ZOLTE_IPC_DIR"), sessionFolder);

    QVERIFY(client.openSignedOut(environment));
    QVERIFY2(entriesUnder(sessionFolder).filter(kInstanceMarker).size() == 1,
             qPrintable(entriesUnder(sessionFolder).join(' ')));
    QCOMPARE(client.closeWindow(), 0);
    const QStringList leftByAClose = entriesUnder(sessionFolder);

    QVERIFY(client.openSignedOut(environment));
    QVERIFY2(client.signIn(kAccount, kPassword), qPrintable(client.describe()));
    if (client.items().waitFor(QStringLiteral("tourSkip"), 5000))
        QVERIFY(client.skipTheTour());
    QVERIFY2(client.items().waitForText(QStringLiteral("statusLine"), QStringLiteral("本地预览已开启"),
                                        RoadClient::kWaitMs),
             qPrintable(client.describe()));
    if (inSession) {
        QVERIFY2(client.pickReference(m_reference), qPrintable(client.describe()));
        QVERIFY2(client.startAi(), qPrintable(client.describe()));
    }
    client.screenshot(inSession ? QStringLiteral("in-session") : QStringLiteral("previewing"));
    const QStringList running = entriesUnder(sessionFolder);
    QVERIFY2(running.filter(QStringLiteral("ZoltePromotion-")).size() == 1, qPrintable(running.join(' ')));
    QVERIFY2(running.filter(kInstanceMarker).size() == 1, qPrintable(running.join(' ')));

    const QList<qint64> servers = childProcesses(QCoreApplication::applicationPid(), QStringLiteral("Xvfb"));
    QCOMPARE(servers.size(), 1);
    QCOMPARE(::kill(pid_t(servers.first()), signal), 0);
    const int code = client.run().waitForExit(RoadClient::kWaitMs);
    QVERIFY2(code != -1,
             qPrintable(QStringLiteral("the client did not end by itself: ") + client.describe()));
    qInfo("the client ended with exit code %d", code);
    const QStringList left = entriesUnder(sessionFolder);
    QVERIFY2(
        left == leftByAClose,
        qPrintable(QStringLiteral("left: %1; a close left: %2").arg(left.join(' '), leftByAClose.join(' '))));
}

QTEST_MAIN(RoadDisplayTest)
#include "road_display_test.moc"
