#pragma once

#include "system_camera_host.h"

#include <QJsonObject>
#include <QObject>
#include <QProcess>
#include <QString>
#include <QTimer>

// Keeps the system-camera helper processes running while the virtual output is armed: the frame hub
// and the Media Foundation camera keeper where Windows offers that camera, else the USB/IP camera server
// attached with the external USB/IP tool. Follows the picture's orientation and the session's live flag.
// GUI thread only; stopping a helper blocks for at most a few hundred milliseconds.
class SystemCamera : public QObject {
    Q_OBJECT

public:
    explicit SystemCamera(SystemCameraHost host, QObject* parent = nullptr);
    ~SystemCamera() override;

    // Arm (start the camera server) or disarm (stop every helper).
    void setEnabled(bool enabled);
    // While held, arming starts no helper yet; the release starts what arming asked for. The client's
    // start-up holds the camera server until its window has shown its first frame.
    void holdStart();
    void releaseStart();
    // Whether the camera server shows the AI picture; told to a running server at once.
    void setLive(bool live);
    // Restarts the helpers when the snapshot's picture needs another orientation.
    void updateOrientation(const QJsonObject& snapshot);
    // Stops everything for good.
    void shutdown();

    [[nodiscard]] bool isEnabled() const { return m_enabled; }
    [[nodiscard]] bool isLive() const { return m_live; }
    [[nodiscard]] zolte::CameraOrientation orientation() const { return m_orientation; }
    [[nodiscard]] bool usingMediaFoundation() const { return m_usingMf; }
    [[nodiscard]] int usbipPort() const { return m_usbipPort; }
    [[nodiscard]] bool serverRunning() const { return m_server.state() == QProcess::Running; }

    // How long a stop waits: for "quit" to be written, for the helper to end after it, for a killed one
    // to end, and for the USB/IP detach.
    static constexpr int kQuitWriteMs = 100;
    static constexpr int kQuitExitMs = 600;
    static constexpr int kKillExitMs = 600;
    static constexpr int kDetachMs = 1000;
    // The longest `shutdown` waits by design: each of the three helpers asked to quit and then killed,
    // and the detach, then killed.
    static constexpr int kShutdownWaitMs =
        3 * (kQuitWriteMs + kQuitExitMs + kKillExitMs) + kDetachMs + kKillExitMs;

private:
    void start();
    void restart();
    void stopProcess(QProcess& process);
    void attach();
    void detach();
    void stopAll();
    void onServerStarted();
    void onServerOutput();
    void onServerError();
    void onAttachFinished(int exitCode, QProcess::ExitStatus exitStatus);
    void onTick();

    SystemCameraHost m_host;
    QProcess m_server;
    QProcess m_attachProcess;
    QProcess m_mfControl;
    QTimer m_tickTimer;
    bool m_enabled = false;
    bool m_live = false;
    bool m_stopping = false;
    bool m_startHeld = false;
    bool m_usingMf = false;
    bool m_attaching = false;
    zolte::CameraOrientation m_orientation = zolte::CameraOrientation::Landscape;
    int m_usbipPort = 0;
    QString m_orientationKeyword;
};
