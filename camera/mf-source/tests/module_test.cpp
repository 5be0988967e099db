// The four modules as the Frame Server meets them: exports, class factory, activate object, activation
// policy on the frame attributes, the source's attributes and the stream's media types.
#include "mf_test_support.h"

#include <chrono>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <mfapi.h>
#include <mferror.h>
#include <sstream>
#include <string>
#include <thread>
#include <vector>
#include <zolte/com/com_ptr.h>
#include <zolte/mfsim/frame_server.h>
#include <zolte/winsdk/kernel_streaming.h>
#include <zolte/winsdk/mf_guids.h>
#include <zolte/winsdk/mf_stream2.h>
#include <zolte/winsdk/sensor_profile.h>

using zolte::com::ComPtr;

namespace zolte::mftest {
namespace {

// One row per built module. The module name finds the binary and names the test; the orientation
// looks up the class ID and frame size the binary must answer with.
struct ModuleCase {
    const char* module;
    CameraOrientation orientation;
    // Pixels * 12 bits * 30 frames: 1280 * 720 * 12 * 30 = 331,776,000. The two smaller builds
    // have 691,200 pixels, which gives 248,832,000.
    UINT32 nv12Bitrate;
    // The same product with 32 bits a pixel: 1280 * 720 * 32 * 30 = 884,736,000. Turning a picture
    // upright keeps its pixel count, so a portrait row repeats the rates of its landscape partner.
    UINT32 rgb32Bitrate;
};

constexpr ModuleCase kModules[] = {
    {"ZolteMfLandscape", CameraOrientation::Landscape, 331776000, 884736000},
    {"ZolteMfPortrait", CameraOrientation::Portrait, 331776000, 884736000},
    {"ZolteMfLandscape43", CameraOrientation::Landscape43, 248832000, 663552000},
    {"ZolteMfPortrait34", CameraOrientation::Portrait34, 248832000, 663552000},
};

// Widens byte by byte, which is right only for plain ASCII such as the module names above.
std::wstring wide(const char* text) {
    return std::wstring(text, text + std::strlen(text));
}

// Kept only for its initialiser, which registers the environment before the tests run; GoogleTest
// owns and deletes it.
const auto* const g_environment = testing::AddGlobalTestEnvironment(new MediaFoundationEnvironment(true));

// Runs each test once per row of kModules, with a newly loaded module and frame folder each time.
class Module : public testing::TestWithParam<ModuleCase> {
protected:
    void SetUp() override { ASSERT_EQ(module.load(modulePath(wide(GetParam().module))), S_OK); }
    [[nodiscard]] const OrientationInfo& info() const { return orientationInfo(GetParam().orientation); }
    [[nodiscard]] GUID classId() const { return info().mfSourceClassId.as<GUID>(); }

