// The camera, preview and virtual-output flows of the controller with a scripted media service: the
// automatic camera choice and preview, the media service's answers, the capture quality, re-arming the
// output when the capture changes, the frame-rate count, the "camera" and "output" actions, the camera
// privacy page and the native viewport's two signals.

#include "native/native_viewport.h"
#include "support/controller_rig.h"
#include "support/local_service.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QSignalSpy>
#include <QTest>
#include <memory>

namespace {

// The ids are shared by the scripted camera list and the expectations, so a test can compare the
// chosen camera directly with what the service offered.
const QString kUsbCamera = QStringLiteral("usb-cam");
const QString kBuiltInCamera = QStringLiteral("built-in-cam");

// The built-in camera comes first on purpose: a choice by position alone would take it, so every
// expectation of the USB camera also proves that the "usb" flag outweighs the order.
const QJsonArray kCameras{QJsonObject{{"id", kBuiltInCamera}, {"usb", false}},
                          QJsonObject{{"id", kUsbCamera}, {"usb", true}}};

// A snapshot of a delivering camera of the given size.
QJsonObject capture(int width, int height) {
    // The sample count and the 40 ms age make the capture count as live. The quality check leaves
    // its notice alone when either key is missing or the age exceeds 1500 ms, so tests of stale
    // captures start from this object and change those keys.
    return {{"sourceWidth", width},
            {"sourceHeight", height},
            {"cameraOn", true},
            {"previewSamples", 12},
            {"captureAgeMs", 40}};
}

using Calls = QList<ScriptedMediaService::Call>;

} // namespace

// Each test plays the media service's side by emitting its signals and the user's side through
// action(), then reads the outcome from the controller's state and from the list of recorded
// service calls. The scripted service records requests and the test has to answer them: a preview
// or output request stays pending until previewConfigured or virtualArmed is emitted. Many tests
// depend on leaving exactly one of them unanswered.
class ControllerCameraTest : public QObject {
    Q_OBJECT

public:
    // Qt Test calls initMain() before it constructs the application object, which is the last
    // chance for settings that must precede it.
    static void initMain() { ControllerRig::prepareApplication(); }

private slots:
    // Runs before every data row and not once per test, so no row sees the state, calls or
    // incidents of the one before.
    void init();
    // Viewports are locals of the test functions, so they are already destroyed when the rig goes.
    // Their shutdown signal therefore still meets a living controller.
    void cleanup() { m_rig.reset(); }

    void cameraChoice_data();
    void cameraChoice();
    void automaticPreviewTakesTheWholeSnapshot_data();
    void automaticPreviewTakesTheWholeSnapshot();
    void cameraWaitsForTheEngine();
    void viewportSignalsReachTheMediaService();
    void lateAttachTakesTheMadeWindows_data();
    void lateAttachTakesTheMadeWindows();
    void captureQuality_data();
    void captureQuality();
    void previewAnswers_data();
    void previewAnswers();
    void outputFollowsTheCapture();
    void failedArmingArmsAgain();
    void armingSkippedButCaptureKept_data();
    void armingSkippedButCaptureKept();
    void lowFrameRate_data();
    void lowFrameRate();
    void mediaReady_data();
    void mediaReady();
    void virtualArmed_data();
    void virtualArmed();
    void outputConfigured_data();
    void outputConfigured();
    void cameraAction_data();
    void cameraAction();
    void outputAction_data();
    void outputAction();
    void cameraPrivacyPage_data();
    void cameraPrivacyPage();

private:
    // Valid only between init() and cleanup(), because m_rig is null outside that span. The same
    // holds for the three helpers below.
    [[nodiscard]] ScriptedMediaService& media() { return m_rig->media(); }
    [[nodiscard]] ControllerTestAccess& access() { return m_rig->access(); }
    [[nodiscard]] QVariant state(const char* key) const { return m_rig->controller().state().value(key); }
    void action(const QString& name, const QVariantMap& args) { m_rig->controller().action(name, args); }
    // Signed in with an initialised engine whose preview of the USB camera has started and delivers.
    void previewRunning(int width = 1280, int height = 720);
    // Kinds of the incident records recorded so far (queued or uploading).
    [[nodiscard]] QStringList incidentKinds() const;
    // Records queued and not yet delivered (the one being uploaded among them).
    [[nodiscard]] int recordedIncidents() { return int(access().incidents().size()); }

    // Rebuilt by init() and dropped by cleanup() for every data row.
    std::unique_ptr<ControllerRig> m_rig;
};

// The reply for incident uploads is installed before the rig becomes ready, so an upload started
// at any later moment finds an answer. If makeReady() fails, Qt Test skips the test function for
// that row.
void ControllerCameraTest::init() {
    m_rig = std::make_unique<ControllerRig>();
    m_rig->service().setReply("POST", ControllerRig::apiPath("account/incidents"),
                              jsonReply(200, R"({"success":true})"));
    QVERIFY(m_rig->makeReady());
}

