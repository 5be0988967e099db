#pragma once

#include "zolte/camera_contract.h"

#include <QJsonObject>
#include <optional>

// The system camera's orientation for a media snapshot: while a session is live an output that already
// has one of the four camera sizes decides; otherwise the captured picture, turned by the requested
// rotation ("systemRequestedRotation"), decides between 4:3 and 16:9, upright or lying. Nothing when the
// snapshot knows no picture size yet.
[[nodiscard]] std::optional<zolte::CameraOrientation> systemCameraOrientation(const QJsonObject& snapshot,
                                                                              bool live);
