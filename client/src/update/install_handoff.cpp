/*
 * Builds the program path, arguments and script text for a PowerShell process that waits for the
 * client's end; nothing here starts it.
 */
#include "update/install_handoff.h"

#include <QDir>
#include <QtEndian>

QString escapePowerShellSingleQuoted(const QString& text) {
    QString escaped;
    escaped.reserve(text.size() + 8);
    for (const QChar c : text) {
        const char16_t unit = c.unicode();
        // The first append doubles a quote, the second copies every character: it's becomes it''s.
        if (unit == u'\'' || (unit >= 0x2018 && unit <= 0x201B))
            escaped += c;
        escaped += c;
    }
    return escaped;
}

QString installScript(qint64 processId, const QString& installerPath, const QString& sha256) {
    // One arg() call fills all three places in a single pass, so a "%1" inside the path stays as
    // it is. PowerShell's -ne ignores case, so a lower-case hash matches too.
    return QStringLiteral("Wait-Process -Id %1 -ErrorAction SilentlyContinue; $p='%2'; "
                          "if ((Get-FileHash -LiteralPath $p -Algorithm SHA256).Hash -ne '%3') {exit 2}; "
                          "Start-Process -WindowStyle Normal -FilePath $p")
        .arg(QString::number(processId), escapePowerShellSingleQuoted(installerPath), sha256);
}

QStringList encodedCommandArguments(const QString& script) {
    // Two bytes per UTF-16 unit, low byte first: "A" becomes 41 00.
    QByteArray utf16le(script.size() * 2, '\0');
    for (qsizetype i = 0; i < script.size(); ++i)
        qToLittleEndian<quint16>(script.at(i).unicode(), utf16le.data() + 2 * i);
    return {QStringLiteral("-NoProfile"), QStringLiteral("-NonInteractive"),
            QStringLiteral("-EncodedCommand"), QString::fromLatin1(utf16le.toBase64())};
}

QString powerShellProgram() {
    const QString root = qEnvironmentVariable("SystemRoot", QStringLiteral("C:/Windows"));
    return QDir::toNativeSeparators(root + QStringLiteral("/System32/WindowsPowerShell/v1.0/powershell.exe"));
}
