#pragma once

#include <QMetaType>

// How a camera preview request ended.
enum class CameraPreviewResult : int {
    Running = 0,      // the preview runs, or was switched off as asked
    AccessDenied = 1, // the system's privacy settings deny the camera
    NoCamera = 2,     // no camera was selected
    Failed = 3,       // the preview failed for another reason
};
Q_DECLARE_METATYPE(CameraPreviewResult)
