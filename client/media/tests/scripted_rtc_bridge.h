#pragma once

#include "rtc_bridge.h"

#include <QJsonObject>
#include <QString>
#include <QStringList>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <set>
#include <string>
#include <thread>

// A bridge whose answers a test scripts and whose calls it records ("create", "initialize 11 22 <dir>",
// "preview <id> 1 0 90", "start <16 arguments joined by |>", "stop 5000", "output 1 1", "destroy 2",
// "snapshot 1", "cameras 1"), with the thread of each. Handles are numbered 1, 2, ... in creation
// order; the snapshot carries the configured keys plus "engine" = the handle's number. A call can be
// held: the worker then waits inside it until the test releases it. Thread-safe.
class ScriptedRtcBridge final : public RtcBridge {
public:
    // Script (set before the call it affects).
    void setCreateFails(bool fails);
    void setInitializeResults(std::deque<int> results); // consumed per call; 0 once empty
    void setPreviewResult(int result);
    void setStartResult(int result);
    void setStopResults(std::deque<int> results); // consumed per call; 0 once empty
    // Every stop waits out the leave time-out it is given, as when the channel never confirms the leave
    // (a dead network), and fails.
    void setLeaveNeverConfirmed(bool never);
    void setOutputResult(int result);
    void setSnapshot(const QJsonObject& keys);
    void setCameras(const QByteArray& json);

    // Holding: the next call of that kind ("preview", "snapshot", ...) blocks until `release`; `isHeld`
    // tells when the worker is inside it.
    void hold(const std::string& kind);
    [[nodiscard]] bool isHeld() const;
    void release();

    // Record.
    [[nodiscard]] QStringList calls() const;
    [[nodiscard]] QStringList callsOf(const QString& kind) const;
    [[nodiscard]] std::set<std::thread::id> callingThreads() const;
    void clearCalls();

    Handle create() override;
    void destroy(Handle handle) override;
    int initialize(Handle handle, std::uint64_t localWindow, std::uint64_t remoteWindow,
                   const char* logDir) override;
    const char* cameras(Handle handle) override;
    int preview(Handle handle, const char* cameraId, int enable, int mirror, int rotation) override;
    int start(Handle handle, const char* appId, const char* channelId, const char* userId, const char* nonce,
              const char* token, const char* role, const char* session, const char* tokenType,
              const char* remoteUserId, std::uint64_t timestamp, int width, int height, double frameRate,
              int rotation, int transform) override;
    int stop(Handle handle, int leaveTimeoutMs) override;
    const char* snapshot(Handle handle) override;
    int output(Handle handle, unsigned ai, unsigned virtualOutput) override;

private:
    void record(const QString& call);
    void maybeHold(const std::string& kind);
    static int next(std::deque<int>& results);

    mutable std::mutex m_mutex;
    std::condition_variable m_holdChanged;
    QStringList m_calls;
    std::set<std::thread::id> m_threads;
    std::uintptr_t m_created = 0;
    bool m_createFails = false;
    std::deque<int> m_initializeResults;
    int m_previewResult = 0;
    int m_startResult = 0;
    std::deque<int> m_stopResults;
    bool m_leaveNeverConfirmed = false;
    int m_outputResult = 0;
    QJsonObject m_snapshot;
    QByteArray m_cameras = "[]";
    std::string m_holdKind;
    bool m_held = false;
};