    // Locals of a test body are destroyed before the fixture's members, so every ComPtr in a test
    // releases its object while this module is still there.
    mfsim::SourceModule module;
    FrameFolder folder;
};

TEST_P(Module, AnswersOnlyItsOwnClassId) {
    for (const auto& other : kOrientations) {
        // A pointer that is not null going in, so the null check below proves that the module
        // cleared it on refusal.
        void* object = reinterpret_cast<void*>(1);
        const HRESULT hr =
            module.getClassObject(other.mfSourceClassId.as<GUID>(), __uuidof(IClassFactory), &object);
        if (other.value == GetParam().orientation) {
            EXPECT_EQ(hr, S_OK);
            ASSERT_NE(object, nullptr);
            // A successful call hands out a reference, and the raw pointer won't give it back by
            // itself.
            static_cast<IUnknown*>(object)->Release();
        } else {
            EXPECT_EQ(hr, CLASS_E_CLASSNOTAVAILABLE) << other.keyword;
            EXPECT_EQ(object, nullptr);
        }
    }
}

TEST_P(Module, StreamOffersNv12ThenRgb32AtTheBuildSize) {
    ComPtr<IMFAttributes> camera;
    // The file is never created: activation judges the path and the key, not whether a frame file
    // exists yet.
    ASSERT_EQ(mfsim::makeCameraAttributes(folder.file(L"x.frame"), testKey(1), camera), S_OK);
    ComPtr<IMFMediaSource> source;
    ASSERT_EQ(mfsim::activateSource(module, classId(), camera.get(), source), S_OK);
    ComPtr<IMFPresentationDescriptor> descriptor;
    ASSERT_EQ(source->CreatePresentationDescriptor(descriptor.put()), S_OK);
    BOOL selected = FALSE;
    ComPtr<IMFStreamDescriptor> stream;
    ASSERT_EQ(descriptor->GetStreamDescriptorByIndex(0, &selected, stream.put()), S_OK);
    ComPtr<IMFMediaTypeHandler> handler;
    ASSERT_EQ(stream->GetMediaTypeHandler(handler.put()), S_OK);
    DWORD count = 0;
    ASSERT_EQ(handler->GetMediaTypeCount(&count), S_OK);
    ASSERT_EQ(count, 2u);

    // The order is part of the contract: index 0 is NV12, index 1 is RGB32, and the bitrates below
    // follow the same order.
    const GUID subtypes[] = {MFVideoFormat_NV12, MFVideoFormat_RGB32};
    const UINT32 bitrates[] = {GetParam().nv12Bitrate, GetParam().rgb32Bitrate};
    for (DWORD i = 0; i < 2; ++i) {
        ComPtr<IMFMediaType> type;
        ASSERT_EQ(handler->GetMediaTypeByIndex(i, type.put()), S_OK);
        GUID major = GUID_NULL, subtype = GUID_NULL;
        EXPECT_EQ(type->GetGUID(MF_MT_MAJOR_TYPE, &major), S_OK);
        EXPECT_EQ(major, MFMediaType_Video);
        EXPECT_EQ(type->GetGUID(MF_MT_SUBTYPE, &subtype), S_OK);
        EXPECT_EQ(subtype, subtypes[i]);
        UINT32 width = 0, height = 0, numerator = 0, denominator = 0;
        EXPECT_EQ(MFGetAttributeSize(type.get(), MF_MT_FRAME_SIZE, &width, &height), S_OK);
        EXPECT_EQ(width, info().width);
        EXPECT_EQ(height, info().height);
        EXPECT_EQ(MFGetAttributeRatio(type.get(), MF_MT_FRAME_RATE, &numerator, &denominator), S_OK);
        EXPECT_EQ(numerator, 30u);
        EXPECT_EQ(denominator, 1u);
        EXPECT_EQ(MFGetAttributeRatio(type.get(), MF_MT_PIXEL_ASPECT_RATIO, &numerator, &denominator), S_OK);
        EXPECT_EQ(numerator, 1u);
        EXPECT_EQ(denominator, 1u);
        // The third argument is returned when the attribute is missing. 0 is never the expected
        // value here, so a missing attribute fails the check.
        EXPECT_EQ(MFGetAttributeUINT32(type.get(), MF_MT_AVG_BITRATE, 0), bitrates[i]);
        // 2 is MFVideoInterlace_Progressive: whole frames, no fields.
        EXPECT_EQ(MFGetAttributeUINT32(type.get(), MF_MT_INTERLACE_MODE, 0), 2u);
        EXPECT_EQ(MFGetAttributeUINT32(type.get(), MF_MT_ALL_SAMPLES_INDEPENDENT, 0), 1u);
    }
    ComPtr<IMFMediaType> current;
    // No type has been set, so this reads the default a client gets if it never chooses: the first
    // type offered.
    ASSERT_EQ(handler->GetCurrentMediaType(current.put()), S_OK);
    GUID subtype = GUID_NULL;
    current->GetGUID(MF_MT_SUBTYPE, &subtype);
    EXPECT_EQ(subtype, MFVideoFormat_NV12);

    ComPtr<IMFMediaSourceEx> sourceEx;
    ASSERT_EQ(source.as(sourceEx), S_OK);
    ComPtr<IMFAttributes> streamAttributes;
    ASSERT_EQ(sourceEx->GetStreamAttributes(0, streamAttributes.put()), S_OK);
    // The Frame Server can read these values from the stream descriptor or from the source, so
    // both stores must agree. The cast gives both list entries one pointer type, which the braced
    // list needs.
    for (IMFAttributes* attributes : {static_cast<IMFAttributes*>(stream.get()), streamAttributes.get()}) {
        GUID category = GUID_NULL;
        EXPECT_EQ(attributes->GetGUID(MF_DEVICESTREAM_STREAM_CATEGORY, &category), S_OK);
        EXPECT_EQ(category, PINNAME_VIDEO_CAPTURE);
        // The expected ID is 0, so the fallback is 99; with 0 as the fallback a missing attribute
        // would pass.
        EXPECT_EQ(MFGetAttributeUINT32(attributes, MF_DEVICESTREAM_STREAM_ID, 99), 0u);
        EXPECT_EQ(MFGetAttributeUINT32(attributes, MF_DEVICESTREAM_FRAMESERVER_SHARED, 0), 1u);
        EXPECT_EQ(MFGetAttributeUINT32(attributes, MF_DEVICESTREAM_ATTRIBUTE_FRAMESOURCE_TYPES, 0), 1u);
    }
    // Media Foundation asks the owner of a source to call Shutdown before the last release;
    // dropping the pointer alone is not the regular way to end it.
    source->Shutdown();
}

INSTANTIATE_TEST_SUITE_P(AllBuilds, Module, testing::ValuesIn(kModules),
                         [](const auto& row) { return std::string(row.param.module); });

// ---- One build in depth ----------------------------------------------------------------------------------

class Landscape : public testing::Test {
protected:
    // Loads the module anew for each test, so object counts start from a fresh load attempt and a
    // failed load skips the body.
    void SetUp() override { ASSERT_EQ(module.load(modulePath(L"ZolteMfLandscape")), S_OK); }
    static GUID classId() { return kMfLandscapeClassId.as<GUID>(); }
    // Returns the module's verdict unchecked, so each test can assert on it before it uses the
    // factory.
    HRESULT factory(ComPtr<IClassFactory>& out) {
        return module.getClassObject(classId(), __uuidof(IClassFactory), out.putVoid());
    }

