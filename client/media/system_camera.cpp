/*
 * Supervises three child processes through their signals and a repeating timer. Arming leads to
 * `start`, which picks the Media Foundation or the USB/IP path and launches the server; once that
 * runs it is told live or black, and then either the keeper is started or the ready line triggers
 * the attach. A change of orientation stops everything and starts again after a short delay. The
 * timer retries whatever is not up, so a failed launch or attach needs no handling of its own.
 */
#include "system_camera.h"

#include "helper_commands.h"
#include "orientation_choice.h"

#include <QDebug>
#include <QFileInfo>
#include <utility>

namespace {

constexpr int kTickMs = 3000;
constexpr int kRestartDelayMs = 100;

QString keyword(zolte::CameraOrientation orientation) {
    const auto word = zolte::orientationInfo(orientation).keyword;
    return QString::fromLatin1(word.data(), static_cast<qsizetype>(word.size()));
}

} // namespace

SystemCamera::SystemCamera(SystemCameraHost host, QObject* parent)
    : QObject(parent)
    , m_host(std::move(host)) {
    connect(&m_server, &QProcess::started, this, &SystemCamera::onServerStarted);
    connect(&m_server, &QProcess::readyReadStandardOutput, this, &SystemCamera::onServerOutput);
    connect(&m_server, &QProcess::readyReadStandardError, this, &SystemCamera::onServerError);
    // A server that has ended needs a new attach after its next launch, so the mark must not
    // outlive it.
    connect(&m_server, &QProcess::finished, this, [this] { m_attaching = false; });
    connect(&m_attachProcess, &QProcess::finished, this, &SystemCamera::onAttachFinished);
    // A tool that cannot even start never reports `finished`; without this the supervisor would wait
    // for that attach forever and never try again.
    connect(&m_attachProcess, &QProcess::errorOccurred, this, [this](QProcess::ProcessError error) {
        // Other errors are left out: a crash also emits `finished`, and the handler would run
        // twice for it.
        if (error == QProcess::FailedToStart)
            onAttachFinished(-1, QProcess::CrashExit);
    });
    connect(&m_tickTimer, &QTimer::timeout, this, &SystemCamera::onTick);
    m_tickTimer.start(kTickMs);
}

SystemCamera::~SystemCamera() {
    shutdown();
}

void SystemCamera::setEnabled(bool enabled) {
    if (m_stopping || m_enabled == enabled)
        return;
    m_enabled = enabled;
    // Disarming goes through `restart` as well, which with `m_enabled` already false only stops
    // the helpers.
    if (enabled)
        start();
    else
        restart();
}

void SystemCamera::holdStart() {
    m_startHeld = true;
}

void SystemCamera::releaseStart() {
    // A release without a hold does nothing, and one while disarmed is turned away inside `start`.
    if (!std::exchange(m_startHeld, false))
        return;
    start();
}

void SystemCamera::setLive(bool live) {
    // Kept even when no server runs, because `onServerStarted` sends the current value to the next
    // one.
    m_live = live;
    if (m_server.state() == QProcess::Running)
        m_server.write(live ? helper_commands::kLive : helper_commands::kBlack);
}

void SystemCamera::updateOrientation(const QJsonObject& snapshot) {
    const auto chosen = systemCameraOrientation(snapshot, m_live);
    if (!chosen || *chosen == m_orientation)
        return;
    m_orientation = *chosen;
    // While disarmed the new orientation is only remembered; the next `start` reads it.
    if (m_enabled)
        restart();
}

void SystemCamera::shutdown() {
    if (m_stopping)
        return;
    m_stopping = true;
    m_tickTimer.stop();
    // Cleared before the helpers are stopped, so that a delayed `start` still pending from
    // `restart` finds nothing to do.
    m_enabled = false;
    m_live = false;
    stopAll();
}

