#include "controller/app_controller.h"

// ---- Built here ----

void AppController::applyMediaSnapshot(const QJsonObject& snapshot, const QJsonArray& cameras) {
    m_lastSnapshot = snapshot;
    setState(QStringLiteral("media"), snapshot.toVariantMap());
    setState(QStringLiteral("cameras"), cameras.toVariantList());
    followMediaSnapshot(snapshot, cameras);
}

// ---- Steps of the camera, preview and output flows, empty for now ----

// The rest of the snapshot handling: camera choice, preview, re-arming and the session checks.
void AppController::followMediaSnapshot(const QJsonObject&, const QJsonArray&) {}

void AppController::attach(QObject*) {}

void AppController::onMediaReady(bool, const QString&) {}

void AppController::onPreviewConfigured(CameraPreviewResult) {}

void AppController::onVirtualArmed(bool, bool) {}

void AppController::onOutputConfigured(bool, bool, bool) {}

void AppController::openCameraPrivacyAction() {}

void AppController::cameraAction(const ActionArgs&) {}

void AppController::outputAction(const ActionArgs&) {}
