#include "startup/diagnostic_log.h"

#include <QFile>
#include <QFileInfo>
#include <mutex>

namespace startup {
namespace {

// Never destroyed: threads may still log while the process exits. Recursive, so a message raised while
// a line is written (a file warning, say) is written too instead of waiting for itself.
std::recursive_mutex& logLock() {
    static auto* lock = new std::recursive_mutex;
    return *lock;
}

QString& logFolder() {
    static auto* folder = new QString;
    return *folder;
}

bool rotateWhenFull(const QString& path) {
    if (QFileInfo(path).size() <= kDiagnosticLogLimit)
        return true;
    const QString older = path + QStringLiteral(".1");
    if (QFileInfo::exists(older) && !QFile::remove(older))
        return false;
    return QFile::rename(path, older);
}

void appendLine(const QString& path, const QByteArray& line) {
    QFile file(path);
    // The log tells what the user did and saw: it is the user's alone, like the settings.
    if (file.open(QIODevice::WriteOnly | QIODevice::Append, QFileDevice::ReadOwner | QFileDevice::WriteOwner))
        file.write(line);
}

} // namespace

QByteArray diagnosticLogLine(const QDateTime& localTime, QtMsgType type, const QString& text) {
    return localTime.toString(Qt::ISODate).toUtf8() + ' ' + QByteArray::number(static_cast<int>(type)) + ' ' +
           text.toUtf8() + '\n';
}

void installDiagnosticLog(const QString& folder) {
    {
        std::lock_guard lock(logLock());
        logFolder() = folder;
    }
    qInstallMessageHandler(writeDiagnosticLog);
}

void writeDiagnosticLog(QtMsgType type, const QMessageLogContext&, const QString& text) {
    std::lock_guard lock(logLock());
    const QString path = logFolder() + QStringLiteral("/qml.log");
    if (rotateWhenFull(path))
        appendLine(path, diagnosticLogLine(QDateTime::currentDateTime(), type, text));
}

} // namespace startup
