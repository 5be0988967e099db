// The output's size is fixed for the length of a session: a capture that changes its shape meanwhile
// cannot turn the output. The engine is driven directly, so the test can hand the session the
// capture sample a camera would deliver (during a session the engine shows the bridge no capture
// samples, so nothing else changes the capture size meanwhile).
#include "bridge_fixture.h"
#include "rtc_session.h"

#include <rtc_sdk/standin_control.h>

namespace zolte::testing {
namespace {

using OutputDirectionTest = BridgeTest;

TEST_F(OutputDirectionTest, ACaptureChangeDuringTheSessionCannotTurnTheOutput) {
    rtc_standin::Camera usb;
    ASSERT_TRUE(rtc_standin::cameraAt(0, &usb));
    RtcSession session;
    ASSERT_TRUE(session.InitializeEngine(0, 0x1002, sdkLogFolder()));
    ASSERT_TRUE(session.ConfigurePreview(usb.id, true, false, 0));
    ASSERT_TRUE(waitUntil([&] { return parseJson(session.Snapshot())["sourceWidth"].integer() == 1920; }));
    ASSERT_TRUE(waitUntil([&] { return parseJson(session.Snapshot())["requestedFps"].integer() == 30; }));
    ASSERT_TRUE(session.SelectOutput(1, 1));
    StartCredentials credentials;
    credentials.appId = "app";
    credentials.channelId = "channel";
    credentials.userId = "user";
    credentials.token = "token";
    credentials.remoteUserId = "ai-peer";
    ASSERT_TRUE(session.StartSession(credentials, {1920, 1080, 30, 0})) << session.LastError();

    AliRTCSdk::AliEngineVideoRawData sample;
    sample.format = AliRTCSdk::AliEngineVideoFormatI420;
    sample.width = 640;
    sample.height = 480;
    session.OnLocalCaptureSample(AliRTCSdk::AliEngineVideoSourceCamera, sample);
    EXPECT_FALSE(session.SelectOutput(1, 1));
    EXPECT_EQ(session.LastError(), "stop AI before changing negotiated output direction");
    const JsonValue s = parseJson(session.Snapshot());
    EXPECT_TRUE(s["virtualEnabled"].boolean) << "the running output stays";
    EXPECT_EQ(s["outputWidth"].integer(), 1280);
    EXPECT_EQ(s["outputHeight"].integer(), 720);
    EXPECT_TRUE(session.StopSession(5000, false));
}

} // namespace
} // namespace zolte::testing
