#pragma once

#include "zolte/camera_contract.h"

#include <QString>
#include <functional>

// What the system-camera supervisor asks of the machine it runs on. `forThisMachine` answers from the
// installation and the operating system; tests hand in their own folder, probes and tool.
struct SystemCameraHost {
    QString helperDir;        // holds the three helper programs
    QString executableSuffix; // of the helper programs' file names
    std::function<bool()> mediaFoundationAvailable;
    std::function<bool(zolte::CameraOrientation)> mediaSourceRegistered;
    std::function<QString()> usbipTool; // the installed tool, or empty
    qint64 clientPid = 0;

    [[nodiscard]] QString helperProgram(const QString& name) const {
        return helperDir + "/" + name + executableSuffix;
    }

    [[nodiscard]] static SystemCameraHost forThisMachine();
};
