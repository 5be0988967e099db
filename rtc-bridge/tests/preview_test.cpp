// The local preview: capture size and rate, the capture statistics, the auto-exposure priority policy
// and every failing step.
#include "bridge_fixture.h"

#include <cstdio>
#include <rtc_sdk/standin_control.h>

namespace zolte::testing {
namespace {

constexpr std::uint64_t kLocalWindow = 0x1001;

// EXPECT does not stop the function, so a missing camera is reported as a failure and the test
// goes on with the id of a default Camera.
std::string cameraId(int index) {
    rtc_standin::Camera c;
    EXPECT_TRUE(rtc_standin::cameraAt(index, &c));
    return c.id;
}

std::int32_t autoExposurePriority(const std::string& id) {
    std::int32_t value = -1, flags = 0;
    EXPECT_TRUE(rtc_standin::readCameraControl(id.c_str(), 19, &value, &flags));
    return value;
}

// The base fixture makes the bridge handle; a test calls initialize() itself, so one of them can
// try the preview without an engine.
class PreviewTest : public BridgeHandleTest {
protected:
    void initialize() { BridgeHandleTest::initialize(kLocalWindow, 0x1002); }
    static rtc_standin::Camera makeCamera(const std::string& id,
                                          const std::vector<rtc_standin::CameraMode>& modes, bool control,
                                          int priority) {
        rtc_standin::Camera c;
        // snprintf cuts a long id to fit the field. Tests therefore pass cam.id to the bridge, not
        // the string they began with.
        std::snprintf(c.id, sizeof(c.id), "%s", id.c_str());
        std::snprintf(c.name, sizeof(c.name), "Test Camera %s", id.c_str());
        c.deviceType = 3;
        for (const auto& m : modes)
            c.modes[c.modeCount++] = m;
        c.hasCameraControl = control;
        c.autoExposurePriority = priority;
        return c;
    }
    // Makes `camera` the only one and lets the bridge's list see the change.
    static void useOnly(const rtc_standin::Camera& camera) {
        // The list is replaced first and announced after, and the wait lets the callbacks finish
        // before a test selects the camera. A failing ASSERT leaves just this helper, not the
        // calling test.
        rtc_standin::clearCameras();
        rtc_standin::addCamera(camera);
        rtc_standin::notifyDeviceChange();
        ASSERT_TRUE(rtc_standin::waitCallbacksIdle(5000));
    }
};

TEST_F(PreviewTest, PreviewsTheLargestHdModeAndReportsTheCapture) {
    initialize();
    const std::string id = cameraId(0);
    ASSERT_EQ(zolte_rtc_preview(m_handle, id.c_str(), 1, 1, 0), 0);
    ASSERT_TRUE(waitFor("sourceWidth", 1920));
    // Drawing follows capture, so the rendered width may lag behind sourceWidth and gets a wait of
    // its own. The snapshot is taken after both, so its fields can be checked without further
    // waiting.
    ASSERT_TRUE(waitUntil([&] { return snapshot()["localRenderWidth"].integer() == 1920; }));
    const JsonValue s = snapshot();
    EXPECT_EQ(s["sourceHeight"].integer(), 1080);
    EXPECT_TRUE(s["previewRequested"].boolean);
    EXPECT_TRUE(s["cameraOn"].boolean);
    EXPECT_TRUE(s["captureObserverEnabled"].boolean);
    EXPECT_EQ(s["previewGeneration"].integer(), 1);
    EXPECT_GT(s["previewSamples"].integer(), 0);
    EXPECT_EQ(s["captureFormat"].integer(), 1) << "I420 while no AI output is armed";
    // 2147483647, the largest 32-bit value, is what the age reads once the preview is off, as
    // checked at the end. Anything lower means that a sample has arrived.
    EXPECT_LT(s["captureAgeMs"].integer(), 2147483647);
    EXPECT_GT(rtc_standin::viewDraws(kLocalWindow), 0u) << "the preview is drawn into the local window";
    EXPECT_EQ(s["requestedFps"].integer(), 30) << "the capture runs at the mode's highest rate";
    // The policy is applied in its own time, so its state is awaited before the camera's control
    // is read.
    ASSERT_TRUE(waitFor("frameRatePolicy", 1));
    EXPECT_EQ(autoExposurePriority(id), 0) << "auto-exposure may not lower the frame rate while previewing";
    ASSERT_EQ(zolte_rtc_preview(m_handle, id.c_str(), 0, 0, 0), 0);
    EXPECT_EQ(autoExposurePriority(id), 1) << "restored when the preview stops";
    EXPECT_EQ(snapshot()["frameRatePolicy"].integer(), 0);
    // Stopping a stopped preview must succeed too and leave everything off.
    ASSERT_EQ(zolte_rtc_preview(m_handle, id.c_str(), 0, 0, 0), 0);
    const JsonValue off = snapshot();
    EXPECT_FALSE(off["previewRequested"].boolean);
    EXPECT_FALSE(off["cameraOn"].boolean);
    EXPECT_EQ(off["localRenderWidth"].integer(), 0);
    EXPECT_EQ(off["captureAgeMs"].integer(), 2147483647);
}

// The 2560x1440 mode is passed over although it is the largest. Among the HD modes 1280x960 beats
// 1280x720 by height, and a camera without an HD mode gets its largest one, 640x480.
TEST_F(PreviewTest, ChoosesTheCaptureSizeByTheRules) {
    struct Case {
        const char* name;
        std::vector<rtc_standin::CameraMode> modes;
        int width, height;
    };
    const Case cases[] = {
        {"1440p is above the limit", {{1920, 1080}, {1280, 720}, {2560, 1440}}, 1920, 1080},
        {"larger HD wins", {{1280, 960}, {1280, 720}}, 1280, 960},
        {"no HD mode", {{640, 480}, {320, 240}}, 640, 480},
    };
    initialize();
    for (const auto& c : cases) {
        const auto cam = makeCamera(std::string("cam-") + c.name, c.modes, true, 0);
        useOnly(cam);
        ASSERT_EQ(zolte_rtc_preview(m_handle, cam.id, 1, 0, 0), 0) << c.name;
        EXPECT_TRUE(waitFor("sourceWidth", c.width)) << c.name;
        EXPECT_EQ(snapshot()["sourceHeight"].integer(), c.height) << c.name;
    }
}

// state is the policy while previewing and after is the control's value once stopped. A priority
// of 1 is lowered and put back (state 1), and 0 is left alone (state 2). State 3 covers both a
// camera without the control and the unknown value 3, which must stay as it was. An after of -1
// means that there is no control to read.
TEST_F(PreviewTest, AutoExposurePolicyStates) {
    struct Case {
        const char* name;
        bool control;
        int priority;
        int state;
        int after;
    };
    const Case cases[] = {
        {"turned off by the bridge", true, 1, 1, 1},
        {"already off", true, 0, 2, 0},
        {"no camera control", false, 1, 3, -1},
        {"value the policy does not know", true, 3, 3, 3},
    };
    initialize();
    for (const auto& c : cases) {
        const auto cam =
            makeCamera("\\\\?\\usb#test-camera", {{640, 480, 333333, 2000000}}, c.control, c.priority);
        useOnly(cam);
        ASSERT_EQ(zolte_rtc_preview(m_handle, cam.id, 1, 0, 0), 0) << c.name;
        EXPECT_TRUE(waitFor("frameRatePolicy", c.state)) << c.name;
        ASSERT_EQ(zolte_rtc_preview(m_handle, "", 0, 0, 0), 0) << c.name;
        if (c.after >= 0) {
            EXPECT_EQ(autoExposurePriority(cam.id), c.after) << c.name;
        }
        EXPECT_EQ(snapshot()["frameRatePolicy"].integer(), 0) << c.name;
    }
}

// Each script makes one engine call fail. The bridge must return -1, log the one message that
// names the step, and give the caller the same general error text in every case.
TEST_F(PreviewTest, EveryFailingStepIsReported) {
    struct Case {
        const char* name;
        // A plain function pointer is enough, as the lambdas capture nothing.
        void (*script)(rtc_standin::Script&);
        // Null lets the loop pick one of the two stock cameras.
        const char* camera;
        const char* message;
    };
    const Case cases[] = {
        {"unknown camera", [](rtc_standin::Script&) {}, "no-such-camera", "camera selection failed"},
        {"selection refused", [](rtc_standin::Script& s) { s.selectCameraCode = 5; }, nullptr,
         "camera selection failed"},
        {"encoder refused", [](rtc_standin::Script& s) { s.encoderConfigCode = 5; }, nullptr,
         "native preview geometry rejected"},
        {"capture refused", [](rtc_standin::Script& s) { s.captureConfigCode = 5; }, nullptr,
         "native camera negotiation rejected"},
        {"local view refused", [](rtc_standin::Script& s) { s.localViewCode = 5; }, nullptr,
         "local view configuration rejected"},
        {"local video refused", [](rtc_standin::Script& s) { s.enableLocalVideoCode = 5; }, nullptr,
         "native camera preview failed"},
        {"preview refused", [](rtc_standin::Script& s) { s.startPreviewCode = 5; }, nullptr,
         "native camera preview failed"},
    };
    initialize();
    const std::string usb = cameraId(0);
    const std::string builtIn = cameraId(1);
    // Counts just the cases without a camera of their own: 0 takes the built-in one, 1 the USB
    // one, and so on.
    int index = 0;
    for (const auto& c : cases) {
        // The log is compared as a whole, so entries of the previous case must be gone.
        std::filesystem::remove(logFile());
        rtc_standin::Script script;
        c.script(script);
        rtc_standin::setScript(script);
        // Alternate cameras so that every case is a camera change.
        const std::string id = c.camera ? c.camera : (index++ % 2 ? usb : builtIn);
        EXPECT_EQ(zolte_rtc_preview(m_handle, id.c_str(), 1, 0, 0), -1) << c.name;
        EXPECT_EQ(logEntries(), std::vector<std::string>{std::string("RTC preview: ") + c.message}) << c.name;
        EXPECT_STREQ(zolte_rtc_last_error(m_handle), "Media operation failed") << c.name;
        // Back to an engine that refuses nothing, with the preview off, so the next case fails for
        // its own reason alone.
        rtc_standin::setScript(rtc_standin::Script{});
        ASSERT_EQ(zolte_rtc_preview(m_handle, "", 0, 0, 0), 0) << c.name;
    }
}

// initialize() is left out on purpose here, so there is no engine to ask for cameras.
TEST_F(PreviewTest, WithoutEngineThePreviewFails) {
    EXPECT_EQ(zolte_rtc_preview(m_handle, "x", 1, 0, 0), -1);
    EXPECT_EQ(logEntries(), std::vector<std::string>{"RTC preview: camera manager unavailable"});
}

TEST_F(PreviewTest, RotationChangeRestartsThePreview) {
    initialize();
    const std::string id = cameraId(1);
    ASSERT_EQ(zolte_rtc_preview(m_handle, id.c_str(), 1, 0, 0), 0);
    ASSERT_TRUE(waitFor("sourceWidth", 1280));
    ASSERT_EQ(zolte_rtc_preview(m_handle, id.c_str(), 1, 0, 90), 0);
    // Coming from 90, this is a second change of rotation, back to 0.
    ASSERT_EQ(zolte_rtc_preview(m_handle, id.c_str(), 1, 0, 45), 0) << "an odd rotation counts as 0";
    // Three preview calls with the same camera leave the generation at 1, so a new rotation does
    // not count as a new camera setup.
    EXPECT_EQ(snapshot()["previewGeneration"].integer(), 1) << "the camera stayed configured";
    // The camera may come back a little after the call returns, hence the wait.
    EXPECT_TRUE(waitUntil([&] { return snapshot()["cameraOn"].boolean; }));
}

} // namespace
} // namespace zolte::testing
