// The engine's pictures over a long stream, through the library as the bridge drives it: the memory
// mappings it makes follow the pictures it holds at once, not the number of frames, in a preview and in
// a session whose AI peer answers every sent frame.

#include "rtc_sdk/rtc_engine.h"
#include "rtc_sdk/standin_control.h"

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <gtest/gtest.h>
#include <memory>
#include <mutex>
#include <ostream>
#include <string>

namespace {

using namespace AliRTCSdk;
namespace standin = zolte::rtc_standin;

constexpr std::uint64_t kWarmUpFrames = 10;
constexpr std::uint64_t kFrames = 60;
// Every picture the engine can hold at once: three camera frames (drawn, waiting for the AI peer, being
// answered), the answer, and the planar planes of a camera frame and of an answer, with room to spare.
constexpr std::uint64_t kMappingsHeldAtOnce = 24;
constexpr auto kWait = std::chrono::minutes(2); // ASan and Wine on a loaded machine

class CountingObserver final : public IVideoFrameObserver {
public:
    explicit CountingObserver(AliEngineVideoFormat format)
        : m_format(format) {}

    bool OnLocalCaptureSample(AliEngineVideoSource, AliEngineVideoRawData& frame) override {
        count(m_local, frame);
        return false;
    }
    bool OnRemoteVideoSample(const char*, AliEngineVideoSource, AliEngineVideoRawData& frame) override {
        count(m_remote, frame);
        return false;
    }
    AliEngineVideoFormat GetVideoFormatPreference() override { return m_format; }

    // Waits for `local` camera samples and `remote` AI samples in all.
    bool waitFor(std::uint64_t local, std::uint64_t remote) {
        std::unique_lock lock(m_mutex);
        return m_changed.wait_for(lock, kWait, [&] { return m_local >= local && m_remote >= remote; });
    }

private:
    void count(std::uint64_t& counter, const AliEngineVideoRawData& frame) {
        {
            std::lock_guard lock(m_mutex);
            if (frame.data && frame.width > 0)
                ++counter;
        }
        m_changed.notify_all();
    }

    AliEngineVideoFormat m_format;
    std::mutex m_mutex;
    std::condition_variable m_changed;
    std::uint64_t m_local = 0;
    std::uint64_t m_remote = 0;
};

struct StreamCase {
    const char* name;
    AliEngineVideoFormat format;
    bool session; // published, with the AI peer answering
    int width;
    int height;
};

std::ostream& operator<<(std::ostream& out, const StreamCase& c) {
    return out << c.name;
}

class EngineFrames : public ::testing::TestWithParam<StreamCase> {
protected:
    void SetUp() override {
        standin::reset();
        standin::Script script = standin::script();
        script.callbackDelayMs = 1;
        standin::setScript(script);
        m_engine = AliEngine::Create("");
        ASSERT_NE(m_engine, nullptr);
        ASSERT_EQ(m_engine->QueryInterface(AliEngineInterfaceMediaEngine, reinterpret_cast<void**>(&m_media)),
                  0);
        IVideoDeviceManager* devices = nullptr;
        ASSERT_EQ(m_engine->QueryInterface(AliEngineInterfaceVideoDeviceManager,
                                           reinterpret_cast<void**>(&devices)),
                  0);
        standin::Camera camera;
        ASSERT_TRUE(standin::cameraAt(0, &camera));
        ASSERT_EQ(devices->SetCurrentCamera(camera.id), 0);
    }
    void TearDown() override {
        if (m_engine) {
            if (m_media)
                m_media->UnRegisterVideoSampleObserver(m_observer.get());
            AliEngine::Destroy();
        }
        standin::reset();
    }

    AliEngine* m_engine = nullptr;
    IMediaEngine* m_media = nullptr;
    std::unique_ptr<CountingObserver> m_observer;
};

TEST_P(EngineFrames, MappingsFollowThePicturesHeldNotTheFrames) {
    const StreamCase& c = GetParam();
    m_observer = std::make_unique<CountingObserver>(c.format);
    AliEngineVideoEncoderConfiguration encoder;
    encoder.width = c.width;
    encoder.height = c.height;
    encoder.frameRate = 30;
    ASSERT_EQ(m_engine->SetVideoEncoderConfiguration(encoder), 0);
    ASSERT_EQ(m_media->RegisterVideoSampleObserver(m_observer.get()), 0);
    ASSERT_EQ(m_engine->StartPreview(), 0);
    if (c.session) {
        ASSERT_EQ(m_engine->PublishLocalVideoStream(true), 0);
        ASSERT_EQ(m_engine->JoinChannel("token", "channel", "user", "name"), 0);
    }
    const std::uint64_t remote = c.session ? 1 : 0;
    ASSERT_TRUE(m_observer->waitFor(kWarmUpFrames, remote * kWarmUpFrames));
    const std::uint64_t before = standin::frameMappingsMade();
    ASSERT_TRUE(m_observer->waitFor(kWarmUpFrames + kFrames, remote * (kWarmUpFrames + kFrames)));
    const std::uint64_t made = standin::frameMappingsMade() - before;
    EXPECT_LE(made, kMappingsHeldAtOnce) << made << " mappings for " << kFrames << " frames";
}

INSTANTIATE_TEST_SUITE_P(
    Streams, EngineFrames,
    ::testing::Values(StreamCase{"PreviewPlanar", AliEngineVideoFormatI420, false, 640, 480},
                      StreamCase{"SessionPlanar", AliEngineVideoFormatI420, true, 640, 480},
                      StreamCase{"SessionRgba", AliEngineVideoFormatRGBA, true, 1280, 720}),
    [](const auto& row) { return std::string(row.param.name); });

} // namespace
