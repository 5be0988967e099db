// The exported C interface: null handles, the failure convention and the per-thread result texts.
#include "diagnostics_log.h"
#include "json_text.h"
#include "rtc_session.h"
#include "zolte_rtc_bridge.h"

#include <algorithm>
#include <cmath>
#include <new>
#include <stdexcept>
#include <string>

using zolte::RtcSession;

// The session pointer is cast to this empty struct and back, so nothing may dereference a handle
// as a zolte_rtc_session.
struct zolte_rtc_session {}; // only ever a cast of RtcSession

namespace {

constexpr const char* kGenericFailure = "Media operation failed";

// The cast keeps null as null, so the exports test its result instead of the handle.
RtcSession* sessionOf(zolte_rtc_handle handle) {
    return reinterpret_cast<RtcSession*>(handle);
}

// Copies the caller's text, and keeps a null pointer away from the std::string constructor, which
// does not accept one.
std::string textOf(const char* text) {
    return text ? std::string(text) : std::string();
}

// Marks the session failed and logs one line; always -1.
int ReportBridgeFailure(RtcSession* session, const char* label, const char* message) noexcept {
    // SetFailed and LastError run inside the try because an exception leaving a noexcept function
    // ends the process.
    try {
        if (session)
            session->SetFailed(true);
        // A message is passed when an exception was caught. A null message means the operation
        // returned false, and the reason is then read from the session's LastError text.
        if (message) {
            zolte::RtcDiagnosticsLog(label, message);
        } else if (session) {
            const std::string text = session->LastError();
            // The conditional makes a temporary std::string that lives until the call returns,
            // which matters because the log takes only a view.
            zolte::RtcDiagnosticsLog(label, text.empty() ? "operation failed" : text);
        }
    } catch (...) {
        zolte::RtcDiagnosticsLog(label, "operation failed");
    }
    return -1;
}

// The frame of every fallible export: clear the failure flag, run, report.
template <class Operation>
int runExport(zolte_rtc_handle handle, const char* label, Operation operation) noexcept {
    RtcSession* session = sessionOf(handle);
    // There is no session to mark here, so a null handle gives -1 without a log line;
    // zolte_rtc_initialize does log that case.
    if (!session)
        return -1;
    // Drops the flag left by an earlier call, which zolte_rtc_last_error would otherwise still
    // report after this one succeeds.
    session->SetFailed(false);
    try {
        return operation(*session) ? 0 : ReportBridgeFailure(session, label, nullptr);
    } catch (...) {
        return ReportBridgeFailure(session, label, "native exception");
    }
}

// Cameras and snapshot have separate buffers, so a cameras text survives a later snapshot call on
// the same thread.
std::string& camerasBuffer() {
    thread_local std::string buffer;
    return buffer;
}

std::string& snapshotBuffer() {
    thread_local std::string buffer;
    return buffer;
}

// Keeps `fallback` in the thread's buffer when building the text fails (memory).
template <class Build>
const char* threadText(std::string& buffer, const char* fallback, Build build) noexcept {
    try {
        // This assignment is what ends the life of the text returned by the thread's previous
        // call.
        buffer = build();
    } catch (...) {
        try {
            buffer = fallback;
        } catch (...) {
            // Last resort when even the copy fails: the callers pass string literals, which stay
            // valid without the buffer.
            return fallback;
        }
    }
    return buffer.c_str();
}

} // namespace

