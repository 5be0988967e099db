/*
 * Plays an RTC engine and its remote peer inside one process. A capture thread draws test pictures
 * at a paced rate, shows them to the observers and the preview window, sends them, and leaves the
 * newest for a second thread, which answers with a transformed picture. Calls change state under
 * m_mutex, many after asking the script for a forced result code, while listener callbacks are
 * queued on m_events and run later. m_sendMutex is held over the samples of a sent or answered
 * frame, so that leaving the channel or changing the publication waits for them. Where both locks
 * are needed, m_sendMutex is taken before m_mutex.
 */
#include "engine.h"

#include "world.h"

#include <algorithm>
#include <chrono>
#include <thread>
#include <utility>

using namespace AliRTCSdk;

namespace zolte::rtc_standin {
namespace {

// Holds a plain pointer without owning the engine: setCurrent only stores it, so whoever destroys
// the engine also has to clear this. Atomic, so that current() can be asked from another thread
// without a lock.
std::atomic<StandInEngine*> g_current{nullptr};

// Connection states as the listener sees them.
constexpr int kConnecting = 2;
constexpr int kConnected = 3;
constexpr int kDisconnected = 1;
// Publication and subscription states.
constexpr int kNotPublished = 1;
constexpr int kPublished = 3;
constexpr int kNotSubscribed = 1;
constexpr int kSubscribed = 3;

// Building a std::string from a null pointer is undefined, so optional texts pass through here
// first and null becomes empty.
std::string text(const char* s) {
    return s ? s : "";
}

// A snapshot of the cameras, unaffected by later plugging. Release deletes the object, so it has
// to come from new and must not be touched afterwards.
class DeviceInfoList final : public AliEngineVideoDeviceInfoList {
public:
    explicit DeviceInfoList(std::vector<Camera> cameras)
        : m_cameras(std::move(cameras)) {}
    int GetCount() const override { return static_cast<int>(m_cameras.size()); }
    // An index outside the list gives a default record instead of failing: with two cameras, -1
    // and 2 both come back with an empty id.
    AliEngineVideoDeviceInfo GetItem(int index) const override {
        AliEngineVideoDeviceInfo info;
        if (index >= 0 && index < GetCount()) {
            const auto& c = m_cameras[static_cast<std::size_t>(index)];
            info.deviceName = String(c.name);
            info.deviceId = String(c.id);
            info.deviceType = c.deviceType;
        }
        return info;
    }
    void Release() override { delete this; }

private:
    std::vector<Camera> m_cameras;
};

// Follows the same ownership rule as DeviceInfoList: made with new, ended by Release, and a bad
// index gives a 0x0 entry.
class CapabilityList final : public AliEngineVideoCapabilityList {
public:
    explicit CapabilityList(std::vector<AliEngineVideoCapability> items)
        : m_items(std::move(items)) {}
    int GetCount() const override { return static_cast<int>(m_items.size()); }
    AliEngineVideoCapability GetItem(int index) const override {
        return index >= 0 && index < GetCount() ? m_items[static_cast<std::size_t>(index)]
                                                : AliEngineVideoCapability{};
    }
    void Release() override { delete this; }

private:
    std::vector<AliEngineVideoCapability> m_items;
};

// Intervals count 100-ns units, 10,000,000 to the second, so the shortest interval gives the
// highest rate: 333333 gives 30. An interval of zero or less would break the division and is taken
// as 30 fps.
int maxFps(const CameraMode& mode) {
    return mode.minFrameInterval > 0 ? static_cast<int>(10'000'000 / mode.minFrameInterval) : 30;
}

} // namespace

// A thin face of the engine. Release does nothing because the engine owns this object and deletes
// it in its destructor; a pointer got through QueryInterface is therefore good only while the
// engine lives.
class StandInEngine::DeviceManager final : public IVideoDeviceManager {
public:
    explicit DeviceManager(StandInEngine& engine)
        : m_engine(engine) {}
    AliEngineVideoDeviceInfoList* GetCameraList() override { return m_engine.cameraList(); }
    int SetCurrentCamera(const char* id) override { return m_engine.selectCamera(id); }
    AliEngineVideoCapabilityList* GetCameraCapabilities() override { return m_engine.capabilities(); }
    void Release() override {}

private:
    StandInEngine& m_engine;
};

// Owned by the engine in the same way as DeviceManager, hence the empty Release.
class StandInEngine::MediaEngine final : public IMediaEngine {
public:
    explicit MediaEngine(StandInEngine& engine)
        : m_engine(engine) {}
    int RegisterVideoSampleObserver(IVideoFrameObserver* o) override { return m_engine.registerObserver(o); }
    int UnRegisterVideoSampleObserver(IVideoFrameObserver* o) override {
        return m_engine.unregisterObserver(o);
    }
    void Release() override {}

private:
    StandInEngine& m_engine;
};

// The threads start in the body, when the members they use at once, mutexes and wake conditions
// among them, have been constructed. The first statistics event is queued last and then renews
// itself.
StandInEngine::StandInEngine()
    : m_deviceManager(new DeviceManager(*this))
    , m_mediaEngine(new MediaEngine(*this)) {
    m_captureThread = std::thread([this] { captureLoop(); });
    m_peerThread = std::thread([this] { peerLoop(); });
    scheduleStats();
}

// The threads must be joined before the sub-interfaces go, since application code running on those
// threads may still call into them.
StandInEngine::~StandInEngine() {
    shutdown();
    delete m_deviceManager;
    delete m_mediaEngine;
}

// Stops the event queue first, then both threads. The joinable checks let the joins be passed a
// second time, as when the destructor follows an earlier shutdown. It must not run on the capture
// or peer thread, so not from a sample callback: a thread cannot join itself.
void StandInEngine::shutdown() {
    m_events.stop();
    {
        // Set under the mutex because the capture loop waits without a predicate: a flag set
        // between its check and its wait would lose the wake-up, and the join below would hang.
        std::lock_guard lock(m_mutex);
        m_stop = true;
    }
    m_captureWake.notify_all();
    m_peerWake.notify_all();
    if (m_captureThread.joinable())
        m_captureThread.join();
    if (m_peerThread.joinable())
        m_peerThread.join();
}

StandInEngine* StandInEngine::current() {
    return g_current.load();
}

void StandInEngine::setCurrent(StandInEngine* engine) {
    g_current.store(engine);
}

// Queues one listener callback. The listener is looked up at delivery, not at posting, so one that
// was replaced meanwhile is not called, and m_mutex is released first so that the listener may
// call back into the engine. The name is kept as a bare pointer and has to be a literal; `call` is
// copied and runs later, so it must capture texts by value. The trace records the name even when
// no listener is set.
template <class Call> void StandInEngine::notify(const char* name, Call call, int delayMs) {
    m_events.post(delayMs, [this, name, call] {
        AliEngineEventListener* listener;
        {
            std::lock_guard lock(m_mutex);
            listener = m_listener;
        }
        recordCallback(name);
        if (listener)
            call(*listener);
    });
}

// The out slot is cleared before anything can fail, so a caller never reads an old pointer after
// an error. The casts matter: the slot is a void pointer, and it has to hold the address of the
// interface itself. No reference is counted.
int StandInEngine::QueryInterface(AliEngineInterfaceIdType kind, void** out) {
    if (!out)
        return -1;
    *out = nullptr;
    if (kind == AliEngineInterfaceVideoDeviceManager) {
        const int code = currentScript().deviceManagerCode;
        if (code != 0)
            return code;
        *out = static_cast<IVideoDeviceManager*>(m_deviceManager);
        return 0;
    }
    if (kind == AliEngineInterfaceMediaEngine) {
        *out = static_cast<IMediaEngine*>(m_mediaEngine);
        return 0;
    }
    return -1;
}

// Null is a valid listener and silences the callbacks, because notify and sendStats both test for
// it at delivery.
int StandInEngine::SetEngineEventListener(AliEngineEventListener* listener) {
    const int code = currentScript().listenerCode;
    if (code != 0)
        return code;
    std::lock_guard lock(m_mutex);
    m_listener = listener;
    return 0;
}

// The checks come before the store, so a refused configuration leaves the former one whole. No
// wake-up is needed: captureLoop works out its mode anew for each frame and picks up the change
// there.
int StandInEngine::SetVideoEncoderConfiguration(const AliEngineVideoEncoderConfiguration& config) {
    const int code = currentScript().encoderConfigCode;
    if (code != 0)
        return code;
    if (config.width < 1 || config.height < 1 || config.frameRate < 1)
        return -1;
    std::lock_guard lock(m_mutex);
    m_encoder = config;
    return 0;
}

// Zero and rates above 60 are refused. Negative values pass, and captureModeLocked then follows
// the encoder's rate.
int StandInEngine::SetCameraCapturerConfiguration(const AliEngineCameraCapturerConfiguration& config) {
    const int code = currentScript().captureConfigCode;
    if (code != 0)
        return code;
    if (config.fps == 0 || config.fps > 60)
        return -1;
    std::lock_guard lock(m_mutex);
    m_capture = config;
    return 0;
}

// The scripted code can refuse only switching on; switching off succeeds whatever the script says.
// The capture thread is woken after the lock is released, so it can take the mutex straight away.
int StandInEngine::EnableLocalVideo(bool enable) {
    if (enable) {
        const int code = currentScript().enableLocalVideoCode;
        if (code != 0)
            return code;
    }
    {
        std::lock_guard lock(m_mutex);
        m_localVideo = enable;
    }
    wakeCapture();
    return 0;
}

int StandInEngine::StartPreview() {
    const int code = currentScript().startPreviewCode;
    if (code != 0)
        return code;
    {
        std::lock_guard lock(m_mutex);
        // Only a change from stopped to running rearms the one-time events. A repeated
        // StartPreview during a preview therefore brings no second first-frame or capture-error
        // callback.
        if (!m_previewing) {
            m_firstLocalDrawn = false;
            m_captureErrorSent = false;
        }
        m_previewing = true;
    }
    wakeCapture();
    return 0;
}

// Ends the preview alone: the camera keeps running while the video is published, see
// capturingLocked.
int StandInEngine::StopPreview() {
    {
        std::lock_guard lock(m_mutex);
        m_previewing = false;
    }
    wakeCapture();
    return 0;
}

// Announces a change only in a joined channel and only if the flag really changes. A publication
// requested before the join is announced by joinAccepted instead. The pre-encode, encoded and
// remote sample callbacks run with m_sendMutex held, so calling this from inside one would ask for
// a lock its own thread already holds.
int StandInEngine::PublishLocalVideoStream(bool enable) {
    if (enable) {
        const int code = currentScript().publishVideoCode;
        if (code != 0)
            return code;
    }
    std::string channel;
    bool announce = false;
    {
        // Waits until a frame being sent has delivered its samples. The order, m_sendMutex before
        // m_mutex, matches sendCaptured and answerFrame; reversing it here could deadlock with
        // them.
        std::lock_guard sendLock(m_sendMutex);
        std::lock_guard lock(m_mutex);
        announce = m_joined && m_publishVideo != enable;
        m_publishVideo = enable;
        channel = m_channel;
    }
    if (announce) {
        const int oldState = enable ? kNotPublished : kPublished;
        const int newState = enable ? kPublished : kNotPublished;
        notify("OnVideoPublishStateChanged", [=](AliEngineEventListener& l) {
            l.OnVideoPublishStateChanged(oldState, newState, 0, channel.c_str());
        });
    }
    wakeCapture();
    return 0;
}

int StandInEngine::PublishLocalAudioStream(bool enable) {
    std::lock_guard lock(m_mutex);
    m_publishAudio = enable;
    return 0;
}

// Attaching a window can be refused by the script, detaching with a null view cannot. The canvas
// is stored even when null, so deliverCaptured tests the view before it draws.
int StandInEngine::SetLocalViewConfig(const AliEngineVideoCanvas& canvas, AliEngineVideoTrack track) {
    if (track != AliEngineVideoTrackCamera)
        return -1;
    if (canvas.displayView) {
        const int code = currentScript().localViewCode;
        if (code != 0)
            return code;
    }
    std::lock_guard lock(m_mutex);
    m_localCanvas = canvas;
    return 0;
}

// Canvases are kept per user, and a null view removes the entry, so an entry that is present has a
// window. Attaching rearms the first-drawn event, which lets a new window report its first frame
// too.
int StandInEngine::SetRemoteViewConfig(const AliEngineVideoCanvas& canvas, const char* userId,
                                       AliEngineVideoTrack track) {
    if (!userId || !*userId || track != AliEngineVideoTrackCamera)
        return -1;
    if (canvas.displayView) {
        const int code = currentScript().remoteViewCode;
        if (code != 0)
            return code;
    }
    std::lock_guard lock(m_mutex);
    if (canvas.displayView) {
        m_remoteCanvas[userId] = canvas;
        m_firstRemoteDrawn = false;
    } else {
        m_remoteCanvas.erase(userId);
    }
    return 0;
}

// Kind and token are recorded before the checks, so a refused join can be observed as well. The
// world lock is released before joinAccepted takes the engine's own.
int StandInEngine::JoinChannel(const char* token, const char* channelId, const char* userId, const char*) {
    {
        std::lock_guard lock(world().mutex);
        world().lastJoinKind = 1;
        world().lastJoinToken = text(token);
    }
    if (!token || !*token)
        return -1;
    return joinAccepted(text(channelId), text(userId));
}

// Needs both a token and an app id; the channel and user are checked in joinAccepted, as for the
// join by token.
int StandInEngine::JoinChannel(const AliEngineAuthInfo& auth, const char*) {
    {
        std::lock_guard lock(world().mutex);
        world().lastJoinKind = 2;
        world().lastJoinToken = text(auth.token);
    }
    if (!auth.token || !*auth.token || !auth.appId || !*auth.appId)
        return -1;
    return joinAccepted(text(auth.channelId), text(auth.userId));
}

// Queues the whole course of a join and returns at once. With callbackDelayMs 5, the connecting
// status is due at 0 ms, the result at 5 ms and the peer's arrival at 10 ms. A scripted joinResult
// other than 0 still returns 0 here; the failure reaches the application through OnJoinResult.
int StandInEngine::joinAccepted(const std::string& channel, const std::string& user) {
    const Script s = currentScript();
    if (s.joinCallCode != 0)
        return s.joinCallCode;
    if (channel.empty() || user.empty())
        return -1;
    bool publishing = false;
    std::uint64_t attempt;
    {
        std::lock_guard lock(m_mutex);
        // m_joined turns true only when the queued step below runs, so this refuses a join in a
        // joined channel, not a second one while the first is still pending.
        if (m_joined)
            return -1;
        m_channel = channel;
        m_userId = user;
        publishing = m_publishVideo;
        // Numbers the attempt, so that queued steps can tell whether they are still wanted. If
        // this is attempt 4 and a leave raises the counter to 5, the steps holding 4 do nothing.
        attempt = ++m_joinAttempt;
    }
    const int gap = s.callbackDelayMs;
    notify("OnConnectionStatusChanged",
           [](AliEngineEventListener& l) { l.OnConnectionStatusChanged(kConnecting, 0); });
    const int result = s.joinResult;
    // The state change is its own event, posted ahead of OnJoinResult with the same delay, so that
    // the engine counts as joined when the listener hears of it. The counters restart here, which
    // makes remoteFrameLimit apply to each session separately.
    m_events.post(gap, [this, result, attempt] {
        std::lock_guard lock(m_mutex);
        if (attempt != m_joinAttempt)
            return; // left before the join completed
        m_joined = result == 0;
        m_firstPacketSent = false;
        m_firstRemoteSeen = false;
        m_returnedFrames = 0;
    });
    notify(
        "OnJoinResult",
        [=](AliEngineEventListener& l) { l.OnJoinResult(result, channel.c_str(), user.c_str(), gap); }, gap);
    // A failed join ends here: no connected status and no peer, only the result queued above.
    if (result != 0)
        return 0;
    notify(
        "OnConnectionStatusChanged",
        [](AliEngineEventListener& l) { l.OnConnectionStatusChanged(kConnected, 0); }, gap);
    // Uses the flag as it stood when the join was called, and so covers a video published before
    // the channel existed.
    if (publishing)
        notify(
            "OnVideoPublishStateChanged",
            [=](AliEngineEventListener& l) {
                l.OnVideoPublishStateChanged(kNotPublished, kPublished, gap, channel.c_str());
            },
            gap);
    if (!s.aiPeerJoins)
        return 0;
    const std::string peer = s.aiPeerUserId;
    // From this moment sent frames are passed to the peer. Both conditions are needed: the join
    // must have succeeded, and no leave or newer join may have come since.
    m_events.post(2 * gap, [this, attempt] {
        std::lock_guard lock(m_mutex);
        if (m_joined && attempt == m_joinAttempt)
            m_peerOnline = true;
    });
    notify(
        "OnRemoteUserOnline", [=](AliEngineEventListener& l) { l.OnRemoteUserOnline(peer.c_str(), 2 * gap); },
        2 * gap);
    notify(
        "OnRemoteTrackAvailable",
        [=](AliEngineEventListener& l) {
            l.OnRemoteTrackAvailable(peer.c_str(), AliEngineAudioTrackMic, AliEngineVideoTrackCamera);
        },
        2 * gap);
    notify(
        "OnVideoSubscribeStateChanged",
        [=](AliEngineEventListener& l) {
            l.OnVideoSubscribeStateChanged(peer.c_str(), kNotSubscribed, kSubscribed, 2 * gap,
                                           channel.c_str());
        },
        2 * gap);
    return 0;
}

// Clears the session at once and reports it later. Raising the attempt number cancels the steps of
// a join still under way, and emptying the peer's slot drops a picture nobody will answer. With
// withholdLeave the disconnected status still goes out; only OnLeaveResult waits for
// releaseWithheldLeave.
int StandInEngine::LeaveChannel() {
    const Script s = currentScript();
    if (s.leaveCallCode != 0)
        return s.leaveCallCode;
    std::string peer = s.aiPeerUserId;
    {
        // Blocks until the frame being sent or answered has delivered its samples, which can take
        // the scripted encode delay. After that no sample of this session can start.
        std::lock_guard sendLock(m_sendMutex);
        std::lock_guard lock(m_mutex);
        ++m_joinAttempt;
        m_joined = false;
        m_peerOnline = false;
        m_peerPending = false;
        m_peerSlot = {};
        m_leaveWithheld = s.withholdLeave;
    }
    notify("OnConnectionStatusChanged",
           [](AliEngineEventListener& l) { l.OnConnectionStatusChanged(kDisconnected, 0); });
    if (!s.withholdLeave) {
        const int result = s.leaveResult;
        notify(
            "OnLeaveResult",
            [result](AliEngineEventListener& l) { l.OnLeaveResult(result, AliEngineStats{}); },
            s.callbackDelayMs);
    }
    return 0;
}

// Taking the flag with exchange gives one OnLeaveResult for a withheld leave; with none
// outstanding the call does nothing. The result is read from the script now, so a test can still
// choose it after the leave.
void StandInEngine::releaseWithheldLeave() {
    bool withheld;
    {
        std::lock_guard lock(m_mutex);
        withheld = std::exchange(m_leaveWithheld, false);
    }
    if (withheld) {
        const int result = currentScript().leaveResult;
        notify("OnLeaveResult",
               [result](AliEngineEventListener& l) { l.OnLeaveResult(result, AliEngineStats{}); });
    }
}

// Derived from the settings rather than from delivered frames, so it can be true before the first
// picture.
bool StandInEngine::IsCameraOn() {
    std::lock_guard lock(m_mutex);
    return capturingLocked() && !currentScript().captureFails;
}

int StandInEngine::SetChannelProfile(int profile) {
    return profile >= 0 && profile <= 1 ? 0 : -1;
}

int StandInEngine::SetAutoSubscribeRemoteVideo(bool) {
    return 0;
}

int StandInEngine::SetDegradationPreference(int preference) {
    return preference >= 0 && preference <= 2 ? 0 : -1;
}

// The cameras are copied under the lock and the list is built outside it. The query is counted
// even when there is no camera and the answer is null.
AliEngineVideoDeviceInfoList* StandInEngine::cameraList() {
    std::vector<Camera> cameras;
    {
        std::lock_guard lock(world().mutex);
        ++world().cameraListQueries;
        cameras = world().cameras;
    }
    if (cameras.empty())
        return nullptr;
    return new DeviceInfoList(std::move(cameras));
}

// A scripted code wins over the other failures, which give -1. On failure the former camera stays
// selected.
int StandInEngine::selectCamera(const char* id) {
    Camera camera;
    if (!id || currentScript().selectCameraCode != 0 || !findCamera(id, &camera))
        return currentScript().selectCameraCode != 0 ? currentScript().selectCameraCode : -1;
    {
        std::lock_guard lock(m_mutex);
        m_cameraId = id;
    }
    wakeCapture();
    return 0;
}

// The id is copied so that the lookup runs without m_mutex. The answer is null when no camera is
// selected or the selected one is gone; a camera without modes gives an empty list instead.
AliEngineVideoCapabilityList* StandInEngine::capabilities() {
    std::string id;
    {
        std::lock_guard lock(m_mutex);
        id = m_cameraId;
    }
    Camera camera;
    if (id.empty() || !findCamera(id, &camera))
        return nullptr;
    std::vector<AliEngineVideoCapability> items;
    for (int i = 0; i < camera.modeCount; ++i)
        items.push_back({camera.modes[i].width, camera.modes[i].height});
    return new CapabilityList(std::move(items));
}

int StandInEngine::registerObserver(IVideoFrameObserver* observer) {
    if (!observer)
        return -1;
    // Asked before the lock is taken, so the observer's own code does not run under
    // m_observerMutex.
    const auto format = observer->GetVideoFormatPreference();
    const auto positions = observer->GetObservedFramePosition();
    std::lock_guard lock(m_observerMutex);
    // Registering the same observer again refreshes its entry; a second entry would deliver each
    // sample twice.
    for (auto& entry : m_observers)
        if (entry.observer == observer) {
            entry.format = format;
            entry.positions = positions;
            return 0;
        }
    m_observers.push_back({observer, format, positions});
    return 0;
}

// deliverToObservers holds this mutex through its callbacks, so on return none is running and the
// observer may be destroyed. For the same reason this must not be called from a sample callback.
// An unknown observer also gives 0.
int StandInEngine::unregisterObserver(IVideoFrameObserver* observer) {
    std::lock_guard lock(m_observerMutex);
    std::erase_if(m_observers, [&](const ObserverEntry& e) { return e.observer == observer; });
    return 0;
}

void StandInEngine::postDeviceNotification() {
    notify("OnVideoDeviceNotify", [](AliEngineEventListener& l) { l.OnVideoDeviceNotify(); });
}

// The message is captured by value, because the event runs after the caller's text may be gone.
void StandInEngine::postError(int code, std::string message) {
    notify("OnError", [code, message](AliEngineEventListener& l) { l.OnError(code, message.c_str()); });
}

void StandInEngine::postConnectionStatus(int status, int reason) {
    notify("OnConnectionStatusChanged",
           [=](AliEngineEventListener& l) { l.OnConnectionStatusChanged(status, reason); });
}

bool StandInEngine::waitIdle(int timeoutMs) {
    return m_events.waitIdle(timeoutMs);
}

// ---- Camera --------------------------------------------------------------------------------------------

bool StandInEngine::capturingLocked() const {
    // Needs m_mutex held. The camera runs for either user, preview or publication, and a
    // publication counts even before a channel is joined.
    return m_localVideo && (m_previewing || m_publishVideo) && !m_cameraId.empty();
}

// Needs m_mutex held. Without a known camera or any mode the result is empty, which captureLoop
// recognises by its zero width.
StandInEngine::CaptureMode StandInEngine::captureModeLocked() const {
    Camera camera;
    if (!findCamera(m_cameraId, &camera) || camera.modeCount == 0)
        return {};
    // The mode matching the encoder's size, else the largest one that fits in it, else the first.
    const CameraMode* chosen = nullptr;
    // Modes are compared by area, in long long so that large sizes do not overflow. For an encoder
    // of 1000x800 (800,000 pixels), a camera with 1920x1080, 1280x720 and 640x480 gives 640x480,
    // since 1280x720 already has 921,600.
    const long long target = static_cast<long long>(m_encoder.width) * m_encoder.height;
    for (int i = 0; i < camera.modeCount; ++i) {
        const auto& m = camera.modes[i];
        // An exact match ends the search and replaces a smaller mode found earlier.
        if (m.width == m_encoder.width && m.height == m_encoder.height) {
            chosen = &m;
            break;
        }
        const long long area = static_cast<long long>(m.width) * m.height;
        if (area <= target && (!chosen || area > static_cast<long long>(chosen->width) * chosen->height))
            chosen = &m;
    }
    if (!chosen)
        chosen = &camera.modes[0];
    // The capturer's own rate goes first, then the encoder's, limited to what the mode can do:
    // with capture fps -1, encoder 60 and a shortest interval of 333333, the result is 30.
    const int wanted = m_capture.fps > 0 ? m_capture.fps : m_encoder.frameRate;
    return {chosen->width, chosen->height, std::clamp(wanted, 1, maxFps(*chosen))};
}

// Callers change the state under m_mutex first; the loop then checks it again under the same
// mutex, so the change is not missed.
void StandInEngine::wakeCapture() {
    m_captureWake.notify_all();
}

void StandInEngine::captureLoop() {
    using Clock = std::chrono::steady_clock;
    std::uint64_t index = 0;
    auto next = Clock::now();
    // The mutex is held throughout the loop except during the waits and while a picture is made
    // and delivered.
    std::unique_lock lock(m_mutex);
    while (!m_stop) {
        if (!capturingLocked()) {
            framePool().releaseIdle(); // the stream has stopped: its pictures' memory goes
            m_captureWake.wait(lock);
            // Restarts the schedule, so the first picture after a pause is due at once and the
            // pause is not made up for with extra frames.
            next = Clock::now();
            continue;
        }
        // True means that capture has ended or the engine stops, and the loop head sorts out
        // which. False means that the frame is due; other wake-ups do not bring a frame forward.
        if (m_captureWake.wait_until(lock, next, [this] { return m_stop || !capturingLocked(); }))
            continue;
        const CaptureMode mode = captureModeLocked();
        // Advances from the planned time, not from now, so small delays do not add up: at 30 fps
        // each step is 33,333 microseconds. The max keeps an empty mode from dividing by zero.
        next += std::chrono::microseconds(1'000'000 / std::max(1, mode.fps));
        if (Clock::now() > next + std::chrono::milliseconds(200))
            next = Clock::now(); // fell far behind (a debugger, a loaded machine): do not burst
        // Comes after the deadline has moved on, so a camera without a usable mode is retried at
        // the next one instead of in a busy loop.
        if (mode.width == 0)
            continue;
        if (currentScript().captureFails) {
            // Reported once until a preview starts anew. m_mutex is held here, which works because
            // notify only queues the event; delivering it takes the same mutex.
            if (!std::exchange(m_captureErrorSent, true))
                notify("OnError", [](AliEngineEventListener& l) {
                    l.OnError(kCaptureErrorCode, "camera capture failed");
                });
            continue;
        }
        // Drawing and the observers' code take time, and deliverCaptured locks m_mutex itself, so
        // the loop must let go of it here.
        lock.unlock();
        {
            // Memory no one holds: the last frame may still be answered by the AI peer. Let go before
            // the wait, so the next frame gets the same memory back once the peer is done with it.
            Picture frame;
            frame.allocate(mode.width, mode.height);
            drawTestPattern(frame, index++);
            deliverCaptured(frame, mode);
        }
        lock.lock();
    }
}

// Hands one frame to the observers in order of registration, holding m_observerMutex throughout.
// Position 0 skips the position filter, and `kind` picks the callback: 0 captured, 1 before
// encoding, 2 encoded, otherwise remote. `planar` caches the I420 conversion between calls, so it
// has to start empty for each new frame. Any preference other than RGBA is served as I420.
void StandInEngine::deliverToObservers(std::uint32_t position, const Picture& frame, const char* userId,
                                       int kind, PlanarPicture& planar) {
    std::lock_guard lock(m_observerMutex);
    for (const auto& entry : m_observers) {
        // An observer that asked only for PreRender (2) is passed over for PostCapture (1), yet
        // still gets the pre-encode and encoded samples, which come with position 0.
        if (position != 0 && (entry.positions & position) == 0)
            continue;
        AliEngineVideoRawData raw;
        raw.width = frame.width;
        raw.height = frame.height;
        raw.timestampMs = std::chrono::duration_cast<std::chrono::milliseconds>(
                              std::chrono::steady_clock::now().time_since_epoch())
                              .count();
        if (entry.format == AliEngineVideoFormatRGBA) {
            raw.format = AliEngineVideoFormatRGBA;
            // The cast only satisfies the mutable pointer in the record. The pixels are shared
            // with later observers and with the drawing, and the callbacks' answers are not used,
            // so an observer that wants to change or keep them should copy.
            raw.data = const_cast<std::uint8_t*>(frame.bytes.data());
            raw.stride = frame.stride;
            raw.bufferSize = static_cast<int>(frame.bytes.size());
        } else {
            // An empty luma plane means not converted yet; later I420 observers of this frame
            // reuse the result.
            if (planar.y.size() == 0)
                toI420(frame, planar);
            // Chroma has half the width, so an odd width is rounded up to even first: 641 gives a
            // luma stride of 642 and chroma strides of 321.
            const int w = (frame.width + 1) & ~1;
            raw.format = AliEngineVideoFormatI420;
            raw.dataY = planar.y.data();
            raw.dataU = planar.u.data();
            raw.dataV = planar.v.data();
            raw.strideY = w;
            raw.strideU = raw.strideV = w / 2;
            raw.data = planar.y.data();
            raw.stride = w;
            raw.bufferSize = static_cast<int>(planar.y.size() + planar.u.size() + planar.v.size());
        }
        switch (kind) {
        case 0:
            entry.observer->OnLocalCaptureSample(AliEngineVideoSourceCamera, raw);
            break;
        case 1:
            entry.observer->OnPreEncodeSample(AliEngineVideoSourceCamera, raw);
            break;
        case 2:
            entry.observer->OnLocalEncodedSample(AliEngineVideoSourceCamera, raw);
            break;
        default:
            entry.observer->OnRemoteVideoSample(userId, AliEngineVideoSourceCamera, raw);
            break;
        }
    }
}

// Runs on the capture thread without m_mutex: capture sample first, then the preview, then
// sending. One planar picture serves all these steps, so a frame is converted at most once.
void StandInEngine::deliverCaptured(const Picture& frame, const CaptureMode& mode) {
    PlanarPicture planar;
    deliverToObservers(AliEngineVideoObservePositionPostCapture, frame, nullptr, 0, planar);
    void* localView = nullptr;
    bool firstDraw = false;
    {
        // Only the window pointer is taken under the lock; the drawing below runs outside it, so
        // other calls are not held up.
        std::lock_guard lock(m_mutex);
        ++m_capturedFrames;
        if (m_previewing && m_localCanvas.displayView) {
            localView = m_localCanvas.displayView;
            firstDraw = !std::exchange(m_firstLocalDrawn, true);
        }
    }
    if (localView) {
        drawIntoWindow(localView, frame);
        countDraw(reinterpret_cast<std::uintptr_t>(localView));
        if (firstDraw)
            notify("OnFirstLocalVideoFrameDrawn",
                   [w = mode.width, h = mode.height](AliEngineEventListener& l) {
                       l.OnFirstLocalVideoFrameDrawn(w, h, 0);
                   });
    }
    sendCaptured(frame, planar);
}

// A frame is encoded and sent whole before a stop of the publication or a leave returns: no encoded
// sample of a session reaches the application after it ended that session.
void StandInEngine::sendCaptured(const Picture& frame, PlanarPicture& planar) {
    const int encodeDelayMs = currentScript().encodeDelayMs;
    bool firstPacket = false;
    {
        std::lock_guard sendLock(m_sendMutex);
        {
            // A leave or a stopped publication changes these flags under both locks, so with
            // m_sendMutex held the decision stands until both samples are out.
            std::lock_guard lock(m_mutex);
            if (!m_joined || !m_publishVideo)
                return;
            ++m_sentFrames;
            firstPacket = !std::exchange(m_firstPacketSent, true);
        }
        deliverToObservers(0, frame, nullptr, 1, planar);
        if (encodeDelayMs > 0)
            std::this_thread::sleep_for(std::chrono::milliseconds(encodeDelayMs));
        deliverToObservers(0, frame, nullptr, 2, planar);
    }
    if (firstPacket)
        notify("OnFirstVideoPacketSent",
               [](AliEngineEventListener& l) { l.OnFirstVideoPacketSent(AliEngineVideoTrackCamera, 0); });
    {
        // Checked again because m_sendMutex has been released: a leave may have emptied the slot
        // meanwhile, and its session's picture must not be put back.
        std::lock_guard lock(m_mutex);
        if (!m_peerOnline)
            return;
        // One frame in flight: the newest replaces one the peer has not taken yet.
        m_peerSlot = frame;
        m_peerPending = true;
    }
    m_peerWake.notify_one();
}

// ---- Loopback AI peer ------------------------------------------------------------------------------------

void StandInEngine::peerLoop() {
    Picture taken;
    std::unique_lock lock(m_mutex);
    while (true) {
        // The predicate also catches a frame that arrived while the previous one was being
        // answered, when nobody was waiting for the signal.
        m_peerWake.wait(lock, [this] { return m_stop || m_peerPending; });
        if (m_stop)
            return;
        m_peerPending = false;
        taken = std::exchange(m_peerSlot, Picture{});
        // answerFrame takes m_sendMutex and then m_mutex, so going in with m_mutex held would
        // reverse the lock order.
        lock.unlock();
        answerFrame(taken);
        taken = {}; // back to the camera's pool before the next wait
        lock.lock();
    }
}

void StandInEngine::answerFrame(const Picture& published) {
    // Read for each frame, so a test can change the peer's behaviour in the middle of a session.
    const Script s = currentScript();
    if (!s.remoteFrames)
        return;
    const std::string peer = s.aiPeerUserId;
    bool firstSeen = false;
    // The answer reaches the application whole before a leave returns, as a sent frame does: no remote
    // sample of a session arrives after it ended that session.
    std::unique_lock sendLock(m_sendMutex);
    {
        std::lock_guard lock(m_mutex);
        if (!m_peerOnline)
            return;
        // With a limit of 3 the counter passes at 0, 1 and 2 and the fourth frame goes unanswered;
        // a limit of 0 returns none.
        if (s.remoteFrameLimit >= 0 && m_returnedFrames >= static_cast<std::uint64_t>(s.remoteFrameLimit))
            return;
        ++m_returnedFrames;
        firstSeen = !std::exchange(m_firstRemoteSeen, true);
    }
    if (firstSeen) {
        notify("OnFirstRemoteVideoPacket", [peer](AliEngineEventListener& l) {
            l.OnFirstRemoteVideoPacket(peer.c_str(), AliEngineVideoTrackCamera, 0);
        });
        notify("OnFirstRemoteVideoFrame", [peer](AliEngineEventListener& l) {
            l.OnFirstRemoteVideoFrame(peer.c_str(), AliEngineVideoTrackCamera, 0);
        });
        notify("OnFirstRemoteFrameDecoded", [peer](AliEngineEventListener& l) {
            l.OnFirstRemoteFrameDecoded(peer.c_str(), AliEngineVideoTrackCamera, 0);
        });
    }
    Picture answer;
    // Each side falls back on its own: remoteWidth 640 with remoteHeight 0 answers a 1280x720
    // frame with 640x720.
    answer.allocate(s.remoteWidth > 0 ? s.remoteWidth : published.width,
                    s.remoteHeight > 0 ? s.remoteHeight : published.height, std::max(0, s.remoteRowPadding));
    drawAiTransform(published, answer);
    PlanarPicture planar;
    deliverToObservers(AliEngineVideoObservePositionPreRender, answer, peer.c_str(), 3, planar);
    // The sample has been delivered, which is all a leave has to wait for; the window drawing
    // below no longer holds it up.
    sendLock.unlock();

    void* view = nullptr;
    bool firstDraw = false;
    {
        std::lock_guard lock(m_mutex);
        m_remoteWidth = answer.width;
        m_remoteHeight = answer.height;
        const auto it = m_remoteCanvas.find(peer);
        // A leave may have come since the lock was released, so the peer is checked again before
        // its window is drawn into.
        if (it != m_remoteCanvas.end() && m_peerOnline) {
            view = it->second.displayView;
            firstDraw = !std::exchange(m_firstRemoteDrawn, true);
        }
    }
    if (view) {
        drawIntoWindow(view, answer);
        countDraw(reinterpret_cast<std::uintptr_t>(view));
        if (firstDraw)
            notify("OnFirstRemoteVideoFrameDrawn",
                   [peer, w = answer.width, h = answer.height](AliEngineEventListener& l) {
                       l.OnFirstRemoteVideoFrameDrawn(peer.c_str(), AliEngineVideoTrackCamera, w, h, 0);
                   });
    }
    {
        // Counted last, so a test that waits for this number finds the sample delivered and the
        // window drawn. Unlike m_returnedFrames, this total does not restart with a join.
        std::lock_guard lock(world().mutex);
        ++world().remoteFramesReturned;
    }
    world().changed.notify_all();
}

// ---- Statistics ----------------------------------------------------------------------------------------

void StandInEngine::scheduleStats() {
    // Read again at each round, so a changed interval takes effect after the pending one. The
    // floor of 10 ms keeps a zero or negative value from making the event repeat without pause.
    const int interval = std::max(10, currentScript().statsIntervalMs);
    m_events.postBackground(interval, [this] {
        sendStats();
        scheduleStats();
    });
}

// Runs as a queued event and calls the listener directly, so it records the trace names itself.
// The figures are gathered under one lock, which is released before the listener is called.
void StandInEngine::sendStats() {
    const int interval = std::max(10, currentScript().statsIntervalMs);
    // Adding half the interval rounds to the nearest whole rate: over 2000 ms, 60 frames give 30
    // and 61 frames give 31.
    const auto perSecond = [interval](std::uint64_t frames) {
        return static_cast<int>((frames * 1000 + static_cast<std::uint64_t>(interval) / 2) /
                                static_cast<std::uint64_t>(interval));
    };
    AliEngineEventListener* listener;
    bool joined, capturing, peer;
    AliEngineLocalVideoStats local;
    AliEngineRemoteVideoStats remote;
    std::uint64_t totalReturned;
    {
        std::lock_guard lock(m_mutex);
        listener = m_listener;
        joined = m_joined;
        capturing = capturingLocked();
        peer = m_peerOnline;
        local.captureFps = perSecond(m_capturedFrames - m_statsCaptured);
        local.encodeFps = local.sentFps = perSecond(m_sentFrames - m_statsSent);
        // The configured bitrate stands in for a measured one, and drops to 0 when no frame was
        // sent in the interval.
        local.sentBitrateKbps = local.sentFps > 0 ? m_encoder.bitrateKbps : 0;
        remote.width = m_remoteWidth;
        remote.height = m_remoteHeight;
        remote.decodeFps = remote.renderFps = perSecond(m_returnedFrames - m_statsReturned);
        totalReturned = m_returnedFrames;
        // The marks move on even without a listener, so one that is set later gets the rates of a
        // single interval, not of the whole time before.
        m_statsCaptured = m_capturedFrames;
        m_statsSent = m_sentFrames;
        m_statsReturned = m_returnedFrames;
    }
    if (!listener)
        return;
    if (joined) {
        AliEngineStats stats;
        stats.availableSendBitrateKbps = 6000;
        stats.sentKbps = local.sentBitrateKbps;
        stats.receivedKbps = remote.decodeFps > 0 ? 1800 : 0;
        stats.systemCpu = 12;
        stats.appCpu = 4;
        stats.lastmileRttMs = 18;
        recordCallback("OnSessionStats");
        listener->OnSessionStats(stats);
    }
    // Does not depend on the channel: a preview alone already produces local statistics.
    if (capturing) {
        recordCallback("OnLocalVideoStats");
        listener->OnLocalVideoStats(local);
    }
    if (joined && peer) {
        // remote.userId points into this string, so it must stay alive until the callback returns,
        // and a listener that keeps the id has to copy it.
        const std::string uid = currentScript().aiPeerUserId;
        remote.userId = uid.c_str();
        // Packets are made up as 12 per returned frame and counted over the session, not the
        // interval: 100 frames give 1200.
        remote.packets = static_cast<std::uint32_t>(totalReturned * 12);
        remote.bitrateKbps = remote.decodeFps > 0 ? 1800 : 0;
        remote.rttMs = 18;
        remote.totalDecodedFrames = totalReturned;
        recordCallback("OnRemoteVideoStats");
        listener->OnRemoteVideoStats(remote);
    }
}

} // namespace zolte::rtc_standin
