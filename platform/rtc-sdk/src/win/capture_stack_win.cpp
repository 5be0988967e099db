// The stand-in cameras as DirectShow video input devices of this process: a capture filter class
// registered for the process only, one device entry per camera (device path = camera id), stream
// capabilities from the camera's modes and the camera-control property from the stand-in's value.
#include <windows.h>

#include "../world.h"

#include <atomic>
#include <cstring>
#include <dshow.h>
#include <ks.h>
#include <ksmedia.h>
#include <ksproxy.h>
#include <mutex>
#include <string>
#include <vector>

// COM objects end through Release, never through a base-class delete.
#pragma GCC diagnostic ignored "-Wnon-virtual-dtor"

namespace zolte::rtc_standin {
namespace {

// {9C1F6A52-3E0B-4B8A-9D8E-5A7C2F1B3D40}
const CLSID kFilterClassId = {0x9c1f6a52, 0x3e0b, 0x4b8a, {0x9d, 0x8e, 0x5a, 0x7c, 0x2f, 0x1b, 0x3d, 0x40}};
constexpr ULONG kAutoExposurePriority = 19;
constexpr wchar_t kPinName[] = L"Capture";

// UTF-8 to UTF-16. Length -1 makes the API count the terminator, so a text of 3 ASCII letters
// gives n = 4 and the final resize drops the extra character. On failure n is 0 and the
// one-character buffer shrinks to an empty string.
std::wstring widen(const char* text) {
    const int n = ::MultiByteToWideChar(CP_UTF8, 0, text, -1, nullptr, 0);
    std::wstring out(static_cast<std::size_t>(n > 0 ? n : 1), L'\0');
    if (n > 0)
        ::MultiByteToWideChar(CP_UTF8, 0, text, -1, out.data(), n);
    out.resize(out.size() - 1);
    return out;
}

// The length is explicit, so n includes no terminator and nothing needs trimming. A length of 0
// makes the API return 0, which gives an empty string.
std::string narrow(const wchar_t* text, int length) {
    const int n = ::WideCharToMultiByte(CP_UTF8, 0, text, length, nullptr, 0, nullptr, nullptr);
    std::string out(static_cast<std::size_t>(n > 0 ? n : 0), '\0');
    if (n > 0)
        ::WideCharToMultiByte(CP_UTF8, 0, text, length, out.data(), n, nullptr, nullptr);
    return out;
}

// Reference counting of the objects below; each deletes itself when the count reaches zero.
template <class Self> class Counted {
protected:
    ULONG addRef() { return ++m_refs; }
    ULONG release() {
        // The decision rests on the value of this one decrement: reading m_refs again could see
        // another thread's change or an object already deleted.
        const ULONG left = --m_refs;
        if (left == 0)
            delete static_cast<Self*>(this);
        return left;
    }
    // Hands out the matched interface `face` (null: none matched).
    HRESULT hand(void* face, void** ppv) {
        *ppv = face;
        if (!face)
            return E_NOINTERFACE;
        // The caller's reference is added only on a match; on a miss the caller has received null
        // and owes no Release.
        addRef();
        return S_OK;
    }

private:
    // Starts at 1: whoever creates an object owns that reference and must release it or pass it
    // on.
    std::atomic<ULONG> m_refs{1};
};

class CaptureFilter;

// The output pin of a camera's filter, which describes the camera's modes but carries no pictures.
// It holds a reference on the filter, so a pin keeps its filter alive. The filter stores no
// pointer to its pins, which avoids a cycle; EnumPins and FindPin make a new pin object per call.
class CapturePin final : public IPin, public IAMStreamConfig, Counted<CapturePin> {
    // Counted is a private base that casts to this class and deletes it, which needs this access.
    friend class Counted<CapturePin>;

public:
    CapturePin(CaptureFilter* filter, const Camera& camera);
    ~CapturePin();

