/*
 * Runs the camera filter in a DirectShow graph and checks what its samples show and how they are
 * stamped. LiveWriter publishes a quadrant picture from its own thread, the filter turns it into
 * samples, and Grabber copies their times and the newest bytes under a lock for the test thread.
 * The order is fixed: choose the format, connect the pins, drop the clock, run, collect, stop, and
 * only then compare. Each run collects twice, first while frames are fresh and then after the
 * writer leaves an aged one behind.
 */
#include <windows.h>

#include "camera_module.h"
#include "com_test_support.h"
#include "pixels/rgba_to_nv12.h"
#include "sample_grabber.h"
#include "test_picture.h"

#include <algorithm>
#include <atomic>
#include <dshow.h>
#include <gtest/gtest.h>
#include <mutex>
#include <span>
#include <thread>
#include <uuids.h>
#include <vector>
#include <zolte/pixels/bt601.h>
#include <zolte/platform/tick.h>
#include <zolte/tools/frame_region_writer.h>

// A real graph: the camera's capture pin into the system's Sample Grabber into its Null Renderer, while a
// region writer publishes frames. Runs without a reference clock, so samples flow as the pin paces them.
namespace zolte::dshow::test {
namespace {

// Start and end count units of 100 nanoseconds, while the media times count frames. The media
// fields begin at -1, which matches no expected frame number.
struct SampleRecord {
    REFERENCE_TIME start = 0, end = 0;
    LONGLONG mediaStart = -1, mediaEnd = -1;
    bool discontinuity = false;
};

// Samples arrive through SampleCB while the test thread waits and reads, so m_mutex guards the
// records, the last bytes and the target together. The accessors return copies, which stay valid
// while more samples come in.
class Grabber final : public ISampleGrabberCallback {
public:
    Grabber()
        : m_reached(::CreateEventW(nullptr, TRUE, FALSE, nullptr)) {}
    ~Grabber() { ::CloseHandle(m_reached); }

    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID riid, void** ppv) override {
        if (!ppv)
            return E_POINTER;
        *ppv = (riid == IID_IUnknown || riid == kIidSampleGrabberCallback) ? this : nullptr;
        return *ppv ? S_OK : E_NOINTERFACE;
    }
    ULONG STDMETHODCALLTYPE AddRef() override { return 2; } // lives on the test's stack
    ULONG STDMETHODCALLTYPE Release() override { return 1; }
    // SetCallback is called with 0, which selects SampleCB, so this method has no work to do.
    HRESULT STDMETHODCALLTYPE BufferCB(double, BYTE*, long) override { return E_NOTIMPL; }

    HRESULT STDMETHODCALLTYPE SampleCB(double, IMediaSample* sample) override {
        SampleRecord r;
        sample->GetTime(&r.start, &r.end);
        sample->GetMediaTime(&r.mediaStart, &r.mediaEnd);
        r.discontinuity = sample->IsDiscontinuity() == S_OK;
        BYTE* data = nullptr;
        sample->GetPointer(&data);
        std::lock_guard lock(m_mutex);
        m_records.push_back(r);
        // The bytes are copied because the sample's buffer may be reused once the callback has
        // returned. Only the newest picture is kept; the times of all samples are.
        m_last.assign(data, data + sample->GetActualDataLength());
        if (m_records.size() >= m_target)
            ::SetEvent(m_reached);
        return S_OK;
    }

