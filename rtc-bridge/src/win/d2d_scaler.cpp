/*
 * Scales and turns a frame of four bytes per pixel so that it covers the output, using a software
 * Direct2D target drawn into an imaging bitmap. A call checks the crop, readies the target, swaps
 * the frame's red and blue into a staging buffer, uploads that, draws it and copies the result
 * out. The target and the uploaded bitmap are kept between calls and rebuilt when their size
 * changes. The uploaded bitmap belongs to the target, so it is dropped whenever the target is.
 */
#include <windows.h>

#include "../native_scaler.h"
#include "../output_geometry.h"

#include <algorithm>
#include <d2d1.h>
#include <vector>
#include <wincodec.h>
#include <zolte/platform/win/com_apartment.h>
#include <zolte/platform/win/com_ptr.h>

// Direct2D drawing into an imaging bitmap: the frame is drawn once through a scale-and-turn transform
// with linear filtering, then read back.
namespace zolte {
namespace {

using platform::win::ComApartment;
using platform::win::ComPtr;

// The same swap serves both directions, into BGRA and back, and makes each pixel opaque: 10, 20,
// 30, 0 becomes 30, 20, 10, 255. It cannot run in place, because the first byte is overwritten
// before it is read for the third.
void swapRedBlue(const std::uint8_t* src, std::uint8_t* dst, std::size_t pixels) {
    for (std::size_t i = 0; i < pixels; ++i) {
        dst[i * 4] = src[i * 4 + 2];
        dst[i * 4 + 1] = src[i * 4 + 1];
        dst[i * 4 + 2] = src[i * 4];
        dst[i * 4 + 3] = 255;
    }
}

// Where a frame point (x, y) lands: scale s, turn clockwise by `rotation`, then offset (ux, uy).
D2D1_MATRIX_3X2_F placement(float s, int rotation, int w, int h, float ux, float uy) {
    const float fw = static_cast<float>(w);
    const float fh = static_cast<float>(h);
    switch (rotation) {
    case 90:
        // A point maps to x' = -s*y + s*h + ux and y' = s*x + uy; the s*h term moves the turned
        // image back to non-negative x. With h = 480, s = 1.5 and no offset, the top-left corner
        // lands at (720, 0) and the bottom-left at (0, 0).
        return D2D1::Matrix3x2F(0, s, -s, 0, s * fh + ux, uy);
    case 180:
        return D2D1::Matrix3x2F(-s, 0, 0, -s, s * fw + ux, s * fh + uy);
    case 270:
        return D2D1::Matrix3x2F(0, -s, s, 0, ux, s * fw + uy);
    // Any other value is drawn unturned.
    default:
        return D2D1::Matrix3x2F(s, 0, 0, s, ux, uy);
    }
}

class Direct2DScaler final : public NativeScaler {
public:
    Direct2DScaler(std::unique_ptr<ComApartment> apartment, ComPtr<IWICImagingFactory> imaging,
                   ComPtr<ID2D1Factory> d2d)
        : m_apartment(std::move(apartment))
        , m_imaging(std::move(imaging))
        , m_d2d(std::move(d2d)) {}
    // Releases dependents before what they were made from: source, target, bitmap, then the
    // factories. The apartment goes last, as the first declared member.
    ~Direct2DScaler() override {
        m_source.reset();
        m_target.reset();
        m_bitmap.reset();
        m_d2d.reset();
        m_imaging.reset();
    }

    // Expects `src` to be tightly packed. `dst` receives ow * oh * 4 bytes and is written only in
    // the final copy, so a false result leaves it untouched.
    bool scale(const std::uint8_t* src, int w, int h, int rotation, std::uint8_t* dst, int ow,
               int oh) override {
        if (!m_imaging || !m_d2d)
            return false;
        const auto crop = ComputeAspectFillCrop(w, h, rotation, ow, oh, kCoverCropLimitPercent);
        if (!crop || !crop->within)
            return false;
        const float s = static_cast<float>(crop->scale);
        const float rw = static_cast<float>(crop->rotatedWidth);
        const float rh = static_cast<float>(crop->rotatedHeight);
        // Centres the frame; the offset is negative on the axis that overhangs. A 640x480 frame at
        // scale 2 becomes 1280x960, so on a 1280x720 output uy is -120 and 120 rows are lost at
        // the top and at the bottom.
        const float ux = (static_cast<float>(ow) - s * rw) / 2;
        const float uy = (static_cast<float>(oh) - s * rh) / 2;
        // Checks the crop again with the float scale that is really drawn. In the same example
        // 640x360 of 640x480 frame pixels stay visible, a crop of 25 percent. The small tolerance
        // absorbs rounding.
        const double visible = (ow / static_cast<double>(s)) * (oh / static_cast<double>(s));
        if (std::max(0.0, (1 - visible / (static_cast<double>(rw) * static_cast<double>(rh))) * 100) >
            kCoverCropLimitPercent + 0.0000001)
            return false;
        // Must come before prepareSource, which creates its bitmap from this target.
        if (!prepareTarget(ow, oh))
            return false;
        m_bgra.resize(static_cast<std::size_t>(w) * h * 4);
        swapRedBlue(src, m_bgra.data(), static_cast<std::size_t>(w) * h);
        if (!prepareSource(w, h))
            return false;
        m_target->BeginDraw();
        m_target->Clear(D2D1::ColorF(0, 0, 0, 1));
        m_target->SetTransform(placement(s, rotation, w, h, ux, uy));
        // The rectangle is in frame pixels for both source and destination, since the transform
        // does all the scaling.
        const auto rect = D2D1::RectF(0, 0, static_cast<float>(w), static_cast<float>(h));
        m_target->DrawBitmap(m_source.get(), rect, 1.0f, D2D1_BITMAP_INTERPOLATION_MODE_LINEAR, rect);
        // Drawing calls return no status; EndDraw reports their errors.
        if (FAILED(m_target->EndDraw())) {
            m_target.reset(); // recreated with the next frame
            m_source.reset();
            return false;
        }
        return readBack(dst, ow, oh);
    }

private:
    bool prepareTarget(int ow, int oh) {
        if (m_target && m_targetWidth == ow && m_targetHeight == oh)
            return true;
        m_source.reset();
        m_target.reset();
        m_bitmap.reset();
        if (FAILED(m_imaging->CreateBitmap(static_cast<UINT>(ow), static_cast<UINT>(oh),
                                           GUID_WICPixelFormat32bppPBGRA, WICBitmapCacheOnLoad,
                                           m_bitmap.put())))
            return false;
        // At 96 DPI one Direct2D unit is one pixel, which the pixel offsets in the transform rely
        // on.
        const auto properties = D2D1::RenderTargetProperties(
            D2D1_RENDER_TARGET_TYPE_SOFTWARE,
            D2D1::PixelFormat(DXGI_FORMAT_B8G8R8A8_UNORM, D2D1_ALPHA_MODE_PREMULTIPLIED), 96.0f, 96.0f);
        if (FAILED(m_d2d->CreateWicBitmapRenderTarget(m_bitmap.get(), &properties, m_target.put())))
            return false;
        m_targetWidth = ow;
        m_targetHeight = oh;
        return true;
    }

