#include "helper_sandbox.h"
#include "system_camera.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QJsonObject>
#include <QTest>
#include <cerrno>
#include <csignal>
#include <memory>

namespace {

const QString kAttachArgs =
    "args -t 3247 attach -r 127.0.0.1 -b 1-1 --once --receive-mode low-latency --terse";

// The supervisor runs inside the test process, so this is the client process id the helpers get as
// their last argument.
QString pid() {
    return QString::number(QCoreApplication::applicationPid());
}

// The report given to updateOrientation. By the checks below, 640x480 means landscape43, 480x640
// portrait34, and 1920x1080 turned by 90 portrait.
QJsonObject picture(int width, int height, int rotation = 0) {
    return {{"sourceWidth", width}, {"sourceHeight", height}, {"systemRequestedRotation", rotation}};
}

// Compares whole lines, so a "landscape43" start is not counted as a "landscape" one.
qsizetype countOf(const QStringList& lines, const QString& line) {
    return lines.count(line);
}

// The process is gone: ended and reaped by the supervisor that started it.
bool gone(qint64 processId) {
    // Signal 0 only asks whether the process exists. An ended but unreaped child still exists, so
    // ESRCH proves the reaping too. The test for a positive id matters because kill takes 0 and
    // negative numbers as process groups.
    return processId > 0 && ::kill(static_cast<pid_t>(processId), 0) != 0 && errno == ESRCH;
}

} // namespace

class SystemCameraTest : public QObject {
    Q_OBJECT

private:
    // Outlives the camera of each test: that is a local of the test function and stops its helpers
    // before cleanup removes the sandbox.
    std::unique_ptr<HelperSandbox> m_sandbox;

    // Arms a supervisor on the USB/IP path and waits until the device is attached.
    void armAndAttach(SystemCamera& camera) {
        camera.setEnabled(true);
        QTRY_COMPARE(camera.usbipPort(), 3);
    }

private slots:
    void initTestCase() { captured_log::install(); }

    void init() {
        m_sandbox = std::make_unique<HelperSandbox>();
        // Without this, a warning logged by an earlier test could satisfy a later test's search.
        captured_log::clear();
    }

    void cleanup() { m_sandbox.reset(); }

    void usbipPathStartsFeedsAttachesAndStops() {
        SystemCamera camera(m_sandbox->host());
        camera.setEnabled(true);
        QVERIFY(!camera.usingMediaFoundation());

        // The helper writes its log from another process, so the lines appear some time later;
        // value() gives an empty string until then, which keeps the polling going.
        QTRY_COMPARE(m_sandbox->recorded("ZolteUvcPoc").value(0), "args landscape ai 0 3247 " + pid());
        QTRY_COMPARE(m_sandbox->recorded("ZolteUvcPoc").value(1), QString("in black"));
        // The ready line triggers the attach with exactly these arguments.
        QTRY_COMPARE(m_sandbox->recorded("usbip"), QStringList{kAttachArgs});
        QTRY_COMPARE(camera.usbipPort(), 3);
        QTRY_VERIFY(captured_log::lines().contains(
            "info system-camera: Zolte UVC ready: 127.0.0.1:3247 bus 1-1 1280x720 @30 ai"));
        // The helper's standard error comes out as a warning, its standard output as info.
        QTRY_VERIFY(captured_log::lines().contains("warning system-camera: stand-in error line"));

        camera.setLive(true);
        camera.setLive(false);
        QTRY_COMPARE(m_sandbox->recorded("ZolteUvcPoc").mid(2), (QStringList{"in live", "in black"}));

        // Disarming stops synchronously: the server got "quit" and ended, the device was detached by port.
        camera.setEnabled(false);
        // Entries 0 to 3 are the arguments, "black", "live" and "black", so the stop begins at 4.
        QCOMPARE(m_sandbox->recorded("ZolteUvcPoc").mid(4), (QStringList{"in quit", "exit"}));
        QCOMPARE(m_sandbox->recorded("usbip"), (QStringList{kAttachArgs, "args detach -p 3"}));
        QCOMPARE(camera.usbipPort(), 0);
        QVERIFY(!camera.serverRunning());
        // On this path neither of the Media Foundation helpers may have been started.
        QVERIFY(m_sandbox->recorded("ZolteFrameHub").isEmpty());
        QVERIFY(m_sandbox->recorded("ZolteMfControl").isEmpty());
    }

