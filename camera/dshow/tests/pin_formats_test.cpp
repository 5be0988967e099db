/*
 * Drives the camera's capture pin through its COM interfaces and checks which media types it
 * offers, how it describes them and which it accepts or refuses. The tests take a filter from the
 * loaded module, then its capture pin and stream configuration interface, and compare the answers
 * with fixed values. Only one test creates a frame region; the other format tests rely on the
 * ten-entry list, whose order also gives the indexes passed to GetStreamCaps. Tests do not share a
 * pin, because setting a format reorders that pin's list.
 */
#include <windows.h>

#include "camera_module.h"
#include "com_test_support.h"
#include "test_picture.h"

#include <cstring>
#include <dshow.h>
#include <gtest/gtest.h>
#include <uuids.h>
#include <vector>
#include <zolte/tools/frame_region_writer.h>

// The pin's formats and capture interfaces through the real DLL, with and without the shared region.
namespace zolte::dshow::test {
namespace {

// The height keeps its sign, so a top-down RGB type (negative height) differs from the bottom-up
// one of the same size.
struct Format {
    GUID subtype;
    LONG width, height;
    WORD bitCount;
};

// Asks for one type at a time until Next returns anything but S_OK. If no enumerator can be had
// the list is empty, which the size check in ExpectFormats then reports.
std::vector<Format> EnumeratedFormats(IPin* pin) {
    std::vector<Format> formats;
    ComPtr<IEnumMediaTypes> types;
    if (FAILED(pin->EnumMediaTypes(types.put())))
        return formats;
    AM_MEDIA_TYPE* type = nullptr;
    while (types->Next(1, &type, nullptr) == S_OK) {
        const auto& vih = VideoInfo(*type);
        formats.push_back(
            {type->subtype, vih.bmiHeader.biWidth, vih.bmiHeader.biHeight, vih.bmiHeader.biBitCount});
        // The fields are copied out first, because vih refers to memory that belongs to the type
        // freed here.
        DeleteMediaType(type);
    }
    return formats;
}

void ExpectFormats(const std::vector<Format>& got, const std::vector<Format>& expected) {
    // Equal sizes keep expected[i] in range below. A failure here leaves only this helper; the
    // calling test goes on.
    ASSERT_EQ(got.size(), expected.size());
    for (std::size_t i = 0; i < got.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(got[i].subtype, expected[i].subtype);
        EXPECT_EQ(got[i].width, expected[i].width);
        EXPECT_EQ(got[i].height, expected[i].height);
        EXPECT_EQ(got[i].bitCount, expected[i].bitCount);
    }
}

// Five variants, each landscape then portrait, so index 0 is NV12 1280 x 720, index 2 is RGB24
// 1280 x 720 and index 9 is top-down RGB32 720 x 1280. Tests below use these positions as stream
// capability indexes, so a reordering must be carried over to them.
const std::vector<Format> kNoRegionFormats = {
    {MEDIASUBTYPE_NV12, 1280, 720, 12},   {MEDIASUBTYPE_NV12, 720, 1280, 12},
    {MEDIASUBTYPE_RGB24, 1280, 720, 24},  {MEDIASUBTYPE_RGB24, 720, 1280, 24},
    {MEDIASUBTYPE_RGB32, 1280, 720, 32},  {MEDIASUBTYPE_RGB32, 720, 1280, 32},
    {MEDIASUBTYPE_RGB24, 1280, -720, 24}, {MEDIASUBTYPE_RGB24, 720, -1280, 24},
    {MEDIASUBTYPE_RGB32, 1280, -720, 32}, {MEDIASUBTYPE_RGB32, 720, -1280, 32},
};

class PinFormatsTest : public ComTest {
protected:
    void SetUp() override {
        ComTest::SetUp();
        // A fatal failure in SetUp keeps the test body from running, so no test calls into a
        // module that did not load.
        ASSERT_TRUE(module.loaded());
    }
    struct Pin {
        ComPtr<IBaseFilter> filter;
        ComPtr<IPin> pin;
        ComPtr<IAMStreamConfig> config;
    };
    // Failures are not reported here: without a pin, config stays empty, and the tests check it
    // before use. The result holds the filter as well, keeping it referenced as long as the pin.
    Pin CreatePin() {
        Pin p;
        p.filter = module.CreateFilter();
        p.pin = CapturePin(p.filter.get());
        if (p.pin)
            p.pin.as(p.config);
        return p;
    }
    CameraModule module;
};

TEST_F(PinFormatsTest, WithoutRegionBothWideSizesInVariantOrder) {
    Pin p = CreatePin();
    ASSERT_TRUE(p.config);
    int count = 0, size = 0;
    ASSERT_EQ(p.config->GetNumberOfCapabilities(&count, &size), S_OK);
    // Five variants times two sizes; 128 is the size of VIDEO_STREAM_CONFIG_CAPS, which callers
    // use to allocate their buffer.
    EXPECT_EQ(count, 10);
    EXPECT_EQ(size, 128);
    ExpectFormats(EnumeratedFormats(p.pin.get()), kNoRegionFormats);
}

TEST_F(PinFormatsTest, RegionSizeDecidesTheOfferedSize) {
    struct Case {
        int width, height;
        LONG offeredWidth, offeredHeight;
    };
    // The shorter side becomes 720 and the shape is kept: 1440 x 1080 shrinks by 2/3 to 960 x 720,
    // while 720 x 1280 already fits and stays.
    const Case cases[] = {{1920, 1080, 1280, 720},
                          {1440, 1080, 960, 720},
                          {960, 720, 960, 720},
                          {1080, 1440, 720, 960},
                          {720, 1280, 720, 1280}};
    auto writer = tools::FrameRegionWriter::create();
    ASSERT_TRUE(writer);
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.width << "x" << c.height);
        // A black frame (tick 0) is enough: only the header's size counts.
        writer->publishBlack(c.width, c.height);
        // The pin is created after the publish, so it meets a region that already holds this
        // case's size.
        Pin p = CreatePin();
        ASSERT_TRUE(p.config);
        int count = 0, size = 0;
        ASSERT_EQ(p.config->GetNumberOfCapabilities(&count, &size), S_OK);
        // One size instead of two leaves only the five variants.
        EXPECT_EQ(count, 5);
        const LONG w = c.offeredWidth, h = c.offeredHeight;
        ExpectFormats(EnumeratedFormats(p.pin.get()), {{MEDIASUBTYPE_NV12, w, h, 12},
                                                       {MEDIASUBTYPE_RGB24, w, h, 24},
                                                       {MEDIASUBTYPE_RGB32, w, h, 32},
                                                       {MEDIASUBTYPE_RGB24, w, -h, 24},
                                                       {MEDIASUBTYPE_RGB32, w, -h, 32}});
    }
}