    mfsim::SourceModule module;
    FrameFolder folder;
};

TEST_F(Landscape, FactoryRefusesAggregationAndNullOut) {
    ComPtr<IClassFactory> classFactory;
    ASSERT_EQ(factory(classFactory), S_OK);
    void* object = reinterpret_cast<void*>(1);
    // Any outer object that is not null asks for aggregation; the factory itself serves as one
    // because it is at hand.
    EXPECT_EQ(classFactory->CreateInstance(reinterpret_cast<IUnknown*>(classFactory.get()),
                                           __uuidof(IMFActivate), &object),
              CLASS_E_NOAGGREGATION);
    EXPECT_EQ(object, nullptr);
    // With nowhere to put the result, the factory must answer E_POINTER and not write through the
    // null pointer.
    EXPECT_EQ(classFactory->CreateInstance(nullptr, __uuidof(IMFActivate), nullptr), E_POINTER);
    EXPECT_EQ(classFactory->LockServer(TRUE), S_OK);
    // The factory makes activate objects, not sources. A source comes only from ActivateObject, so
    // asking for one here finds no such interface.
    EXPECT_EQ(classFactory->CreateInstance(nullptr, __uuidof(IMFMediaSource), &object), E_NOINTERFACE);
}

TEST_F(Landscape, ActivateObjectAsksForAssociatedCameraSources) {
    ComPtr<IClassFactory> classFactory;
    ASSERT_EQ(factory(classFactory), S_OK);
    ComPtr<IMFActivate> activate;
    ASSERT_EQ(classFactory->CreateInstance(nullptr, __uuidof(IMFActivate), activate.putVoid()), S_OK);
    UINT32 value = 0;
    // The flag is there on a new activate object, before the caller has set any attribute.
    EXPECT_EQ(activate->GetUINT32(MF_VIRTUALCAMERA_PROVIDE_ASSOCIATED_CAMERA_SOURCES, &value), S_OK);
    EXPECT_EQ(value, 1u);
    // This object has neither path nor key yet. Getting E_POINTER and not MF_E_ATTRIBUTENOTFOUND
    // shows that the out pointer is checked first.
    EXPECT_EQ(activate->ActivateObject(__uuidof(IMFMediaSource), nullptr), E_POINTER);
}

// One set of camera attributes and the exact HRESULT that activation must return for it.
struct ActivationCase {
    const char* name;
    std::wstring path; // "<frames>" is replaced by the test's frame folder
    int keySize;       // -1: no key attribute
    bool pathPresent;
    HRESULT expected;
};

// Landscape is already a testing::Test, so only the parameter interface is added; TestWithParam
// would bring in a second Test base.
class Activation : public Landscape, public testing::WithParamInterface<ActivationCase> {};

TEST_P(Activation, AppliesThePolicy) {
    const auto& c = GetParam();
    ComPtr<IMFAttributes> camera;
    // The attributes are built by hand so that a row can leave one out or give the key a wrong
    // size.
    ASSERT_EQ(MFCreateAttributes(camera.put(), 2), S_OK);
    std::wstring path = c.path;
    // The marker has 8 characters, the length replaced below. The folder path has to end in a
    // separator, because the rows put the file name right behind the marker.
    if (const auto at = path.find(L"<frames>"); at != std::wstring::npos)
        path.replace(at, 8, folder.file(L""));
    if (c.pathPresent)
        camera->SetString(FRAME_FILE_PATH_ATTRIBUTE.as<GUID>(), path.c_str());
    // -1 leaves the key attribute out altogether, which is a different case from a key of the
    // wrong length.
    if (c.keySize >= 0) {
        const std::vector<UINT8> key(static_cast<std::size_t>(c.keySize), 9);
        camera->SetBlob(FRAME_KEY_ATTRIBUTE.as<GUID>(), key.data(), static_cast<UINT32>(key.size()));
    }
    ComPtr<IMFMediaSource> source;
    EXPECT_EQ(mfsim::activateSource(module, classId(), camera.get(), source), c.expected);
    // A refused activation must leave the pointer null and a successful one must set it; a code
    // alone would not show a half-made source.
    EXPECT_EQ(source == nullptr, FAILED(c.expected));
    if (source)
        source->Shutdown();
}

// Path and key are judged separately. A refused path or a 15-byte key gives E_ACCESSDENIED, while
// a missing attribute passes on the store's MF_E_ATTRIBUTENOTFOUND. The first row is the only one
// that activates, so the test's frame folder must itself satisfy the path policy.
INSTANTIATE_TEST_SUITE_P(
    Cases, Activation,
    testing::Values(ActivationCase{"hub_path", L"<frames>landscape.frame", 16, true, S_OK},
                    ActivationCase{"folder_lower_case", L"C:\\users\\zoltesystemcamera\\landscape.frame", 16,
                                   true, E_ACCESSDENIED},
                    ActivationCase{"unc", L"\\\\host\\share\\ZolteSystemCamera\\landscape.frame", 16, true,
                                   E_ACCESSDENIED},
                    ActivationCase{"relative", L"ZolteSystemCamera\\landscape.frame", 16, true,
                                   E_ACCESSDENIED},
                    ActivationCase{"eighteen_chars", L"C:\\ZolteSystemCam\\", 16, true, E_ACCESSDENIED},
                    ActivationCase{"parent_step", L"<frames>..\\landscape.frame", 16, true, E_ACCESSDENIED},
                    ActivationCase{"key_15_bytes", L"<frames>landscape.frame", 15, true, E_ACCESSDENIED},
                    // The store's own answer for a blob longer than the 16-byte buffer.
                    ActivationCase{"key_17_bytes", L"<frames>landscape.frame", 17, true,
                                   HRESULT_FROM_WIN32(ERROR_INSUFFICIENT_BUFFER)},
                    ActivationCase{"no_key", L"<frames>landscape.frame", -1, true, MF_E_ATTRIBUTENOTFOUND},
                    ActivationCase{"no_path", L"", 16, false, MF_E_ATTRIBUTENOTFOUND}),
    [](const auto& row) { return std::string(row.param.name); });

TEST_F(Landscape, SourceAttributesCarryProfilesAndNoPackageName) {
    // The variable must be set before activation, since the profile lines checked at the end are
    // logged while it runs. It is cleared straight afterwards so that later tests in this process
    // don't write to this log.
    const std::wstring log = folder.file(L"standin.log");
    ::SetEnvironmentVariableW(L"ZOLTE_MF_STANDIN_LOG", log.c_str());
    ComPtr<IMFAttributes> camera;
    ASSERT_EQ(mfsim::makeCameraAttributes(folder.file(L"landscape.frame"), testKey(3), camera), S_OK);
    ComPtr<IMFMediaSource> source;
    ASSERT_EQ(mfsim::activateSource(module, classId(), camera.get(), source), S_OK);
    ::SetEnvironmentVariableW(L"ZOLTE_MF_STANDIN_LOG", nullptr);

    ComPtr<IMFMediaSourceEx> sourceEx;
    ASSERT_EQ(source.as(sourceEx), S_OK);
    ComPtr<IMFAttributes> attributes;
    ASSERT_EQ(sourceEx->GetSourceAttributes(attributes.put()), S_OK);
    ComPtr<IMFSensorProfileCollection> profiles;
    // The collection is stored as an IUnknown attribute, so it is fetched by interface ID and
    // comes with a reference that the ComPtr releases.
    ASSERT_EQ(attributes->GetUnknown(MF_DEVICEMFT_SENSORPROFILE_COLLECTION,
                                     __uuidof(IMFSensorProfileCollection), profiles.putVoid()),
              S_OK);
    ASSERT_EQ(profiles->GetProfileCount(), 2u);
    // The profiles are checked by position, so adding them in another order fails here.
    const GUID expected[] = {KSCAMERAPROFILE_Legacy, KSCAMERAPROFILE_HighFrameRate};
    for (DWORD i = 0; i < 2; ++i) {
        ComPtr<IMFSensorProfile> profile;
        ASSERT_EQ(profiles->GetProfile(i, profile.put()), S_OK);
        SENSORPROFILEID id{};
        ASSERT_EQ(profile->GetProfileId(&id), S_OK);
        EXPECT_EQ(id.Type, expected[i]);
        EXPECT_EQ(id.Index, 0u);
    }
    UINT32 length = 0;
    // The attribute must be absent, not empty: an empty string would return S_OK with length 0.
    EXPECT_EQ(attributes->GetStringLength(MF_VIRTUALCAMERA_CONFIGURATION_APP_PACKAGE_FAMILY_NAME, &length),
              MF_E_ATTRIBUTENOTFOUND);
    EXPECT_EQ(MFGetAttributeUINT32(attributes.get(), MF_VIRTUALCAMERA_PROVIDE_ASSOCIATED_CAMERA_SOURCES, 0),
              1u);
    // The path was set on the camera attributes only. Finding it here shows that activation
    // carries the caller's attributes over to the source.
    EXPECT_EQ(attributes->GetStringLength(FRAME_FILE_PATH_ATTRIBUTE.as<GUID>(), &length), S_OK);

    // The filters are looked up in the log text, while the collection above is asked only for the
    // profile IDs.
    std::ifstream file{std::filesystem::path(log)};
    std::stringstream text;
    text << file.rdbuf();
    // Both profiles cover stream 0 and differ in the frame rate filter: at most 30/1 here, at
    // least 60/1 in the next check. On failure the whole log is printed.
    EXPECT_NE(text.str().find(
                  "profile {B4894D81-62B7-4EEC-8740-80658C4A9D3E} 0 filter 0 ((RES==;FRT<=30,1;SUT==))"),
              std::string::npos)
        << text.str();
    EXPECT_NE(text.str().find(
                  "profile {566E6113-8C35-48E7-B89F-D23FDC1219DC} 0 filter 0 ((RES==;FRT>=60,1;SUT==))"),
              std::string::npos)
        << text.str();
    source->Shutdown();
}

// Says for one interface whether the source and the stream must answer QueryInterface for it.
struct InterfaceCase {
    const char* name;
    GUID iid;
    bool onSource;
    bool onStream;
};

TEST_F(Landscape, InterfaceTable) {
    // The table also pins refusals: stream interfaces on the source, source interfaces on the
    // stream, and IMFActivate and IMFAttributes on both. A class that gains or loses an interface
    // needs its row changed.
    const InterfaceCase cases[] = {
        {"IUnknown", __uuidof(IUnknown), true, true},
        {"IAgileObject", __uuidof(IAgileObject), true, true},
        {"IMarshal", __uuidof(IMarshal), true, true},
        {"IMFMediaEventGenerator", __uuidof(IMFMediaEventGenerator), true, true},
        {"IMFMediaSource", __uuidof(IMFMediaSource), true, false},
        {"IMFMediaSourceEx", __uuidof(IMFMediaSourceEx), true, false},
        {"IMFGetService", __uuidof(IMFGetService), true, false},
        {"IKsControl", __uuidof(IKsControl), true, false},
        {"IMFSampleAllocatorControl", __uuidof(IMFSampleAllocatorControl), true, false},
        {"IMFMediaStream", __uuidof(IMFMediaStream), false, true},
        {"IMFMediaStream2", __uuidof(IMFMediaStream2), false, true},
        {"IMFActivate", __uuidof(IMFActivate), false, false},
        {"IMFAttributes", __uuidof(IMFAttributes), false, false},
    };
    ComPtr<IMFAttributes> camera;
    ASSERT_EQ(mfsim::makeCameraAttributes(folder.file(L"landscape.frame"), testKey(3), camera), S_OK);
    ComPtr<IMFMediaSource> source;
    ASSERT_EQ(mfsim::activateSource(module, classId(), camera.get(), source), S_OK);
    // Each test in this file that starts a source gives it an allocator first.
    ASSERT_EQ(mfsim::provideAllocator(source.get()), S_OK);
    ComPtr<IMFPresentationDescriptor> descriptor;
    ASSERT_EQ(source->CreatePresentationDescriptor(descriptor.put()), S_OK);
    ASSERT_EQ(descriptor->SelectStream(0), S_OK);
    PROPVARIANT start;
    // An empty PROPVARIANT as the start position means "from the current position", the usual
    // choice for a live source.
    PropVariantInit(&start);
    ASSERT_EQ(source->Start(descriptor.get(), &GUID_NULL, &start), S_OK);
    ComPtr<IMFMediaEvent> event;
    // Flag 0 makes GetEvent wait until an event is there. The first event after the first start
    // must be MENewStream, which is how a client gets the stream object.
    ASSERT_EQ(source->GetEvent(0, event.put()), S_OK);
    MediaEventType type = MEUnknown;
    event->GetType(&type);
    ASSERT_EQ(type, MENewStream);
    PROPVARIANT value;
    PropVariantInit(&value);
    ASSERT_EQ(event->GetValue(&value), S_OK);
    ASSERT_EQ(value.vt, VT_UNKNOWN);
    // The stream needs a reference of its own here, because PropVariantClear on the next line
    // releases the one held by the variant.
    ComPtr<IUnknown> stream(value.punkVal);
    PropVariantClear(&value);

    for (const auto& c : cases) {
        // The cast makes both pairs the same type, as a braced list in a range-for requires.
        for (auto [object, expected] : {std::pair{static_cast<IUnknown*>(source.get()), c.onSource},
                                        std::pair{stream.get(), c.onStream}}) {
            // Starts as a value that is not null, so a refusal that forgets to clear the pointer
            // is caught.
            void* answer = reinterpret_cast<void*>(1);
            const HRESULT hr = object->QueryInterface(c.iid, &answer);
            EXPECT_EQ(SUCCEEDED(hr), expected) << c.name;
            if (SUCCEEDED(hr))
                static_cast<IUnknown*>(answer)->Release();
            else
                EXPECT_EQ(answer, nullptr);
        }
    }
    // Identity: every interface leads back to one IUnknown.
    ComPtr<IUnknown> viaSource, viaKs;
    // COM identity: asking any interface of an object for IUnknown must give the same pointer. The
    // test goes there once from the source and once through IKsControl.
    ComPtr<IKsControl> ks;
    ASSERT_EQ(source.as(ks), S_OK);
    ASSERT_EQ(source.as(viaSource), S_OK);
    ASSERT_EQ(ks.as(viaKs), S_OK);
    EXPECT_EQ(viaSource.get(), viaKs.get());
    source->Shutdown();
}

TEST_F(Landscape, ShutdownObjectLeavesTheSourceRunning) {
    ComPtr<IMFAttributes> camera;
    ASSERT_EQ(mfsim::makeCameraAttributes(folder.file(L"landscape.frame"), testKey(3), camera), S_OK);
    ComPtr<IMFMediaSource> source;
    ComPtr<IMFActivate> activate;
    // The optional last argument also hands back the activate object, which this test needs after
    // the source exists.
    ASSERT_EQ(mfsim::activateSource(module, classId(), camera.get(), source, &activate), S_OK);
    ASSERT_EQ(mfsim::provideAllocator(source.get()), S_OK);
    ComPtr<IMFPresentationDescriptor> descriptor;
    ASSERT_EQ(source->CreatePresentationDescriptor(descriptor.put()), S_OK);
    PROPVARIANT start;
    PropVariantInit(&start);
    ASSERT_EQ(source->Start(descriptor.get(), nullptr, &start), S_OK);
    // ShutdownObject must not reach through to the source; the client that started it still owns
    // its end.
    EXPECT_EQ(activate->ShutdownObject(), S_OK);
    DWORD characteristics = 0;
    // A shut-down source would answer MF_E_SHUTDOWN here, so S_OK proves that it is still alive.
    EXPECT_EQ(source->GetCharacteristics(&characteristics), S_OK);
    EXPECT_EQ(source->Stop(), S_OK); // still started until now
    // Detaching is accepted too, and the source is then shut down directly, not through the
    // activate object.
    EXPECT_EQ(activate->DetachObject(), S_OK);
    source->Shutdown();
}

TEST_F(Landscape, CanUnloadOnlyAfterEveryObjectIsReleased) {
    // The starting point: with no objects out the module may unload, so an S_FALSE later comes
    // from what this test created.
    ASSERT_EQ(module.canUnloadNow(), S_OK);
    {
        ComPtr<IMFAttributes> camera;
        ASSERT_EQ(mfsim::makeCameraAttributes(folder.file(L"landscape.frame"), testKey(3), camera), S_OK);
        ComPtr<IMFMediaSource> source;
        ComPtr<IMFActivate> activate;
        ASSERT_EQ(mfsim::activateSource(module, classId(), camera.get(), source, &activate), S_OK);
        // With the activate object gone, only the source is left to keep the module loaded.
        activate.reset();
        EXPECT_EQ(module.canUnloadNow(), S_FALSE);
        // Shutdown ends the source's work but does not release it. Unloading at this point would
        // leave the caller with a pointer into unloaded code.
        source->Shutdown();
        EXPECT_EQ(module.canUnloadNow(), S_FALSE) << "the caller still holds the source";
    }
    // The inner scope has released its pointers by now, so S_OK means that no object of the module
    // is left.
    EXPECT_EQ(module.canUnloadNow(), S_OK);
}

// However the host leaves the module's objects (activation refused, source never shut down, a stream
// still held after its source went), releasing them all lets the module unload.
struct ReleaseCase {
    const char* name;
    int keySize; // 16 activates; anything else is refused
    // Needs a 16-byte key: the start branch uses the source without a null check.
    bool start;
    // False leaves out Shutdown, as a careless host would, so releasing the pointers has to be
    // enough.
    bool shutdown;
};

// Adds the waiting unload check to the Landscape fixture; each row is one way for a host to leave
// the objects behind.
class Release : public Landscape, public testing::WithParamInterface<ReleaseCase> {
protected:
    // Media Foundation's work queues may drop a reference a moment after the caller is done.
    HRESULT unloadVerdict() {
        // An upper limit, not a delay: the loop ends at the first S_OK. A real leak makes the test
        // wait the full 60 seconds before it fails.
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
        HRESULT hr = module.canUnloadNow();
        while (hr != S_OK && std::chrono::steady_clock::now() < deadline) {
            std::this_thread::yield();
            hr = module.canUnloadNow();
        }
        // Returns the last answer, so a leak shows up in the caller's check as S_FALSE.
        return hr;
    }
};

TEST_P(Release, LetsTheModuleUnload) {
    const auto& c = GetParam();
    ASSERT_EQ(module.canUnloadNow(), S_OK);
    {
        ComPtr<IMFAttributes> camera;
        ASSERT_EQ(MFCreateAttributes(camera.put(), 2), S_OK);
        const std::wstring path = folder.file(L"landscape.frame");
        camera->SetString(FRAME_FILE_PATH_ATTRIBUTE.as<GUID>(), path.c_str());
        // 15 bytes make activation fail after the attributes are in place, so this row checks that
        // a refused attempt leaves no object behind.
        const std::vector<UINT8> key(static_cast<std::size_t>(c.keySize), 9);
        camera->SetBlob(FRAME_KEY_ATTRIBUTE.as<GUID>(), key.data(), static_cast<UINT32>(key.size()));
        ComPtr<IMFMediaSource> source;
        ComPtr<IMFActivate> activate;
        const HRESULT activated = mfsim::activateSource(module, classId(), camera.get(), source, &activate);
        // Only the 16-byte rows may activate. Stopping here on a mismatch keeps the start branch
        // away from a null source.
        ASSERT_EQ(SUCCEEDED(activated), c.keySize == 16) << std::hex << activated;

        // Declared outside the start branch so that it can outlive the source, which is released
        // first below.
        ComPtr<IMFMediaStream> stream;
        if (c.start) {
            ASSERT_EQ(mfsim::provideAllocator(source.get()), S_OK);
            ComPtr<IMFPresentationDescriptor> descriptor;
            ASSERT_EQ(source->CreatePresentationDescriptor(descriptor.put()), S_OK);
            PROPVARIANT position;
            PropVariantInit(&position);
            ASSERT_EQ(source->Start(descriptor.get(), nullptr, &position), S_OK);
            ComPtr<IMFMediaEvent> event;
            ASSERT_EQ(source->GetEvent(0, event.put()), S_OK);
            PROPVARIANT value;
            PropVariantInit(&value);
            ASSERT_EQ(event->GetValue(&value), S_OK);
            ASSERT_EQ(value.vt, VT_UNKNOWN);
            // QueryInterface gives the stream its own reference before the variant's is released
            // in the next line.
            ASSERT_EQ(value.punkVal->QueryInterface(__uuidof(IMFMediaStream), stream.putVoid()), S_OK);
            PropVariantClear(&value);
            // The result is never collected, so the source is left with a request or an unread
            // event, and neither may keep the module loaded.
            ASSERT_EQ(stream->RequestSample(nullptr), S_OK);
        }
        // The source is null in the refused row, so it is tested before use.
        if (c.shutdown && source)
            source->Shutdown();
        // Source and activate object go first, on purpose: from here on, the stream is the only
        // pointer the test still holds to the module's objects.
        source.reset();
        activate.reset();
        if (stream) {
            EXPECT_EQ(module.canUnloadNow(), S_FALSE) << "the stream is still held";
            // The stream outlived its source: it answers as a shut-down stream, never with a dead source.
            ComPtr<IMFMediaSource> parent;
            // Expected whether or not Shutdown was called, so dropping the last outside reference
            // to the source must also leave the stream shut down.
            EXPECT_EQ(stream->GetMediaSource(parent.put()), MF_E_SHUTDOWN);
            EXPECT_EQ(parent, nullptr);
        }
    }
    // Checked after the scope has released the stream as well. It polls, because a work queue may
    // still hold a reference for a moment.
    EXPECT_EQ(unloadVerdict(), S_OK);
}

// The rows go from a refused activation to a full start and shutdown. The two started rows differ
// only in the Shutdown call, so a failure in just one of them points to that path.
INSTANTIATE_TEST_SUITE_P(Cases, Release,
                         testing::Values(ReleaseCase{"refused_key", 15, false, false},
                                         ReleaseCase{"activated_never_shut_down", 16, false, false},
                                         ReleaseCase{"started_never_shut_down", 16, true, false},
                                         ReleaseCase{"started_and_shut_down", 16, true, true}),
                         [](const auto& row) { return std::string(row.param.name); });

} // namespace
} // namespace zolte::mftest
