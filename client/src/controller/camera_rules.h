#pragma once

#include "camera_preview_result.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QString>

// Rules the camera flow applies to media snapshots and answers, as plain functions.
namespace camera_rules {

// A capture below 720p in both orientations; false while the size is unknown (0 or missing).
[[nodiscard]] bool sourceBelow720p(const QJsonObject& snapshot);
// The low-resolution notice, translated, with the capture size filled in.
[[nodiscard]] QString qualityNoticeText(const QJsonObject& snapshot);
// The capture is settled enough to judge its quality: a camera that delivers and a frame at most
// 1500 ms old.
[[nodiscard]] bool captureSettled(const QJsonObject& snapshot);
// "%1x%2:%3" of the capture size and the rotation; empty while the size is unknown.
[[nodiscard]] QString captureKey(const QJsonObject& snapshot, int rotation);
// The camera to choose from a list: the first USB camera, else the first one; empty for an empty list.
[[nodiscard]] QString preferredCamera(const QJsonArray& cameras);
// The "cameraError" text of a failed preview, translated.
[[nodiscard]] QString previewFailureText(CameraPreviewResult result);
// The AI picture or the virtual output is fresh enough for a healthy session.
[[nodiscard]] bool outputHealthy(const QJsonObject& snapshot, bool remoteInForeground);

} // namespace camera_rules