// The order matters: the automatic preview needs a signed-in user and an initialised engine before
// the snapshot that names the cameras, and a capture is only taken up once the preview request is
// answered. A failing QVERIFY in here returns from this helper alone; the calling test is marked
// failed but runs on.
void ControllerCameraTest::previewRunning(int width, int height) {
    access().signIn();
    media().setInitialized(true);
    emit media().snapshot({}, kCameras); // chooses the USB camera and turns the preview on
    emit media().previewConfigured(CameraPreviewResult::Running);
    QVERIFY(access().previewOn() && !access().previewPending());
    emit media().snapshot(capture(width, height), kCameras);
    // Settles whatever output request is still open. Left unanswered, it would make the controller
    // skip the next arming, as the "arming" row of armingSkippedButCaptureKept shows.
    emit media().virtualArmed(true, true);
    // Drops the calls of the setup, so callers can compare the whole list with what their own step
    // caused.
    media().calls.clear();
}

// Reads the kinds from the request bodies that reached the local service. An upload needs the
// event loop to arrive, so callers poll this with QTRY_ macros, while recordedIncidents() can be
// read straight after the emit.
QStringList ControllerCameraTest::incidentKinds() const {
    QStringList kinds;
    for (const RecordedRequest& request : m_rig->apiRequests(QStringLiteral("account/incidents")))
        kinds.append(QJsonDocument::fromJson(request.body).object().value("kind").toString());
    return kinds;
}

// The first USB camera wins, otherwise the first camera of the list. With a (not USB), b (USB) and
// c (USB) the choice is b; with a and b both not USB it is a.
void ControllerCameraTest::cameraChoice_data() {
    QTest::addColumn<QJsonArray>("cameras");
    QTest::addColumn<bool>("previewPending");
    QTest::addColumn<QString>("chosen");
    const auto camera = [](const char* id, bool usb) { return QJsonObject{{"id", id}, {"usb", usb}}; };
    QTest::newRow("no USB camera: the first")
        << QJsonArray{camera("a", false), camera("b", false)} << false << "a";
    QTest::newRow("several USB cameras: the first USB one")
        << QJsonArray{camera("a", false), camera("b", true), camera("c", true)} << false << "b";
    QTest::newRow("an empty list: none") << QJsonArray{} << false << "";
    QTest::newRow("an entry without id: none") << QJsonArray{QJsonObject{{"usb", true}}} << false << "";
    QTest::newRow("a preview request is pending: none") << QJsonArray{camera("a", true)} << true << "";
}

// Nobody is signed in here, so no automatic preview starts and the rows test the choice alone.
void ControllerCameraTest::cameraChoice() {
    QFETCH(QJsonArray, cameras);
    QFETCH(bool, previewPending);
    QFETCH(QString, chosen);
    if (previewPending) {
        media().setInitialized(true);
        // The request stays unanswered, so the following snapshot arrives while it is pending and
        // must leave the camera id empty, although it lists a USB camera.
        action("camera", {{"enabled", true}}); // turns the preview on with no camera chosen
        QVERIFY(access().previewPending());
    }
    emit media().snapshot({}, cameras);
    QCOMPARE(state("cameraId").toString(), chosen);
}

// The preview starts by itself only when both conditions hold; the second and third rows each
// break one of them.
void ControllerCameraTest::automaticPreviewTakesTheWholeSnapshot_data() {
    QTest::addColumn<bool>("signedIn");
    QTest::addColumn<QString>("liveState");
    QTest::addColumn<bool>("starts");
    QTest::newRow("signed in and idle") << true << "idle" << true;
    QTest::newRow("signed out") << false << "idle" << false;
    QTest::newRow("a session is settling") << true << "settling" << false;
}

void ControllerCameraTest::automaticPreviewTakesTheWholeSnapshot() {
    QFETCH(bool, signedIn);
    QFETCH(QString, liveState);
    QFETCH(bool, starts);
    if (signedIn)
        access().signIn();
    access().setState("liveState", liveState);
    media().setInitialized(true);
    media().calls.clear();
    // 640x480 is chosen because it lies below the 720p limit. If the controller went on with the
    // rest of this snapshot, it would raise the quality notice and set a capture key, which the
    // last two checks would catch.
    emit media().snapshot(capture(640, 480), kCameras);
    // The camera is chosen in all rows, including those where no preview may start.
    QCOMPARE(state("cameraId").toString(), kUsbCamera);
    if (!starts) {
        QVERIFY(!media().operations().contains("configurePreview"));
        return;
    }
    // Configuring the preview is followed by disarming the output, in this order, since the output
    // must not stay on across a change of the capture.
    QCOMPARE(media().operations(), (QStringList{"configurePreview", "setVirtualOutput"}));
    // The arguments of configurePreview are the camera id, whether it is on, the mirror flag and
    // the rotation in degrees.
    QCOMPARE(media().calls[0].arguments, (QVariantList{kUsbCamera, true, false, 0}));
    QCOMPARE(media().calls[1].arguments, QVariantList{false});
    QCOMPARE(state("cameraOn"), QVariant(true));
    QCOMPARE(state("cameraPreparing"), QVariant(true));
    QCOMPARE(state("virtualEnabled"), QVariant(false));
    // Nothing else of that snapshot runs: no quality notice, no capture key.
    QCOMPARE(state("cameraQualityBlocked"), QVariant(false));
    // An empty key means that no capture has been taken up yet, so the first one after the
    // preview's answer counts as new.
    QCOMPARE(access().captureKey(), QString());
}

