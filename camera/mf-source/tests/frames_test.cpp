// Pictures end to end: a frame file written with the hub's protocol, the source activated as the Frame
// Server does, and samples read through the platform's source reader in NV12 and RGB32.
#include "mf_test_support.h"

#include <cstring>
#include <gtest/gtest.h>
#include <mfapi.h>
#include <string>
#include <vector>
#include <zolte/com/com_ptr.h>
#include <zolte/mfsim/frame_server.h>

using zolte::com::ComPtr;

namespace zolte::mftest {
namespace {

const auto* const g_environment = testing::AddGlobalTestEnvironment(new MediaFoundationEnvironment(true));

// A colour as NV12 stores it in limited range: Y runs from 16 (black) to 235 (white), and U and V
// are neutral at 128.
struct Yuv {
    std::uint8_t y, u, v;
};

// Reads `count` samples of `module` through the source reader.
std::vector<mfsim::Sample> readSamples(const std::wstring& moduleName, const OrientationInfo& build,
                                       const std::wstring& framePath, const FrameKey& key,
                                       const GUID& subtype, int count = 2,
                                       mfsim::StreamChoice choice = mfsim::StreamChoice::ReaderDefault) {
    // Declared before the source, so the source is released while the module object still exists.
    mfsim::SourceModule module;
    EXPECT_EQ(module.load(modulePath(moduleName)), S_OK);
    ComPtr<IMFAttributes> camera;
    EXPECT_EQ(mfsim::makeCameraAttributes(framePath, key, camera), S_OK);
    ComPtr<IMFMediaSource> source;
    EXPECT_EQ(mfsim::activateSource(module, build.mfSourceClassId.as<GUID>(), camera.get(), source), S_OK);
    std::vector<mfsim::Sample> samples;
    // The function returns a value and so cannot use ASSERT. An empty result makes the caller's
    // check of the sample count stop the test.
    if (!source)
        return samples;
    // Has to come before reading, since the source refuses to start without an allocator.
    EXPECT_EQ(mfsim::provideAllocator(source.get()), S_OK);
    EXPECT_EQ(
        mfsim::readWithSourceReader(source.get(), subtype, build.width, build.height, count, samples, choice),
        S_OK);
    // Whoever activates a media source has to shut it down; releasing the pointer alone is not
    // enough.
    source->Shutdown();
    return samples;
}

// Pixels lie in memory as B, G, R and a fourth byte that must be 255. Wrong pixels are counted, so
// a bad picture gives one message and not one for each pixel.
void expectSolidRgb32(const mfsim::Sample& sample, std::uint8_t b, std::uint8_t g, std::uint8_t r) {
    // Also protects the message below, which reads the first pixel.
    ASSERT_FALSE(sample.picture.empty());
    std::size_t wrong = 0;
    for (std::size_t i = 0; i < sample.picture.size(); i += 4)
        wrong += sample.picture[i] != b || sample.picture[i + 1] != g || sample.picture[i + 2] != r ||
                 sample.picture[i + 3] != 255;
    EXPECT_EQ(wrong, 0u) << "first pixel " << int(sample.picture[0]) << "," << int(sample.picture[1]) << ","
                         << int(sample.picture[2]) << "," << int(sample.picture[3]);
}

// NV12 is a full-size Y plane followed by U and V pairs, one pair for each 2 x 2 block. For 1280 x
// 720 that is 921,600 + 460,800 = 1,382,400 bytes.
void expectSolidNv12(const mfsim::Sample& sample, std::uint32_t width, std::uint32_t height, Yuv expected) {
    const std::size_t lumaBytes = std::size_t{width} * height;
    // The exact size also shows that the rows are packed without padding, which the indexing below
    // relies on.
    ASSERT_EQ(sample.picture.size(), lumaBytes * 3 / 2);
    std::size_t wrong = 0;
    for (std::size_t i = 0; i < lumaBytes; ++i)
        wrong += sample.picture[i] != expected.y;
    for (std::size_t i = lumaBytes; i < sample.picture.size(); i += 2)
        wrong += sample.picture[i] != expected.u || sample.picture[i + 1] != expected.v;
    EXPECT_EQ(wrong, 0u) << "Y " << int(sample.picture[0]) << " U " << int(sample.picture[lumaBytes]) << " V "
                         << int(sample.picture[lumaBytes + 1]);
}

// The two bounds enclose activation and reading as a whole, so every sample has to be stamped
// within that span.
void expectTimes(const std::vector<mfsim::Sample>& samples, LONGLONG before, LONGLONG after) {
    for (const auto& sample : samples) {
        EXPECT_EQ(sample.duration, 333333);
        EXPECT_GE(sample.time, before);
        EXPECT_LE(sample.time, after);
    }
}

// ---- Colours ---------------------------------------------------------------------------------------------

struct ColourCase {
    const char* name;
    // Listed as red, green, blue, while the frame writer and the RGB32 check take blue first.
    std::uint8_t r, g, b;
    Yuv yuv;
};

class Colours : public testing::TestWithParam<ColourCase> {
protected:
    FrameFolder folder;
    const OrientationInfo& build = orientationInfo(CameraOrientation::Landscape);
};

TEST_P(Colours, ReachTheReaderInBothFormats) {
    const auto& c = GetParam();
    const auto key = testKey(11);
    const std::wstring path = folder.file(L"landscape.frame");
    TestFrameFile writer(path, build.width, build.height, key);
    // Declared after the writer and so destroyed before it. It stays in place for both reads
    // below, because a picture whose tick is 1000 ms old is shown as black.
    const LiveFrameFeed feed(writer, writer.solid(c.b, c.g, c.r));
    // Each format gets a newly activated source, so nothing negotiated for the first carries over
    // to the second.
    for (const GUID& subtype : {MFVideoFormat_RGB32, MFVideoFormat_NV12}) {
        const LONGLONG before = MFGetSystemTime();
        const auto samples = readSamples(L"ZolteMfLandscape", build, path, key, subtype);
        const LONGLONG after = MFGetSystemTime();
        ASSERT_EQ(samples.size(), 2u);
        expectTimes(samples, before, after);
        for (const auto& sample : samples) {
            if (subtype == MFVideoFormat_RGB32)
                expectSolidRgb32(sample, c.b, c.g, c.r);
            else
                expectSolidNv12(sample, build.width, build.height, c.yuv);
        }
    }
}

// The expected values agree with the usual BT.601 integer formula. For red, Y is ((66 * 255 + 128)
// >> 8) + 16 = 66 + 16 = 82.
INSTANTIATE_TEST_SUITE_P(Table, Colours,
                         testing::Values(ColourCase{"white", 255, 255, 255, {235, 128, 128}},
                                         ColourCase{"red", 255, 0, 0, {82, 90, 240}},
                                         ColourCase{"green", 0, 255, 0, {144, 54, 34}},
                                         ColourCase{"blue", 0, 0, 255, {41, 240, 110}}),
                         [](const auto& row) { return std::string(row.param.name); });

// The reader's default use selects no stream itself: the source's own default configuration must.
class StreamSelection : public testing::TestWithParam<mfsim::StreamChoice> {};

TEST_P(StreamSelection, SamplesArrive) {
    FrameFolder folder;
    const auto& build = orientationInfo(CameraOrientation::Landscape);
    const auto key = testKey(15);
    const std::wstring path = folder.file(L"landscape.frame");
    TestFrameFile writer(path, build.width, build.height, key);
    // The arguments are blue, green, red, so this is red, hence 82, 90, 240 below.
    const LiveFrameFeed feed(writer, writer.solid(0, 0, 255));
    const auto samples =
        readSamples(L"ZolteMfLandscape", build, path, key, MFVideoFormat_NV12, 2, GetParam());
    ASSERT_EQ(samples.size(), 2u);
    // The second sample is the one compared, so the stream also has to keep delivering after its
    // first.
    expectSolidNv12(samples[1], build.width, build.height, {82, 90, 240});
}

INSTANTIATE_TEST_SUITE_P(Ways, StreamSelection,
                         testing::Values(mfsim::StreamChoice::ReaderDefault,
                                         mfsim::StreamChoice::SelectedByCaller),
                         [](const auto& row) {
                             return row.param == mfsim::StreamChoice::ReaderDefault ? "reader_default"
                                                                                    : "selected_by_caller";
                         });

// Uses rows of different colours, because a solid picture cannot show which row the chroma is
// taken from.
TEST(Chroma, ComesFromTheLowerRowOfEachPair) {
    FrameFolder folder;
    const auto& build = orientationInfo(CameraOrientation::Landscape43);
    const auto key = testKey(12);
    const std::wstring path = folder.file(L"landscape43.frame");
    TestFrameFile writer(path, build.width, build.height, key);
    // Even rows red, odd rows blue: every 2 x 2 block is red above blue.
    std::vector<std::uint8_t> pixels(build.payloadSize());
    for (std::uint32_t y = 0; y < build.height; ++y)
        for (std::uint32_t x = 0; x < build.width; ++x) {
            // Four bytes a pixel, rows packed: at 960 wide, row 1 starts at byte 960 * 4 = 3840.
            std::uint8_t* p = &pixels[(y * build.width + x) * 4];
            p[0] = y % 2 ? 255 : 0;
            p[1] = 0;
            p[2] = y % 2 ? 0 : 255;
            p[3] = 255;
        }
    const LiveFrameFeed feed(writer, pixels);
    const auto samples = readSamples(L"ZolteMfLandscape43", build, path, key, MFVideoFormat_NV12, 1);
    ASSERT_EQ(samples.size(), 1u);
    const auto& picture = samples[0].picture;
    const std::size_t lumaBytes = std::size_t{build.width} * build.height;
    // The red and the blue row share one U and V pair. Averaging them would give a U of (90 + 240)
    // / 2 = 165; the 240 expected below is blue's alone.
    EXPECT_EQ(picture[0], 82);              // red
    EXPECT_EQ(picture[build.width], 41);    // blue, next row
    EXPECT_EQ(picture[lumaBytes], 240);     // blue's U
    EXPECT_EQ(picture[lumaBytes + 1], 110); // blue's V
    // The last two bytes are the U and V of the bottom right block, so this checks that the rule
    // holds to the end of the picture.
    EXPECT_EQ(picture[picture.size() - 2], 240);
}

// ---- Black -----------------------------------------------------------------------------------------------

struct BlackCase {
    const char* name;
    // Plain ASCII, because the test widens it character by character.
    const char* module;
    // Decides the class that is activated and the size that is read.
    CameraOrientation build;
    // The size the frame file is written in. Where it differs from build, the mismatch is the
    // reason for black.
    CameraOrientation file;
    // False leaves the path without a file, and the file's size and key then play no part.
    bool writeFile;
    bool otherKey;
    int tickAge; // ms before now; -1 writes the black tick 0
};

class Black : public testing::TestWithParam<BlackCase> {};

TEST_P(Black, ReplacesAnUnusableFile) {
    const auto& c = GetParam();
    FrameFolder folder;
    const auto& build = orientationInfo(c.build);
    const auto& fileSize = orientationInfo(c.file);
    const auto key = testKey(13);
    const std::wstring path = folder.file(L"camera.frame");
    // Held until both reads are done, so the file stays open in its writer as it would with a
    // running hub.
    std::unique_ptr<TestFrameFile> writer;
    if (c.writeFile) {
        writer = std::make_unique<TestFrameFile>(path, fileSize.width, fileSize.height,
                                                 c.otherKey ? testKey(14) : key);
        // White, so that any picture taken from the file would fail the checks for black. An age
        // of 1000 writes the current tick less 1000.
        writer->writeSolid(255, 255, 255,
                           c.tickAge < 0 ? 0 : liveTick() - static_cast<std::uint64_t>(c.tickAge));
    }
    const std::wstring module(c.module, c.module + std::strlen(c.module));
    auto rgb = readSamples(module, build, path, key, MFVideoFormat_RGB32, 1);
    ASSERT_EQ(rgb.size(), 1u);
    expectSolidRgb32(rgb[0], 0, 0, 0);
    auto nv12 = readSamples(module, build, path, key, MFVideoFormat_NV12, 1);
    ASSERT_EQ(nv12.size(), 1u);
    // Black in NV12 is Y 16 with both chroma values at 128; zeros throughout would show as green.
    expectSolidNv12(nv12[0], build.width, build.height, {16, 128, 128});
}

// In each row the build comes before the file. The last two rows test the size: 1280 x 720 and 960
// x 720 share their height, so the width alone must refuse the file. 1280 x 720 and 720 x 1280
// have the same number of pixels, so comparing byte counts would not be enough.
INSTANTIATE_TEST_SUITE_P(
    Cases, Black,
    testing::Values(BlackCase{"no_file", "ZolteMfLandscape", CameraOrientation::Landscape,
                              CameraOrientation::Landscape, false, false, 0},
                    BlackCase{"other_key", "ZolteMfLandscape", CameraOrientation::Landscape,
                              CameraOrientation::Landscape, true, true, 0},
                    BlackCase{"stale_1000ms", "ZolteMfLandscape", CameraOrientation::Landscape,
                              CameraOrientation::Landscape, true, false, 1000},
                    BlackCase{"black_tick", "ZolteMfLandscape", CameraOrientation::Landscape,
                              CameraOrientation::Landscape, true, false, -1},
                    BlackCase{"landscape_file_for_960x720", "ZolteMfLandscape43",
                              CameraOrientation::Landscape43, CameraOrientation::Landscape, true, false, 0},
                    BlackCase{"portrait_file_for_landscape", "ZolteMfLandscape", CameraOrientation::Landscape,
                              CameraOrientation::Portrait, true, false, 0}),
    [](const auto& row) { return std::string(row.param.name); });

} // namespace
} // namespace zolte::mftest
