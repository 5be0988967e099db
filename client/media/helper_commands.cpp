/*
 * Builds the argument lists for the camera helpers and the USB/IP tool, and reads back the port an
 * attach reports so that a later detach can name it.
 */
#include "helper_commands.h"

#include "zolte/camera_contract.h"

namespace helper_commands {
namespace {

// The length is passed on because a string_view need not end in a null character.
QString text(std::string_view s) {
    return QString::fromLatin1(s.data(), static_cast<qsizetype>(s.size()));
}

} // namespace

QStringList cameraServerArguments(const QString& orientationKeyword, qint64 clientPid) {
    return {orientationKeyword, "ai", "0", QString::number(zolte::kSystemCameraPort),
            QString::number(clientPid)};
}

QStringList mfControlRunArguments(const QString& orientationKeyword, qint64 clientPid) {
    return {"run", orientationKeyword, QString::number(clientPid)};
}

QStringList usbipAttachArguments() {
    return {"-t",
            QString::number(zolte::kSystemCameraPort),
            "attach",
            "-r",
            text(zolte::kSystemCameraAddress),
            "-b",
            text(zolte::kSystemCameraBusId),
            "--once",
            "--receive-mode",
            "low-latency",
            "--terse"};
}

QStringList usbipDetachArguments(int port) {
    return {"detach", "-p", QString::number(port)};
}

std::optional<int> attachedPort(int exitCode, QProcess::ExitStatus exitStatus,
                                const QByteArray& standardOutput) {
    if (exitStatus != QProcess::NormalExit || exitCode != 0)
        return std::nullopt;
    bool ok = false;
    // Empty output or trailing words leave `ok` false. "7\n" gives 7, while "0" and "256" parse
    // but fall outside the range and give no port.
    const int port = QString::fromUtf8(standardOutput).trimmed().toInt(&ok, 10);
    if (!ok || port < 1 || port > 255)
        return std::nullopt;
    return port;
}

} // namespace helper_commands