// Follows the start in order: the windows exist, the engine is requested, the engine reports
// ready, the output is armed, and only then does a snapshot turn the camera on.
void ControllerCameraTest::cameraWaitsForTheEngine() {
    access().signIn();
    auto viewport = std::make_unique<NativeViewport>();
    m_rig->controller().attach(viewport.get());
    QTRY_COMPARE(media().operations(), QStringList{"initialize"}); // handlesReady
    const QVariantList windows = media().calls.first().arguments;
    // Both views need a native window of their own, so the two handles must be non-zero and must
    // differ.
    QVERIFY(windows[0].toULongLong() != 0 && windows[1].toULongLong() != 0);
    QVERIFY(windows[0] != windows[1]);

    // The camera switch before the engine exists only asks for the engine again.
    media().calls.clear();
    // The request is not remembered as a switched-on camera: cameraOn stays false and the engine
    // is asked for again with the same two handles.
    action("camera", {{"enabled", true}});
    QCOMPARE(media().operations(), QStringList{"initialize"});
    QCOMPARE(media().calls.first().arguments, windows);
    QCOMPARE(state("cameraOn"), QVariant(false));

    // Ready: the output is armed; the next snapshot with a camera turns the preview on.
    media().calls.clear();
    // The scripted service does not change this flag when ready is emitted. It is set first
    // because the controller skips arming while the engine is not initialised.
    media().setInitialized(true);
    emit media().ready(true, {});
    QCOMPARE(state("mediaReady"), QVariant(true));
    QCOMPARE(media().operations(), QStringList{"setVirtualOutput"});
    emit media().virtualArmed(true, true);
    emit media().snapshot({}, kCameras);
    // The list has not been cleared since the engine became ready, so its first entry is the
    // arming from above and the last two belong to the automatic preview.
    QCOMPARE(media().operations(), (QStringList{"setVirtualOutput", "configurePreview", "setVirtualOutput"}));
    QCOMPARE(state("cameraOn"), QVariant(true));
}

void ControllerCameraTest::viewportSignalsReachTheMediaService() {
    auto viewport = std::make_unique<NativeViewport>();
    m_rig->controller().attach(viewport.get());
    m_rig->controller().attach(viewport.get()); // attaching again connects nothing twice
    QTRY_COMPARE(media().operations(), QStringList{"initialize"});
    // QTRY_COMPARE stops at the first match, so a second "initialize" from a doubled connection
    // could still be on its way. The wait gives it time to show up before the list is compared
    // again.
    QTest::qWait(50);
    QCOMPARE(media().operations(), QStringList{"initialize"});
    // The plain object is a child of the viewport and is deleted with it. Attaching it lets go of
    // the viewport, so the handlesReady emitted next must not add a second "initialize".
    m_rig->controller().attach(new QObject(viewport.get())); // not a viewport: forgotten
    emit viewport->handlesReady();
    QCOMPARE(media().operations(), QStringList{"initialize"});
    m_rig->controller().attach(viewport.get());
    // Removes anything the renewed attach recorded. No event loop runs before the viewport is
    // destroyed, so the list then holds just what the destruction caused.
    media().calls.clear();
    viewport.reset(); // the engine stops before the windows go
    QCOMPARE(media().operations(), QStringList{"shutdown"});
}

void ControllerCameraTest::lateAttachTakesTheMadeWindows_data() {
    QTest::addColumn<bool>("windowMade");
    QTest::newRow("its native window is made: the engine starts") << true;
    QTest::newRow("not made yet: the engine waits for the handles") << false;
}

// A viewport attached after its handlesReady went by.
void ControllerCameraTest::lateAttachTakesTheMadeWindows() {
    QFETCH(bool, windowMade);
    auto viewport = std::make_unique<NativeViewport>();
    QSignalSpy handlesReady(viewport.get(), &NativeViewport::handlesReady);
    // Spins the event loop until the signal has been emitted. Nothing is attached yet, so the
    // controller cannot learn of the windows from it and has to look at the viewport itself.
    QTRY_COMPARE(handlesReady.size(), 1); // goes by unheard
    // Calling winId() makes Qt create the platform window at once; the value itself is not needed.
    if (windowMade)
        (void)viewport->localWindow()->winId();
    m_rig->controller().attach(viewport.get());
    if (windowMade)
        QTRY_COMPARE(media().operations(), QStringList{"initialize"});
    else
        QTest::qWait(50);
    // For the unmade window the comparison is meaningful only after the 50 ms wait, because an
    // empty list would match immediately even with a start still queued.
    QCOMPARE(media().operations(), windowMade ? QStringList{"initialize"} : QStringList{});
}