    void liveFlagSurvivesRestarts() {
        SystemCamera camera(m_sandbox->host());
        camera.setLive(true); // nothing runs yet: only remembered
        camera.setEnabled(true);
        // The first word the server gets is already "live", where a supervisor not set live sends
        // "black".
        QTRY_COMPARE(m_sandbox->recorded("ZolteUvcPoc").value(1), QString("in live"));
    }

    void orientationChangeRestartsWithTheNewKeyword() {
        SystemCamera camera(m_sandbox->host());
        armAndAttach(camera);

        camera.updateOrientation(picture(1280, 720)); // the orientation it already has: no restart
        QVERIFY(camera.serverRunning());
        QVERIFY(!m_sandbox->recorded("ZolteUvcPoc").contains("in quit"));

        camera.updateOrientation(picture(1920, 1080, 90));
        QCOMPARE(camera.orientation(), zolte::CameraOrientation::Portrait);
        // Stopped at once, detached, and started again shortly after with the new keyword.
        QVERIFY(!camera.serverRunning());
        // Entry 0 is the first attach, so the detach must be the very next use of the tool.
        QCOMPARE(m_sandbox->recorded("usbip").value(1), QString("args detach -p 3"));
        QTRY_VERIFY(m_sandbox->recorded("ZolteUvcPoc").contains("args portrait ai 0 3247 " + pid()));
        QTRY_COMPARE(camera.usbipPort(), 3);
        // The second attach shows that the restarted server's ready line was acted on again.
        QCOMPARE(countOf(m_sandbox->recorded("usbip"), kAttachArgs), 2);
    }

    void disarmedSupervisorOnlyRemembersTheOrientation() {
        SystemCamera camera(m_sandbox->host());
        camera.updateOrientation(picture(640, 480));
        QCOMPARE(camera.orientation(), zolte::CameraOrientation::Landscape43);
        QVERIFY(!camera.serverRunning());
        camera.updateOrientation(picture(0, 0)); // no picture yet: unchanged
        QCOMPARE(camera.orientation(), zolte::CameraOrientation::Landscape43);

        camera.setEnabled(true);
        // The very first start already uses the remembered keyword, with no landscape start before
        // it.
        QTRY_COMPARE(m_sandbox->recorded("ZolteUvcPoc").value(0), "args landscape43 ai 0 3247 " + pid());
    }

    void mediaFoundationPathRunsTheHubAndTheCameraKeeperAndNeverAttaches() {
        m_sandbox->mediaFoundation = true;
        m_sandbox->mediaSourceRegistered = true;
        // Without the tool the USB/IP path could start nothing, so whatever runs here was started
        // by the other path.
        m_sandbox->toolInstalled = false;
        qputenv("ZOLTE_TEST_PRINT_READY", "ZolteFrameHub"); // the ready text must be ignored on this path
        SystemCamera camera(m_sandbox->host());
        camera.updateOrientation(picture(480, 640));
        camera.setEnabled(true);
        QVERIFY(camera.usingMediaFoundation());
        // The orientation was set before arming, so the registration question must already be
        // about 480x640, not the default.
        QCOMPARE(m_sandbox->registrationAskedFor, zolte::CameraOrientation::Portrait34);

        QTRY_COMPARE(m_sandbox->recorded("ZolteFrameHub").mid(0, 2),
                     (QStringList{"args portrait34 ai 0 3247 " + pid(), "in black"}));
        QTRY_COMPARE(m_sandbox->recorded("ZolteMfControl").value(0), "args run portrait34 " + pid());
        // Waits until the ready text has really reached the supervisor; otherwise the empty usbip
        // log at the end would prove nothing.
        QTRY_VERIFY(captured_log::lines().join('\n').contains("Zolte UVC ready"));
        QVERIFY(m_sandbox->recorded("ZolteUvcPoc").isEmpty());

        camera.shutdown();
        // "quit" follows directly on the arguments: the camera keeper is never told "black", which
        // goes to the hub alone.
        QCOMPARE(m_sandbox->recorded("ZolteMfControl").mid(1), (QStringList{"in quit", "exit"}));
        QCOMPARE(m_sandbox->recorded("ZolteFrameHub").mid(2), (QStringList{"in quit", "exit"}));
        QVERIFY(m_sandbox->recorded("usbip").isEmpty());
    }

