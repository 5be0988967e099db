/*
 * Finds a DirectShow camera by device path or friendly name, then either lists what its output
 * pins can stream or opens one kernel-streaming property of it for reading and writing. Both entry
 * points set up a COM apartment first and run the same lookup inside it. The capability query
 * keeps its apartment on the stack, while the control object takes its apartment along because it
 * outlives the call that made it. Failures show up as an empty or shorter list, a null pointer or
 * false, without an error code.
 */
#include <windows.h>

#include "../os_slice.h"

#include <cstdlib>
#include <cwchar>
#include <dshow.h>
#include <dvdmedia.h>
#include <ks.h>
#include <ksmedia.h>
#include <ksproxy.h>
#include <zolte/platform/win/com_apartment.h>
#include <zolte/platform/win/com_ptr.h>
#include <zolte/platform/win/unicode.h>

// The capture stack's view of the cameras: DirectShow's video input devices, their stream
// capabilities and their kernel-streaming camera control.
namespace zolte::os {
namespace {

using platform::win::ComApartment;
using platform::win::ComPtr;

// Missing from the headers here: the camera-control property of the auto-exposure priority.
constexpr ULONG kAutoExposurePriorityProperty = 19;
// Both sizes matter at run time: this one is passed to the driver as a buffer length, the next is
// compared with the size a pin reports. Here 24 bytes of KSPROPERTY and three 4-byte fields make
// 36, padded to 40 by the 8-byte alignment.
static_assert(sizeof(KSPROPERTY_CAMERACONTROL_S) == 40);
static_assert(sizeof(VIDEO_STREAM_CONFIG_CAPS) == 128);

// A property that is missing or not a string reads as empty text, so a device without a path
// cannot match a requested one. The text is copied before VariantClear, which frees the BSTR.
std::wstring readText(IPropertyBag* bag, const wchar_t* property) {
    VARIANT value;
    ::VariantInit(&value);
    std::wstring text;
    if (SUCCEEDED(bag->Read(property, &value, nullptr)) && value.vt == VT_BSTR && value.bstrVal)
        text.assign(value.bstrVal, ::SysStringLen(value.bstrVal));
    ::VariantClear(&value);
    return text;
}

// The first video input device with that device path (ignoring case) or, without a path, that name.
ComPtr<IBaseFilter> findCamera(std::string_view id, std::string_view name) {
    ComPtr<IBaseFilter> filter;
    ComPtr<ICreateDevEnum> devices;
    if (FAILED(::CoCreateInstance(CLSID_SystemDeviceEnum, nullptr, CLSCTX_INPROC_SERVER, IID_ICreateDevEnum,
                                  devices.putVoid())))
        return filter;
    ComPtr<IEnumMoniker> monikers;
    // An empty device category yields S_FALSE, which is a success code, so the test is against
    // S_OK and not FAILED.
    if (devices->CreateClassEnumerator(CLSID_VideoInputDeviceCategory, monikers.put(), 0) != S_OK ||
        !monikers)
        return filter;
    const std::wstring wantedId = platform::win::widen(id);
    const std::wstring wantedName = platform::win::widen(name);
    ComPtr<IMoniker> moniker;
    while (monikers->Next(1, moniker.put(), nullptr) == S_OK) {
        ComPtr<IPropertyBag> bag;
        if (FAILED(moniker->BindToStorage(nullptr, nullptr, IID_IPropertyBag, bag.putVoid())))
            continue;
        // The name is consulted only when the path is empty, and it must match exactly, including
        // case.
        const bool match =
            wantedId.empty() ? readText(bag.get(), L"FriendlyName") == wantedName
                             : ::_wcsicmp(readText(bag.get(), L"DevicePath").c_str(), wantedId.c_str()) == 0;
        if (!match)
            continue;
        (void)moniker->BindToObject(nullptr, nullptr, IID_IBaseFilter, filter.putVoid());
        // The first match ends the search even if binding it failed, so callers have to test the
        // returned pointer.
        return filter;
    }
    return filter;
}

// Releases everything GetStreamCaps hands over: the format block, the optional interface reference
// and last the struct itself, because the other two are read from it.
void freeMediaType(AM_MEDIA_TYPE* type) {
    if (!type)
        return;
    if (type->cbFormat && type->pbFormat)
        ::CoTaskMemFree(type->pbFormat);
    if (type->pUnk)
        type->pUnk->Release();
    ::CoTaskMemFree(type);
}

void collectCapabilities(IAMStreamConfig* config, std::vector<CaptureCapability>& out) {
    int count = 0, size = 0;
    // A block smaller than the video struct, such as the one for audio, holds no frame intervals
    // to read, so the pin adds nothing.
    if (FAILED(config->GetNumberOfCapabilities(&count, &size)) ||
        size < static_cast<int>(sizeof(VIDEO_STREAM_CONFIG_CAPS)))
        return;
    for (int i = 0; i < count; ++i) {
        VIDEO_STREAM_CONFIG_CAPS caps{};
        AM_MEDIA_TYPE* type = nullptr;
        if (FAILED(config->GetStreamCaps(i, &type, reinterpret_cast<BYTE*>(&caps))) || !type)
            continue;
        int width = 0, height = 0;
        REFERENCE_TIME average = 0;
        bool video = false;
        // The format tag alone does not prove the block is long enough. VIDEOINFOHEADER takes 48
        // bytes plus a 40-byte BITMAPINFOHEADER, hence 88; VIDEOINFOHEADER2 has 24 more before the
        // bitmap header, hence 112.
        if (type->formattype == FORMAT_VideoInfo && type->cbFormat >= 88 && type->pbFormat) {
            const auto* info = reinterpret_cast<const VIDEOINFOHEADER*>(type->pbFormat);
            width = info->bmiHeader.biWidth;
            // A negative biHeight marks a top-down image, so -720 still means 720 rows.
            height = std::abs(info->bmiHeader.biHeight);
            average = info->AvgTimePerFrame;
            video = true;
        } else if (type->formattype == FORMAT_VideoInfo2 && type->cbFormat >= 112 && type->pbFormat) {
            const auto* info = reinterpret_cast<const VIDEOINFOHEADER2*>(type->pbFormat);
            width = info->bmiHeader.biWidth;
            height = std::abs(info->bmiHeader.biHeight);
            average = info->AvgTimePerFrame;
            video = true;
        }
        // Freed before the skip below so that both paths release it. The needed numbers are
        // already copied out, and `info` pointed into this block.
        freeMediaType(type);
        if (!video)
            continue;
        // Intervals are in units of 100 ns, so 333333 is about 30 frames per second. Entries for
        // which no capability comes back are dropped; equal ones are not merged.
        if (auto capability = CapabilityFromFrameIntervals(width, height, caps.MinFrameInterval,
                                                           caps.MaxFrameInterval, average))
            out.push_back(*capability);
    }
}

class KsCameraControl final : public CameraControl {
public:
    KsCameraControl(std::unique_ptr<ComApartment> apartment, ComPtr<IKsControl> control)
        : m_apartment(std::move(apartment))
        , m_control(std::move(control)) {}
    // The interface has to go before the apartment is left. Declaring the apartment before the
    // control gives the same order, so keep it if members are added.
    ~KsCameraControl() override { m_control.reset(); }