// The long side must reach 1280 and the short side 720, whichever way the picture is turned.
// 1024x768 is blocked although its height is above 720, because 1024 is below 1280; 720x1280
// passes. A size containing 0 counts as unknown and clears the notice instead of blocking.
void ControllerCameraTest::captureQuality_data() {
    QTest::addColumn<QJsonObject>("snapshot");
    QTest::addColumn<QString>("notice"); // "prior": left as it was
    QTest::addColumn<bool>("blocked");
    const QString low640 =
        QStringLiteral("当前画面为 640 × 480，可继续本地预览。请换用支持 720p（1280 × 720）或更高分辨率的"
                       "摄像头，再开始 AI 创作。");
    // Only the size differs between the two texts, so this row also proves that the notice reports
    // the measured size and not a fixed one.
    const QString low1024 = QString(low640).replace("640 × 480", "1024 × 768");
    QJsonObject aged = capture(640, 480);
    aged["captureAgeMs"] = 1500;
    QTest::newRow("640x480, 1500 ms old: blocked") << aged << low640 << true;
    // The row above holds its own copy of the object, so changing the age here does not alter it.
    // Together the two rows fix the limit: 1500 ms is still fresh, 1501 ms is not.
    aged["captureAgeMs"] = 1501;
    QTest::newRow("1501 ms old: left alone") << aged << "prior" << true;
    QJsonObject noSamples = capture(640, 480);
    noSamples.remove("previewSamples");
    QTest::newRow("no preview samples: left alone") << noSamples << "prior" << true;
    QJsonObject noAge = capture(640, 480);
    noAge.remove("captureAgeMs");
    QTest::newRow("no capture age: left alone") << noAge << "prior" << true;
    QTest::newRow("1024x768: blocked") << capture(1024, 768) << low1024 << true;
    QTest::newRow("720x1280: a portrait 720p camera") << capture(720, 1280) << "" << false;
    QTest::newRow("1280x720") << capture(1280, 720) << "" << false;
    QTest::newRow("1920x1080") << capture(1920, 1080) << "" << false;
    QTest::newRow("size unknown") << capture(0, 720) << "" << false;
}

void ControllerCameraTest::captureQuality() {
    QFETCH(QJsonObject, snapshot);
    QFETCH(QString, notice);
    QFETCH(bool, blocked);
    previewRunning();
    // Both keys start with values that a cleared notice would not have, so "left alone" and
    // "cleared" can be told apart. For the blocked rows the flag was already true, and the changed
    // notice text is the evidence.
    access().setState("cameraQualityNotice", "prior");
    access().setState("cameraQualityBlocked", true);
    emit media().snapshot(snapshot, kCameras);
    QCOMPARE(state("cameraQualityNotice").toString(), notice);
    QCOMPARE(state("cameraQualityBlocked").toBool(), blocked);
}

// The numbers are the values of CameraPreviewResult, cast back at the emit. The privacy help goes
// with 1 and 3, where Windows permissions may be the cause, but not with 2, where no camera was
// found.
void ControllerCameraTest::previewAnswers_data() {
    QTest::addColumn<int>("result");
    QTest::addColumn<bool>("cameraEnabled");
    QTest::addColumn<QString>("error"); // empty: the preview runs
    QTest::addColumn<bool>("privacyHelp");
    QTest::newRow("1: access denied")
        << 1 << true
        << "Windows 已阻止访问摄像头。请开启“摄像头访问权限”“允许应用访问摄像头”和“允许桌面应用访问"
           "摄像头”，返回后点击重试预览。"
        << true;
    QTest::newRow("2: no camera") << 2 << true << "未检测到摄像头。连接摄像头后，点击重试预览。" << false;
    QTest::newRow("3: failed")
        << 3 << true << "本地摄像头未能打开。请检查连接、其他应用占用或 Windows 摄像头权限，再重试预览。"
        << true;
    QTest::newRow("a failure while the switch is off") << 3 << false << "" << false;
    QTest::newRow("0: the preview runs") << 0 << true << "" << false;
}

void ControllerCameraTest::previewAnswers() {
    QFETCH(int, result);
    QFETCH(bool, cameraEnabled);
    QFETCH(QString, error);
    QFETCH(bool, privacyHelp);
    access().signIn();
    media().setInitialized(true);
    emit media().snapshot({}, kCameras);
    if (!cameraEnabled) {
        // Turns the camera off and answers that request, so the failure emitted later finds the
        // switch off. Such a late answer must bring no error, no status, no media call and no
        // incident.
        action("camera", {{"enabled", false}});
        emit media().previewConfigured(CameraPreviewResult::Running);
        QCOMPARE(state("status").toString(), QStringLiteral("本地预览已关闭"));
    }
    // A blank status shows whether the answer under test wrote one; the setup may have left a text
    // there.
    access().setState("status", QString());
    media().calls.clear();
    const int before = recordedIncidents();
    emit media().previewConfigured(static_cast<CameraPreviewResult>(result));
    QCOMPARE(state("cameraPreparing"), QVariant(false));
    QCOMPARE(state("cameraError").toString(), error);
    QCOMPARE(state("cameraPrivacyHelp").toBool(), privacyHelp);
    if (result == 0) {
        QCOMPARE(state("status").toString(), QStringLiteral("本地预览已开启"));
        QCOMPARE(state("cameraOn"), QVariant(true));
        // A running preview does not arm the output by itself. That waits for a snapshot that
        // carries a capture size.
        QVERIFY(media().calls.isEmpty());
    } else if (!cameraEnabled) {
        QCOMPARE(state("status").toString(), QString());
        QCOMPARE(state("cameraPreviewFailed"), QVariant(false));
        QVERIFY(media().calls.isEmpty());
        QCOMPARE(recordedIncidents(), before);
    } else {
        QCOMPARE(state("status").toString(), QStringLiteral("本地预览未开启"));
        QCOMPARE(state("cameraOn"), QVariant(false));
        QCOMPARE(state("cameraPreviewFailed"), QVariant(true));
        QCOMPARE(state("virtualEnabled"), QVariant(false));
        QVERIFY(!access().previewOn());
        // A failed preview switches the camera off and disarms the output, so nothing goes on
        // feeding it without a picture.
        QCOMPARE(media().operations(), QStringList{"setVirtualOutput"});
        QCOMPARE(media().calls.first().arguments, QVariantList{false});
        QTRY_VERIFY(incidentKinds().contains("device_error"));
    }
}

