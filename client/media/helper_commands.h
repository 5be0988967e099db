#pragma once

#include <QByteArray>
#include <QProcess>
#include <QString>
#include <QStringList>
#include <optional>

// The command lines and answers of the system-camera helper programs and of the external USB/IP tool.
namespace helper_commands {

// Standard-input words every helper understands, one per line.
inline constexpr char kLive[] = "live\n";
inline constexpr char kBlack[] = "black\n";
inline constexpr char kQuit[] = "quit\n";

// What the USB/IP camera server prints once it listens; its presence in a read block triggers the attach.
inline constexpr char kReadyMarker[] = "Zolte UVC ready";

// Camera server (frame hub or UVC server): orientation keyword, "ai", no lifetime limit, the fixed port
// and the client's process id, so the helper ends with the client.
[[nodiscard]] QStringList cameraServerArguments(const QString& orientationKeyword, qint64 clientPid);
// The Media Foundation camera keeper: "run" with the same keyword, watching the client.
[[nodiscard]] QStringList mfControlRunArguments(const QString& orientationKeyword, qint64 clientPid);
[[nodiscard]] QStringList usbipAttachArguments();
[[nodiscard]] QStringList usbipDetachArguments(int port);

// The USB/IP port an attach reported: exit code 0 after a normal exit and, on standard output, a
// decimal number from 1 to 255, white space around it allowed. Anything else is a failed attach.
[[nodiscard]] std::optional<int> attachedPort(int exitCode, QProcess::ExitStatus exitStatus,
                                              const QByteArray& standardOutput);

} // namespace helper_commands
