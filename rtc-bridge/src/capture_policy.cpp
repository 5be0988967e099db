/*
 * Turns what a camera reports into a capture size, a whole frame rate and encoder settings. Frame
 * intervals become capabilities, SizesOf reduces those to the list ChooseCaptureSize takes, and
 * HighestFrameRate looks up the rate for a size. The functions keep no state, so they need no
 * order of calls.
 */
#include "capture_policy.h"

#include <algorithm>
#include <cmath>

namespace zolte {
namespace {

constexpr long long kMaxCapturePixels = 2'073'600; // 1920x1080

// Compares the short and long sides, so 720x1280 counts as well as 1280x720.
bool isHd(const CaptureSize& s) {
    return std::min(s.width, s.height) >= 720 && std::max(s.width, s.height) >= 1280;
}

long long area(const CaptureSize& s) {
    return static_cast<long long>(s.width) * s.height;
}

} // namespace

std::optional<CaptureCapability> CapabilityFromFrameIntervals(int width, int height, std::int64_t minInterval,
                                                              std::int64_t maxInterval,
                                                              std::int64_t averageFrameTime) {
    const std::int64_t shortest = minInterval < 1 ? averageFrameTime : minInterval;
    const std::int64_t longest = maxInterval < 1 ? shortest : maxInterval;
    if (longest < shortest)
        return std::nullopt;
    const double minFps = 10'000'000.0 / static_cast<double>(longest);
    const double maxFps = 10'000'000.0 / static_cast<double>(shortest);
    // When the average time is 0 as well, the division gives infinity and the mode is dropped
    // here.
    if (!std::isfinite(minFps) || !std::isfinite(maxFps) || minFps <= 0 || minFps > maxFps)
        return std::nullopt;
    // The 0.05 absorbs rates just under a whole number: an interval of 333667 is 29.97 fps and
    // gives 30.
    const int fps = static_cast<int>(std::floor(std::min(maxFps + 0.05, 30.0)));
    // Drops modes that cannot run as slowly as the capped rate: a fixed 60 fps mode has fps 30 but
    // minFps near 60.
    if (fps < 5 || minFps > fps + 0.05)
        return std::nullopt;
    return CaptureCapability{width, height, fps};
}

std::optional<CaptureSize> ChooseCaptureSize(const std::vector<CaptureSize>& modes) {
    std::optional<CaptureSize> choice;
    for (const auto& mode : modes) {
        if (mode.width <= 0 || mode.height <= 0 || area(mode) > kMaxCapturePixels)
            continue;
        // HD wins over area: 1280x720 replaces 1200x1200 although it has fewer pixels.
        if (!choice || (isHd(mode) && !isHd(*choice)) ||
            (isHd(mode) == isHd(*choice) && area(mode) > area(*choice)))
            choice = mode;
    }
    return choice;
}

std::vector<CaptureSize> SizesOf(const std::vector<CaptureCapability>& capabilities) {
    std::vector<CaptureSize> sizes;
    sizes.reserve(capabilities.size());
    for (const auto& c : capabilities)
        sizes.push_back({c.width, c.height});
    return sizes;
}

int HighestFrameRate(const std::vector<CaptureCapability>& capabilities, int width, int height) {
    int best = 0;
    for (const auto& c : capabilities)
        if (c.width == width && c.height == height)
            best = std::max(best, c.maxFps);
    return best;
}

int SnapFrameRate(int fps) {
    for (const int step : {30, 25, 20, 15, 10, 5})
        if (fps >= step)
            return step;
    return 0;
}

int EncoderFrameRate(int fps) {
    // Rounds down like SnapFrameRate, so 24 gives 20, but anything under 10 becomes 5, even 0.
    for (const int step : {30, 25, 20, 15, 10})
        if (fps >= step)
            return step;
    return 5;
}

int EncoderBitrateKbps(int width, int height, int fps) {
    const long long pixels = static_cast<long long>(width) * height;
    const long long base = pixels <= 307'200     ? 700
                           : pixels <= 691'200   ? 1500
                           : pixels <= 921'600   ? 2400
                           : pixels <= 2'073'600 ? 3000
                           : pixels <= 3'686'400 ? 4800
                                                 : 6000;
    // 1280x720 at 15 fps gives 2400 * 15 / 30 = 1200; 640x480 at 5 fps gives 116, which is raised
    // to 128.
    const long long scaled = base * std::clamp(fps, 5, 30) / 30;
    return static_cast<int>(std::max(scaled, 128LL));
}

} // namespace zolte