    void unregisteredMediaSourceFallsBackToUsbip() {
        // Only the availability is switched on; the registration flag is left as the sandbox sets
        // it up.
        m_sandbox->mediaFoundation = true;
        SystemCamera camera(m_sandbox->host());
        armAndAttach(camera);
        QVERIFY(!camera.usingMediaFoundation());
        QVERIFY(m_sandbox->recorded("ZolteFrameHub").isEmpty());
    }

    void missingUvcServerMeansABrokenInstallationOnEitherPath_data() {
        QTest::addColumn<bool>("mediaFoundation");
        QTest::newRow("usbip") << false;
        QTest::newRow("media-foundation") << true;
    }

    void missingUvcServerMeansABrokenInstallationOnEitherPath() {
        QFETCH(bool, mediaFoundation);
        // Sets both flags, so the second row would otherwise qualify for the Media Foundation
        // path. That path does not run ZolteUvcPoc, yet its absence must still stop everything.
        m_sandbox->mediaFoundation = m_sandbox->mediaSourceRegistered = mediaFoundation;
        m_sandbox->removeHelper("ZolteUvcPoc");
        SystemCamera camera(m_sandbox->host());
        camera.setEnabled(true);
        QVERIFY(captured_log::lines().contains("warning system-camera: missing isolated runtime"));
        QVERIFY(!camera.serverRunning());
        QVERIFY(m_sandbox->recorded("ZolteFrameHub").isEmpty());
    }

    void noWayToShowTheCameraStartsNothingSilently() {
        m_sandbox->toolInstalled = false;
        SystemCamera camera(m_sandbox->host());
        camera.setEnabled(true);
        QVERIFY(!camera.serverRunning());
        QVERIFY(captured_log::lines().isEmpty());

        // The tool appears later: the supervision tick starts the server by itself.
        m_sandbox->toolInstalled = true;
        QTRY_VERIFY_WITH_TIMEOUT(camera.serverRunning(), 60000);
        QTRY_COMPARE(camera.usbipPort(), 3);
    }

    // A port counts from 1 to 255 and only with exit code 0. In the port column 0 means that the
    // attach must fail.
    void attachOutcomes_data() {
        QTest::addColumn<QByteArray>("output");
        QTest::addColumn<QByteArray>("exitCode");
        QTest::addColumn<int>("port");
        QTest::newRow("port with white space") << QByteArray(" \t7 \r\n") << QByteArray("0") << 7;
        QTest::newRow("highest port") << QByteArray("255") << QByteArray("0") << 255;
        QTest::newRow("non-zero exit") << QByteArray("3\n") << QByteArray("1") << 0;
        QTest::newRow("not a number") << QByteArray("attached\n") << QByteArray("0") << 0;
        QTest::newRow("port 0") << QByteArray("0\n") << QByteArray("0") << 0;
        QTest::newRow("port 256") << QByteArray("256\n") << QByteArray("0") << 0;
        QTest::newRow("nothing") << QByteArray() << QByteArray("0") << 0;
    }

    void attachOutcomes() {
        QFETCH(QByteArray, output);
        QFETCH(QByteArray, exitCode);
        QFETCH(int, port);
        qputenv("ZOLTE_TEST_USBIP_OUTPUT", output);
        qputenv("ZOLTE_TEST_USBIP_EXIT", exitCode);
        SystemCamera camera(m_sandbox->host());
        camera.setEnabled(true);
        // The message carries the exit code even if only the output was bad: the row "port 256"
        // expects "attach failed 0".
        const QString failure = "warning system-camera: attach failed " + QString::fromLatin1(exitCode);
        if (port != 0) {
            QTRY_COMPARE(camera.usbipPort(), port);
            QVERIFY(!captured_log::lines().contains(failure));
        } else {
            // The port is 0 before the attach too, so the test has to wait for the warning before
            // it checks the port.
            QTRY_VERIFY(captured_log::lines().contains(failure));
            QCOMPARE(camera.usbipPort(), 0);
        }
    }

