// The Windows capture stack's side of the preview, run against the real DirectShow device enumerator:
// on a machine without cameras it answers with an empty capability list and no camera control.
#include <windows.h>

#include "os_slice.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <gtest/gtest.h>
#include <rtc_sdk/standin_control.h>
#include <string>

namespace zolte {
namespace {

TEST(DirectShowCameras, UnknownCamerasHaveNoCapabilities) {
    EXPECT_TRUE(os::queryCaptureCapabilities(R"(\\?\usb#vid_0000&pid_0000#none)", "").empty());
    EXPECT_TRUE(os::queryCaptureCapabilities("", "No Such Camera").empty());
    EXPECT_TRUE(os::queryCaptureCapabilities("", "").empty());
}

TEST(DirectShowCameras, UnknownCamerasHaveNoCameraControl) {
    EXPECT_EQ(os::openCameraControl(R"(\\?\usb#vid_0000&pid_0000#none)", ""), nullptr);
    EXPECT_EQ(os::openCameraControl("", "No Such Camera"), nullptr);
}

// The stand-in's cameras published as video input devices: found by device path (any case) or by
// name, with their stream capabilities and their camera-control property.
TEST(DirectShowCameras, PublishedCamerasAreReadLikeRealOnes) {
    rtc_standin::reset();
    ASSERT_TRUE(rtc_standin::publishCamerasToSystem());
    rtc_standin::Camera usb;
    ASSERT_TRUE(rtc_standin::cameraAt(0, &usb));
    const std::vector<CaptureCapability> expected{{1920, 1080, 30}, {1280, 720, 30}, {640, 480, 30}};
    EXPECT_EQ(os::queryCaptureCapabilities(usb.id, ""), expected);
    std::string upper = usb.id;
    std::transform(upper.begin(), upper.end(), upper.begin(),
                   [](unsigned char c) { return std::toupper(c); });
    EXPECT_EQ(os::queryCaptureCapabilities(upper, ""), expected);

    // By name: a name of this process's own, as other processes may publish theirs meanwhile.
    rtc_standin::Camera named = usb;
    const std::string id = "named-camera-" + std::to_string(::GetCurrentProcessId());
    std::snprintf(named.id, sizeof(named.id), "%s", id.c_str());
    std::snprintf(named.name, sizeof(named.name), "Camera of %s", id.c_str());
    rtc_standin::addCamera(named);
    EXPECT_EQ(os::queryCaptureCapabilities("", named.name), expected);

    auto control = os::openCameraControl(usb.id, "");
    ASSERT_NE(control, nullptr);
    std::int32_t value = -1, flags = 0;
    ASSERT_TRUE(control->read(value, flags));
    EXPECT_EQ(value, 1);
    ASSERT_TRUE(control->write(0, flags));
    std::int32_t now = -1;
    ASSERT_TRUE(rtc_standin::readCameraControl(usb.id, 19, &now, &flags));
    EXPECT_EQ(now, 0);
    control.reset();

    rtc_standin::withdrawCamerasFromSystem();
    EXPECT_TRUE(os::queryCaptureCapabilities(usb.id, "").empty());
    rtc_standin::reset();
}

TEST(NativeWindows, AbsentWindowsReadAsHiddenAndSizeless) {
    int width = -1, height = -1;
    EXPECT_FALSE(os::windowVisible(0x1002));
    EXPECT_FALSE(os::windowClientSize(0x1002, width, height));
    os::repaintWindow(0x1002);
}

} // namespace
} // namespace zolte
