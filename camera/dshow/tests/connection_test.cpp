/*
 * Connects the capture pin to a Sample Grabber inside a filter graph and checks which type is
 * agreed, what a refusal leaves behind and when a connection may be broken. The fixture builds the
 * graph and finds the grabber's input pin; each test then restricts the grabber or extends the
 * graph as it needs. The current format is read back through IAMStreamConfig, so the tests also
 * cover how connecting and SetFormat influence each other. The last test walks the type enumerator
 * without connecting.
 */
#include <windows.h>

#include "camera_module.h"
#include "com_test_support.h"
#include "sample_grabber.h"

#include <dshow.h>
#include <gtest/gtest.h>
#include <uuids.h>

// Connection rules of the capture pin against the system's Sample Grabber, and its type enumerator.
namespace zolte::dshow::test {
namespace {

class ConnectionTest : public ComTest {
protected:
    void SetUp() override {
        // COM has to be initialized before the first CoCreateInstance below.
        ComTest::SetUp();
        camera = module.CreateFilter();
        ASSERT_TRUE(camera);
        capture = CapturePin(camera.get());
        ASSERT_EQ(capture.as(config), S_OK);
        ASSERT_EQ(::CoCreateInstance(CLSID_FilterGraph, nullptr, CLSCTX_INPROC_SERVER, IID_IGraphBuilder,
                                     graph.putVoid()),
                  S_OK);
        ASSERT_EQ(::CoCreateInstance(kClsidSampleGrabber, nullptr, CLSCTX_INPROC_SERVER, IID_IBaseFilter,
                                     grabberFilter.putVoid()),
                  S_OK);
        ASSERT_EQ(grabberFilter->QueryInterface(kIidSampleGrabber, grabber.putVoid()), S_OK);
        ASSERT_EQ(graph->AddFilter(camera.get(), L"Zolte Camera"), S_OK);
        ASSERT_EQ(graph->AddFilter(grabberFilter.get(), L"Grabber"), S_OK);
        ComPtr<IEnumPins> pins;
        ASSERT_EQ(grabberFilter->EnumPins(pins.put()), S_OK);
        // The grabber lists its input pin first and its output second. The count pointer may be
        // null because a single item is requested.
        ASSERT_EQ(pins->Next(1, grabberIn.put(), nullptr), S_OK);
    }
    void GrabOnly(const GUID& subtype) {
        // The fields left at zero place no demand on format or size, so the grabber filters by
        // subtype alone.
        AM_MEDIA_TYPE wanted{};
        wanted.majortype = MEDIATYPE_Video;
        wanted.subtype = subtype;
        ASSERT_EQ(grabber->SetMediaType(&wanted), S_OK);
    }
    GUID CurrentSubtype() {
        OwnedMediaType current;
        // GUID_NULL matches none of the expected subtypes, so a failed read shows up as a failed
        // comparison.
        return SUCCEEDED(config->GetFormat(&current.type)) ? current->subtype : GUID_NULL;
    }
    OwnedMediaType TypeAt(int index) {
        OwnedMediaType type;
        VIDEO_STREAM_CONFIG_CAPS caps;
        config->GetStreamCaps(index, &type.type, reinterpret_cast<BYTE*>(&caps));
        return type;
    }