void ControllerCameraTest::outputFollowsTheCapture() {
    previewRunning(1280, 720);
    // The capture key is the width, height and rotation, written as "1280x720:0". The output is
    // armed when this key changes, so a repeated snapshot causes no call.
    QCOMPARE(access().captureKey(), QStringLiteral("1280x720:0"));
    emit media().snapshot(capture(1280, 720), kCameras); // the same capture: armed once
    QVERIFY(media().calls.isEmpty());

    emit media().snapshot(capture(1920, 1080), kCameras); // a new size
    QCOMPARE(access().captureKey(), QStringLiteral("1920x1080:0"));
    QCOMPARE(media().operations(), QStringList{"setVirtualOutput"});
    QCOMPARE(media().calls.first().arguments, QVariantList{true});
    // Answers the arming, which both reports the output as on and allows the next request.
    emit media().virtualArmed(true, true);
    QCOMPARE(state("virtualEnabled"), QVariant(true));

    // A new rotation configures the preview, which disarms the output; its next capture arms it again.
    media().calls.clear();
    action("camera", {{"rotation", 90}});
    QCOMPARE(media().operations(), (QStringList{"configurePreview", "setVirtualOutput"}));
    QCOMPARE(media().calls[0].arguments, (QVariantList{kUsbCamera, true, false, 90}));
    QCOMPARE(media().calls[1].arguments, QVariantList{false});
    QCOMPARE(state("virtualEnabled"), QVariant(false));
    // The key is emptied together with the disarming. Otherwise a returning capture with the same
    // key could pass for one already armed.
    QCOMPARE(access().captureKey(), QString());
    // Answers the disarming. While any output request is open, the arming expected further down
    // would be skipped.
    emit media().virtualArmed(false, true);
    // The size stays at two calls: a snapshot that arrives now may still show the old rotation, so
    // it is not taken up.
    emit media().snapshot(capture(1920, 1080), kCameras); // still waiting for the preview's answer
    QCOMPARE(media().operations().size(), 2);
    emit media().previewConfigured(CameraPreviewResult::Running);
    emit media().snapshot(capture(1920, 1080), kCameras);
    QCOMPARE(access().captureKey(), QStringLiteral("1920x1080:90"));
    QCOMPARE(media().operations().last(), QStringLiteral("setVirtualOutput"));
    QCOMPARE(media().calls.last().arguments, QVariantList{true});

    // Camera off: the preview stops and the output is disarmed.
    emit media().virtualArmed(true, true);
    media().calls.clear();
    action("camera", {{"enabled", false}});
    QCOMPARE(media().operations(), (QStringList{"configurePreview", "setVirtualOutput"}));
    // Switching off changes only the enabled argument; the camera id and the rotation of 90 are
    // kept for the next start.
    QCOMPARE(media().calls[0].arguments, (QVariantList{kUsbCamera, false, false, 90}));
    QCOMPARE(media().calls[1].arguments, QVariantList{false});
    QCOMPARE(state("cameraOn"), QVariant(false));
    QCOMPARE(state("virtualEnabled"), QVariant(false));
}

// Emptying the key on failure is what makes the retry work. The key 1920x1080:0 is set when arming
// is requested and would match the next identical snapshot, so without the reset the output would
// stay off until the size or rotation changed.
void ControllerCameraTest::failedArmingArmsAgain() {
    previewRunning(1280, 720);
    emit media().snapshot(capture(1920, 1080), kCameras);
    emit media().virtualArmed(true, false);
    QCOMPARE(state("virtualEnabled"), QVariant(false));
    QCOMPARE(state("status").toString(), QStringLiteral("虚拟摄像头暂不可用，本地预览仍可使用"));
    QCOMPARE(access().captureKey(), QString());
    media().calls.clear();
    emit media().snapshot(capture(1920, 1080), kCameras); // the same capture arms again
    QCOMPARE(media().operations(), QStringList{"setVirtualOutput"});
}

void ControllerCameraTest::armingSkippedButCaptureKept_data() {
    QTest::addColumn<QString>("reason");
    QTest::newRow("the last arming is unanswered") << "arming";
    QTest::newRow("the application is quitting") << "quitting";
    QTest::newRow("the engine is gone") << "no engine";
}

