#pragma once

#include "camera_preview_result.h"
#include "rtc_bridge.h"

#include <QByteArray>
#include <QJsonArray>
#include <QJsonObject>
#include <QObject>
#include <QString>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <zolte/platform/com_apartment.h>

// The media service's half on its worker thread: the only code that calls the bridge, owner of the
// engine handle and of the stop-recovery keys. Every method runs on the worker thread; results are
// copies that the service carries back to the GUI thread.
class RtcWorker : public QObject {
    Q_OBJECT

public:
    struct MediaState {
        bool ok = false;
        QJsonObject snapshot;
        QJsonArray cameras;
    };
    struct StopOutcome {
        bool ready = false; // an initialized engine exists after the stop
        QJsonObject snapshot;
    };

    // How long a stop waits for the engine to confirm that it left the channel.
    static constexpr int kLeaveTimeoutMs = 5000;

    RtcWorker(std::shared_ptr<RtcBridge> bridge, std::function<bool()> cameraAccessDenied);

    [[nodiscard]] MediaState initializeEngine(std::uint64_t localWindow, std::uint64_t remoteWindow,
                                              const QByteArray& logDir);
    // The poll's snapshot and camera list; `postedUs` is when the GUI thread posted it.
    [[nodiscard]] MediaState poll(std::uint64_t postedUs);
    [[nodiscard]] CameraPreviewResult configurePreview(const QByteArray& cameraId, bool enable, bool mirror,
                                                       int rotation);
    // Stops a preview that never delivered and tells why.
    [[nodiscard]] CameraPreviewResult failCapture();
    [[nodiscard]] bool output(bool ai, bool enabled);
    [[nodiscard]] MediaState start(const QJsonObject& credentials, const QString& renderUid,
                                   const QJsonObject& capture, int rotation, int transform);
    // Leaves the channel; an engine whose stop failed is rebuilt with the same windows and log folder.
    [[nodiscard]] StopOutcome stop(std::uint64_t localWindow, std::uint64_t remoteWindow,
                                   const QByteArray& logDir);
    // Stops and frees the engine for good (application exit).
    void teardown();

private:
    void stopPreview();
    [[nodiscard]] QJsonObject snapshotWithRecovery();

    std::shared_ptr<RtcBridge> m_bridge;
    std::function<bool()> m_cameraAccessDenied;
    RtcBridge::Handle m_engineHandle = nullptr;
    // Joined on this worker thread while an engine exists.
    std::optional<zolte::platform::MultithreadedComApartment> m_apartment;
    QJsonObject m_recoveryState;
};