TEST_F(PinFormatsTest, SetFormatMovesTheTypeToTheFront) {
    Pin p = CreatePin();
    ASSERT_TRUE(p.config);
    VIDEO_STREAM_CONFIG_CAPS caps;
    OwnedMediaType rgb32TopDown;
    ASSERT_EQ(p.config->GetStreamCaps(9, &rgb32TopDown.type, reinterpret_cast<BYTE*>(&caps)), S_OK);
    ASSERT_EQ(p.config->SetFormat(rgb32TopDown.type), S_OK);

    OwnedMediaType current;
    ASSERT_EQ(p.config->GetFormat(&current.type), S_OK);
    EXPECT_EQ(current->subtype, MEDIASUBTYPE_RGB32);
    EXPECT_EQ(VideoInfo(*current.type).bmiHeader.biHeight, -1280);

    std::vector<Format> expected = kNoRegionFormats;
    // The chosen type trades places with the first one instead of pushing the rest down, so
    // entries 1 to 8 keep their indexes.
    std::swap(expected[0], expected[9]);
    ExpectFormats(EnumeratedFormats(p.pin.get()), expected);

    // GetStreamCaps must follow the same new order as the enumeration: index 9 now gives the NV12
    // 1280 x 720 type that was at 0.
    OwnedMediaType atNine;
    ASSERT_EQ(p.config->GetStreamCaps(9, &atNine.type, reinterpret_cast<BYTE*>(&caps)), S_OK);
    EXPECT_EQ(atNine->subtype, MEDIASUBTYPE_NV12);
    EXPECT_EQ(caps.InputSize.cx, 1280);
    EXPECT_EQ(caps.InputSize.cy, 720);
}