    STDMETHODIMP QueryInterface(REFIID riid, void** ppv) override {
        if (!ppv)
            return E_POINTER;
        // IUnknown is answered through IPin because both interfaces contain an IUnknown, and COM
        // tells objects apart by comparing that one pointer.
        if (riid == IID_IUnknown || riid == IID_IPin)
            return hand(static_cast<IPin*>(this), ppv);
        return hand(riid == IID_IAMStreamConfig ? static_cast<IAMStreamConfig*>(this) : nullptr, ppv);
    }
    STDMETHODIMP_(ULONG) AddRef() override { return addRef(); }
    STDMETHODIMP_(ULONG) Release() override { return release(); }

    // The pin never joins another: connecting fails, Disconnect reports with S_FALSE that there
    // was nothing to undo, and the connection queries answer VFW_E_NOT_CONNECTED.
    STDMETHODIMP Connect(IPin*, const AM_MEDIA_TYPE*) override { return E_NOTIMPL; }
    STDMETHODIMP ReceiveConnection(IPin*, const AM_MEDIA_TYPE*) override { return E_UNEXPECTED; }
    STDMETHODIMP Disconnect() override { return S_FALSE; }
    STDMETHODIMP ConnectedTo(IPin** pin) override {
        if (!pin)
            return E_POINTER;
        *pin = nullptr;
        return VFW_E_NOT_CONNECTED;
    }
    STDMETHODIMP ConnectionMediaType(AM_MEDIA_TYPE*) override { return VFW_E_NOT_CONNECTED; }
    STDMETHODIMP QueryPinInfo(PIN_INFO* info) override;
    STDMETHODIMP QueryDirection(PIN_DIRECTION* direction) override {
        if (!direction)
            return E_POINTER;
        *direction = PINDIR_OUTPUT;
        return S_OK;
    }
    // The caller owns the returned text and frees it with CoTaskMemFree. The size includes the
    // terminator: 8 characters of 2 bytes, 16 in all.
    STDMETHODIMP QueryId(LPWSTR* id) override {
        if (!id)
            return E_POINTER;
        *id = static_cast<LPWSTR>(::CoTaskMemAlloc(sizeof(kPinName)));
        if (!*id)
            return E_OUTOFMEMORY;
        std::memcpy(*id, kPinName, sizeof(kPinName));
        return S_OK;
    }
    STDMETHODIMP QueryAccept(const AM_MEDIA_TYPE*) override { return S_FALSE; }
    STDMETHODIMP EnumMediaTypes(IEnumMediaTypes** types) override {
        if (types)
            *types = nullptr;
        return E_NOTIMPL;
    }
    STDMETHODIMP QueryInternalConnections(IPin**, ULONG*) override { return E_NOTIMPL; }
    STDMETHODIMP EndOfStream() override { return E_UNEXPECTED; }
    STDMETHODIMP BeginFlush() override { return E_UNEXPECTED; }
    STDMETHODIMP EndFlush() override { return E_UNEXPECTED; }
    STDMETHODIMP NewSegment(REFERENCE_TIME, REFERENCE_TIME, double) override { return S_OK; }