// The key follows the capture even when no arming can be requested, so it tells which capture was
// last seen and not whether the output is on.
void ControllerCameraTest::armingSkippedButCaptureKept() {
    QFETCH(QString, reason);
    previewRunning(1280, 720);
    if (reason == "arming")
        emit media().snapshot(capture(1920, 1080), kCameras); // arms, unanswered
    else if (reason == "quitting")
        access().setQuitRequested(true);
    else
        media().setInitialized(false);
    media().calls.clear();
    // A third size, different from both 1280x720 and 1920x1080, gives a new key in every row, so a
    // missing call comes from the reason under test and not from an unchanged capture.
    emit media().snapshot(capture(640, 480), kCameras);
    QCOMPARE(access().captureKey(), QStringLiteral("640x480:0"));
    QVERIFY(media().calls.isEmpty());
}

// An incident needs ten readings in a row below 15, all more than 5000 ms after the clock started.
// Nineteen low readings give one incident: the tenth raises it and restarts the count, and the
// nine left over are too few for another.
void ControllerCameraTest::lowFrameRate_data() {
    QTest::addColumn<QVariantList>("readings");
    QTest::addColumn<qint64>("settledMs"); // time since the start's frame-rate clock
    QTest::addColumn<int>("incidents");
    // The parentheses matter: this is the constructor taking a count and a value. Braces would
    // build a list of two elements.
    const auto repeated = [](const QVariant& value, int times) { return QVariantList(times, value); };
    QTest::newRow("ten below 15 fps: one incident") << repeated(14.9, 10) << qint64(5001) << 1;
    QTest::newRow("nine: none") << repeated(14.9, 9) << qint64(5001) << 0;
    QTest::newRow("15 fps is not low") << repeated(15, 10) << qint64(5001) << 0;
    QTest::newRow("a good reading starts the count again")
        << repeated(10, 9) + QVariantList{20} + repeated(10, 9) << qint64(5001) << 0;
    QTest::newRow("nineteen: the eleventh starts a new count") << repeated(10, 19) << qint64(5001) << 1;
    QTest::newRow("a rate sent as text is not read") << repeated("10", 10) << qint64(5001) << 0;
    QTest::newRow("within 5 s of the start") << repeated(10, 10) << qint64(5000) << 0;
}

void ControllerCameraTest::lowFrameRate() {
    QFETCH(QVariantList, readings);
    QFETCH(qint64, settledMs);
    QFETCH(int, incidents);
    access().signIn();
    access().setState("liveState", "running");
    access().setState("liveSessionId", "s1");
    access().startRenderRateClock();
    // The rig's clock is moved by hand, so no real time passes and the limit can be tested to the
    // millisecond: 5000 is still too early, 5001 counts.
    m_rig->clock().advance(settledMs);
    for (const QVariant& fps : readings) {
        QJsonObject snapshot{{"active", true}, {"remoteDrawn", true}};
        // fromVariant() keeps the type, so the text "10" arrives as a JSON string and the number
        // 10 as a JSON number.
        snapshot.insert("renderFps", QJsonValue::fromVariant(fps));
        emit media().snapshot(snapshot, {});
    }
    // Read before the event loop runs again: once an upload has been delivered, its record leaves
    // the queue and this count would fall.
    QCOMPARE(recordedIncidents(), incidents);
    if (incidents)
        QTRY_COMPARE(incidentKinds(), QStringList{"low_fps"});
    QCOMPARE(state("liveState").toString(), QStringLiteral("running")); // never a stop
}

void ControllerCameraTest::mediaReady_data() {
    QTest::addColumn<bool>("ok");
    QTest::addColumn<bool>("signedIn");
    QTest::addColumn<bool>("quitting");
    QTest::addColumn<QStringList>("operations");
    QTest::addColumn<bool>("cameraKeys");
    QTest::newRow("ready: the output is armed")
        << true << true << false << QStringList{"setVirtualOutput"} << false;
    QTest::newRow("ready while quitting: nothing armed") << true << true << true << QStringList{} << false;
    QTest::newRow("failed while signed in") << false << true << false << QStringList{} << true;
    QTest::newRow("failed while signed out: the status only")
        << false << false << false << QStringList{} << false;
}

void ControllerCameraTest::mediaReady() {
    QFETCH(bool, ok);
    QFETCH(bool, signedIn);
    QFETCH(bool, quitting);
    QFETCH(QStringList, operations);
    QFETCH(bool, cameraKeys);
    if (signedIn)
        access().signIn();
    access().setQuitRequested(quitting);
    // Starts as true so that the failure rows can show whether the camera keys were touched.
    // Signed in, the failure clears it; signed out, it stays.
    access().setState("cameraPreparing", true);
    media().setInitialized(ok);
    const QString message = QStringLiteral("摄像头暂时无法启动，请重试；仍失败请导出诊断并联系客服。");
    emit media().ready(ok, ok ? QString() : message);
    QCOMPARE(state("mediaReady").toBool(), ok);
    QCOMPARE(media().operations(), operations);
    if (ok)
        return;
    QCOMPARE(state("status").toString(), message);
    QCOMPARE(state("cameraPreparing").toBool(), !cameraKeys);
    QCOMPARE(state("cameraError").toString(), cameraKeys ? message : QString());
    QCOMPARE(state("cameraPreviewFailed").toBool(), cameraKeys);
    QCOMPARE(state("cameraPrivacyHelp").toBool(), cameraKeys);
    if (signedIn)
        QTRY_COMPARE(incidentKinds(), QStringList{"device_error"});
    else
        QCOMPARE(recordedIncidents(), 0);
}