TEST_F(PinFormatsTest, StreamCapsDescribeEachType) {
    Pin p = CreatePin();
    ASSERT_TRUE(p.config);
    for (int i = 0; i < 10; ++i) {
        SCOPED_TRACE(i);
        VIDEO_STREAM_CONFIG_CAPS caps;
        // A non-zero fill makes a field the pin forgot to write show up, even where the expected
        // value is 0.
        std::memset(&caps, 0xCC, sizeof caps);
        OwnedMediaType type;
        ASSERT_EQ(p.config->GetStreamCaps(i, &type.type, reinterpret_cast<BYTE*>(&caps)), S_OK);
        const auto& vih = VideoInfo(*type.type);
        // Top-down types have a negative biHeight, but the capability sizes are positive.
        const LONG w = vih.bmiHeader.biWidth, h = std::abs(vih.bmiHeader.biHeight);
        EXPECT_EQ(caps.guid, FORMAT_VideoInfo);
        EXPECT_EQ(caps.VideoStandard, 0u);
        for (const SIZE s : {caps.InputSize, caps.MinCroppingSize, caps.MaxCroppingSize, caps.MinOutputSize,
                             caps.MaxOutputSize}) {
            EXPECT_EQ(s.cx, w);
            EXPECT_EQ(s.cy, h);
        }
        EXPECT_EQ(caps.CropGranularityX, 0);
        EXPECT_EQ(caps.OutputGranularityY, 0);
        // Intervals count 100 ns units, so these are 30 and 15 frames per second. The bit rates
        // follow as bytes x 8 x 15 = 120 and bytes x 8 x 30 = 240; a 1280 x 720 RGB32 image of
        // 3,686,400 bytes gives at most 884,736,000, which fits a LONG.
        EXPECT_EQ(caps.MinFrameInterval, 333333);
        EXPECT_EQ(caps.MaxFrameInterval, 666667);
        EXPECT_EQ(caps.MinBitsPerSecond, LONG(vih.bmiHeader.biSizeImage * 120));
        EXPECT_EQ(caps.MaxBitsPerSecond, LONG(vih.bmiHeader.biSizeImage * 240));
        EXPECT_EQ(vih.dwBitRate, vih.bmiHeader.biSizeImage * 240);
        EXPECT_EQ(vih.AvgTimePerFrame, 333333);
        EXPECT_EQ(type->lSampleSize, vih.bmiHeader.biSizeImage);
    }
    VIDEO_STREAM_CONFIG_CAPS caps;
    // Held in a raw pointer and not in an OwnedMediaType, since address 1 is no allocation and
    // must not be freed.
    AM_MEDIA_TYPE* type = reinterpret_cast<AM_MEDIA_TYPE*>(1);
    EXPECT_EQ(p.config->GetStreamCaps(10, &type, reinterpret_cast<BYTE*>(&caps)), E_INVALIDARG);
    EXPECT_EQ(p.config->GetStreamCaps(-1, &type, reinterpret_cast<BYTE*>(&caps)), E_INVALIDARG);
    EXPECT_EQ(p.config->GetStreamCaps(0, nullptr, reinterpret_cast<BYTE*>(&caps)), E_POINTER);
    EXPECT_EQ(p.config->GetStreamCaps(0, &type, nullptr), E_POINTER);
    int count = 0;
    EXPECT_EQ(p.config->GetNumberOfCapabilities(&count, nullptr), E_POINTER);
    EXPECT_EQ(p.config->GetFormat(nullptr), E_POINTER);
    EXPECT_EQ(p.config->SetFormat(nullptr), E_POINTER);
}