    bool prepareSource(int w, int h) {
        // An unchanged size only needs new pixels copied into the existing bitmap.
        if (m_source && m_sourceWidth == w && m_sourceHeight == h)
            return SUCCEEDED(m_source->CopyFromMemory(nullptr, m_bgra.data(), static_cast<UINT32>(w) * 4));
        m_source.reset();
        const auto properties =
            D2D1::BitmapProperties(D2D1::PixelFormat(DXGI_FORMAT_B8G8R8A8_UNORM, D2D1_ALPHA_MODE_IGNORE));
        if (FAILED(m_target->CreateBitmap(D2D1::SizeU(static_cast<UINT32>(w), static_cast<UINT32>(h)),
                                          m_bgra.data(), static_cast<UINT32>(w) * 4, &properties,
                                          m_source.put())))
            return false;
        m_sourceWidth = w;
        m_sourceHeight = h;
        return true;
    }

    bool readBack(std::uint8_t* dst, int ow, int oh) {
        WICRect area{0, 0, ow, oh};
        ComPtr<IWICBitmapLock> lock;
        if (FAILED(m_bitmap->Lock(&area, WICBitmapLockRead, lock.put())))
            return false;
        UINT size = 0, stride = 0;
        BYTE* pixels = nullptr;
        // The last row needs no padding: 1278 pixels take 5112 bytes, so with a stride of 5120 and
        // 720 rows the minimum is 5120 * 719 + 5112 = 3686392.
        if (FAILED(lock->GetDataPointer(&size, &pixels)) || FAILED(lock->GetStride(&stride)) || !pixels ||
            stride < static_cast<UINT>(ow) * 4 ||
            size < stride * static_cast<UINT>(oh - 1) + static_cast<UINT>(ow) * 4)
            return false;
        for (int y = 0; y < oh; ++y)
            swapRedBlue(pixels + static_cast<std::size_t>(stride) * y,
                        dst + static_cast<std::size_t>(ow) * 4 * y, static_cast<std::size_t>(ow));
        return true;
    }

    std::unique_ptr<ComApartment> m_apartment;
    ComPtr<IWICImagingFactory> m_imaging;
    ComPtr<ID2D1Factory> m_d2d;
    ComPtr<IWICBitmap> m_bitmap;
    ComPtr<ID2D1RenderTarget> m_target;
    ComPtr<ID2D1Bitmap> m_source;
    int m_targetWidth = 0;
    int m_targetHeight = 0;
    int m_sourceWidth = 0;
    int m_sourceHeight = 0;
    std::vector<std::uint8_t> m_bgra;
};

} // namespace

// Creation results are ignored because the pointers are tested below. The factory is
// single-threaded, so Direct2D adds no locking and calls on one scaler must not overlap.
std::unique_ptr<NativeScaler> NativeScaler::create() {
    auto apartment = std::make_unique<ComApartment>();
    if (!apartment->usable())
        return nullptr;
    ComPtr<IWICImagingFactory> imaging;
    (void)::CoCreateInstance(CLSID_WICImagingFactory, nullptr, CLSCTX_INPROC_SERVER, IID_IWICImagingFactory,
                             imaging.putVoid());
    ComPtr<ID2D1Factory> d2d;
    (void)::D2D1CreateFactory(D2D1_FACTORY_TYPE_SINGLE_THREADED, __uuidof(ID2D1Factory), nullptr,
                              d2d.putVoid());
    if (!imaging || !d2d)
        return nullptr;
    return std::make_unique<Direct2DScaler>(std::move(apartment), std::move(imaging), std::move(d2d));
}

} // namespace zolte
