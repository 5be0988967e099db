/*
 * Fills the host description with values fixed at start-up, such as the helper folder and process
 * id, and with probes that query the system anew on each call, so a USB/IP tool installed later
 * can still be picked up by the supervisor's tick.
 */
#include "system_camera_host.h"

#include "zolte/platform/usbip_tool.h"
#include "zolte/platform/virtual_camera_support.h"

#include <QCoreApplication>

SystemCameraHost SystemCameraHost::forThisMachine() {
    SystemCameraHost host;
    host.helperDir = QCoreApplication::applicationDirPath() + "/system-camera";
    host.executableSuffix = QStringLiteral(ZOLTE_EXECUTABLE_SUFFIX);
    host.mediaFoundationAvailable = [] { return zolte::platform::mediaFoundationVirtualCameraAvailable(); };
    host.mediaSourceRegistered = [](zolte::CameraOrientation orientation) {
        return zolte::platform::isComServerRegistered(zolte::orientationInfo(orientation).mfSourceClassId);
    };
    host.usbipTool = [] {
        const auto tool = zolte::platform::installedUsbipTool();
        // The generic form uses forward slashes, as Qt paths do.
        return tool.empty() ? QString() : QString::fromStdU16String(tool.generic_u16string());
    };
    host.clientPid = QCoreApplication::applicationPid();
    return host;
}
