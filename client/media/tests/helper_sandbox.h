#pragma once

#include "system_camera_host.h"

#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <optional>

// A folder with stand-ins for the three helper programs and the USB/IP tool, each recording what it was
// given in a log of its own, plus a host description that points the supervisor at them.
class HelperSandbox {
public:
    HelperSandbox();

    // The supervisor's view of this machine; the probes read the public members at call time.
    [[nodiscard]] SystemCameraHost host();

    // Lines the stand-in of that name recorded so far: "args ...", "in <line>", "exit".
    [[nodiscard]] QStringList recorded(const QString& name) const;
    // The process id the stand-in of that name last recorded (0 when none).
    [[nodiscard]] qint64 processId(const QString& name) const;
    // Places `program` (default: the stand-in) under the helper name.
    void installHelper(const QString& name, const QString& program = {});
    void removeHelper(const QString& name);

    [[nodiscard]] QString helperDir() const { return m_root.path() + "/system-camera"; }
    [[nodiscard]] QString toolPath() const { return m_root.path() + "/tool/usbip"; }

    bool mediaFoundation = false;
    bool mediaSourceRegistered = false;
    bool toolInstalled = true;
    std::optional<zolte::CameraOrientation> registrationAskedFor;

private:
    QTemporaryDir m_root;
};

// Every Qt message of the test process, newest last, as "<level> <text>"; `clear` forgets them.
namespace captured_log {
void install();
[[nodiscard]] QStringList lines();
void clear();
} // namespace captured_log
