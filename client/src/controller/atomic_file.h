#pragma once

#include <QByteArray>
#include <QString>

// Writes the bytes to a temporary file beside `path` and renames it into place, readable and writable
// by the owner only. True only when every byte was written and the rename succeeded; a failed attempt
// leaves an existing file untouched.
[[nodiscard]] bool writeFileAtomically(const QString& path, const QByteArray& bytes);
