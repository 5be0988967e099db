#pragma once

#include <cstdint>
#include <optional>
#include <vector>
#include <zolte/camera_contract.h>
#include <zolte/pixels/bilinear.h>

namespace zolte {

// How a frame fills an output of fixed size: uniform scale, centred crop in rotated-frame pixels.
struct AspectFillCrop {
    double scale = 1.0;
    double cropX = 0.0;
    double cropY = 0.0;
    double cropPercent = 0.0;
    int rotatedWidth = 0;
    int rotatedHeight = 0;
    bool within = true; // crop percent within the limit
};

// Empty when the sizes, the rotation or the limit are out of range.
[[nodiscard]] std::optional<AspectFillCrop> ComputeAspectFillCrop(int sourceWidth, int sourceHeight,
                                                                  int rotation, int outputWidth,
                                                                  int outputHeight, double limitPercent);

// Which of the four output sizes a capture of that size and rotation feeds; an unknown size
// (either side below 1) gives landscape.
struct OutputSize {
    int width = 0;
    int height = 0;
    friend bool operator==(const OutputSize&, const OutputSize&) = default;
};
[[nodiscard]] OutputSize OutputModeForCapture(int captureWidth, int captureHeight, int rotation);

// Per output column (or row): the two source samples and the weight of the second, in 1/256.
using BilinearTap = pixels::BilinearTap;
[[nodiscard]] std::vector<BilinearTap> BuildBilinearTable(int outputSize, int rotatedSize, double scale,
                                                          double crop);

// The bridge's own scaler: aspect fill with rotation (clockwise), bilinear, alpha 255, in two separable
// passes with the exact result of the four-tap formula. `src` holds packed rows of w x 4 bytes; `dst`
// receives ow x oh x 4 bytes. Plain copy for an unrotated frame of the output's size. False when the
// geometry is refused or the crop exceeds `limitPercent`.
bool SoftwareScale(const std::uint8_t* src, int w, int h, int rotation, std::uint8_t* dst, int ow, int oh,
                   double limitPercent);

} // namespace zolte
