/*
 * Runs one reading session from the command line and prints the result as text. The key comes out
 * of the frame file's header; together with the path it goes into the attributes that activate the
 * module's source, which then gets an allocator and is read. The first step that fails prints an
 * "error" line and skips the rest. Release order matters: source and attributes go before the
 * module, and all of them before Media Foundation shuts down.
 */
#include "zolte/mfsim/simulator_main.h"

#include <cstdio>
#include <cstring>
#include <cwchar>
#include <mfapi.h>
#include <string>
#include <vector>
#include <zolte/frame_file.h>
#include <zolte/mfsim/frame_server.h>
#include <zolte/platform/win/com_apartment.h>
#include <zolte/platform/win/unicode.h>

namespace zolte::mfsim {
namespace {

// Two lower-case digits a byte, high half first: 0xA3 becomes "a3".
std::string hexBytes(const std::uint8_t* bytes, std::size_t count) {
    std::string text;
    for (std::size_t i = 0; i < count; ++i) {
        text += "0123456789abcdef"[bytes[i] >> 4];
        text += "0123456789abcdef"[bytes[i] & 0xF];
    }
    return text;
}

// The key in the frame file's header, as the camera control reads it.
std::optional<FrameKey> fileKey(const std::wstring& path) {
    // No key results when the file cannot be opened, is shorter than a header, or has a header
    // from which keptFrameKey yields none.
    const auto mapping = FrameFileMapping::open(path);
    if (!mapping || mapping->bytes().size() < sizeof(FrameFileHeader))
        return std::nullopt;
    FrameFileHeader header;
    // Copied out of the mapping, so that the key is taken from one private copy of the header.
    std::memcpy(&header, mapping->bytes().data(), sizeof header);
    return keptFrameKey(header);
}

// The first and the centre pixel of a packed picture.
std::string describe(const Sample& sample, bool nv12, const OrientationInfo& build) {
    // An index in pixels: at 1280x720 it is 360 * 1280 + 640 = 461440, which for RGB32 is byte
    // 1845760.
    const std::size_t centre = std::size_t{build.height / 2} * build.width + build.width / 2;
    if (!nv12)
        return "first=" + hexBytes(sample.picture.data(), 4) +
               " centre=" + hexBytes(&sample.picture[centre * 4], 4);
    const std::size_t luma = std::size_t{build.width} * build.height;
    // Each 2x2 block of pixels shares one U, V pair, so y is halved and x rounded down to even.
    // For (640, 360) at 1280x720, Y is at 461440, U at 921600 + 180 * 1280 + 640 = 1152640, and V
    // right after it.
    const auto yuv = [&](std::size_t x, std::size_t y) {
        const std::uint8_t bytes[3] = {
            sample.picture[y * build.width + x],
            sample.picture[luma + (y / 2) * build.width + (x & ~std::size_t{1})],
            sample.picture[luma + (y / 2) * build.width + (x & ~std::size_t{1}) + 1]};
        return hexBytes(bytes, 3);
    };
    return "first=" + yuv(0, 0) + " centre=" + yuv(build.width / 2, build.height / 2);
}

// Prints the failing step to standard output, among the sample lines, and returns the exit code 1
// for the caller to keep.
int fail(const char* step, HRESULT hr) {
    std::printf("error %s 0x%08lx\n", step, static_cast<unsigned long>(hr));
    return 1;
}

} // namespace

int SimulatorMain(int argc, const wchar_t* const* argv) {
    if (argc != 5 && argc != 6)
        return 2;
    const auto orientation = orientationFromKeyword(platform::win::narrow(argv[2]));
    const std::wstring format = argv[3];
    // Text that does not start with a number gives 0, which the check below refuses.
    const long count = std::wcstol(argv[4], nullptr, 10);
    if (!orientation || (format != L"nv12" && format != L"rgb32") || count <= 0)
        return 2;
    const OrientationInfo& build = orientationInfo(*orientation);
    const std::wstring path =
        argc == 6 ? std::wstring(argv[5]) : FrameFilePath(static_cast<int>(*orientation));
    const bool nv12 = format == L"nv12";

    // Declared outside the inner block, so the COM apartment outlasts every object in it and
    // MFShutdown as well.
    const platform::win::ComApartment apartment;
    ::MFStartup(MF_VERSION, MFSTARTUP_FULL);
    int exitCode = 0;
    {
        // Declared first and so destroyed last: the source and the attributes are released before
        // the module is asked whether it can unload.
        SourceModule module;
        com::ComPtr<IMFAttributes> attributes;
        com::ComPtr<IMFMediaSource> source;
        std::vector<Sample> samples;
        const auto key = fileKey(path);
        HRESULT hr = S_OK;
        // Each condition does its step and stores the result in hr, so a step runs only if those
        // before it worked. A missing key is reported as 0x80070015.
        if (!key)
            exitCode = fail("frame-file", HRESULT_FROM_WIN32(ERROR_NOT_READY));
        else if (FAILED(hr = module.load(argv[1])))
            exitCode = fail("load", hr);
        else if (FAILED(hr = makeCameraAttributes(path, *key, attributes)) ||
                 FAILED(
                     hr = activateSource(module, build.mfSourceClassId.as<GUID>(), attributes.get(), source)))
            exitCode = fail("activate", hr);
        else if (FAILED(hr = provideAllocator(source.get())))
            exitCode = fail("allocator", hr);
        else if (FAILED(
                     hr = readWithSourceReader(source.get(), nv12 ? MFVideoFormat_NV12 : MFVideoFormat_RGB32,
                                               build.width, build.height, static_cast<int>(count), samples)))
            exitCode = fail("read", hr);
        // Runs after a failed read too, so samples that arrived before the failure are printed
        // below the error line.
        for (std::size_t i = 0; i < samples.size(); ++i)
            std::printf("sample %zu time=%lld duration=%lld %s\n", i, static_cast<long long>(samples[i].time),
                        static_cast<long long>(samples[i].duration),
                        describe(samples[i], nv12, build).c_str());
        // The pointer decides, not the exit code, because the source may exist although a later
        // step failed. A media source has to be shut down before its last release.
        if (source)
            source->Shutdown();
    }
    std::fflush(stdout);
    ::MFShutdown();
    return exitCode;
}

} // namespace zolte::mfsim
