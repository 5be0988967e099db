// Engine bring-up, teardown and the camera list.
#include "os_slice.h"
#include "rtc_session.h"

#include <algorithm>
#include <cctype>
#include <utility>
#include <zolte/platform/tick.h>

using namespace AliRTCSdk;

namespace zolte {
namespace {

// A list taken at tick 1000 is reused up to 5999; at 6000 the engine is asked again.
constexpr std::uint64_t kCameraListCacheMs = 5000;

std::string lowerAscii(std::string text) {
    // The unsigned char parameter keeps bytes of a UTF-8 name above 127 within the range
    // std::tolower accepts.
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

// The product's own virtual cameras (and those of its former brand) never appear in the list.
bool isOwnVirtualCamera(const std::string& name) {
    // The match is a substring in any letter case, so a camera called "My ZOLTE Cam" is hidden as
    // well.
    const std::string lower = lowerAscii(name);
    return (name.size() > 4 && lower.find("zolte") != std::string::npos) ||
           (name.size() >= 6 && lower.find("brisal") != std::string::npos);
}

} // namespace

RtcSession::RtcSession() = default;

RtcSession::~RtcSession() {
    Destroy();
}

void RtcSession::SetLastError(std::string text) {
    std::lock_guard lock(m_errorMutex);
    m_lastError = std::move(text);
}

std::string RtcSession::LastError() const {
    std::lock_guard lock(m_errorMutex);
    return m_lastError;
}

bool RtcSession::InitializeEngine(std::uint64_t localWindow, std::uint64_t remoteWindow,
                                  const std::string& logFolder) {
    m_stepLabel = "RTC initialize";
    // Clears the text of an earlier attempt, so a message found after this call belongs to this
    // call.
    SetLastError({});
    // With an engine present the call succeeds without looking at its arguments: the windows and
    // the log folder of the first call stay in force.
    if (m_engine)
        return true;
    std::string absoluteFolder;
    if (!PrepareLogFolder(logFolder, absoluteFolder))
        return false;
    {
        // Stored before the engine exists, so the window handles are in place before the first
        // callback can arrive.
        std::lock_guard lock(m_sessionMutex);
        m_localWindow = localWindow;
        m_remoteWindow = remoteWindow;
    }
    AliEngine* engine = CreateEngine(absoluteFolder);
    if (!engine)
        return false;
    {
        // Has to happen before the steps below: TearDownEngine destroys the engine only when
        // m_engine is set, so a failing step would otherwise leave it alive.
        std::lock_guard lock(m_sessionMutex);
        m_engine = engine;
    }
    try {
        if (!ListenToEngine(*engine) || !TakeVideoDeviceManager(*engine)) {
            // Teardown does not touch the failure record, so the message of the step that failed
            // survives.
            TearDownEngine();
            return false;
        }
        ObserveVideoSamples(*engine);
        ApplyDefaultMediaConfiguration(*engine);
    } catch (...) {
        // A throw must not leave behind an engine that still has this object as its listener; the
        // exception then goes on to the caller.
        TearDownEngine();
        throw;
    }
    return true;
}

bool RtcSession::PrepareLogFolder(const std::string& logFolder, std::string& absoluteFolder) {
    m_stepLabel = "RTC log directory";
    if (logFolder.empty()) {
        SetLastError("RTC log directory is empty");
        return false;
    }
    // Stays 0 unless prepareFolder fails and fills it in; `absoluteFolder` counts only for Ready.
    unsigned long code = 0;
    switch (os::prepareFolder(logFolder, absoluteFolder, code)) {
    case os::FolderResult::NotUtf8:
        SetLastError("RTC log directory is not valid UTF-8 (Windows error " + std::to_string(code) + ")");
        return false;
    case os::FolderResult::NotPrepared:
        SetLastError("RTC log directory could not be prepared (Windows error " + std::to_string(code) + ")");
        return false;
    case os::FolderResult::Ready:
        break;
    }
    return true;
}

AliEngine* RtcSession::CreateEngine(const std::string& absoluteFolder) {
    m_stepLabel = "AliRTC SetLogDirPath";
    // A refused log path does not stop the bring-up. The code is kept only to be added to the
    // message if creating the engine fails too.
    const int logCode = AliEngine::SetLogDirPath(absoluteFolder.c_str());
    m_stepLabel = "AliRTC SetH5CompatibleMode";
    AliEngine::SetH5CompatibleMode(true);

    m_stepLabel = "AliRTC Create";
    AliEngine* engine = AliEngine::Create("");
    if (!engine) {
        std::string message = "AliRTC Create returned a null engine";
        if (logCode != 0)
            message += " (SetLogDirPath code " + std::to_string(logCode) + ")";
        SetLastError(std::move(message));
    }
    return engine;
}

bool RtcSession::ListenToEngine(AliEngine& engine) {
    m_stepLabel = "AliRTC SetEngineEventListener";
    if (const int rc = engine.SetEngineEventListener(this); rc != 0) {
        SetLastError("AliRTC SetEngineEventListener failed (SDK code " + std::to_string(rc) + ")");
        return false;
    }
    return true;
}

bool RtcSession::TakeVideoDeviceManager(AliEngine& engine) {
    m_stepLabel = "AliRTC video device manager";
    void* manager = nullptr;
    const int rc = engine.QueryInterface(AliEngineInterfaceVideoDeviceManager, &manager);
    // This interface is required, unlike the media engine. A null pointer counts as failure even
    // with code 0, so the message can show SDK code 0.
    if (rc != 0 || !manager) {
        SetLastError("AliRTC video device manager unavailable (SDK code " + std::to_string(rc) + ")");
        return false;
    }
    std::lock_guard lock(m_sessionMutex);
    m_deviceManager = static_cast<IVideoDeviceManager*>(manager);
    return true;
}

// Without the media engine interface there are no samples to observe; the session works on.
void RtcSession::ObserveVideoSamples(AliEngine& engine) {
    m_stepLabel = "AliRTC video sample observer";
    void* media = nullptr;
    if (engine.QueryInterface(AliEngineInterfaceMediaEngine, &media) != 0 || !media)
        return;
    {
        std::lock_guard lock(m_sessionMutex);
        m_mediaEngine = static_cast<IMediaEngine*>(media);
    }
    // Called after the lock is released, so a callback that needs m_sessionMutex is not blocked by
    // the registration.
    m_mediaEngine->RegisterVideoSampleObserver(this);
}

void RtcSession::ApplyDefaultMediaConfiguration(AliEngine& engine) {
    m_stepLabel = "AliRTC default media configuration";
    // Both publications are switched off as part of the defaults; sending has to be turned on
    // explicitly later.
    engine.PublishLocalVideoStream(false);
    engine.PublishLocalAudioStream(false);
    AliEngineCameraCapturerConfiguration capture;
    capture.preference = 2;
    capture.fps = -1;
    capture.cameraDirection = capture.observeOriginal = capture.textureCapture = 0;
    capture.exclusiveCapture = capture.colorRange = 0;
    engine.SetCameraCapturerConfiguration(capture);
    engine.SetChannelProfile(0);
    engine.SetAutoSubscribeRemoteVideo(true);
    engine.SetDegradationPreference(0);
}

void RtcSession::TearDownEngine() {
    IMediaEngine* media;
    IVideoDeviceManager* manager;
    {
        std::lock_guard lock(m_sessionMutex);
        // Taking the pointers out under the lock leaves null for everyone else, and a second
        // teardown finds nothing to release. The calls on them follow outside the lock, so
        // callbacks can still finish.
        media = std::exchange(m_mediaEngine, nullptr);
        manager = std::exchange(m_deviceManager, nullptr);
    }
    if (media) {
        // The observer is removed while the interface is still held, and both interfaces are
        // released before the engine that supplied them goes.
        media->UnRegisterVideoSampleObserver(this);
        media->Release();
    }
    if (manager)
        manager->Release();
    // The engine's threads still call this listener until Destroy returns, so the pointer stays until then.
    if (m_engine)
        AliEngine::Destroy(nullptr);
    std::lock_guard lock(m_sessionMutex);
    m_engine = nullptr;
}

void RtcSession::Destroy() {
    // The order matters: the session ends while the engine is still there to leave the channel,
    // with a timeout of 5000 ms and no preview kept, and the writer's thread stops before the
    // engine is destroyed.
    StopSession(5000, false);
    m_writer.StopThread();
    TearDownEngine();
}

std::vector<CameraEntry> RtcSession::ListCameras() {
    if (!m_deviceManager)
        return {};
    std::uint64_t revision;
    {
        std::lock_guard lock(m_sessionMutex);
        // Read before the engine is asked. If the revision moves during the listing, the cache is
        // stored under the old one and the next call lists again.
        revision = m_stats.deviceRevision;
    }
    const auto now = platform::monotonicMilliseconds();
    if (m_cameraCacheTick != 0 && m_cameraCacheRevision == revision &&
        now - m_cameraCacheTick < kCameraListCacheMs)
        return m_cameraCache;
    AliEngineVideoDeviceInfoList* list = m_deviceManager->GetCameraList();
    // The cache keeps its old key and tick, so the next call tries the engine again instead of
    // serving an empty list.
    if (!list)
        return {};
    std::vector<CameraEntry> cameras;
    const int count = list->GetCount();
    for (int i = 0; i < count; ++i) {
        const AliEngineVideoDeviceInfo info = list->GetItem(i);
        std::string name = info.deviceName.c_str();
        if (isOwnVirtualCamera(name))
            continue;
        cameras.push_back(
            {info.deviceId.c_str(), std::move(name), info.deviceType == AliEngineVideoDeviceTypeUsb});
    }
    // The list belongs to this method until Release; ids and names have been copied into strings
    // by now, so nothing in `cameras` points into it.
    list->Release();
    // An empty result is cached like any other, so with no camera attached the engine is still
    // asked only after a new revision or when the time has run out.
    m_cameraCache = cameras;
    m_cameraCacheRevision = revision;
    m_cameraCacheTick = now;
    return cameras;
}

} // namespace zolte
