/*
 * Forwards bridge calls to a shared library that is loaded at run time. `create` triggers the one
 * load attempt, which fills a table of function pointers and then sets `m_loaded`; the other calls
 * test that flag and go through the table, or return a fixed fallback. A missing or incomplete
 * library therefore shows up as a null handle from `create`, not as a program that cannot start.
 */
#include "native_rtc_bridge.h"

#include "zolte_rtc_bridge.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QLibrary>
#include <QLoggingCategory>
#include <atomic>
#include <mutex>

namespace {

Q_LOGGING_CATEGORY(bridgeLog, "zolte.media")

zolte_rtc_handle engine(RtcBridge::Handle handle) {
    return static_cast<zolte_rtc_handle>(handle);
}

// The exports the media service calls, resolved from the loaded library.
struct BridgeExports {
    // `decltype` takes only the type from the header, so a changed signature is caught at compile
    // time without the program having to link against the library.
    decltype(&zolte_rtc_create) create = nullptr;
    decltype(&zolte_rtc_destroy) destroy = nullptr;
    decltype(&zolte_rtc_initialize) initialize = nullptr;
    decltype(&zolte_rtc_cameras) cameras = nullptr;
    decltype(&zolte_rtc_preview) preview = nullptr;
    decltype(&zolte_rtc_start) start = nullptr;
    decltype(&zolte_rtc_stop) stop = nullptr;
    decltype(&zolte_rtc_snapshot) snapshot = nullptr;
    decltype(&zolte_rtc_output) output = nullptr;
};

template <class Function> bool resolve(QLibrary& library, const char* name, Function& function) {
    // Assigned even when the name is missing, which leaves the pointer null; callers must go by
    // the result.
    function = reinterpret_cast<Function>(library.resolve(name));
    return function != nullptr;
}

// The first of the files that exists; else the first, whose failed load then names it.
QString firstExisting(const QStringList& libraryFiles) {
    for (const QString& file : libraryFiles)
        if (QFile::exists(file))
            return file;
    // `value(0)` gives an empty name for an empty list, where indexing would be out of range.
    return libraryFiles.value(0);
}

// The library and its RTC engine are loaded the first time an engine is made (the live page asks for
// one), not with the program. Until then every call gives what the library gives for a null handle.
class NativeRtcBridge final : public RtcBridge {
public:
    explicit NativeRtcBridge(QStringList libraryFiles)
        : m_libraryFiles(std::move(libraryFiles)) {}

    // The only call that may load the library; the others use `loaded`, since without an earlier
    // successful `create` no real handle exists.
    Handle create() override { return load() ? m_exports.create() : nullptr; }
    void destroy(Handle handle) override {
        if (loaded())
            m_exports.destroy(engine(handle));
    }
    int initialize(Handle handle, std::uint64_t localWindow, std::uint64_t remoteWindow,
                   const char* logDir) override {
        return loaded() ? m_exports.initialize(engine(handle), localWindow, remoteWindow, logDir) : -1;
    }
    const char* cameras(Handle handle) override {
        // An empty JSON array, and "{}" for the snapshot, so that callers can parse the answer
        // without a special case.
        return loaded() ? m_exports.cameras(engine(handle)) : "[]";
    }
    int preview(Handle handle, const char* cameraId, int enable, int mirror, int rotation) override {
        return loaded() ? m_exports.preview(engine(handle), cameraId, enable, mirror, rotation) : -1;
    }
    int start(Handle handle, const char* appId, const char* channelId, const char* userId, const char* nonce,
              const char* token, const char* role, const char* session, const char* tokenType,
              const char* remoteUserId, std::uint64_t timestamp, int width, int height, double frameRate,
              int rotation, int transform) override {
        if (!loaded())
            return -1;
        return m_exports.start(engine(handle), appId, channelId, userId, nonce, token, role, session,
                               tokenType, remoteUserId, timestamp, width, height, frameRate, rotation,
                               transform);
    }
    int stop(Handle handle, int leaveTimeoutMs) override {
        return loaded() ? m_exports.stop(engine(handle), leaveTimeoutMs) : -1;
    }
    const char* snapshot(Handle handle) override {
        return loaded() ? m_exports.snapshot(engine(handle)) : "{}";
    }
    int output(Handle handle, unsigned ai, unsigned virtualOutput) override {
        return loaded() ? m_exports.output(engine(handle), ai, virtualOutput) : -1;
    }

private:
    bool load() {
        // Callers on other threads wait here until the first attempt is over. A failed attempt
        // also uses up the flag, so later `create` calls return null without trying again.
        std::call_once(m_loadOnce, [this] {
            m_library.setFileName(firstExisting(m_libraryFiles));
            // The chain stops at the first failure. If only `zolte_rtc_stop` were missing, the
            // pointers before it would be set and those after it null, yet none would be called
            // because `m_loaded` stays false.
            const bool complete = m_library.load() &&
                                  resolve(m_library, "zolte_rtc_create", m_exports.create) &&
                                  resolve(m_library, "zolte_rtc_destroy", m_exports.destroy) &&
                                  resolve(m_library, "zolte_rtc_initialize", m_exports.initialize) &&
                                  resolve(m_library, "zolte_rtc_cameras", m_exports.cameras) &&
                                  resolve(m_library, "zolte_rtc_preview", m_exports.preview) &&
                                  resolve(m_library, "zolte_rtc_start", m_exports.start) &&
                                  resolve(m_library, "zolte_rtc_stop", m_exports.stop) &&
                                  resolve(m_library, "zolte_rtc_snapshot", m_exports.snapshot) &&
                                  resolve(m_library, "zolte_rtc_output", m_exports.output);
            if (!complete)
                qCWarning(bridgeLog) << "RTC bridge library unusable:" << m_library.errorString();
            // Stored last, so a thread that reads true also sees the whole table filled.
            m_loaded.store(complete);
        });
        return loaded();
    }
    [[nodiscard]] bool loaded() const { return m_loaded.load(); }

    const QStringList m_libraryFiles;
    std::once_flag m_loadOnce;
    std::atomic<bool> m_loaded{false};
    // Destroying a QLibrary does not unload the library; its code stays mapped unless `unload` is
    // called.
    QLibrary m_library;
    BridgeExports m_exports;
};

} // namespace

QString rtcBridgeBesideProgram() {
    // Taken from the executable's folder, not the working directory, so it does not matter where
    // the program is started from. Qt needs the application object to exist by then.
    return QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral(ZOLTE_RTC_BRIDGE_FILE_NAME));
}

std::shared_ptr<RtcBridge> nativeRtcBridge(QStringList libraryFiles) {
    return std::make_shared<NativeRtcBridge>(std::move(libraryFiles));
}

std::shared_ptr<RtcBridge> nativeRtcBridge() {
    // A list of one: if that file is absent, `firstExisting` still returns its path and the load
    // warning is about it.
    return nativeRtcBridge({rtcBridgeBesideProgram()});
}