extern "C" {

zolte_rtc_handle zolte_rtc_create(void) {
    try {
        // An exception from the allocation or the constructor becomes a null handle, which
        // runExport later answers with -1.
        return reinterpret_cast<zolte_rtc_handle>(new RtcSession);
    } catch (...) {
        return nullptr;
    }
}

void zolte_rtc_destroy(zolte_rtc_handle handle) {
    try {
        // Deleting null does nothing, so a handle from a failed create may be passed here.
        delete sessionOf(handle);
    } catch (...) {
        // Nothing may cross the C boundary; the object is gone either way.
    }
}

const char* zolte_rtc_sdk_version(void) {
    // Needs no handle. The pointer is passed on as the SDK gave it, not copied into a thread
    // buffer.
    const char* version = AliRTCSdk::AliEngine::GetSDKVersion();
    return version ? version : "";
}

// Repeats the steps of runExport by hand because its log label is not fixed: StepLabel is read
// only after InitializeEngine has failed or thrown.
int zolte_rtc_initialize(zolte_rtc_handle handle, uint64_t local_window, uint64_t remote_window,
                         const char* log_folder) {
    RtcSession* session = sessionOf(handle);
    if (!session) {
        zolte::RtcDiagnosticsLog("RTC initialize", "invalid handle");
        return -1;
    }
    session->SetFailed(false);
    try {
        return session->InitializeEngine(local_window, remote_window, textOf(log_folder))
                   ? 0
                   : ReportBridgeFailure(session, session->StepLabel(), nullptr);
    } catch (...) {
        return ReportBridgeFailure(session, session->StepLabel(), "native exception");
    }
}

const char* zolte_rtc_cameras(zolte_rtc_handle handle) {
    RtcSession* session = sessionOf(handle);
    // A null handle, a session without cameras and an exception from ListCameras all end as "[]".
    return threadText(camerasBuffer(), "[]", [&] {
        std::string text = "[";
        if (session) {
            bool first = true;
            for (const auto& camera : session->ListCameras()) {
                if (!first)
                    text += ',';
                first = false;
                // A USB camera with id a and name Cam becomes {"id":"a","name":"Cam","usb":true}.
                // JsonQuote adds the quotes around both texts, so none are written here.
                text += "{\"id\":" + zolte::JsonQuote(camera.id) +
                        ",\"name\":" + zolte::JsonQuote(camera.name) +
                        ",\"usb\":" + (camera.usb ? "true" : "false") + "}";
            }
        }
        return text + "]";
    });
}

int zolte_rtc_preview(zolte_rtc_handle handle, const char* camera_id, int enable, int mirror, int rotation) {
    return runExport(handle, "RTC preview", [&](RtcSession& s) {
        // Values other than the three quarter turns count as no rotation: 360 and -90 both give 0.
        const int r = (rotation == 90 || rotation == 180 || rotation == 270) ? rotation : 0;
        return s.ConfigurePreview(textOf(camera_id), enable != 0, mirror != 0, r);
    });
}

int zolte_rtc_start(zolte_rtc_handle handle, const char* app_id, const char* channel_id, const char* user_id,
                    const char* nonce, const char* token, const char* role, const char* session_text,
                    const char* token_type, const char* remote_user_id, uint64_t timestamp, int width,
                    int height, double frame_rate, int rotation, int transform) {
    return runExport(handle, "RTC start", [&](RtcSession& s) {
        zolte::StartGeometry geometry;
        geometry.rotation = (rotation == 90 || rotation == 180 || rotation == 270) ? rotation : 0;
        // A throw in this lambda ends in runExport's catch, so the caller gets -1, StartSession is
        // not reached and the log line reads "native exception".
        if (width < 1 || height < 1 || !std::isfinite(frame_rate) || !(frame_rate > 0))
            throw std::invalid_argument("invalid camera mode");
        geometry.width = width;
        geometry.height = height;
        // Rounds to a whole rate and keeps it within 5 to 30: 29.97 gives 30, 12.5 gives 13, 2
        // gives 5 and 60 gives 30.
        geometry.frameRate =
            static_cast<int>(std::clamp(std::round(std::min(frame_rate, 1000.0)), 5.0, 30.0));
        if (transform != 0)
            throw std::invalid_argument("only original camera geometry is supported");
        // The values are matched to the fields by position. Nine of the ten are strings, so the
        // compiler would not notice two of them swapped.
        zolte::StartCredentials credentials{
            textOf(app_id), textOf(channel_id),   textOf(user_id),    textOf(nonce),          textOf(token),
            textOf(role),   textOf(session_text), textOf(token_type), textOf(remote_user_id), timestamp};
        return s.StartSession(credentials, geometry);
    });
}

int zolte_rtc_stop(zolte_rtc_handle handle, int leave_timeout_ms) {
    return runExport(handle, "RTC stop",
                     [&](RtcSession& s) { return s.StopSession(leave_timeout_ms, false); });
}

// A plain query: it leaves the failure flag as it was and answers 0 for a null handle.
int zolte_rtc_has_remote_frame(zolte_rtc_handle handle) {
    RtcSession* session = sessionOf(handle);
    return session && session->RemoteDrawn() ? 1 : 0;
}

const char* zolte_rtc_snapshot(zolte_rtc_handle handle) {
    RtcSession* session = sessionOf(handle);
    if (!session)
        return threadText(snapshotBuffer(), "{}", [] { return std::string("{}"); });
    // If Snapshot throws, the caller gets the same "{}" as for a null handle.
    return threadText(snapshotBuffer(), "{}", [&] { return session->Snapshot(); });
}

int zolte_rtc_output(zolte_rtc_handle handle, unsigned ai, unsigned virtual_output) {
    return runExport(handle, "RTC output", [&](RtcSession& s) { return s.SelectOutput(ai, virtual_output); });
}

int zolte_rtc_canvas_layout(zolte_rtc_handle handle, int mode, unsigned option_a, double scale,
                            double offset_x, double offset_y, double crop_left, double crop_top,
                            double crop_right, double crop_bottom, int rotation, unsigned option_b) {
    return runExport(handle, "RTC canvas", [&](RtcSession& s) {
        const double crops[4] = {crop_left, crop_top, crop_right, crop_bottom};
        // Both refusals store a text with SetLastError before returning false, because runExport
        // logs that text as the reason.
        switch (s.Writer().SetLayout(mode, option_a, scale, offset_x, offset_y, crops, rotation, option_b)) {
        case zolte::VirtualOutputWriter::LayoutResult::Accepted:
            return true;
        case zolte::VirtualOutputWriter::LayoutResult::InvalidOptions:
            s.SetLastError("invalid options");
            return false;
        case zolte::VirtualOutputWriter::LayoutResult::Rejected:
            // Goes on to the shared refusal below the switch, as would a value outside these three
            // cases.
            break;
        }
        s.SetLastError("layout rejected");
        return false;
    });
}

int zolte_rtc_copy_canvas(zolte_rtc_handle handle, unsigned char* buffer, int buffer_length, int* width,
                          int* height) {
    // Cleared before the early return, so a null handle or one missing size pointer leaves no
    // stale number in the other.
    if (width)
        *width = 0;
    if (height)
        *height = 0;
    RtcSession* session = sessionOf(handle);
    if (!session || !width || !height)
        return 0;
    try {
        // The result of CopyCanvas is passed through unchanged. Failure is 0 here, not the -1 of
        // runExport, and the failure flag is not touched.
        return session->Writer().CopyCanvas(buffer, buffer_length, width, height);
    } catch (...) {
        return 0;
    }
}

const char* zolte_rtc_last_error(zolte_rtc_handle handle) {
    // A null handle reads as failed. The text is the same for every failure, and "" means that the
    // flag is clear.
    const RtcSession* session = sessionOf(handle);
    return !session || session->Failed() ? kGenericFailure : "";
}

} // extern "C"
