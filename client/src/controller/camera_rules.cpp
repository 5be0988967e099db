/*
 * Judges a media snapshot, a JSON object with fields such as "sourceWidth" and "captureAgeMs", and
 * returns a verdict, a key or a translated text. The functions hold no state, so whatever must be
 * remembered between snapshots, such as the last capture key, stays with the caller. A missing
 * field reads as 0, false or a very large age, so an empty snapshot is neither settled nor
 * healthy.
 */
#include "controller/camera_rules.h"

#include "ui_text.h"

namespace camera_rules {

namespace {

constexpr int kMaxCaptureAgeMs = 1500;
// Stands in for an age the snapshot does not have. It is about 11.6 days, so a missing age counts
// as too old; the usual default of 0 would make it the freshest age possible.
constexpr double kMissingAgeMs = 1000000000.0;
constexpr double kReceiveRecentMs = 3000.0;

int sourceWidth(const QJsonObject& snapshot) {
    return snapshot.value(QLatin1String("sourceWidth")).toInt();
}

int sourceHeight(const QJsonObject& snapshot) {
    return snapshot.value(QLatin1String("sourceHeight")).toInt();
}

bool flag(const QJsonObject& snapshot, const char* key) {
    return snapshot.value(QLatin1String(key)).toBool();
}

} // namespace

bool sourceBelow720p(const QJsonObject& snapshot) {
    const int w = sourceWidth(snapshot);
    const int h = sourceHeight(snapshot);
    if (w <= 0 || h <= 0)
        return false; // size unknown
    // Both sides must reach the limit in one orientation. 720 × 1280 passes as portrait, while 960
    // × 960 fails both tests although it has as many pixels as 1280 × 720.
    const bool landscape720 = w >= 1280 && h >= 720;
    const bool portrait720 = h >= 1280 && w >= 720;
    return !landscape720 && !portrait720;
}

QString qualityNoticeText(const QJsonObject& snapshot) {
    return uiText(QT_TRANSLATE_NOOP(
                      "ZolteUI",
                      "当前画面为 %1 × %2，可继续本地预览。请换用支持 720p（1280 × 720）或更高分辨率的"
                      "摄像头，再开始 AI 创作。"))
        .arg(sourceWidth(snapshot))
        .arg(sourceHeight(snapshot));
}

bool captureSettled(const QJsonObject& snapshot) {
    return flag(snapshot, "cameraOn") && snapshot.value(QLatin1String("previewSamples")).toDouble() > 0 &&
           snapshot.value(QLatin1String("captureAgeMs")).toDouble(kMissingAgeMs) <= kMaxCaptureAgeMs;
}

QString captureKey(const QJsonObject& snapshot, int rotation) {
    const int w = sourceWidth(snapshot);
    const int h = sourceHeight(snapshot);
    if (w < 1 || h < 1)
        return {};
    // A 1280 × 720 capture at rotation 90 gives "1280x720:90", so a change of either side or of
    // the rotation gives a new key.
    return QStringLiteral("%1x%2:%3").arg(w).arg(h).arg(rotation);
}

QString preferredCamera(const QJsonArray& cameras) {
    if (cameras.isEmpty())
        return {};
    // The fallback when no entry has "usb" set; among several USB cameras the list order decides.
    QJsonObject chosen = cameras.first().toObject();
    for (const QJsonValue& camera : cameras)
        if (camera.toObject().value(QLatin1String("usb")).toBool()) {
            chosen = camera.toObject();
            break;
        }
    return chosen.value(QLatin1String("id")).toString();
}

QString previewFailureText(CameraPreviewResult result) {
    switch (result) {
    case CameraPreviewResult::AccessDenied:
        return uiText(QT_TRANSLATE_NOOP(
            "ZolteUI",
            "Windows 已阻止访问摄像头。请开启“摄像头访问权限”“允许应用访问摄像头”和“允许桌面应用访问"
            "摄像头”，返回后点击重试预览。"));
    case CameraPreviewResult::NoCamera:
        return uiText(QT_TRANSLATE_NOOP("ZolteUI", "未检测到摄像头。连接摄像头后，点击重试预览。"));
    default:
        return uiText(QT_TRANSLATE_NOOP(
            "ZolteUI", "本地摄像头未能打开。请检查连接、其他应用占用或 Windows 摄像头权限，再重试"
                       "预览。"));
    }
}

bool outputHealthy(const QJsonObject& snapshot, bool remoteInForeground) {
    const bool interrupted = flag(snapshot, "connectionInterrupted");
    // With the virtual output on, its freshness decides, whether or not the AI picture is in the
    // foreground.
    if (flag(snapshot, "virtualEnabled"))
        return flag(snapshot, "active") && flag(snapshot, "outputFresh") && !interrupted;
    if (remoteInForeground)
        return false;
    return flag(snapshot, "active") && flag(snapshot, "firstRemoteDecoded") &&
           snapshot.value(QLatin1String("receiveAgeMs")).toDouble(kMissingAgeMs) < kReceiveRecentMs &&
           !interrupted;
}

} // namespace camera_rules
