// The display goes away under the shipped ZolteClient (an X session that ends, a forwarded display that
// closes) while it is signed in and its camera preview draws: the client ends by itself, not by a
// signal. Its media threads stop before the libraries' finalizers free what they draw through, and it
// leaves its session folder as a normal exit does: its hand-off socket goes with it.

#include "road_client.h"
#include "road_service.h"

#include <QCoreApplication>
#include <QDir>
#include <QTest>
#include <csignal>
#include <sys/types.h>

namespace {

const QString kAccount = QStringLiteral("demo@zolte.local");
const QString kPassword = QStringLiteral("Zolte-demo-2026");

QStringList folderEntries(const QString& folder) {
    return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                                  QDir::Name);
}

} // namespace

class RoadDisplayTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() {
        QVERIFY2(m_service.listen(), "the stand-in needs 127.0.0.1:443 (a private network namespace)");
    }
    void displayLostWhilePreviewing();

private:
    RoadService m_service;
};

void RoadDisplayTest::displayLostWhilePreviewing() {
    ServiceSettings settings;
    settings.accounts = {{kAccount, kPassword, QStringLiteral("Demo"), 3000, 300}};
    m_service.reset(settings);
    RoadClient client(QStringLiteral("display"));
    QVERIFY2(client.ready(), qPrintable(client.problem()));
    const QString sessionFolder = client.home().runtimeFolder();
    const QStringList before = folderEntries(sessionFolder);
    QVERIFY(client.openSignedOut());
    QVERIFY2(client.signIn(kAccount, kPassword), qPrintable(client.describe()));
    if (client.items().waitFor(QStringLiteral("tourSkip"), 5000))
        QVERIFY(client.skipTheTour());
    QVERIFY2(client.items().waitForText(QStringLiteral("statusLine"), QStringLiteral("本地预览已开启"),
                                        RoadClient::kWaitMs),
             qPrintable(client.describe()));
    client.screenshot(QStringLiteral("previewing"));
    const QStringList running = folderEntries(sessionFolder);
    QVERIFY2(running.filter(QStringLiteral("ZoltePromotion-")).size() == 1, qPrintable(running.join(' ')));

    const QList<qint64> servers = childProcesses(QCoreApplication::applicationPid(), QStringLiteral("Xvfb"));
    QCOMPARE(servers.size(), 1);
    QCOMPARE(::kill(pid_t(servers.first()), SIGTERM), 0);
    const int code = client.run().waitForExit(RoadClient::kWaitMs);
    QVERIFY2(code != -1,
             qPrintable(QStringLiteral("the client did not end by itself: ") + client.describe()));
    qInfo("the client ended with exit code %d", code);
    QCOMPARE(folderEntries(sessionFolder), before);
}

QTEST_MAIN(RoadDisplayTest)
#include "road_display_test.moc"
