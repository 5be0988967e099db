/*
 * Finds a camera by id or name, then reports its capture modes or gives access to its
 * auto-exposure priority. Both public functions go through findCamera; the control they may hand
 * out keeps just the id and passes it along with each read and write.
 */
#include "../os_slice.h"

#include <algorithm>
#include <cctype>
#include <rtc_sdk/standin_control.h>
#include <string>

// The system's camera stack here is the one the stand-in engine simulates: its cameras, their frame
// intervals and their camera-control property.
namespace zolte::os {
namespace {

constexpr int kAutoExposurePriority = 19;

bool equalIgnoringCase(std::string_view a, std::string_view b) {
    // The size test comes first because std::equal takes its length from `a` alone. The casts keep
    // bytes above 127 valid for std::tolower.
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) ==
                      std::tolower(static_cast<unsigned char>(y));
           });
}

bool findCamera(std::string_view id, std::string_view name, rtc_standin::Camera& out) {
    const int count = rtc_standin::cameraCount();
    for (int i = 0; i < count; ++i) {
        // A camera that cannot be read is skipped, and the search goes on.
        if (!rtc_standin::cameraAt(i, &out))
            continue;
        // A given id decides alone, with no fallback to the name. After a failed search `out` may
        // hold a camera that did not match.
        if (id.empty() ? name == out.name : equalIgnoringCase(id, out.id))
            return true;
    }
    return false;
}

class StandInCameraControl final : public CameraControl {
public:
    explicit StandInCameraControl(std::string id)
        : m_id(std::move(id)) {}
    bool read(std::int32_t& value, std::int32_t& flags) override {
        return rtc_standin::readCameraControl(m_id.c_str(), kAutoExposurePriority, &value, &flags);
    }
    bool write(std::int32_t value, std::int32_t flags) override {
        return rtc_standin::writeCameraControl(m_id.c_str(), kAutoExposurePriority, value, flags);
    }

private:
    // Owned copy, since the Camera record it comes from is a local of openCameraControl.
    std::string m_id;
};

} // namespace

std::vector<CaptureCapability> queryCaptureCapabilities(std::string_view id, std::string_view name) {
    std::vector<CaptureCapability> result;
    rtc_standin::Camera camera;
    if (!findCamera(id, name, camera))
        return result;
    for (int i = 0; i < camera.modeCount; ++i) {
        const auto& m = camera.modes[i];
        // Modes that give no capability are dropped, so a camera that was found can still yield an
        // empty list.
        if (auto c = CapabilityFromFrameIntervals(m.width, m.height, m.minFrameInterval, m.maxFrameInterval,
                                                  m.minFrameInterval))
            result.push_back(*c);
    }
    return result;
}

std::unique_ptr<CameraControl> openCameraControl(std::string_view id, std::string_view name) {
    rtc_standin::Camera camera;
    if (!findCamera(id, name, camera) || !camera.hasCameraControl)
        return nullptr;
    return std::make_unique<StandInCameraControl>(camera.id);
}

} // namespace zolte::os
