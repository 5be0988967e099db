#pragma once

#include "media_service_interface.h"
#include "rtc_bridge.h"
#include "system_camera_host.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QObject>
#include <QString>
#include <QThread>
#include <QTimer>
#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>

class RtcWorker;
class SystemCamera;

// What a media service is built from. `forThisMachine` takes the linked bridge, the system's camera
// privacy setting and the installed helper programs.
struct MediaServiceSetup {
    std::shared_ptr<RtcBridge> bridge;
    std::function<bool()> cameraAccessDenied;
    SystemCameraHost systemCamera;
    // Milliseconds the capture watchdog measures its deadline in; empty: the steady clock.
    std::function<qint64()> clock{};

    [[nodiscard]] static MediaServiceSetup forThisMachine();
};

// The client's only caller of the RTC bridge. Every bridge call runs on the service's own worker thread;
// the GUI thread calls the operations below, which return at once (except `shutdown`), and learns the
// outcomes from the signals, all on the GUI thread except `outputConfigured`. Two counters make late
// answers harmless: `m_requestGen` (preview, capture failure, stop) and `m_sessionSeq` (everything
// session-level, the poll and the virtual output). Also owns the system-camera supervisor and feeds it.
class MediaService : public MediaServiceInterface {
    Q_OBJECT

public:
    explicit MediaService(QObject* parent);
    explicit MediaService(MediaServiceSetup setup, QObject* parent = nullptr);
    ~MediaService() override;

    void initialize(quint64 localWindow, quint64 remoteWindow) override;
    void configurePreview(const QString& cameraId, bool enable, bool mirror, int rotation) override;
    void setVirtualOutput(bool enabled) override;
    void setOutput(bool remote, bool enabled) override;
    void startSession(const QJsonObject& credentials, const QString& renderUid, const QJsonObject& capture,
                      int rotation, int transform) override;
    void stopSession() override;
    // Blocking: stops the helpers and the polling, then stops and frees the engine while the caller waits.
    void shutdown() override;
    // The process is ending without leaving main: `shutdown`, and the worker thread ends too. Only on the
    // service's own thread; from any other it does nothing.
    void stopForExit();

    [[nodiscard]] bool initialized() const override { return m_initialized; }
    [[nodiscard]] SystemCamera& systemCamera() { return *m_systemCamera; }

private:
    template <class Step> void onWorker(Step&& step);
    template <class Answer> void answer(Answer&& answer);
    void poll();
    void onPollAnswer(quint64 seq, QJsonObject state, const QJsonArray& cameras);
    // False when the capture failed and the poll answer ends here.
    bool runCaptureWatchdog(const QJsonObject& state);
    [[nodiscard]] static QByteArray rtcLogDir();
    [[nodiscard]] static QString engineFailureText();

    bool m_initialized = false;
    SystemCamera* m_systemCamera = nullptr; // child object
    int m_systemRequestedRotation = 0;
    quint64 m_localWindow = 0;
    quint64 m_remoteWindow = 0;
    QThread m_workerThread;
    RtcWorker* m_worker = nullptr; // lives on m_workerThread, deleted when it finishes
    QTimer m_pollTimer;
    bool m_pollInFlight = false;
    bool m_shutDown = false;
    bool m_initializing = false;
    bool m_awaitingCapture = false;
    const std::function<qint64()> m_clock;
    qint64 m_captureSinceMs = 0; // on m_clock, when the bridge accepted the preview
    std::atomic<std::uint64_t> m_requestGen{0};
    std::uint64_t m_sessionSeq = 0;
};
