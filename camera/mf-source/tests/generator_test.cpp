// The frame generator from inside (landscape build): argument checks, the frame file hand-over between
// requests (path change reopens, key change drops the kept frame) and a file that appears later.
#include "SimpleFrameGenerator.h"
#include "mf_test_support.h"

#include <gtest/gtest.h>
#include <mfapi.h>
#include <mferror.h>
#include <vector>
#include <zolte/com/com_ptr.h>

using winrt::WindowsSample::implementation::SimpleFrameGenerator;
using zolte::com::ComPtr;

namespace zolte::mftest {
namespace {

// The media types, the fixture's buffer and the test frame files all use this size: 1280 x 720 is
// 3,686,400 bytes as RGB32 and 1,382,400 as NV12.
constexpr UINT32 kWidth = 1280, kHeight = 720;

// The pointer is never read; its initialiser registers the environment before the tests run.
// GoogleTest owns the object, so nothing here may delete it.
const auto* const g_environment = testing::AddGlobalTestEnvironment(new MediaFoundationEnvironment(false));

ComPtr<IMFMediaType> mediaType(const GUID& subtype) {
    ComPtr<IMFMediaType> type;
    MFCreateMediaType(type.put());
    type->SetGUID(MF_MT_MAJOR_TYPE, MFMediaType_Video);
    type->SetGUID(MF_MT_SUBTYPE, subtype);
    MFSetAttributeSize(type.get(), MF_MT_FRAME_SIZE, kWidth, kHeight);
    return type;
}

class Generator : public testing::Test {
protected:
    // A failed ASSERT in SetUp makes GoogleTest skip the test body, so no test runs on a generator
    // without a format.
    void SetUp() override { ASSERT_EQ(generator.Initialize(mediaType(MFVideoFormat_RGB32).get()), S_OK); }
    // The first pixel of one RGB32 frame (B, G, R, A packed little-endian).
    std::uint32_t firstPixel() {
        EXPECT_EQ(generator.CreateFrame(frame.data(), static_cast<DWORD>(frame.size()), kWidth * 4), S_OK);
        // The top byte is cast before the shift because 255 << 24 does not fit a signed int. Red
        // is stored as 0, 0, 255, 255 and reads back as 0xFFFF0000.
        return frame[0] | frame[1] << 8 | frame[2] << 16 | static_cast<std::uint32_t>(frame[3]) << 24;
    }

