// The camera flow of the controller with the shipped media service over the real bridge library and the
// stand-in RTC engine (a built-in camera listed first, USB cameras after it), with stand-ins for the
// system-camera helpers: the viewport's handles start the engine, the USB camera is chosen and previewed,
// the virtual output is armed for the capture and armed again when the capture changes, the camera
// switch disarms it, and the viewport's end shuts the media service down.

#include "build_tree_rtc_bridge.h"
#include "helper_sandbox.h"
#include "media_service.h"
#include "native/native_viewport.h"
#include "rtc_sdk/standin_control.h"
#include "support/controller_rig.h"
#include "system_camera.h"

#include <QSignalSpy>
#include <QTest>
#include <cstdio>
#include <memory>

namespace standin = zolte::rtc_standin;

namespace {

// The stand-in's default cameras are a USB webcam and a built-in one, in that order: list the built-in
// camera first, then that webcam, then a second USB camera that captures 640 x 480 only.
void listBuiltInFirst(QString* webcam, QString* smallWebcam) {
    standin::Camera usb;
    standin::Camera builtIn;
    QVERIFY(standin::cameraAt(0, &usb) && standin::cameraAt(1, &builtIn));
    standin::Camera small = usb;
    std::snprintf(small.id, sizeof small.id, "usb-vga-camera");
    std::snprintf(small.name, sizeof small.name, "USB VGA Webcam");
    small.modeCount = 1;
    small.modes[0] = standin::CameraMode{640, 480, 333333, 2000000};
    standin::clearCameras();
    standin::addCamera(builtIn);
    standin::addCamera(usb);
    standin::addCamera(small);
    *webcam = QString::fromLatin1(usb.id);
    *smallWebcam = QString::fromLatin1(small.id);
}

} // namespace

class ControllerCameraRealMediaTest : public QObject {
    Q_OBJECT

public:
    static void initMain() { ControllerRig::prepareApplication(); }

private slots:
    void init();
    void cleanup();
    void cameraPreviewAndVirtualOutput();

private:
    [[nodiscard]] QVariant state(const char* key) const { return m_rig->controller().state().value(key); }
    // The capture key the output must be armed for: the capture size of the last snapshot and a rotation.
    [[nodiscard]] QString captureOf(int rotation) const;
    // Waits until the output is armed (answered and accepted) for the capture `key`.
    bool armedFor(const QString& key);

    std::unique_ptr<HelperSandbox> m_sandbox;
    std::unique_ptr<ControllerRig> m_rig;
    MediaService* m_media = nullptr; // owned by the controller
    std::unique_ptr<QSignalSpy> m_armed;
};

void ControllerCameraRealMediaTest::init() {
    standin::reset();
    m_sandbox = std::make_unique<HelperSandbox>();
    ControllerRig::Options options;
    options.media = [this](QObject* parent) {
        m_media = new MediaService(
            MediaServiceSetup{buildTreeRtcBridge(), [] { return false; }, m_sandbox->host()}, parent);
        return m_media;
    };
    m_rig = std::make_unique<ControllerRig>(options);
    QVERIFY(m_rig->makeReady());
    m_armed = std::make_unique<QSignalSpy>(m_media, &MediaService::virtualArmed);
}

void ControllerCameraRealMediaTest::cleanup() {
    m_armed.reset();
    m_rig.reset();
    QCOMPARE(standin::engineCount(), 0);
    m_sandbox.reset();
}

QString ControllerCameraRealMediaTest::captureOf(int rotation) const {
    const QVariantMap media = state("media").toMap();
    return QStringLiteral("%1x%2:%3")
        .arg(media.value("sourceWidth").toInt())
        .arg(media.value("sourceHeight").toInt())
        .arg(rotation);
}

bool ControllerCameraRealMediaTest::armedFor(const QString& key) {
    return QTest::qWaitFor(
        [&] {
            return m_rig->access().captureKey() == key && state("virtualEnabled").toBool() &&
                   !m_armed->isEmpty() && m_armed->last() == QVariantList{true, true};
        },
        15000);
}

void ControllerCameraRealMediaTest::cameraPreviewAndVirtualOutput() {
    QString webcam;
    QString smallWebcam;
    listBuiltInFirst(&webcam, &smallWebcam);
    m_rig->access().signIn();
    QSignalSpy previews(m_media, &MediaService::previewConfigured);
    auto viewport = std::make_unique<NativeViewport>();
    m_rig->controller().attach(viewport.get());

    // handlesReady starts the engine; its first camera list chooses the USB camera and turns it on.
    QTRY_VERIFY(m_media->initialized());
    QTRY_COMPARE(state("mediaReady"), QVariant(true));
    QTRY_COMPARE(state("cameraId").toString(), webcam);
    QTRY_COMPARE_WITH_TIMEOUT(previews.size(), 1, 10000);
    QCOMPARE(previews.first().first().value<CameraPreviewResult>(), CameraPreviewResult::Running);
    QCOMPARE(state("status").toString(), QStringLiteral("本地预览已开启"));
    QCOMPARE(state("cameraOn"), QVariant(true));
    QCOMPARE(state("cameraPreparing"), QVariant(false));

    // The capture arms the output: the camera server runs.
    QTRY_VERIFY(state("media").toMap().value("sourceWidth").toInt() > 0);
    QVERIFY(armedFor(captureOf(0)));
    QVERIFY(m_media->systemCamera().isEnabled());
    QTRY_VERIFY(m_sandbox->recorded("ZolteUvcPoc").value(0).startsWith("args landscape ai 0 3247 "));

    // A new rotation: the preview is configured again, the output disarmed, then armed for the new key.
    m_armed->clear();
    m_rig->controller().action("camera", {{"rotation", 90}});
    QCOMPARE(state("virtualEnabled"), QVariant(false));
    QTRY_VERIFY(m_rig->access().captureKey().endsWith(":90"));
    QVERIFY(armedFor(captureOf(90)));

    // A camera with another capture size: armed again for that size.
    m_armed->clear();
    m_rig->controller().action("camera", {{"id", smallWebcam}});
    QVERIFY(armedFor(QStringLiteral("640x480:90")));

    // Camera off: the preview stops and the output with its helpers is disarmed.
    m_armed->clear();
    m_rig->controller().action("camera", {{"enabled", false}});
    QTRY_COMPARE(m_armed->size(), 1);
    QCOMPARE(m_armed->first(), (QVariantList{false, true}));
    QCOMPARE(state("virtualEnabled"), QVariant(false));
    QCOMPARE(state("cameraOn"), QVariant(false));
    QVERIFY(!m_media->systemCamera().isEnabled());
    QTRY_COMPARE(state("status").toString(), QStringLiteral("本地预览已关闭"));
    QTRY_VERIFY(!m_media->systemCamera().serverRunning());

    // The viewport's end shuts the media service down before its windows go.
    viewport.reset();
    QVERIFY(!m_media->initialized());
    QCOMPARE(standin::engineCount(), 0);
}

QTEST_MAIN(ControllerCameraRealMediaTest)
#include "controller_camera_real_media_test.moc"
