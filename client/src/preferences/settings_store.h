#pragma once

#include <QSettings>
#include <QString>
#include <memory>

// The client's settings: with an empty path the default store of organisation "Zolte", application
// "ZolteQuenlo" in the user scope (the registry on Windows); otherwise an INI file at that path.
// Callers open a fresh object for each operation, so another process's writes are always seen.
[[nodiscard]] std::unique_ptr<QSettings> openSettings(const QString& iniPath = {});
