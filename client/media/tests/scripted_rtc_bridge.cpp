/*
 * A bridge call here records its text and thread, may then wait in maybeHold, and last reads its
 * scripted answer under the mutex that guards all state. Because the answer comes after the wait,
 * a test can still change it while the call is held. destroy and cameras have no hold point.
 * record and maybeHold lock the mutex themselves, so they must run before a call takes its own
 * lock.
 */
#include "scripted_rtc_bridge.h"

#include <QJsonDocument>
#include <chrono>

namespace {

// A handle is a plain number in pointer form and is never dereferenced here; null prints as 0.
std::uintptr_t number(RtcBridge::Handle handle) {
    return reinterpret_cast<std::uintptr_t>(handle);
}

} // namespace

void ScriptedRtcBridge::setCreateFails(bool fails) {
    std::lock_guard lock(m_mutex);
    m_createFails = fails;
}

// Replaces whatever is left of an earlier queue. With {5, 0} the next initialize returns 5 and
// later ones 0.
void ScriptedRtcBridge::setInitializeResults(std::deque<int> results) {
    std::lock_guard lock(m_mutex);
    m_initializeResults = std::move(results);
}

void ScriptedRtcBridge::setPreviewResult(int result) {
    std::lock_guard lock(m_mutex);
    m_previewResult = result;
}

void ScriptedRtcBridge::setStartResult(int result) {
    std::lock_guard lock(m_mutex);
    m_startResult = result;
}

void ScriptedRtcBridge::setStopResults(std::deque<int> results) {
    std::lock_guard lock(m_mutex);
    m_stopResults = std::move(results);
}

void ScriptedRtcBridge::setLeaveNeverConfirmed(bool never) {
    std::lock_guard lock(m_mutex);
    m_leaveNeverConfirmed = never;
}

void ScriptedRtcBridge::setOutputResult(int result) {
    std::lock_guard lock(m_mutex);
    m_outputResult = result;
}

void ScriptedRtcBridge::setSnapshot(const QJsonObject& keys) {
    std::lock_guard lock(m_mutex);
    m_snapshot = keys;
}

void ScriptedRtcBridge::setCameras(const QByteArray& json) {
    std::lock_guard lock(m_mutex);
    m_cameras = json;
}

void ScriptedRtcBridge::hold(const std::string& kind) {
    std::lock_guard lock(m_mutex);
    m_holdKind = kind;
    m_held = false;
}

// Turns true only after the call has been recorded, so a test that sees it can already find the
// call in calls().
bool ScriptedRtcBridge::isHeld() const {
    std::lock_guard lock(m_mutex);
    return m_held;
}

void ScriptedRtcBridge::release() {
    {
        std::lock_guard lock(m_mutex);
        // Forgetting the kind lets later calls of it pass, and a release before the call arrives
        // cancels the hold.
        m_holdKind.clear();
        m_held = false;
    }
    m_holdChanged.notify_all();
}

void ScriptedRtcBridge::maybeHold(const std::string& kind) {
    std::unique_lock lock(m_mutex);
    // While one call is held, another of the same kind passes straight through.
    if (m_holdKind != kind || m_held)
        return;
    m_held = true;
    m_holdChanged.notify_all();
    // The wait gives up the mutex, so the test can still script, read the record and release; the
    // predicate covers spurious wake-ups.
    m_holdChanged.wait(lock, [this] { return !m_held; });
}

QStringList ScriptedRtcBridge::calls() const {
    std::lock_guard lock(m_mutex);
    return m_calls;
}

// The added space matches whole words: "stop" finds "stop 1 5000" but not "stopped 1". The bare
// comparison serves calls without arguments, such as "create".
QStringList ScriptedRtcBridge::callsOf(const QString& kind) const {
    std::lock_guard lock(m_mutex);
    QStringList matching;
    for (const auto& call : m_calls)
        if (call == kind || call.startsWith(kind + " "))
            matching.append(call);
    return matching;
}

std::set<std::thread::id> ScriptedRtcBridge::callingThreads() const {
    std::lock_guard lock(m_mutex);
    return m_threads;
}

// The thread set is kept, so callingThreads still covers the calls made before.
void ScriptedRtcBridge::clearCalls() {
    std::lock_guard lock(m_mutex);
    m_calls.clear();
}

void ScriptedRtcBridge::record(const QString& call) {
    std::lock_guard lock(m_mutex);
    m_calls.append(call);
    m_threads.insert(std::this_thread::get_id());
}