    // Declared first and therefore destroyed last: the interface pointers below are released
    // before the DLL is unloaded.
    CameraModule module;
    ComPtr<IBaseFilter> camera, grabberFilter;
    ComPtr<IPin> capture, grabberIn;
    ComPtr<IAMStreamConfig> config;
    ComPtr<IGraphBuilder> graph;
    ComPtr<ISampleGrabber> grabber;
};

TEST_F(ConnectionTest, AgreesOnTheFirstTypeTheReceiverTakes) {
    GrabOnly(MEDIASUBTYPE_RGB24);
    // The null type leaves the choice to the pins. NV12 heads the list, but the grabber takes only
    // RGB24, so the negotiation has to move past it.
    ASSERT_EQ(capture->Connect(grabberIn.get(), nullptr), S_OK);
    AM_MEDIA_TYPE connected{};
    ASSERT_EQ(capture->ConnectionMediaType(&connected), S_OK);
    EXPECT_EQ(connected.subtype, MEDIASUBTYPE_RGB24);
    EXPECT_GT(VideoInfo(connected).bmiHeader.biHeight, 0) << "bottom-up comes before top-down";
    // ConnectionMediaType filled a local structure, so only the format block it points to is
    // freed; DeleteMediaType would free the structure as well.
    FreeMediaType(connected);
    // The agreed type has become the current one, so GetFormat reports it too.
    EXPECT_EQ(CurrentSubtype(), MEDIASUBTYPE_RGB24);

    EXPECT_EQ(capture->Connect(grabberIn.get(), nullptr), VFW_E_ALREADY_CONNECTED);
    OwnedMediaType rgb32 = TypeAt(2);
    // SetFormat checks the type before it looks at the connection, so this code shows that the
    // type was acceptable and only the connection stood in the way.
    EXPECT_EQ(config->SetFormat(rgb32.type), VFW_E_ALREADY_CONNECTED);
    EXPECT_EQ(CurrentSubtype(), MEDIASUBTYPE_RGB24);
    IPin* peer = nullptr;
    ASSERT_EQ(capture->ConnectedTo(&peer), S_OK);
    EXPECT_EQ(peer, grabberIn.get());
    // ConnectedTo added a reference for this raw pointer.
    peer->Release();
}

TEST_F(ConnectionTest, RefusedAttemptKeepsTheCurrentType) {
    GrabOnly(MEDIASUBTYPE_RGB24);
    int count = 0, size = 0;
    ASSERT_EQ(config->GetNumberOfCapabilities(&count, &size), S_OK);
    // There are five kinds of type for each size, grouped by kind, so count / 5 is the number of
    // sizes and two whole groups come first. One size gives index 2, two sizes give index 4.
    const int rgb32Index = 2 * (count / 5); // the first RGB32 bottom-up type
    OwnedMediaType rgb32 = TypeAt(rgb32Index);
    ASSERT_EQ(rgb32->subtype, MEDIASUBTYPE_RGB32);
    ASSERT_EQ(config->SetFormat(rgb32.type), S_OK);
    // With RGB32 current, type 0 (NV12) is listed in RGB32's place.
    OwnedMediaType nv12 = TypeAt(rgb32Index);
    ASSERT_EQ(nv12->subtype, MEDIASUBTYPE_NV12);
    // A fully specified type is the only one tried, and the grabber (RGB24 only) refuses it.
    EXPECT_TRUE(FAILED(capture->Connect(grabberIn.get(), nv12.type)));
    EXPECT_EQ(CurrentSubtype(), MEDIASUBTYPE_RGB32)
        << "the refused candidate did not replace the current type";
    IPin* peer = reinterpret_cast<IPin*>(1);
    EXPECT_EQ(capture->ConnectedTo(&peer), VFW_E_NOT_CONNECTED);
}

TEST_F(ConnectionTest, DisconnectOnlyWhileStopped) {
    GrabOnly(MEDIASUBTYPE_NV12);
    ComPtr<IBaseFilter> renderer;
    ASSERT_EQ(::CoCreateInstance(kClsidNullRenderer, nullptr, CLSCTX_INPROC_SERVER, IID_IBaseFilter,
                                 renderer.putVoid()),
              S_OK);
    // The grabber needs something downstream before the graph can stream, and the null renderer
    // simply discards the samples.
    ASSERT_EQ(graph->AddFilter(renderer.get(), L"Null"), S_OK);
    ComPtr<IEnumPins> pins;
    ComPtr<IPin> grabberOut, rendererIn;
    ASSERT_EQ(grabberFilter->EnumPins(pins.put()), S_OK);
    // Skips the grabber's input pin to reach its output.
    ASSERT_EQ(pins->Skip(1), S_OK);
    ASSERT_EQ(pins->Next(1, grabberOut.put(), nullptr), S_OK);
    ASSERT_EQ(renderer->EnumPins(pins.put()), S_OK);
    ASSERT_EQ(pins->Next(1, rendererIn.put(), nullptr), S_OK);
    // ConnectDirect inserts no converter between the pins, so the capture pin's own type reaches
    // the grabber.
    ASSERT_EQ(graph->ConnectDirect(capture.get(), grabberIn.get(), nullptr), S_OK);
    ASSERT_EQ(graph->ConnectDirect(grabberOut.get(), rendererIn.get(), nullptr), S_OK);
    ComPtr<IMediaFilter> graphFilter;
    ASSERT_EQ(graph.as(graphFilter), S_OK);
    // Without a reference clock, samples are not held back until their presentation time.
    ASSERT_EQ(graphFilter->SetSyncSource(nullptr), S_OK);
    ComPtr<IMediaControl> control;
    ASSERT_EQ(graph.as(control), S_OK);
    // Pausing may finish asynchronously and return S_FALSE, so any success code is accepted.
    ASSERT_TRUE(SUCCEEDED(control->Pause()));
    EXPECT_EQ(capture->Disconnect(), VFW_E_NOT_STOPPED);
    ASSERT_TRUE(SUCCEEDED(control->Stop()));
    EXPECT_EQ(capture->Disconnect(), S_OK);
    // Nothing is connected any more, which is reported as S_FALSE and not as an error.
    EXPECT_EQ(capture->Disconnect(), S_FALSE);
}

TEST_F(ConnectionTest, ReceivingFromAnotherOutputPinIsRefused) {
    ComPtr<IEnumPins> pins;
    ComPtr<IPin> grabberOut;
    ASSERT_EQ(grabberFilter->EnumPins(pins.put()), S_OK);
    ASSERT_EQ(pins->Skip(1), S_OK);
    ASSERT_EQ(pins->Next(1, grabberOut.put(), nullptr), S_OK);
    // The type is one the pin itself offers, so the refusal below can only be about direction.
    OwnedMediaType type = TypeAt(0);
    EXPECT_EQ(capture->ReceiveConnection(grabberOut.get(), type.type), VFW_E_INVALID_DIRECTION);
}

TEST_F(ConnectionTest, MediaTypeEnumeratorWalksByPosition) {
    int count = 0, size = 0;
    ASSERT_EQ(config->GetNumberOfCapabilities(&count, &size), S_OK);
    ComPtr<IEnumMediaTypes> types;
    ASSERT_EQ(capture->EnumMediaTypes(types.put()), S_OK);
    AM_MEDIA_TYPE* got[16] = {};
    EXPECT_EQ(types->Next(2, got, nullptr), E_POINTER) << "more than one item needs a count";
    ULONG fetched = 0;
    ASSERT_EQ(types->Next(3, got, &fetched), S_OK);
    EXPECT_EQ(fetched, 3u);
    for (ULONG i = 0; i < fetched; ++i)
        DeleteMediaType(got[i]);
    // Cloned at position 3, before the original moves on.
    ComPtr<IEnumMediaTypes> clone;
    ASSERT_EQ(types->Clone(clone.put()), S_OK);
    // From position 3, skipping count items overshoots the end whatever count is; with 5 types the
    // target would be 8.
    EXPECT_EQ(types->Skip(ULONG(count)), S_FALSE) << "skipping past the end";
    EXPECT_EQ(types->Next(1, got, &fetched), S_FALSE);
    EXPECT_EQ(fetched, 0u);
    // The clone continues where the original was when cloned.
    ASSERT_EQ(clone->Next(16, got, &fetched), S_FALSE);
    // With 5 types, the clone delivers the 2 after position 3. That is fewer than the 16
    // requested, hence S_FALSE above.
    EXPECT_EQ(fetched, ULONG(count - 3));
    for (ULONG i = 0; i < fetched; ++i)
        DeleteMediaType(got[i]);
    ASSERT_EQ(types->Reset(), S_OK);
    ASSERT_EQ(types->Next(1, got, nullptr), S_OK);
    // No format was set and nothing was connected, so the current type is still type 0 from the
    // pin's constructor.
    EXPECT_EQ(got[0]->subtype, MEDIASUBTYPE_NV12) << "the current type comes first";
    DeleteMediaType(got[0]);
}

} // namespace
} // namespace zolte::dshow::test
