#include "helper_sandbox.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QMutex>
#include <QMutexLocker>
#include <QtGlobal>

HelperSandbox::HelperSandbox() {
    QDir(m_root.path()).mkpath("system-camera");
    QDir(m_root.path()).mkpath("tool");
    QDir(m_root.path()).mkpath("log");
    for (const char* name : {"ZolteUvcPoc", "ZolteFrameHub", "ZolteMfControl"})
        installHelper(name);
    QFile::link(STAND_IN_HELPER, toolPath());
    qputenv("ZOLTE_TEST_HELPER_LOG", QFile::encodeName(m_root.path() + "/log"));
    // The environment belongs to the process, so a switch set by an earlier test would otherwise
    // still steer this sandbox's helpers.
    for (const char* name :
         {"ZOLTE_TEST_USBIP_OUTPUT", "ZOLTE_TEST_USBIP_EXIT", "ZOLTE_TEST_USBIP_DETACH_HANG",
          "ZOLTE_TEST_IGNORE_QUIT", "ZOLTE_TEST_PRINT_READY"})
        qunsetenv(name);
}

SystemCameraHost HelperSandbox::host() {
    SystemCameraHost host;
    host.helperDir = helperDir();
    // The probes capture this, so the sandbox must outlive whatever holds the host.
    host.mediaFoundationAvailable = [this] { return mediaFoundation; };
    host.mediaSourceRegistered = [this](zolte::CameraOrientation orientation) {
        registrationAskedFor = orientation;
        return mediaSourceRegistered;
    };
    host.usbipTool = [this] { return toolInstalled ? toolPath() : QString(); };
    host.clientPid = QCoreApplication::applicationPid();
    return host;
}

QStringList HelperSandbox::recorded(const QString& name) const {
    QFile log(m_root.path() + "/log/" + name + ".log");
    if (!log.open(QIODevice::ReadOnly))
        return {};
    return QString::fromUtf8(log.readAll()).split('\n', Qt::SkipEmptyParts);
}

qint64 HelperSandbox::processId(const QString& name) const {
    QFile file(m_root.path() + "/log/" + name + ".pid");
    return file.open(QIODevice::ReadOnly) ? file.readAll().trimmed().toLongLong() : 0;
}

void HelperSandbox::installHelper(const QString& name, const QString& program) {
    // QFile::link does not replace an existing entry, so the old link has to go first.
    removeHelper(name);
    QFile::link(program.isEmpty() ? QStringLiteral(STAND_IN_HELPER) : program, helperDir() + "/" + name);
}

void HelperSandbox::removeHelper(const QString& name) {
    QFile::remove(helperDir() + "/" + name);
}

namespace captured_log {
namespace {

QMutex mutex;
QStringList messages;

void handler(QtMsgType type, const QMessageLogContext&, const QString& text) {
    // Indexed by QtMsgType: debug 0, warning 1, critical 2, fatal 3, info 4.
    static const char* const levels[] = {"debug", "warning", "critical", "fatal", "info"};
    const QString line = QString::fromLatin1(levels[type]) + " " + text;
    {
        // Messages can come from several threads; the lock covers just the append.
        QMutexLocker lock(&mutex);
        messages.append(line);
    }
    fprintf(stderr, "%s\n", qPrintable(line));
}

} // namespace

void install() {
    qInstallMessageHandler(handler);
}

QStringList lines() {
    QMutexLocker lock(&mutex);
    return messages;
}

void clear() {
    QMutexLocker lock(&mutex);
    messages.clear();
}

} // namespace captured_log