    static constexpr std::uint32_t kBlack = 0xFF000000, kRed = 0xFFFF0000, kBlue = 0xFF0000FF;
    SimpleFrameGenerator generator;
    // GoogleTest builds a new fixture for each test, but within one test this buffer keeps the
    // last picture. Black after red therefore shows that the second call really wrote.
    std::vector<BYTE> frame = std::vector<BYTE>(kWidth * kHeight * 4);
    FrameFolder folder;
};

TEST_F(Generator, InitializeChecks) {
    SimpleFrameGenerator fresh;
    EXPECT_EQ(fresh.Initialize(nullptr), E_INVALIDARG);
    EXPECT_EQ(fresh.Initialize(mediaType(MFVideoFormat_YUY2).get()), MF_E_UNSUPPORTED_FORMAT);
    // The buffer and pitch are valid here, so the error can only come from the missing format: a
    // refused Initialize leaves the generator unusable.
    EXPECT_EQ(fresh.CreateFrame(frame.data(), static_cast<DWORD>(frame.size()), kWidth * 4),
              MF_E_UNSUPPORTED_FORMAT);
}

TEST_F(Generator, BufferChecks) {
    constexpr HRESULT kShort = HRESULT_FROM_WIN32(ERROR_INSUFFICIENT_BUFFER);
    EXPECT_EQ(generator.CreateFrame(nullptr, static_cast<DWORD>(frame.size()), kWidth * 4), E_INVALIDARG);
    // One RGB32 row needs 1280 * 4 = 5120 bytes. A pitch of 5119 counts as a short buffer, as does
    // a total size one byte too small.
    EXPECT_EQ(generator.CreateFrame(frame.data(), static_cast<DWORD>(frame.size()), kWidth * 4 - 1), kShort);
    EXPECT_EQ(generator.CreateFrame(frame.data(), static_cast<DWORD>(frame.size() - 1), kWidth * 4), kShort);

    SimpleFrameGenerator nv12;
    ASSERT_EQ(nv12.Initialize(mediaType(MFVideoFormat_NV12).get()), S_OK);
    const DWORD nv12Bytes = kWidth * kHeight * 3 / 2;
    // The NV12 path reports a short pitch or size as E_INVALIDARG, not with the RGB32 path's
    // insufficient-buffer code.
    EXPECT_EQ(nv12.CreateFrame(frame.data(), nv12Bytes, kWidth - 1), E_INVALIDARG);
    EXPECT_EQ(nv12.CreateFrame(frame.data(), nv12Bytes - 1, kWidth), E_INVALIDARG);
    EXPECT_EQ(nv12.CreateFrame(frame.data(), nv12Bytes, kWidth), S_OK);
    // No frame file is set, so the picture is black: Y is 16, and the chroma plane starts at byte
    // 1280 * 720 = 921,600 with U at 128.
    EXPECT_EQ(frame[0], 16);
    EXPECT_EQ(frame[kWidth * kHeight], 128);

    // A 4 x 4 picture takes 64 bytes as RGB32 and 24 as NV12. Each refused call below spoils one
    // argument, and the last call passes with all of them right.
    std::vector<BYTE> rgb(16 * 4);
    std::vector<BYTE> out(16 * 3 / 2);
    EXPECT_EQ(nv12.RGB32ToNV12Frame(rgb.data(), static_cast<DWORD>(rgb.size() - 1), 16, 4, 4, out.data(),
                                    static_cast<DWORD>(out.size()), 4),
              E_UNEXPECTED);
    EXPECT_EQ(nv12.RGB32ToNV12Frame(rgb.data(), static_cast<DWORD>(rgb.size()), 16, 4, 4, out.data(),
                                    static_cast<DWORD>(out.size() - 1), 4),
              E_UNEXPECTED);
    EXPECT_EQ(nv12.RGB32ToNV12Frame(nullptr, static_cast<DWORD>(rgb.size()), 16, 4, 4, out.data(),
                                    static_cast<DWORD>(out.size()), 4),
              E_INVALIDARG);
    EXPECT_EQ(nv12.RGB32ToNV12Frame(rgb.data(), static_cast<DWORD>(rgb.size()), 16, 4, 4, out.data(),
                                    static_cast<DWORD>(out.size()), 4),
              S_OK);
}

TEST_F(Generator, PathChangeReopensTheFile) {
    const auto key = testKey(21);
    TestFrameFile red(folder.file(L"a.frame"), kWidth, kHeight, key);
    TestFrameFile blue(folder.file(L"b.frame"), kWidth, kHeight, key);
    // writeSolid takes blue, green, red, so 0, 0, 255 is a red picture.
    red.writeSolid(0, 0, 255, liveTick());
    blue.writeSolid(255, 0, 0, liveTick());
    generator.SetFrameFile(folder.file(L"a.frame"), key);
    // This read must come before the path changes, so that the generator has already used the
    // first file when it gets the second.
    EXPECT_EQ(firstPixel(), kRed);
    generator.SetFrameFile(folder.file(L"b.frame"), key);
    EXPECT_EQ(firstPixel(), kBlue);
}

TEST_F(Generator, KeyChangeDropsTheKeptFrame) {
    const auto key = testKey(22);
    TestFrameFile red(folder.file(L"a.frame"), kWidth, kHeight, key);
    red.writeSolid(0, 0, 255, liveTick());
    generator.SetFrameFile(folder.file(L"a.frame"), key);
    EXPECT_EQ(firstPixel(), kRed);
    red.beginWrite(); // the writer is busy for every try from now on
    EXPECT_EQ(firstPixel(), kRed) << "the kept frame bridges a busy writer";
    // The path stays the same and only the key differs. The writer is still busy, so a red pixel
    // could come only from the frame kept under the old key.
    generator.SetFrameFile(folder.file(L"a.frame"), testKey(23));
    EXPECT_EQ(firstPixel(), kBlack);
    red.endWrite();
}

TEST_F(Generator, MissingFileIsTriedAgainOnEveryRequest) {
    const auto key = testKey(24);
    generator.SetFrameFile(folder.file(L"late.frame"), key);
    EXPECT_EQ(firstPixel(), kBlack);
    TestFrameFile red(folder.file(L"late.frame"), kWidth, kHeight, key);
    red.writeSolid(0, 0, 255, liveTick());
    // SetFrameFile is not called again, so CreateFrame itself has to look for the file anew.
    EXPECT_EQ(firstPixel(), kRed);
}

TEST_F(Generator, ShortFileGivesBlack) {
    const auto key = testKey(25);
    const std::wstring path = folder.file(L"short.frame");
    HANDLE file = CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
    ASSERT_NE(file, INVALID_HANDLE_VALUE);
    DWORD written = 0;
    const char bytes[100] = {};
    WriteFile(file, bytes, sizeof bytes, &written, nullptr);
    // The file was opened with share mode 0, so the handle must be closed before the generator can
    // open it.
    CloseHandle(file);
    generator.SetFrameFile(path, key);
    // firstPixel also expects S_OK, so a file of 100 bytes gives a black picture and not an error.
    EXPECT_EQ(firstPixel(), kBlack);
}

} // namespace
} // namespace zolte::mftest
