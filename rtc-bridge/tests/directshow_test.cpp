// The Windows capture stack's side of the preview, run against the real DirectShow device enumerator:
// on a machine without cameras it answers with an empty capability list and no camera control.
#include "os_slice.h"

#include <gtest/gtest.h>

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

TEST(NativeWindows, AbsentWindowsReadAsHiddenAndSizeless) {
    int width = -1, height = -1;
    EXPECT_FALSE(os::windowVisible(0x1002));
    EXPECT_FALSE(os::windowClientSize(0x1002, width, height));
    os::repaintWindow(0x1002);
}

} // namespace
} // namespace zolte