TEST_F(PinFormatsTest, SetFormatRefusesBrokenTypesUnchanged) {
    Pin p = CreatePin();
    ASSERT_TRUE(p.config);
    // Each case takes the valid type at baseIndex and spoils one field of it, so a refusal can
    // only come from that field. The interval 666668 is one above the longest allowed, and 87
    // bytes is one short of a VIDEOINFOHEADER.
    struct Case {
        const char* name;
        int baseIndex;
        void (*edit)(AM_MEDIA_TYPE&);
    };
    const Case cases[] = {
        {"frame interval 666668", 0,
         [](AM_MEDIA_TYPE& t) { reinterpret_cast<VIDEOINFOHEADER*>(t.pbFormat)->AvgTimePerFrame = 666668; }},
        {"NV12 with a negative height", 0,
         [](AM_MEDIA_TYPE& t) { reinterpret_cast<VIDEOINFOHEADER*>(t.pbFormat)->bmiHeader.biHeight = -720; }},
        {"RGB24 with compression NV12", 2,
         [](AM_MEDIA_TYPE& t) {
             reinterpret_cast<VIDEOINFOHEADER*>(t.pbFormat)->bmiHeader.biCompression = 0x3231564E;
         }},
        {"short format block", 0, [](AM_MEDIA_TYPE& t) { t.cbFormat = 87; }},
        {"audio", 0, [](AM_MEDIA_TYPE& t) { t.majortype = MEDIATYPE_Audio; }},
        {"YUY2", 0, [](AM_MEDIA_TYPE& t) { t.subtype = MEDIASUBTYPE_YUY2; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        VIDEO_STREAM_CONFIG_CAPS caps;
        OwnedMediaType type;
        ASSERT_EQ(p.config->GetStreamCaps(c.baseIndex, &type.type, reinterpret_cast<BYTE*>(&caps)), S_OK);
        const ULONG realSize = type->cbFormat;
        c.edit(*type.type);
        EXPECT_EQ(p.config->SetFormat(type.type), E_INVALIDARG);
        EXPECT_EQ(p.pin->QueryAccept(type.type), S_FALSE);
        // Only the stated length was changed, not the block, so the true length is put back before
        // the owner releases the type.
        type->cbFormat = realSize;
        OwnedMediaType current;
        // All cases share one pin, so a wrongly accepted type would also show here as the current
        // one.
        ASSERT_EQ(p.config->GetFormat(&current.type), S_OK);
        EXPECT_EQ(current->subtype, MEDIASUBTYPE_NV12) << "the current type stays";
        EXPECT_EQ(VideoInfo(*current.type).bmiHeader.biWidth, 1280);
    }
}

TEST_F(PinFormatsTest, PinCategoryProperty) {
    Pin p = CreatePin();
    ComPtr<IKsPropertySet> props;
    ASSERT_EQ(p.pin.as(props), S_OK);
    GUID category{};
    DWORD returned = 0;
    EXPECT_EQ(props->Get(AMPROPSETID_Pin, AMPROPERTY_PIN_CATEGORY, nullptr, 0, &category, sizeof category,
                         &returned),
              S_OK);
    EXPECT_EQ(category, PIN_CATEGORY_CAPTURE);
    EXPECT_EQ(returned, 16u);

    // Cleared so that the 16 must come from this call: a buffer one byte short of a GUID fails but
    // still reports the size needed.
    returned = 0;
    EXPECT_EQ(props->Get(AMPROPSETID_Pin, AMPROPERTY_PIN_CATEGORY, nullptr, 0, &category, 15, &returned),
              E_UNEXPECTED);
    EXPECT_EQ(returned, 16u);
    // A null buffer with a place for the size is a plain size query; with both null there is
    // nothing to answer into.
    EXPECT_EQ(props->Get(AMPROPSETID_Pin, AMPROPERTY_PIN_CATEGORY, nullptr, 0, nullptr, 0, &returned), S_OK);
    EXPECT_EQ(props->Get(AMPROPSETID_Pin, AMPROPERTY_PIN_CATEGORY, nullptr, 0, nullptr, 0, nullptr),
              E_POINTER);
    // An unknown property in the right set and an unknown set give the same error.
    EXPECT_EQ(props->Get(AMPROPSETID_Pin, 1, nullptr, 0, &category, 16, &returned), HRESULT(0x80070492));
    EXPECT_EQ(props->Get(PIN_CATEGORY_CAPTURE, 0, nullptr, 0, &category, 16, &returned), HRESULT(0x80070492));
    EXPECT_EQ(props->Set(AMPROPSETID_Pin, AMPROPERTY_PIN_CATEGORY, nullptr, 0, &category, 16), E_NOTIMPL);

    // Starts at a value that neither answer has, so both the GET flag and the later 0 for an
    // unknown property must have been written by the pin.
    DWORD support = 7;
    EXPECT_EQ(props->QuerySupported(AMPROPSETID_Pin, AMPROPERTY_PIN_CATEGORY, &support), S_OK);
    EXPECT_EQ(support, DWORD(KSPROPERTY_SUPPORT_GET));
    EXPECT_EQ(props->QuerySupported(AMPROPSETID_Pin, 5, &support), HRESULT(0x80070492));
    EXPECT_EQ(support, 0u);
    EXPECT_EQ(props->QuerySupported(AMPROPSETID_Pin, AMPROPERTY_PIN_CATEGORY, nullptr), E_POINTER);
}

} // namespace
} // namespace zolte::dshow::test