// A failed arming gives the same status with or without a waiting start, and the preview is
// described as still usable in both cases.
void ControllerCameraTest::virtualArmed_data() {
    QTest::addColumn<bool>("enabled");
    QTest::addColumn<bool>("ok");
    QTest::addColumn<bool>("waiting");
    QTest::addColumn<bool>("virtualEnabled");
    QTest::addColumn<QString>("status");
    QTest::newRow("armed") << true << true << false << true << "";
    QTest::newRow("armed for a waiting start") << true << true << true << true << "";
    QTest::newRow("disarmed") << false << true << false << false << "";
    QTest::newRow("arming failed") << true << false << false << false
                                   << "虚拟摄像头暂不可用，本地预览仍可使用";
    QTest::newRow("arming failed for a waiting start")
        << true << false << true << false << "虚拟摄像头暂不可用，本地预览仍可使用";
}

void ControllerCameraTest::virtualArmed() {
    QFETCH(bool, enabled);
    QFETCH(bool, ok);
    QFETCH(bool, waiting);
    QFETCH(bool, virtualEnabled);
    QFETCH(QString, status);
    access().setStartAfterArm(waiting);
    // Set in all rows, so the check below shows that only an answer for a waiting start clears it,
    // whether the arming succeeded or failed.
    access().setState("startupPreparing", true);
    emit media().virtualArmed(enabled, ok);
    // Any answer ends the open request, also a failed one; otherwise later armings would be
    // blocked.
    QVERIFY(!access().armingOutput());
    QCOMPARE(state("virtualEnabled").toBool(), virtualEnabled);
    QCOMPARE(state("startupPreparing").toBool(), !waiting); // a waiting start is resumed or given up
    QCOMPARE(state("status").toString(), status);
}

void ControllerCameraTest::outputConfigured_data() {
    QTest::addColumn<bool>("remote");
    QTest::addColumn<bool>("enabled");
    QTest::addColumn<bool>("ok");
    QTest::newRow("the AI picture, output on") << true << true << true;
    QTest::newRow("the local picture, output off") << false << false << true;
    QTest::newRow("refused") << true << true << false;
}

void ControllerCameraTest::outputConfigured() {
    QFETCH(bool, remote);
    QFETCH(bool, enabled);
    QFETCH(bool, ok);
    // Both keys start as the opposite of the request, so an accepted change is visible and a
    // refused one leaves "remote" at its seeded value.
    access().setState("remote", !remote);
    access().setState("virtualEnabled", !enabled);
    emit media().outputConfigured(remote, enabled, ok);
    QCOMPARE(state("remote").toBool(), ok ? remote : !remote); // a refusal leaves "remote" alone
    // A refusal reports the output as off, whatever was requested.
    QCOMPARE(state("virtualEnabled").toBool(), ok && enabled);
    QCOMPARE(state("status").toString(),
             ok ? QString() : QStringLiteral("虚拟输出未开启，请检查其他版本是否占用摄像头输出"));
}

// Keys missing from the arguments keep their current setting. With the USB camera on, unmirrored
// and at 0 degrees, {"mirror": true} gives (usb-cam, true, true, 0).
void ControllerCameraTest::cameraAction_data() {
    QTest::addColumn<QVariantMap>("args");
    QTest::addColumn<bool>("running");
    QTest::addColumn<QVariantList>("preview"); // the configurePreview arguments; empty: none
    QTest::addColumn<QString>("status");
    QTest::newRow("mirror only: the rest is kept")
        << QVariantMap{{"mirror", true}} << false << QVariantList{kUsbCamera, true, true, 0} << "";
    QTest::newRow("the same settings: nothing")
        << QVariantMap{{"id", kUsbCamera}, {"mirror", false}, {"rotation", 0}} << false << QVariantList{}
        << "";
    QTest::newRow("another camera and rotation")
        << QVariantMap{{"id", kBuiltInCamera}, {"rotation", 270}} << false
        << QVariantList{kBuiltInCamera, true, false, 270} << "";
    QTest::newRow("camera off") << QVariantMap{{"enabled", false}} << false
                                << QVariantList{kUsbCamera, false, false, 0} << "";
    QTest::newRow("during a session: refused")
        << QVariantMap{{"mirror", true}} << true << QVariantList{} << "请先停止 AI 再调整摄像头";
}

void ControllerCameraTest::cameraAction() {
    QFETCH(QVariantMap, args);
    QFETCH(bool, running);
    QFETCH(QVariantList, preview);
    QFETCH(QString, status);
    previewRunning();
    access().setState("status", QString());
    if (running)
        access().setState("liveState", "running");
    action("camera", args);
    QCOMPARE(state("status").toString(), status);
    // An empty expected list also means that the stored settings must be unchanged, both for
    // identical settings and for a refusal during a session.
    if (preview.isEmpty()) {
        QVERIFY(media().calls.isEmpty());
        QCOMPARE(state("cameraId").toString(), kUsbCamera);
        QCOMPARE(state("mirror"), QVariant(false));
        QCOMPARE(state("rotation"), QVariant(0));
        return;
    }
    QCOMPARE(media().operations(), (QStringList{"configurePreview", "setVirtualOutput"}));
    QCOMPARE(media().calls.first().arguments, preview);
    QCOMPARE(state("cameraId").toString(), preview[0].toString());
    QCOMPARE(state("mirror"), preview[2]);
    QCOMPARE(state("rotation"), preview[3]);
}

