#include "preferences/settings_store.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {

constexpr QFileDevice::Permissions kOwnerOnly = QFileDevice::ReadOwner | QFileDevice::WriteOwner;
constexpr QFileDevice::Permissions kOthers = QFileDevice::ReadGroup | QFileDevice::WriteGroup |
                                             QFileDevice::ExeGroup | QFileDevice::ReadOther |
                                             QFileDevice::WriteOther | QFileDevice::ExeOther;

// The settings hold the sign-in's protected secrets and the user's choices: like the key file, they are
// the user's alone. Qt keeps an existing file's permissions when it rewrites it, so the file is made
// owner-only before Qt first writes it, and an older one open to others is closed.
void keepOwnerOnly(const QString& path) {
    QFile file(path);
    if (file.exists()) {
        if (file.permissions() & kOthers)
            file.setPermissions(kOwnerOnly);
        return;
    }
    if (QDir().mkpath(QFileInfo(path).absolutePath()))
        file.open(QIODevice::WriteOnly | QIODevice::Append, kOwnerOnly);
}

} // namespace

std::unique_ptr<QSettings> openSettings(const QString& iniPath) {
    auto settings = iniPath.isEmpty()
                        ? std::make_unique<QSettings>(QSettings::NativeFormat, QSettings::UserScope,
                                                      QStringLiteral("Zolte"), QStringLiteral("ZolteQuenlo"))
                        : std::make_unique<QSettings>(iniPath, QSettings::IniFormat);
    // Windows keeps the native store in the registry, under the user's own key.
    if (!settings->fileName().startsWith(QLatin1String("\\HKEY")))
        keepOwnerOnly(settings->fileName());
    return settings;
}
