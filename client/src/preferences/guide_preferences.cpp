/*
 * Records finished guides either in a set that lasts as long as the object or in the settings
 * store, as chosen at construction. Both modes use the same hashed keys and treat identifiers
 * alike.
 */
#include "preferences/guide_preferences.h"

#include "preferences/settings_store.h"

#include <QCryptographicHash>

GuidePreferences::GuidePreferences(bool inMemory, const QString& settingsPath, QObject* parent)
    : QObject(parent)
    , m_inMemory(inMemory)
    , m_settingsPath(settingsPath) {}

QString GuidePreferences::key(const QString& guideId) {
    return QStringLiteral("guide/v1/") +
           QString::fromLatin1(
               QCryptographicHash::hash(guideId.toUtf8(), QCryptographicHash::Sha256).toHex());
}

bool GuidePreferences::seen(const QString& guideId) const {
    // An empty identifier counts as seen, which matches finish(): it records nothing for one, so
    // the guide could not be marked as finished.
    if (guideId.isEmpty())
        return true;
    if (m_inMemory)
        return m_finished.contains(key(guideId));
    return openSettings(m_settingsPath)->value(key(guideId), false).toBool();
}

void GuidePreferences::finish(const QString& guideId) {
    if (guideId.isEmpty())
        return;
    if (m_inMemory) {
        m_finished.insert(key(guideId));
        return;
    }
    // The settings object writes when it is destroyed.
    openSettings(m_settingsPath)->setValue(key(guideId), true);
}
