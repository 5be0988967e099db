// The supervisor with the real USB/IP camera server; the external attach tool is a recording stand-in,
// the Linux usbip tool is the real peer that lists the served camera.

#include "helper_sandbox.h"
#include "system_camera.h"

#include <QCoreApplication>
#include <QJsonObject>
#include <QProcess>
#include <QTest>
#include <memory>

namespace {

const QString kAttachArgs =
    "args -t 3247 attach -r 127.0.0.1 -b 1-1 --once --receive-mode low-latency --terse";

QString readyLine(const char* size) {
    return QString("Zolte UVC ready: 127.0.0.1:3247 bus 1-1 %1 @30 ai").arg(size);
}

bool logged(const QString& text) {
    return captured_log::lines().join('\n').contains(text);
}

// What the real usbip client sees on the camera server: "1234:5683" and the like.
QString listedDevice() {
    QProcess usbip;
    usbip.start(USBIP_PEER, {"--tcp-port", "3247", "list", "-r", "127.0.0.1"});
    if (!usbip.waitForFinished(60000))
        return {};
    const QString output = QString::fromUtf8(usbip.readAllStandardOutput());
    const auto at = output.indexOf("1234:");
    return at < 0 ? QString() : output.mid(at, 9);
}

} // namespace

class RealUvcServerTest : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<HelperSandbox> m_sandbox;

private slots:
    void initTestCase() { captured_log::install(); }

    void init() {
        m_sandbox = std::make_unique<HelperSandbox>();
        captured_log::clear();
    }

    void cleanup() { m_sandbox.reset(); }

    void servedAttachedTurnedAndStopped() {
        // The recording proxy tells how each server ended: "exit 0" once the server ended by itself,
        // nothing when the supervisor killed it.
        m_sandbox->installHelper("ZolteUvcPoc", RECORDING_PROXY);
        qputenv("ZOLTE_TEST_PROXY_TARGET", REAL_UVC_SERVER);
        SystemCamera camera(m_sandbox->host());
        camera.setEnabled(true);

        // The ready line, read from the real server, triggers the attach with the exact arguments.
        QTRY_VERIFY_WITH_TIMEOUT(logged(readyLine("1280x720")), 60000);
        QTRY_COMPARE(m_sandbox->recorded("usbip"), QStringList{kAttachArgs});
        QTRY_COMPARE(camera.usbipPort(), 3);
        QCOMPARE(listedDevice(), QString("1234:5683"));

        // A portrait picture restarts the server with the portrait keyword.
        camera.updateOrientation(
            {{"sourceWidth", 1280}, {"sourceHeight", 720}, {"systemRequestedRotation", 90}});
        QCOMPARE(m_sandbox->recorded("usbip").value(1), QString("args detach -p 3"));
        QTRY_VERIFY_WITH_TIMEOUT(logged(readyLine("720x1280")), 60000);
        QTRY_COMPARE(camera.usbipPort(), 3);
        QCOMPARE(listedDevice(), QString("1234:5682"));

        // The server honours "quit", on the turn and at the end: it ends before the supervisor kills it.
        camera.shutdown();
        QVERIFY(!camera.serverRunning());
        QCOMPARE(listedDevice(), QString());
        const QString pid = QString::number(QCoreApplication::applicationPid());
        QCOMPARE(m_sandbox->recorded("ZolteUvcPoc"),
                 (QStringList{"args landscape ai 0 3247 " + pid, "in black", "in quit", "exit 0",
                              "args portrait ai 0 3247 " + pid, "in black", "in quit", "exit 0"}));
    }

    void inputWordsReachTheServerInOrder() {
        // A recording proxy in the server's place passes every line on to the real server.
        m_sandbox->installHelper("ZolteUvcPoc", RECORDING_PROXY);
        qputenv("ZOLTE_TEST_PROXY_TARGET", REAL_UVC_SERVER);
        SystemCamera camera(m_sandbox->host());
        camera.setEnabled(true);
        QTRY_VERIFY_WITH_TIMEOUT(logged(readyLine("1280x720")), 60000);
        camera.setLive(true);
        camera.setLive(false);
        camera.shutdown();
        const QString pid = QString::number(QCoreApplication::applicationPid());
        QCOMPARE(m_sandbox->recorded("ZolteUvcPoc"),
                 (QStringList{"args landscape ai 0 3247 " + pid, "in black", "in live", "in black", "in quit",
                              "exit 0"}));
    }
};

QTEST_GUILESS_MAIN(RealUvcServerTest)
#include "real_uvc_server_test.moc"
