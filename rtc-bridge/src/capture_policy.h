#pragma once

#include <cstdint>
#include <optional>
#include <vector>

namespace zolte {

// One capture mode of a camera: size and the highest whole frame rate it delivers (5 to 30).
struct CaptureCapability {
    int width = 0;
    int height = 0;
    int maxFps = 0;
    friend bool operator==(const CaptureCapability&, const CaptureCapability&) = default;
};

struct CaptureSize {
    int width = 0;
    int height = 0;
    friend bool operator==(const CaptureSize&, const CaptureSize&) = default;
};

// A mode as the camera describes it: frame times in 100-ns units. `shortest` is the minimum frame
// interval (the average frame time when that is below 1), `longest` the maximum (the shortest when
// below 1). Empty when the mode offers no usable rate up to 30 fps.
[[nodiscard]] std::optional<CaptureCapability> CapabilityFromFrameIntervals(int width, int height,
                                                                            std::int64_t minInterval,
                                                                            std::int64_t maxInterval,
                                                                            std::int64_t averageFrameTime);

// The largest HD mode of at most 1920x1080 pixels, else the largest other; the first of equals wins.
[[nodiscard]] std::optional<CaptureSize> ChooseCaptureSize(const std::vector<CaptureSize>& modes);
[[nodiscard]] std::vector<CaptureSize> SizesOf(const std::vector<CaptureCapability>& capabilities);
// Highest maxFps among the capabilities of that size; 0 when none.
[[nodiscard]] int HighestFrameRate(const std::vector<CaptureCapability>& capabilities, int width, int height);

[[nodiscard]] int SnapFrameRate(int fps);
[[nodiscard]] int EncoderFrameRate(int fps);
[[nodiscard]] int EncoderBitrateKbps(int width, int height, int fps);

} // namespace zolte
