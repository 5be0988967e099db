#include "../native_scaler.h"
#include "../output_geometry.h"

#include <algorithm>
#include <cmath>
#include <libyuv/rotate_argb.h>
#include <libyuv/scale_argb.h>
#include <vector>

namespace zolte {
namespace {

// libyuv treats a pixel as four bytes and filters each byte alike, so R,G,B,A rows scale as they are; the
// alpha it blends is left for the region copy to make opaque.
class LibyuvScaler final : public NativeScaler {
public:
    bool scale(const std::uint8_t* src, int w, int h, int rotation, std::uint8_t* dst, int ow,
               int oh) override {
        const auto crop = ComputeAspectFillCrop(w, h, rotation, ow, oh, kCoverCropLimitPercent);
        if (!crop || !crop->within)
            return false;
        // The visible part of the rotated picture, mapped back onto the frame.
        const double vw = ow / crop->scale;
        const double vh = oh / crop->scale;
        const double x0 = crop->cropX;
        const double y0 = crop->cropY;
        double fx = x0, fy = y0, fw = vw, fh = vh;
        switch (rotation) {
        case 90:
            fx = y0, fy = h - x0 - vw, fw = vh, fh = vw;
            break;
        case 180:
            fx = w - x0 - vw, fy = h - y0 - vh;
            break;
        case 270:
            fx = w - y0 - vh, fy = x0, fw = vh, fh = vw;
            break;
        default:
            break;
        }
        const int iw = std::clamp(static_cast<int>(std::lround(fw)), 1, w);
        const int ih = std::clamp(static_cast<int>(std::lround(fh)), 1, h);
        const int ix = std::clamp(static_cast<int>(std::lround(fx)), 0, w - iw);
        const int iy = std::clamp(static_cast<int>(std::lround(fy)), 0, h - ih);
        const std::uint8_t* origin = src + (static_cast<std::size_t>(iy) * w + ix) * 4;
        const bool turned = rotation == 90 || rotation == 270;
        const int sw = turned ? oh : ow;
        const int sh = turned ? ow : oh;
        std::uint8_t* target = dst;
        if (rotation != 0) {
            m_turn.resize(static_cast<std::size_t>(sw) * sh * 4);
            target = m_turn.data();
        }
        if (libyuv::ARGBScale(origin, w * 4, iw, ih, target, sw * 4, sw, sh, libyuv::kFilterBilinear) != 0)
            return false;
        if (rotation != 0) {
            const auto mode = rotation == 90    ? libyuv::kRotate90
                              : rotation == 180 ? libyuv::kRotate180
                                                : libyuv::kRotate270;
            if (libyuv::ARGBRotate(target, sw * 4, dst, ow * 4, sw, sh, mode) != 0)
                return false;
        }
        return true; // alpha is made opaque by the copy into the region
    }

private:
    std::vector<std::uint8_t> m_turn;
};

} // namespace

std::unique_ptr<NativeScaler> NativeScaler::create() {
    return std::make_unique<LibyuvScaler>();
}

} // namespace zolte