    void failedAttachIsRetriedByTheTick() {
        qputenv("ZOLTE_TEST_USBIP_EXIT", "2");
        SystemCamera camera(m_sandbox->host());
        camera.setEnabled(true);
        QTRY_VERIFY(captured_log::lines().contains("warning system-camera: attach failed 2"));
        // A child gets its environment when it starts, so the next attach exits with 0 again.
        qunsetenv("ZOLTE_TEST_USBIP_EXIT");
        QTRY_COMPARE_WITH_TIMEOUT(camera.usbipPort(), 3, 60000);
        // One failed attempt and one that worked.
        QCOMPARE(countOf(m_sandbox->recorded("usbip"), kAttachArgs), 2);
    }

    void attachToolThatCannotStartCountsAsAFailedAttach() {
        SystemCamera camera(m_sandbox->host());
        QFile::remove(m_sandbox->toolPath()); // found at start, gone by the time the ready line arrives
        // A dangling link stands where the tool was, so the start itself fails. There is no exit
        // code then, and the warning shows -1.
        QFile::link("/nonexistent/usbip", m_sandbox->toolPath());
        camera.setEnabled(true);
        QTRY_VERIFY(captured_log::lines().contains("warning system-camera: attach failed -1"));
        // Once the tool works again, the tick attaches: the failed start did not leave an attach pending.
        QFile::remove(m_sandbox->toolPath());
        QFile::link(STAND_IN_HELPER, m_sandbox->toolPath());
        QTRY_COMPARE_WITH_TIMEOUT(camera.usbipPort(), 3, 60000);
    }

    void crashedServerIsStartedAgainByTheTick() {
        SystemCamera camera(m_sandbox->host());
        armAndAttach(camera);
        const qint64 server = m_sandbox->processId("ZolteUvcPoc");
        // With an id of 0 the kill below would hit the test's own process group.
        QVERIFY(server > 0);
        QCOMPARE(::kill(static_cast<pid_t>(server), SIGKILL), 0);
        // The supervisor must have noticed the death first; the second start is then the tick's
        // work.
        QTRY_VERIFY(!camera.serverRunning());
        QTRY_COMPARE_WITH_TIMEOUT(
            countOf(m_sandbox->recorded("ZolteUvcPoc"), "args landscape ai 0 3247 " + pid()), 2, 60000);
    }

    void helperThatIgnoresQuitIsKilledAfter600Ms() {
        qputenv("ZOLTE_TEST_IGNORE_QUIT", "ZolteUvcPoc");
        SystemCamera camera(m_sandbox->host());
        armAndAttach(camera);
        QElapsedTimer stopping;
        stopping.start();
        camera.setEnabled(false);
        const auto took = stopping.elapsed();
        QVERIFY(!camera.serverRunning());
        // Only a lower bound is checked, since a busy machine may take longer.
        QVERIFY2(took >= 600, qPrintable(QString::number(took))); // not before its time
        // Killed: the helper, which never ends by itself, is gone, and it never saw an end.
        QVERIFY(gone(m_sandbox->processId("ZolteUvcPoc")));
        // The search is for the whole line "exit", so "in quit" does not count.
        QVERIFY(!m_sandbox->recorded("ZolteUvcPoc").contains("exit"));
    }

    void hangingDetachIsAbandonedAfter1000Ms() {
        qputenv("ZOLTE_TEST_USBIP_DETACH_HANG", "1");
        SystemCamera camera(m_sandbox->host());
        armAndAttach(camera);
        QElapsedTimer stopping;
        stopping.start();
        camera.shutdown();
        const auto took = stopping.elapsed();
        QVERIFY2(took >= 1000, qPrintable(QString::number(took))); // not before its time
        // Abandoned: the detach was killed before its hang ended, and the server was stopped after it.
        QVERIFY(gone(m_sandbox->processId("usbip")));
        // A detach that had slept out its minute would have added "exit" as the last line.
        QCOMPARE(m_sandbox->recorded("usbip").last(), QString("args detach -p 3"));
        QCOMPARE(camera.usbipPort(), 0);
        QVERIFY(!camera.serverRunning());
        QCOMPARE(m_sandbox->recorded("ZolteUvcPoc").mid(1), (QStringList{"in black", "in quit", "exit"}));
    }

