#include "preferences/settings_store.h"

std::unique_ptr<QSettings> openSettings(const QString& iniPath) {
    if (iniPath.isEmpty())
        return std::make_unique<QSettings>(QSettings::NativeFormat, QSettings::UserScope,
                                           QStringLiteral("Zolte"), QStringLiteral("ZolteQuenlo"));
    return std::make_unique<QSettings>(iniPath, QSettings::IniFormat);
}
