#pragma once

#include <QString>
#include <QStringList>

// The hand-off of a verified installer to a hidden PowerShell command that waits for the client to exit,
// hashes the installer once more and starts it.

// Escapes text for a single-quoted PowerShell literal: every character PowerShell takes for a single
// quote (U+0027 and U+2018 to U+201B) is doubled, so none of them can end the literal.
[[nodiscard]] QString escapePowerShellSingleQuoted(const QString& text);

// The script: wait for `processId`, compare the installer's SHA-256 with `sha256`, then start it.
[[nodiscard]] QString installScript(qint64 processId, const QString& installerPath, const QString& sha256);

// The arguments that run a script: -NoProfile -NonInteractive -EncodedCommand <Base64 of UTF-16LE>.
[[nodiscard]] QStringList encodedCommandArguments(const QString& script);

// %SystemRoot% (default C:/Windows) + \System32\WindowsPowerShell\v1.0\powershell.exe.
[[nodiscard]] QString powerShellProgram();