    bool read(std::int32_t& value, std::int32_t& flags) override {
        KSPROPERTY_CAMERACONTROL_S request = property(KSPROPERTY_TYPE_GET);
        // The request describes the property and `data` receives the answer in the same layout,
        // header included. The out-parameters are set only on success.
        KSPROPERTY_CAMERACONTROL_S data = request;
        ULONG returned = 0;
        if (FAILED(m_control->KsProperty(&request.Property, sizeof(request), &data, sizeof(data), &returned)))
            return false;
        value = data.Value;
        flags = static_cast<std::int32_t>(data.Flags);
        return true;
    }
    bool write(std::int32_t value, std::int32_t flags) override {
        KSPROPERTY_CAMERACONTROL_S request = property(KSPROPERTY_TYPE_SET);
        request.Value = value;
        request.Flags = static_cast<ULONG>(flags);
        ULONG returned = 0;
        // For a set, one struct serves as both the property description and the data carrying the
        // new value and flags.
        return SUCCEEDED(
            m_control->KsProperty(&request.Property, sizeof(request), &request, sizeof(request), &returned));
    }

private:
    static KSPROPERTY_CAMERACONTROL_S property(ULONG flags) {
        KSPROPERTY_CAMERACONTROL_S p{};
        p.Property.Set = PROPSETID_VIDCAP_CAMERACONTROL;
        p.Property.Id = kAutoExposurePriorityProperty;
        p.Property.Flags = flags;
        return p;
    }
    std::unique_ptr<ComApartment> m_apartment;
    ComPtr<IKsControl> m_control;
};

} // namespace

std::vector<CaptureCapability> queryCaptureCapabilities(std::string_view id, std::string_view name) {
    std::vector<CaptureCapability> result;
    // Declared before the COM pointers below, so that it is destroyed after them on each return
    // path.
    ComApartment apartment;
    if (!apartment.usable())
        return result;
    ComPtr<IBaseFilter> filter = findCamera(id, name);
    if (!filter)
        return result;
    ComPtr<IEnumPins> pins;
    if (FAILED(filter->EnumPins(pins.put())) || !pins)
        return result;
    ComPtr<IPin> pin;
    while (pins->Next(1, pin.put(), nullptr) == S_OK) {
        PIN_DIRECTION direction{};
        // Only output pins deliver video to the application; a pin that cannot tell its direction
        // is skipped as well.
        if (FAILED(pin->QueryDirection(&direction)) || direction != PINDIR_OUTPUT)
            continue;
        ComPtr<IAMStreamConfig> config;
        if (SUCCEEDED(pin->QueryInterface(IID_IAMStreamConfig, config.putVoid())))
            collectCapabilities(config.get(), result);
    }
    return result;
}

std::unique_ptr<CameraControl> openCameraControl(std::string_view id, std::string_view name) {
    // On the heap so that ownership can move into the control object at the end.
    auto apartment = std::make_unique<ComApartment>();
    if (!apartment->usable())
        return nullptr;
    ComPtr<IBaseFilter> filter = findCamera(id, name);
    if (!filter)
        return nullptr;
    ComPtr<IKsControl> control;
    if (FAILED(filter->QueryInterface(IID_IKsControl, control.putVoid())) || !control)
        return nullptr;
    // The control interface holds its own reference, which keeps the camera object alive. The
    // filter is dropped here, before the apartment changes hands.
    filter.reset();
    return std::make_unique<KsCameraControl>(std::move(apartment), std::move(control));
}

} // namespace zolte::os
