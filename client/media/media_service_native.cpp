/*
 * Gives the main constructor this machine's bridge, privacy check and helpers; `clock` stays
 * empty, which selects the steady clock.
 */
#include "media_service.h"
#include "zolte/platform/camera_privacy.h"

MediaServiceSetup MediaServiceSetup::forThisMachine() {
    return {nativeRtcBridge(), [] { return zolte::platform::cameraAccessDenied(); },
            SystemCameraHost::forThisMachine()};
}

MediaService::MediaService(QObject* parent)
    : MediaService(MediaServiceSetup::forThisMachine(), parent) {}