    void shutdownStopsEverythingQuicklyAndForGood() {
        SystemCamera camera(m_sandbox->host());
        armAndAttach(camera);
        camera.setLive(true);
        camera.shutdown();
        // Quickly: the server ended on "quit" by itself, before the supervisor would have killed it.
        QCOMPARE(m_sandbox->recorded("ZolteUvcPoc").mid(1),
                 (QStringList{"in black", "in live", "in quit", "exit"}));
        QVERIFY(!camera.serverRunning());
        QVERIFY(!camera.isEnabled() && !camera.isLive());
        QCOMPARE(m_sandbox->recorded("usbip").last(), QString("args detach -p 3"));

        // Final: neither arming, nor a second shutdown, nor the tick brings anything back.
        camera.setEnabled(true);
        camera.shutdown();
        QVERIFY(!camera.serverRunning());
        // A count of 1 covers the whole test: the arming after shutdown started no second server.
        QCOMPARE(countOf(m_sandbox->recorded("ZolteUvcPoc"), "args landscape ai 0 3247 " + pid()), 1);
    }

    void armingTwiceOrDisarmingTwiceDoesNothing() {
        SystemCamera camera(m_sandbox->host());
        camera.setEnabled(false); // already disarmed
        QVERIFY(m_sandbox->recorded("ZolteUvcPoc").isEmpty());
        armAndAttach(camera);
        camera.setEnabled(true);
        QVERIFY(camera.serverRunning());
        QCOMPARE(countOf(m_sandbox->recorded("ZolteUvcPoc"), "args landscape ai 0 3247 " + pid()), 1);
        camera.setEnabled(false);
        camera.setEnabled(false);
        // The second disarming finds nothing to stop, so no further "quit" is sent.
        QCOMPARE(countOf(m_sandbox->recorded("ZolteUvcPoc"), "in quit"), 1);
    }

    void thisMachineLooksBesideTheProgramAndAsksTheSystem() {
        const QByteArray path = qgetenv("PATH");
        // Puts the sandbox tool's directory first, ahead of a usbip that may be installed on the
        // machine.
        qputenv("PATH", QFile::encodeName(QFileInfo(m_sandbox->toolPath()).path()) + ":" + path);
        const auto host = SystemCameraHost::forThisMachine();
        const QString tool = host.usbipTool(); // looked up at each call, so a later install is found
        // Restored before the checks, because a failing QCOMPARE returns at once and would leave
        // the changed path to later tests.
        qputenv("PATH", path);
        QCOMPARE(host.helperDir, QCoreApplication::applicationDirPath() + "/system-camera");
        QCOMPARE(host.helperProgram("ZolteUvcPoc"), host.helperDir + "/ZolteUvcPoc"); // no suffix here
        QCOMPARE(host.clientPid, QCoreApplication::applicationPid());
        QVERIFY(!host.mediaFoundationAvailable());
        QVERIFY(!host.mediaSourceRegistered(zolte::CameraOrientation::Landscape));
        QCOMPARE(tool, m_sandbox->toolPath()); // the first usbip on the search path
    }

    void destructorStopsHelpersLikeShutdown() {
        {
            // The inner block ends the camera's life while the sandbox still exists, so its logs
            // can be read afterwards.
            SystemCamera camera(m_sandbox->host());
            armAndAttach(camera);
        }
        QCOMPARE(m_sandbox->recorded("ZolteUvcPoc").mid(1), (QStringList{"in black", "in quit", "exit"}));
        QCOMPARE(m_sandbox->recorded("usbip").last(), QString("args detach -p 3"));
    }
};

// Provides main with a QCoreApplication, whose event loop the QTRY waits need; no display is
// required.
QTEST_GUILESS_MAIN(SystemCameraTest)
#include "system_camera_test.moc"
