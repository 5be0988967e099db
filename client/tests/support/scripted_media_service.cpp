/*
 * Writes each request of the media interface into one list, in call order, and does nothing else.
 * No call here changes the initialized flag, not even initialize() or shutdown(); a test sets it
 * through setInitialized().
 */
#include "support/scripted_media_service.h"

void ScriptedMediaService::initialize(quint64 localWindow, quint64 remoteWindow) {
    calls.append({QStringLiteral("initialize"), {localWindow, remoteWindow}});
}

void ScriptedMediaService::configurePreview(const QString& cameraId, bool enable, bool mirror, int rotation) {
    calls.append({QStringLiteral("configurePreview"), {cameraId, enable, mirror, rotation}});
}

void ScriptedMediaService::setVirtualOutput(bool enabled) {
    calls.append({QStringLiteral("setVirtualOutput"), {enabled}});
}

void ScriptedMediaService::setOutput(bool remote, bool enabled) {
    calls.append({QStringLiteral("setOutput"), {remote, enabled}});
}

void ScriptedMediaService::startSession(const QJsonObject& credentials, const QString& renderUid,
                                        const QJsonObject& capture, int rotation, int transform) {
    // Arguments are stored in parameter order, so tests read them by position: credentials at 0,
    // capture at 2, transform at 4. Changing the order here breaks such checks without a compile
    // error.
    calls.append({QStringLiteral("startSession"), {credentials, renderUid, capture, rotation, transform}});
}

void ScriptedMediaService::stopSession() {
    calls.append({QStringLiteral("stopSession"), {}});
}

void ScriptedMediaService::shutdown() {
    calls.append({QStringLiteral("shutdown"), {}});
}

QStringList ScriptedMediaService::operations() const {
    QStringList names;
    for (const Call& call : calls)
        names.append(call.operation);
    return names;
}