// Takes no lock of its own: the caller must hold m_mutex.
int ScriptedRtcBridge::next(std::deque<int>& results) {
    if (results.empty())
        return 0;
    const int result = results.front();
    results.pop_front();
    return result;
}

RtcBridge::Handle ScriptedRtcBridge::create() {
    record("create");
    maybeHold("create");
    std::lock_guard lock(m_mutex);
    if (m_createFails)
        return nullptr;
    // Counting before the cast makes the first handle 1, never null, and a failed create uses up
    // no number.
    return reinterpret_cast<Handle>(++m_created);
}

void ScriptedRtcBridge::destroy(Handle handle) {
    record(QString("destroy %1").arg(number(handle)));
}

// A null handle still takes the next scripted result here, unlike in preview, start, stop and
// output, which answer -1.
int ScriptedRtcBridge::initialize(Handle handle, std::uint64_t localWindow, std::uint64_t remoteWindow,
                                  const char* logDir) {
    record(
        QString("initialize %1 %2 %3 %4").arg(number(handle)).arg(localWindow).arg(remoteWindow).arg(logDir));
    maybeHold("initialize");
    std::lock_guard lock(m_mutex);
    return next(m_initializeResults);
}

const char* ScriptedRtcBridge::cameras(Handle handle) {
    record(QString("cameras %1").arg(number(handle)));
    // The caller gets a pointer into this buffer, so it must outlive the call. Another thread's
    // call cannot overwrite it; the next call on the same thread does.
    thread_local QByteArray buffer;
    std::lock_guard lock(m_mutex);
    buffer = handle ? m_cameras : QByteArray("[]");
    return buffer.constData();
}

int ScriptedRtcBridge::preview(Handle handle, const char* cameraId, int enable, int mirror, int rotation) {
    record(QString("preview %1 %2 %3 %4").arg(cameraId).arg(enable).arg(mirror).arg(rotation));
    maybeHold("preview");
    std::lock_guard lock(m_mutex);
    return handle ? m_previewResult : -1;
}

int ScriptedRtcBridge::start(Handle handle, const char* appId, const char* channelId, const char* userId,
                             const char* nonce, const char* token, const char* role, const char* session,
                             const char* tokenType, const char* remoteUserId, std::uint64_t timestamp,
                             int width, int height, double frameRate, int rotation, int transform) {
    const QStringList arguments{QString::number(number(handle)),
                                appId,
                                channelId,
                                userId,
                                nonce,
                                token,
                                role,
                                session,
                                tokenType,
                                remoteUserId,
                                QString::number(timestamp),
                                QString::number(width),
                                QString::number(height),
                                QString::number(frameRate),
                                QString::number(rotation),
                                QString::number(transform)};
    record("start " + arguments.join('|'));
    maybeHold("start");
    std::lock_guard lock(m_mutex);
    return handle ? m_startResult : -1;
}

int ScriptedRtcBridge::stop(Handle handle, int leaveTimeoutMs) {
    record(QString("stop %1 %2").arg(number(handle)).arg(leaveTimeoutMs));
    maybeHold("stop");
    std::unique_lock lock(m_mutex);
    if (m_leaveNeverConfirmed) {
        // Sleeping with the mutex held would block the test and other calls for the whole
        // time-out. The queued stop results stay untouched on this way out.
        lock.unlock();
        std::this_thread::sleep_for(std::chrono::milliseconds(leaveTimeoutMs));
        return -1;
    }
    // A null handle fails without using up a queued result.
    return handle ? next(m_stopResults) : -1;
}

const char* ScriptedRtcBridge::snapshot(Handle handle) {
    record(QString("snapshot %1").arg(number(handle)));
    maybeHold("snapshot");
    thread_local QByteArray buffer;
    std::lock_guard lock(m_mutex);
    if (!handle) {
        buffer = "{}";
    } else {
        // Works on a copy, so the script stays as set; a scripted "engine" key gives way to the
        // handle's number.
        QJsonObject keys = m_snapshot;
        keys.insert("engine", static_cast<qint64>(number(handle)));
        buffer = QJsonDocument(keys).toJson(QJsonDocument::Compact);
    }
    return buffer.constData();
}

int ScriptedRtcBridge::output(Handle handle, unsigned ai, unsigned virtualOutput) {
    record(QString("output %1 %2").arg(ai).arg(virtualOutput));
    maybeHold("output");
    std::lock_guard lock(m_mutex);
    return handle ? m_outputResult : -1;
}
