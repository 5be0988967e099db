#pragma once

#include "camera_preview_result.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QObject>
#include <QString>

// What the application controller uses of the media service: seven operations and seven answers. The
// shipped `MediaService` is the one implementation; tests put a scripted one in its place.
class MediaServiceInterface : public QObject {
    Q_OBJECT

public:
    using QObject::QObject;

    virtual void initialize(quint64 localWindow, quint64 remoteWindow) = 0;
    virtual void configurePreview(const QString& cameraId, bool enable, bool mirror, int rotation) = 0;
    virtual void setVirtualOutput(bool enabled) = 0;
    virtual void setOutput(bool remote, bool enabled) = 0;
    virtual void startSession(const QJsonObject& credentials, const QString& renderUid,
                              const QJsonObject& capture, int rotation, int transform) = 0;
    virtual void stopSession() = 0;
    // Blocking: the engine is stopped and freed when it returns.
    virtual void shutdown() = 0;

    [[nodiscard]] virtual bool initialized() const = 0;

signals:
    void virtualArmed(bool enabled, bool ok);
    void previewConfigured(CameraPreviewResult result);
    void outputConfigured(bool remote, bool enabled, bool ok);
    void ready(bool ok, const QString& message);
    void snapshot(const QJsonObject& state, const QJsonArray& cameras);
    void started(bool ok);
    void stopped();
};