    STDMETHODIMP SetFormat(AM_MEDIA_TYPE*) override { return E_NOTIMPL; }
    STDMETHODIMP GetFormat(AM_MEDIA_TYPE** type) override {
        if (type)
            *type = nullptr;
        return E_NOTIMPL;
    }
    // Callers use these two values for GetStreamCaps: the index runs from 0 to count - 1, and the
    // caps buffer must hold size bytes.
    STDMETHODIMP GetNumberOfCapabilities(int* count, int* size) override {
        if (!count || !size)
            return E_POINTER;
        *count = m_camera.modeCount;
        *size = sizeof(VIDEO_STREAM_CONFIG_CAPS);
        return S_OK;
    }
    // Describes one mode. An index out of range gives S_FALSE and a null type. On success the
    // caller owns two blocks of COM task memory and must free pbFormat as well as the media type.
    STDMETHODIMP GetStreamCaps(int index, AM_MEDIA_TYPE** type, BYTE* caps) override {
        if (!type || !caps)
            return E_POINTER;
        *type = nullptr;
        if (index < 0 || index >= m_camera.modeCount)
            return S_FALSE;
        const CameraMode& mode = m_camera.modes[index];
        auto* media = static_cast<AM_MEDIA_TYPE*>(::CoTaskMemAlloc(sizeof(AM_MEDIA_TYPE)));
        auto* info = static_cast<VIDEOINFOHEADER*>(::CoTaskMemAlloc(sizeof(VIDEOINFOHEADER)));
        // CoTaskMemFree accepts null, so one branch covers the failure of either allocation or
        // both.
        if (!media || !info) {
            ::CoTaskMemFree(media);
            ::CoTaskMemFree(info);
            return E_OUTOFMEMORY;
        }
        *info = VIDEOINFOHEADER{};
        // DirectShow counts time in units of 100 ns, so the shortest interval is the highest rate:
        // 333333 is about 30 pictures a second.
        info->AvgTimePerFrame = mode.minFrameInterval;
        info->bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
        info->bmiHeader.biWidth = mode.width;
        info->bmiHeader.biHeight = mode.height;
        info->bmiHeader.biPlanes = 1;
        info->bmiHeader.biBitCount = 16;
        info->bmiHeader.biCompression = MAKEFOURCC('Y', 'U', 'Y', '2');
        // YUY2 takes 2 bytes a pixel: 640 x 480 gives 614400.
        info->bmiHeader.biSizeImage = static_cast<DWORD>(mode.width * mode.height * 2);
        *media = AM_MEDIA_TYPE{};
        media->majortype = MEDIATYPE_Video;
        media->subtype = MEDIASUBTYPE_YUY2;
        media->bFixedSizeSamples = TRUE;
        media->lSampleSize = info->bmiHeader.biSizeImage;
        media->formattype = FORMAT_VideoInfo;
        media->cbFormat = sizeof(VIDEOINFOHEADER);
        media->pbFormat = reinterpret_cast<BYTE*>(info);
        VIDEO_STREAM_CONFIG_CAPS c{};
        c.guid = FORMAT_VideoInfo;
        // Cropping and output limits all equal the mode's size, so a mode offers one fixed size
        // and only its frame interval has a range.
        c.InputSize = c.MinCroppingSize = c.MaxCroppingSize = c.MinOutputSize =
            c.MaxOutputSize = {mode.width, mode.height};
        c.MinFrameInterval = mode.minFrameInterval;
        c.MaxFrameInterval = mode.maxFrameInterval;
        // The caller passes plain bytes, so the structure is built locally and copied in whole.
        std::memcpy(caps, &c, sizeof(c));
        *type = media;
        return S_OK;
    }

private:
    CaptureFilter* m_filter; // one reference held
    Camera m_camera;
};

// Enumerates the filter's single pin: m_position is 0 before it and 1 or more once it is passed.
// The list holds its own reference, so the pin stays alive after EnumPins drops the one from
// creation.
class PinList final : public IEnumPins, Counted<PinList> {
    friend class Counted<PinList>;

public:
    PinList(IPin* pin, ULONG position)
        : m_pin(pin)
        , m_position(position) {
        m_pin->AddRef();
    }
    ~PinList() { m_pin->Release(); }
    STDMETHODIMP QueryInterface(REFIID riid, void** ppv) override {
        if (!ppv)
            return E_POINTER;
        return hand(riid == IID_IUnknown || riid == IID_IEnumPins ? static_cast<IEnumPins*>(this) : nullptr,
                    ppv);
    }
    STDMETHODIMP_(ULONG) AddRef() override { return addRef(); }
    STDMETHODIMP_(ULONG) Release() override { return release(); }
    STDMETHODIMP Next(ULONG count, IPin** pins, ULONG* fetched) override {
        // The fetched count may be left out only when at most one pin is asked for; otherwise the
        // caller could not tell how many entries were filled.
        if (!pins || (count > 1 && !fetched))
            return E_POINTER;
        ULONG n = 0;
        if (count > 0 && m_position == 0) {
            pins[0] = m_pin;
            m_pin->AddRef();
            m_position = n = 1;
        }
        if (fetched)
            *fetched = n;
        // Asking for 3 at the start hands out one pin and returns S_FALSE, as fewer came than were
        // wanted; asking for 1 returns S_OK.
        return n == count ? S_OK : S_FALSE;
    }
    STDMETHODIMP Skip(ULONG count) override {
        m_position += count;
        // Skipping 1 from the start just reaches the end and is S_OK; skipping 2 goes past it and
        // is S_FALSE.
        return m_position <= 1 ? S_OK : S_FALSE;
    }
    STDMETHODIMP Reset() override {
        m_position = 0;
        return S_OK;
    }
    STDMETHODIMP Clone(IEnumPins** copy) override {
        if (!copy)
            return E_POINTER;
        *copy = new (std::nothrow) PinList(m_pin, m_position);
        return *copy ? S_OK : E_OUTOFMEMORY;
    }

private:
    IPin* m_pin;
    ULONG m_position;
};

// The COM object that stands for one camera. It starts blank: Load must find the camera from its
// device entry before the filter gives out pins or its control interface. Run, Pause and Stop only
// record the state, and no samples flow.
class CaptureFilter final : public IBaseFilter,
                            public IPersistPropertyBag,
                            public IKsControl,
                            Counted<CaptureFilter> {
    friend class Counted<CaptureFilter>;

public:
    STDMETHODIMP QueryInterface(REFIID riid, void** ppv) override {
        if (!ppv)
            return E_POINTER;
        // IBaseFilter derives from IMediaFilter and that from IPersist, so one pointer serves all
        // four and the object keeps a single identity.
        if (riid == IID_IUnknown || riid == IID_IBaseFilter || riid == IID_IMediaFilter ||
            riid == IID_IPersist)
            return hand(static_cast<IBaseFilter*>(this), ppv);
        if (riid == IID_IPersistPropertyBag)
            return hand(static_cast<IPersistPropertyBag*>(this), ppv);
        // Before Load has found a camera, or for a camera without camera control, the caller gets
        // E_NOINTERFACE.
        const bool control = riid == IID_IKsControl && m_loaded && m_camera.hasCameraControl;
        return hand(control ? static_cast<IKsControl*>(this) : nullptr, ppv);
    }
    STDMETHODIMP_(ULONG) AddRef() override { return addRef(); }
    STDMETHODIMP_(ULONG) Release() override { return release(); }

    STDMETHODIMP GetClassID(CLSID* id) override {
        if (!id)
            return E_POINTER;
        *id = kFilterClassId;
        return S_OK;
    }
    STDMETHODIMP Stop() override { return setState(State_Stopped); }
    STDMETHODIMP Pause() override { return setState(State_Paused); }
    STDMETHODIMP Run(REFERENCE_TIME) override { return setState(State_Running); }
    STDMETHODIMP GetState(DWORD, FILTER_STATE* state) override {
        if (!state)
            return E_POINTER;
        *state = m_state;
        return S_OK;
    }
    STDMETHODIMP SetSyncSource(IReferenceClock*) override { return S_OK; }
    STDMETHODIMP GetSyncSource(IReferenceClock** clock) override {
        if (!clock)
            return E_POINTER;
        *clock = nullptr;
        return S_OK;
    }
    STDMETHODIMP EnumPins(IEnumPins** pins) override {
        if (!pins)
            return E_POINTER;
        *pins = nullptr;
        if (!m_loaded)
            return VFW_E_NOT_FOUND;
        IPin* pin = new (std::nothrow) CapturePin(this, m_camera);
        if (!pin)
            return E_OUTOFMEMORY;
        *pins = new (std::nothrow) PinList(pin, 0);
        // The list has taken its own reference, so the one from creation goes. If the list could
        // not be made, this deletes the pin.
        pin->Release();
        return *pins ? S_OK : E_OUTOFMEMORY;
    }
    STDMETHODIMP FindPin(LPCWSTR id, IPin** pin) override {
        if (!id || !pin)
            return E_POINTER;
        *pin = nullptr;
        // Accepts exactly the id that QueryId returns, case included. The new pin's first
        // reference passes to the caller.
        if (!m_loaded || std::wcscmp(id, kPinName) != 0)
            return VFW_E_NOT_FOUND;
        *pin = new (std::nothrow) CapturePin(this, m_camera);
        return *pin ? S_OK : E_OUTOFMEMORY;
    }
    STDMETHODIMP QueryFilterInfo(FILTER_INFO* info) override {
        if (!info)
            return E_POINTER;
        *info = FILTER_INFO{};
        const std::wstring name = widen(m_camera.name);
        // A name too long for achName is cut to fit, terminator included.
        wcsncpy_s(info->achName, name.c_str(), _TRUNCATE);
        info->pGraph = m_graph;
        // The caller must release the graph it receives here, although the filter itself holds no
        // reference to it.
        if (m_graph)
            m_graph->AddRef();
        return S_OK;
    }
    STDMETHODIMP JoinFilterGraph(IFilterGraph* graph, LPCWSTR) override {
        m_graph = graph; // the graph owns its filters: no reference back
        return S_OK;
    }
    STDMETHODIMP QueryVendorInfo(LPWSTR* info) override {
        if (info)
            *info = nullptr;
        return E_NOTIMPL;
    }

    STDMETHODIMP InitNew() override { return S_OK; }
    // Looks the camera up by the id that publishLocked wrote as DevicePath. An id that findCamera
    // does not accept leaves the filter unloaded and reports the device as not connected.
    STDMETHODIMP Load(IPropertyBag* bag, IErrorLog*) override {
        if (!bag)
            return E_POINTER;
        VARIANT value;
        ::VariantInit(&value);
        // The incoming type tells the property bag which type is wanted.
        value.vt = VT_BSTR;
        HRESULT hr = bag->Read(L"DevicePath", &value, nullptr);
        if (SUCCEEDED(hr) && value.vt == VT_BSTR && value.bstrVal) {
            const std::string id = narrow(value.bstrVal, static_cast<int>(::SysStringLen(value.bstrVal)));
            m_loaded = findCamera(id, &m_camera);
            hr = m_loaded ? S_OK : HRESULT_FROM_WIN32(ERROR_DEVICE_NOT_CONNECTED);
        }
        ::VariantClear(&value);
        return SUCCEEDED(hr) ? S_OK : hr;
    }
    STDMETHODIMP Save(IPropertyBag*, BOOL, BOOL) override { return E_NOTIMPL; }

    // Reads or writes one camera-control value. The property header is checked first, then the set
    // and id, then the data buffer; the returned size is zeroed early, so later failures report no
    // data.
    STDMETHODIMP KsProperty(PKSPROPERTY property, ULONG propertyLength, LPVOID data, ULONG dataLength,
                            ULONG* returned) override {
        if (!property || !returned || propertyLength < sizeof(KSPROPERTY))
            return E_POINTER;
        *returned = 0;
        if (property->Set != PROPSETID_VIDCAP_CAMERACONTROL || property->Id != kAutoExposurePriority)
            return HRESULT_FROM_WIN32(ERROR_SET_NOT_FOUND);
        if (!data || dataLength < sizeof(KSPROPERTY_CAMERACONTROL_S))
            return HRESULT_FROM_WIN32(ERROR_INSUFFICIENT_BUFFER);
        auto* record = static_cast<KSPROPERTY_CAMERACONTROL_S*>(data);
        // Tested before the set flag, so a request carrying both flags reads.
        if (property->Flags & KSPROPERTY_TYPE_GET) {
            std::int32_t value = 0, flags = 0;
            // The same number as kAutoExposurePriority, which the check above compares with; here
            // and in the write below it must change together with that constant.
            if (!readCameraControl(m_camera.id, 19, &value, &flags))
                return HRESULT_FROM_WIN32(ERROR_NOT_FOUND);
            record->Value = value;
            record->Flags = static_cast<ULONG>(flags);
            record->Capabilities = KSPROPERTY_CAMERACONTROL_FLAGS_MANUAL;
            *returned = sizeof(*record);
            return S_OK;
        }
        if (property->Flags & KSPROPERTY_TYPE_SET)
            return writeCameraControl(m_camera.id, 19, record->Value,
                                      static_cast<std::int32_t>(record->Flags))
                       ? S_OK
                       : HRESULT_FROM_WIN32(ERROR_NOT_FOUND);
        return E_INVALIDARG;
    }
    STDMETHODIMP KsMethod(PKSMETHOD, ULONG, LPVOID, ULONG, ULONG*) override { return E_NOTIMPL; }
    STDMETHODIMP KsEvent(PKSEVENT, ULONG, LPVOID, ULONG, ULONG*) override { return E_NOTIMPL; }

private:
    HRESULT setState(FILTER_STATE state) {
        m_state = state;
        return S_OK;
    }
    bool m_loaded = false;
    Camera m_camera;
    FILTER_STATE m_state = State_Stopped;
    IFilterGraph* m_graph = nullptr;
};

// Defined here and not in the class because AddRef and Release need the complete CaptureFilter.
CapturePin::CapturePin(CaptureFilter* filter, const Camera& camera)
    : m_filter(filter)
    , m_camera(camera) {
    m_filter->AddRef();
}

CapturePin::~CapturePin() {
    m_filter->Release();
}

STDMETHODIMP CapturePin::QueryPinInfo(PIN_INFO* info) {
    if (!info)
        return E_POINTER;
    *info = PIN_INFO{};
    info->pFilter = m_filter;
    // The structure carries a counted pointer: the caller must release pFilter.
    m_filter->AddRef();
    info->dir = PINDIR_OUTPUT;
    wcsncpy_s(info->achName, kPinName, _TRUNCATE);
    return S_OK;
}

// Makes blank filters for COM; the camera is assigned later through Load. The factory is a static
// object, so its reference counts are fixed answers and Release deletes nothing.
class FilterFactory final : public IClassFactory {
public:
    STDMETHODIMP QueryInterface(REFIID riid, void** ppv) override {
        if (!ppv)
            return E_POINTER;
        *ppv = nullptr;
        if (riid != IID_IUnknown && riid != IID_IClassFactory)
            return E_NOINTERFACE;
        *ppv = static_cast<IClassFactory*>(this);
        return S_OK;
    }
    STDMETHODIMP_(ULONG) AddRef() override { return 2; } // a process-lifetime object
    STDMETHODIMP_(ULONG) Release() override { return 1; }
    STDMETHODIMP CreateInstance(IUnknown* outer, REFIID riid, void** ppv) override {
        if (!ppv)
            return E_POINTER;
        *ppv = nullptr;
        if (outer)
            return CLASS_E_NOAGGREGATION;
        auto* filter = new (std::nothrow) CaptureFilter;
        if (!filter)
            return E_OUTOFMEMORY;
        // On success QueryInterface adds the caller's reference and the Release below drops the
        // one from creation, leaving one. On failure that Release brings the count to zero and the
        // filter deletes itself.
        const HRESULT hr = filter->QueryInterface(riid, ppv);
        filter->Release();
        return hr;
    }
    STDMETHODIMP LockServer(BOOL) override { return S_OK; }
};

// Guards g_registration, g_published and g_publishedOnce; the functions ending in Locked expect it
// to be held.
std::mutex g_mutex;
FilterFactory g_factory;
DWORD g_registration = 0;
// Instance names this process has registered, kept so that withdrawLocked removes just these.
std::vector<std::wstring> g_published;

// Null when the mapper cannot be created; otherwise the caller must release it.
IFilterMapper2* filterMapper() {
    IFilterMapper2* mapper = nullptr;
    ::CoCreateInstance(CLSID_FilterMapper2, nullptr, CLSCTX_INPROC_SERVER, IID_IFilterMapper2,
                       reinterpret_cast<void**>(&mapper));
    return mapper;
}

void withdrawLocked(IFilterMapper2* mapper) {
    for (const auto& instance : g_published)
        mapper->UnregisterFilter(&CLSID_VideoInputDeviceCategory, instance.c_str(), kFilterClassId);
    g_published.clear();
}

// True between publishing and withdrawing, even if publishing failed; republishCameras does
// nothing while it is false.
bool g_publishedOnce = false;

bool publishLocked() {
    // The class stays registered for the process's multithreaded apartment, which this keeps alive.
    const HRESULT com = ::CoInitializeEx(nullptr, COINIT_MULTITHREADED);
    // RPC_E_CHANGED_MODE means the thread already runs in another kind of apartment. COM is usable
    // there, so publishing goes on.
    if (FAILED(com) && com != RPC_E_CHANGED_MODE)
        return false;
    // A non-zero cookie shows that the class is already registered, so later calls skip this step.
    if (!g_registration && FAILED(::CoRegisterClassObject(kFilterClassId, &g_factory, CLSCTX_INPROC_SERVER,
                                                          REGCLS_MULTIPLEUSE, &g_registration)))
        return false;
    IFilterMapper2* mapper = filterMapper();
    if (!mapper)
        return false;
    // The old entries go first, so a shorter camera list leaves none behind and the index-based
    // names can be used again.
    withdrawLocked(mapper);
    std::vector<Camera> cameras;
    {
        // Copied so that the world's mutex is not held during the COM calls below. The order here
        // is g_mutex, then the world's mutex; code taking both must keep to it.
        std::lock_guard worldLock(world().mutex);
        cameras = world().cameras;
    }
    bool ok = true;
    const DWORD pid = ::GetCurrentProcessId();
    for (std::size_t i = 0; i < cameras.size(); ++i) {
        // Unique per process: tests in other processes publish their own cameras alongside.
        const std::wstring instance =
            L"ZolteStandInCamera-" + std::to_wstring(pid) + L"-" + std::to_wstring(i);
        REGFILTER2 filter{};
        filter.dwVersion = 1;
        // This merit keeps DirectShow from choosing the filter when it connects graphs
        // automatically; listing the device category still finds it.
        filter.dwMerit = MERIT_DO_NOT_USE;
        IMoniker* moniker = nullptr;
        const std::wstring name = widen(cameras[i].name);
        if (FAILED(mapper->RegisterFilter(kFilterClassId, name.c_str(), &moniker,
                                          &CLSID_VideoInputDeviceCategory, instance.c_str(), &filter)) ||
            !moniker) {
            // One camera that fails makes the result false but does not keep the others from being
            // published.
            ok = false;
            continue;
        }
        g_published.push_back(instance);
        IPropertyBag* bag = nullptr;
        if (SUCCEEDED(
                moniker->BindToStorage(nullptr, nullptr, IID_IPropertyBag, reinterpret_cast<void**>(&bag)))) {
            VARIANT value;
            ::VariantInit(&value);
            value.vt = VT_BSTR;
            value.bstrVal = ::SysAllocString(widen(cameras[i].id).c_str());
            // The write stands before ok on purpose: the other way round, an earlier failure would
            // skip it and leave later cameras without their path.
            ok = SUCCEEDED(bag->Write(L"DevicePath", &value)) && ok;
            ::VariantClear(&value);
            bag->Release();
        } else {
            ok = false;
        }
        moniker->Release();
    }
    mapper->Release();
    return ok;
}

} // namespace

bool publishCamerasToSystem() {
    std::lock_guard lock(g_mutex);
    g_publishedOnce = true;
    return publishLocked();
}

void republishCameras() {
    std::lock_guard lock(g_mutex);
    // A program that has not published its cameras gets no system entries through a mere change of
    // the camera list.
    if (g_publishedOnce)
        (void)publishLocked();
}

// Removes the device entries but leaves the class factory registered for a later publish. The flag
// is cleared before the early return, so republishing stops even when no entry is listed.
void withdrawCamerasFromSystem() {
    std::lock_guard lock(g_mutex);
    g_publishedOnce = false;
    if (g_published.empty())
        return;
    if (IFilterMapper2* mapper = filterMapper()) {
        withdrawLocked(mapper);
        mapper->Release();
    }
}

} // namespace zolte::rtc_standin
