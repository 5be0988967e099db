/*
 * Drives the RTC bridge's C interface through one live session and turns its return codes and JSON
 * text into C++ values and DemoFailure exceptions. The expected order is initialize, cameras,
 * preview, armVirtualOutput, start, waitForAiPicture and stop, with figures read in between. State
 * that the bridge reports only in its snapshot, such as the capture size, is found by polling. All
 * steps share one handle, and m_started records whether the destructor still has a session to
 * stop.
 */
#include "bridge_session.h"

#include "demo_failure.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <thread>
#include <zolte/platform/user_paths.h>

namespace zolte::live_demo {
namespace {

// Outside Windows the views are opaque handles the engine only counts its draws into: nothing shows,
// but the bridge runs the same road as with the client's two video windows.
constexpr std::uint64_t kLocalView = 0x1001;
constexpr std::uint64_t kRemoteView = 0x1002;
constexpr int kLeaveTimeoutMs = 5000;
constexpr auto kPollInterval = std::chrono::milliseconds(10);

QJsonObject parseObject(const std::string& text) {
    // Text that is not a JSON object gives an empty object here, not an error, so callers read
    // missing keys as 0 or false unless they check for emptiness.
    return QJsonDocument::fromJson(QByteArray::fromStdString(text)).object();
}

std::filesystem::path bridgeErrorLog() {
    // An empty path means there is no local data folder; fail then leaves the log out of its
    // message.
    const auto root = platform::localDataFolder();
    return root.empty() ? std::filesystem::path() : root / "Zolte" / "Diagnostics" / "rtc-errors.log";
}

// Polls `done` (state only the snapshot shows) until it holds or the time is up.
template <class Condition> bool pollUntil(std::chrono::milliseconds timeout, Condition done) {
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    // The condition is tested before the clock, so it gets at least one try even with a zero
    // timeout. The wait can overrun by one pause and one test.
    while (!done()) {
        if (std::chrono::steady_clock::now() >= deadline)
            return false;
        std::this_thread::sleep_for(kPollInterval);
    }
    return true;
}

} // namespace

BridgeSession::BridgeSession()
    : m_handle(zolte_rtc_create()) {
    // A throwing constructor skips the destructor, which is fine here because a null handle leaves
    // nothing to destroy.
    if (!m_handle)
        throw DemoFailure("creating the bridge handle failed (zolte_rtc_create returned null)");
}

BridgeSession::~BridgeSession() {
    // Runs only when start succeeded and stop was not called, which is the case when a later step
    // threw. The result is dropped because throwing from a destructor would end the program.
    if (m_started)
        (void)zolte_rtc_stop(m_handle, kLeaveTimeoutMs);
    zolte_rtc_destroy(m_handle);
}

void BridgeSession::fail(const std::string& step) const {
    std::string message = step + " failed";
    const char* error = zolte_rtc_last_error(m_handle);
    if (error && *error)
        message += std::string(" (") + error + ")";
    const auto log = bridgeErrorLog();
    if (!log.empty())
        message += "; the bridge's error log is " + log.string();
    throw DemoFailure(message);
}

std::string BridgeSession::snapshotText() {
    const char* text = zolte_rtc_snapshot(m_handle);
    // Copies the text at once so that callers do not depend on the bridge's pointer. Null becomes
    // an empty string, which preview polls past and figures rejects.
    return text ? std::string(text) : std::string();
}

void BridgeSession::initialize(const std::filesystem::path& sdkLogFolder) {
    if (zolte_rtc_initialize(m_handle, kLocalView, kRemoteView, sdkLogFolder.string().c_str()) != 0)
        fail("initializing the RTC engine");
}

std::vector<CameraEntry> BridgeSession::cameras() {
    const char* text = zolte_rtc_cameras(m_handle);
    // Null or malformed text yields an empty list, not a failure; the caller has to handle having
    // no cameras.
    const auto list = QJsonDocument::fromJson(QByteArray(text ? text : "")).array();
    std::vector<CameraEntry> entries;
    for (const auto& item : list) {
        const QJsonObject camera = item.toObject();
        entries.push_back({camera.value("id").toString().toStdString(),
                           camera.value("name").toString().toStdString(), camera.value("usb").toBool()});
    }
    return entries;
}

CaptureSize BridgeSession::preview(const std::string& cameraId, std::chrono::milliseconds timeout) {
    if (zolte_rtc_preview(m_handle, cameraId.c_str(), 1, 0, 0) != 0)
        fail("starting the camera preview");
    // The capture size appears with the first captured frame.
    CaptureSize size;
    const bool capturing = pollUntil(timeout, [&] {
        const QJsonObject s = parseObject(snapshotText());
        // Both keys read as 0 while they are absent, so the wait goes on at 0x0 and ends at, say,
        // 1280x720.
        size = {s.value("sourceWidth").toInt(), s.value("sourceHeight").toInt()};
        return size.width > 0 && size.height > 0;
    });
    // Thrown directly and not through fail, because the bridge call itself succeeded and only the
    // time ran out.
    if (!capturing)
        throw DemoFailure("the camera preview started but no picture was captured within " +
                          std::to_string(timeout.count()) + " ms");
    return size;
}

void BridgeSession::armVirtualOutput() {
    if (zolte_rtc_output(m_handle, 1, 1) != 0)
        fail("arming the virtual camera output");
}

void BridgeSession::start(const CaptureSize& size, double frameRate, const std::string& aiPeer) {
    // Demo credentials: the stand-in engine accepts any non-empty token.
    if (zolte_rtc_start(m_handle, "zolte-demo", "demo-channel", "demo-user", "demo-nonce", "demo-token", "",
                        "demo-session", "", aiPeer.c_str(), 0, size.width, size.height, frameRate, 0, 0) != 0)
        fail("starting the AI live session");
    // Set only after success, so a refused start leaves the destructor just the handle to destroy.
    m_started = true;
}

void BridgeSession::waitForAiPicture(std::chrono::milliseconds timeout) {
    if (!pollUntil(timeout, [&] { return zolte_rtc_has_remote_frame(m_handle) == 1; })) {
        // The snapshot is read after the timeout to show how far the connection got. If it cannot
        // be parsed, the exception from figures replaces this one.
        const SessionFigures f = figures();
        throw DemoFailure("the AI peer returned no picture within " + std::to_string(timeout.count()) +
                          " ms (join result " + std::to_string(f.joinResult) + ", connection status " +
                          std::to_string(f.connectionStatus) + ", engine error " +
                          std::to_string(f.errorCode) + ")");
    }
}

SessionFigures BridgeSession::figures() {
    const QJsonObject s = parseObject(snapshotText());
    // Without this check an unreadable snapshot would look like real figures of 0 and an inactive
    // session.
    if (s.isEmpty())
        throw DemoFailure("the media snapshot is not a JSON object");
    const auto number = [&](const char* key) { return s.value(key).toInteger(); };
    SessionFigures f;
    f.active = s.value("active").toBool();
    f.captureFps = number("captureFps");
    f.sentFps = number("sentFps");
    f.decodeFps = number("decodeFps");
    f.renderFps = number("renderFps");
    f.outputWidth = number("outputWidth");
    f.outputHeight = number("outputHeight");
    f.outputWrittenFrames = number("outputWrittenFrames");
    f.joinResult = number("joinResult");
    f.connectionStatus = number("connectionStatus");
    f.errorCode = number("errorCode");
    return f;
}

void BridgeSession::stop() {
    // Cleared before the call, so when stopping fails and throws, the destructor does not try a
    // second time.
    m_started = false;
    if (zolte_rtc_stop(m_handle, kLeaveTimeoutMs) != 0)
        fail("stopping the AI live session");
}

} // namespace zolte::live_demo
