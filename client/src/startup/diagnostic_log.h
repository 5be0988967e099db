#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QString>
#include <QtGlobal>

namespace startup {

// qml.log grows to this size; the next message first moves it to qml.log.1, replacing the older one.
inline constexpr qint64 kDiagnosticLogLimit = 2097152;

// One line of the log: local time to the second in ISO form, the message type's number (0 debug,
// 1 warning, 2 critical, 3 fatal, 4 info) and the text, each separated by a blank; UTF-8, line feed.
[[nodiscard]] QByteArray diagnosticLogLine(const QDateTime& localTime, QtMsgType type, const QString& text);

// Writes every Qt message of the process, from any thread, to `folder`/qml.log.
void installDiagnosticLog(const QString& folder);

// The message handler: rotation and append run under one lock, so lines from several threads never
// interleave and no write meets the rename. A file that cannot be rotated or opened drops the message.
void writeDiagnosticLog(QtMsgType type, const QMessageLogContext& context, const QString& text);

} // namespace startup