    // Waits until `more` further samples arrived.
    bool WaitForMore(std::size_t more, DWORD timeoutMs) {
        {
            // The target and the reset share the lock with SampleCB, so no sample can be counted
            // between them and then have its signal wiped out. With 60 records and 3 more wanted
            // the target is 63. The lock is released before waiting, or SampleCB could not add the
            // samples waited for.
            std::lock_guard lock(m_mutex);
            m_target = m_records.size() + more;
            ::ResetEvent(m_reached);
        }
        return ::WaitForSingleObject(m_reached, timeoutMs) == WAIT_OBJECT_0;
    }
    std::vector<SampleRecord> Records() {
        std::lock_guard lock(m_mutex);
        return m_records;
    }
    std::vector<BYTE> Last() {
        std::lock_guard lock(m_mutex);
        return m_last;
    }

private:
    std::mutex m_mutex;
    std::vector<SampleRecord> m_records;
    std::vector<BYTE> m_last;
    // Until the first WaitForMore the target is out of reach, so early samples do not signal.
    std::size_t m_target = SIZE_MAX;
    HANDLE m_reached;
};

// Keeps publishing fresh frames, as the client's writer does, until told to stop.
class LiveWriter {
public:
    LiveWriter(tools::FrameRegionWriter& writer, int width, int height)
        : m_writer(writer)
        , m_width(static_cast<std::uint32_t>(width))
        , m_height(static_cast<std::uint32_t>(height))
        , m_picture(QuadrantPicture(width, height)) {
        // One frame is published before the thread exists, so the region holds a picture as soon
        // as the constructor returns. The thread starts last, when the members it reads are ready.
        PublishAged(0);
        m_thread = std::thread([this] {
            // Publishing the same picture again with a new tick every 30 ms or so keeps it from
            // ageing during the run.
            while (!m_stop.load()) {
                PublishAged(0);
                ::Sleep(30);
            }
        });
    }
    // The picture with a tick `ageMs` in the past.
    void PublishAged(std::uint64_t ageMs) {
        m_writer.publish(m_width, m_height, std::as_bytes(std::span(m_picture)),
                         platform::monotonicMilliseconds() - ageMs);
    }
    // The thread must be joined before its member is destroyed, because destroying a joinable
    // std::thread ends the program.
    ~LiveWriter() { Stop(); }
    // May be called twice, as the test and then the destructor do: after the first join the thread
    // is no longer joinable. When it returns, the thread publishes nothing more.
    void Stop() {
        m_stop = true;
        if (m_thread.joinable())
            m_thread.join();
    }

private:
    // Only a reference is held, so the writer must outlive this object and its thread.
    tools::FrameRegionWriter& m_writer;
    std::uint32_t m_width, m_height;
    std::vector<std::uint8_t> m_picture;
    std::atomic<bool> m_stop{false};
    std::thread m_thread;
};

struct Probe {
    int x, y;
};
// The points cover all four quadrants and stay at least 40 pixels from the centre lines, so the
// same list serves direct and scaled frames.
const Probe kProbes[] = {{10, 10}, {1270, 10}, {10, 710}, {1270, 710}, {600, 300}, {700, 400}};

// Black goes through the same formulas as any colour: luma(0, 0, 0) gives the NV12 black level, so
// no second set of expected values is needed. A failed ASSERT here leaves only this function, not
// the calling test.
void ExpectPicture(const std::vector<BYTE>& buf, const GUID& subtype, LONG height, bool black) {
    constexpr int w = 1280, h = 720;
    for (const Probe& p : kProbes) {
        SCOPED_TRACE(testing::Message() << "at " << p.x << "," << p.y);
        const Rgb c = black ? Rgb{0, 0, 0} : QuadrantColourAt(p.x, p.y, w, h);
        if (subtype == MEDIASUBTYPE_NV12) {
            ASSERT_GE(buf.size(), std::size_t(w * h * 3 / 2));
            const std::size_t chroma = std::size_t(w) * h + std::size_t(p.y / 2) * w + (p.x & ~1);
            EXPECT_EQ(buf[std::size_t(p.y) * w + p.x], bt601::luma(c.r, c.g, c.b));
            EXPECT_EQ(buf[chroma], bt601::chromaU(c.r, c.g, c.b));
            EXPECT_EQ(buf[chroma + 1], bt601::chromaV(c.r, c.g, c.b));
        } else {
            const std::size_t bytes = subtype == MEDIASUBTYPE_RGB32 ? 4 : 3;
            // With a positive height rows are stored from the bottom: probe row 10 is memory row
            // 709. Rows need no padding, since 1280 * 3 = 3840 is already a multiple of four.
            const int row = height > 0 ? h - 1 - p.y : p.y;
            const std::size_t at = std::size_t(row) * w * bytes + std::size_t(p.x) * bytes;
            ASSERT_GE(buf.size(), at + bytes);
            EXPECT_EQ(buf[at], c.b);
            EXPECT_EQ(buf[at + 1], c.g);
            EXPECT_EQ(buf[at + 2], c.r);
            if (bytes == 4) {
                EXPECT_EQ(buf[at + 3], 255);
            }
        }
    }
}

// Each sample lasts 333333 units, a thirtieth of a second. The media start must equal the sample's
// index, so late delivery may widen the gaps between times but may not skip a frame number, and
// only the first sample may be marked as a discontinuity.
void ExpectTimes(const std::vector<SampleRecord>& records) {
    ASSERT_FALSE(records.empty());
    const SampleRecord& first = records.front();
    EXPECT_TRUE(first.discontinuity);
    EXPECT_EQ(first.mediaStart, 0);
    EXPECT_EQ(first.mediaEnd, 1);
    EXPECT_LT(first.start, 333333) << "the first sample starts at 0 or slightly above";
    for (std::size_t i = 0; i < records.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(records[i].end - records[i].start, 333333);
        EXPECT_EQ(records[i].mediaStart, LONGLONG(i));
        if (i > 0) {
            EXPECT_GE(records[i].start, records[i - 1].end) << "sample times never overlap";
            EXPECT_FALSE(records[i].discontinuity);
        }
    }
    // Times follow the machine's clock when delivery is late, so how far apart they lie says how busy the
    // machine was, not how the pin paces: that is checked on a driven clock (stream_clock_test.cpp).
    const double average = double(records.back().start - first.start) / double(records.size() - 1);
    // Only a lower bound is checked. There is one gap fewer than there are records, so the
    // division needs at least two; the waits in this test collect 18 or more.
    EXPECT_GE(average, 333333.0);
}

// typeIndex chooses the format, while subtype and height say what the connected pin must report,
// so the three have to agree in every row.
struct GraphCase {
    const char* name;
    int frameWidth, frameHeight;
    int typeIndex; // of the five types of the one offered 1280 x 720 size
    GUID subtype;
    LONG height;
    std::size_t samples;
};

class CameraGraphTest : public ComTest, public ::testing::WithParamInterface<GraphCase> {};

TEST_P(CameraGraphTest, GrabbedSamplesShowThePublishedPicture) {
    const GraphCase& c = GetParam();
    auto region = tools::FrameRegionWriter::create();
    ASSERT_TRUE(region);
    LiveWriter live(*region, c.frameWidth, c.frameHeight);

    CameraModule module;
    ComPtr<IBaseFilter> camera = module.CreateFilter();
    ASSERT_TRUE(camera);
    ComPtr<IPin> capture = CapturePin(camera.get());
    ComPtr<IAMStreamConfig> config;
    ASSERT_EQ(capture.as(config), S_OK);
    OwnedMediaType wanted;
    VIDEO_STREAM_CONFIG_CAPS caps;
    ASSERT_EQ(config->GetStreamCaps(c.typeIndex, &wanted.type, reinterpret_cast<BYTE*>(&caps)), S_OK);
    // The format is set before connecting, because the same call is expected to fail with
    // VFW_E_ALREADY_CONNECTED further down.
    ASSERT_EQ(config->SetFormat(wanted.type), S_OK);

    ComPtr<IGraphBuilder> graph;
    ASSERT_EQ(::CoCreateInstance(CLSID_FilterGraph, nullptr, CLSCTX_INPROC_SERVER, IID_IGraphBuilder,
                                 graph.putVoid()),
              S_OK);
    ComPtr<IBaseFilter> grabberFilter, renderer;
    ASSERT_EQ(::CoCreateInstance(kClsidSampleGrabber, nullptr, CLSCTX_INPROC_SERVER, IID_IBaseFilter,
                                 grabberFilter.putVoid()),
              S_OK);
    ASSERT_EQ(::CoCreateInstance(kClsidNullRenderer, nullptr, CLSCTX_INPROC_SERVER, IID_IBaseFilter,
                                 renderer.putVoid()),
              S_OK);
    ASSERT_EQ(graph->AddFilter(camera.get(), L"Zolte Camera"), S_OK);
    ASSERT_EQ(graph->AddFilter(grabberFilter.get(), L"Grabber"), S_OK);
    ASSERT_EQ(graph->AddFilter(renderer.get(), L"Null"), S_OK);

    ComPtr<ISampleGrabber> grabber;
    ASSERT_EQ(grabberFilter->QueryInterface(kIidSampleGrabber, grabber.putVoid()), S_OK);
    // Only the major type is given, so the grabber does not narrow the subtype and the format set
    // on the camera decides the connection.
    AM_MEDIA_TYPE anyVideo{};
    anyVideo.majortype = MEDIATYPE_Video;
    ASSERT_EQ(grabber->SetMediaType(&anyVideo), S_OK);
    Grabber callback;
    ASSERT_EQ(grabber->SetCallback(&callback, 0), S_OK);

    ComPtr<IEnumPins> pins;
    ComPtr<IPin> grabberIn, grabberOut, rendererIn;
    ASSERT_EQ(grabberFilter->EnumPins(pins.put()), S_OK);
    // The code relies on the grabber listing its input pin first and its output pin second.
    ASSERT_EQ(pins->Next(1, grabberIn.put(), nullptr), S_OK);
    ASSERT_EQ(pins->Next(1, grabberOut.put(), nullptr), S_OK);
    ASSERT_EQ(renderer->EnumPins(pins.put()), S_OK);
    ASSERT_EQ(pins->Next(1, rendererIn.put(), nullptr), S_OK);
    // ConnectDirect adds no filters in between, so no converter can slip in and hide a wrong
    // format from the camera.
    ASSERT_EQ(graph->ConnectDirect(capture.get(), grabberIn.get(), nullptr), S_OK);
    ASSERT_EQ(graph->ConnectDirect(grabberOut.get(), rendererIn.get(), nullptr), S_OK);

    AM_MEDIA_TYPE connected{};
    ASSERT_EQ(capture->ConnectionMediaType(&connected), S_OK);
    EXPECT_EQ(connected.subtype, c.subtype);
    EXPECT_EQ(VideoInfo(connected).bmiHeader.biHeight, c.height);
    // The caller owns the format block that ConnectionMediaType fills in, so it is freed once the
    // checks are done.
    FreeMediaType(connected);
    EXPECT_EQ(config->SetFormat(wanted.type), VFW_E_ALREADY_CONNECTED);

    ComPtr<IMediaFilter> graphFilter;
    ASSERT_EQ(graph.as(graphFilter), S_OK);
    ASSERT_EQ(graphFilter->SetSyncSource(nullptr), S_OK);
    ComPtr<IMediaControl> control;
    ASSERT_EQ(graph.as(control), S_OK);
    ASSERT_TRUE(SUCCEEDED(control->Run()));

    // The outcome is kept and asserted only after control->Stop(), so a timeout does not leave the
    // test while the graph is still running.
    const bool streamed = callback.WaitForMore(c.samples, 20000);
    std::vector<BYTE> live1 = callback.Last();

    // The writer goes quiet with a frame older than the freshness limit: black from then on.
    live.Stop();
    live.PublishAged(1500);
    // Waiting for three samples lets one that was already being filled from the fresh frame pass
    // before the last picture is taken.
    const bool afterStale = callback.WaitForMore(3, 5000);
    std::vector<BYTE> stale = callback.Last();
    control->Stop();

    ASSERT_TRUE(streamed) << "no samples reached the grabber";
    ASSERT_TRUE(afterStale);
    {
        SCOPED_TRACE("fresh frame");
        ExpectPicture(live1, c.subtype, c.height, false);
    }
    {
        SCOPED_TRACE("stale frame");
        ExpectPicture(stale, c.subtype, c.height, true);
    }
    // The records include the black samples, so numbering and times must run on without a break
    // when the picture goes stale.
    ExpectTimes(callback.Records());
}

// At about 30 samples a second the direct NV12 case streams for some two seconds and the others
// for about half a second, well within the 20 second limit.
INSTANTIATE_TEST_SUITE_P(
    Formats, CameraGraphTest,
    ::testing::Values(GraphCase{"Nv12Direct", 1280, 720, 0, MEDIASUBTYPE_NV12, 720, 60},
                      GraphCase{"Rgb24BottomUp", 1280, 720, 1, MEDIASUBTYPE_RGB24, 720, 15},
                      GraphCase{"Rgb32BottomUp", 1280, 720, 2, MEDIASUBTYPE_RGB32, 720, 15},
                      GraphCase{"Nv12Downscaled", 1920, 1080, 0, MEDIASUBTYPE_NV12, 720, 15},
                      GraphCase{"Rgb32TopDownDownscaled", 1920, 1080, 4, MEDIASUBTYPE_RGB32, -720, 15}),
    [](const ::testing::TestParamInfo<GraphCase>& row) { return std::string(row.param.name); });

} // namespace
} // namespace zolte::dshow::test