void SystemCamera::start() {
    // Arming, the release, the restart delay and the tick all end up here, possibly close
    // together; the state check keeps a second server from being launched.
    if (m_startHeld || m_stopping || !m_enabled || m_server.state() != QProcess::NotRunning)
        return;
    // Stored so that the keeper, started later in `onServerStarted`, gets the same orientation as
    // the server.
    m_orientationKeyword = keyword(m_orientation);
    // The UVC server ships with every installation; its absence means a broken one, on either path.
    if (!QFileInfo::exists(m_host.helperProgram("ZolteUvcPoc"))) {
        qWarning().noquote() << "system-camera: missing isolated runtime";
        return;
    }
    // Decided anew at each start and per orientation: one whose media source is not registered
    // falls back to USB/IP.
    m_usingMf = m_host.mediaFoundationAvailable() && m_host.mediaSourceRegistered(m_orientation);
    if (!m_usingMf && m_host.usbipTool().isEmpty())
        return; // no way to show the camera yet; the tick asks again
    m_server.setWorkingDirectory(m_host.helperDir);
    m_server.start(m_host.helperProgram(m_usingMf ? "ZolteFrameHub" : "ZolteUvcPoc"),
                   helper_commands::cameraServerArguments(m_orientationKeyword, m_host.clientPid),
                   QIODevice::ReadWrite);
}

void SystemCamera::onServerStarted() {
    m_server.write(m_live ? helper_commands::kLive : helper_commands::kBlack);
    if (m_usingMf)
        m_mfControl.start(m_host.helperProgram("ZolteMfControl"),
                          helper_commands::mfControlRunArguments(m_orientationKeyword, m_host.clientPid),
                          QIODevice::ReadWrite);
}

void SystemCamera::onServerOutput() {
    const QByteArray block = m_server.readAllStandardOutput();
    // Looked for per block: a ready line split across two reads is left to the tick.
    if (!m_usingMf && block.contains(helper_commands::kReadyMarker))
        attach();
    qInfo().noquote() << "system-camera:" << QString::fromUtf8(block).trimmed();
}

void SystemCamera::onServerError() {
    qWarning().noquote() << "system-camera:" << QString::fromUtf8(m_server.readAllStandardError()).trimmed();
}

void SystemCamera::attach() {
    // Both the ready line and the tick call this, so an attach under way must not be started
    // twice. After a success `m_attaching` stays set until `detach` or the server's end.
    if (m_attaching || m_attachProcess.state() != QProcess::NotRunning)
        return;
    m_attaching = true;
    m_attachProcess.start(m_host.usbipTool(), helper_commands::usbipAttachArguments(), QIODevice::ReadWrite);
}

void SystemCamera::onAttachFinished(int exitCode, QProcess::ExitStatus exitStatus) {
    const auto port =
        helper_commands::attachedPort(exitCode, exitStatus, m_attachProcess.readAllStandardOutput());
    if (port) {
        m_usbipPort = *port;
        return;
    }
    // Lets the next tick try again, as the port is still 0.
    m_attaching = false;
    qWarning().noquote() << "system-camera: attach failed" << exitCode;
}

void SystemCamera::detach() {
    if (m_usbipPort != 0) {
        if (const QString tool = m_host.usbipTool(); !tool.isEmpty()) {
            QProcess detachProcess;
            detachProcess.start(tool, helper_commands::usbipDetachArguments(m_usbipPort));
            if (!detachProcess.waitForFinished(kDetachMs)) {
                detachProcess.kill();
                detachProcess.waitForFinished(kKillExitMs);
            }
        }
        m_usbipPort = 0;
    }
    m_attaching = false;
}

void SystemCamera::stopProcess(QProcess& process) {
    if (process.state() == QProcess::NotRunning)
        return;
    process.write(helper_commands::kQuit);
    process.waitForBytesWritten(kQuitWriteMs);
    // Asked first, killed only if it does not leave: at worst 100 + 600 + 600 = 1300 ms for one
    // helper.
    if (!process.waitForFinished(kQuitExitMs)) {
        process.kill();
        process.waitForFinished(kKillExitMs);
    }
}

void SystemCamera::stopAll() {
    // The attach goes first: its `finished` handler runs during the wait, so a port reported at
    // the last moment is known to `detach`. The server goes last and is still there while the
    // device is detached.
    stopProcess(m_attachProcess);
    stopProcess(m_mfControl);
    detach();
    stopProcess(m_server);
}

void SystemCamera::restart() {
    stopAll();
    // `start` checks the flags again when the delay is over, so disarming in between wins.
    if (m_enabled && !m_stopping)
        QTimer::singleShot(kRestartDelayMs, this, &SystemCamera::start);
}

void SystemCamera::onTick() {
    if (!m_enabled || m_stopping)
        return;
    if (m_server.state() == QProcess::NotRunning)
        start();
    else if (!m_usingMf && m_usbipPort == 0)
        attach();
}