// Switching on needs a known capture size and an answered preview request, while switching off
// needs neither. During a session the AI picture may be selected but the local one may not, since
// the session holds the camera.
void ControllerCameraTest::outputAction_data() {
    QTest::addColumn<QVariantMap>("args");
    QTest::addColumn<QString>("setup");
    QTest::addColumn<QStringList>("operations");
    QTest::addColumn<QString>("status");
    const QString notReady = QStringLiteral("摄像头准备中，请在本地画面出现后再开启虚拟输出");
    QTest::newRow("on before the first capture size")
        << QVariantMap{{"enabled", true}} << "no size" << QStringList{} << notReady;
    QTest::newRow("on while the preview is pending")
        << QVariantMap{{"enabled", true}} << "pending" << QStringList{} << notReady;
    QTest::newRow("on with a capture")
        << QVariantMap{{"enabled", true}} << "" << QStringList{"setVirtualOutput"} << "";
    QTest::newRow("off without a size check")
        << QVariantMap{{"enabled", false}} << "no size" << QStringList{"setVirtualOutput"} << "";
    QTest::newRow("the local picture during a session")
        << QVariantMap{{"remote", false}} << "running" << QStringList{}
        << "请先停止 AI，待摄像头释放后再打开本地预览";
    QTest::newRow("the AI picture during a session")
        << QVariantMap{{"remote", true}} << "running" << QStringList{} << "";
    QTest::newRow("the local picture turns the stopped camera on")
        << QVariantMap{{"remote", false}} << "camera off"
        << QStringList{"configurePreview", "setVirtualOutput"} << "";
    QTest::newRow("neither key") << QVariantMap{} << "" << QStringList{} << "";
}

void ControllerCameraTest::outputAction() {
    QFETCH(QVariantMap, args);
    QFETCH(QString, setup);
    QFETCH(QStringList, operations);
    QFETCH(QString, status);
    auto viewport = std::make_unique<NativeViewport>();
    m_rig->controller().attach(viewport.get());
    QTRY_COMPARE(media().operations(), QStringList{"initialize"});
    previewRunning();
    // A snapshot without a size wipes the one previewRunning() delivered, which puts the
    // controller back to the state before the first capture.
    if (setup == "no size")
        emit media().snapshot({}, kCameras);
    else if (setup == "pending")
        action("camera", {{"rotation", 90}});
    else if (setup == "running")
        access().setState("liveState", "running");
    else if (setup == "camera off") {
        action("camera", {{"enabled", false}});
        // Answers the switch-off so that no preview request is pending when the action asks for
        // the camera again.
        emit media().previewConfigured(CameraPreviewResult::Running);
        access().setState("remote", true);
    }
    media().calls.clear();
    access().setState("status", QString());
    // Both views are shown before the action, so blank() further down reports what the action did.
    viewport->setViewsShown(true, true);
    action("output", args);
    QCOMPARE(media().operations(), operations);
    QCOMPARE(state("status").toString(), status);
    // An empty status marks the rows in which the action is accepted; refused rows have no call to
    // look at.
    if (args.contains("enabled") && status.isEmpty()) {
        QCOMPARE(media().calls.first().arguments, QVariantList{args.value("enabled")});
        // The request is unanswered here, and the flag is set for switching off just as for
        // switching on.
        QVERIFY(access().armingOutput());
    }
    if (args.contains("remote") && status.isEmpty()) {
        QCOMPARE(state("remote"), args.value("remote"));
        for (QWindow* window : {viewport->localWindow(), viewport->remoteWindow()})
            QVERIFY(qobject_cast<NativeVideoWindow*>(window)->blank()); // the views are blanked
    }
}

void ControllerCameraTest::cameraPrivacyPage_data() {
    QTest::addColumn<bool>("opens");
    QTest::addColumn<QString>("status");
    QTest::newRow("the settings page opens") << true << "";
    QTest::newRow("it does not") << false << "请打开 Windows 设置，在“隐私和安全性”中选择“摄像头”。";
}

void ControllerCameraTest::cameraPrivacyPage() {
    QFETCH(bool, opens);
    QFETCH(QString, status);
    m_rig->openUrlResult = opens;
    // The "url" argument must have no effect: the action opens its own fixed settings address, and
    // the check on the complete list also rules out a second page.
    action("openCameraPrivacy", {{"url", "https://example.invalid/"}});
    QCOMPARE(m_rig->openedUrls, QList<QUrl>{QUrl("ms-settings:privacy-webcam")});
    QCOMPARE(state("status").toString(), status);
}

// The test class is declared in this .cpp, so its moc output has to be included here, after the
// class. Without it the meta-object code would be missing at link time.
QTEST_MAIN(ControllerCameraTest)
#include "controller_camera_test.moc"
