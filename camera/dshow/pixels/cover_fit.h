#pragma once

namespace zolte::dshow {

// How a source picture maps onto a target that it must fill completely ("cover"): the uniform scale and
// the centred crop that cuts away whatever overhangs.
struct CoverFitResult {
    int sourceWidth = 0;
    int sourceHeight = 0;
    int rotation = 0;
    int rotatedWidth = 0;
    int rotatedHeight = 0;
    int targetWidth = 0;
    int targetHeight = 0;
    double scale = 0;       // target pixels per source pixel
    double cropX = 0;       // source pixels cut on the left (and as many on the right)
    double cropY = 0;       // source pixels cut at the top (and as many at the bottom)
    double cropPercent = 0; // share of the rotated source area cut away, 0..100
    bool withinLimit = false;
};

// False (and `out` untouched) for sizes outside 16..4096, a source above 3840 x 2160 pixels, a rotation
// other than 0/90/180/270 or a limit outside 0..100.
[[nodiscard]] bool CoverFit(int sourceWidth, int sourceHeight, int rotation, int targetWidth,
                            int targetHeight, double cropLimitPercent, CoverFitResult& out);

} // namespace zolte::dshow
