#pragma once

#include "media_service_interface.h"

#include <QList>
#include <QVariantList>

// A media service that records the operations it is asked for and answers nothing by itself: tests emit
// its seven signals (`emit media.ready(true, {})`, ...) in the order they want.
class ScriptedMediaService final : public MediaServiceInterface {
    Q_OBJECT

public:
    struct Call {
        QString operation;
        QVariantList arguments;
    };

    using MediaServiceInterface::MediaServiceInterface;

    void initialize(quint64 localWindow, quint64 remoteWindow) override;
    void configurePreview(const QString& cameraId, bool enable, bool mirror, int rotation) override;
    void setVirtualOutput(bool enabled) override;
    void setOutput(bool remote, bool enabled) override;
    void startSession(const QJsonObject& credentials, const QString& renderUid, const QJsonObject& capture,
                      int rotation, int transform) override;
    void stopSession() override;
    void shutdown() override;
    [[nodiscard]] bool initialized() const override { return m_initialized; }

    void setInitialized(bool initialized) { m_initialized = initialized; }
    // The names of the operations asked for, in order.
    [[nodiscard]] QStringList operations() const;

    QList<Call> calls;

private:
    bool m_initialized = false;
};
